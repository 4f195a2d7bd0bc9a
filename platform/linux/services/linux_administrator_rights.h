// Administrator rights on Linux: root, or the capabilities that raw disk reads and drive
// commands need. The program starts itself again through polkit's pkexec.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_ADMINISTRATOR_RIGHTS_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_ADMINISTRATOR_RIGHTS_H

#include <filesystem>
#include <string>
#include <vector>

#include "platform/administrator_rights.h"

namespace orx {

// What starting the program again needs from the system. Fixed paths: the search path
// of whoever started the program must not choose what runs with administrator rights.
inline constexpr const char* kPkexecPath = "/usr/bin/pkexec";

struct ElevationTools {
  std::filesystem::path pkexec = kPkexecPath;
  // polkit's service, which pkexec asks over the system bus; the bus starts it on demand.
  std::filesystem::path polkit_service =
      "/usr/share/dbus-1/system-services/org.freedesktop.PolicyKit1.service";
  std::filesystem::path system_bus = "/run/dbus/system_bus_socket";
};

class LinuxAdministratorRights final : public AdministratorRights {
 public:
  // `arguments` are the program's own, without its name; they are handed on unchanged.
  explicit LinuxAdministratorRights(std::vector<std::string> arguments, ElevationTools tools = {});

  [[nodiscard]] bool Held() const override;
  std::optional<int> RunAgainWithRights() override;
  [[nodiscard]] std::u16string WhyNotRunAgain() const override { return why_not_; }

  // The pkexec command line for `program`: the installed program is named directly, so
  // that its polkit policy applies (and keeps the display); any other copy goes through
  // env, which hands the display variables that pkexec would otherwise drop.
  [[nodiscard]] static std::vector<std::string> ElevationCommand(
      const std::filesystem::path& program, const std::vector<std::string>& arguments,
      const std::vector<std::string>& display_variables);

  // Where the package installs the program; its policy names this path.
  static constexpr const char* kInstalledProgram = "/usr/bin/orx-precheck";

 private:
  std::vector<std::string> arguments_;
  ElevationTools tools_;
  std::u16string why_not_;
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_ADMINISTRATOR_RIGHTS_H
