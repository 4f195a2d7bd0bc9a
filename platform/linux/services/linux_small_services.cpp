/*
 * Serves three independent needs of the Linux program: texts looked up by id in a compiled-in
 * table, a sleeping pause, and a version check. The version check turns the kernel release into a
 * Windows-style major number and compares that with the requested version.
 */
#include "platform/linux/services/linux_small_services.h"

#include <sys/utsname.h>

#include <algorithm>
#include <thread>

#include "base/decimal_text.h"
#include "resources/string_table_data.h"

namespace orx {

// Binary search, so the table must be sorted by ascending id. An unknown id gives an empty text.
std::u16string BuiltInStringTable::Load(int id) const {
  using resources::kStringTableEntries;
  using resources::kStringTableEntryCount;
  using resources::StringTableEntry;
  const StringTableEntry* begin = kStringTableEntries;
  const StringTableEntry* end = kStringTableEntries + kStringTableEntryCount;
  const StringTableEntry* found = std::lower_bound(
      begin, end, id, [](const StringTableEntry& entry, int wanted) { return entry.id < wanted; });
  // lower_bound stops at the first id not below the wanted one, so the end test must precede the
  // dereference.
  if (found == end || found->id != id) {
    return {};
  }
  return std::u16string(found->text);
}

void SleepingPauser::Pause(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

bool LinuxVersionTest::KernelIsModernEnough(std::string_view release) {
  const std::optional<std::uint64_t> major =
      WholeUnsignedDecimal(release.substr(0, release.find_first_not_of("0123456789")));
  return major && *major >= 3;
}

bool LinuxVersionTest::IsAtLeast(int major, int minor, int service_pack_major) const {
  utsname names{};
  if (uname(&names) != 0) {
    return true;  // a system that cannot name its kernel is not refused for it
  }
  // A modern kernel stands for the newest Windows generation the checks know (10.0).
  const bool modern = KernelIsModernEnough(names.release);
  const int equivalent_major = modern ? 10 : 5;
  if (equivalent_major != major) {
    return equivalent_major > major;
  }
  // Equal majors: 10.0 passes, 10.1 does not.
  return minor <= 0 && service_pack_major <= 0;
}

}  // namespace orx
