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
#include "platform/qt/qt_program.h"
#include "report/report_locale.h"

int main(int argc, char** argv) {
  // Decided first, while the program has no other thread: the test forks.
  const bool windowed = orx::QtDisplayAvailable();
  orx::LinuxKernelServices kernel;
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
  if (windowed) {
    return orx::RunInQtWindow(argc, argv, app);
  }
  orx::ConsoleWindow console(std::cout, std::cerr);
  return app.Run(console);
}
