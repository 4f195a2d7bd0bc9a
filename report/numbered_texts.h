// Every on-screen text that has a number in the string table, with the literal the
// program shows when the table yields no text for it. The two often differ on purpose
// (leading newlines, spacing); both are kept exactly as they are shown.
#ifndef ORX_REPORT_NUMBERED_TEXTS_H
#define ORX_REPORT_NUMBERED_TEXTS_H

#include <string_view>

#include "resources/resource.h"

namespace orx {

// Couples a string table number with the literal ResolveText returns when the table gives an empty
// text for it. The constants below are initialised by position, so the order of the two fields
// must stay.
struct NumberedText {
  // Not unique among the constants: IDS_SCAN_COMPLETED and IDS_STOP_TRIGGERED each serve two of
  // them, so an id alone does not identify an entry.
  int id;
  // A view that owns nothing. The string literals used below live as long as the program, whereas
  // a view of a temporary string would dangle.
  std::u16string_view fallback;
};

namespace text {

// Start-up and the main window.
inline constexpr NumberedText kAboutMenuItem{IDS_ABOUTBOX, u""};
// The trailing space belongs to the text. ResolveText trims nothing, so anything appended to the
// result follows after exactly that space.
inline constexpr NumberedText kOsNotSupported{IDS_OS_NOT_SUPPORTED,
                                              u"Application is Not Supported On This version "};
inline constexpr NumberedText kAdminRightsMessage{
    IDS_MSG_ADMIN_RIGHTS, u"Login with administrative rights and run System scan again."};
inline constexpr NumberedText kAppCaption{IDS_APP_CAPTION, u"ORX Pre Requisite Check "};
inline constexpr NumberedText kConfigNotLoaded{
    IDS_CONFIG_NOT_LOADED, u"Application is Unable to Load Configuration File ..."};
inline constexpr NumberedText kToolReady{IDS_TOOL_READY, u"Tool is ready for use.."};
inline constexpr NumberedText kClickScanToStart{IDS_CLICK_SCAN_TO_START,
                                                u"Click Scan System to start system scan."};
inline constexpr NumberedText kReportUnavailable{IDS_REPORT_UNAVAILABLE, u""};
// A window's notice that the requirements download failed or was cancelled; "%s" stands
// for the reason.
inline constexpr NumberedText kDownloadFailedNotice{
    IDS_DOWNLOAD_FAILED_NOTICE,
    u"The requirements file could not be downloaded: %s.\n\nThe local OrxConfig.ini is used."};

// Scan control and the end of a scan.
inline constexpr NumberedText kScanCompletedAfterPass{
    IDS_SCAN_COMPLETED, u"ORX 1.2.2.1 Client System Requirements scan completed"};
// Has the same id as kScanCompletedAfterPass, so a text from the table is identical for both. Only
// the fallbacks differ, here by the closing full stop.
inline constexpr NumberedText kScanCompletedAfterFailure{
    IDS_SCAN_COMPLETED, u"ORX 1.2.2.1 Client System Requirements scan completed."};
// The three leading newlines are part of the fallback only. ResolveText swaps the whole text, so a
// table entry must bring its own newlines to keep the gap.
inline constexpr NumberedText kGoodToGo{
    IDS_GOOD_TO_GO,
    u"\n\n\nYou are good to go. System meets requirements for installing ORX 1.2.2.1 Client."};
inline constexpr NumberedText kReportGenerated{
    IDS_REPORT_GENERATED, u"Report generated and is available in the current working directory."};
inline constexpr NumberedText kStopPressedRestart{
    IDS_STOP_PRESSED_RESTART, u"\n\n\nStop Button has been pressed... Please restart scan."};
// The compiler joins the two pieces into one literal, and the space after "hardware" is what keeps
// the words apart. The two closing newlines leave a blank line before whatever is appended.
inline constexpr NumberedText kCannotBeInstalled{
    IDS_CANNOT_BE_INSTALLED,
    u"\n\n\nORX 1.2.2.1 client cannot be installed on this system as it does not meet hardware "
    u"or software requirements.\n\n"};
// Shares IDS_STOP_TRIGGERED with kStopTriggeredByWatcher, so the two can be told apart on screen
// only when the table has no text for that id.
inline constexpr NumberedText kStopTriggeredByButton{IDS_STOP_TRIGGERED, u"Stop Triggered "};
inline constexpr NumberedText kStopTriggeredByWatcher{IDS_STOP_TRIGGERED,
                                                      u"Stop Button Triggered ... "};
inline constexpr NumberedText kScanning{IDS_SCANNING, u"Scanning System .. Please Wait.."};
inline constexpr NumberedText kStopping{IDS_STOPPING,
                                        u"\n\nStopping The System Check..  Please Wait.."};
inline constexpr NumberedText kConfigLoaded{IDS_CONFIG_LOADED,
                                            u"Configuration File Loaded Successsfully .. "};
inline constexpr NumberedText kClickScan{IDS_CLICK_SCAN, u"Click Scan System to scan the system."};
// Mixes CR LF with bare line feeds. ReportStream would put a CR before each feed without looking
// at what precedes it, turning the opening "\r\n\n\n" into CR CR LF, CR LF, CR LF.
inline constexpr NumberedText kWarningsHeader{IDS_WARNINGS_HEADER, u"\r\n\n\n WARNINGS : \r\n"};

// Inventory collection steps.
inline constexpr NumberedText kCollectSystem{IDS_COLLECT_SYSTEM, u"Collecting System Information"};
inline constexpr NumberedText kCollectBios{IDS_COLLECT_BIOS, u"Collecting BIOS Information"};
inline constexpr NumberedText kCollectOs{IDS_COLLECT_OS, u"Collecting OS Information"};
inline constexpr NumberedText kCollectCpu{IDS_COLLECT_CPU, u"Collecting CPU Information"};
inline constexpr NumberedText kCollectHardDisk{IDS_COLLECT_HARD_DISK,
                                               u"Collecting Hard Disk Information"};
inline constexpr NumberedText kCollectLogicalDisk{IDS_COLLECT_LOGICAL_DISK,
                                                  u"Collecting Logical Disk Information"};
inline constexpr NumberedText kCollectRam{IDS_COLLECT_RAM, u"Collecting RAM Information"};
inline constexpr NumberedText kCollectKeyboard{IDS_COLLECT_KEYBOARD,
                                               u"Collecting Keyboard Information"};
inline constexpr NumberedText kCollectHotfix{IDS_COLLECT_HOTFIX, u"Collecting HotFix Information"};
inline constexpr NumberedText kCollectSoftware{IDS_COLLECT_SOFTWARE,
                                               u"Collecting Installed Software Information"};
// Unlike the step texts above, this one starts with two tabs and a space, which indent it when it
// is shown on a line of its own.
inline constexpr NumberedText kCollectCompleted{IDS_COLLECT_COMPLETED, u"\t\t Scan Completed.."};

// Check headings and result lines.
inline constexpr NumberedText kOsDetails{IDS_OS_DETAILS, u"OS Details..."};
// The four tabs and the seven trailing spaces are layout held inside the text, so trimming or
// rewording it shifts the column.
inline constexpr NumberedText kOsPass{IDS_OS_PASS, u"\t\t\t\t OS Test PASS...       "};
inline constexpr NumberedText kBiosDetails{IDS_BIOS_DETAILS, u"BIOS Details..."};
inline constexpr NumberedText kBiosPass{IDS_BIOS_PASS, u"\t\t\t\t BIOS Test PASS...       "};
inline constexpr NumberedText kSystemDetails{IDS_SYSTEM_DETAILS, u"System Details..."};
inline constexpr NumberedText kSystemPass{IDS_SYSTEM_PASS, u"\t\t\t\t System Test PASS...       "};
inline constexpr NumberedText kCpuDetails{IDS_CPU_DETAILS, u"CPU Details..."};
// Ends in two spaces where the OS, BIOS, System and Keyboard lines end in seven, so these lines
// cannot be built from one shared suffix without changing the output.
inline constexpr NumberedText kCpuPass{IDS_CPU_PASS, u"\t\t\t\t CPU Test PASS...  "};
inline constexpr NumberedText kKeyboardDetails{IDS_KEYBOARD_DETAILS, u"Keyboard  Details..."};
inline constexpr NumberedText kKeyboardPass{IDS_KEYBOARD_PASS,
                                            u"\t\t\t\t Keyboard  Test PASS...       "};
// Heading and count label in one text. It ends in a colon and a space, so a count of 2 appended
// directly reads ": 2".
inline constexpr NumberedText kHardDiskDetails{IDS_HDD_DETAILS,
                                               u"Hard Disk Details...\t\t\t Disc Count \t\t\t : "};
inline constexpr NumberedText kHardDiskPassForDisk{IDS_HDD_PASS_FOR_DISK,
                                                   u"\t\tHardisk Test PASS for Disk : "};
// Two spaces follow the colon here and one in kHardDiskPassForDisk, so code that searches for
// either line must not assume equal endings.
inline constexpr NumberedText kHardDiskFailForDisk{IDS_HDD_FAIL_FOR_DISK,
                                                   u"\t\tHardisk Test Fail for Disk :  "};
// Ends at the colon without a space, unlike kHardDiskDetails: a count of 3 appended directly reads
// ":3". The RAM, hotfix and software headings end the same way.
inline constexpr NumberedText kVolumeDetails{
    IDS_VOLUME_DETAILS, u"Volume Details...\t\t\t Number Of Volumes  \t\t\t :"};
inline constexpr NumberedText kVolumePassForDrive{IDS_VOLUME_PASS_FOR_DRIVE,
                                                  u"\t\tVolume Test Pass for Drive : "};
inline constexpr NumberedText kVolumeFailForDrive{IDS_VOLUME_FAIL_FOR_DRIVE,
                                                  u"\t\tVolume Test Fail for Drive : "};
// A separate id and wording from kVolumeFailForDrive: no leading tabs and no colon, so it can open
// a message instead of continuing a result line.
inline constexpr NumberedText kVolumeFailOnDrive{IDS_VOLUME_FAIL_ON_DRIVE,
                                                 u"Volume Test Fail on Drive "};
// Begins with a space and two newlines, so text placed before it is followed by a blank line and
// then the indented label.
inline constexpr NumberedText kVolumeErrorCode{IDS_VOLUME_ERROR_CODE, u" \n\n\tError Code: "};
inline constexpr NumberedText kRamDetails{IDS_RAM_DETAILS,
                                          u"RAM Details...\t\t\t Number Of RAM  \t\t\t :"};
inline constexpr NumberedText kRamPass{IDS_RAM_PASS, u"\t\tRAM Test PASS... : "};
inline constexpr NumberedText kHotfixDetails{IDS_HOTFIX_DETAILS,
                                             u"Hotfix Details...\t\t\t Number Of Hotfix  \t\t\t :"};
// The tabs in the middle separate the notice from its "Hotfix : " label; both come from a single
// id and are replaced together.
inline constexpr NumberedText kHotfixExceptionFound{
    IDS_HOTFIX_EXCEPTION_FOUND, u"\t\t Exception Hot Fix Found Installed .. \t\t Hotfix : "};
inline constexpr NumberedText kHotfixPass{IDS_HOTFIX_PASS, u"\t\tHotFix Test PASS... : "};
inline constexpr NumberedText kSoftwareDetails{
    IDS_SOFTWARE_DETAILS,
    u"Installed Software Details...\t\t\t Number Of Software Installed   \t\t\t :"};
// Starts with its own line break, a blank line and a tab, so it needs no line end from the text
// before it.
inline constexpr NumberedText kSoftwareFail{IDS_SOFTWARE_FAIL,
                                            u"\r\n\n\tSoftware Check Test Fail with Software : "};

// Disk health and warnings.
inline constexpr NumberedText kPowerOnHoursWarning{
    IDS_POWER_ON_HOURS_WARNING,
    u"WARNING:\r\nThe Total Power On Hour of Hard Disk is Completed .You May Encounter Hard Disk "
    u"Problems"};
// The leading CR LF starts a new line, which lets this warning be appended straight after another
// text; kThirdPartyWarning does the same.
inline constexpr NumberedText kUefiBootLoaderWarning{IDS_UEFI_BOOTLOADER_WARNING,
                                                     u"\r\nUefi BootLoader Warning: "};
inline constexpr NumberedText kThirdPartyWarning{IDS_THIRD_PARTY_WARNING,
                                                 u"\r\nThird Party Software Warning: "};

}  // namespace text
}  // namespace orx

#endif  // ORX_REPORT_NUMBERED_TEXTS_H
