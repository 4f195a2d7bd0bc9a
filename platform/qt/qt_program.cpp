/*
 * Tries Qt in a forked child, so that Qt's abort there cannot end the program. The parent reads
 * only the exit status. Its own QApplication comes later, in RunInQtWindow, before any widget.
 */
#include "platform/qt/qt_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>

#include "base/display_named.h"
#include "platform/qt/process_end.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/worker_startup.h"

namespace orx {

bool QtDisplayAvailable() {
  if (!DisplayNamed()) {
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    // Qt's complaint about a missing display belongs to the probe, not to the user.
    const int null_device = open("/dev/null", O_WRONLY);
    if (null_device >= 0) {
      dup2(null_device, STDERR_FILENO);
    }
    int argc = 1;
    char name[] = "orx-precheck";
    char* argv[] = {name, nullptr};
    const QGuiApplication probe(argc, argv);
    // Skips exit handlers and stream buffers copied from the parent, which would otherwise run or
    // flush twice.
    std::_Exit(EXIT_SUCCESS);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  // An aborted child died by a signal, so WIFEXITED is false: no display.
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

int RunInQtWindow(int argc, char** argv, Application& app, HttpCancellation* startup_downloads) {
  const QApplication qt(argc, argv);
  QtMainWindow window(EndProcessNow);
  WorkerStartup startup(window, startup_downloads, EndProcessNow);
  return startup.Run(app);
}

}  // namespace orx
