/*
 * Runs the inventory collection against a fake machine and checks the records it fills, the order
 * of its steps and pauses, and the code it ends with. The fixture tests go through PrecheckEngine,
 * which also drives a recorded result line and progress bar. Another test calls
 * CollectSystemInventory directly with a host of its own, to see the bare sequence of events and
 * to stop it at chosen points. The last two leave the collection aside and check the firmware mode
 * decision and the software entry rules by themselves.
 */
#include "inventory/collect_inventory.h"

#include <gtest/gtest.h>

#include "checks/precheck_engine.h"
#include "inventory/software_entry_rules.h"
#include "support/engine_fixture.h"

namespace orx {
namespace {

using testing::FakeInstance;
using testing::Text;

// The engine is built at the first Engine() call and then reused, so a test can arrange the fake
// machine first and afterwards read the inventory from the same engine that collected it.
class CollectInventoryTest : public testing::ProgramFolderTest {
 protected:
  CollectInventoryTest() { dir.Write("OrxConfig.ini", ""); }
  PrecheckEngine& Engine() {
    if (!engine_) {
      engine_ = std::make_unique<PrecheckEngine>(Services());
      engine_->Screen.ResultLine = &window.Text(ControlId::kResultLine);
      engine_->Screen.ProgressBar = &window.Progress();
    }
    return *engine_;
  }
  // Declared before engine_ so that it is destroyed after it: the engine's Screen holds pointers
  // into this window.
  testing::RecordingWindow window;
  std::unique_ptr<PrecheckEngine> engine_;
};

TEST_F(CollectInventoryTest, FillsEveryRecordAnnouncesEachStepAndPausesSevenTimes) {
  EXPECT_EQ(Engine().CollectInventory(), result::kSuccess);
  const SystemInventory& inventory = Engine().Inventory;
  EXPECT_EQ(inventory.Os.Caption, u"Microsoft Windows 10 Pro");
  EXPECT_EQ(inventory.Os.OSLanguage, 1033U);
  EXPECT_TRUE(inventory.Os.PAEEnabled);
  EXPECT_EQ(inventory.ComputerSystem.TotalPhysicalMemory, 8589934592);
  EXPECT_EQ(inventory.Processor.Architecture, 9U);
  EXPECT_FALSE(inventory.Bios.IsUefi);
  ASSERT_EQ(inventory.DiskDriveCount, 1U);
  EXPECT_TRUE(inventory.DiskDrives[0].HasBootSignature);
  EXPECT_EQ(inventory.DiskDrives[0].Mbr[2], 0x8E);
  // The field is compared as unsigned 32-bit, so -1234567 becomes 4294967296 - 1234567 =
  // 4293732729.
  EXPECT_EQ(inventory.DiskDrives[0].Signature, static_cast<std::uint32_t>(-1234567));
  EXPECT_EQ(inventory.LogicalDiskCount, 1U);
  EXPECT_EQ(inventory.LogicalDisks[0].FreeSpace, 214748364800);
  EXPECT_EQ(inventory.MemoryModuleCount, 1U);
  EXPECT_EQ(inventory.HotFixIDs, std::vector<std::u16string>{u"KB5005565"});
  EXPECT_EQ(inventory.Keyboard.Layout, u"00000409");
  // The update's entry (subkey KB...) is left out; both views are read.
  ASSERT_EQ(inventory.InstalledSoftwareCount, 2U);
  EXPECT_EQ(inventory.InstalledSoftware[1].DisplayName, u"Example Browser");

  // Eleven positions for the eleven steps, numbered 0 to 10: step n puts the bar at n * 10.
  EXPECT_EQ(window.bar.positions, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(window.lines.at(ControlId::kResultLine).history.at(7),
            u"Collecting Keyboard  Information");
  EXPECT_EQ(window.lines.at(ControlId::kResultLine).text, u"Scan Completed...");
  // Seven pauses for eleven steps, because steps 2, 8, 9 and 10 have none.
  EXPECT_EQ(pauser.pauses,
            std::vector<std::chrono::milliseconds>(7, std::chrono::milliseconds(1000)));
}

TEST_F(CollectInventoryTest, LastInstanceWinsAndOddRecordsKeepTheirDefaults) {
  // The first processor reports architecture 9. The null in this later one must end as 0, so
  // nothing of the earlier value may show through.
  machine.records.classes[u"Win32_Processor"].push_back(
      FakeInstance{{u"Name", Text(u"Second CPU")}, {u"Architecture", NullValue{}}});
  machine.records.classes[u"Win32_BIOS"].clear();
  machine.Disks().push_back(FakeInstance{{u"MediaType", Text(u"Fixed hard disk media")},
                                         {u"DeviceID", Text(u"\\\\.\\PHYSICALDRIVE9")}});
  // Left out of the inventory: with the machine's own disk and the fixed one above, the count
  // stays at 2.
  machine.Disks().push_back(FakeInstance{{u"MediaType", Text(u"Removable Media")}});
  machine.Volumes()[0].Set(u"FreeSpace", std::int32_t{5});  // not text: 0
  machine.Hotfixes().push_back(FakeInstance{{u"Description", Text(u"Update")}});
  machine.Hotfixes().push_back(FakeInstance{{u"HotFixID", Text(u"KB1")}});  // no description

  ASSERT_EQ(Engine().CollectInventory(), result::kSuccess);
  const SystemInventory& inventory = Engine().Inventory;
  EXPECT_EQ(inventory.Processor.Name, u"Second CPU");
  EXPECT_EQ(inventory.Processor.Architecture, 0U);
  EXPECT_EQ(machine.firmware.probes, 0);  // no BIOS instance: no firmware probe
  ASSERT_EQ(inventory.DiskDriveCount, 2U);
  EXPECT_FALSE(inventory.DiskDrives[1].HasBootSignature);  // sector 0 unreadable
  EXPECT_EQ(inventory.DiskDrives[1].Mbr, SectorBuffer{});
  EXPECT_EQ(inventory.LogicalDisks[0].FreeSpace, 0);
  // The description decides whether an update counts. The one with a description but no ID is kept
  // as an empty string, while KB1, which has no description, is dropped.
  EXPECT_EQ(inventory.HotFixIDs, (std::vector<std::u16string>{u"KB5005565", u""}));
  EXPECT_EQ(inventory.HotfixCount, 2U);
}

// One way for the collection to end: arrange changes the fake machine before the engine is built,
// and expected is both the returned code and the one left in the engine's ResultCode.
struct EndCase {
  const char* name;
  std::function<void(testing::FakeMachine&)> arrange;
  ResultCode expected;
};

class CollectionEnds : public testing::ProgramFolderTest,
                       public ::testing::WithParamInterface<EndCase> {};

TEST_P(CollectionEnds, WithTheReadersCode) {
  dir.Write("OrxConfig.ini", "");
  GetParam().arrange(machine);
  PrecheckEngine engine(Services());
  EXPECT_EQ(engine.CollectInventory(), GetParam().expected) << GetParam().name;
  EXPECT_EQ(engine.ResultCode, GetParam().expected);
}

// Codes 1, 2 and 3 tell which part of the connection failed, and 7 stands for either software view
// being unreadable. A missing encryption namespace is tolerated and gives 0, but a failed locator
// on that same connection still ends the run with 2.
INSTANTIATE_TEST_SUITE_P(
    Readers, CollectionEnds,
    ::testing::Values(
        EndCase{"com", [](auto& m) { m.records.cim_step = ConnectStep::kStartFailed; }, 1},
        EndCase{"locator", [](auto& m) { m.records.cim_step = ConnectStep::kLocatorFailed; }, 2},
        EndCase{"namespace", [](auto& m) { m.records.cim_step = ConnectStep::kNamespaceFailed; },
                3},
        EndCase{"uninstall key", [](auto& m) { m.software.default_readable = false; }, 7},
        EndCase{"64-bit view", [](auto& m) { m.software.wide_readable = false; }, 7},
        EndCase{"no 64-bit system",
                [](auto& m) {
                  // On a 32-bit system the 64-bit view is not read, so the unreadable view set
                  // below must not turn the result into 7.
                  m.Os().Set(u"OSArchitecture", Text(u"32-bit"));
                  m.software.wide_readable = false;  // never asked
                },
                0},
        EndCase{"encryption provider missing",
                [](auto& m) { m.records.encryption_step = ConnectStep::kNamespaceFailed; }, 0},
        EndCase{"encryption locator",
                [](auto& m) { m.records.encryption_step = ConnectStep::kLocatorFailed; }, 2}));

TEST_F(CollectInventoryTest, StopDuringTheBiosStepEndsBeforeTheOsStep) {
  // The hook fires inside the running collection, so Engine() returns the engine that is already
  // collecting. The stop is noticed after the BIOS query, not in the middle of it.
  machine.records.before_enumerate = [&](std::u16string_view class_name) {
    if (class_name == u"Win32_BIOS") {
      Engine().StopRequested = true;
    }
  };
  EXPECT_EQ(Engine().CollectInventory(), result::kStopped);
  EXPECT_FALSE(Engine().Inventory.Bios.Manufacturer.empty());  // the walk finished
  EXPECT_TRUE(Engine().Inventory.Os.Caption.empty());
  EXPECT_EQ(window.lines.at(ControlId::kResultLine).text, u"Collecting BIOS Information");
}

TEST_F(CollectInventoryTest, BitLockerStatusMatchesCaptionsExactlyAndOnlyTheFirst) {
  machine.Volumes().push_back(
      FakeInstance{{u"Caption", Text(u"D:")}, {u"DriveType", std::int32_t{3}}});
  machine.Volumes().push_back(
      FakeInstance{{u"Caption", Text(u"D:")}, {u"DriveType", std::int32_t{3}}});
  machine.Volumes().push_back(
      FakeInstance{{u"Caption", Text(u"E:")}, {u"DriveType", std::int32_t{3}}});
  // D: reports 0 but is initialised for protection, which must read as 1. E: carries the same flag
  // and keeps its 2. The last record names no drive letter, and its 1 must not reach C: or the
  // second D:.
  machine.records.encryptable_volumes = {
      FakeInstance{{u"DriveLetter", Text(u"c:")}, {u"ProtectionStatus", std::int32_t{1}}},
      FakeInstance{{u"DriveLetter", Text(u"D:")},
                   {u"ProtectionStatus", std::int32_t{0}},
                   {u"IsVolumeInitializedForProtection", true}},
      FakeInstance{{u"DriveLetter", Text(u"E:")},
                   {u"ProtectionStatus", std::int32_t{2}},
                   {u"IsVolumeInitializedForProtection", true}},
      FakeInstance{{u"ProtectionStatus", std::int32_t{1}}}};
  ASSERT_EQ(Engine().CollectInventory(), result::kSuccess);
  const auto& volumes = Engine().Inventory.LogicalDisks;
  EXPECT_EQ(volumes[0].BitLockerProtectionStatus, 0U);  // c: is not C:
  EXPECT_EQ(volumes[1].BitLockerProtectionStatus, 1U);  // initialised for protection
  EXPECT_EQ(volumes[2].BitLockerProtectionStatus, 0U);  // only the first D:
  EXPECT_EQ(volumes[3].BitLockerProtectionStatus, 2U);
}

// A host that writes down what the collection asks of it, and asks for a stop after a
// chosen number of stop tests.
class RecordingHost final : public CollectionHost {
 public:
  void AnnounceStep(CollectionStep step) override {
    events.push_back("step " + std::to_string(static_cast<int>(step)));
  }
  // Counts first and compares after: with stop_after_tests at 2, tests 1 and 2 answer false and
  // test 3 answers true.
  [[nodiscard]] bool StopWasRequested() const override { return ++stop_tests_ > stop_after_tests; }
  void Pause(int milliseconds) const override {
    events.push_back("pause " + std::to_string(milliseconds));
  }

  // The default can't be exceeded by a std::size_t counter, so a host left as it is never asks for
  // a stop.
  std::size_t stop_after_tests = SIZE_MAX;
  // Mutable because Pause is const in the interface and still has to record its event; the stop
  // counter below is mutable for the same reason.
  mutable std::vector<std::string> events;

 private:
  mutable std::size_t stop_tests_ = 0;
};

TEST(InventoryCollection, RunsWithoutAnEngineAndPausesAfterTheStepsThatHaveAPause) {
  testing::FakeMachine machine;
  testing::FixedVersion version;
  FirmwareModeDetector firmware(machine.firmware);
  const InventorySources sources{machine.records, firmware, machine.drives, machine.software,
                                 version};
  const std::vector<std::string> full_run{
      "step 0",     "pause 1000", "step 1",     "pause 1000", "step 2",     "step 3",
      "pause 1000", "step 4",     "pause 1000", "step 5",     "pause 1000", "step 6",
      "pause 1000", "step 7",     "pause 1000", "step 8",     "step 9",     "step 10"};
  {
    RecordingHost host;
    SystemInventory inventory;
    EXPECT_EQ(CollectSystemInventory(sources, host, inventory), result::kSuccess);
    EXPECT_EQ(host.events, full_run);
    EXPECT_EQ(inventory.DiskDriveCount, 1U);
  }
  // The stop tests: once after connecting, once after each query, once at the end; a
  // stop ends the collection before the next pause or step.
  const struct {
    std::size_t tests_passed;
    const char* last_event;
  } stops[] = {{0, "none"}, {2, "step 1"}, {10, "step 9"}};
  // Test 1 follows the connection and test 2 follows step 0. With 0 tests passed the run ends
  // before any event; with 2, the third test ends it after step 1; with 10, the eleventh ends it
  // after step 9.
  for (const auto& stop : stops) {
    RecordingHost host;
    host.stop_after_tests = stop.tests_passed;
    SystemInventory inventory;
    EXPECT_EQ(CollectSystemInventory(sources, host, inventory), result::kStopped);
    EXPECT_EQ(host.events.empty() ? "none" : host.events.back(), stop.last_event);
  }
}

TEST(FirmwareModeDetector, DecidesOncePerProcess) {
  struct Case {
    FirmwareProbe probe;
    bool privilege;
    std::size_t boot_order;
    bool uefi;
    int privilege_requests;
  };
  using enum FirmwareProbe;
  // The privilege is requested just for kPrivilegeNeeded, and the answer is then UEFI if the
  // privilege is granted and the boot order is not empty: granted with length 8 gives true,
  // refused with 8 or granted with 0 gives false. Of the other probe results, kVariablesPresent
  // alone means UEFI.
  for (const Case& c :
       {Case{kNoFirmwareVariables, true, 8, false, 0}, Case{kVariablesPresent, true, 8, true, 0},
        Case{kPrivilegeNeeded, true, 8, true, 1}, Case{kPrivilegeNeeded, false, 8, false, 1},
        Case{kPrivilegeNeeded, true, 0, false, 1}, Case{kOtherFailure, true, 8, false, 0},
        Case{kValueRead, true, 8, false, 0}}) {
    testing::FakeFirmware firmware;
    firmware.probe = c.probe;
    firmware.privilege = c.privilege;
    firmware.boot_order_length = c.boot_order;
    FirmwareModeDetector detector(firmware);
    EXPECT_EQ(detector.DetectFirmwareMode(), c.uefi) << static_cast<int>(c.probe);
    // The second call must give the remembered answer, so two calls cost one probe and at most one
    // privilege request. The memory belongs to the detector: each case builds a new one and probes
    // again.
    EXPECT_EQ(detector.DetectFirmwareMode(), c.uefi);
    EXPECT_EQ(firmware.probes, 1);
    EXPECT_EQ(firmware.privilege_requests, c.privilege_requests);
  }
}

TEST(SoftwareEntries, UpdatesAndNamelessItemsAreLeftOutAndDefaultsFillTheRest) {
  using Item = InstalledItem;
  // The KB prefix is matched by case: the upper-case subkey marks an update and is left out, the
  // lower-case one in the next check is kept.
  EXPECT_FALSE(MakeSoftwareEntry(Item{u"KB2467173", u"Update", u"1", u"x"}).has_value());
  EXPECT_TRUE(MakeSoftwareEntry(Item{u"kb2467173", u"Update", u"1", u"x"}).has_value());
  EXPECT_FALSE(MakeSoftwareEntry(Item{u"id", std::nullopt, u"1", u"x"}).has_value());
  // A name of 300 characters is too long and drops the whole item instead of being cut.
  EXPECT_FALSE(MakeSoftwareEntry(Item{u"id", std::u16string(300, u'n'), u"1", u"x"}).has_value());
  const auto entry = MakeSoftwareEntry(Item{u"id", u"Tool", std::nullopt, std::nullopt});
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->DisplayVersion, u"--.--");
  EXPECT_EQ(entry->Publisher, u"Unknown");
  // The defaults stand in for absent values alone; a publisher that is present but empty stays
  // empty.
  EXPECT_EQ(MakeSoftwareEntry(Item{u"id", u"Tool", u"", u""})->Publisher, u"");
}

}  // namespace
}  // namespace orx
