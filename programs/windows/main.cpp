// The Windows program: the real Windows services, shown in the Win32 dialog, or on the
// terminal when asked for (or when no window can be made).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/config_check_command.h"
#include "app/prerequisite_check_app.h"
#include "app/screen_pacing.h"
#include "app/terminal_run.h"
#include "base/wide_text.h"
#include "config/config_file_url.h"
#include "platform/console/console_window.h"
#include "platform/win32/code_page_locale.h"
#include "platform/win32/dll_search.h"
#include "platform/win32/notepad_text_viewer.h"
#include "platform/win32/registry_installed_software.h"
#include "platform/win32/resource_string_table.h"
#include "platform/win32/win32_firmware.h"
#include "platform/win32/win32_kernel_services.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_os_version_query.h"
#include "platform/win32/win32_pauser.h"
#include "platform/win32/win32_physical_drives.h"
#include "platform/win32/win32_startup_status.h"
#include "platform/win32/wininet_http_client.h"
#include "platform/win32/wmi_management_records.h"
#include "programs/windows/parent_console.h"
#include "report/report_path.h"
#include "summary/summarize_command.h"

namespace {

[[noreturn]] void EndProcessNow(int exit_code) {
  std::cout.flush();
  std::cerr.flush();
  (void)std::fflush(nullptr);
  orx::LeaveParentConsole();
  ExitProcess(static_cast<UINT>(exit_code));
}

// The arguments as UTF-8, as the shared command-line reader takes them.
std::vector<std::string> Utf8Words(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 0; i < argc; ++i) {
    const std::wstring_view word(argv[i]);
    words.push_back(orx::WideToUtf8(std::u16string(word.begin(), word.end())));
  }
  return words;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Before anything can load a DLL: System32 only, never the program's folder.
  orx::LoadDllsFromSystem32Only();

  const std::vector<std::string> words = Utf8Words(argc, argv);
  const std::vector<std::string_view> arguments(words.begin() + (words.empty() ? 0 : 1),
                                                words.end());
  const orx::ParsedCommandLine parsed = orx::ParseCommandLine(arguments);
  // Windows hands over the full path as the first word; the usage text names the file.
  const std::string program_name =
      words.empty() ? "orx-precheck.exe" : std::filesystem::path(argv[0]).filename().string();
  // Windows elevates the program before it starts, and has no package database whose
  // packages could be chosen: neither --unprivileged nor --all-packages changes anything.
  constexpr orx::ProgramAbilities kAbilities{.checks_rights = false, .selects_packages = false};
  if (const std::optional<orx::ImmediateAnswer> answer =
          orx::AnswerWithoutRunning(parsed, program_name, kAbilities)) {
    orx::AttachToParentConsole();
    std::cout << answer->out;
    std::cerr << answer->err;
    EndProcessNow(answer->exit_code);
  }
  const orx::CommandLine& options = parsed.options;
  if (options.summarize) {
    orx::AttachToParentConsole();
    EndProcessNow(orx::RunSummarize(orx::SummaryRequestOf(options), std::cout, std::cerr));
  }

  orx::Win32KernelServices kernel;
  if (options.check_config) {
    orx::AttachToParentConsole();
    EndProcessNow(orx::RunConfigCheck(
        kernel,
        options.check_config_file
            ? std::optional(std::filesystem::path(orx::Utf8ToWide(*options.check_config_file)))
            : std::nullopt,
        std::cout, std::cerr));
  }
  orx::WinInetHttpClient http;
  orx::ResourceStringTable strings;
  orx::Win32Pauser sleeper;
  orx::ScreenPacing pauser(sleeper, options);
  orx::Win32OsVersionQuery version;
  orx::WmiManagementRecords records;
  orx::RegistryInstalledSoftware software;
  orx::Win32PhysicalDrives drives;
  orx::Win32Firmware firmware;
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
      orx::AnsiCodePageLocale()};
  orx::NotepadTextViewer viewer(kernel);
  // No rights service: the manifest has Windows ask for elevation before the program
  // starts, so a running program always holds the rights.
  orx::TerminalRun run(options, strings, std::cout, std::cerr);
  orx::CORXPrerequisitCheckAppApp app(services, &viewer, {},
                                      {options.all_checks, &run.Results(), &http});
  // A JSON result belongs to a run without a window, as fleet tools start it.
  if (!options.force_console && !options.json_path) {
    orx::Win32MainWindow window(GetModuleHandleW(nullptr), EndProcessNow);
    if (window.Created()) {
      orx::Win32WorkerStartup startup(window, &http, EndProcessNow);
      return startup.Run(app);
    }
  }
  orx::AttachToParentConsole();
  orx::TerminalContext terminal{&strings,
                                orx::ComputeReportPath(kernel).value_or(std::filesystem::path()),
                                orx::JoinedCommand(words)};
  orx::ConsoleWindow console(run.StatusStream(), std::cerr, std::move(terminal));
  EndProcessNow(run.Run(app, console));
}
