#include "platform/linux/services/linux_text_viewer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/linux/services/spawn_setup.h"

extern char** environ;

namespace orx {

bool LinuxTextViewer::Launch(const std::filesystem::path& file) {
  // An argument vector, never a command line: a report path with blanks, quotes or
  // shell characters reaches the opener as one argument, exactly as it is.
  std::string program = opener_;
  std::string argument = file.string();
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  linux_impl::SpawnSetup setup;
  // Its own session: the viewer stays open when the terminal that started this program
  // closes, and it never receives this program's Ctrl-C.
  posix_spawnattr_setflags(setup.Attributes(), POSIX_SPAWN_SETSID);
  setup.CloseAllButStandardStreams();
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), setup.Actions(), setup.Attributes(), argv.data(),
                   environ) != 0) {
    return false;
  }
  const auto give_up = std::chrono::steady_clock::now() + settle_;
  constexpr std::chrono::milliseconds kPoll{50};
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (ended < 0 && errno != EINTR) {
      return true;  // not ours to wait for any more; it was started
    }
    if (std::chrono::steady_clock::now() >= give_up) {
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  // Still running: the viewer itself, showing the file. It is not tracked; collecting
  // its exit status only keeps it from lingering as a zombie while this program runs.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace orx
