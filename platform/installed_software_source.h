// The system's list of installed programs, in two groups (the uninstall key's default
// and 64-bit views on Windows; distribution packages and application bundles elsewhere).
#ifndef ORX_PLATFORM_INSTALLED_SOFTWARE_SOURCE_H
#define ORX_PLATFORM_INSTALLED_SOFTWARE_SOURCE_H

#include <functional>
#include <optional>
#include <string>

namespace orx {

enum class SoftwareView { kDefault, kWide64 };

struct InstalledItem {
  std::u16string identifier;  // subkey name or package id; an "KB" prefix marks an update
  std::optional<std::u16string> display_name;
  std::optional<std::u16string> display_version;
  std::optional<std::u16string> publisher;
  // False for an item the platform does not list (a package that came along as a
  // dependency): the checks still judge it, so nothing installed can pass unseen.
  bool listed = true;
};

class InstalledSoftwareSource {
 public:
  virtual ~InstalledSoftwareSource() = default;
  // Hands every item of the view to `visit`, in the system's order. False when the list
  // itself cannot be opened.
  virtual bool Enumerate(SoftwareView view,
                         const std::function<void(const InstalledItem&)>& visit) = 0;
  // Which items the enumerated list holds, for the report, when the platform lists a
  // chosen part of what is installed; empty when the list is the system's whole list.
  // Asked after both views were enumerated.
  [[nodiscard]] virtual std::u16string ListDescription() const { return {}; }
};

}  // namespace orx

#endif  // ORX_PLATFORM_INSTALLED_SOFTWARE_SOURCE_H
