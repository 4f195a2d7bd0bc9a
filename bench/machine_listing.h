// Reads every class and source of the Linux platform layer once and writes what it
// found as plain text: the subject of the side-by-side timing against lshw, and a quick
// way to compare the values with lsblk, findmnt and the files under /proc and /etc.
#ifndef ORX_BENCH_MACHINE_LISTING_H
#define ORX_BENCH_MACHINE_LISTING_H

#include <ostream>

#include "platform/linux/linux_machine.h"

namespace orx::bench {

// Every management class of both namespaces, both software views, the firmware probe,
// the drive letters with sector 0 of each disk, and the SMART capability of each drive.
// Returns the number of items read, so a benchmark can keep the work from being dropped.
std::size_t ListMachine(const LinuxMachine& machine, std::ostream* out);

}  // namespace orx::bench

#endif  // ORX_BENCH_MACHINE_LISTING_H
