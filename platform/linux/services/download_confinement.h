// The confinement of the download helper, the one process that parses bytes from the
// network (HTTP, TLS, proxies: libcurl and its TLS library). Before it reads its request
// it gives up root, every capability and the right to gain any, and then everything a
// download does not need: a flaw in those libraries must not be a root flaw.
// docs/download.md lists what stays allowed and why.
#ifndef ORX_PLATFORM_LINUX_SERVICES_DOWNLOAD_CONFINEMENT_H
#define ORX_PLATFORM_LINUX_SERVICES_DOWNLOAD_CONFINEMENT_H

namespace orx::linux_impl {

// The system user the Debian package creates for the helper, and the one a copy that
// was not installed from the package falls back to.
inline constexpr const char* kDownloadUser = "_orx-precheck";
inline constexpr const char* kFallbackDownloadUser = "nobody";

struct Confinement {
  bool confined = false;
  const char* failed_step = "";  // the call that failed, when not confined
  int error = 0;                 // its errno
  // Landlock was offered by the kernel and now limits the file system to reading what
  // TLS and name resolution need.
  bool file_system_limited = false;
};

// Started as root: drops the supplementary groups, then becomes kDownloadUser (or
// kFallbackDownloadUser, or without either the ids 65534 that nobody has). Then, whoever started
// it: no capabilities, no new privileges, Landlock where the kernel has it, and last a seccomp
// filter that refuses every system call a download does not make. A parent-death signal set before
// survives the change of user. The process must still have a single thread. Nothing is undone when
// a step fails: the caller must end.
[[nodiscard]] Confinement ConfineDownloadHelper();

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_SERVICES_DOWNLOAD_CONFINEMENT_H
