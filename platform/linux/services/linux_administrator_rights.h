// Administrator rights on Linux: root, or the capabilities that raw disk reads and drive
// commands need. The program starts itself again through polkit's pkexec.
#ifndef ORX_PLATFORM_LINUX_SERVICES_LINUX_ADMINISTRATOR_RIGHTS_H
#define ORX_PLATFORM_LINUX_SERVICES_LINUX_ADMINISTRATOR_RIGHTS_H

#include <filesystem>
#include <string>
#include <vector>

#include "platform/administrator_rights.h"

namespace orx {

class LinuxAdministratorRights final : public AdministratorRights {
 public:
  // `arguments` are the program's own, without its name; they are handed on unchanged.
  explicit LinuxAdministratorRights(std::vector<std::string> arguments);

  [[nodiscard]] bool Held() const override;
  std::optional<int> RunAgainWithRights() override;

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
};

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_LINUX_ADMINISTRATOR_RIGHTS_H
