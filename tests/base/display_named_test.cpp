/*
 * Checks that DisplayNamed reports a display when DISPLAY or WAYLAND_DISPLAY has a non-empty
 * value. The environment is passed in as a lookup function, so no test touches the variables of
 * the real process.
 */
#include "base/display_named.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orx {
namespace {

TEST(DisplayNamed, EitherVariableSetAndNotEmpty) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool named;
  };
  const Case cases[] = {
      {{}, false},
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"DISPLAY", ""}}, false},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"WAYLAND_DISPLAY", ""}, {"DISPLAY", "localhost:10.0"}}, true},
      {{{"XDG_SESSION_TYPE", "x11"}}, false},
  };
  for (const Case& c : cases) {
    // Like getenv, the lookup gives null for an unset variable, which keeps unset and empty apart.
    // The returned pointer stays valid because the map is not changed.
    const bool named = DisplayNamed([&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(named, c.named) << ::testing::PrintToString(c.environment);
  }
}

}  // namespace
}  // namespace orx
