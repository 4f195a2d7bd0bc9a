#include "platform/linux/services/rpm_library.h"

#include <dlfcn.h>

#include <optional>

namespace orx::linux_impl {
namespace {

// The soname of the librpm the program was built against, from the build.
#ifndef ORX_RPM_SONAME
#error "ORX_RPM_SONAME names the librpm to open"
#endif
constexpr const char* kRpmLibrary = ORX_RPM_SONAME;

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<RpmLibrary> Open() {
  // By soname, as the dynamic linker would have found it; librpmio comes along as its
  // dependency, and the lookups below search both.
  void* library = dlopen(kRpmLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return std::nullopt;
  }
  RpmLibrary rpm{};
  const bool complete = Find(library, "rpmlogSetMask", rpm.log_set_mask) &&
                        Find(library, "rpmReadConfigFiles", rpm.read_config_files) &&
                        Find(library, "rpmPushMacro", rpm.push_macro) &&
                        Find(library, "rpmPopMacro", rpm.pop_macro) &&
                        Find(library, "rpmtsCreate", rpm.create_transaction_set) &&
                        Find(library, "rpmtsFree", rpm.free_transaction_set) &&
                        Find(library, "rpmtsSetRootDir", rpm.set_root_dir) &&
                        Find(library, "rpmtsOpenDB", rpm.open_database) &&
                        Find(library, "rpmtsInitIterator", rpm.init_iterator) &&
                        Find(library, "rpmdbNextIterator", rpm.next_header) &&
                        Find(library, "rpmdbFreeIterator", rpm.free_iterator) &&
                        Find(library, "headerGetString", rpm.header_string);
  if (!complete) {
    return std::nullopt;
  }
  return rpm;
}

}  // namespace

const RpmLibrary* OpenRpmLibrary() {
  static const std::optional<RpmLibrary> library = Open();
  return library ? &*library : nullptr;
}

}  // namespace orx::linux_impl
