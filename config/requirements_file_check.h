// Tells a requirements file apart from whatever else a server may answer with: a captive
// portal's login page, an error page sent with status 200, or binary garbage. Accepting
// such an answer would replace the local file with one that switches every requirement
// off.
#ifndef ORX_CONFIG_REQUIREMENTS_FILE_CHECK_H
#define ORX_CONFIG_REQUIREMENTS_FILE_CHECK_H

#include <cstdint>
#include <string_view>

namespace orx {

// A requirements file is a few kilobytes; anything this large is something else.
inline constexpr std::uint64_t kRequirementsFileMaxBytes = std::uint64_t{16} * 1024U * 1024U;

// True when `bytes` are at most kRequirementsFileMaxBytes long, hold no NUL character
// (counted in the file's own encoding, so a UTF-16 file with a byte-order mark passes)
// and open at least one of the seven requirement sections.
[[nodiscard]] bool LooksLikeRequirementsFile(std::string_view bytes);

// True when `bytes` open at least one of the seven requirement sections. A local file
// that does not (empty, binary, cut off before its first header) holds no requirements
// at all and would pass every PC, so it counts as no requirements file.
[[nodiscard]] bool OpensRequirementsSection(std::string_view bytes);

}  // namespace orx

#endif  // ORX_CONFIG_REQUIREMENTS_FILE_CHECK_H
