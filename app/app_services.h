// Everything the application needs from the platform, gathered once at start-up.
#ifndef ORX_APP_APP_SERVICES_H
#define ORX_APP_APP_SERVICES_H

#include <locale>
#include <string>

#include "checks/engine_services.h"
#include "platform/version_test.h"

namespace orx {

struct AppServices {
  KernelServices& kernel;
  HttpClient& http;
  const StringTable& strings;
  Pauser& pauser;
  const VersionTest& version;
  std::string config_file_url;
  std::locale report_locale;

  [[nodiscard]] EngineServices ForEngine() const {
    return {kernel, http, strings, pauser, config_file_url, report_locale};
  }
};

}  // namespace orx

#endif  // ORX_APP_APP_SERVICES_H
