/*
 * Each thread shares an atomic flag with its entry in the list; setting it is the last thing the
 * thread's function does, and JoinEnded reads it to tell which joins will not have to wait for
 * work. The mutex covers only the list: both joining methods take entries out of it first, so a
 * slow join holds up neither Start nor Count.
 */
#include "app/scan_threads.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orx {

void ScanThreads::Start(std::function<void()> work) {
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), ended]() mutable {
    work();
    work = nullptr;  // a scan's session is freed here, not inside a later join
    ended->store(true, std::memory_order_release);
  });
  const std::lock_guard lock(mutex_);
  entries_.push_back({std::move(thread), std::move(ended)});
}

void ScanThreads::JoinEnded() {
  std::vector<Entry> finished;
  {
    const std::lock_guard lock(mutex_);
    const auto running = std::stable_partition(
        entries_.begin(), entries_.end(),
        [](const Entry& e) { return !e.ended->load(std::memory_order_acquire); });
    // Moved out before the erase, because destroying a std::thread that is still joinable
    // terminates the process.
    finished.assign(std::make_move_iterator(running), std::make_move_iterator(entries_.end()));
    entries_.erase(running, entries_.end());
  }
  for (Entry& entry : finished) {
    entry.thread.join();  // only the thread's exit is left to wait for
  }
}

void ScanThreads::JoinAll() {
  std::vector<Entry> all;
  {
    const std::lock_guard lock(mutex_);
    all.swap(entries_);
  }
  for (Entry& entry : all) {
    if (entry.thread.joinable()) {
      entry.thread.join();
    }
  }
}

std::size_t ScanThreads::Count() {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace orx
