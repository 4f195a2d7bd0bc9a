/*
 * Turns a result code into the sentence shown for it. One fixed table pairs codes with numbered
 * texts, and a lookup scans it and resolves the text it finds through the caller's string table.
 * The memory message goes through the same lookup and then has its stated minimum replaced by the
 * one actually in force. Neither path reports an error: a code without a row yields an empty
 * string, and an unusable minimum leaves the sentence as it was.
 */
#include "report/failure_message.h"

#include <array>

#include "base/wide_text.h"
#include "report/text_rule.h"
#include "resources/resource.h"

namespace orx {
namespace {

struct CodeMessage {
  ResultCode code;
  NumberedText message;
};

// A reference to a text defined elsewhere, so the wording is not repeated here; the four rows for
// failed management access share it.
constexpr const NumberedText& kAdminRights = text::kAdminRightsMessage;
constexpr NumberedText kBios{IDS_MSG_BIOS, u"Current BIOS not supported by ORX."};
constexpr NumberedText kCpu{IDS_MSG_CPU,
                            u"Incompatible CPU. Refer user documentation for more information "
                            u"about supported hardware."};

// The size must match the rows: one row too many does not compile, while one too few leaves a
// zeroed entry at the end that the scan would still compare.
constexpr std::array<CodeMessage, 29> kMessages{{
    {result::kComStartFailed, kAdminRights},
    {result::kLocatorFailed, kAdminRights},
    {result::kNamespaceFailed, kAdminRights},
    {result::kManagementAccessFailed, kAdminRights},
    {result::kMbrUnreadable,
     {IDS_MSG_MBR_UNREADABLE,
      u"Unable to read the  master boot record (MBR) of hard disk. This could be due to "
      u"insufficient permissions, or an hardware error ."}},
    {result::kOsBuildOutOfRange,
     {IDS_MSG_OS_VERSION,
      u"The current operating system version is not supported by ORX client. Refer the system "
      u"requirement"}},
    {result::kOsArchitectureUnknown,
     {IDS_MSG_PROCESSOR_FAMILY,
      u"Incompatible processor family. Currently only Intel x86 and Amd64 architecture "
      u"supported."}},
    {result::kOsLanguageUnsupported,
     {IDS_MSG_LANGUAGE, u"Only English language is supported currently."}},
    {result::kBiosVendorListed, kBios},
    {result::kBiosSerialListed, kBios},
    {result::kSystemMemoryTooSmall,
     {IDS_MSG_RAM, u"Insufficient RAM. 512 MB minimum RAM required."}},
    {result::kCpuMips, kCpu},
    {result::kCpuAlpha, kCpu},
    {result::kCpuPowerPc, kCpu},
    {result::kCpuArm, kCpu},
    {result::kKeyboardLayoutUnsupported,
     {IDS_MSG_KEYBOARD_LAYOUT,
      u"The current keyboard layout of the System is not supported by ORX. Refer user "
      u"documentation for more information about supported keyboard layouts for installing "
      u"ORX."}},
    {result::kDiskModelListed,
     {IDS_MSG_DISK_MODEL, u"The current disk drive model of the system is not supported."}},
    {result::kDiskTooSmall,
     {IDS_MSG_DISK_SIZE, u"Incompatible Hard disk. Hard disk space is less than required"}},
    {result::kDiskStatusNotOk, {IDS_MSG_DISK_HEALTH, u"Disk drive health is not okay."}},
    {result::kNonMicrosoftMbr,
     {IDS_MSG_NON_MICROSOFT_MBR,
      u"Non Microsoft Master Boot Record(MBR) Detected. It may may be due to unsupported OS or "
      u"third party software has modified it."}},
    {result::kBootPartitionUnreadable,
     {IDS_MSG_BOOT_PARTITION, u"Unable to read bootable partition on Hard Drive"}},
    {result::kFileSystemUnsupported,
     {IDS_MSG_FILE_SYSTEM, u"Unsupported file system. FAT32/NTFS/exFAT are supported"}},
    {result::kFreeSpaceTooSmall,
     {IDS_MSG_DISK_SPACE,
      u"Insufficient disk space available to install Corvane Encryption Manager client. 250 MB "
      u"minimum disk space required..."}},
    {result::kBitLockerOn,
     {IDS_MSG_BITLOCKER,
      u"BitLocker service is enabled on the hard disk. Please refer corresponding Microsoft "
      u"documentation for disabling Bitlocker."}},
    {result::kHotfixListed,
     {IDS_MSG_HOTFIX,
      u"Unsupported hotfix is found on your system.Corvane\tencryption software may not work "
      u"properly."}},
    {result::kThirdPartyEncryption,
     {IDS_MSG_THIRD_PARTY_ENCRYPTION,
      u"A third-party encryption software has been detected. Corvane Encryption Manager client "
      u"install cannot proceed. Refer propreietary documentation for unistallation of third "
      u"party software."}},
    {result::kStopped,
     {IDS_MSG_STOPPED,
      u"You have stopped the system scan. To restart the scan, click  the Scan System button."}},
    {result::kClientAlreadyInstalled,
     {IDS_MSG_ALREADY_INSTALLED, u"Corvane Encryption client is already installed."}},
    {result::kTooManyBadSectors,
     {IDS_MSG_BAD_SECTORS, u"Bad Sector Count is More then 10 Percentage of Total Sector"}},
}};

}  // namespace

// Starts from the ordinary message, so a minimum that is absent, zero or negative gives the same
// text as the plain lookup.
std::u16string MemoryFailureMessage(const StringTable& table,
                                    std::optional<std::int64_t> minimum_bytes) {
  std::u16string message = FailureMessage(table, result::kSystemMemoryTooSmall);
  constexpr std::u16string_view kFixedMinimum = u"512 MB";
  constexpr std::int64_t kBytesPerMegabyte = std::int64_t{1024} * 1024;
  // Searches the resolved text, not the built-in English, so a wording without exactly "512 MB"
  // comes back unchanged. Rewording that row in the table above would also switch the replacement
  // off.
  const std::size_t at = message.find(kFixedMinimum);
  if (!minimum_bytes || *minimum_bytes <= 0 || at == std::u16string::npos) {
    return message;
  }
  // Rounds up so the stated figure is never below the real minimum: 1073741824 bytes give 1024,
  // one byte more gives 1025, and a single byte gives 1. Adding the remainder's 1 after the
  // division cannot overflow, even near the largest 64-bit value.
  const std::int64_t megabytes =
      *minimum_bytes / kBytesPerMegabyte + (*minimum_bytes % kBytesPerMegabyte != 0 ? 1 : 0);
  std::u16string stated = Utf8ToWide(std::to_string(megabytes)) + u" MB";
  // The lengths may differ, as when "1024 MB" takes the place of "512 MB"; only the first
  // occurrence changes.
  message.replace(at, kFixedMinimum.size(), stated);
  return message;
}

std::u16string FailureMessage(const StringTable& table, ResultCode code) {
  // A linear scan in which the first matching row wins, so a second row for the same code would
  // never be reached.
  for (const CodeMessage& entry : kMessages) {
    if (entry.code == code) {
      return ResolveText(table, entry.message);
    }
  }
  return {};
}

}  // namespace orx
