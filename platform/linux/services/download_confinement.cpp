#include "platform/linux/services/download_confinement.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <pwd.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace orx::linux_impl {
namespace {

// One condition on a system call's argument. The library's SCMP_A0..SCMP_A5 build it as a
// C compound literal, which is not C++.
scmp_arg_cmp ArgumentIs(unsigned int index, scmp_compare comparison, scmp_datum_t first,
                        scmp_datum_t second = 0) {
  return scmp_arg_cmp{index, comparison, first, second};
}

// The rights of Landlock ABI versions newer than the kernel headers of the build machine.
constexpr std::uint64_t kAccessFsTruncate = 1ULL << 14;        // ABI 3
constexpr std::uint64_t kAccessFsIoctlDev = 1ULL << 15;        // ABI 5
constexpr std::uint64_t kAccessNetBindTcp = 1ULL << 0;         // ABI 4
constexpr std::uint64_t kScopeAbstractUnixSocket = 1ULL << 0;  // ABI 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1;              // ABI 6

// The kernel's id for a user it cannot map, which nobody and nogroup have on every
// distribution.
constexpr unsigned int kOverflowId = 65534;

// The kernel's ruleset attributes as of ABI 6; an older kernel takes the larger
// structure as long as the fields it does not know are zero.
struct RulesetAttributes {
  std::uint64_t handled_access_fs = 0;
  std::uint64_t handled_access_net = 0;
  std::uint64_t scoped = 0;
};

// What TLS and name resolution read: the trust stores and TLS configuration of Debian
// and of RPM systems, the resolver's files, and the libraries that name lookup and TLS
// load only when first used (NSS modules, OpenSSL providers), found through
// ld.so.cache. Paths that do not exist are left out.
constexpr std::array kReadablePaths = {
    "/etc/ssl",
    "/etc/pki",
    "/etc/ca-certificates",
    "/etc/gnutls",
    "/etc/crypto-policies",
    "/usr/share/ca-certificates",
    "/usr/local/share/ca-certificates",
    "/usr/lib/ssl",
    "/etc/resolv.conf",
    "/run/systemd/resolve",
    "/etc/hosts",
    "/etc/host.conf",
    "/etc/nsswitch.conf",
    "/etc/gai.conf",
    "/etc/services",
    "/etc/protocols",
    "/etc/ld.so.cache",
    "/lib",
    "/lib64",
    "/usr/lib",
    "/usr/lib64",
};

Confinement Failed(const char* step) {
  Confinement result;
  result.failed_step = step;
  result.error = errno;
  return result;
}

std::optional<Confinement> DropCapabilityBounds() {
  if (prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) != 0 && errno != EINVAL) {
    return Failed("PR_CAP_AMBIENT_CLEAR_ALL");
  }
  // Without CAP_SETPCAP (a user that is not root) the bounding set cannot shrink; such a
  // process has no capabilities to give up, and no new privileges below keeps it so.
  for (unsigned long capability = 0;; ++capability) {
    if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
      if (errno == EINVAL) {
        break;  // past the kernel's last capability
      }
      if (errno == EPERM) {
        break;
      }
      return Failed("PR_CAPBSET_DROP");
    }
  }
  return std::nullopt;
}

std::optional<Confinement> BecomeDownloadUser() {
  uid_t real = 0;
  uid_t effective = 0;
  uid_t saved = 0;
  if (getresuid(&real, &effective, &saved) != 0) {
    return Failed("getresuid");
  }
  if (real != 0 && effective != 0 && saved != 0) {
    return std::nullopt;  // started by a user: nothing to give up here
  }
  // Looked up while the files are still readable and before the network is touched. A
  // system without either user (a bare root file system) still gets the overflow ids
  // that nobody has everywhere, never root.
  const passwd* user = getpwnam(kDownloadUser);
  if (user == nullptr) {
    user = getpwnam(kFallbackDownloadUser);
  }
  uid_t uid = kOverflowId;
  gid_t gid = kOverflowId;
  if (user != nullptr && user->pw_uid != 0 && user->pw_gid != 0) {
    uid = user->pw_uid;
    gid = user->pw_gid;
  }
  if (setgroups(0, nullptr) != 0) {
    return Failed("setgroups");
  }
  if (setresgid(gid, gid, gid) != 0) {
    return Failed("setresgid");
  }
  if (setresuid(uid, uid, uid) != 0) {
    return Failed("setresuid");
  }
  // Root must be gone for good, not merely set aside.
  if (setuid(0) == 0 || setgid(0) == 0) {
    errno = EPERM;
    return Failed("setuid(0) after the change");
  }
  return std::nullopt;
}

