#include "app/scan_threads.h"

#include <gtest/gtest.h>

#include <future>

namespace orx {
namespace {

TEST(ScanThreads, JoinsEndedThreadsAndLeavesRunningOnes) {
  ScanThreads threads;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto held = std::make_shared<int>(0);
  std::promise<void> quick_done;
  threads.Start([held] { (void)held; });
  threads.Start([&quick_done] { quick_done.set_value(); });
  threads.Start([released] { released.wait(); });
  quick_done.get_future().wait();

  // The two quick threads end soon; the third waits for the test, and joining the ended
  // ones must not wait for it.
  while (threads.Count() > 1) {
    threads.JoinEnded();
    std::this_thread::yield();
  }
  EXPECT_EQ(threads.Count(), 1U);
  EXPECT_EQ(held.use_count(), 1) << "an ended thread still holds what its work held";

  release.set_value();
  threads.JoinAll();
  EXPECT_EQ(threads.Count(), 0U);
}

}  // namespace
}  // namespace orx
