// The requirements as the checks read them, in words ("RAM minimum: 64 bytes"), and what
// an administrator would want to know before the file goes out: what the reading rules
// quietly ignored or dropped, and numbers that the checks read otherwise than written
// ("64 GiB" is 64 bytes).
#ifndef ORX_CHECKS_REQUIREMENTS_REVIEW_H
#define ORX_CHECKS_REQUIREMENTS_REVIEW_H

#include <cstddef>
#include <string>
#include <vector>

#include "config/config_acquisition.h"

namespace orx {

struct ConfigFinding {
  // 0 when the finding belongs to no line (a missing section).
  std::size_t line = 0;
  std::string section;
  std::string key;
  // A short name that stays the same for tools ("text_after_number").
  std::string kind;
  std::string message;
};

// Findings in the order of the file's lines; findings without a line come last.
[[nodiscard]] std::vector<ConfigFinding> ReviewRequirements(const RequirementsReading& reading);

// "<file>:<line>: <message>", or "<file>: <message>" without a line.
[[nodiscard]] std::string FindingLine(const std::string& file, const ConfigFinding& finding);

struct RequirementMeaning {
  std::string section;
  std::string key;
  std::string value;    // as read, UTF-8
  std::string meaning;  // "RAM minimum: 64 bytes"
};

// The 17 requirements in the order of kConfigKeys.
[[nodiscard]] std::vector<RequirementMeaning> DescribeRequirements(const PrecheckConfig& config);

}  // namespace orx

#endif  // ORX_CHECKS_REQUIREMENTS_REVIEW_H
