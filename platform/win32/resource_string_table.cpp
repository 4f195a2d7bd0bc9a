#include "platform/win32/resource_string_table.h"

#include <windows.h>

#include "platform/win32/wide_string.h"

namespace orx {

std::u16string ResourceStringTable::Load(int id) const {
  // With a zero length LoadStringW hands out a pointer into the resource itself, so no
  // text is cut at a buffer's end.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                 reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr) {
    return {};
  }
  return FromWide(std::wstring_view(text, static_cast<std::size_t>(length)));
}

}  // namespace orx
