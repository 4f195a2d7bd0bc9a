// The summary of many results as one self-contained web page: bar charts of the hosts by
// verdict and by failing check, a host table that sorts and filters, and the files that
// were not used. Style and script are inline and the page's content security policy
// forbids every load, so it opens offline and from a mail attachment alike.
#ifndef ORX_SUMMARY_SUMMARY_HTML_H
#define ORX_SUMMARY_SUMMARY_HTML_H

#include <string>
#include <string_view>

#include "summary/result_summary.h"

namespace orx {

[[nodiscard]] std::string SummaryHtml(const ResultSummary& summary);

// `text` for HTML text and quoted attribute values: & < > " ' as character references.
[[nodiscard]] std::string HtmlEscaped(std::string_view text);

}  // namespace orx

#endif  // ORX_SUMMARY_SUMMARY_HTML_H
