// librpm, opened on the first read of an RPM database instead of being linked: only an
// RPM system (one without a dpkg database) reads one, and everywhere else the program
// never maps librpm with its SQLite, Lua and libgcrypt (about 1 MiB).
#ifndef ORX_PLATFORM_LINUX_SERVICES_RPM_LIBRARY_H
#define ORX_PLATFORM_LINUX_SERVICES_RPM_LIBRARY_H

#include <rpm/header.h>
#include <rpm/rpmdb.h>
#include <rpm/rpmlib.h>
#include <rpm/rpmlog.h>
#include <rpm/rpmmacro.h>
#include <rpm/rpmts.h>

namespace orx::linux_impl {

// The functions of librpm (and its librpmio) that the database reader calls.
struct RpmLibrary {
  decltype(&rpmlogSetMask) log_set_mask;
  decltype(&rpmReadConfigFiles) read_config_files;
  decltype(&rpmPushMacro) push_macro;
  decltype(&rpmPopMacro) pop_macro;
  decltype(&rpmtsCreate) create_transaction_set;
  decltype(&rpmtsFree) free_transaction_set;
  decltype(&rpmtsSetRootDir) set_root_dir;
  decltype(&rpmtsOpenDB) open_database;
  decltype(&rpmtsInitIterator) init_iterator;
  decltype(&rpmdbNextIterator) next_header;
  decltype(&rpmdbFreeIterator) free_iterator;
  decltype(&headerGetString) header_string;
};

// Opened once per process and kept open (librpm does not support being unloaded).
// Nothing when the library is not installed or lacks one of the functions.
[[nodiscard]] const RpmLibrary* OpenRpmLibrary();

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_SERVICES_RPM_LIBRARY_H
