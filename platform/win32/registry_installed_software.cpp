#include "platform/win32/registry_installed_software.h"

#include <windows.h>

#include <array>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_string.h"

namespace orx {
namespace {

// A subkey name of at most 255 characters and its terminator.
constexpr DWORD kSubkeyNameChars = 256;
// Each value is read into 512 bytes: a longer one counts as unreadable, so an entry
// whose display name does not fit is left out.
constexpr DWORD kValueBytes = 512;

// The first pass is meant to see the 32-bit view, as a 32-bit program's default view is
// on 64-bit Windows; this program is 64-bit, so its default view would be the 64-bit one
// twice and the 32-bit programs would never be listed. It asks for the 32-bit view by name.
REGSAM AccessFor(SoftwareView view) {
  return KEY_READ | (view == SoftwareView::kWide64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY);
}

// The value's bytes taken as UTF-16 text up to the first terminator, whatever the
// registry type says.
std::optional<std::u16string> ReadText(HKEY key, const wchar_t* name) {
  std::array<wchar_t, kValueBytes / sizeof(wchar_t)> buffer{};
  DWORD size = kValueBytes;
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()),
                       &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
  return FromWide(text.substr(0, text.find(L'\0')));
}

}  // namespace

bool RegistryInstalledSoftware::Enumerate(SoftwareView view,
                                          const std::function<void(const InstalledItem&)>& visit) {
  const REGSAM access = AccessFor(view);
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKeyPath).c_str(), 0, access,
                    &opened) != ERROR_SUCCESS) {
    return false;
  }
  const UniqueRegistryKey uninstall(opened);
  for (DWORD index = 0;; ++index) {
    std::array<wchar_t, kSubkeyNameChars> name{};
    DWORD name_length = kSubkeyNameChars;
    const LONG status = RegEnumKeyExW(uninstall.get(), index, name.data(), &name_length, nullptr,
                                      nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) {
      break;
    }
    if (status != ERROR_SUCCESS) {
      continue;
    }
    HKEY opened_entry = nullptr;
    if (RegOpenKeyExW(uninstall.get(), name.data(), 0, access, &opened_entry) != ERROR_SUCCESS) {
      continue;
    }
    const UniqueRegistryKey entry(opened_entry);
    InstalledItem item;
    item.identifier = FromWide(std::wstring_view(name.data(), name_length));
    item.display_name = ReadText(entry.get(), L"DisplayName");
    item.display_version = ReadText(entry.get(), L"DisplayVersion");
    item.publisher = ReadText(entry.get(), L"Publisher");
    visit(item);
  }
  return true;
}

}  // namespace orx
