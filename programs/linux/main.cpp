// The Linux program: the real platform services, shown in a Qt window when there is a
// display and on the terminal otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/config_check_command.h"
#include "app/prerequisite_check_app.h"
#include "app/screen_pacing.h"
#include "app/terminal_run.h"
#include "config/config_file_url.h"
#include "platform/console/console_window.h"
#include "platform/linux/linux_machine.h"
#include "platform/linux/services/built_in_string_table.h"
#include "platform/linux/services/fatal_signal_trace.h"
#include "platform/linux/services/helper_process_http_client.h"
#include "platform/linux/services/linux_administrator_rights.h"
#include "platform/linux/services/linux_firmware.h"
#include "platform/linux/services/linux_installed_software.h"
#include "platform/linux/services/linux_kernel_services.h"
#include "platform/linux/services/linux_management_records.h"
#include "platform/linux/services/linux_os_version_query.h"
#include "platform/linux/services/linux_physical_drives.h"
#include "platform/linux/services/linux_text_viewer.h"
#include "platform/linux/services/sleeping_pauser.h"
#include "platform/linux/services/standard_streams.h"
#include "programs/linux/companion_files.h"
#include "programs/linux/download_helper.h"
#include "programs/linux/window_front_end.h"
#include "report/report_locale.h"
#include "report/report_path.h"
#include "summary/summarize_command.h"

int main(int argc, char** argv) {
  orx::InstallFatalSignalTrace("orx-precheck");
  const std::vector<std::string> words(argv, argv + argc);
  const std::vector<std::string_view> arguments(words.begin() + (words.empty() ? 0 : 1),
                                                words.end());
  const orx::ParsedCommandLine parsed = orx::ParseCommandLine(arguments);
  if (const std::optional<orx::ImmediateAnswer> answer = orx::AnswerWithoutRunning(
          parsed, words.empty() ? std::string_view("orx-precheck") : words.front())) {
    std::cout << answer->out;
    std::cerr << answer->err;
    return answer->exit_code;
  }
  const orx::CommandLine& options = parsed.options;
  // What goes to the terminal (the JSON document above all) is either written or said to
  // be lost; the window never writes to it.
  if (options.summarize || options.check_config) {
    orx::GuardStandardStreams();
  }
  if (options.summarize) {
    return orx::RunSummarize(orx::SummaryRequestOf(options), std::cout, std::cerr);
  }

  // A JSON result belongs to a run without a window, as fleet tools start it.
  const bool console_only = options.force_console || options.json_path.has_value();
  orx::LinuxKernelServices kernel;
  if (options.check_config) {
    return orx::RunConfigCheck(kernel, options.check_config_file, std::cout, std::cerr);
  }
  // Decided first, while the program has no other thread: the test forks. Qt is loaded
  // only for the window.
  const orx::WindowModule* window =
      console_only ? nullptr : orx::WindowFrontEndForDisplay(orx::ExecutableFolder(kernel));
  if (window == nullptr) {
    orx::GuardStandardStreams();
  }
  // libcurl and its TLS libraries run in a helper process of their own, which keeps them
  // out of this one's memory. Without it the start-up says so in its download line.
  const std::optional<std::filesystem::path> download_helper =
      orx::FindCompanionFile(orx::ExecutableFolder(kernel), orx::kDownloadHelperFile);
  orx::HelperProcessHttpClient http(download_helper,
                                    {std::string(orx::kDownloadHelperEnvironment)});
  orx::BuiltInStringTable strings;
  orx::SleepingPauser sleeper;
  orx::ScreenPacing pauser(sleeper, options);
  orx::LinuxOsVersionQuery version;
  const orx::LinuxMachine machine = orx::RunningMachine();
  orx::LinuxManagementRecords records(machine);
  orx::LinuxInstalledSoftware software(
      machine.root, options.all_packages ? orx::PackageSelection::kEveryPackage
                                         : orx::PackageSelection::kInstalledOnPurpose);
  orx::LinuxPhysicalDrives drives(machine);
  orx::LinuxFirmware firmware(machine.root);
  // One detector for the whole run: the firmware answer is found once per process.
  orx::FirmwareModeDetector firmware_mode(firmware);
  orx::EngineServices services{
      kernel,
      http,
      strings,
      pauser,
      version,
      records,
      software,
      drives,
      firmware_mode,
      options.no_download ? std::string() : std::string(orx::ConfigFileUrl()),
      orx::ReportLocale::UserDefault()};
  orx::LinuxTextViewer viewer;
  orx::LinuxAdministratorRights rights(
      std::vector<std::string>(words.begin() + (words.empty() ? 0 : 1), words.end()));
  orx::TerminalRun run(options, strings, std::cout, std::cerr);
  orx::CORXPrerequisitCheckAppApp app(services, &viewer, {&rights, options.allow_unprivileged},
                                      {options.all_checks, &run.Results(), &http});
  if (window != nullptr) {
    return window->run(argc, argv, app, &http);
  }
  orx::TerminalContext terminal{&strings,
                                orx::ComputeReportPath(kernel).value_or(std::filesystem::path()),
                                orx::JoinedCommand(words)};
  orx::ConsoleWindow console(run.StatusStream(), std::cerr, std::move(terminal), &http);
  return run.Run(app, console);
}