std::optional<Confinement> DropCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> none{};
  if (syscall(SYS_capset, &header, none.data()) != 0) {
    return Failed("capset");
  }
  return std::nullopt;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      (void)close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int Get() const { return fd_; }

 private:
  int fd_;
};

// Nothing when the kernel offers no Landlock (`limited` stays false) or the limit holds.
std::optional<Confinement> LimitFileSystem(bool& limited) {
  const long abi =
      syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) {
    return std::nullopt;
  }
  RulesetAttributes attributes;
  attributes.handled_access_fs = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;
  if (abi >= 2) {
    attributes.handled_access_fs |= LANDLOCK_ACCESS_FS_REFER;
  }
  if (abi >= 3) {
    attributes.handled_access_fs |= kAccessFsTruncate;
  }
  if (abi >= 5) {
    attributes.handled_access_fs |= kAccessFsIoctlDev;
  }
  // Connecting is left to the filter: a proxy may listen on any port. Listening is not
  // part of a download.
  if (abi >= 4) {
    attributes.handled_access_net = kAccessNetBindTcp;
  }
  if (abi >= 6) {
    attributes.scoped = kScopeAbstractUnixSocket | kScopeSignal;
  }
  const Descriptor ruleset(
      static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, sizeof(attributes), 0)));
  if (ruleset.Get() < 0) {
    return Failed("landlock_create_ruleset");
  }
  for (const char* path : kReadablePaths) {
    const Descriptor place(open(path, O_PATH | O_CLOEXEC));
    struct stat status {};
    if (place.Get() < 0 || fstat(place.Get(), &status) != 0) {
      continue;
    }
    landlock_path_beneath_attr rule{};
    rule.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE;
    if (S_ISDIR(status.st_mode)) {
      rule.allowed_access |= LANDLOCK_ACCESS_FS_READ_DIR;
    }
    rule.parent_fd = place.Get();
    if (syscall(SYS_landlock_add_rule, ruleset.Get(), LANDLOCK_RULE_PATH_BENEATH, &rule, 0) != 0) {
      return Failed("landlock_add_rule");
    }
  }
  if (syscall(SYS_landlock_restrict_self, ruleset.Get(), 0) != 0) {
    return Failed("landlock_restrict_self");
  }
  limited = true;
  return std::nullopt;
}

struct FilterDeleter {
  void operator()(void* filter) const { seccomp_release(filter); }
};

// The system calls of a download: memory and threads (libcurl resolves names on a
// thread of its own), descriptors it already has or opens for reading, sockets to the
// server, the proxy and the resolver, time, randomness for TLS, and signals to itself
// (abort, the fatal-signal trace). Anything else fails with EPERM rather than killing
// the helper, so a library that merely probes for a call goes on as on an older kernel,
// and the download still fails in an ordinary way where it needed the call.
constexpr std::array kAllowedCalls = {
    "read",
    "write",
    "readv",
    "writev",
    "pread64",
    "close",
    "fstat",
    "newfstatat",
    "statx",
    "stat",
    "lstat",
    "lseek",
    "access",
    "faccessat",
    "faccessat2",
    "readlink",
    "readlinkat",
    "getdents64",
    "getcwd",
    "fcntl",
    "dup",
    "mmap",
    "munmap",
    "mprotect",
    "mremap",
    "brk",
    "madvise",
    "futex",
    "futex_waitv",
    "set_robust_list",
    "get_robust_list",
    "rseq",
    "set_tid_address",
    "sched_yield",
    "sched_getaffinity",
    "exit",
    "exit_group",
    "getpid",
    "gettid",
    "getppid",
    "getuid",
    "geteuid",
    "getgid",
    "getegid",
    "getresuid",
    "getresgid",
    "getgroups",
    "uname",
    "sysinfo",
    "getrlimit",
    "prlimit64",
    "getrusage",
    "rt_sigaction",
    "rt_sigprocmask",
    "rt_sigreturn",
    "sigaltstack",
    "getrandom",
    "clock_gettime",
    "clock_getres",
    "clock_nanosleep",
    "nanosleep",
    "gettimeofday",
    "time",
    "poll",
    "ppoll",
    "select",
    "pselect6",
    "epoll_create1",
    "epoll_ctl",
    "epoll_wait",
    "epoll_pwait",
    "eventfd2",
    "pipe2",
    "socketpair",
    "connect",
    "bind",
    "getsockname",
    "getpeername",
    "setsockopt",
    "getsockopt",
    "sendto",
    "recvfrom",
    "sendmsg",
    "recvmsg",
    "sendmmsg",
    "recvmmsg",
    "shutdown",
    "fstatfs",
    "membarrier",
};

