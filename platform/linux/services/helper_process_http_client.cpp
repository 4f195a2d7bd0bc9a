#include "platform/linux/services/helper_process_http_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/parsing/download_frames.h"
#include "platform/linux/services/spawn_setup.h"

extern char** environ;

namespace orx {
namespace {

using download_frames::Frame;
using download_frames::FrameKind;
using download_frames::FrameReader;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReceiveBufferBytes = 65536;
// How often a request looks again while a taken-back cancellation's byte is still being
// drained.
constexpr std::chrono::milliseconds kResumedWakeInterval{10};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  [[nodiscard]] int Get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) {
      (void)close(fd_);
      fd_ = -1;
    }
  }

 private:
  int fd_;
};

// The helper's standard input and output are its end of the socket. Signal handling
// starts afresh: a blocked or ignored signal here says nothing about the helper.
void PrepareHelperSpawn(linux_impl::SpawnSetup& setup, int helper_end) {
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(setup.Attributes(), &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(setup.Attributes(), &signals);
  posix_spawnattr_setflags(setup.Attributes(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_adddup2(setup.Actions(), helper_end, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(setup.Actions(), helper_end, STDOUT_FILENO);
  setup.CloseAllButStandardStreams();
}

// The running helper. It is ended and collected on every way out, so that it never
// outlives the request nor lingers as a zombie.
class HelperChild {
 public:
  explicit HelperChild(pid_t pid) : pid_(pid) {}
  ~HelperChild() {
    if (!collected_) {
      (void)kill(pid_, SIGKILL);
      Collect();
    }
  }
  HelperChild(const HelperChild&) = delete;
  HelperChild& operator=(const HelperChild&) = delete;

  // Waits for the helper, which has closed its end, to end. Nothing when it exited with
  // 0; otherwise how it ended, in words.
  [[nodiscard]] std::optional<std::string> Failure() {
    Collect();
    if (WIFSIGNALED(status_)) {
      const int signal_number = WTERMSIG(status_);
      const char* name = sigabbrev_np(signal_number);
      return "died of signal " + std::to_string(signal_number) +
             (name == nullptr ? std::string() : " (SIG" + std::string(name) + ")");
    }
    if (WIFEXITED(status_) && WEXITSTATUS(status_) != 0) {
      return "ended with status " + std::to_string(WEXITSTATUS(status_));
    }
    return std::nullopt;
  }

  // After Failure(): true when the helper died of `signal_number`.
  [[nodiscard]] bool DiedOf(int signal_number) const {
    return collected_ && WIFSIGNALED(status_) && WTERMSIG(status_) == signal_number;
  }

 private:
  void Collect() {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    collected_ = true;
  }

  pid_t pid_;
  int status_ = 0;
  bool collected_ = false;
};

bool SendAll(int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent <= 0) {
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(sent));
  }
  return true;
}

// Hands the helper's answer to the sink in the order the helper's client produced it,
// and refuses any other order: a status first and once, then the body, then the end.
class AnswerRelay {
 public:
  explicit AnswerRelay(HttpResponseSink& sink) : sink_(sink) {}

  // Reads until the helper closes its end: kCompleted then, else why it stopped early
  // (the deadline passed, the stream broke off inside a frame or held something else
  // than an answer, the sink refused, or `cancelled` held when `cancel_fd` became
  // readable).
  HttpOutcome Run(int fd, Clock::time_point deadline, int cancel_fd,
                  const std::function<bool()>& cancelled) {
    std::array<std::byte, kReceiveBufferBytes> buffer{};
    while (true) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        return HttpOutcome::kTimedOut;
      }
      std::array<pollfd, 2> watched{pollfd{fd, POLLIN, 0}, pollfd{cancel_fd, POLLIN, 0}};
      const int ready = poll(watched.data(), watched.size(),
                             static_cast<int>(std::min<std::int64_t>(left.count(), INT_MAX)));
      if (ready < 0 && errno != EINTR) {
        return HttpOutcome::kOtherFailure;
      }
      if (ready <= 0) {
        continue;
      }
      if ((watched[1].revents & POLLIN) != 0 && cancelled()) {
        return HttpOutcome::kCancelled;
      }
      if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        // Woken by a cancellation that has been taken back; wait without spinning.
        std::this_thread::sleep_for(kResumedWakeInterval);
        continue;
      }
      const ssize_t received = recv(fd, buffer.data(), buffer.size(), 0);
      if (received < 0) {
        if (errno == EINTR) {
          continue;
        }
        // A helper that ended without reading all of its request resets the socket.
        helper_closed_ = errno == ECONNRESET;
        return HttpOutcome::kBrokenOff;
      }
      if (received == 0) {
        helper_closed_ = true;
        return reader_.AtFrameBoundary() ? HttpOutcome::kCompleted : HttpOutcome::kBrokenOff;
      }
      reader_.Append(std::span(buffer).first(static_cast<std::size_t>(received)));
      if (!DeliverWhatArrived()) {
        return sink_refused_ ? HttpOutcome::kRefusedBySink : HttpOutcome::kBrokenOff;
      }
    }
  }

  // True when the helper closed its end: it has ended, or is ending, by itself.
  [[nodiscard]] bool HelperClosed() const { return helper_closed_; }

  // How the helper's client said the transfer ended; a transfer it called complete
  // without an answer, or that it never told the end of, did not complete.
  [[nodiscard]] HttpOutcome Outcome() const {
    if (!end_) {
      return HttpOutcome::kBrokenOff;
    }
    return *end_ == HttpOutcome::kCompleted && !status_seen_ ? HttpOutcome::kOtherFailure : *end_;
  }

 private:
  bool DeliverWhatArrived() {
    Frame frame;
    while (true) {
      switch (reader_.Next(frame)) {
        case FrameReader::State::kNeedMore:
          return true;
        case FrameReader::State::kMalformed:
          return false;
        case FrameReader::State::kFrame:
          if (!Deliver(frame)) {
            return false;
          }
          break;
      }
    }
  }

  bool Deliver(const Frame& frame) {
    if (end_.has_value()) {
      return false;  // nothing comes after the end
    }
    switch (frame.kind) {
      case FrameKind::kStatus: {
        const auto status = download_frames::DecodeStatus(frame.payload);
        if (status_seen_ || !status) {
          return false;
        }
        status_seen_ = true;
        sink_refused_ = !sink_.OnStatus(status->status, status->content_length);
        return !sink_refused_;
      }
      case FrameKind::kBody:
        if (!status_seen_) {
          return false;
        }
        sink_refused_ = !sink_.OnBody(frame.payload);
        return !sink_refused_;
      case FrameKind::kEnd:
        end_ = download_frames::DecodeEnd(frame.payload);
        return end_.has_value();
      case FrameKind::kRequest:
        return false;
    }
    return false;
  }

  HttpResponseSink& sink_;
  FrameReader reader_;
  bool status_seen_ = false;
  bool sink_refused_ = false;
  bool helper_closed_ = false;
  std::optional<HttpOutcome> end_;
};

