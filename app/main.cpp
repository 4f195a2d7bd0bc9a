// The Linux program: the real platform services and, for now, the terminal front end.
#include <iostream>

#include "app/prerequisite_check_app.h"
#include "config/config_file_url.h"
#include "platform/console/console_window.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_services.h"
#include "report/report_locale.h"

int main() {
  orx::LinuxKernelServices kernel;
  orx::CurlHttpClient http;
  orx::BuiltInStringTable strings;
  orx::SleepingPauser pauser;
  orx::LinuxVersionTest version;
  orx::AppServices services{kernel,
                            http,
                            strings,
                            pauser,
                            version,
                            std::string(orx::ConfigFileUrl()),
                            orx::ReportLocale::UserDefault()};
  orx::ConsoleWindow console(std::cout, std::cerr);
  orx::CORXPrerequisitCheckAppApp app(services);
  return app.Run(console);
}
