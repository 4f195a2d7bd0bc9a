#include "summary/result_summary.h"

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
  // The last digit of a run stays even when it is a zero: "007" gives "7" and "000" gives "0", so
  // the result is never empty when the run starts with a digit.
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
        // Without leading zeros the longer run is the larger number, so "2" comes before "10" by
        // length alone. Runs of equal length compare as text. Nothing is converted to an integer,
        // so a long run of digits cannot overflow.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
      }
      continue;
    }
    // Compared as unsigned, so that the bytes of non-ASCII UTF-8 text come after ASCII whether or
    // not char is signed on the platform.
    const auto x = static_cast<unsigned char>(AsciiLower(a[i++]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[j++]));
    if (x != y) {
      return x < y;
    }
  }
  if (a.size() - i != b.size() - j) {
    // One name is used up and the other goes on: "PC" comes before "PC-1".
    return a.size() - i < b.size() - j;
  }
  // Names equal but for case or leading zeros still get one order.
  return a < b;
}

std::size_t VerdictIndex(HostVerdict verdict) {
  // A verdict absent from kHostVerdicts would give the array's size, one past the last counter of
  // hosts_by_verdict, so a new enumerator has to be added to that array too.
  return static_cast<std::size_t>(std::find(kHostVerdicts.begin(), kHostVerdicts.end(), verdict) -
                                  kHostVerdicts.begin());
}

// Keeps one result per host name: computer names compare without case on both systems.
std::vector<HostResult> OneResultPerHost(std::vector<HostResult> hosts,
                                         std::vector<InputProblem>& problems) {
  std::map<std::string, std::size_t> kept_by_name;
  std::vector<HostResult> kept;
  for (HostResult& host : hosts) {
    // The map holds positions in `kept`, not pointers, because `kept` reallocates as it grows. For
    // a new name, the size before the push is the position the host is about to get.
    const auto [place, inserted] = kept_by_name.emplace(FoldedName(host.host), kept.size());
    if (inserted) {
      kept.push_back(std::move(host));
      continue;
    }
    HostResult& earlier = kept[place->second];
    // ISO 8601 UTC text orders as the times do.
    if (host.finished_at > earlier.finished_at) {
      // After the swap `host` is the result that is dropped, so the problem below names the unused
      // file in both cases. An empty time is less than any other text, so a dated result replaces
      // an undated one.
      std::swap(earlier, host);
    }
    problems.push_back({host.file, "duplicate host \"" + host.host + "\": " + earlier.file +
                                       " is used (finished " + earlier.finished_at + ")"});
  }
  std::sort(kept.begin(), kept.end(),
            [](const HostResult& a, const HostResult& b) { return HostNameLess(a.host, b.host); });
  return kept;
}

// A result of this round: neither stale nor a stand-in for a missing one.
bool IsCurrentScan(const HostResult& host) {
  // A failed run is left out as well: it adds to no failing check and no requirements group, and
  // HostsUnaccounted counts it.
  return !host.stale && !host.missing && !host.run_failed;
}

std::string FileStem(std::string_view path) {
  // Both separators are accepted, and only the last extension goes: "in/PC-7.json" gives "PC-7",
  // and "in\pc-7.lab.json" gives "pc-7.lab".
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

bool Answers(const HostResult& host, std::string_view expected) {
  const std::string wanted = FoldedName(expected);
  const std::string name = FoldedName(host.host);
  // The expected name "PC-7.lab" is also answered by a host called "pc-7". A dot in first place is
  // not used, since the label before it would be empty and would match a result with an empty host
  // name.
  const std::size_t dot = wanted.find('.');
  return name == wanted || FoldedName(FileStem(host.file)) == wanted ||
         (dot != std::string::npos && dot != 0 && name == wanted.substr(0, dot));
}

// A stand-in for every expected host that no result answers.
void AddMissingHosts(const std::vector<std::string>& expected, std::vector<HostResult>& hosts) {
  const std::size_t results = hosts.size();
  for (const std::string& name : expected) {
    // Taken anew for each name, because the push_back below may reallocate and invalidate
    // iterators.
    const auto end = hosts.begin() + static_cast<std::ptrdiff_t>(results);
    if (std::none_of(hosts.begin(), end,
                     [&name](const HostResult& host) { return Answers(host, name); }) &&
        std::none_of(end, hosts.end(), [&name](const HostResult& host) {
          return FoldedName(host.host) == FoldedName(name);
        })) {
      HostResult missing;
      missing.host = name;
      missing.missing = true;
      hosts.push_back(std::move(missing));
    }
  }
}

std::vector<RequirementsGroup> RequirementsGroups(const std::vector<HostResult>& hosts) {
  std::vector<RequirementsGroup> groups;
  for (const HostResult& host : hosts) {
    if (!IsCurrentScan(host)) {
      continue;
    }
    auto group = std::find_if(groups.begin(), groups.end(), [&host](const RequirementsGroup& g) {
      return g.sha256 == host.requirements_sha256;
    });
    if (group == groups.end()) {
      // Results without a hash share one group under the empty string, which RequirementsFiles
      // does not count. The example is the first host met, so the first by name when `hosts` is
      // sorted.
      groups.push_back({host.requirements_sha256, 0, 0, 0, host.host});
      group = groups.end() - 1;
    }
    ++group->hosts;
    // Any other source adds to neither counter, so the two together can be less than `hosts`.
    group->downloaded += host.requirements_source == "downloaded" ? 1 : 0;
    group->local += host.requirements_source == "local" ? 1 : 0;
  }
  // Stable, so groups of equal size stay in the order in which their first hosts appeared.
  std::stable_sort(
      groups.begin(), groups.end(),
      [](const RequirementsGroup& a, const RequirementsGroup& b) { return a.hosts > b.hosts; });
  return groups;
}

std::vector<FailingCheck> FailingChecks(const std::vector<HostResult>& hosts) {
  std::vector<FailingCheck> checks;
  // Finds the position in `checks` of an entry by its check and code.
  std::map<std::pair<std::string, std::int64_t>, std::size_t> index;
  for (const HostResult& host : hosts) {
    if (!IsCurrentScan(host)) {
      continue;
    }
    // A host counts once per check and code, and once per kind within it.
    std::set<std::pair<std::string, std::int64_t>> counted;
    std::set<std::tuple<std::string, std::int64_t, RecordedFailureKind>> counted_kind;
    for (const HostFailure& failure : host.failures) {
      const auto key = std::pair(failure.check, failure.code);
      const auto [place, inserted] = index.emplace(key, checks.size());
      if (inserted) {
        checks.push_back({failure.check, failure.code, failure.message, 0, {}});
      }
      FailingCheck& entry = checks[place->second];
      if (counted.insert(key).second) {
        ++entry.hosts;
      }
      // One check and code recorded as both not met and undetermined on the same host adds 1 to
      // `hosts` but 1 to each of two kinds, so the kinds can add up to more than `hosts`.
      if (counted_kind.insert({failure.check, failure.code, failure.kind}).second) {
        ++entry.hosts_by_kind[static_cast<std::size_t>(failure.kind)];
      }
    }
  }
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
    case HostVerdict::kRunFailed:
      return "run failed";
    case HostVerdict::kStale:
      return "stale";
    case HostVerdict::kNoResult:
      return "no result";
  }
  // Reached only by a value that is none of the enumerators.
  return "failed";
}

