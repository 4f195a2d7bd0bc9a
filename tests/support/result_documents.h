// JSON results built by hand in the shape app/json_result.cpp writes (docs/json-result.md),
// for the tests of the summary of many results.
#ifndef ORX_TESTS_SUPPORT_RESULT_DOCUMENTS_H
#define ORX_TESTS_SUPPORT_RESULT_DOCUMENTS_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace orx::testing {

// One entry of a document's "failures" array. The constructor makes the last argument optional, so
// a failure can be listed with three values.
struct ListedFailure {
  ListedFailure(std::string check_name, std::int64_t failure_code, std::string failure_detail,
                std::string failure_finding = {})
      : check(std::move(check_name)),
        code(failure_code),
        detail(std::move(failure_detail)),
        finding(std::move(failure_finding)) {}
  std::string check;
  std::int64_t code = 0;
  std::string detail;
  // Schema version 2's word for the failure; empty leaves the field out.
  std::string finding;
};

// One document; the setters change what differs from a passed scan of schema version 1.
struct ResultDocument {
  explicit ResultDocument(std::string name) : host(std::move(name)) {}
  // Like the other setters, returns the object itself so that calls chain. Copy the result of a
  // chain begun on a temporary: a reference to it would dangle after the statement.
  ResultDocument& Failing(std::vector<ListedFailure> listed) {
    failures = std::move(listed);
    return *this;
  }
  ResultDocument& Version(int version) {
    // Changes the number alone. Which optional fields appear depends on whether their texts are
    // empty, not on the version.
    schema_version = version;
    return *this;
  }
  ResultDocument& Stopped() {
    stopped = true;
    return *this;
  }
  ResultDocument& FinishedAt(std::string time) {
    finished_at = std::move(time);
    return *this;
  }
  // Schema version 3's record of the requirements file the host was judged by.
  ResultDocument& JudgedBy(std::string sha256, std::string source) {
    // Sets the version as well, so a Version call meant to differ must come afterwards. An empty
    // `sha256` leaves the whole requirements object out.
    schema_version = 3;
    requirements_sha256 = std::move(sha256);
    requirements_source = std::move(source);
    return *this;
  }

  std::string host;
  // Order counts: the first entry supplies the result code, the failed check and the failure
  // message.
  std::vector<ListedFailure> failures;
  int schema_version = 1;
  bool stopped = false;
  std::string finished_at = "2026-12-15T09:00:00Z";
  std::string requirements_sha256;
  std::string requirements_source;

  [[nodiscard]] nlohmann::ordered_json Json() const {
    nlohmann::ordered_json listed = nlohmann::ordered_json::array();
    for (const ListedFailure& failure : failures) {
      nlohmann::ordered_json entry = {{"check", failure.check},
                                      {"code", failure.code},
                                      {"detail", failure.detail},
                                      {"message", failure.check + " requirement not met"}};
      if (!failure.finding.empty()) {
        entry["finding"] = failure.finding;
      }
      listed.push_back(entry);
    }
    // Stopping outranks failures, which stay listed all the same. Failures with codes 61 and 63
    // give 61, none give 59, and a stopped scan gives 66 in either case. The exit code repeats
    // this value except that 59 becomes 0, and "passed" is true for 59 alone.
    const std::int64_t code = stopped ? 66 : failures.empty() ? 59 : failures.front().code;
    // The library reads a list of pairs that each start with a string as an object, and
    // ordered_json keeps the keys as written here. The explicit null values give both branches of
    // each conditional the same type.
    nlohmann::ordered_json document = {
        {"schema_version", schema_version},
        {"program_version", "1.2.2.1"},
        {"computer_name", host},
        {"finished_at", finished_at},
        {"result_code", code},
        {"exit_code", code == 59 ? 0 : code},
        {"passed", code == 59},
        {"stopped", stopped},
        {"failed_check", listed.empty() ? nlohmann::ordered_json(nullptr) : listed[0]["check"]},
        {"failure_message",
         listed.empty() ? nlohmann::ordered_json(nullptr) : listed[0]["message"]},
        {"failures", listed},
        {"warnings", ""},
        {"report", {{"path", host + ".txt"}, {"written", true}}},
        {"inventory", {{"hotfix_count", 0}, {"program_count", 3}}}};
    // A source of "downloaded" yields the download state "succeeded"; any other text yields "not
    // asked".
    if (!requirements_sha256.empty()) {
      document["requirements"] = {
          {"path", "/opt/orx-precheck/OrxConfig.ini"},
          {"sha256", requirements_sha256},
          {"source", requirements_source},
          {"download", requirements_source == "downloaded" ? "succeeded" : "not asked"},
          {"download_reason", nullptr}};
    }
    return document;
  }
  // Indents by two spaces; dump throws when a string is not valid UTF-8.
  [[nodiscard]] std::string Text() const { return Json().dump(2); }
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_RESULT_DOCUMENTS_H
