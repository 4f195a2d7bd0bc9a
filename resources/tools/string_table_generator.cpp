// Build-time tool: reads the STRINGTABLE of the resource script and the identifiers of
// resource.h, and writes a C++ source that holds the same texts, so that the Linux build
// shows exactly what the Windows resource compiler would embed.
//
// Usage: string_table_generator <resource.h> <script.rc> <output.cpp>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "resource_script.h"

using orx::resource_tools::AsCppLiteral;
using orx::resource_tools::ParseQuoted;
using orx::resource_tools::ReadFile;
using orx::resource_tools::ReadIdentifiers;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " <resource.h> <script.rc> <output.cpp>\n";
    return 2;
  }
  try {
    const auto ids = ReadIdentifiers(ReadFile(argv[1]));
    std::istringstream script(ReadFile(argv[2]));
    std::map<int, std::u32string> table;
    bool inside = false;
    bool seen_table = false;
    std::string line;
    while (std::getline(script, line)) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      std::istringstream words(line);
      std::string first;
      words >> first;
      if (first == "STRINGTABLE") {
        seen_table = true;
        continue;
      }
      if (seen_table && first == "BEGIN") {
        inside = true;
        continue;
      }
      if (inside && first == "END") {
        inside = false;
        seen_table = false;
        continue;
      }
      if (!inside || first.empty() || first.rfind("//", 0) == 0) {
        continue;
      }
      const auto id = ids.find(first);
      auto quote = line.find('"');
      if (id == ids.end() || quote == std::string::npos) {
        throw std::runtime_error("unreadable string table line: " + line);
      }
      if (!table.emplace(id->second, ParseQuoted(line, quote)).second) {
        throw std::runtime_error("string id used twice: " + first);
      }
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << "// Generated from the resource script at build time; do not edit.\n"
        << "#include \"resources/string_table_data.h\"\n\n"
        << "namespace orx::resources {\n\n"
        << "const StringTableEntry kStringTableEntries[] = {\n";
    for (const auto& [number, text] : table) {
      out << "    {" << number << ", " << AsCppLiteral(text) << "},\n";
    }
    out << "};\n\nconst std::size_t kStringTableEntryCount = " << table.size() << ";\n\n"
        << "}  // namespace orx::resources\n";
    return out ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "string_table_generator: " << error.what() << "\n";
    return 1;
  }
}
