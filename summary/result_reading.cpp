/*
 * Turns a list of paths into parsed host results and a list of problems worded for the user.
 * ReadResultInputs sends each path to ReadFolder or ReadFile, and file contents go through
 * ReadResultText to HostOf. The field helpers throw NotAResult, which ReadResultText catches and
 * returns as a reason, so one unsuitable document does not stop the others. All readers append to
 * the same ReadResults.
 */
#include "summary/result_reading.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/ascii_case.h"

namespace orx {
namespace {

using json = nlohmann::json;

// Why a document gives no host, in words for the user.
struct NotAResult {
  std::string reason;
};

const json& Field(const json& object, const char* name, bool (json::*is_wanted)() const noexcept,
                  const char* wanted) {
  // The type test is passed in as a member pointer, so one lookup serves all required fields and
  // words both errors alike. The reference returned points into the document and is valid only
  // while that lives.
  const auto found = object.find(name);
  if (found == object.end()) {
    throw NotAResult{std::string("not a result: no \"") + name + "\" field"};
  }
  if (!((*found).*is_wanted)()) {
    throw NotAResult{std::string("not a result: \"") + name + "\" is not " + wanted};
  }
  return *found;
}

std::string Text(const json& object, const char* name) {
  return Field(object, name, &json::is_string, "text").get<std::string>();
}
std::int64_t Whole(const json& object, const char* name) {
  // The test looks at how the number was parsed, so 2 is accepted but 2.0, a floating-point value
  // in the parser, is refused.
  return Field(object, name, &json::is_number_integer, "a whole number").get<std::int64_t>();
}
bool Flag(const json& object, const char* name) {
  return Field(object, name, &json::is_boolean, "true or false").get<bool>();
}
// A field the summary shows but does not need: absent or of another type, it is empty.
std::string OptionalText(const json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Schema version 2 says of each failure whether the requirement was not met or could not
// be determined; version 1 does not, and neither does a value this program does not know.
RecordedFailureKind KindOf(const json& failure) {
  // A missing or non-text finding arrives here as an empty string and ends as kUnknown, so it does
  // not make the document invalid.
  const std::string finding = OptionalText(failure, "finding");
  if (finding == "not met") {
    return RecordedFailureKind::kNotMet;
  }
  if (finding == "could not be determined") {
    return RecordedFailureKind::kUndetermined;
  }
  return RecordedFailureKind::kUnknown;
}

HostResult HostOf(const json& document, std::string_view file) {
  if (!document.is_object()) {
    throw NotAResult{"not a result: the document is not a JSON object"};
  }
  HostResult host;
  host.schema_version = Whole(document, "schema_version");
  // The version is checked before the remaining fields, so a document outside the range is refused
  // for its version and not for a field that its schema may lack.
  if (host.schema_version < kOldestReadSchema || host.schema_version > kNewestReadSchema) {
    throw NotAResult{"schema version " + std::to_string(host.schema_version) +
                     ", this program reads versions " + std::to_string(kOldestReadSchema) + " to " +
                     std::to_string(kNewestReadSchema)};
  }
  host.host = Text(document, "computer_name");
  if (host.host.empty()) {
    throw NotAResult{"not a result: the computer name is empty"};
  }
  host.file = std::string(file);
  host.program_version = OptionalText(document, "program_version");
  host.finished_at = OptionalText(document, "finished_at");
  // The flag counts only from version 3 on. Such a record returns early because it need not hold
  // result_code, passed or failures; exit_code is required here, though it is optional for an
  // ordinary result.
  if (const auto run_failed = document.find("run_failed");
      host.schema_version >= 3 && run_failed != document.end() && run_failed->is_boolean() &&
      run_failed->get<bool>()) {
    // The fleet tool's record of a run that gave no result.
    host.run_failed = true;
    host.exit_code = Whole(document, "exit_code");
    host.run_error = OptionalText(document, "error");
    return host;
  }
  host.result_code = Whole(document, "result_code");
  if (const auto exit_code = document.find("exit_code");
      exit_code != document.end() && exit_code->is_number_integer()) {
    host.exit_code = exit_code->get<std::int64_t>();
  }
  host.passed = Flag(document, "passed");
  host.stopped = Flag(document, "stopped");
  // The list itself is required but may be empty. One malformed failure rejects the whole
  // document, so a host is not shown with part of its failures.
  for (const json& failure : Field(document, "failures", &json::is_array, "a list")) {
    if (!failure.is_object()) {
      throw NotAResult{"not a result: a failure is not a JSON object"};
    }
    host.failures.push_back({Text(failure, "check"), Whole(failure, "code"), KindOf(failure),
                             OptionalText(failure, "message"), OptionalText(failure, "detail")});
  }
  if (const auto requirements = document.find("requirements");
      requirements != document.end() && requirements->is_object()) {
    host.requirements_sha256 = OptionalText(*requirements, "sha256");
    host.requirements_source = OptionalText(*requirements, "source");
    host.requirements_download = OptionalText(*requirements, "download");
  }
  return host;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The reason of the last failed call of the C library, in the system's words.
std::string SystemReason(int error) { return std::generic_category().message(error); }

void ReadFile(const std::filesystem::path& path, ReadResults& results) {
  ++results.files;
  const std::string name = PathToUtf8(path);
  // A successful call need not clear errno, so an old value could otherwise be reported as the
  // cause. If it is still 0 after a failed open, the message gives no cause.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int reason = errno;
    results.problems.push_back(
        {name, "cannot be read" + (reason != 0 ? ": " + SystemReason(reason) : std::string())});
    return;
  }
  // Read up to one byte past the limit, whatever the file system says of the size: a
  // device or a file still being written has none that holds.
  std::string text;
  std::array<char, std::size_t{64} * 1024> chunk{};
  // The last, partly filled read sets the fail state, yet gcount still gives its bytes; testing
  // the count and not the stream keeps that tail. The size is tested before each read, so memory
  // use stays within one chunk of the limit.
  while (text.size() <= kLargestResultFile &&
         file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())).gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
  }
  // Reaching the end of the file sets the fail bit as a matter of course, so only the bad bit is
  // taken as a read error.
  if (file.bad()) {
    results.problems.push_back({name, "cannot be read"});
    return;
  }
  if (text.size() > kLargestResultFile) {
    results.problems.push_back({name, "too large for a result (more than " +
                                          std::to_string(kLargestResultFile) + " bytes)"});
    return;
  }
  std::variant<HostResult, std::string> read = ReadResultText(text, name);
  if (HostResult* host = std::get_if<HostResult>(&read)) {
    results.hosts.push_back(std::move(*host));
  } else {
    results.problems.push_back({name, std::get<std::string>(read)});
  }
}

bool IsJsonFileName(const std::filesystem::path& path) {
  return SameIgnoringAsciiCase(PathToUtf8(path.extension()), ".json");
}

void ReadFolder(const std::filesystem::path& folder, ReadResults& results) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  // The error_code overloads report failure without throwing, and the loop stops at the first
  // error. Subfolders are not entered.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    // Kept apart from the listing's own error, so an entry whose type cannot be determined is
    // skipped without ending the loop.
    std::error_code type_error;
    if (IsJsonFileName(entry->path()) && entry->is_regular_file(type_error)) {
      files.push_back(entry->path());
    }
  }
  // A listing that breaks off is reported as one problem for the folder, and the names gathered so
  // far are not read.
  if (error) {
    results.problems.push_back({PathToUtf8(folder), "cannot be read: " + error.message()});
    return;
  }
  if (files.empty()) {
    results.problems.push_back({PathToUtf8(folder), "no .json files in this folder"});
    return;
  }
  // Directory order is unspecified; sorting makes the order of hosts and problems repeatable.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    ReadFile(file, results);
  }
}

}  // namespace

