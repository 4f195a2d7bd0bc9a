// Installed software: the distribution's package database for the default view, the
// system-wide application bundles (Flatpak, Snap) for the 64-bit view.
#include <optional>
#include <string>
#include <string_view>

#include "platform/linux/linux_sources.h"
#include "platform/linux/system_files.h"
#include "report/wide_text.h"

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

void Report(const Visit& visit, std::string_view id, Field name, Field version, Field publisher) {
  InstalledItem item;
  item.identifier = Utf8ToWide(id);
  item.display_name = WideOrNothing(name);
  item.display_version = WideOrNothing(version);
  item.publisher = WideOrNothing(publisher);
  visit(item);
}

// dpkg's status file: RFC 822-style paragraphs; only packages whose status is
// "install ok installed" are on the system.
void ReadDpkg(const std::filesystem::path& root, const Visit& visit) {
  const auto text = ReadFileText(Below(root, "/var/lib/dpkg/status"), kDatabaseLimit);
  if (!text) {
    return;
  }
  Field package;
  Field version;
  Field maintainer;
  bool installed = false;
  const auto finish = [&] {
    if (package && !package->empty() && installed) {
      Report(visit, *package, package, version, maintainer);
    }
    package = version = maintainer = std::nullopt;
    installed = false;
  };
  ForEachLine(*text, [&](std::string_view line) {
    if (line.empty() || line == "\r") {
      finish();
      return;
    }
    if (line.front() == ' ' || line.front() == '\t') {
      return;  // continuation of a multi-line field (descriptions, conffiles)
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return;
    }
    const std::string_view key = line.substr(0, colon);
    const std::string_view value = Trim(line.substr(colon + 1));
    if (key == "Package") {
      package = value;
    } else if (key == "Version") {
      version = value;
    } else if (key == "Maintainer") {
      maintainer = value;
    } else if (key == "Status") {
      installed = value == "install ok installed";
    }
  });
  finish();
}

// pacman keeps one folder per package with a "desc" file of %FIELD% headers.
void ReadPacman(const std::filesystem::path& root, const Visit& visit) {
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
      }
      field = {};  // only the first line of each field
    });
    if (name && !name->empty()) {
      Report(visit, *name, name, version, packager);
    }
  }
}

// apk's database: paragraphs of one-letter keys (P name, V version, m maintainer).
void ReadApk(const std::filesystem::path& root, const Visit& visit) {
  const auto text = ReadFileText(Below(root, "/lib/apk/db/installed"), kDatabaseLimit);
  if (!text) {
    return;
  }
  Field name;
  Field version;
  Field maintainer;
  const auto finish = [&] {
    if (name && !name->empty()) {
      Report(visit, *name, name, version, maintainer);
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

}  // namespace

LinuxInstalledSoftware::LinuxInstalledSoftware(std::filesystem::path root)
    : root_(std::move(root)) {}

bool LinuxInstalledSoftware::Enumerate(SoftwareView view, const Visit& visit) {
  if (view == SoftwareView::kWide64) {
    ReadFlatpak(root_, visit);
    ReadSnaps(root_, visit);
    return true;
  }
  // Every database present is read; a system without any has nothing installed that
  // the checks could look for, which is no reason to fail the scan. RPM's databases
  // (SQLite, Berkeley DB) would need a library and are not read.
  ReadDpkg(root_, visit);
  ReadPacman(root_, visit);
  ReadApk(root_, visit);
  return true;
}

}  // namespace orx
