// The dialog templates and the string table hold UTF-16 text, which Qt takes as it is.
#ifndef ORX_PLATFORM_QT_UTF16_TEXT_H
#define ORX_PLATFORM_QT_UTF16_TEXT_H

#include <QString>
#include <string_view>

namespace orx {

[[nodiscard]] inline QString FromUtf16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orx

#endif  // ORX_PLATFORM_QT_UTF16_TEXT_H
