#include "platform/linux/readers/rpm_database.h"

#include <fcntl.h>

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/linux/readers/rpm_library.h"
#include "platform/linux/readers/system_files.h"

namespace orx::linux_impl {
namespace {

// Newer systems first: where both exist, /var/lib/rpm is a link to the other.
constexpr std::array<std::string_view, 2> kDatabaseFolders = {"/usr/lib/sysimage/rpm",
                                                              "/var/lib/rpm"};
// The file each of librpm's back ends keeps the packages in (SQLite, NDB, Berkeley DB).
constexpr std::array<std::string_view, 3> kDatabaseFiles = {"rpmdb.sqlite", "Packages.db",
                                                            "Packages"};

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

std::optional<std::filesystem::path> FindRpmDatabase(const std::filesystem::path& root) {
  for (const std::string_view place : kDatabaseFolders) {
    const std::filesystem::path folder = Below(root, place);
    for (const std::string_view file : kDatabaseFiles) {
      // An empty file is no database; librpm would also leave its failed opening's
      // SQLite connection behind.
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(folder / file, error);
      if (!error && size > 0) {
        return folder;
      }
    }
  }
  return std::nullopt;
}

bool ReadRpmDatabase(const std::filesystem::path& folder,
                     const std::function<void(const RpmPackage&)>& visit) {
  const std::lock_guard<std::mutex> hold(LibraryLock());
  const RpmLibrary* rpm = ConfiguredLibraryOnce();
  if (rpm == nullptr) {
    return false;
  }
  const DatabasePathMacro database_path(*rpm, std::filesystem::absolute(folder));
  const std::unique_ptr<rpmts_s, TransactionSetFree> set(rpm->create_transaction_set(),
                                                         TransactionSetFree{rpm});
  if (!set || rpm->set_root_dir(set.get(), "/") != 0 ||
      rpm->open_database(set.get(), O_RDONLY) != 0) {
    return false;
  }
  const std::unique_ptr<rpmdbMatchIterator_s, IteratorFree> packages(
      rpm->init_iterator(set.get(), RPMDBI_PACKAGES, nullptr, 0), IteratorFree{rpm});
  if (!packages) {
    return false;
  }
  while (Header header = rpm->next_header(packages.get())) {
    RpmPackage package;
    package.name = TagText(*rpm, header, RPMTAG_NAME).value_or("");
    if (package.name.empty() || package.name == "gpg-pubkey") {
      continue;  // the imported signing keys are stored as pseudo-packages
    }
    const std::optional<std::string> version = TagText(*rpm, header, RPMTAG_VERSION);
    const std::optional<std::string> release = TagText(*rpm, header, RPMTAG_RELEASE);
    package.version = version.value_or("");
    if (release) {
      package.version += "-" + *release;
    }
    package.vendor = TagText(*rpm, header, RPMTAG_VENDOR);
    package.packager = TagText(*rpm, header, RPMTAG_PACKAGER);
    visit(package);
  }
  return true;
}

}  // namespace orx::linux_impl
