// Installed software: the distribution's package database for the default view, the
// system-wide application bundles (Flatpak, Snap) for the 64-bit view.
#include "platform/linux/services/linux_installed_software.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/wide_text.h"
#include "platform/linux/readers/rpm_database.h"
#include "platform/linux/readers/system_files.h"

namespace orx {
namespace {

using linux_impl::Below;
using linux_impl::ForEachLine;
using linux_impl::ListFolder;
using linux_impl::ReadFileText;
using linux_impl::Trim;
using Visit = std::function<void(const InstalledItem&)>;

// Package databases reach tens of megabytes on big installations; beyond this the
// rest is not read rather than holding the scan.
constexpr std::size_t kDatabaseLimit = 256U << 20U;

using Field = std::optional<std::string_view>;

std::optional<std::u16string> WideOrNothing(Field text) {
  if (!text) {
    return std::nullopt;
  }
  return Utf8ToWide(*text);
}

void Report(const Visit& visit, std::string_view id, Field name, Field version, Field publisher,
            bool listed = true) {
  InstalledItem item;
  item.listed = listed;
  item.identifier = Utf8ToWide(id);
  item.display_name = WideOrNothing(name);
  item.display_version = WideOrNothing(version);
  item.publisher = WideOrNothing(publisher);
  visit(item);
}

// Calls `field` with each "Key: value" line of an RFC 822-style file (dpkg's status,
// apt's extended_states) and `finish` at the end of each paragraph.
template <typename Field, typename Finish>
void ForEachParagraphField(std::string_view text, Field&& field, Finish&& finish) {
  ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line == "\r") {
      finish();
      return;
    }
    if (line.front() == ' ' || line.front() == '\t') {
      return;  // continuation of a multi-line field (descriptions, conffiles)
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      field(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
  });
  finish();
}

// apt's marks of the packages it installed as dependencies: "name:architecture" for each
// record with Auto-Installed: 1, and the bare name too, for packages of architecture
// "all", which apt records under the machine's own architecture.
std::set<std::string, std::less<>> AptAutomaticPackages(const std::filesystem::path& root) {
  std::set<std::string, std::less<>> automatic;
  const auto text = ReadFileText(Below(root, "/var/lib/apt/extended_states"), kDatabaseLimit);
  if (!text) {
    return automatic;  // apt marked nothing: every package was asked for
  }
  std::string_view package;
  std::string_view architecture;
  bool automatically = false;
  ForEachParagraphField(
      *text,
      [&](std::string_view key, std::string_view value) {
        if (key == "Package") {
          package = value;
        } else if (key == "Architecture") {
          architecture = value;
        } else if (key == "Auto-Installed") {
          automatically = value == "1";
        }
      },
      [&] {
        if (automatically && !package.empty()) {
          automatic.emplace(std::string(package) + ":" + std::string(architecture));
          automatic.emplace(package);
        }
        package = architecture = {};
        automatically = false;
      });
  return automatic;
}

// dpkg's status file: only packages whose status is "install ok installed" are on the
// system. True when the file was there.
bool ReadDpkg(const std::filesystem::path& root, PackageSelection selection, const Visit& visit) {
  const auto text = ReadFileText(Below(root, "/var/lib/dpkg/status"), kDatabaseLimit);
  if (!text) {
    return false;
  }
  const auto automatic = selection == PackageSelection::kInstalledOnPurpose
                             ? AptAutomaticPackages(root)
                             : std::set<std::string, std::less<>>();
  const auto asked_for = [&](std::string_view package, std::string_view architecture) {
    if (architecture.empty() || architecture == "all") {
      return !automatic.contains(package);
    }
    return !automatic.contains(std::string(package) + ":" + std::string(architecture));
  };
  Field package;
  Field version;
  Field maintainer;
  std::string_view architecture;
  bool installed = false;
  const auto finish = [&] {
    if (package && !package->empty() && installed) {
      Report(visit, *package, package, version, maintainer, asked_for(*package, architecture));
    }
    package = version = maintainer = std::nullopt;
    architecture = {};
    installed = false;
  };
  ForEachParagraphField(
      *text,
      [&](std::string_view key, std::string_view value) {
        if (key == "Package") {
          package = value;
        } else if (key == "Version") {
          version = value;
        } else if (key == "Maintainer") {
          maintainer = value;
        } else if (key == "Architecture") {
          architecture = value;
        } else if (key == "Status") {
          installed = value == "install ok installed";
        }
      },
      finish);
  return true;
}

// pacman keeps one folder per package with a "desc" file of %FIELD% headers; %REASON% 1
// marks a package installed as a dependency (no reason: installed explicitly).
void ReadPacman(const std::filesystem::path& root, PackageSelection selection, const Visit& visit) {
  const std::filesystem::path folder = Below(root, "/var/lib/pacman/local");
  if (!linux_impl::IsFolder(folder)) {
    return;
  }
  for (const std::string& entry : ListFolder(folder)) {
    const auto desc = ReadFileText(folder / entry / "desc");
    if (!desc) {
      continue;
    }
    Field name;
    Field version;
    Field packager;
    bool dependency = false;
    std::string_view field;
    ForEachLine(*desc, [&](std::string_view line) {
      line = Trim(line);
      if (line.size() > 2 && line.front() == '%' && line.back() == '%') {
        field = line;
        return;
      }
      if (line.empty() || field.empty()) {
        field = {};
        return;
      }
      if (field == "%NAME%") {
        name = line;
      } else if (field == "%VERSION%") {
        version = line;
      } else if (field == "%PACKAGER%") {
        packager = line;
      } else if (field == "%REASON%") {
        dependency = line == "1";
      }
      field = {};  // only the first line of each field
    });
    const bool listed = selection == PackageSelection::kEveryPackage || !dependency;
    if (name && !name->empty()) {
      Report(visit, *name, name, version, packager, listed);
    }
  }
}

// The packages named in apk's world file, the ones the user asked for; a constraint
// (busybox>1.36, nano@edge) follows the name, and "!" forbids a package.
std::optional<std::set<std::string, std::less<>>> ApkWorld(const std::filesystem::path& root) {
  const auto text = ReadFileText(Below(root, "/etc/apk/world"));
  if (!text) {
    return std::nullopt;
  }
  std::set<std::string, std::less<>> world;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(start);
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t\r\n"));
    rest.remove_prefix(word.size());
    if (word.front() != '!') {
      world.emplace(word.substr(0, word.find_first_of("<>=~@")));
    }
  }
  return world;
}

