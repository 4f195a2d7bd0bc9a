// The Linux program: the real platform services, shown in a Qt window when there is a
// display and on the terminal otherwise.
#include <iostream>

#include "app/prerequisite_check_app.h"
#include "config/config_file_url.h"
#include "platform/console/console_window.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_services.h"
#include "platform/linux/linux_sources.h"
#include "platform/linux/linux_text_viewer.h"
#include "platform/linux/window_front_end.h"
#include "report/report_locale.h"
#include "report/report_path.h"

int main(int argc, char** argv) {
  orx::LinuxKernelServices kernel;
  // Decided first, while the program has no other thread: the test forks. Qt is loaded
  // only for the window.
  const orx::WindowModule* window = orx::WindowFrontEndForDisplay(orx::ExecutableFolder(kernel));
  orx::CurlHttpClient http;
  orx::BuiltInStringTable strings;
  orx::SleepingPauser pauser;
  orx::LinuxVersionTest version;
  const orx::LinuxMachine machine = orx::RunningMachine();
  orx::LinuxManagementRecords records(machine);
  orx::LinuxInstalledSoftware software(machine.root);
  orx::LinuxPhysicalDrives drives(machine);
  orx::LinuxFirmware firmware(machine.root);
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
  orx::LinuxTextViewer viewer;
  orx::CORXPrerequisitCheckAppApp app(services, &viewer);
  if (window != nullptr) {
    return window->run(argc, argv, app);
  }
  orx::ConsoleWindow console(std::cout, std::cerr);
  return app.Run(console);
}
