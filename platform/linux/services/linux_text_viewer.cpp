#include "platform/linux/services/linux_text_viewer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
  // The viewer is not tracked; collecting its exit status only keeps it from lingering
  // as a zombie while this program runs.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace orx
