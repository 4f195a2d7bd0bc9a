// One entry of a package database or an application bundle, as its format tells it,
// before the installed-software service turns it into the platform's item.
#ifndef ORX_PLATFORM_LINUX_PARSING_PACKAGE_RECORD_H
#define ORX_PLATFORM_LINUX_PARSING_PACKAGE_RECORD_H

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace orx::linux_impl {

struct PackageRecord {
  std::string id;
  std::optional<std::string> name;
  std::optional<std::string> version;
  std::optional<std::string> publisher;
  // Asked for by a person, not only pulled in as a dependency; true where the database
  // keeps no such record.
  bool on_purpose = true;

  bool operator==(const PackageRecord&) const = default;
};

// Package names, looked up by string_view.
using PackageNames = std::set<std::string, std::less<>>;

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_PARSING_PACKAGE_RECORD_H
