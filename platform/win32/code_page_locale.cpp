#include "platform/win32/code_page_locale.h"

#include <windows.h>

#include <array>
#include <cwchar>

namespace orx {
namespace {

// Double-byte code pages (Japanese, Chinese, Korean) take two bytes for a character.
constexpr int kLongestCharacter = 2;

class AnsiCodePageConversion final : public std::codecvt<wchar_t, char, std::mbstate_t> {
 protected:
  result do_out(state_type& /*state*/, const wchar_t* from, const wchar_t* from_end,
                const wchar_t*& from_next, char* to, char* to_end, char*& to_next) const override {
    from_next = from;
    to_next = to;
    for (; from_next != from_end; ++from_next) {
      std::array<char, kLongestCharacter> bytes{};
      BOOL used_default = FALSE;
      const int written =
          WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, from_next, 1, bytes.data(),
                              static_cast<int>(bytes.size()), nullptr, &used_default);
      if (written <= 0 || used_default != FALSE) {
        return error;
      }
      if (to_end - to_next < written) {
        return partial;
      }
      for (int i = 0; i < written; ++i) {
        *to_next++ = bytes[static_cast<std::size_t>(i)];
      }
    }
    return ok;
  }

  // The report is only written; reading text back through this locale is not supported.
  result do_in(state_type& /*state*/, const char* from, const char* /*from_end*/,
               const char*& from_next, wchar_t* to, wchar_t* /*to_end*/,
               wchar_t*& to_next) const override {
    from_next = from;
    to_next = to;
    return error;
  }

  result do_unshift(state_type& /*state*/, char* to, char* /*to_end*/,
                    char*& to_next) const override {
    to_next = to;
    return noconv;
  }

  [[nodiscard]] int do_encoding() const noexcept override { return 0; }
  [[nodiscard]] bool do_always_noconv() const noexcept override { return false; }
  [[nodiscard]] int do_max_length() const noexcept override { return kLongestCharacter; }
};

}  // namespace

std::locale AnsiCodePageLocale() {
  // The locale owns the facet and deletes it with its last copy.
  return {std::locale::classic(), new AnsiCodePageConversion};
}

}  // namespace orx