// apk's database: paragraphs of one-letter keys (P name, V version, m maintainer).
void ReadApk(const std::filesystem::path& root, PackageSelection selection, const Visit& visit) {
  const auto text = ReadFileText(Below(root, "/lib/apk/db/installed"), kDatabaseLimit);
  if (!text) {
    return;
  }
  // Without a world file nothing tells what was asked for, and every package is listed.
  const auto world = selection == PackageSelection::kInstalledOnPurpose
                         ? ApkWorld(root)
                         : std::optional<std::set<std::string, std::less<>>>();
  Field name;
  Field version;
  Field maintainer;
  const auto finish = [&] {
    if (name && !name->empty()) {
      Report(visit, *name, name, version, maintainer, !world || world->contains(*name));
    }
    name = version = maintainer = std::nullopt;
  };
  ForEachLine(*text, [&](std::string_view line) {
    if (Trim(line).empty()) {
      finish();
      return;
    }
    if (line.size() < 2 || line[1] != ':') {
      return;
    }
    const std::string_view value = Trim(line.substr(2));
    switch (line[0]) {
      case 'P':
        name = value;
        break;
      case 'V':
        version = value;
        break;
      case 'm':
        maintainer = value;
        break;
      default:
        break;
    }
  });
  finish();
}

std::string DecodeXmlEntities(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      static constexpr std::pair<std::string_view, char> kEntities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool replaced = false;
      for (const auto& [entity, character] : kEntities) {
        if (text.substr(i, entity.size()) == entity) {
          decoded.push_back(character);
          i += entity.size() - 1;
          replaced = true;
          break;
        }
      }
      if (replaced) {
        continue;
      }
    }
    decoded.push_back(text[i]);
  }
  return decoded;
}

// The text of the first <tag> element without a language attribute.
std::optional<std::string> XmlElementText(std::string_view xml, std::string_view tag) {
  std::string open("<");
  open.append(tag);
  std::string closing("</");
  closing.append(tag);
  std::size_t at = 0;
  while ((at = xml.find(open, at)) != std::string_view::npos) {
    const std::size_t after = at + open.size();
    const std::size_t close = xml.find('>', after);
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view attributes = xml.substr(after, close - after);
    const bool same_tag = after < xml.size() && (xml[after] == '>' || xml[after] == ' ');
    if (same_tag && attributes.find("xml:lang") == std::string_view::npos &&
        !attributes.ends_with("/")) {
      const std::size_t end = xml.find(closing, close);
      if (end == std::string_view::npos) {
        return std::nullopt;
      }
      return DecodeXmlEntities(Trim(xml.substr(close + 1, end - close - 1)));
    }
    at = after;
  }
  return std::nullopt;
}