std::string_view RecordedFailureKindName(RecordedFailureKind kind) {
  switch (kind) {
    case RecordedFailureKind::kNotMet:
      return "not met";
    case RecordedFailureKind::kUndetermined:
      return "could not be determined";
    case RecordedFailureKind::kUnknown:
      return "unknown";
  }
  return "unknown";
}

HostVerdict HostResult::Verdict() const {
  // The first test that holds decides, so the order is the rule: an old failed run is stale rather
  // than run failed, and a stopped scan is stopped even if it is also marked as passed.
  if (missing) {
    return HostVerdict::kNoResult;
  }
  if (stale) {
    return HostVerdict::kStale;
  }
  if (run_failed) {
    return HostVerdict::kRunFailed;
  }
  if (stopped) {
    return HostVerdict::kStopped;
  }
  if (passed) {
    return HostVerdict::kPassed;
  }
  const auto any = [this](RecordedFailureKind kind) {
    return std::any_of(failures.begin(), failures.end(),
                       [kind](const HostFailure& failure) { return failure.kind == kind; });
  };
  // "Fix the PC" wins over "run it again": a failure that was determined stays one.
  if (any(RecordedFailureKind::kNotMet)) {
    return HostVerdict::kNotMet;
  }
  // One failure of unknown kind is enough to rule out "could not be determined". Undetermined plus
  // unknown gives kFailed, as does a result that did not pass but lists no failure.
  if (!failures.empty() && !any(RecordedFailureKind::kUnknown)) {
    return HostVerdict::kUndetermined;
  }
  return HostVerdict::kFailed;
}

const HostFailure* HostResult::DecidingFailure() const {
  const auto not_met = std::find_if(failures.begin(), failures.end(), [](const HostFailure& f) {
    return f.kind == RecordedFailureKind::kNotMet;
  });
  if (not_met != failures.end()) {
    // Points into `failures`, so it holds only as long as that vector is not changed.
    return &*not_met;
  }
  return failures.empty() ? nullptr : &failures.front();
}

int ResultSummary::HostsUnaccounted() const {
  return static_cast<int>(std::count_if(
      hosts.begin(), hosts.end(), [](const HostResult& host) { return !IsCurrentScan(host); }));
}

std::size_t ResultSummary::RequirementsFiles() const {
  return static_cast<std::size_t>(
      std::count_if(requirements.begin(), requirements.end(),
                    [](const RequirementsGroup& group) { return !group.sha256.empty(); }));
}

ResultSummary SumUpResults(ReadResults read, const SummaryExpectations& expectations) {
  ResultSummary summary;
  summary.files = read.files;
  summary.problems = std::move(read.problems);
  // Runs before the staleness test, so a host with an old and a new result is judged by the new
  // one. The duplicates it finds are added after the problems from reading.
  std::vector<HostResult> hosts = OneResultPerHost(std::move(read.hosts), summary.problems);
  if (expectations.stale_before) {
    for (HostResult& host : hosts) {
      // ISO 8601 UTC text orders as the times do; a result without a time has no age to trust.
      const bool undated = host.finished_at.empty() && !host.run_failed;
      host.stale =
          undated || (!host.finished_at.empty() && host.finished_at < *expectations.stale_before);
    }
  }
  // A stale result still answers its expected host, which is then reported as stale and not as
  // having no result.
  AddMissingHosts(expectations.expected_hosts, hosts);
  std::sort(hosts.begin(), hosts.end(),
            [](const HostResult& a, const HostResult& b) { return HostNameLess(a.host, b.host); });
  summary.hosts = std::move(hosts);
  for (const HostResult& host : summary.hosts) {
    ++summary.hosts_by_verdict[VerdictIndex(host.Verdict())];
  }
  summary.failing_checks = FailingChecks(summary.hosts);
  summary.requirements = RequirementsGroups(summary.hosts);
  return summary;
}

}  // namespace orx
