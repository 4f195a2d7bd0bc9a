// The locale the Windows program writes its report in: the classic locale's numbers, and
// text in the system's ANSI code page, as the users' own text editors read it. The C++
// library of this toolchain knows only the "C" locale, whose conversion writes a
// character as its low byte whatever the code page (Latin-1, so Cyrillic or Greek names
// would come out as question marks and the euro sign of code page 1252 as well).
#ifndef ORX_PLATFORM_WIN32_CODE_PAGE_LOCALE_H
#define ORX_PLATFORM_WIN32_CODE_PAGE_LOCALE_H

#include <locale>

namespace orx {

// A character the code page has no form for fails its conversion, so the report writes
// "?" for it instead of a best-fit look-alike.
[[nodiscard]] std::locale AnsiCodePageLocale();

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_CODE_PAGE_LOCALE_H
