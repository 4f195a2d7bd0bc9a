// NVMe health through the storage driver's protocol-specific query. Wine does not answer
// the query, so the replies of a real driver are built here around the fixture pages
// (built by hand to the NVMe layout, tests/fixtures/README.md); on Wine itself the drive
// must come out as no NVMe drive at all, which sends it on to the SMART path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "inventory/nvme_health.h"
#include "platform/win32/nvme_protocol_query.h"
#include "platform/win32/win32_physical_drives.h"
#include "support/fixture_page.h"

namespace orx {
namespace {

using namespace nvme_query;

// Checks the NVMe query from both ends: the request bytes that BuildNvmeQuery lays out, and how
// Win32NvmeDevice turns a driver's reply into a page or into nothing. NvmeDriver takes the
// driver's place behind DeviceControl: it reads the data type from the request, has DriverReply
// wrap the matching fixture page, and lets a test spoil or shorten the result. The specific block
// has its own offset constant for requests and for replies, and the two must not be mixed up. The
// last test goes through Win32PhysicalDrives on Wine itself.
constexpr std::size_t kDescriptorVersion = 0;
constexpr std::size_t kDescriptorSize = 4;

// Copies in the machine's own byte order, and memcpy makes any alignment of `at` acceptable.
// Nothing is bounds-checked: at + 4 must not exceed the size of the span.
std::uint32_t Field(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

void SetField(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The reply a driver gives: the descriptor, then the page right after the specific block.
std::vector<std::uint8_t> DriverReply(std::span<const std::uint8_t> request,
                                      std::span<const std::uint8_t> page) {
  // As long as the request, which already has room for the page, and zero-filled. The page must
  // fit behind kDescriptorBytes, since the copy below does not check.
  std::vector<std::uint8_t> reply(request.size());
  SetField(reply, kDescriptorVersion, kDescriptorBytes);
  SetField(reply, kDescriptorSize, kDescriptorBytes);
  // The block is echoed from the request, so its data offset and length still describe the page.
  // That offset counts from the start of the block, not of the reply.
  std::copy_n(request.begin() + kRequestSpecificDataOffset, kSpecificDataBytes,
              reply.begin() + kReplySpecificDataOffset);
  std::copy(page.begin(), page.end(), reply.begin() + kDescriptorBytes);
  return reply;
}

// Answers the two queries from the fixture pages; a changed reply can be slipped in.
class NvmeDriver final : public DeviceControl {
 public:
  bool Control(std::uint32_t code, std::span<const std::uint8_t> input,
               std::span<std::uint8_t> output, std::uint32_t& returned) override {
    // Recorded before the checks, so refused requests are kept too.
    requests.emplace_back(input.begin(), input.end());
    if (code != kQueryPropertyCode || output.size() != input.size()) {
      return false;
    }
    const bool health =
        Field(input, kRequestSpecificDataOffset + kDataType) == 2;  // NVMeDataTypeLogPage
    std::vector<std::uint8_t> reply =
        health ? DriverReply(input, testing::NvmeHealthPage("health-critical-warning.hex"))
               : DriverReply(input, testing::NvmeIdentifyPage());
    // An empty std::function would throw when called; a case that gives nullptr leaves the reply
    // as it is.
    if (spoil) {
      spoil(reply);
    }
    std::copy_n(reply.begin(), std::min(reply.size(), output.size()), output.begin());
    // Only the reported count shrinks; the bytes are still copied in full, so the device has to go
    // by `returned` to notice. cut_short must not exceed the reply size, or the subtraction wraps.
    returned = static_cast<std::uint32_t>(reply.size() - cut_short);
    return true;
  }
  std::vector<std::vector<std::uint8_t>> requests;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
  std::size_t cut_short = 0;
};

TEST(NvmeQuery, RequestsAreTheDocumentedProtocolQueries) {
  struct Case {
    std::vector<std::uint8_t> request;
    std::uint32_t data_type, request_value, page_bytes;
  };
  for (const Case& c : {Case{BuildNvmeQuery(NvmeGetHealthLog{}), 2, 0x02, 512},
                        Case{BuildNvmeQuery(NvmeIdentifyController{}), 1, 0x01, 4096}}) {
    const std::vector<std::uint8_t>& request = c.request;
    const auto specific = std::span(request).subspan(kRequestSpecificDataOffset);
    EXPECT_EQ(request.size(), kRequestSpecificDataOffset + kSpecificDataBytes + c.page_bytes);
    EXPECT_EQ(Field(request, 0), 50U);              // StorageDeviceProtocolSpecificProperty
    EXPECT_EQ(Field(request, 4), 0U);               // PropertyStandardQuery
    EXPECT_EQ(Field(specific, kProtocolType), 3U);  // ProtocolTypeNvme
    EXPECT_EQ(Field(specific, kDataType), c.data_type);
    EXPECT_EQ(Field(specific, kRequestValue), c.request_value);
    EXPECT_EQ(Field(specific, kRequestSubValue), 0U);
    // The page follows the specific block directly, so its offset from the start of that block
    // equals the size of the block.
    EXPECT_EQ(Field(specific, kDataOffset), kSpecificDataBytes);
    EXPECT_EQ(Field(specific, kDataLength), c.page_bytes);
  }
}

TEST(Win32NvmeDevice, TurnsTheDriversRepliesIntoHealthFigures) {
  auto driver = std::make_unique<NvmeDriver>();
  Win32NvmeDevice device(std::move(driver));
  PhysicalDriveInfo drive;
  ASSERT_TRUE(ReadNvmeHealth(device, drive));
  // The expected figures come from the same parsers fed directly with the fixture pages, so a
  // difference points to the query and reply handling and not to the parsing.
  PhysicalDriveInfo expected;
  ApplyNvmeIdentify(ParseNvmeIdentifyPage(testing::NvmeIdentifyPage()), expected);
  ApplyNvmeHealthLog(ParseNvmeHealthLog(testing::NvmeHealthPage("health-critical-warning.hex")),
                     expected);
  // Keeps the comparison below from passing with two empty models.
  EXPECT_FALSE(drive.SmartModel.empty());
  EXPECT_EQ(drive.SmartModel, expected.SmartModel);
  EXPECT_EQ(drive.SmartFirmware, expected.SmartFirmware);
  EXPECT_EQ(drive.Temperature, expected.Temperature);
  EXPECT_EQ(drive.PowerOnHours, expected.PowerOnHours);
  EXPECT_EQ(drive.ReallocatedSectors, expected.ReallocatedSectors);
  EXPECT_EQ(device.Execute(NvmeGetHealthLog{}),
            testing::NvmeHealthPage("health-critical-warning.hex"));
}

TEST(Win32NvmeDevice, AReplyThatDoesNotHoldExactlyThePageIsNoPage) {
  const std::size_t length_at = kReplySpecificDataOffset + kDataLength;
  const std::size_t offset_at = kReplySpecificDataOffset + kDataOffset;
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    std::size_t cut_short;
  };
  // Each row breaks one thing in an otherwise good reply. The wrapping offset matters because
  // 0xFFFFFF00 + 512 is 0x100 in 32 bits, which would pass a plain bounds check. Offset 0 would
  // point at the specific block instead of the page. The last row leaves
  // kRequestSpecificDataOffset - 1 returned bytes, since the reply is as long as the request.
  const Case cases[] = {
      {"data ends past the reply", [&](auto& r) { SetField(r, offset_at, kSpecificDataBytes + 1); },
       0},
      {"offset wraps around", [&](auto& r) { SetField(r, offset_at, 0xFFFFFF00U); }, 0},
      {"offset inside the descriptor", [&](auto& r) { SetField(r, offset_at, 0); }, 0},
      {"length shorter than the page", [&](auto& r) { SetField(r, length_at, 511); }, 0},
      {"length longer than the page", [&](auto& r) { SetField(r, length_at, 513); }, 0},
      {"descriptor not filled in", [&](auto& r) { SetField(r, kDescriptorVersion, 0); }, 0},
      {"fewer bytes returned than the page needs", nullptr, 1},
      {"not even a descriptor returned", nullptr, 512 + kSpecificDataBytes + 1},
  };
  for (const Case& c : cases) {
    auto driver = std::make_unique<NvmeDriver>();
    // The driver has to be set up before it is moved into the device, which owns it from then on.
    driver->spoil = c.spoil;
    driver->cut_short = c.cut_short;
    Win32NvmeDevice device(std::move(driver));
    EXPECT_FALSE(device.Execute(NvmeGetHealthLog{}).has_value()) << c.what;
  }
}

TEST(Win32PhysicalDrives, OnWineNoDriveAnswersAsNvme) {
  Win32PhysicalDrives drives;
  // Wine opens drive 0 but does not answer the protocol query; drive 7 does not exist.
  EXPECT_EQ(drives.OpenNvmeDevice(0), nullptr);
  // A drive that is missing and one that does not answer the query look the same to the caller:
  // both give a null device.
  EXPECT_EQ(drives.OpenNvmeDevice(7), nullptr);
  // So drive 0 still gets its ATA device.
  EXPECT_NE(drives.OpenAtaDevice(0), nullptr);
}

}  // namespace
}  // namespace orx
