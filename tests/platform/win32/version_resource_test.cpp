// The version information Explorer's Details tab, the elevation prompt and inventory
// tools show. This test program carries the same resource script as orx-precheck.exe.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace orx {
namespace {

// Reads the version resource out of the running executable. An empty result stands for any
// failure, which the test checks before it queries the block.
std::vector<std::byte> OwnVersionBlock() {
  std::wstring path(MAX_PATH, L'\0');
  // The call returns the length without the null, so the resize cuts off the unused rest of the
  // buffer.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  DWORD ignored = 0;
  // Without a version resource the size is 0 and the block stays empty.
  std::vector<std::byte> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  if (block.empty() ||
      GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) == 0) {
    return {};
  }
  return block;
}

// Looks up one named string. A missing or empty one gives an empty string, which then fails the
// comparison with the expected text.
std::wstring StringValue(std::vector<std::byte>& block, const std::wstring& name) {
  void* value = nullptr;
  UINT length = 0;
  // The middle part names one string table by language and code page, so strings that the resource
  // script puts under another pair are not found.
  const std::wstring key = L"\\StringFileInfo\\040904b0\\" + name;
  if (VerQueryValueW(block.data(), key.c_str(), &value, &length) == 0 || length == 0) {
    return {};
  }
  // The pointer leads into the block; the returned string is a copy that ends at the first null.
  return static_cast<const wchar_t*>(value);
}

TEST(VersionResource, EveryFieldIsFilledAndTheVersionIsTheProgramsOwn) {
  std::vector<std::byte> block = OwnVersionBlock();
  ASSERT_FALSE(block.empty());
  // The two iterators come from separate calls, so VersionNumber must refer to the same storage
  // each time. Widening character by character is enough for digits and dots.
  const std::wstring version(VersionNumber().begin(), VersionNumber().end());
  const struct {
    const wchar_t* name;
    std::wstring expected;
  } fields[] = {
      {L"CompanyName", L"Corvane"},
      {L"FileDescription", L"ORX Prerequisite Check"},
      {L"FileVersion", version},
      {L"InternalName", L"orx-precheck"},
      {L"LegalCopyright", L"Copyright (C) 2026 Corvane"},
      {L"OriginalFilename", L"orx-precheck.exe"},
      {L"ProductName", L"ORX Prerequisite Check"},
      {L"ProductVersion", version},
  };
  for (const auto& field : fields) {
    EXPECT_EQ(StringValue(block, field.name), field.expected) << field.name;
  }

  void* fixed = nullptr;
  UINT length = 0;
  ASSERT_NE(VerQueryValueW(block.data(), L"\\", &fixed, &length), 0);
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
  // The fixed part keeps the version as four 16-bit numbers in two DWORDs: 0x00010002 and
  // 0x00020001 read as 1.2.2.1. The program's version must therefore have four parts to match.
  const std::wstring numeric = std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." +
                               std::to_wstring(LOWORD(info->dwFileVersionMS)) + L"." +
                               std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." +
                               std::to_wstring(LOWORD(info->dwFileVersionLS));
  EXPECT_EQ(numeric, version);
  EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
}  // namespace orx
