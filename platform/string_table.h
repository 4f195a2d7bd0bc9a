// The program's numbered texts (the resource string table).
#ifndef ORX_PLATFORM_STRING_TABLE_H
#define ORX_PLATFORM_STRING_TABLE_H

#include <string>

namespace orx {

class StringTable {
 public:
  virtual ~StringTable() = default;
  // The text stored under `id`, or empty text when there is none; an empty result is
  // what makes the callers fall back to their built-in literal.
  [[nodiscard]] virtual std::u16string Load(int id) const = 0;
};

// A table without any text: every caller gets its fallback literal.
class EmptyStringTable final : public StringTable {
 public:
  [[nodiscard]] std::u16string Load(int /*id*/) const override { return {}; }
};

}  // namespace orx

#endif  // ORX_PLATFORM_STRING_TABLE_H
