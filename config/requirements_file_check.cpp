/*
 * Decides from size, characters and section headers whether bytes are a requirements file, using
 * the profile reader's own line splitting and section matching so that both agree on what a file
 * contains.
 */
#include "config/requirements_file_check.h"

#include <algorithm>
#include <vector>

#include "config/precheck_config.h"
#include "config/profile_reader.h"
#include "config/profile_text.h"

namespace orx {
namespace {

std::vector<std::u16string_view> RequirementSections() {
  std::vector<std::u16string_view> sections;
  for (const ConfigKey& key : kConfigKeys) {
    // Many keys share a section, so each name is kept once, in table order.
    if (std::find(sections.begin(), sections.end(), key.section) == sections.end()) {
      sections.push_back(key.section);
    }
  }
  return sections;
}

bool HoldsNulCharacter(std::string_view bytes) {
  bool found = false;
  ForEachProfileLine(bytes, [&](std::u16string_view line) {
    // Overwritten per line, yet a hit survives because it ends the walk.
    found = line.find(u'\0') != std::u16string_view::npos;
    return !found;
  });
  return found;
}

}  // namespace

bool OpensRequirementsSection(std::string_view bytes) {
  static const std::vector<std::u16string_view> kSections = RequirementSections();
  return ProfileOpensAnySection(bytes, kSections);
}

bool LooksLikeRequirementsFile(std::string_view bytes) {
  // The size test comes first, so oversized input is never decoded.
  return bytes.size() <= kRequirementsFileMaxBytes && !HoldsNulCharacter(bytes) &&
         OpensRequirementsSection(bytes);
}

}  // namespace orx
