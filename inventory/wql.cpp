/*
 * Parses a small subset of WQL, SELECT * FROM a class with at most one WHERE condition, and tests
 * records against such a condition. ParseWql pulls tokens one at a time from Tokens and settles
 * the operator and the kind of literal; SatisfiesCondition relies on that when it compares by the
 * type of the stored value, with LikeMatches handling patterns.
 */
#include "inventory/wql.h"

#include <cstdint>

#include "base/ascii_case.h"
#include "base/decimal_text.h"
#include "base/wide_text.h"

namespace orx {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Splits the text into words, operators and quoted literals.
class Tokens {
 public:
  explicit Tokens(std::u16string_view text) : text_(text) {}

  // Operators need no blanks around them: "Size=5" gives "Size", "=" and "5".
  bool Next(std::u16string& token, bool& quoted) {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) {
      ++pos_;
    }
    if (pos_ >= text_.size()) {
      return false;
    }
    quoted = false;
    const char16_t c = text_[pos_];
    if (c == u'\'' || c == u'"') {
      // A literal ends at the next quote of the kind that opened it, so the other kind may stand
      // inside; there is no escape character.
      const std::size_t close = text_.find(c, pos_ + 1);
      if (close == std::u16string_view::npos) {
        return false;
      }
      token = text_.substr(pos_ + 1, close - pos_ - 1);
      quoted = true;
      pos_ = close + 1;
      return true;
    }
    if (c == u'=') {
      token = u"=";
      ++pos_;
      return true;
    }
    if (c == u'<' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'>') {
      token = u"<>";
      pos_ += 2;
      return true;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != u'=' &&
           text_[pos_] != u'<' && text_[pos_] != u'\'' && text_[pos_] != u'"') {
      ++pos_;
    }
    token = text_.substr(start, pos_ - start);
    return !token.empty();
  }

 private:
  std::u16string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<WqlQuery> ParseWql(std::u16string_view text) {
  Tokens tokens(text);
  std::u16string token;
  bool quoted = false;
  // A quoted word is never taken for a keyword, so 'SELECT' in quotes is refused.
  const auto expect = [&](std::u16string_view word) {
    return tokens.Next(token, quoted) && !quoted && SameIgnoringAsciiCase(token, word);
  };
  if (!expect(u"SELECT") || !expect(u"*") || !expect(u"FROM")) {
    return std::nullopt;
  }
  WqlQuery query;
  if (!tokens.Next(query.class_name, quoted) || quoted) {
    return std::nullopt;
  }
  if (!tokens.Next(token, quoted)) {
    return query;
  }
  if (quoted || !SameIgnoringAsciiCase(token, u"WHERE")) {
    return std::nullopt;
  }
  WqlCondition condition;
  std::u16string op;
  // Property and operator must be unquoted; for the literal, the quoted flag goes straight into
  // literal_is_text.
  if (!tokens.Next(condition.property, quoted) || quoted || !tokens.Next(op, quoted) || quoted ||
      !tokens.Next(condition.literal, condition.literal_is_text)) {
    return std::nullopt;
  }
  if (op == u"=") {
    condition.op = WqlCondition::Operator::kEqual;
  } else if (op == u"<>") {
    condition.op = WqlCondition::Operator::kNotEqual;
  } else if (SameIgnoringAsciiCase(op, u"LIKE") && condition.literal_is_text) {
    condition.op = WqlCondition::Operator::kLike;
  } else {
    return std::nullopt;
  }
  // An unquoted literal has to be a whole number, so a bare TRUE is refused.
  if (!condition.literal_is_text && !WholeSignedDecimal(condition.literal)) {
    return std::nullopt;
  }
  if (tokens.Next(token, quoted)) {
    return std::nullopt;  // more than one condition is beyond this subset
  }
  query.condition = std::move(condition);
  return query;
}

bool LikeMatches(std::u16string_view pattern, std::u16string_view text) {
  // Iterative wildcard matching with a single backtrack point for the last %.
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::u16string_view::npos;
  std::size_t resume = 0;
  while (t < text.size()) {
    // The wildcard is tested before the plain comparison; otherwise a % in the text would use it
    // up as an ordinary character.
    if (p < pattern.size() && pattern[p] == u'%') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() &&
               (pattern[p] == u'_' || AsciiLower(pattern[p]) == AsciiLower(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::u16string_view::npos) {
      // Lets the last % take one more character and tries again. With "%ab" on "aab", the "b"
      // fails at the second "a", resume moves to 1, and "ab" then matches to the end.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  // A trailing % may match nothing, so "abc%" accepts "abc".
  while (p < pattern.size() && pattern[p] == u'%') {
    ++p;
  }
  return p == pattern.size();
}

bool SatisfiesCondition(const WqlCondition& condition, const ManagementInstance& instance) {
  const std::optional<ManagementValue> value = instance.Property(condition.property);
  // A missing or null property fails every operator, <> included.
  if (!value || std::holds_alternative<NullValue>(*value)) {
    return false;
  }
  bool equal = false;
  if (const auto* text = std::get_if<std::u16string>(&*value)) {
    if (condition.op == WqlCondition::Operator::kLike) {
      return LikeMatches(condition.literal, *text);
    }
    equal = SameIgnoringAsciiCase(*text, condition.literal);
  } else {
    std::int64_t number = 0;
    if (const auto* integer = std::get_if<std::int32_t>(&*value)) {
      number = *integer;
    } else {
      // Flags compare as 1 and 0, and std::get relies on bool being the only kind left here.
      number = std::get<bool>(*value) ? 1 : 0;
    }
    const std::optional<std::int64_t> literal = WholeSignedDecimal(condition.literal);
    if (condition.op == WqlCondition::Operator::kLike || !literal) {
      return false;
    }
    equal = number == *literal;
  }
  // LIKE has returned on both branches above, so only = and <> arrive here.
  return condition.op == WqlCondition::Operator::kEqual ? equal : !equal;
}

}  // namespace orx
