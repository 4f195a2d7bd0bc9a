/*
 * Reads apk's two text files: the world file into a set of names, the installed database into
 * package records. The set from ParseApkWorld can be passed to ParseApkInstalled, which uses it to
 * mark the packages that were asked for.
 */
#include "platform/linux/parsing/apk_database.h"

#include <string>

#include "platform/linux/parsing/system_text.h"

namespace orx::linux_impl {

PackageNames ParseApkWorld(std::string_view text) {
  PackageNames world;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(start);
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t\r\n"));
    rest.remove_prefix(word.size());
    // The word holds at least one character here, so front() is valid.
    if (word.front() != '!') {
      world.emplace(word.substr(0, word.find_first_of("<>=~@")));
    }
  }
  return world;
}

std::vector<PackageRecord> ParseApkInstalled(std::string_view text,
                                             const std::optional<PackageNames>& world) {
  std::vector<PackageRecord> packages;
  PackageRecord package;
  // Stores the current record if it has a name and resets it in either case, so no field leaks
  // into the next paragraph.
  const auto finish = [&] {
    if (package.name && !package.name->empty()) {
      package.id = *package.name;
      package.on_purpose = !world || world->contains(package.id);
      packages.push_back(std::move(package));
    }
    package = {};
  };
  ForEachLine(text, [&](std::string_view line) {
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
        package.name = value;
        break;
      case 'V':
        package.version = value;
        break;
      case 'm':
        package.publisher = value;
        break;
      default:
        break;
    }
  });
  // The last paragraph may end without a blank line.
  finish();
  return packages;
}

}  // namespace orx::linux_impl
