// An NVMe controller that answers the two admin reads with fixture pages, in place of
// the ioctl, and the opener that hands it out.
#ifndef ORX_TESTS_PLATFORM_LINUX_REPLAYING_NVME_H
#define ORX_TESTS_PLATFORM_LINUX_REPLAYING_NVME_H

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/parsing/nvme_admin.h"
#include "support/fixture_page.h"

namespace orx::testing {

class ReplayingNvmeOpener final : public NvmeAdminOpener {
 public:
  // `health_page` names a file of tests/fixtures/linux/nvme; empty: the controller
  // refuses every command.
  explicit ReplayingNvmeOpener(std::string health_page) : health_page_(std::move(health_page)) {}

  std::unique_ptr<NvmeAdminChannel> Open(const std::filesystem::path& device) override {
    opened.push_back(device);
    return std::make_unique<Controller>(*this);
  }

  std::vector<std::filesystem::path> opened;
  std::vector<std::pair<NvmeAdminRequest, std::size_t>> sent;  // request, buffer size

 private:
  class Controller final : public NvmeAdminChannel {
   public:
    explicit Controller(ReplayingNvmeOpener& owner) : owner_(owner) {}
    bool Execute(const NvmeAdminRequest& request, std::span<std::uint8_t> data_in) override {
      owner_.sent.emplace_back(request, data_in.size());
      if (owner_.health_page_.empty()) {
        return false;
      }
      if (request == AdminRequestOf(NvmeGetHealthLog{}) &&
          data_in.size() == sizeof(NvmeHealthLogPage)) {
        const NvmeHealthLogPage page = NvmeHealthPage(owner_.health_page_);
        std::copy(page.begin(), page.end(), data_in.begin());
        return true;
      }
      if (request == AdminRequestOf(NvmeIdentifyController{}) &&
          data_in.size() == sizeof(NvmeIdentifyControllerPage)) {
        const NvmeIdentifyControllerPage page = NvmeIdentifyPage();
        std::copy(page.begin(), page.end(), data_in.begin());
        return true;
      }
      return false;
    }

   private:
    ReplayingNvmeOpener& owner_;
  };

  std::string health_page_;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_PLATFORM_LINUX_REPLAYING_NVME_H
