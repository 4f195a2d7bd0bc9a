#include "platform/linux/services/rpm_packages.h"

#include <fcntl.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/linux/services/rpm_library.h"

namespace orx::linux_impl {
namespace {

// librpm keeps its configuration and macros in process-wide state: it is set up once
// and every database read holds the lock, so two scans never change the macros at once.
std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

// Nothing when librpm is missing or cannot be set up.
const RpmLibrary* ConfiguredLibraryOnce() {
  static const RpmLibrary* const configured = []() -> const RpmLibrary* {
    const RpmLibrary* rpm = OpenRpmLibrary();
    if (rpm == nullptr) {
      return nullptr;
    }
    // Errors of a database that cannot be read would otherwise land on the terminal
    // front end's screen; the caller decides what an unread database means.
    (void)rpm->log_set_mask(RPMLOG_UPTO(RPMLOG_PRI(RPMLOG_CRIT)));
    return rpm->read_config_files(nullptr, nullptr) == 0 ? rpm : nullptr;
  }();
  return configured;
}

// Macro values are expanded: a literal % must be doubled.
std::string MacroLiteral(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    escaped.push_back(c);
    if (c == '%') {
      escaped.push_back('%');
    }
  }
  return escaped;
}

std::optional<std::string> TagText(const RpmLibrary& rpm, Header header, rpmTagVal tag) {
  const char* text = rpm.header_string(header, tag);
  if (text == nullptr) {
    return std::nullopt;
  }
  return std::string(text);
}

struct TransactionSetFree {
  const RpmLibrary* rpm;
  void operator()(rpmts set) const { rpm->free_transaction_set(set); }
};
struct IteratorFree {
  const RpmLibrary* rpm;
  void operator()(rpmdbMatchIterator iterator) const { rpm->free_iterator(iterator); }
};

// The database path as a macro for the duration of one read.
class DatabasePathMacro {
 public:
  DatabasePathMacro(const RpmLibrary& rpm, const std::filesystem::path& folder) : rpm_(rpm) {
    rpm_.push_macro(nullptr, "_dbpath", nullptr, MacroLiteral(folder.string()).c_str(),
                    RMIL_CMDLINE);
  }
  ~DatabasePathMacro() { rpm_.pop_macro(nullptr, "_dbpath"); }
  DatabasePathMacro(const DatabasePathMacro&) = delete;
  DatabasePathMacro& operator=(const DatabasePathMacro&) = delete;

 private:
  const RpmLibrary& rpm_;
};

}  // namespace

std::optional<std::vector<PackageRecord>> ReadRpmPackages(const std::filesystem::path& folder) {
  const std::lock_guard<std::mutex> hold(LibraryLock());
  const RpmLibrary* rpm = ConfiguredLibraryOnce();
  if (rpm == nullptr) {
    return std::nullopt;
  }
  const DatabasePathMacro database_path(*rpm, std::filesystem::absolute(folder));
  const std::unique_ptr<rpmts_s, TransactionSetFree> set(rpm->create_transaction_set(),
                                                         TransactionSetFree{rpm});
  if (!set || rpm->set_root_dir(set.get(), "/") != 0 ||
      rpm->open_database(set.get(), O_RDONLY) != 0) {
    return std::nullopt;
  }
  const std::unique_ptr<rpmdbMatchIterator_s, IteratorFree> packages(
      rpm->init_iterator(set.get(), RPMDBI_PACKAGES, nullptr, 0), IteratorFree{rpm});
  if (!packages) {
    return std::nullopt;
  }
  std::vector<PackageRecord> records;
  while (Header header = rpm->next_header(packages.get())) {
    PackageRecord package;
    package.id = TagText(*rpm, header, RPMTAG_NAME).value_or("");
    if (package.id.empty() || package.id == "gpg-pubkey") {
      continue;  // the imported signing keys are stored as pseudo-packages
    }
    package.name = package.id;
    // version-release, as rpm -q shows it (the epoch is left out)
    const std::optional<std::string> version = TagText(*rpm, header, RPMTAG_VERSION);
    const std::optional<std::string> release = TagText(*rpm, header, RPMTAG_RELEASE);
    package.version = version.value_or("");
    if (release) {
      *package.version += "-" + *release;
    }
    package.publisher = TagText(*rpm, header, RPMTAG_VENDOR);
    if (!package.publisher) {
      package.publisher = TagText(*rpm, header, RPMTAG_PACKAGER);
    }
    records.push_back(std::move(package));
  }
  return records;
}

}  // namespace orx::linux_impl
