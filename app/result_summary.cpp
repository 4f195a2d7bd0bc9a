/*
 * Condenses the results read from many hosts into one summary. Duplicate hosts are dropped first,
 * so the verdict counts and the list of failing checks see each host name once. Hosts come out in
 * natural name order, failing checks with the most widespread first.
 */
#include "app/result_summary.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/ascii_case.h"

namespace orx {
namespace {

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](char c) { return AsciiLower(c); });
  return folded;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number that starts at `text[at]` without its leading zeros; `at` moves past it.
std::string_view DigitRun(std::string_view text, std::size_t& at) {
  // Stops at the last digit, so "007" gives "7" and "0" stays "0" instead of becoming empty.
  while (at + 1 < text.size() && text[at] == '0' && IsDigit(text[at + 1])) {
    ++at;
  }
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
  }
  return text.substr(start, at - start);
}

// Host names as people number their PCs: "PC-2" before "PC-10", case ignored.
bool HostNameLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = DigitRun(a, i);
      const std::string_view y = DigitRun(b, j);
      if (x != y) {
        // Without leading zeros the longer run is the larger number, and runs of equal length
        // compare as text. Nothing is converted, so long digit runs can't overflow: for "PC-2" and
        // "PC-10", "2" is shorter than "10" and sorts first.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
      }
      continue;
    }
    // The unsigned cast gives bytes above 127 the same order whether or not char is signed.
    const auto x = static_cast<unsigned char>(AsciiLower(a[i++]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[j++]));
    if (x != y) {
      return x < y;
    }
  }
  // One name has run out: the one with less left comes first, so "PC" precedes "PC-2".
  if (a.size() - i != b.size() - j) {
    return a.size() - i < b.size() - j;
  }
  // Names equal but for case or leading zeros still get one order.
  return a < b;
}

std::size_t VerdictIndex(HostVerdict verdict) {
  // The position in kHostVerdicts is the slot in hosts_by_verdict, so the array must list every
  // verdict; an unlisted one would give an index past its end.
  return static_cast<std::size_t>(std::find(kHostVerdicts.begin(), kHostVerdicts.end(), verdict) -
                                  kHostVerdicts.begin());
}

// Keeps one result per host name: computer names compare without case on both systems.
std::vector<HostResult> OneResultPerHost(std::vector<HostResult> hosts,
                                         std::vector<InputProblem>& problems) {
  std::map<std::string, std::size_t> kept_by_name;
  std::vector<HostResult> kept;
  for (HostResult& host : hosts) {
    // The map holds positions in `kept`, not pointers, because push_back may move the elements.
    // Sorting has to wait until the loop is over for the same reason.
    const auto [place, inserted] = kept_by_name.emplace(FoldedName(host.host), kept.size());
    if (inserted) {
      kept.push_back(std::move(host));
      continue;
    }
    HostResult& earlier = kept[place->second];
    // ISO 8601 UTC text orders as the times do.
    if (host.finished_at > earlier.finished_at) {
      // After the swap `host` is the older result, so the problem below names the dropped file and
      // the one used in either case. With equal times the first one read stays.
      std::swap(earlier, host);
    }
    problems.push_back({host.file, "duplicate host \"" + host.host + "\": " + earlier.file +
                                       " is used (finished " + earlier.finished_at + ")"});
  }
  std::sort(kept.begin(), kept.end(),
            [](const HostResult& a, const HostResult& b) { return HostNameLess(a.host, b.host); });
  return kept;
}

std::vector<FailingCheck> FailingChecks(const std::vector<HostResult>& hosts) {
  std::vector<FailingCheck> checks;
  std::map<std::pair<std::string, std::int64_t>, std::size_t> index;
  for (const HostResult& host : hosts) {
    // A host counts once per check and code, and once per kind within it.
    std::set<std::pair<std::string, std::int64_t>> counted;
    std::set<std::tuple<std::string, std::int64_t, FailureKind>> counted_kind;
    for (const HostFailure& failure : host.failures) {
      const auto key = std::pair(failure.check, failure.code);
      // An entry keeps the message of the first failure seen with its check and code.
      const auto [place, inserted] = index.emplace(key, checks.size());
      if (inserted) {
        checks.push_back({failure.check, failure.code, failure.message, 0, {}});
      }
      FailingCheck& entry = checks[place->second];
      if (counted.insert(key).second) {
        ++entry.hosts;
      }
      // A host that fails one check and code with two kinds adds 1 to `hosts` but 1 to each kind,
      // so the kinds can add up to more than `hosts`.
      if (counted_kind.insert({failure.check, failure.code, failure.kind}).second) {
        ++entry.hosts_by_kind[static_cast<std::size_t>(failure.kind)];
      }
    }
  }
  // More hosts come first, then the lower code; being stable, the sort leaves full ties in the
  // order they were first met.
  std::stable_sort(checks.begin(), checks.end(), [](const FailingCheck& a, const FailingCheck& b) {
    return a.hosts != b.hosts ? a.hosts > b.hosts : a.code < b.code;
  });
  return checks;
}

}  // namespace

std::string_view VerdictName(HostVerdict verdict) {
  switch (verdict) {
    case HostVerdict::kPassed:
      return "passed";
    case HostVerdict::kNotMet:
      return "not met";
    case HostVerdict::kUndetermined:
      return "could not be determined";
    case HostVerdict::kFailed:
      return "failed";
    case HostVerdict::kStopped:
      return "stopped";
  }
  return "failed";
}

std::string_view FailureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::kNotMet:
      return "not met";
    case FailureKind::kUndetermined:
      return "could not be determined";
    case FailureKind::kUnknown:
      return "unknown";
  }
  return "unknown";
}

HostVerdict HostResult::Verdict() const {
  // Stopped is tested first, so it wins even when `passed` is set as well.
  if (stopped) {
    return HostVerdict::kStopped;
  }
  if (passed) {
    return HostVerdict::kPassed;
  }
  const auto any = [this](FailureKind kind) {
    return std::any_of(failures.begin(), failures.end(),
                       [kind](const HostFailure& failure) { return failure.kind == kind; });
  };
  // "Fix the PC" wins over "run it again": a failure that was determined stays one.
  if (any(FailureKind::kNotMet)) {
    return HostVerdict::kNotMet;
  }
  // Undetermined requires that every failure is of that kind. A single unknown one, or a result
  // that neither passed nor lists a failure, falls through to failed.
  if (!failures.empty() && !any(FailureKind::kUnknown)) {
    return HostVerdict::kUndetermined;
  }
  return HostVerdict::kFailed;
}

ResultSummary SumUpResults(ReadResults read) {
  ResultSummary summary;
  summary.files = read.files;
  summary.problems = std::move(read.problems);
  // The read problems must already be in the summary, as this call appends the duplicates to them.
  summary.hosts = OneResultPerHost(std::move(read.hosts), summary.problems);
  for (const HostResult& host : summary.hosts) {
    ++summary.hosts_by_verdict[VerdictIndex(host.Verdict())];
  }
  summary.failing_checks = FailingChecks(summary.hosts);
  return summary;
}

}  // namespace orx
