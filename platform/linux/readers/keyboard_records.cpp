// Win32_Keyboard: the first keyboard of the input devices, with the configured layout.
#include <optional>
#include <string>

#include "base/hex_digits.h"
#include "platform/linux/readers/class_readers.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// Bits 1 and 20 are the kernel's EV_KEY and EV_REP event types. A keyboard's "B: EV=120013" has
// both set, whereas a power button's "EV=3" lacks bit 20.
constexpr std::uint64_t kEventKey = 1U << 1U;
constexpr std::uint64_t kEventRepeat = 1U << 20U;

std::optional<std::uint64_t> HexBits(std::string_view text) {
  return WholeHexNumber<std::uint64_t>(Trim(text));
}

// Keyboards take key events with auto-repeat and have the kbd handler; power buttons
// and remote controls share the handler but do not repeat.
std::optional<std::string> FirstKeyboardName(std::string_view devices) {
  // The name, handler flag and event mask describe one device block at a time, while found
  // outlives the blocks.
  std::optional<std::string> found;
  std::string name;
  bool kbd_handler = false;
  std::uint64_t events = 0;
  // Judges the block just read, then clears its state so that one device's handler cannot combine
  // with the next one's event bits. Once a keyboard is found, later ones do not replace it.
  const auto finish = [&] {
    if (!found && kbd_handler && (events & kEventKey) != 0 && (events & kEventRepeat) != 0) {
      found = name;
    }
    name.clear();
    kbd_handler = false;
    events = 0;
  };
  ForEachLine(devices, [&](std::string_view line) {
    if (Trim(line).empty()) {
      finish();
    } else if (line.starts_with("N: Name=")) {
      std::string_view value = Trim(line.substr(8));
      // The size check keeps a single quote character from counting as both the opening and the
      // closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      name = std::string(value);
    } else if (line.starts_with("H: Handlers=")) {
      std::string_view handlers = line.substr(12);
      // Takes one blank-separated word per round and compares it whole, so "sysrq kbd event3"
      // matches at its second word. With no blank left, find gives npos, substr takes the rest and
      // the loop ends.
      while (!(handlers = Trim(handlers)).empty()) {
        const std::size_t end = handlers.find(' ');
        kbd_handler = kbd_handler || handlers.substr(0, end) == "kbd";
        handlers = end == std::string_view::npos ? std::string_view() : handlers.substr(end);
      }
    } else if (line.starts_with("B: EV=")) {
      // A mask that does not parse becomes 0, which rules the device out.
      events = HexBits(line.substr(6)).value_or(0);
    }
  });
  // The last block may end without a blank line. If one was there, the state is already clear and
  // this call changes nothing.
  finish();
  return found;
}

// The X11 configuration's Option "XkbLayout" "de".
std::optional<std::string> XorgLayout(std::string_view config) {
  std::optional<std::string> layout;
  ForEachLine(config, [&](std::string_view line) {
    line = Trim(line);
    // The first layout found stands, and commented-out lines fail the test because they start with
    // "#".
    if (layout || !line.starts_with("Option")) {
      return;
    }
    const std::string_view key = "\"XkbLayout\"";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
      return;
    }
    std::string_view rest = Trim(line.substr(at + key.size()));
    if (rest.size() >= 2 && rest.front() == '"') {
      const std::size_t close = rest.find('"', 1);
      // A value without its closing quote is ignored, and the search goes on with later lines.
      if (close != std::string_view::npos) {
        layout = std::string(rest.substr(1, close - 1));
      }
    }
  });
  return layout;
}

// Sources are tried from the Debian-style keyboard file through vconsole.conf to the X11
// configuration. An XKBLAYOUT that is set but empty does not end the search.
std::optional<std::string> KeyboardLayout(const std::filesystem::path& root) {
  const auto nonempty = [](std::optional<std::string> value) {
    return value && !value->empty() ? value : std::nullopt;
  };
  if (const auto text = ReadFileText(Below(root, "/etc/default/keyboard"))) {
    if (auto layout = nonempty(AssignedValue(*text, "XKBLAYOUT"))) {
      return layout;
    }
  }
  const auto vconsole = ReadFileText(Below(root, "/etc/vconsole.conf"));
  if (vconsole) {
    if (auto layout = nonempty(AssignedValue(*vconsole, "XKBLAYOUT"))) {
      return layout;
    }
  }
  if (const auto text = ReadFileText(Below(root, "/etc/X11/xorg.conf.d/00-keyboard.conf"))) {
    if (auto layout = XorgLayout(*text)) {
      return layout;
    }
  }
  // KEYMAP comes last because it names a console keymap, such as de-latin1, which need not be an
  // XKB layout name.
  if (vconsole) {
    return nonempty(AssignedValue(*vconsole, "KEYMAP"));
  }
  return std::nullopt;
}

}  // namespace

RecordList ReadKeyboards(const LinuxMachine& machine) {
  RecordList records;
  const auto devices = ReadFileText(Below(machine.root, "/proc/bus/input/devices"));
  const auto name = devices ? FirstKeyboardName(*devices) : std::nullopt;
  // A layout alone does not make an instance: without a detected keyboard the list stays empty.
  if (!name) {
    return records;
  }
  PropertyRecord keyboard;
  keyboard.Text(schema::Keyboard::kCaption, *name)
      .Text(schema::Keyboard::kDescription, *name)
      .TextOrNull(schema::Keyboard::kLayout, KeyboardLayout(machine.root));
  records.push_back(std::move(keyboard));
  return records;
}

}  // namespace orx::linux_impl
