#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orx::testing {

namespace {

// Tries before giving up; names come from a random source, so a clash is already rare.
constexpr int kNameAttempts = 100;

}  // namespace

TempDir::TempDir() {
  // create_directory answers false for a folder that is already there, so a name that
  // another test process took at the same moment is never shared.
  std::random_device entropy;
  std::uniform_int_distribution<unsigned long long> name;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path candidate = base / ("orx-test-" + std::to_string(name(entropy)));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      // Only the owner may look inside, as a temporary folder of mkdtemp would allow.
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be created in " + base.string());
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace orx::testing
