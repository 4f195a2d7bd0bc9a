// The console a terminal run borrows is given back with the code page it had. Wine keeps
// a code page per process, so the shell that owns the console cannot show the fault
// there; this test looks from inside the process (docs/windows.md).
#include "programs/windows/parent_console.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace orx {
namespace {

// A console of the test's own for the test's time (ctest gives it pipes, no console);
// the standard handles stay the pipes.
class OwnConsole {
 public:
  OwnConsole() {
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
      saved_[which - STD_ERROR_HANDLE] = GetStdHandle(which);
    }
    if (GetConsoleOutputCP() == 0) {
      FreeConsole();
      made_ = AllocConsole() != 0;
    }
  }
  ~OwnConsole() {
    if (made_) {
      FreeConsole();
    }
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
      SetStdHandle(which, saved_[which - STD_ERROR_HANDLE]);
    }
  }
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;

 private:
  HANDLE saved_[3]{};
  bool made_ = false;
};

TEST(ParentConsole, TheCodePageFoundIsGivenBackAtTheEnd) {
  const OwnConsole console;
  ASSERT_NE(GetConsoleOutputCP(), 0U) << "no console";
  constexpr UINT kWesternEuropeanOem = 850;
  ASSERT_NE(SetConsoleOutputCP(kWesternEuropeanOem), 0);
  UseUtf8ConsoleOutput();
  EXPECT_EQ(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
  // Switched again (a second front end in one run): the first code page still counts.
  UseUtf8ConsoleOutput();
  LeaveParentConsole();
  EXPECT_EQ(GetConsoleOutputCP(), kWesternEuropeanOem);
  // Once given back, nothing is left to give back.
  SetConsoleOutputCP(CP_UTF8);
  LeaveParentConsole();
  EXPECT_EQ(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
}

}  // namespace
}  // namespace orx
