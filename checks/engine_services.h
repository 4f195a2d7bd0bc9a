// The platform services one engine works with. The program passes the real ones; tests
// and benchmarks pass fakes.
#ifndef ORX_CHECKS_ENGINE_SERVICES_H
#define ORX_CHECKS_ENGINE_SERVICES_H

#include <locale>
#include <string>

#include "inventory/firmware_mode.h"
#include "platform/http_client.h"
#include "platform/installed_software_source.h"
#include "platform/kernel_services.h"
#include "platform/management_records.h"
#include "platform/os_version_query.h"
#include "platform/pauser.h"
#include "platform/physical_drives.h"
#include "platform/string_table.h"

namespace orx {

struct EngineServices {
  KernelServices& kernel;
  HttpClient& http;
  const StringTable& strings;
  Pauser& pauser;
  const OsVersionQuery& version;
  ManagementRecordSource& records;
  InstalledSoftwareSource& software;
  PhysicalDriveAccess& drives;
  // Lives as long as the process: the firmware answer is found once and then repeated.
  FirmwareModeDetector& firmware;
  std::string config_file_url;
  std::locale report_locale;
};

}  // namespace orx

#endif  // ORX_CHECKS_ENGINE_SERVICES_H
