// The requirements read from OrxConfig.ini. Every value is kept as the text found in the
// file; each check converts and interprets the values it uses.
#ifndef ORX_CONFIG_PRECHECK_CONFIG_H
#define ORX_CONFIG_PRECHECK_CONFIG_H

#include <array>
#include <string>
#include <string_view>

namespace orx {

struct PrecheckConfig {
  // [OS]
  std::u16string BuilMaxSupport;
  std::u16string BuilMinSupport;
  std::u16string VersionMaxSupport;
  std::u16string VersionMinSupport;
  std::u16string LanguageSupport;
  // [HDD]
  std::u16string HDDModelException;
  std::u16string HDDMinSizeSupported;
  // [VOLUME]
  std::u16string FSSupported;
  std::u16string MinSize;
  // [RAM]
  std::u16string RAMModelException;
  std::u16string RAMMinSizeSupported;
  // [BIOS]
  std::u16string BiosVendorException;
  std::u16string BiosSerialException;
  std::u16string UEFIBOOTLoaderWarning;
  // [HOTFIX]
  std::u16string KbException;
  // [SOFTWAREEXCEPTION]; the keys are spelled 3rdPartyException and 3rdPartyWarning in
  // the file, which no C++ name can start with.
  std::u16string ThirdPartyException;
  std::u16string ThirdPartyWarning;
};

struct ConfigKey {
  std::u16string_view section;
  std::u16string_view key;
  std::u16string PrecheckConfig::*field;
};

// The 17 keys in the order in which they are read from the file.
inline const std::array<ConfigKey, 17> kConfigKeys{{
    {u"OS", u"BuilMaxSupport", &PrecheckConfig::BuilMaxSupport},
    {u"OS", u"BuilMinSupport", &PrecheckConfig::BuilMinSupport},
    {u"OS", u"VersionMaxSupport", &PrecheckConfig::VersionMaxSupport},
    {u"OS", u"VersionMinSupport", &PrecheckConfig::VersionMinSupport},
    {u"OS", u"LanguageSupport", &PrecheckConfig::LanguageSupport},
    {u"HDD", u"HDDModelException", &PrecheckConfig::HDDModelException},
    {u"HDD", u"HDDMinSizeSupported", &PrecheckConfig::HDDMinSizeSupported},
    {u"VOLUME", u"FSSupported", &PrecheckConfig::FSSupported},
    {u"VOLUME", u"MinSize", &PrecheckConfig::MinSize},
    {u"BIOS", u"BiosVendorException", &PrecheckConfig::BiosVendorException},
    {u"BIOS", u"BiosSerialException", &PrecheckConfig::BiosSerialException},
    {u"BIOS", u"UEFIBOOTLoaderWarning", &PrecheckConfig::UEFIBOOTLoaderWarning},
    {u"RAM", u"RAMModelException", &PrecheckConfig::RAMModelException},
    {u"RAM", u"RAMMinSizeSupported", &PrecheckConfig::RAMMinSizeSupported},
    {u"HOTFIX", u"KbException", &PrecheckConfig::KbException},
    {u"SOFTWAREEXCEPTION", u"3rdPartyException", &PrecheckConfig::ThirdPartyException},
    {u"SOFTWAREEXCEPTION", u"3rdPartyWarning", &PrecheckConfig::ThirdPartyWarning},
}};

}  // namespace orx

#endif  // ORX_CONFIG_PRECHECK_CONFIG_H
