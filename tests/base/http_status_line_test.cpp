#include "base/http_status_line.h"

#include <gtest/gtest.h>

namespace orx {
namespace {

TEST(HttpStatusCode, OnlyTheStrictShapeGivesACode) {
  const struct {
    std::string_view line;
    std::optional<int> code;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\n", 200},
      {"HTTP/1.1 404 Not Found", 404},
      {"HTTP/1.0 200", 200},
      {"HTTP/1.0 200\r\n", 200},
      {"HTTP/9.9 599 \r\n", 599},
      {"HTTP/1.0 200 OK\r\nHTTP/1.0 500 x", 200},  // only the first line counts
      // The version is read, not skipped.
      {"HTTp/1.1HTTP/:.1 200 OK", std::nullopt},
      {"http/1.0 200 OK", std::nullopt},
      {"HTTP/1 200 OK", std::nullopt},
      {"HTTP/2 200", std::nullopt},
      {"HTTP/1.10 200 OK", std::nullopt},
      {"HTTP/a.0 200 OK", std::nullopt},
      {"HTTP/1,0 200 OK", std::nullopt},
      {"HTTPS/1.0 200 OK", std::nullopt},
      {" HTTP/1.0 200 OK", std::nullopt},
      {"ICY 200 OK", std::nullopt},
      // The code: three digits after exactly one blank, then the end or a blank.
      {"HTTP/1.0  200 OK", std::nullopt},
      {"HTTP/1.0\t200 OK", std::nullopt},
      {"HTTP/1.0 200OK", std::nullopt},
      {"HTTP/1.0 2000 OK", std::nullopt},
      {"HTTP/1.0 20 OK", std::nullopt},
      {"HTTP/1.0 -20 OK", std::nullopt},
      {"HTTP/1.0 OK", std::nullopt},
      {"HTTP/1.0 ", std::nullopt},
      {"HTTP/1.0\r\n200 OK", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(HttpStatusCode(each.line), each.code) << each.line;
  }
}

}  // namespace
}  // namespace orx
