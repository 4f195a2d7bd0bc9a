// orx-precheck-download: carries out one download for orx-precheck with libcurl, so that
// libcurl and its TLS libraries are mapped only in this short-lived process. It reads
// the request from its standard input and writes the answer, as it arrives, to its
// standard output (see platform/linux/parsing/download_frames.h); both are the
// program's end of a socket. It is not meant to be started by hand. Before it reads the
// request it confines itself (platform/linux/services/download_confinement.h).
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "platform/linux/parsing/download_frames.h"
#include "platform/linux/services/address_sanitizer.h"
#include "platform/linux/services/curl_http_client.h"
#include "platform/linux/services/download_confinement.h"
#include "platform/linux/services/fatal_signal_trace.h"
#ifdef ORX_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using orx::download_frames::Frame;
using orx::download_frames::FrameKind;
using orx::download_frames::FrameReader;

constexpr int kAnswered = 0;
constexpr int kNoRequest = 2;
constexpr int kProgramGone = 3;
constexpr int kNotConfined = 4;
constexpr std::size_t kReadBufferBytes = 4096;

bool WriteAll(std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

std::optional<orx::HttpRequest> ReadRequest() {
  FrameReader reader;
  Frame frame;
  std::array<std::byte, kReadBufferBytes> buffer{};
  while (true) {
    switch (reader.Next(frame)) {
      case FrameReader::State::kFrame:
        if (frame.kind != FrameKind::kRequest) {
          return std::nullopt;
        }
        return orx::download_frames::DecodeRequest(frame.payload);
      case FrameReader::State::kMalformed:
        return std::nullopt;
      case FrameReader::State::kNeedMore:
        break;
    }
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return std::nullopt;
    }
    reader.Append(std::span(buffer).first(static_cast<std::size_t>(got)));
  }
}

// Passes the answer on unchanged; only a program that stopped listening refuses it.
class RelaySink final : public orx::HttpResponseSink {
 public:
  bool OnStatus(int status, std::optional<std::uint64_t> content_length) override {
    return WriteAll(orx::download_frames::EncodeStatus({status, content_length}));
  }
  bool OnBody(std::span<const std::byte> piece) override {
    while (!piece.empty()) {
      const std::size_t size = std::min(piece.size(), orx::download_frames::kLargestPayloadBytes);
      if (!WriteAll(orx::download_frames::EncodeBody(piece.first(size)))) {
        return false;
      }
      piece = piece.subspan(size);
    }
    return true;
  }
};

}  // namespace

int main() {
  orx::InstallFatalSignalTrace("orx-precheck-download");
  // A program that went away shows as a failed write, and its end makes this one end.
  (void)signal(SIGPIPE, SIG_IGN);
  (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
#ifdef ORX_ADDRESS_SANITIZER
  // The leak check at exit stops the threads through ptrace from a process it clones,
  // which the filter refuses; it is done here instead, before there is anything to leak.
  // The same transfers are checked for leaks in the tests' own process.
  __lsan_do_leak_check();
#endif
  const orx::linux_impl::Confinement confinement = orx::linux_impl::ConfineDownloadHelper();
  if (!confinement.confined) {
    // The program hears a helper that ended without an answer; the reason goes to the
    // terminal's standard error.
    (void)std::fprintf(stderr, "orx-precheck-download: could not confine itself: %s: %s\n",
                       confinement.failed_step, std::strerror(confinement.error));
    return kNotConfined;
  }
  const std::optional<orx::HttpRequest> request = ReadRequest();
  if (!request) {
    return kNoRequest;
  }
  orx::CurlHttpClient http;
  RelaySink sink;
  const orx::HttpOutcome outcome = http.Get(*request, sink);
  return WriteAll(orx::download_frames::EncodeEnd(outcome)) ? kAnswered : kProgramGone;
}
