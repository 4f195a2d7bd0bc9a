/*
 * Adapts a raw admin channel to the typed NvmeDevice interface: every typed command becomes a
 * request through AdminRequestOf, goes out over the owned channel, and comes back as the page type
 * the command declares.
 */
#include "platform/linux/parsing/nvme_admin.h"

namespace orx {
namespace {

class AdminChannelDevice final : public NvmeDevice {
 public:
  explicit AdminChannelDevice(std::unique_ptr<NvmeAdminChannel> channel)
      : channel_(std::move(channel)) {}

  std::optional<NvmeIdentifyControllerPage> Execute(
      const NvmeIdentifyController& command) override {
    return Run(command);
  }
  std::optional<NvmeHealthLogPage> Execute(const NvmeGetHealthLog& command) override {
    return Run(command);
  }

 private:
  template <typename Command>
  std::optional<typename Command::Page> Run(const Command& command) {
    // The page itself is the receive buffer, so its size sets the transfer length; on failure it
    // is dropped, whatever was written to it.
    typename Command::Page page{};
    if (!channel_->Execute(AdminRequestOf(command), page)) {
      return std::nullopt;
    }
    return page;
  }

  std::unique_ptr<NvmeAdminChannel> channel_;
};

}  // namespace

std::unique_ptr<NvmeDevice> MakeNvmeDevice(std::unique_ptr<NvmeAdminChannel> channel) {
  if (!channel) {
    return nullptr;
  }
  return std::make_unique<AdminChannelDevice>(std::move(channel));
}

}  // namespace orx
