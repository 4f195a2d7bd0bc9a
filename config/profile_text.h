// Splits a profile file's bytes into decoded lines, whatever its text encoding.
#ifndef ORX_CONFIG_PROFILE_TEXT_H
#define ORX_CONFIG_PROFILE_TEXT_H

#include <functional>
#include <string>
#include <string_view>

namespace orx {

// Hands each line, without its line break, to `visit`. CR LF, LF and CR all end a line;
// a last line without a line break is a line too. Returning false from `visit` stops.
void ForEachProfileLine(std::string_view file_bytes,
                        const std::function<bool(std::u16string_view line)>& visit);

// Windows code page 1252 to UTF-16 (the five unassigned bytes keep their own value).
[[nodiscard]] std::u16string Windows1252ToWide(std::string_view bytes);

}  // namespace orx

#endif  // ORX_CONFIG_PROFILE_TEXT_H
