// The machine-readable result of one scan, for fleet tools that collect the outcome of
// many PCs: one JSON document with the verdict, every failing check, the warnings, where
// the report is and a summary of the inventory. docs/json-result.md describes it and
// docs/json-result.schema.json is its schema.
#ifndef ORX_APP_JSON_RESULT_H
#define ORX_APP_JSON_RESULT_H

#include <filesystem>
#include <string>

#include "checks/precheck_engine.h"
#include "platform/string_table.h"

namespace orx {

// What the document says beyond the engine's own state.
struct JsonRunFacts {
  std::string program_version;
  // When the scan ended, as ISO 8601 UTC text ("2026-12-15T18:21:50Z").
  std::string finished_at;
  int exit_code = 0;
};

// The document for the scan `engine` ran, as UTF-8 text with a final line feed.
[[nodiscard]] std::string ScanResultJson(const PrecheckEngine& engine, const StringTable& strings,
                                         const JsonRunFacts& facts);

}  // namespace orx

#endif  // ORX_APP_JSON_RESULT_H
