// The trace written on a fatal signal: a probe program dies on purpose in the ways a
// real fault looks (a call through a null pointer on a second thread, the main stack
// overflowing, abort), and the shipped program is sent a fault from outside. Each must
// print its stack to standard error and still die of the signal with a core dump.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "platform/linux/services/address_sanitizer.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;

#ifdef ORX_ADDRESS_SANITIZER
constexpr bool kSanitizerDisablesCores = true;  // AddressSanitizer turns core dumps off
#else
constexpr bool kSanitizerDisablesCores = false;
#endif

// Core dumps are allowed for the children while one of these lives (they inherit the
// limit); the kernel writes them as its core_pattern says, here into the child's folder.
class CoreDumpsAllowed {
 public:
  CoreDumpsAllowed() {
    getrlimit(RLIMIT_CORE, &saved_);
    rlimit allowed = saved_;
    allowed.rlim_cur = saved_.rlim_max;
    possible_ =
        !kSanitizerDisablesCores && saved_.rlim_max != 0 && setrlimit(RLIMIT_CORE, &allowed) == 0;
  }
  ~CoreDumpsAllowed() { setrlimit(RLIMIT_CORE, &saved_); }
  CoreDumpsAllowed(const CoreDumpsAllowed&) = delete;
  CoreDumpsAllowed& operator=(const CoreDumpsAllowed&) = delete;
  [[nodiscard]] bool Possible() const { return possible_; }

 private:
  rlimit saved_{};
  bool possible_ = false;
};

// Starts `arguments` in `folder` with an empty environment, both outputs into `output`.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& folder,
            const fs::path& output) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  char* environment[] = {nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

void ExpectDiedOf(int status, int signal_number, bool core_possible, const std::string& output) {
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << "\n" << output;
  EXPECT_EQ(WTERMSIG(status), signal_number) << output;
  if (core_possible) {
    EXPECT_TRUE(WCOREDUMP(status)) << "no core dump\n" << output;
  }
}

TEST(FatalSignalTrace, ProbeDiesOfTheSignalAfterPrintingTheStackOfTheFault) {
  struct Case {
    const char* way;
    int signal_number;
    const char* header;
    const char* frame;  // a function the stack must name
  };
  const Case cases[] = {
      // The shape of a call through a destroyed object's function pointer: the jump to
      // 0 leaves no frame to unwind, so the caller must be found from the stack.
      {"null-call-in-thread", SIGSEGV, "fatal-signal-probe: fatal signal SIGSEGV (11) in thread ",
       "(OrxProbeCallThroughNull+"},
      {"stack-overflow", SIGSEGV, "fatal-signal-probe: fatal signal SIGSEGV (11) in thread ",
       "(OrxProbeRecurse+"},
      {"abort", SIGABRT, "fatal-signal-probe: fatal signal SIGABRT (6) in thread ", "(abort+"},
  };
  const CoreDumpsAllowed cores;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const TempDir folder;
    const fs::path output = folder.Path() / "output.txt";
    const pid_t pid = Start({ORX_FATAL_SIGNAL_PROBE, c.way}, folder.Path(), output);
    ASSERT_GT(pid, 0);
    const int status = WaitFor(pid);
    const std::string text = ReadBytes(output);
    ExpectDiedOf(status, c.signal_number, cores.Possible(), text);
    EXPECT_NE(text.find(c.header), std::string::npos) << text;
    EXPECT_NE(text.find("fatal-signal-probe: stack of the thread:\n"), std::string::npos) << text;
    EXPECT_NE(text.find(c.frame), std::string::npos) << text;
  }
}

TEST(FatalSignalTrace, NullCallNamesTheAddressItWasMadeFrom) {
  const TempDir folder;
  const fs::path output = folder.Path() / "output.txt";
  const pid_t pid = Start({ORX_FATAL_SIGNAL_PROBE, "null-call-in-thread"}, folder.Path(), output);
  ASSERT_GT(pid, 0);
  WaitFor(pid);
  const std::string text = ReadBytes(output);
  EXPECT_NE(text.find(", address 0x0, pc 0x0, sp 0x"), std::string::npos) << text;
  EXPECT_NE(text.find(": the program counter is in the null page (a call through a null pointer, "
                      "or a return to an overwritten address); the stack below starts at 0x"),
            std::string::npos)
      << text;
}

// The program as shipped installs the trace before anything else: a fault sent to it
// while it scans is reported, and it still dies of the signal.
TEST(FatalSignalTrace, ShippedProgramPrintsItsStackOnAFault) {
  const TempDir folder;
  // Alone in a folder, without the download helper: the scan reads the local file.
  fs::copy_file(ORX_PROGRAM, folder.Path() / "orx-precheck");
  fs::copy_file(fs::path(ORX_PROGRAM).parent_path() / "OrxConfig.ini",
                folder.Path() / "OrxConfig.ini");
  const fs::path output = folder.Path() / "output.txt";
  const CoreDumpsAllowed cores;
  const pid_t pid =
      Start({(folder.Path() / "orx-precheck").string(), "--console", "--unprivileged"},
            folder.Path(), output);
  ASSERT_GT(pid, 0);
  // Its first line (the missing helper) comes after the trace is in place.
  for (int tries = 0; tries < 200 && fs::file_size(output) == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(kill(pid, SIGSEGV), 0);
  const int status = WaitFor(pid);
  const std::string text = ReadBytes(output);
  ExpectDiedOf(status, SIGSEGV, cores.Possible(), text);
  EXPECT_NE(text.find("orx-precheck: fatal signal SIGSEGV (11) in thread "), std::string::npos)
      << text;
  EXPECT_NE(text.find(", sent by process " + std::to_string(getpid())), std::string::npos) << text;
  EXPECT_NE(text.find("orx-precheck: stack of the thread:\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace orx