bool AllowByName(scmp_filter_ctx filter, const char* name) {
  const int call = seccomp_syscall_resolve_name(name);
  // A call this architecture does not have (stat on arm64) needs no rule.
  return call == __NR_SCMP_ERROR || seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
}

std::optional<Confinement> InstallFilter() {
  const std::unique_ptr<void, FilterDeleter> owned(seccomp_init(SCMP_ACT_ERRNO(EPERM)));
  scmp_filter_ctx filter = owned.get();
  if (filter == nullptr) {
    errno = ENOMEM;
    return Failed("seccomp_init");
  }
  bool added = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
  for (const char* name : kAllowedCalls) {
    added = added && AllowByName(filter, name);
  }
  // Files are opened for reading only: no writing, creating or truncating.
  constexpr scmp_datum_t kWriting = O_ACCMODE | O_CREAT | O_TRUNC;
  added = added && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(openat), 1,
                                    ArgumentIs(2, SCMP_CMP_MASKED_EQ, kWriting, 0)) == 0;
  const int open_call = seccomp_syscall_resolve_name("open");
  if (open_call != __NR_SCMP_ERROR) {
    added = added && seccomp_rule_add(filter, SCMP_ACT_ALLOW, open_call, 1,
                                      ArgumentIs(1, SCMP_CMP_MASKED_EQ, kWriting, 0)) == 0;
  }
  // Threads, but no new processes. glibc tries clone3 first and takes clone when the
  // kernel says it has none; clone3's flags lie in memory, where a filter cannot look.
  added = added &&
          seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(clone), 1,
                           ArgumentIs(0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)) == 0 &&
          seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
  // Internet sockets for the server and the proxy, local ones for the name service
  // daemons, netlink for the resolver's look at the machine's addresses.
  for (const int domain : {AF_INET, AF_INET6, AF_UNIX, AF_NETLINK}) {
    added = added &&
            seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(socket), 1,
                             ArgumentIs(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(domain))) == 0;
  }
  // The resolver asks how much a datagram socket holds, and sockets are made
  // non-blocking; no other device or socket control.
  for (const unsigned long request : {FIONREAD, FIONBIO}) {
    added = added && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(ioctl), 1,
                                      ArgumentIs(1, SCMP_CMP_EQ, request)) == 0;
  }
  // Signals only to itself: abort() and the fatal-signal trace raise theirs.
  added = added &&
          seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                           ArgumentIs(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid()))) == 0;
  if (!added) {
    errno = EINVAL;
    return Failed("seccomp_rule_add");
  }
  const int loaded = seccomp_load(filter);
  if (loaded != 0) {
    errno = -loaded;
    return Failed("seccomp_load");
  }
  return std::nullopt;
}

}  // namespace

Confinement ConfineDownloadHelper() {
  int parent_death_signal = 0;
  if (prctl(PR_GET_PDEATHSIG, &parent_death_signal, 0, 0, 0) != 0) {
    return Failed("PR_GET_PDEATHSIG");
  }
  const pid_t parent = getppid();
  if (auto failed = DropCapabilityBounds()) {
    return *failed;
  }
  if (auto failed = BecomeDownloadUser()) {
    return *failed;
  }
  // A change of user clears the parent-death signal; a parent that died meanwhile is
  // caught by the second look.
  if (parent_death_signal != 0 &&
      (prctl(PR_SET_PDEATHSIG, parent_death_signal, 0, 0, 0) != 0 || getppid() != parent)) {
    errno = ESRCH;
    return Failed("PR_SET_PDEATHSIG");
  }
  if (auto failed = DropCapabilities()) {
    return *failed;
  }
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    return Failed("PR_SET_NO_NEW_PRIVS");
  }
  Confinement result;
  if (auto failed = LimitFileSystem(result.file_system_limited)) {
    return *failed;
  }
  if (auto failed = InstallFilter()) {
    return *failed;
  }
  result.confined = true;
  return result;
}

}  // namespace orx::linux_impl
