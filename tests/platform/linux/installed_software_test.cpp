// The installed-software source's two views and the firmware probe, on the fixture
// machines.
#include <gtest/gtest.h>

#include <array>

#include "platform/linux/linux_sources.h"
#include "tests/platform/linux/fixture_machine.h"

namespace orx {
namespace {

using testing::FixtureFolder;

// identifier|name|version|publisher, with "-" for an absent value.
std::vector<std::string> Items(const std::string& machine, SoftwareView view, bool* opened) {
  std::vector<std::string> items;
  LinuxInstalledSoftware source(FixtureFolder(machine));
  const auto show = [](const std::optional<std::u16string>& value) {
    return value ? WideToUtf8(*value) : std::string("-");
  };
  *opened = source.Enumerate(view, [&](const InstalledItem& item) {
    items.push_back(WideToUtf8(item.identifier) + "|" + show(item.display_name) + "|" +
                    show(item.display_version) + "|" + show(item.publisher));
  });
  return items;
}

TEST(LinuxInstalledSoftware, DistributionPackages) {
  struct Case {
    const char* machine;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      // dpkg: only "install ok installed"; a continuation line that looks like a field
      // is part of the description.
      {"desktop",
       {"adduser|adduser|3.137ubuntu1|Debian Adduser Developers <adduser@packages.debian.org>",
        "corvane-volume-encryption|corvane-volume-encryption|1.2.2.1|Corvane Packaging "
        "<pkg@corvane.example>",
        "libfoo1|libfoo1|-|-"}},
      // apk; a record without a name is passed over.
      {"vm",
       {"musl|musl|1.2.5-r0|Natanael Copa <ncopa@alpinelinux.org>",
        "busybox|busybox|1.36.1-r29|-"}},
      // pacman; the database's version file is no package.
      {"arm-board",
       {"linux-aarch64|linux-aarch64|6.1.43-1|Arch Linux ARM Build System "
        "<builder+xu@archlinuxarm.org>",
        "nano|nano|8.1-1|-"}},
      // Only an RPM database, which is not read: an empty list, not a failure.
      {"laptop", {}},
      {"no-such-machine", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    bool opened = false;
    EXPECT_EQ(Items(c.machine, SoftwareView::kDefault, &opened), c.items);
    EXPECT_TRUE(opened);
  }
}

TEST(LinuxInstalledSoftware, SystemWideApplicationBundles) {
  bool opened = false;
  // Flatpak applications (not runtimes) with their AppStream data, then snaps of type
  // app; the nested "version" of the snap's apps section is not the snap's version.
  EXPECT_EQ(Items("desktop", SoftwareView::kWide64, &opened),
            (std::vector<std::string>{"org.example.Bare|org.example.Bare|-|-",
                                      "org.example.Editor|Example Editor|46.1|Example Project "
                                      "& Friends",
                                      "hello|hello|2.10|-"}));
  EXPECT_TRUE(opened);
  EXPECT_EQ(Items("laptop", SoftwareView::kWide64, &opened),
            (std::vector<std::string>{"org.example.Chat|Chat|5.2|Example Chat Team"}));
  EXPECT_TRUE(Items("vm", SoftwareView::kWide64, &opened).empty());
  EXPECT_TRUE(opened);
}

TEST(LinuxFirmware, UefiWhenTheKernelOffersEfiVariables) {
  LinuxFirmware uefi(FixtureFolder("desktop"));
  EXPECT_EQ(uefi.ProbeEmptyVariable().error_code, 998U);
  EXPECT_EQ(uefi.ProbeEmptyVariable().length, 0U);
  EXPECT_TRUE(uefi.EnableFirmwarePrivilege());
  std::array<std::byte, 1024> buffer{};
  ASSERT_EQ(uefi.ReadBootOrder(buffer), 6U);  // entries 0001, 0000, 0003
  EXPECT_EQ(buffer[0], std::byte{1});
  EXPECT_EQ(buffer[4], std::byte{3});
  std::array<std::byte, 2> small{};
  EXPECT_EQ(uefi.ReadBootOrder(small), 2U);

  LinuxFirmware legacy(FixtureFolder("vm"));
  EXPECT_EQ(legacy.ProbeEmptyVariable().error_code, 1U);
  EXPECT_EQ(legacy.ReadBootOrder(buffer), 0U);
}

}  // namespace
}  // namespace orx
