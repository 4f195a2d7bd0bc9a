// Reading the resource script and resource.h for the build-time generators, with the
// resource compiler's rules, and writing what they read as C++ literals.
#ifndef ORX_RESOURCES_TOOLS_RESOURCE_SCRIPT_H
#define ORX_RESOURCES_TOOLS_RESOURCE_SCRIPT_H

#include <cstddef>
#include <map>
#include <string>

namespace orx::resource_tools {

// The whole file; throws when it cannot be read.
std::string ReadFile(const char* path);

// The numeric #defines of a header, by name.
std::map<std::string, int> ReadIdentifiers(const std::string& header);

// Parses the quoted text that starts at line[pos] (pos on the opening quote): "" is one
// quote, and the backslash escapes \r \n \t \\ \" are understood. Leaves pos just past
// the closing quote. Throws on an unterminated text or an unknown escape.
std::u32string ParseQuoted(const std::string& line, std::size_t& pos);

// A UTF-16 C++ literal (u"...") holding `text`.
std::string AsCppLiteral(const std::u32string& text);

}  // namespace orx::resource_tools

#endif  // ORX_RESOURCES_TOOLS_RESOURCE_SCRIPT_H
