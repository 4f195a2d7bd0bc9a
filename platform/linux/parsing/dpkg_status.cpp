/*
 * Reads dpkg's status text and apt's automatic marks through one shared paragraph walker. Both
 * parsers gather a paragraph's fields in locals, decide at its end whether the record counts, and
 * clear the locals for the next one. The set built by ParseAptAutomaticPackages is the one
 * ParseDpkgStatus looks packages up in, so it has to be parsed first.
 */
#include "platform/linux/parsing/dpkg_status.h"

#include <optional>
#include <string>

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {
namespace {

// Calls `field` with each "Key: value" line and `finish` at the end of each paragraph.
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
  // The last paragraph need not be followed by a blank line. When it is, `finish` runs again with
  // nothing gathered, so callbacks must reset their state and ignore an empty paragraph.
  finish();
}

}  // namespace

PackageNames ParseAptAutomaticPackages(std::string_view text) {
  PackageNames automatic;
  std::string_view package;
  std::string_view architecture;
  bool automatically = false;
  ForEachParagraphField(
      text,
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

std::vector<PackageRecord> ParseDpkgStatus(std::string_view text, const PackageNames& automatic) {
  // An "all" package marked by apt as name:amd64 would never match name:all, so the bare name is
  // looked up. Other packages use the qualified name, which keeps an automatic i386 copy from
  // marking the amd64 one.
  const auto asked_for = [&](std::string_view package, std::string_view architecture) {
    if (architecture.empty() || architecture == "all") {
      return !automatic.contains(package);
    }
    return !automatic.contains(std::string(package) + ":" + std::string(architecture));
  };
  std::vector<PackageRecord> packages;
  std::optional<std::string> package;
  std::optional<std::string> version;
  std::optional<std::string> maintainer;
  std::string_view architecture;
  bool installed = false;
  const auto finish = [&] {
    if (package && !package->empty() && installed) {
      packages.push_back(
          {*package, package, version, maintainer, asked_for(*package, architecture)});
    }
    package = version = maintainer = std::nullopt;
    architecture = {};
    // Without this reset a paragraph lacking a Status line would inherit the previous package's
    // state.
    installed = false;
  };
  ForEachParagraphField(
      text,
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
          // The whole value must match, so a removed package whose configuration remains
          // ("deinstall ok config-files") is left out.
          installed = value == "install ok installed";
        }
      },
      finish);
  return packages;
}

}  // namespace orx::linux_impl
