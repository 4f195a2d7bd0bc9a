#include "platform/linux/services/linux_text_viewer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace orx {
namespace {

// Owns the spawn attributes and file actions so every exit path releases them.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    // Its own session: the viewer stays open when the terminal that started this program
    // closes, and it never receives this program's Ctrl-C.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID);
    // Only the standard streams are handed on; the display connection, the report and
    // every other descriptor of this program stay here.
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawnattr_t* Attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_{};
  posix_spawn_file_actions_t actions_{};
};

}  // namespace

bool LinuxTextViewer::Launch(const std::filesystem::path& file) {
  // An argument vector, never a command line: a report path with blanks, quotes or
  // shell characters reaches the opener as one argument, exactly as it is.
  std::string program = opener_;
  std::string argument = file.string();
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  const SpawnSetup setup;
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
