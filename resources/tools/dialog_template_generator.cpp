// Build-time tool: reads the DIALOGEX templates of the resource script and writes them as
// C++ data, so that window layers without a resource compiler lay out the same dialogs
// from the same numbers.
//
// Usage: dialog_template_generator <resource.h> <script.rc> <output.cpp>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "resource_script.h"

namespace {

using orx::resource_tools::AsCppLiteral;
using orx::resource_tools::ParseQuoted;
using orx::resource_tools::ReadFile;
using orx::resource_tools::ReadIdentifiers;

// One argument of a statement: quoted text, or a bare word (a name, a number or a style
// expression such as "WS_BORDER | WS_GROUP").
struct Argument {
  bool quoted = false;
  std::u32string text;
  std::string word;
};

struct Control {
  std::string kind;
  int id = 0;
  std::u32string text;
  int rect[4] = {};
};

struct Template {
  int id = 0;
  int rect[4] = {};
  std::set<std::string> styles;
  std::u32string caption;
  int font_points = 0;
  std::u32string font_face;
  std::vector<Control> controls;
};

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits "a, "b, c", d" at the commas outside quoted texts.
std::vector<Argument> SplitArguments(const std::string& line, std::size_t pos) {
  std::vector<Argument> arguments;
  while (pos < line.size()) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) {
      break;
    }
    Argument argument;
    if (line[pos] == '"') {
      argument.quoted = true;
      argument.text = ParseQuoted(line, pos);
      pos = line.find(',', pos);
    } else {
      const std::size_t comma = line.find(',', pos);
      argument.word = Trim(line.substr(pos, comma == std::string::npos ? comma : comma - pos));
      pos = comma;
    }
    arguments.push_back(std::move(argument));
    if (pos == std::string::npos) {
      break;
    }
    ++pos;
  }
  return arguments;
}

class ScriptReader {
 public:
  explicit ScriptReader(std::map<std::string, int> ids) : ids_(std::move(ids)) {
    // The names that the Windows headers define for every script.
    ids_.emplace("IDC_STATIC", -1);
    ids_.emplace("IDOK", 1);
    ids_.emplace("IDCANCEL", 2);
  }

  std::vector<Template> Read(const std::string& script) {
    std::istringstream lines(script);
    std::vector<Template> templates;
    Template* open = nullptr;
    bool inside = false;
    std::string line;
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      std::istringstream words(line);
      std::string first;
      std::string second;
      words >> first >> second;
      if (second == "DIALOGEX" || second == "DIALOG") {
        templates.emplace_back();
        open = &templates.back();
        open->id = Id(first);
        const std::vector<Argument> numbers =
            SplitArguments(line, line.find(second) + second.size());
        ReadRect(numbers, 0, open->rect);
        continue;
      }
      if (open == nullptr) {
        continue;
      }
      if (!inside) {
        ReadHeaderLine(first, line, *open);
        if (first == "BEGIN") {
          inside = true;
        }
        continue;
      }
      if (first == "END") {
        inside = false;
        open = nullptr;
        continue;
      }
      if (!first.empty() && first.rfind("//", 0) != 0) {
        open->controls.push_back(ReadControl(first, line));
      }
    }
    return templates;
  }

 private:
  int Id(const std::string& name) const {
    const auto found = ids_.find(name);
    if (found != ids_.end()) {
      return found->second;
    }
    try {
      std::size_t used = 0;
      const int value = std::stoi(name, &used, 0);
      if (used == name.size()) {
        return value;
      }
    } catch (const std::logic_error&) {
    }
    throw std::runtime_error("unknown identifier in resource script: " + name);
  }

  void ReadRect(const std::vector<Argument>& arguments, std::size_t first, int (&rect)[4]) const {
    if (arguments.size() < first + 4) {
      throw std::runtime_error("a position and size are missing in the resource script");
    }
    for (std::size_t i = 0; i < 4; ++i) {
      rect[i] = Id(arguments[first + i].word);
    }
  }

  static void ReadHeaderLine(const std::string& first, const std::string& line, Template& into) {
    const std::size_t rest = line.find(first) + first.size();
    if (first == "STYLE" || first == "EXSTYLE") {
      std::istringstream flags(line.substr(rest));
      std::string flag;
      while (std::getline(flags, flag, '|')) {
        into.styles.insert(Trim(flag));
      }
    } else if (first == "CAPTION") {
      std::size_t quote = line.find('"', rest);
      into.caption = ParseQuoted(line, quote);
    } else if (first == "FONT") {
      const std::vector<Argument> arguments = SplitArguments(line, rest);
      if (arguments.size() < 2 || !arguments[1].quoted) {
        throw std::runtime_error("unreadable FONT line: " + line);
      }
      into.font_points = std::stoi(arguments[0].word);
      into.font_face = arguments[1].text;
    }
  }

  Control ReadControl(const std::string& keyword, const std::string& line) const {
    const std::vector<Argument> arguments =
        SplitArguments(line, line.find(keyword) + keyword.size());
    Control control;
    if (keyword == "CONTROL") {
      // CONTROL text, id, class, style, x, y, cx, cy
      if (arguments.size() < 8 || !arguments[2].quoted) {
        throw std::runtime_error("unreadable CONTROL line: " + line);
      }
      if (arguments[2].text != U"msctls_progress32") {
        throw std::runtime_error("control class without a counterpart here: " + line);
      }
      control.kind = "kProgressBar";
      control.text = arguments[0].text;
      control.id = Id(arguments[1].word);
      ReadRect(arguments, 4, control.rect);
      return control;
    }
    static const std::map<std::string, std::string> kKinds = {
        {"LTEXT", "kLeftText"},
        {"PUSHBUTTON", "kPushButton"},
        {"DEFPUSHBUTTON", "kDefaultPushButton"},
        {"ICON", "kIcon"},
    };
    const auto kind = kKinds.find(keyword);
    if (kind == kKinds.end() || arguments.size() < 6) {
      throw std::runtime_error("unreadable control line: " + line);
    }
    // KEYWORD text, id, x, y, cx, cy; an ICON names its picture instead of a text.
    control.kind = kind->second;
    control.text = arguments[0].quoted ? arguments[0].text : std::u32string();
    control.id = Id(arguments[1].word);
    ReadRect(arguments, 2, control.rect);
    return control;
  }

  std::map<std::string, int> ids_;
};

