// Runs the download helper's confinement (or, as the control, none) and then tries one
// thing the helper must never do, so that the test can show the confinement refuses it.
// A test program only: the shipped helper has no way to run anything but a download.
//
//   orx_confinement_probe confined|unconfined write|exec|read PATH
//
// Prints "uid <n> landlock <0|1>" and then "done" or "refused <errno>"; exits 0 when the
// action was done (an exec'd program's own status), 1 when it was refused, 2 when the
// confinement itself failed.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/linux/services/address_sanitizer.h"
#include "platform/linux/services/download_confinement.h"
#ifdef ORX_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

int Refused() {
  const int error = errno;
  (void)std::printf("refused %s\n", strerrorname_np(error));
  return 1;
}

int Try(std::string_view action, const char* path) {
  if (action == "write") {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, "x", 1) != 1) {
      return Refused();
    }
    (void)close(fd);
  } else if (action == "read") {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    char byte = 0;
    if (fd < 0 || read(fd, &byte, 1) < 0) {
      return Refused();
    }
    (void)close(fd);
  } else if (action == "exec") {
    (void)std::fflush(stdout);
    std::array<char*, 2> argv{const_cast<char*>(path), nullptr};
    execv(path, argv.data());
    return Refused();
  } else {
    return 2;
  }
  (void)std::printf("done\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    return 2;
  }
  bool landlock = false;
  if (std::string_view(argv[1]) == "confined") {
#ifdef ORX_ADDRESS_SANITIZER
    // As in the helper: the leak check at exit would need ptrace, which the filter refuses.
    __lsan_do_leak_check();
#endif
    const orx::linux_impl::Confinement confinement = orx::linux_impl::ConfineDownloadHelper();
    if (!confinement.confined) {
      (void)std::printf("not confined: %s %s\n", confinement.failed_step,
                        std::strerror(confinement.error));
      return 2;
    }
    landlock = confinement.file_system_limited;
  }
  (void)std::printf("uid %u landlock %d\n", static_cast<unsigned>(getuid()), landlock ? 1 : 0);
  return Try(argv[2], argv[3]);
}
