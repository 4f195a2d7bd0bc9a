// The Linux program: the real platform services and, for now, the terminal front end.
#include <iostream>

#include "app/prerequisite_check_app.h"
#include "config/config_file_url.h"
#include "platform/console/console_window.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_services.h"
#include "platform/linux/linux_sources.h"
#include "report/report_locale.h"

int main() {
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
  orx::ConsoleWindow console(std::cout, std::cerr);
  orx::CORXPrerequisitCheckAppApp app(services);
  return app.Run(console);
}
