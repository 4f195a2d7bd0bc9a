// The summary page's style and script, kept as files of their own in summary/page/ and
// embedded at build time (summary/CMakeLists.txt, cmake/embedded_text.cmake): the bytes of
// each file as it is, without the tags that hold it in the page.
#ifndef ORX_SUMMARY_SUMMARY_PAGE_FILES_H
#define ORX_SUMMARY_SUMMARY_PAGE_FILES_H

#include <string_view>

namespace orx {

[[nodiscard]] std::string_view SummaryPageStyle();
[[nodiscard]] std::string_view SummaryPageScript();

}  // namespace orx

#endif  // ORX_SUMMARY_SUMMARY_PAGE_FILES_H
