/*
 * Builds the summary as a single HTML page: a lead line, two bar charts, the host table with its
 * filter controls, and the inputs that were not used. Each section is a string made by its own
 * function, and SummaryHtml joins them in page order. Bars, filter options and table rows carry
 * the same verdict names and check keys in their attributes, which is what ties a filter to its
 * rows. Text that comes from results is escaped where it enters the markup.
 */
#include "summary/summary_html.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "summary/summary_page_files.h"
#include "summary/summary_text.h"

namespace orx {
namespace {

// Everything the page needs besides its data: this head, and the style and script of
// summary/page/, embedded at build time. No outside address anywhere: the policy in the
// head forbids every load but the inline style and script.
constexpr std::string_view kHead = R"page(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
)page";

// The verdict as a CSS class name: "could not be determined" -> "v-could-not-be-determined".
std::string VerdictClass(HostVerdict verdict) {
  std::string name = "v-" + std::string(VerdictName(verdict));
  // Spaces have to go, because a class attribute splits at them and would name several classes.
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

// What the check filter and the rows call one failing check: "<check> <code>".
std::string CheckKey(std::string_view check, std::int64_t code) {
  // Bars, filter options and rows all build their key here; a different form in one of them would
  // no longer match the others.
  return std::string(check) + ' ' + std::to_string(code);
}

std::string Percent(int count, int largest) {
  std::array<char, 16> text{};
  // A largest count of 0 gives "0.0%" instead of a division by zero. The factor 100.0 makes the
  // division a floating-point one: 1 of 3 gives "33.3%". Callers pass a count no greater than
  // `largest`, so "100.0%" is the longest text and fits the buffer.
  const int length = std::snprintf(text.data(), text.size(), "%.1f%%",
                                   largest == 0 ? 0.0 : 100.0 * count / largest);
  return {text.data(), static_cast<std::size_t>(length)};
}

// One bar: a row the keyboard and the mouse can choose, which filters the host table.
std::string BarRow(std::string_view label, std::string_view title, int count, int largest,
                   std::string_view bar_class, std::string_view filter_attribute,
                   std::string_view filter_value) {
  // `filter_attribute` and `bar_class` are inserted unescaped, so they must be fixed text from
  // this program. The label, title and filter value may hold text from a result and are escaped.
  return "<div class=\"bar-row\" role=\"button\" tabindex=\"0\" " + std::string(filter_attribute) +
         "=\"" + HtmlEscaped(filter_value) + "\" data-count=\"" + std::to_string(count) +
         "\" title=\"" + HtmlEscaped(title) + "\"><span class=\"bar-label\">" + HtmlEscaped(label) +
         "</span><span class=\"bar-track\"><span class=\"bar " + std::string(bar_class) +
         "\" style=\"width:" + Percent(count, largest) +
         "\"></span></span><span class=\"bar-count\">" + std::to_string(count) + "</span></div>\n";
}

std::string VerdictChart(const ResultSummary& summary) {
  // The array has a fixed size above zero, so there is always an element to point to; with no
  // hosts the largest is 0.
  const int largest =
      *std::max_element(summary.hosts_by_verdict.begin(), summary.hosts_by_verdict.end());
  std::string html =
      "<section><h2>Hosts by verdict</h2>\n<div class=\"chart\" id=\"verdict-chart\">\n";
  // A verdict that no host has still gets a bar, with the count 0.
  for (std::size_t i = 0; i < kHostVerdicts.size(); ++i) {
    const std::string name(VerdictName(kHostVerdicts[i]));
    html += BarRow(name, "Show the hosts: " + name, summary.hosts_by_verdict[i], largest,
                   VerdictClass(kHostVerdicts[i]), "data-verdict", name);
  }
  return html + "</div></section>\n";
}

std::string CheckChart(const ResultSummary& summary) {
  std::string html =
      "<section class=\"check\"><h2>Hosts by failing check</h2>\n<div class=\"chart\" "
      "id=\"check-chart\">\n";
  if (summary.failing_checks.empty()) {
    html += "<p>No host failed a check.</p>\n";
  }
  // Relies on `failing_checks` being sorted with the most hosts first, so the front entry sets the
  // full width.
  const int largest = summary.failing_checks.empty() ? 0 : summary.failing_checks.front().hosts;
  for (const FailingCheck& check : summary.failing_checks) {
    const std::string label = check.check + " (code " + std::to_string(check.code) + ")";
    // The positions 0, 1 and 2 follow the order of RecordedFailureKind; reordering that enum would
    // put the wrong words beside the counts.
    const std::string title =
        label + ": " + check.message + "\nnot met: " + std::to_string(check.hosts_by_kind[0]) +
        ", could not be determined: " + std::to_string(check.hosts_by_kind[1]) +
        ", unknown: " + std::to_string(check.hosts_by_kind[2]);
    html += BarRow(label, title, check.hosts, largest, "", "data-check",
                   CheckKey(check.check, check.code));
  }
  return html + "</div></section>\n";
}

std::string Controls(const ResultSummary& summary) {
  std::string html =
      "<div class=\"controls\"><label>Filter <input id=\"filter\" type=\"search\" "
      "placeholder=\"host, check, reason...\"></label>\n<label>Verdict <select "
      "id=\"verdict-filter\"><option value=\"\">all</option>";
  // Lists every verdict, including those no host has, under the same names that the rows carry in
  // data-verdict. The option "all" before them has an empty value.
  for (const HostVerdict verdict : kHostVerdicts) {
    const std::string name = HtmlEscaped(VerdictName(verdict));
    html.append("<option value=\"").append(name).append("\">").append(name).append("</option>");
  }
  html +=
      "</select></label>\n<label>Failing check <select id=\"check-filter\"><option "
      "value=\"\">all</option>";
  for (const FailingCheck& check : summary.failing_checks) {
    html += "<option value=\"" + HtmlEscaped(CheckKey(check.check, check.code)) + "\">" +
            HtmlEscaped(check.check + " (code " + std::to_string(check.code) + ")") + "</option>";
  }
  return html + "</select></label>\n<span id=\"shown\"></span></div>\n";
}

// "2026-12-15T09:00:00Z" as "2026-12-15 09:00:00": the column says UTC, and the short
// form does not break across lines. It sorts as the ISO text does.
std::string ReadableTime(std::string_view iso) {
  std::string time(iso);
  // Only the shape is tested: 20 characters with "T" at position 10 and "Z" at the end. Text of
  // another form, an empty time included, is returned unchanged.
  if (time.size() == 20 && time[10] == 'T' && time.back() == 'Z') {
    time[10] = ' ';
    time.pop_back();
  }
  return time;
}

// The last part of a path written on Linux or Windows; the whole path is the cell's title.
std::string FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string HostRow(const HostResult& host) {
  const HostVerdict verdict = host.Verdict();
  // Every failing check of the host, for the check filter, and by name for the table.
  std::string checks;
  std::string failing;
  for (const HostFailure& failure : host.failures) {
    // Tests `checks` for both separators, since a key always holds at least a space and a code,
    // while `failing` could still be empty after a check without a name.
    if (!checks.empty()) {
      // Keys are separated by a line feed because each key itself contains a space.
      checks += '\n';
      failing += "; ";
    }
    checks += CheckKey(failure.check, failure.code);
    failing += failure.check;
  }
  const HostFailure* first = host.DecidingFailure();
  // The position in kHostVerdicts becomes the sort value of the verdict cell, so verdicts can be
  // ordered from passed to no result instead of by alphabet.
  const auto verdict_rank = static_cast<std::size_t>(
      std::find(kHostVerdicts.begin(), kHostVerdicts.end(), verdict) - kHostVerdicts.begin());
  std::string html = "<tr data-verdict=\"" + HtmlEscaped(VerdictName(verdict)) +
                     "\" data-checks=\"" + HtmlEscaped(checks) + "\">";
  html += "<td>" + HtmlEscaped(host.host) + "</td>";
  html += "<td data-sort=\"" + std::to_string(verdict_rank) + "\"><span class=\"verdict " +
          VerdictClass(verdict) + "\"></span>" + HtmlEscaped(VerdictName(verdict)) + "</td>";
  html += "<td class=\"number\">" +
          (host.missing || host.run_failed ? std::string() : std::to_string(host.result_code)) +
          "</td>";
  html += "<td>" + HtmlEscaped(failing) + "</td>";
  html += "<td>" + (first ? HtmlEscaped(RecordedFailureKindName(first->kind)) : std::string()) +
          "</td>";
  html += "<td>" + (first ? HtmlEscaped(first->message) : std::string()) + "</td>";
  // With no failure to explain the verdict, the cell shows the recorded error of a failed run,
  // which is empty for other hosts unless the result holds one.
  html += "<td class=\"detail\">" + HtmlEscaped(first ? first->detail : host.run_error) + "</td>";
  html += "<td class=\"time\">" + HtmlEscaped(ReadableTime(host.finished_at)) + "</td>";
  html += "<td title=\"" + HtmlEscaped(host.file) + "\">" + HtmlEscaped(FileName(host.file)) +
          "</td></tr>\n";
  return html;
}

std::string HostTable(const ResultSummary& summary) {
  // `number` marks a column whose cells sort by number. The verdict column is one because its
  // cells carry their rank in data-sort.
  struct Column {
    std::string_view name;
    bool number;
  };
  // The order must match the cells that HostRow writes, or the headings stand over the wrong
  // values.
  constexpr std::array<Column, 9> kColumns{{{"Host", false},
                                            {"Verdict", true},
                                            {"Code", true},
                                            {"Failing checks", false},
                                            {"Kind", false},
                                            {"Reason", false},
                                            {"Detail", false},
                                            {"Finished (UTC)", false},
                                            {"File", false}}};
  std::string html =
      "<section><h2>Hosts</h2>\n" + Controls(summary) + "<table id=\"host-table\"><thead><tr>";
  for (const Column& column : kColumns) {
    html += std::string("<th aria-sort=\"none\"") + (column.number ? " data-type=\"number\"" : "") +
            "><button type=\"button\">" + std::string(column.name) + "</button></th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const HostResult& host : summary.hosts) {
    html += HostRow(host);
  }
  return html + "</tbody></table></section>\n";
}

std::string Problems(const ResultSummary& summary) {
  // Without problems the section is left out altogether, heading included.
  if (summary.problems.empty()) {
    return {};
  }
  std::string html = "<section><h2>Inputs not used (" + std::to_string(summary.problems.size()) +
                     ")</h2>\n<table id=\"problem-table\"><thead><tr><th>File</th><th>Why</th>"
                     "</tr></thead>\n<tbody>\n";
  for (const InputProblem& problem : summary.problems) {
    html += "<tr><td>" + HtmlEscaped(problem.file) + "</td><td>" + HtmlEscaped(problem.reason) +
            "</td></tr>\n";
  }
  return html + "</tbody></table></section>\n";
}

std::string Lead(const ResultSummary& summary) {
  std::string lead = SummaryHeadline(summary);
  std::string first;
  std::string last;
  for (const HostResult& host : summary.hosts) {
    if (!host.finished_at.empty()) {
      // The empty start value needs its own case here, since it is less than any time and std::min
      // would keep it. For `last` the same property helps: std::max replaces it with the first
      // time found. Stale hosts count in this range too.
      first = first.empty() ? host.finished_at : std::min(first, host.finished_at);
      last = std::max(last, host.finished_at);
    }
  }
  if (!first.empty()) {
    lead += "; scans finished from " + ReadableTime(first) + " to " + ReadableTime(last) + " UTC";
  }
  // Escaped once as a whole, so the parts above are added as plain text; escaping them earlier
  // would turn "&" into "&amp;amp;".
  return "<p class=\"lead\">" + HtmlEscaped(lead) + ".</p>\n";
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Both kinds of quote are replaced as well, so the result fits inside a quoted attribute as
    // well as between elements.
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string SummaryHtml(const ResultSummary& summary) {
  const std::string title = "ORX Prerequisite Check: " + Counted(summary.hosts.size(), "host");
  std::string html(kHead);
  html += "<title>" + HtmlEscaped(title) + "</title>\n";
  // The style here and the script below go in unescaped, because browsers do not decode character
  // references inside these elements and escaping would change the code.
  html.append("<style>\n").append(SummaryPageStyle()).append("</style>\n");
  html += "</head>\n<body>\n<h1>" + HtmlEscaped(title) + "</h1>\n" + Lead(summary);
  html += "<div class=\"charts\">\n" + VerdictChart(summary) + CheckChart(summary) + "</div>\n";
  html += HostTable(summary) + Problems(summary);
  // Placed after the charts and tables, so that those elements already exist when the browser runs
  // the script.
  html.append("<script>\n").append(SummaryPageScript()).append("</script>\n");
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace orx
