// The uninstall key in both registry views, written and read through Wine's registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win32/registry_installed_software.h"

namespace orx {
namespace {

// One REG_SZ value of a test entry. The text is an owned string so that a test can build long
// ones, such as 300 times the same letter.
struct Value {
  const wchar_t* name;
  std::wstring text;
};

class UninstallEntries : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& [name, view] : written_) {
      // The delete needs the same view flag as the creation: without it the call would look in the
      // view of the process's own bitness and miss an entry in the other one. It removes only keys
      // without subkeys, and Write creates none.
      RegDeleteKeyExW(HKEY_LOCAL_MACHINE, (std::wstring(kUninstallKeyPath) + L"\\" + name).c_str(),
                      view, 0);
    }
  }

  // Writes an entry into the 32-bit (KEY_WOW64_32KEY) or 64-bit view.
  void Write(REGSAM view, const std::wstring& name, const std::vector<Value>& values) {
    HKEY key = nullptr;
    // A failed ASSERT leaves only Write, not the test that called it, and the entry is then not
    // recorded for TearDown.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE,
                              (std::wstring(kUninstallKeyPath) + L"\\" + name).c_str(), 0, nullptr,
                              0, KEY_WRITE | view, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const Value& value : values) {
      // The size is in bytes and includes the terminating null: "Tool 32" has 7 characters and is
      // stored as 16 bytes, an empty text as 2.
      RegSetValueExW(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text.c_str()),
                     static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
    // The map holds one view per name, so a test uses a name in one view only.
    written_[name] = view;
  }

  static std::map<std::u16string, InstalledItem> Read(SoftwareView view) {
    RegistryInstalledSoftware software;
    std::map<std::u16string, InstalledItem> items;
    // The machine may have uninstall entries of its own. Only names with the test prefix are kept,
    // so the tests can compare the map's size with an exact count.
    EXPECT_TRUE(software.Enumerate(view, [&](const InstalledItem& item) {
      if (item.identifier.starts_with(u"OrxTest")) {
        items[item.identifier] = item;
      }
    }));
    return items;
  }

  std::map<std::wstring, REGSAM> written_;
};

TEST_F(UninstallEntries, TheDefaultPassReadsThe32BitViewAndTheSecondThe64BitView) {
  Write(KEY_WOW64_32KEY, L"OrxTest32",
        {{L"DisplayName", L"Tool 32"}, {L"DisplayVersion", L"1.0"}, {L"Publisher", L"Example"}});
  Write(KEY_WOW64_64KEY, L"OrxTest64", {{L"DisplayName", L"Tool 64"}});

  const auto first = Read(SoftwareView::kDefault);
  // A size of one also shows that the entry in the 64-bit view stayed out of this pass.
  ASSERT_EQ(first.size(), 1U);
  const InstalledItem& item32 = first.at(u"OrxTest32");
  EXPECT_EQ(item32.display_name, u"Tool 32");
  EXPECT_EQ(item32.display_version, u"1.0");
  EXPECT_EQ(item32.publisher, u"Example");

  const auto second = Read(SoftwareView::kWide64);
  ASSERT_EQ(second.size(), 1U);
  const InstalledItem& item64 = second.at(u"OrxTest64");
  EXPECT_EQ(item64.display_name, u"Tool 64");
  EXPECT_FALSE(item64.display_version.has_value());
  EXPECT_FALSE(item64.publisher.has_value());
}

TEST_F(UninstallEntries, AValueLongerThanTheBufferIsUnreadableAndAnEmptyOneIsEmpty) {
  // The limit lies between the two names: 255 characters and their null are read, 300 are not. The
  // unreadable name does not drop the entry, whose publisher is still delivered, and that empty
  // text counts as a value, unlike one never written.
  Write(KEY_WOW64_64KEY, L"OrxTestLong",
        {{L"DisplayName", std::wstring(300, L'x')}, {L"Publisher", L""}});
  Write(KEY_WOW64_64KEY, L"OrxTestFits", {{L"DisplayName", std::wstring(255, L'y')}});
  const auto items = Read(SoftwareView::kWide64);
  EXPECT_FALSE(items.at(u"OrxTestLong").display_name.has_value());
  EXPECT_EQ(items.at(u"OrxTestLong").publisher, u"");
  EXPECT_EQ(items.at(u"OrxTestFits").display_name, std::u16string(255, u'y'));
}

}  // namespace
}  // namespace orx