bool HasStyle(const Template& dialog, const std::string& name) {
  return dialog.styles.contains(name);
}

std::string RectLiteral(const int (&rect)[4]) {
  std::ostringstream out;
  out << '{' << rect[0] << ", " << rect[1] << ", " << rect[2] << ", " << rect[3] << '}';
  return out.str();
}

void Write(const std::vector<Template>& templates, std::ostream& out) {
  out << "// Generated from the resource script at build time; do not edit.\n"
      << "#include \"platform/qt/dialog_template.h\"\n\n"
      << "namespace orx {\nnamespace {\n\n";
  for (const Template& dialog : templates) {
    if (dialog.controls.empty()) {
      continue;
    }
    out << "constexpr DialogControl kControls" << dialog.id << "[] = {\n";
    for (const Control& control : dialog.controls) {
      out << "    {DialogControlKind::" << control.kind << ", " << control.id << ", "
          << AsCppLiteral(control.text) << ", " << RectLiteral(control.rect) << "},\n";
    }
    out << "};\n\n";
  }
  out << "constexpr DialogTemplate kTemplates[] = {\n";
  for (const Template& dialog : templates) {
    out << "    {" << dialog.id << ", " << AsCppLiteral(dialog.caption) << ", "
        << dialog.font_points << ", " << AsCppLiteral(dialog.font_face) << ", "
        << RectLiteral(dialog.rect) << ", " << std::boolalpha << HasStyle(dialog, "WS_EX_TOPMOST")
        << ", " << HasStyle(dialog, "WS_EX_CLIENTEDGE") << ", "
        << HasStyle(dialog, "WS_MINIMIZEBOX") << ", ";
    if (dialog.controls.empty()) {
      out << "{}";
    } else {
      out << "kControls" << dialog.id;
    }
    out << "},\n";
  }
  out << "};\n\n}  // namespace\n\n"
      << "const std::span<const DialogTemplate> kDialogTemplates(kTemplates);\n\n"
      << "}  // namespace orx\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << argv[0] << " <resource.h> <script.rc> <output.cpp>\n";
    return 2;
  }
  try {
    ScriptReader reader(ReadIdentifiers(ReadFile(argv[1])));
    const std::vector<Template> templates = reader.Read(ReadFile(argv[2]));
    if (templates.empty()) {
      throw std::runtime_error("no dialog template in the resource script");
    }
    std::ofstream out(argv[3], std::ios::binary);
    Write(templates, out);
    return out ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "dialog_template_generator: " << error.what() << "\n";
    return 1;
  }
}
