// Build-time tool: reads the STRINGTABLE of the resource script and the identifiers of
// resource.h, and writes a C++ source that holds the same texts, so that the Linux build
// shows exactly what the Windows resource compiler would embed.
//
// Usage: string_table_generator <resource.h> <script.rc> <output.cpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(std::string("cannot read ") + path);
  }
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::map<std::string, int> ReadIdentifiers(const std::string& header) {
  std::map<std::string, int> ids;
  std::istringstream lines(header);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string directive;
    std::string name;
    int value = 0;
    if ((words >> directive >> name >> value) && directive == "#define") {
      ids[name] = value;
    }
  }
  return ids;
}

// Decodes one UTF-8 sequence starting at text[pos]; the script is our own file, so a
// malformed sequence is a build error rather than something to repair.
char32_t DecodeUtf8(const std::string& text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    return lead;
  }
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    extra = 1;
    value = lead & 0x1FU;
  } else if ((lead & 0xF0U) == 0xE0U) {
    extra = 2;
    value = lead & 0x0FU;
  } else if ((lead & 0xF8U) == 0xF0U) {
    extra = 3;
    value = lead & 0x07U;
  } else {
    throw std::runtime_error("malformed UTF-8 in resource script");
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) {
      throw std::runtime_error("truncated UTF-8 in resource script");
    }
    value = (value << 6U) | (static_cast<unsigned char>(text[pos++]) & 0x3FU);
  }
  return value;
}

// Parses the quoted text that starts at line[pos] (pos on the opening quote) with the
// resource compiler's rules: "" is one quote, backslash escapes \r \n \t \\ \".
std::u32string ParseQuoted(const std::string& line, std::size_t pos) {
  std::u32string out;
  ++pos;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '"') {
      if (pos + 1 < line.size() && line[pos + 1] == '"') {
        out.push_back(U'"');
        pos += 2;
        continue;
      }
      return out;
    }
    if (c == '\\' && pos + 1 < line.size()) {
      const char next = line[pos + 1];
      pos += 2;
      switch (next) {
        case 'r':
          out.push_back(U'\r');
          break;
        case 'n':
          out.push_back(U'\n');
          break;
        case 't':
          out.push_back(U'\t');
          break;
        case '\\':
          out.push_back(U'\\');
          break;
        case '"':
          out.push_back(U'"');
          break;
        default:
          throw std::runtime_error("unknown escape in resource script: " + line);
      }
      continue;
    }
    out.push_back(DecodeUtf8(line, pos));
  }
  throw std::runtime_error("unterminated text in resource script: " + line);
}

std::string AsCppLiteral(const std::u32string& text) {
  std::string out = "u\"";
  for (const char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buffer[16];
      if (c > 0xFFFF) {
        std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c));
      } else {
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
      }
      out += buffer;
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace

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
      const auto quote = line.find('"');
      if (id == ids.end() || quote == std::string::npos) {
        throw std::runtime_error("unreadable string table line: " + line);
      }
      if (!table.emplace(id->second, ParseQuoted(line, quote)).second) {
        throw std::runtime_error("string id used twice: " + first);
      }
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << "// Generated from the resource script at build time; do not edit.\n"
        << "#include \"platform/linux/string_table_data.h\"\n\n"
        << "namespace orx::platform::linux_impl {\n\n"
        << "const StringTableEntry kStringTableEntries[] = {\n";
    for (const auto& [number, text] : table) {
      out << "    {" << number << ", " << AsCppLiteral(text) << "},\n";
    }
    out << "};\n\nconst std::size_t kStringTableEntryCount = " << table.size() << ";\n\n"
        << "}  // namespace orx::platform::linux_impl\n";
    return out ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "string_table_generator: " << error.what() << "\n";
    return 1;
  }
}
