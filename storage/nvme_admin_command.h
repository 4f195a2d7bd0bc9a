// The two NVMe admin commands the health figures need, each naming the page it answers
// with. Every system's adapter translates them (Linux into its admin ioctl, Windows into
// the storage driver's protocol query).
#ifndef ORX_STORAGE_NVME_ADMIN_COMMAND_H
#define ORX_STORAGE_NVME_ADMIN_COMMAND_H

#include <cstdint>

#include "storage/nvme_pages.h"

namespace orx {

// Identify (opcode 06h) with CNS 01h: the controller's data structure.
struct NvmeIdentifyController {
  using Page = NvmeIdentifyControllerPage;
  static constexpr std::uint8_t kOpcode = 0x06;
  static constexpr std::uint32_t kNamespace = 0;
  static constexpr std::uint8_t kCns = 0x01;
  // Command dword 10: the CNS in bits 7:0.
  [[nodiscard]] static constexpr std::uint32_t Cdw10() { return kCns; }
};

// Get Log Page (opcode 02h) for the SMART / Health Information log (02h), which belongs
// to the controller as a whole rather than to one namespace.
struct NvmeGetHealthLog {
  using Page = NvmeHealthLogPage;
  static constexpr std::uint8_t kOpcode = 0x02;
  static constexpr std::uint32_t kNamespace = 0xFFFFFFFF;
  static constexpr std::uint8_t kLogIdentifier = 0x02;
  // Command dword 10: the log identifier, and in bits 31:16 the number of dwords to
  // transfer less one (NUMDL).
  [[nodiscard]] static constexpr std::uint32_t Cdw10() {
    constexpr std::uint32_t kDwords = sizeof(Page) / 4;
    return kLogIdentifier | ((kDwords - 1) << 16U);
  }
};

}  // namespace orx

#endif  // ORX_STORAGE_NVME_ADMIN_COMMAND_H
