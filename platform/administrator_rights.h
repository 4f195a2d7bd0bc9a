// Whether this process holds the rights a scan needs (raw reads of sector 0 and drive
// commands), and the system's way of starting the program again with them. Windows
// answers before the program starts (its manifest asks for elevation); Linux asks here.
// What to do without the rights (refuse, offer a restart, scan anyway) is the dialog's
// decision, not this service's.
#ifndef ORX_PLATFORM_ADMINISTRATOR_RIGHTS_H
#define ORX_PLATFORM_ADMINISTRATOR_RIGHTS_H

#include <optional>
#include <string>

namespace orx {

class AdministratorRights {
 public:
  virtual ~AdministratorRights() = default;
  // True when raw disk reads and drive commands are allowed to this process.
  [[nodiscard]] virtual bool Held() const = 0;
  // Starts the program again, with the same arguments, through the system's own
  // authentication and waits until that instance ends: its exit code, or nothing when
  // it could not be started or the user did not authenticate.
  virtual std::optional<int> RunAgainWithRights() = 0;
  // After RunAgainWithRights gave nothing: why the system could not start the program
  // again, with what to install; empty when the user did not authenticate.
  [[nodiscard]] virtual std::u16string WhyNotRunAgain() const { return {}; }
};

}  // namespace orx

#endif  // ORX_PLATFORM_ADMINISTRATOR_RIGHTS_H
