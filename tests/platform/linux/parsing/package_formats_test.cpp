// The package database formats, fed as text: dpkg's status with apt's marks, pacman's
// desc files, apk's database and world file, AppStream metainfo and snap.yaml. The
// fixture machines run the same formats through the files (installed_software_test).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/parsing/apk_database.h"
#include "platform/linux/parsing/appstream_metainfo.h"
#include "platform/linux/parsing/dpkg_status.h"
#include "platform/linux/parsing/pacman_desc.h"
#include "platform/linux/parsing/snap_yaml.h"

namespace orx::linux_impl {
namespace {

using std::nullopt;

PackageRecord Package(std::string id, std::optional<std::string> version,
                      std::optional<std::string> publisher, bool on_purpose = true) {
  return {id, id, std::move(version), std::move(publisher), on_purpose};
}

TEST(PackageFormats, AptMarksAutomaticPackages) {
  const PackageNames marks = ParseAptAutomaticPackages(
      "Package: libfoo1\nArchitecture: amd64\nAuto-Installed: 1\n\n"
      "Package: tzdata\nArchitecture: all\nAuto-Installed: 1\n\r\n"
      "Package: nano\nArchitecture: amd64\nAuto-Installed: 0\n\n"
      "Architecture: amd64\nAuto-Installed: 1\n");  // a record without a name
  EXPECT_EQ(marks, (PackageNames{"libfoo1", "libfoo1:amd64", "tzdata", "tzdata:all"}));
}

TEST(PackageFormats, DpkgStatus) {
  const std::string status =
      "Package: adduser\nStatus: install ok installed\nVersion: 3.1\nArchitecture: all\n"
      "Maintainer: Adduser Team <a@example.org>\nDescription: add users\n"
      " Status: deinstall ok config-files\n"  // part of the description, not a field
      "\n"
      "Package: removed\nStatus: deinstall ok config-files\nVersion: 1\n\r\n"
      "Package: libfoo1\nStatus: install ok installed\nArchitecture: amd64\n\n"
      "Package: libfoo1\nStatus: install ok installed\nArchitecture: i386\n\n"
      "Status: install ok installed\nVersion: 2\n\n"                // no name
      "Package: last\nVersion:  9 \nStatus: install ok installed";  // no final line break
  const PackageNames automatic = {"libfoo1:amd64", "libfoo1", "adduser:amd64"};
  EXPECT_EQ(ParseDpkgStatus(status, automatic),
            (std::vector<PackageRecord>{
                Package("adduser", "3.1", "Adduser Team <a@example.org>"),
                Package("libfoo1", nullopt, nullopt, false),
                Package("libfoo1", nullopt, nullopt),  // only the amd64 one was marked
                Package("last", "9", nullopt)}));
  EXPECT_TRUE(ParseDpkgStatus("", {}).empty());
}

TEST(PackageFormats, PacmanDesc) {
  struct Case {
    const char* text;
    std::optional<PackageRecord> expected;
  };
  const Case cases[] = {
      {"%NAME%\nnano\n\n%VERSION%\n8.1-1\n\n%PACKAGER%\nArch Builder <b@example.org>\n",
       Package("nano", "8.1-1", "Arch Builder <b@example.org>")},
      {"%NAME%\nlibx\n\n%REASON%\n1\n", Package("libx", nullopt, nullopt, false)},
      {"%NAME%\nliby\n\n%REASON%\n0\n", Package("liby", nullopt, nullopt)},
      // Only the first line of a field; blanks around values and CRLF line ends go.
      {"%NAME%\r\n first \r\nsecond\r\n", Package("first", nullopt, nullopt)},
      // An empty line ends a field: the value after it belongs to none.
      {"%NAME%\n\nlost\n", nullopt},
      {"%VERSION%\n1.0\n", nullopt},
      {"", nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePacmanDesc(c.text), c.expected);
  }
}

TEST(PackageFormats, ApkWorldAndDatabase) {
  EXPECT_EQ(ParseApkWorld("busybox>1.36\n nano@edge\t!vim\r\nalpine-base\n\n"),
            (PackageNames{"alpine-base", "busybox", "nano"}));
  EXPECT_TRUE(ParseApkWorld(" \n\t").empty());

  const std::string installed =
      "C:Q1abc=\nP:musl\nV:1.2.5-r0\nm:Natanael <n@example.org>\nR:libc.so\n\n"
      "V:0.1\nm:nobody\n\n"  // a record without a name
      "P:busybox\nV:1.36.1-r29\n \n"
      "P:nano\nV:8.0-r0\nx\nP";  // lines of no shape, no final break
  EXPECT_EQ(ParseApkInstalled(installed, PackageNames{"busybox", "nano"}),
            (std::vector<PackageRecord>{
                Package("musl", "1.2.5-r0", "Natanael <n@example.org>", false),
                Package("busybox", "1.36.1-r29", nullopt), Package("nano", "8.0-r0", nullopt)}));
  // No world file: nothing says what was asked for, so every package was.
  for (const PackageRecord& package : ParseApkInstalled(installed, nullopt)) {
    EXPECT_TRUE(package.on_purpose) << package.id;
  }
}

TEST(PackageFormats, AppStreamMetainfo) {
  struct Case {
    const char* xml;
    AppStreamInfo expected;
  };
  const Case cases[] = {
      {R"(<component><name xml:lang="de">Editor DE</name><name>Example Editor</name>
          <developer_name>Example &amp; Friends</developer_name>
          <releases><release version="46.1" date="2024"/><release version="45"/></releases>
          </component>)",
       {"Example Editor", "46.1", "Example & Friends"}},
      // The newer developer element, a single-quoted version, a self-closing <name/>.
      {R"(<component><name/><name> Chat &lt;beta&gt; </name>
          <developer id="x"><name>Chat Team</name></developer>
          <release version='5.2'/></component>)",
       {"Chat <beta>", "5.2", "Chat Team"}},
      // <names> is another element; an unclosed <name> and a release without a version
      // give nothing; an unquoted version is not read.
      {"<names>no</names><name>open", {nullopt, nullopt, nullopt}},
      {"<release date=\"1\"/><release version=2/>", {nullopt, nullopt, nullopt}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(ParseAppStreamMetainfo(c.xml), c.expected);
  }
}

TEST(PackageFormats, SnapYaml) {
  struct Case {
    const char* yaml;
    SnapInfo expected;
  };
  const Case cases[] = {
      {"name: hello\nversion: '2.10'\nsummary: x\napps:\n  hello:\n    version: 9\n",
       {"hello", "2.10", "app"}},
      {"# comment\nname: \"core22\"\ntype: base\nversion: 20240111\n",
       {"core22", "20240111", "base"}},
      {"name: bare\nversion: 'unbalanced\n", {"bare", "'unbalanced", "app"}},
      {"  name: indented\nnothing here\n", {nullopt, nullopt, "app"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaml);
    EXPECT_EQ(ParseSnapYaml(c.yaml), c.expected);
  }
}

}  // namespace
}  // namespace orx::linux_impl
