#include "programs/windows/parent_console.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <iostream>
#include <streambuf>
#include <string>

namespace orx {
namespace {

// The parent console's output code page before this program changed it; 0 while none
// was borrowed. Atomic: Ctrl-C is handled on a thread of its own.
std::atomic<UINT> borrowed_console_code_page{0};

// Ctrl-C and a closing console end the program without passing its exit path; the
// code page is given back on the way, and the usual handling goes on.
BOOL WINAPI LeaveOnInterrupt(DWORD /*event*/) {
  LeaveParentConsole();
  return FALSE;
}

// Writes a stream's UTF-8 text to the console as UTF-16 through the console's own
// handle. The C runtime's streams cannot be pointed at a console the process attached
// to after it started: a program started without standard handles (by `start /wait`, a
// scheduled task or a distribution agent) gets no stdout that reopening "CONOUT$"
// could repair, and its text would be lost.
class ConsoleTextBuffer final : public std::streambuf {
 public:
  explicit ConsoleTextBuffer(HANDLE console) : console_(console) {
    setp(pending_.data(), pending_.data() + pending_.size());
  }

 protected:
  int_type overflow(int_type next) override {
    WritePending();
    if (!traits_type::eq_int_type(next, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(next);
      pbump(1);
    }
    return traits_type::not_eof(next);
  }
  int sync() override {
    WritePending();
    return 0;
  }

 private:
  // Writes what is pending up to the last whole UTF-8 sequence; a sequence cut by the
  // end of the buffer waits for its remaining bytes.
  void WritePending() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    std::size_t whole = size;
    std::size_t back = 0;
    while (back < 3 && back < size &&
           (static_cast<unsigned char>(pending_[size - 1 - back]) & 0xC0U) == 0x80U) {
      ++back;
    }
    if (back < size) {
      const auto lead = static_cast<unsigned char>(pending_[size - 1 - back]);
      const std::size_t length = lead >= 0xF0U ? 4 : lead >= 0xE0U ? 3 : lead >= 0xC0U ? 2 : 1;
      if (length > back + 1) {
        whole = size - 1 - back;
      }
    }
    if (whole > 0) {
      const int bytes = static_cast<int>(whole);
      const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, nullptr, 0);
      std::wstring text(static_cast<std::size_t>(units), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, text.data(), units);
      DWORD written = 0;
      WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    const std::size_t rest = size - whole;
    for (std::size_t i = 0; i < rest; ++i) {
      pending_[i] = pending_[whole + i];
    }
    setp(pending_.data(), pending_.data() + pending_.size());
    pbump(static_cast<int>(rest));
  }

  HANDLE console_;
  std::array<char, 4096> pending_{};
};

// Points `stream` at the console. The buffer is never freed: the C++ runtime flushes
// the standard streams after every object of this file is gone.
void WriteToConsole(std::ostream& stream, HANDLE console) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): lives as long as the process
  stream.rdbuf(new ConsoleTextBuffer(console));
}

bool LeadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool AttachToParentConsole() {
  const bool output_redirected = LeadsSomewhere(STD_OUTPUT_HANDLE);
  const bool errors_redirected = LeadsSomewhere(STD_ERROR_HANDLE);
  if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
    return false;
  }
  UseUtf8ConsoleOutput();
  if (output_redirected && errors_redirected) {
    return true;
  }
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) {
    return true;
  }
  // The handle stays open for the rest of the process, as the streams use it.
  if (!output_redirected) {
    std::cout.flush();
    WriteToConsole(std::cout, console);
  }
  if (!errors_redirected) {
    std::cerr.flush();
    WriteToConsole(std::cerr, console);
  }
  return true;
}

void UseUtf8ConsoleOutput() {
  const UINT code_page = GetConsoleOutputCP();
  if (code_page == 0 || SetConsoleOutputCP(CP_UTF8) == 0) {
    return;
  }
  // A second switch keeps the code page found first.
  if (UINT none = 0; borrowed_console_code_page.compare_exchange_strong(none, code_page)) {
    SetConsoleCtrlHandler(&LeaveOnInterrupt, TRUE);
  }
}

void LeaveParentConsole() {
  if (const UINT code_page = borrowed_console_code_page.exchange(0); code_page != 0) {
    SetConsoleOutputCP(code_page);
  }
}

}  // namespace orx
