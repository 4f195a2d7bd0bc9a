// The installed-software source's two views and the firmware probe, on the fixture
// machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/linux/services/linux_firmware.h"
#include "platform/linux/services/linux_installed_software.h"
#include "tests/platform/linux/fixture_machine.h"
#include "tests/support/temp_dir.h"

namespace orx {
namespace {

using testing::FixtureFolder;

// identifier|name|version|publisher, with "-" for an absent value.
std::vector<std::string> ItemsBelow(const std::filesystem::path& root, SoftwareView view,
                                    bool* opened,
                                    PackageSelection selection = PackageSelection::kEveryPackage,
                                    std::u16string* description = nullptr) {
  std::vector<std::string> items;
  LinuxInstalledSoftware source(root, selection);
  const auto show = [](const std::optional<std::u16string>& value) {
    return value ? WideToUtf8(*value) : std::string("-");
  };
  *opened = source.Enumerate(view, [&](const InstalledItem& item) {
    // What is judged but not listed is marked.
    items.push_back(WideToUtf8(item.identifier) + "|" + show(item.display_name) + "|" +
                    show(item.display_version) + "|" + show(item.publisher) +
                    (item.listed ? "" : "|unlisted"));
  });
  if (description != nullptr) {
    *description = source.ListDescription();
  }
  return items;
}

std::vector<std::string> Items(const std::string& machine, SoftwareView view, bool* opened,
                               PackageSelection selection = PackageSelection::kEveryPackage) {
  return ItemsBelow(FixtureFolder(machine), view, opened, selection);
}

TEST(LinuxInstalledSoftware, DistributionPackages) {
  struct Case {
    const char* machine;
    std::vector<std::string> every_package;
    std::vector<std::string> on_purpose;
  };
  const std::string adduser =
      "adduser|adduser|3.137ubuntu1|Debian Adduser Developers <adduser@packages.debian.org>";
  const std::string client =
      "corvane-volume-encryption|corvane-volume-encryption|1.2.2.1|Corvane Packaging "
      "<pkg@corvane.example>";
  const std::string musl = "musl|musl|1.2.5-r0|Natanael Copa <ncopa@alpinelinux.org>";
  const std::string busybox = "busybox|busybox|1.36.1-r29|-";
  const std::string kernel =
      "linux-aarch64|linux-aarch64|6.1.43-1|Arch Linux ARM Build System "
      "<builder+xu@archlinuxarm.org>";
  const Case cases[] = {
      // dpkg: only "install ok installed"; a continuation line that looks like a field
      // is part of the description. apt marked libfoo1 of this architecture automatic
      // (of another architecture manual); a package without an apt record was asked for.
      {"desktop",
       {adduser, client, "libfoo1|libfoo1|-|-"},
       {adduser, client, "libfoo1|libfoo1|-|-|unlisted"}},
      // apk; a record without a name is passed over. The world file (with a version
      // constraint and a forbidden package) names busybox, not musl.
      {"vm", {musl, busybox}, {musl + "|unlisted", busybox}},
      // pacman; the database's version file is no package. nano came as a dependency.
      {"arm-board", {kernel, "nano|nano|8.1-1|-"}, {kernel, "nano|nano|8.1-1|-|unlisted"}},
      // Only an RPM database, and an empty file at that: an empty list, not a failure.
      {"laptop", {}, {}},
      {"no-such-machine", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    bool opened = false;
    EXPECT_EQ(Items(c.machine, SoftwareView::kDefault, &opened), c.every_package);
    EXPECT_TRUE(opened);
    EXPECT_EQ(
        Items(c.machine, SoftwareView::kDefault, &opened, PackageSelection::kInstalledOnPurpose),
        c.on_purpose);
    EXPECT_TRUE(opened);
  }
}

// An RPM machine's database, made at test time by rpmbuild and rpm, in the two places
// distributions keep it; RPM keeps no record of why a package was installed, so both
// selections list every package, and the report is told so.
TEST(LinuxInstalledSoftware, RpmDatabase) {
  for (const char* folder : {"/usr/lib/sysimage/rpm", "/var/lib/rpm"}) {
    SCOPED_TRACE(folder);
    const testing::TempDir machine;
    const std::string command = std::string(ORX_SOURCE_DIR) +
                                "/tests/platform/linux/make_rpm_machine.sh '" +
                                machine.Path().string() + "' " + folder;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> packages = {
        "nano|nano|7.2-6.fc40|Fedora Project",
        "corvane-disk-encryption|corvane-disk-encryption|3.1-2.fc40|Corvane Example",
        "bare-tool|bare-tool|1.0-1|-"};
    for (const PackageSelection selection :
         {PackageSelection::kInstalledOnPurpose, PackageSelection::kEveryPackage}) {
      bool opened = false;
      std::u16string description;
      auto items =
          ItemsBelow(machine.Path(), SoftwareView::kDefault, &opened, selection, &description);
      std::sort(items.begin(), items.end());
      auto expected = packages;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(items, expected);
      EXPECT_TRUE(opened);
      EXPECT_EQ(description.starts_with(u"every package"), true);
    }
    // A dpkg database beside it wins: the RPM one belongs to Debian's rpm tool.
    const std::filesystem::path dpkg = machine.Path() / "var/lib/dpkg";
    std::filesystem::create_directories(dpkg);
    std::filesystem::copy_file(FixtureFolder("desktop") / "var/lib/dpkg/status", dpkg / "status");
    bool opened = false;
    EXPECT_EQ(ItemsBelow(machine.Path(), SoftwareView::kDefault, &opened).size(), 3U);
  }
}

TEST(LinuxInstalledSoftware, ListDescriptionNamesTheSelection) {
  bool opened = false;
  std::u16string description;
  ItemsBelow(FixtureFolder("desktop"), SoftwareView::kDefault, &opened,
             PackageSelection::kInstalledOnPurpose, &description);
  EXPECT_EQ(description,
            u"packages installed on purpose, Flatpak and Snap applications (--all-packages "
            u"lists every package)");
  ItemsBelow(FixtureFolder("desktop"), SoftwareView::kDefault, &opened,
             PackageSelection::kEveryPackage, &description);
  EXPECT_EQ(description, u"every package, Flatpak and Snap applications");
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
  EXPECT_EQ(uefi.ProbeEmptyVariable(), FirmwareProbe::kVariablesPresent);
  EXPECT_TRUE(uefi.EnableFirmwarePrivilege());
  std::array<std::byte, 1024> buffer{};
  ASSERT_EQ(uefi.ReadBootOrder(buffer), 6U);  // entries 0001, 0000, 0003
  EXPECT_EQ(buffer[0], std::byte{1});
  EXPECT_EQ(buffer[4], std::byte{3});
  std::array<std::byte, 2> small{};
  EXPECT_EQ(uefi.ReadBootOrder(small), 2U);

  LinuxFirmware legacy(FixtureFolder("vm"));
  EXPECT_EQ(legacy.ProbeEmptyVariable(), FirmwareProbe::kNoFirmwareVariables);
  EXPECT_EQ(legacy.ReadBootOrder(buffer), 0U);
}

}  // namespace
}  // namespace orx
