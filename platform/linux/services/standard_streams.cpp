#include "platform/linux/services/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace orx {

void GuardStandardStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    // Opened for reading only: the number is taken, and every write to it fails with
    // EBADF, which is the reason the program then names. The lowest free number is the
    // stream's own unless a lower one is closed too; no thread runs yet to take it.
    // NOLINTNEXTLINE(android-cloexec-open): children inherit the standard streams
    const int placeholder = open("/dev/null", O_RDONLY);
    if (placeholder != -1 && placeholder != stream) {
      (void)dup2(placeholder, stream);
      (void)close(placeholder);
    }
  }
  (void)signal(SIGPIPE, SIG_IGN);
}

}  // namespace orx
