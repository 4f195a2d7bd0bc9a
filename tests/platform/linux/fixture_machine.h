// Fixture machines for the Linux sources: the trees under tests/fixtures/linux, the
// volume figures that statvfs would give, and a readable form of property values.
#ifndef ORX_TESTS_PLATFORM_LINUX_FIXTURE_MACHINE_H
#define ORX_TESTS_PLATFORM_LINUX_FIXTURE_MACHINE_H

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "base/wide_text.h"
#include "platform/linux/linux_machine.h"
#include "platform/linux/parsing/property_record.h"

namespace orx::testing {

inline std::filesystem::path FixtureFolder(std::string_view name) {
  return std::filesystem::path(ORX_SOURCE_DIR) / "tests" / "fixtures" / "linux" / name;
}

// Volume figures by mount point below the machine's root; mount points not listed
// cannot be measured.
class TableMeter final : public VolumeSpaceMeter {
 public:
  TableMeter(std::filesystem::path root, std::map<std::string, VolumeSpace> figures)
      : root_(std::move(root)), figures_(std::move(figures)) {}
  [[nodiscard]] std::optional<VolumeSpace> Measure(
      const std::filesystem::path& mount_point) const override {
    for (const auto& [place, space] : figures_) {
      if ((root_ / std::filesystem::path(place).relative_path()).lexically_normal() ==
          mount_point.lexically_normal()) {
        return space;
      }
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path root_;
  std::map<std::string, VolumeSpace> figures_;
};

inline LinuxMachine FixtureMachine(std::string_view name,
                                   std::map<std::string, VolumeSpace> figures = {}) {
  const std::filesystem::path root = FixtureFolder(name);
  return {root, std::make_shared<TableMeter>(root, std::move(figures)), nullptr, nullptr};
}

// A property as the tests compare it: text in quotes, numbers and booleans bare,
// (null) and (missing), so that the value kind is part of every expectation.
inline std::string Show(const ManagementInstance& record, std::u16string_view name) {
  return linux_impl::DescribeValue(record.Property(name));
}

}  // namespace orx::testing

#endif  // ORX_TESTS_PLATFORM_LINUX_FIXTURE_MACHINE_H