std::variant<HostResult, std::string> ReadResultText(std::string_view text, std::string_view file) {
  // Tested before parsing so that an empty or whitespace-only file gets its own message and is not
  // reported as truncated JSON.
  if (IsBlank(text)) {
    return std::string("empty file");
  }
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    // The parser stops one past the last byte when the text ends inside the document.
    if (error.byte > text.size()) {
      return std::string("truncated: the JSON text ends before the document does");
    }
    // In {"a":1,,} the second comma gives byte 8 of 9, so this message is used; {"a":1 has 6 bytes
    // and fails at byte 7, which counts as truncated.
    return "not JSON (byte " + std::to_string(error.byte) + ")";
  }
  try {
    return HostOf(document, file);
  } catch (const NotAResult& not_a_result) {
    return not_a_result.reason;
  }
}

ReadResults ReadResultInputs(std::span<const std::string> inputs) {
  ReadResults results;
  for (const std::string& input : inputs) {
    const std::filesystem::path path = PathFromUtf8(input);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
      ReadFolder(path, results);
    } else if (std::filesystem::exists(status)) {
      ReadFile(path, results);
    } else {
      // ReadFile counts the files it is given; a path that reaches neither reader has to be
      // counted here.
      ++results.files;
      results.problems.push_back({input, error && error != std::errc::no_such_file_or_directory
                                             ? "cannot be read: " + error.message()
                                             : std::string("not found")});
    }
  }
  return results;
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  // A path built from char8_t is read as UTF-8 on every platform, whereas plain char on Windows
  // would be taken in the system's code page.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace orx
