// The attributes and file actions of a posix_spawn, owned so that every way out releases
// them. Each caller adds its own, then closes everything but the standard streams: the
// display connection, the report and every other descriptor stay in this program.
#ifndef ORX_PLATFORM_LINUX_SERVICES_SPAWN_SETUP_H
#define ORX_PLATFORM_LINUX_SERVICES_SPAWN_SETUP_H

#include <spawn.h>
#include <unistd.h>

namespace orx::linux_impl {

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The last file action: the actions run in order, so descriptors moved onto the
  // standard streams must be moved before.
  void CloseAllButStandardStreams() {
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }

  [[nodiscard]] posix_spawnattr_t* Attributes() { return &attributes_; }
  [[nodiscard]] posix_spawn_file_actions_t* Actions() { return &actions_; }
  [[nodiscard]] const posix_spawnattr_t* Attributes() const { return &attributes_; }
  [[nodiscard]] const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_{};
  posix_spawn_file_actions_t actions_{};
};

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_SERVICES_SPAWN_SETUP_H
