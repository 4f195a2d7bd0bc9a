// A thousand scans in one process, as a long-lived window would run them: the real main
// dialog with its engine, report and watcher thread, on a fake machine with the pauses
// off. Prints resident memory, open file descriptors and threads as the scans go by;
// after the last scan the three should be where they were after the tenth.
//
//   orx_scan_soak [scans]        (default 1000)
#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <mutex>
#include <string>
#include <thread>

#include "app/main_dialog.h"
#include "inventory/firmware_mode.h"
#include "platform/linux/services/built_in_string_table.h"
#include "platform/linux/services/linux_kernel_services.h"
#include "support/fake_machine.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

constexpr int kDefaultScans = 1000;
constexpr int kFirstReport = 10;
constexpr int kReportEvery = 100;

// The process's own counts, from /proc/self.
struct ProcessFigures {
  long resident_kib = -1;
  long threads = -1;
  long open_descriptors = -1;
};

long StatusField(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) {
      return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

long OpenDescriptors() {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) {
    return -1;
  }
  long count = 0;
  while (const dirent* entry = readdir(folder)) {
    count += entry->d_name[0] != '.' ? 1 : 0;
  }
  closedir(folder);
  return count - 1;  // the listing's own descriptor
}

// The watcher reports the outcome just before its thread ends; give the scan's threads
// that moment to go, so that a thread counted is one that stays.
ProcessFigures MeasureProcess() {
  constexpr auto kSettleLimit = std::chrono::seconds(1);
  constexpr auto kSettleStep = std::chrono::milliseconds(1);
  const auto give_up = std::chrono::steady_clock::now() + kSettleLimit;
  while (StatusField("Threads") > 1 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(kSettleStep);
  }
  return {StatusField("VmRSS"), StatusField("Threads"), OpenDescriptors()};
}

// The real file operations, with the program placed in the soak's folder.
class SoakKernel final : public KernelServices {
 public:
  explicit SoakKernel(std::filesystem::path executable) : executable_(std::move(executable)) {}
  [[nodiscard]] std::optional<std::filesystem::path> ExecutablePath() const override {
    return executable_;
  }
  [[nodiscard]] std::optional<std::u16string> ComputerName() const override { return u"SOAKPC"; }
  [[nodiscard]] std::optional<std::filesystem::path> SystemFolder() const override {
    return real_.SystemFolder();
  }
  [[nodiscard]] bool FileIsReadable(const std::filesystem::path& path) const override {
    return real_.FileIsReadable(path);
  }
  bool RemoveFile(const std::filesystem::path& path) override { return real_.RemoveFile(path); }
  bool ForceFileToDisk(const std::filesystem::path& path) override {
    return real_.ForceFileToDisk(path);
  }
  bool ReplaceFileAtomically(const std::filesystem::path& from,
                             const std::filesystem::path& to) override {
    return real_.ReplaceFileAtomically(from, to);
  }

 private:
  std::filesystem::path executable_;
  LinuxKernelServices real_;
};

// No server: every engine keeps the local requirements file.
class NoServer final : public HttpClient {
 public:
  HttpOutcome Get(const HttpRequest& /*request*/, HttpResponseSink& /*sink*/) override {
    return HttpOutcome::kCouldNotConnect;
  }
};

class NoPauses final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds /*duration*/) override {}
};

class ModernSystem final : public OsVersionQuery {
 public:
  [[nodiscard]] bool IsAtLeast(int /*major*/, int /*minor*/, int /*sp*/) const override {
    return true;
  }
};

// A window that keeps only the last state of its controls, so that the soak measures
// the program and not a growing record of the screen.
class LastStateWindow final : public MainWindow {
 public:
  struct Line final : TextControl {
    void SetText(std::u16string_view value) override { text = value; }
    std::u16string text;
  };
  struct Bar final : ProgressControl {
    void SetPosition(int /*position*/) override {}
    void SetVisible(bool /*visible*/) override {}
  };
  struct Switch final : ButtonControl {
    void SetEnabled(bool /*enabled*/) override {}
    void SetFocus() override {}
  };

  TextControl& Text(ControlId id) override {
    return id == ControlId::kHeadingLine   ? heading
           : id == ControlId::kDetailsText ? details
                                           : result;
  }
  ProgressControl& Progress() override { return bar; }
  ButtonControl& Button(ControlId /*id*/) override { return button; }
  void AddAboutMenuItem(std::u16string_view /*text*/) override {}
  void SetResultLineWarning(bool /*warning*/) override {}
  void ShowMessage(std::u16string_view /*text*/, std::u16string_view /*caption*/,
                   MessageIcon /*icon*/) override {}
  bool AskYesNo(std::u16string_view /*text*/, std::u16string_view /*caption*/) override {
    return false;
  }
  void Present() override {}
  void RunOnUiThread(const std::function<void()>& action) override {
    const std::lock_guard lock(ui_);
    action();
  }

  Line heading;
  Line details;
  Line result;

 private:
  Bar bar;
  Switch button;
  std::recursive_mutex ui_;
};

int Soak(int scans) {
  const testing::TempDir dir;
  dir.Write("OrxConfig.ini",
            "[OS]\nBuilMinSupport=10240\n[VOLUME]\nFSSupported=NTFS,FAT32,exFAT\n"
            "[HDD]\nHDDMinSizeSupported=1073741824\n");
  SoakKernel kernel(dir.Path() / "orx-precheck");
  NoServer http;
  BuiltInStringTable strings;
  NoPauses pauser;
  ModernSystem version;
  testing::FakeMachine machine;
  FirmwareModeDetector firmware(machine.firmware);
  const EngineServices services{kernel,
                                http,
                                strings,
                                pauser,
                                version,
                                machine.records,
                                machine.software,
                                machine.drives,
                                firmware,
                                "http://config.test/OrxConfig.ini",
                                std::locale::classic()};
  LastStateWindow window;
  CORXPrerequisitCheckAppDlg dialog(window, services);
  if (dialog.OnInitDialog()) {
    (void)std::fputs("start-up refused\n", stderr);
    return 1;
  }
  std::printf("%6s %12s %8s %8s\n", "scan", "rss_kib", "fds", "threads");
  for (int scan = 1; scan <= scans; ++scan) {
    dialog.OnScanSystem();
    const std::optional<ResultCode> code = dialog.WaitForCurrentScan();
    if (code != result::kAllChecksPassed) {
      (void)std::fprintf(stderr, "scan %d ended with %d\n", scan, code.value_or(-1));
      return 1;
    }
    machine.drives.commands.clear();  // the fake drive's own log, not the program's
    if (scan == 1 || scan == kFirstReport || scan % kReportEvery == 0 || scan == scans) {
      const ProcessFigures figures = MeasureProcess();
      std::printf("%6d %12ld %8ld %8ld\n", scan, figures.resident_kib, figures.open_descriptors,
                  figures.threads);
      (void)std::fflush(stdout);
    }
  }
  return 0;
}

}  // namespace
}  // namespace orx

int main(int argc, char** argv) {
  const int scans = argc > 1 ? std::atoi(argv[1]) : orx::kDefaultScans;
  return orx::Soak(scans > 0 ? scans : orx::kDefaultScans);
}
