// The platform services one engine works with. The program passes the real ones; tests
// and benchmarks pass fakes.
#ifndef ORX_CHECKS_ENGINE_SERVICES_H
#define ORX_CHECKS_ENGINE_SERVICES_H

#include <locale>
#include <string>

#include "platform/http_client.h"
#include "platform/kernel_services.h"
#include "platform/pauser.h"
#include "platform/string_table.h"

namespace orx {

struct EngineServices {
  KernelServices& kernel;
  HttpClient& http;
  const StringTable& strings;
  Pauser& pauser;
  std::string config_file_url;
  std::locale report_locale;
};

}  // namespace orx

#endif  // ORX_CHECKS_ENGINE_SERVICES_H