// The version attribute of the first <release> element (the newest release).
std::optional<std::string> FirstReleaseVersion(std::string_view xml) {
  const std::size_t release = xml.find("<release ");
  if (release == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t close = xml.find('>', release);
  const std::string_view tag = xml.substr(
      release, close == std::string_view::npos ? std::string_view::npos : close - release);
  const std::size_t at = tag.find(" version=");
  if (at == std::string_view::npos || at + 10 > tag.size()) {
    return std::nullopt;
  }
  const char quote = tag[at + 9];
  const std::size_t end = tag.find(quote, at + 10);
  if ((quote != '"' && quote != '\'') || end == std::string_view::npos) {
    return std::nullopt;
  }
  return DecodeXmlEntities(tag.substr(at + 10, end - at - 10));
}

// Flatpak applications installed for all users; runtimes are not applications. The
// AppStream file of the deployed build names the application, its version and maker.
void ReadFlatpak(const std::filesystem::path& root, const Visit& visit) {
  const std::filesystem::path apps = Below(root, "/var/lib/flatpak/app");
  for (const std::string& id : ListFolder(apps)) {
    const std::filesystem::path active = apps / id / "current" / "active";
    if (!linux_impl::Exists(active / "metadata")) {
      continue;
    }
    std::optional<std::string> metainfo;
    for (const char* place : {"share/metainfo/", "share/appdata/"}) {
      for (const char* suffix : {".metainfo.xml", ".appdata.xml"}) {
        if (!metainfo) {
          metainfo = ReadFileText(active / "files" / (place + id + suffix));
        }
      }
    }
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> publisher;
    if (metainfo) {
      name = XmlElementText(*metainfo, "name");
      version = FirstReleaseVersion(*metainfo);
      publisher = XmlElementText(*metainfo, "developer_name");
      if (!publisher) {
        const std::size_t developer = metainfo->find("<developer");
        if (developer != std::string::npos) {
          publisher = XmlElementText(std::string_view(*metainfo).substr(developer), "name");
        }
      }
    }
    const auto field = [](const std::optional<std::string>& text) -> Field {
      return text ? Field(*text) : std::nullopt;
    };
    Report(visit, id, name ? Field(*name) : Field(id), field(version), field(publisher));
  }
}

// Snaps of type "app" (bases, kernels, gadgets and snapd itself are not applications),
// from the snap.yaml of each snap's current revision.
void ReadSnaps(const std::filesystem::path& root, const Visit& visit) {
  for (const char* mount_folder : {"/snap", "/var/lib/snapd/snap"}) {
    const std::filesystem::path folder = Below(root, mount_folder);
    bool any = false;
    for (const std::string& snap : ListFolder(folder)) {
      const auto yaml = ReadFileText(folder / snap / "current" / "meta" / "snap.yaml");
      if (!yaml) {
        continue;
      }
      any = true;
      Field name;
      Field version;
      std::string_view type = "app";
      ForEachLine(*yaml, [&](std::string_view line) {
        if (line.empty() || line.front() == ' ' || line.front() == '#') {
          return;  // only the top-level keys
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
          return;
        }
        std::string_view value = Trim(line.substr(colon + 1));
        if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
            value.back() == value.front()) {
          value = value.substr(1, value.size() - 2);
        }
        const std::string_view key = line.substr(0, colon);
        if (key == "name") {
          name = value;
        } else if (key == "version") {
          version = value;
        } else if (key == "type") {
          type = value;
        }
      });
      if (type == "app") {
        Report(visit, snap, name ? name : Field(snap), version, std::nullopt);
      }
    }
    if (any) {
      return;  // the second folder is the same mount place on distributions that use it
    }
  }
}

// Every package of the RPM database: what dnf or zypper recorded about the reasons is
// not read, so RPM systems list their whole database. True when the database was read.
bool ReadRpm(const std::filesystem::path& root, const Visit& visit) {
  const auto folder = linux_impl::FindRpmDatabase(root);
  if (!folder) {
    return false;
  }
  return linux_impl::ReadRpmDatabase(*folder, [&](const linux_impl::RpmPackage& package) {
    const auto& publisher = package.vendor ? package.vendor : package.packager;
    Report(visit, package.name, package.name, package.version,
           publisher ? Field(*publisher) : std::nullopt);
  });
}

}  // namespace

LinuxInstalledSoftware::LinuxInstalledSoftware(std::filesystem::path root,
                                               PackageSelection selection)
    : root_(std::move(root)), selection_(selection) {}

bool LinuxInstalledSoftware::Enumerate(SoftwareView view, const Visit& visit) {
  if (view == SoftwareView::kWide64) {
    ReadFlatpak(root_, visit);
    ReadSnaps(root_, visit);
    return true;
  }
  // Every database present is read; a system without any has nothing installed that
  // the checks could look for, which is no reason to fail the scan. An RPM database
  // beside dpkg's belongs to the rpm tool of a Debian system, not to the machine.
  const bool dpkg = ReadDpkg(root_, selection_, visit);
  ReadPacman(root_, selection_, visit);
  ReadApk(root_, selection_, visit);
  every_rpm_package_ = !dpkg && ReadRpm(root_, visit);
  return true;
}

std::u16string LinuxInstalledSoftware::ListDescription() const {
  if (selection_ == PackageSelection::kEveryPackage) {
    return u"every package, Flatpak and Snap applications";
  }
  if (every_rpm_package_) {
    return u"every package (RPM does not record which were asked for), Flatpak and Snap "
           u"applications";
  }
  return u"packages installed on purpose, Flatpak and Snap applications (--all-packages "
         u"lists every package)";
}

}  // namespace orx
