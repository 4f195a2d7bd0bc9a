// The ioctl requests of the two disk channels, built inside the command memory: the
// request structure, the command bytes, the answer and the sense all lie in memory that
// lives as long as the process, none of it on the caller's stack.
#ifndef ORX_PLATFORM_LINUX_DEVICES_COMMAND_REQUESTS_H
#define ORX_PLATFORM_LINUX_DEVICES_COMMAND_REQUESTS_H

#include <linux/nvme_ioctl.h>
#include <scsi/sg.h>

#include <cstddef>

#include "platform/linux/devices/command_memory.h"
#include "platform/linux/parsing/ata_pass_through.h"
#include "platform/linux/parsing/nvme_admin.h"

namespace orx::linux_impl {

// The sense bytes an SG_IO request takes: every sense format the translators return fits.
inline constexpr std::size_t kSgIoSenseLength = 32;

// The SG_IO request for `cdb` with an answer of `data_length` bytes (0: a non-data
// command). Nothing when the answer would not fit the memory.
[[nodiscard]] sg_io_hdr_t* PrepareSgIo(const CommandMemory& memory, const AtaPassThroughCdb& cdb,
                                       std::size_t data_length);

// The NVMe admin request for `request` with an answer of `data_length` bytes. Nothing
// when the answer would not fit the memory.
[[nodiscard]] nvme_admin_cmd* PrepareNvmeAdmin(const CommandMemory& memory,
                                               const NvmeAdminRequest& request,
                                               std::size_t data_length);

}  // namespace orx::linux_impl

#endif  // ORX_PLATFORM_LINUX_DEVICES_COMMAND_REQUESTS_H
