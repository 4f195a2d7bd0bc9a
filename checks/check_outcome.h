// What one check found: its code and, when it did not pass, why, in words that name the
// object and the rule ("disk 2 (/dev/sdb, \"EXAMPLE SSD\"): sector 0 could not be
// read"), and whether the requirement was seen to be missed or could not be judged.
// The report, the screen and the JSON result are all written from it.
#ifndef ORX_CHECKS_CHECK_OUTCOME_H
#define ORX_CHECKS_CHECK_OUTCOME_H

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "base/result_codes.h"

namespace orx {

enum class FailureKind {
  kNotMet,         // the machine was read and misses the requirement: fix the PC
  kNotDetermined,  // the machine could not be read (no rights, an unreadable disk): run again
};

struct CheckOutcome {
  CheckOutcome() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a pass is written as its bare code.
  CheckOutcome(ResultCode result_code, std::u16string why = {},
               FailureKind finding = FailureKind::kNotMet)
      : code(result_code), reason(std::move(why)), kind(finding) {}

  ResultCode code = result::kSuccess;
  // Empty when the check passed.
  std::u16string reason;
  FailureKind kind = FailureKind::kNotMet;
};

// Appends one finding to a reason that may already hold others ("a; b").
inline void AddReason(std::u16string& reason, std::u16string_view finding) {
  if (!reason.empty()) {
    reason += u"; ";
  }
  reason += finding;
}

// The parts joined into one text (built by appending, which some compilers' overlap
// warnings misread in long chains of "+").
inline std::u16string Joined(std::initializer_list<std::u16string_view> parts) {
  std::u16string text;
  for (const std::u16string_view part : parts) {
    text += part;
  }
  return text;
}

// The text quoted, so that an empty or padded value stays visible.
inline std::u16string Quoted(std::u16string_view text) { return Joined({u"\"", text, u"\""}); }

}  // namespace orx

#endif  // ORX_CHECKS_CHECK_OUTCOME_H