// Read at each request: the proxy variables may have changed since the last one.
std::vector<char*> HelperEnvironment(std::vector<std::string>& extra) {
  // The first of two entries of one name is the one that counts, so the extra ones lead.
  std::vector<char*> environment;
  environment.reserve(extra.size() + 1);
  for (std::string& entry : extra) {
    environment.push_back(entry.data());
  }
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environment.push_back(*entry);
  }
  environment.push_back(nullptr);
  return environment;
}

}  // namespace

HelperProcessHttpClient::HelperProcessHttpClient(std::optional<std::filesystem::path> helper,
                                                 std::vector<std::string> extra_environment)
    : helper_(std::move(helper)), extra_environment_(std::move(extra_environment)) {
  if (pipe2(cancel_pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    cancel_pipe_ = {-1, -1};
  }
}

HelperProcessHttpClient::~HelperProcessHttpClient() {
  for (const int fd : cancel_pipe_) {
    if (fd >= 0) {
      (void)close(fd);
    }
  }
}

void HelperProcessHttpClient::Cancel() {
  const std::lock_guard lock(mutex_);
  if (!cancelled_ && cancel_pipe_[1] >= 0) {
    const char wake = 1;
    (void)write(cancel_pipe_[1], &wake, 1);
  }
  cancelled_ = true;
}

void HelperProcessHttpClient::Resume() {
  const std::lock_guard lock(mutex_);
  char drained = 0;
  while (cancel_pipe_[0] >= 0 && read(cancel_pipe_[0], &drained, 1) == 1) {
  }
  cancelled_ = false;
}

bool HelperProcessHttpClient::Cancelled() const {
  const std::lock_guard lock(mutex_);
  return cancelled_;
}

HttpOutcome HelperProcessHttpClient::Get(const HttpRequest& request, HttpResponseSink& sink) {
  if (!helper_) {
    return HttpOutcome::kNoClient;
  }
  if (Cancelled()) {
    return HttpOutcome::kCancelled;
  }
  const Clock::time_point deadline =
      Clock::now() + request.overall_deadline + kHelperStartAndEndAllowance;
  std::array<int, 2> ends{};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
    return HttpOutcome::kOtherFailure;
  }
  const Descriptor ours(ends[0]);
  Descriptor theirs(ends[1]);
  std::string program = helper_->string();
  std::vector<char*> argv{program.data(), nullptr};
  std::vector<std::string> extra = extra_environment_;
  const std::vector<char*> environment = HelperEnvironment(extra);
  pid_t pid = 0;
  {
    linux_impl::SpawnSetup setup;
    PrepareHelperSpawn(setup, theirs.Get());
    if (posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(),
                    environment.data()) != 0) {
      return HttpOutcome::kNoClient;
    }
  }
  HelperChild child(pid);
  // Only the helper may hold its end: the end of its answer is this end's end of file.
  theirs.Close();
  // A helper that went away is asked how: a crash is told as a crash, not as a
  // connection that broke off.
  const auto helper_failed = [&]() -> std::optional<HttpOutcome> {
    std::optional<std::string> failure = child.Failure();
    if (!failure) {
      return std::nullopt;
    }
    // The terminal's Ctrl-C reaches the helper too (it shares the program's process
    // group), often before this side has cancelled: the user gave up, nothing crashed.
    if (Cancelled() || child.DiedOf(SIGINT)) {
      return HttpOutcome::kCancelled;
    }
    const std::lock_guard lock(mutex_);
    helper_end_ = std::move(*failure);
    return HttpOutcome::kHelperFailed;
  };
  if (!SendAll(ours.Get(), download_frames::EncodeRequest(request))) {
    // Only a helper that closed its end (it has ended) is waited for here.
    if (errno == EPIPE || errno == ECONNRESET) {
      return helper_failed().value_or(HttpOutcome::kBrokenOff);
    }
    return HttpOutcome::kBrokenOff;
  }
  AnswerRelay relay(sink);
  const HttpOutcome relayed =
      relay.Run(ours.Get(), deadline, cancel_pipe_[0], [this] { return Cancelled(); });
  if (relay.HelperClosed()) {
    if (const std::optional<HttpOutcome> failed = helper_failed()) {
      return *failed;
    }
  }
  return relayed == HttpOutcome::kCompleted ? relay.Outcome() : relayed;
}

std::string HelperProcessHttpClient::HelperEnd() const {
  const std::lock_guard lock(mutex_);
  return helper_end_;
}

}  // namespace orx
