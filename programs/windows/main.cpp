// The Windows program: the real Windows services, shown in the Win32 dialog, or on the
// terminal when asked for (or when no window can be made).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "app/prerequisite_check_app.h"
#include "config/config_file_url.h"
#include "platform/console/console_window.h"
#include "platform/win32/notepad_text_viewer.h"
#include "platform/win32/registry_installed_software.h"
#include "platform/win32/win32_firmware.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_physical_drives.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/wininet_http_client.h"
#include "platform/win32/wmi_management_records.h"
#include "programs/windows/parent_console.h"
#include "report/report_locale.h"

namespace {

[[noreturn]] void EndProcessNow(int exit_code) {
  std::cout.flush();
  std::cerr.flush();
  (void)std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(exit_code));
}

bool ConsoleRequested(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::wstring_view(argv[i]) == L"--console") {
      return true;
    }
  }
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  orx::Win32KernelServices kernel;
  orx::WinInetHttpClient http;
  orx::ResourceStringTable strings;
  orx::Win32Pauser pauser;
  orx::Win32VersionTest version;
  orx::WmiManagementRecords records;
  orx::RegistryInstalledSoftware software;
  orx::Win32PhysicalDrives drives;
  orx::Win32Firmware firmware;
  // One detector for the whole run: the firmware answer is found once per process.
  orx::FirmwareModeDetector firmware_mode(firmware);
  orx::EngineServices services{kernel,
                               http,
                               strings,
                               pauser,
                               version,
                               records,
                               software,
                               drives,
                               firmware_mode,
                               std::string(orx::ConfigFileUrl()),
                               orx::ReportLocale::UserDefault()};
  orx::NotepadTextViewer viewer(kernel);
  orx::CORXPrerequisitCheckAppApp app(services, &viewer);
  if (!ConsoleRequested(argc, argv)) {
    orx::Win32MainWindow window(GetModuleHandleW(nullptr), EndProcessNow);
    if (window.Created()) {
      return app.Run(window);
    }
  }
  orx::AttachToParentConsole();
  orx::ConsoleWindow console(std::cout, std::cerr);
  const int code = app.Run(console);
  EndProcessNow(code);
}
