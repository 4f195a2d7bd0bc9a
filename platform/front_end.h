// A front end: the window (or terminal) that shows the main dialog and runs it until it
// ends. The dialog's logic is not named here; a front end sees only the commands below,
// so a window layer can be built and tested without the application.
#ifndef ORX_PLATFORM_FRONT_END_H
#define ORX_PLATFORM_FRONT_END_H

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/result_codes.h"
#include "platform/window_layer.h"

namespace orx {

// Why start-up refused to go on; the message has been shown. After
// kRanAgainWithRights an instance with administrator rights has run in this one's place.
enum class StartupRefusal {
  kSystemTooOld,
  kNoConfiguration,
  kNoAdministratorRights,
  kRanAgainWithRights
};

// What a front end may tell the dialog it shows, and ask of it.
class DialogCommands {
 public:
  virtual ~DialogCommands() = default;

  // The buttons, on the UI thread.
  virtual void OnScanSystem() = 0;
  virtual void OnStop() = 0;
  virtual void OnViewReport() = 0;
  // Before the process ends by Exit or by closing the window: the current scan's report
  // is written out to the disk as far as it goes.
  virtual void OnEnding() = 0;

  // For a front end that scans once, right after start-up: from now on scans read the
  // requirements file that start-up fetched instead of downloading it again.
  virtual void KeepStartupConfiguration() = 0;
  // The current scan's final result code once its outcome is shown, waiting at most
  // `timeout`; nothing while the scan is still running.
  virtual std::optional<orx::ResultCode> CurrentScanResult(std::chrono::milliseconds timeout) = 0;
  // Whether the current scan's report exists and was written without fault, and where.
  [[nodiscard]] virtual bool CurrentReportWritten() const = 0;
  [[nodiscard]] virtual std::filesystem::path CurrentReportPath() const = 0;
  // The system's reason why the report could not be written; empty when it gave none.
  [[nodiscard]] virtual std::string CurrentReportFailureReason() const { return {}; }
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual MainWindow& Window() = 0;
  // Runs the initialised dialog until it ends; returns the process exit code.
  virtual int RunModal(DialogCommands& dialog) = 0;
  // The exit code after a start-up gate refused (its message has been shown); a front
  // end may add what the user can do about it.
  virtual int ExitCodeFor(StartupRefusal refusal) = 0;
};

// The program as a front end starts it: it builds the dialog in the front end's window and
// gives the process exit code.
class Application {
 public:
  virtual ~Application() = default;
  virtual int Run(FrontEnd& front_end) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_FRONT_END_H
