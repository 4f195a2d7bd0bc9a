// The download's judgement of an answer: the status, the announced length and the body
// in pieces of any size, through the sink onto the disk and the check of what arrived.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "config/config_acquisition.h"
#include "fuzz_scratch.h"
#include "platform/linux/services/linux_kernel_services.h"

namespace {

// The real file operations, without forcing every block to the disk (the fuzzer would
// spend its time waiting for it).
class UnsyncedKernel final : public orx::KernelServices {
 public:
  [[nodiscard]] std::optional<std::filesystem::path> ExecutablePath() const override {
    return std::nullopt;
  }
  [[nodiscard]] std::optional<std::u16string> ComputerName() const override { return std::nullopt; }
  [[nodiscard]] std::optional<std::filesystem::path> SystemFolder() const override {
    return std::nullopt;
  }
  [[nodiscard]] bool FileIsReadable(const std::filesystem::path& path) const override {
    return real_.FileIsReadable(path);
  }
  bool RemoveFile(const std::filesystem::path& path) override { return real_.RemoveFile(path); }
  bool ForceFileToDisk(const std::filesystem::path& /*path*/) override { return true; }
  bool ReplaceFileAtomically(const std::filesystem::path& from,
                             const std::filesystem::path& to) override {
    return real_.ReplaceFileAtomically(from, to);
  }

 private:
  orx::LinuxKernelServices real_;
};

// Answers with a status, a length and body pieces all taken from the fuzzer's input.
class ScriptedHttp final : public orx::HttpClient {
 public:
  explicit ScriptedHttp(FuzzedDataProvider& input) : input_(input) {}
  orx::HttpOutcome Get(const orx::HttpRequest& /*request*/, orx::HttpResponseSink& sink) override {
    constexpr int kStatusChoices = 4;
    const int choice = input_.ConsumeIntegralInRange(0, kStatusChoices - 1);
    const int status = choice == 0 ? input_.ConsumeIntegral<std::int16_t>() : 200;
    std::optional<std::uint64_t> length;
    if (input_.ConsumeBool()) {
      length = input_.ConsumeBool() ? input_.ConsumeIntegral<std::uint64_t>()
                                    : input_.ConsumeIntegralInRange<std::uint64_t>(0, 70000);
    }
    if (!sink.OnStatus(status, length)) {
      return orx::HttpOutcome::kRefusedBySink;
    }
    while (input_.remaining_bytes() > 0) {
      const std::size_t piece_size = input_.ConsumeIntegralInRange<std::size_t>(0, 40000);
      const std::string piece = input_.ConsumeBytesAsString(piece_size);
      if (!sink.OnBody(std::as_bytes(std::span(piece)))) {
        return orx::HttpOutcome::kRefusedBySink;
      }
    }
    return orx::HttpOutcome::kCompleted;
  }

 private:
  FuzzedDataProvider& input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  UnsyncedKernel kernel;
  ScriptedHttp http(input);
  const std::filesystem::path& folder = orx::fuzzing::ScratchFolder();
  orx::fuzzing::WriteWholeFile(folder / "OrxConfig.ini", "[OS]\n");
  orx::RefreshConfigFile(kernel, http, orx::HttpRequest{}, folder);
  // A refresh either installed a whole requirements file or left the old one.
  const orx::PrecheckConfig config = orx::ReadPrecheckConfig(folder / "OrxConfig.ini");
  (void)config;
  return 0;
}
