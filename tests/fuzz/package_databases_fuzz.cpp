// The package databases behind the installed-software list. The first byte picks the
// file that the rest of the input replaces; the machine's other databases stay as
// captured.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "platform/linux/readers/system_files.h"
#include "platform/linux/services/linux_installed_software.h"

namespace {

struct Database {
  const char* machine;
  const char* file;
};

constexpr std::array<Database, 6> kDatabases{{
    {"desktop", "/var/lib/dpkg/status"},
    {"vm", "/lib/apk/db/installed"},
    {"arm-board", "/var/lib/pacman/local/nano-8.1-1/desc"},
    {"desktop", "/snap/hello/42/meta/snap.yaml"},
    {"desktop",
     "/var/lib/flatpak/app/org.example.Editor/x86_64/stable/5d1f0c2b/files/share/metainfo/"
     "org.example.Editor.metainfo.xml"},
    {"desktop", "/var/lib/flatpak/app/org.example.Editor/x86_64/stable/5d1f0c2b/metadata"},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const Database& database = kDatabases.at(data[0] % kDatabases.size());
  const std::filesystem::path root = orx::fuzzing::FixtureMachineCopy(database.machine);
  const std::filesystem::path file = orx::linux_impl::Below(root, database.file);
  // Put back afterwards, so that no input depends on the ones before it.
  const std::optional<std::string> captured = orx::linux_impl::ReadFileText(file);
  orx::fuzzing::WriteWholeFile(file, orx::fuzzing::AsText(data + 1, size - 1));
  orx::LinuxInstalledSoftware software(root);
  for (const orx::SoftwareView view : {orx::SoftwareView::kDefault, orx::SoftwareView::kWide64}) {
    software.Enumerate(view, [](const orx::InstalledItem& /*item*/) {});
  }
  orx::fuzzing::WriteWholeFile(file, captured.value_or(""));
  return 0;
}
