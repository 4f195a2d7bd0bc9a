/*
 * Runs two openssl processes in turn in one folder: the first makes a key and a certificate and
 * must succeed, the second serves the folder until the object is destroyed. The constructor learns
 * the port by polling the second process's log, so it returns only once the port is known. The
 * process id ties the parts together: whoever ends the server, a failing constructor or the
 * destructor, also reaps it.
 */
#include "support/self_signed_tls_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace orx::testing {
namespace {

// Covers the wait for the port announcement, not the making of the certificate.
constexpr std::chrono::seconds kStartLimit{20};

// Starts `arguments` (found on PATH) in `folder` with its output in `log`.
pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
            const std::filesystem::path& log) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    // The pointers borrow from `arguments`, which outlives the spawn call; the list must end with
    // a null pointer.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they are added, so names opened later, like the
  // arguments' own relative names, are looked up in `folder`.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Has to follow the opening of the log, so that error output lands there too.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

bool RunToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  const pid_t pid = Start(arguments, folder, folder / "openssl-req.log");
  int status = 0;
  // The test on `pid` comes first because waitpid with -1 would wait for any child. Death by a
  // signal counts as failure, as does a nonzero exit code.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer(std::filesystem::path folder)
    : folder_(std::move(folder)) {
  if (!RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                 "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days", "1", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                folder_)) {
    throw std::runtime_error("openssl could not make a certificate");
  }
  // Port 0: the system picks a free port, which the server announces as "ACCEPT".
  const std::filesystem::path log = folder_ / "s_server.log";
  pid_ = Start({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", "cert.pem", "-key",
                "key.pem", "-HTTP"},
               folder_, log);
  if (pid_ <= 0) {
    throw std::runtime_error("openssl s_server could not be started");
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  constexpr std::string_view kAnnouncement = "ACCEPT 127.0.0.1:";
  while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    const std::string output = ReadBytes(log);
    const std::size_t at = output.find(kAnnouncement);
    // The whole line, not a port number still being written.
    if (at != std::string::npos && output.find('\n', at) != std::string::npos) {
      const char* digits = output.data() + at + kAnnouncement.size();
      std::from_chars(digits, output.data() + output.size(), port_);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (port_ == 0) {
    // The destructor does not run for an object whose constructor throws, so the child has to be
    // ended and reaped here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("openssl s_server did not announce its port");
  }
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string SelfSignedTlsServer::Url(std::string_view file) const {
  return "https://127.0.0.1:" + std::to_string(port_) + "/" + std::string(file);
}

}  // namespace orx::testing
