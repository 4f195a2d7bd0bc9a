/*
 * Tells whether the process already has the rights for raw disk work, and can run the same
 * executable again through pkexec. RunAgainWithRights checks that the needed tools exist, builds
 * the command from the executable's path, the stored arguments and the display variables, then
 * blocks until that child ends and returns its exit code. An empty result means that no run gave a
 * usable code. Only a missing tool leaves a text in why_not_, which WhyNotRunAgain hands out, so
 * that text belongs to the latest attempt.
 */
#include "platform/linux/services/linux_administrator_rights.h"

#include <linux/capability.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/linux/services/linux_kernel_services.h"

extern char** environ;

namespace orx {
namespace {

// A fixed path, as the tools' own (see ElevationTools).
constexpr const char* kEnv = "/usr/bin/env";

// pkexec's answers when the user dismissed the dialog or was not authorised.
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorised = 127;

// Opening a disk's device node needs read access to it, the ATA pass-through needs raw
// I/O, and the NVMe admin commands need administration.
constexpr std::array<int, 3> kNeededCapabilities{CAP_DAC_READ_SEARCH, CAP_SYS_RAWIO, CAP_SYS_ADMIN};

bool HasEffectiveCapabilities() {
  __user_cap_header_struct header{};
  header.version = _LINUX_CAPABILITY_VERSION_3;
  header.pid = 0;
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
  // Pid 0 asks about the calling thread. Version 3 of the interface fills two 32-bit words per
  // set, which is why the array has that size. A failed call counts as not having the
  // capabilities.
  if (syscall(SYS_capget, &header, data.data()) != 0) {
    return false;
  }
  constexpr int kBitsPerWord = 32;
  for (const int capability : kNeededCapabilities) {
    const auto word = static_cast<std::size_t>(capability / kBitsPerWord);
    const auto bit = static_cast<unsigned>(capability % kBitsPerWord);
    // CAP_SYS_ADMIN is number 21, so 21 / 32 picks word 0 and 21 % 32 picks bit 21. One missing
    // capability is enough for false.
    if ((data.at(word).effective & (1U << bit)) == 0) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> DisplayVariables() {
  std::vector<std::string> variables;
  for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
    // Unset and empty variables are both left out, so the list can be empty.
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      variables.push_back(std::string(name) + "=" + value);
    }
  }
  return variables;
}

// What is missing for pkexec to work, said with what to install; empty when nothing is.
std::u16string MissingElevationTool(const ElevationTools& tools) {
  const struct {
    bool present;
    std::u16string_view what;
    std::u16string_view install;
  } needs[] = {
      {access(tools.pkexec.c_str(), X_OK) == 0, u"pkexec is not installed",
       u"Install it (Debian, Ubuntu: sudo apt install pkexec; Fedora: sudo dnf install polkit)"},
      {access(tools.polkit_service.c_str(), F_OK) == 0,
       u"the polkit service is not installed, which pkexec needs",
       u"Install it (Debian, Ubuntu: sudo apt install polkitd; Fedora: sudo dnf install polkit)"},
      {access(tools.system_bus.c_str(), F_OK) == 0,
       u"the system's message bus (D-Bus), through which pkexec asks the polkit service, is not "
       u"running",
       u"Install and start it (Debian, Ubuntu: sudo apt install dbus)"},
  };
  for (const auto& need : needs) {
    // The first missing need in table order gives the message; later ones are not mentioned.
    if (!need.present) {
      return u"The program cannot start itself again with administrator rights: " +
             std::u16string(need.what) + u".\n\n" + std::u16string(need.install) +
             u" and start the program again.\nOr start the program with administrator rights "
             u"yourself: sudo orx-precheck";
    }
  }
  return {};
}

}  // namespace

LinuxAdministratorRights::LinuxAdministratorRights(std::vector<std::string> arguments,
                                                   ElevationTools tools)
    : arguments_(std::move(arguments)), tools_(std::move(tools)) {}

bool LinuxAdministratorRights::Held() const { return geteuid() == 0 || HasEffectiveCapabilities(); }

std::vector<std::string> LinuxAdministratorRights::ElevationCommand(
    const std::filesystem::path& program, const std::vector<std::string>& arguments,
    const std::vector<std::string>& display_variables) {
  std::vector<std::string> command{kPkexecPath};
  // An unpacked copy with DISPLAY=:0 and one argument gives pkexec, env, DISPLAY=:0, the program,
  // the argument. The assignments must stand before the program, or env would pass them on as
  // arguments.
  if (program != kInstalledProgram) {
    command.emplace_back(kEnv);
    command.insert(command.end(), display_variables.begin(), display_variables.end());
  }
  command.push_back(program.string());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::optional<int> LinuxAdministratorRights::RunAgainWithRights() {
  // Set before any return, so a reason from an earlier call cannot linger.
  why_not_ = MissingElevationTool(tools_);
  const std::optional<std::filesystem::path> program = LinuxKernelServices().ExecutablePath();
  if (!program || !why_not_.empty()) {
    return std::nullopt;
  }
  std::vector<std::string> command = ElevationCommand(*program, arguments_, DisplayVariables());
  command.front() = tools_.pkexec.string();
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& word : command) {
    // These pointers lead into the strings of `command`, which must stay unchanged until
    // posix_spawn returns.
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, tools_.pkexec.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  int status = 0;
  // A signal can interrupt the wait, so only EINTR tries again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::nullopt;
    }
  }
  // A child ended by a signal has no exit code to hand back.
  if (!WIFEXITED(status)) {
    return std::nullopt;
  }
  const int code = WEXITSTATUS(status);
  if (code == kPkexecDismissed || code == kPkexecNotAuthorised) {
    return std::nullopt;
  }
  return code;
}

}  // namespace orx
