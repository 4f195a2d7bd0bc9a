// A whole scan with the pauses off, against a fake machine the size of a busy office PC:
// 4 disks, 8 volumes, 300 hotfixes and 2000 installed programs. The report is really
// written; the requirements file is really read.
#include <benchmark/benchmark.h>

#include <locale>
#include <string>

#include "checks/precheck_engine.h"
#include "inventory/firmware_mode.h"
#include "platform/linux/services/built_in_string_table.h"
#include "support/fake_machine.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orx {
namespace {

using testing::FakeInstance;
using testing::Text;

// std::to_string yields only ASCII characters here, so each can be widened by a plain cast: "KB"
// and 4000000 give "KB4000000".
std::u16string Numbered(std::u16string_view prefix, int i) {
  std::u16string text(prefix);
  for (const char c : std::to_string(i)) {
    text.push_back(static_cast<char16_t>(c));
  }
  return text;
}

// Disks and volumes are added to what the machine already has, by copying its first one, so it
// must start with one of each for the totals to come out as asked. Hotfixes and programs are built
// from nothing.
void GrowMachine(testing::FakeMachine& machine, int disks, int volumes, int hotfixes,
                 int programs) {
  // A copy and not a reference, because the loop appends to the very list it comes from.
  const FakeInstance disk = machine.Disks().at(0);
  for (int i = 1; i < disks; ++i) {
    machine.Disks().push_back(disk);
    machine.Disks().back().Set(u"DeviceID", Text(Numbered(u"\\\\.\\PHYSICALDRIVE", i)));
    machine.drives.sectors[Numbered(u"\\\\.\\PHYSICALDRIVE", i)] = testing::BootSector(true);
    // The new disks take the letters after C:, so four disks add D:, E: and F:, each set up with
    // the first fake drive.
    machine.drives.AddFixedLetter(static_cast<char16_t>(u'C' + i), machine.drives.drives.at(0));
  }
  const FakeInstance volume = machine.Volumes().at(0);
  for (int i = 1; i < volumes; ++i) {
    machine.Volumes().push_back(volume);
    // Eight volumes run from C: to J:; counts above 24 would go past Z:.
    machine.Volumes().back().Set(u"Caption",
                                 Text(std::u16string{static_cast<char16_t>(u'C' + i), u':'}));
  }
  machine.Hotfixes().clear();
  for (int i = 0; i < hotfixes; ++i) {
    // The ids start at KB4000000, so none equals an entry of the KbException list in the
    // requirements below.
    machine.Hotfixes().push_back(FakeInstance{{u"HotFixID", Text(Numbered(u"KB", 4000000 + i))},
                                              {u"Description", Text(u"Update")}});
  }
  machine.software.default_view.clear();
  // The second view stays empty, so the number of programs is exactly the one asked for.
  machine.software.wide_view.clear();
  for (int i = 0; i < programs; ++i) {
    machine.software.default_view.push_back(InstalledItem{
        Numbered(u"{id-", i), Numbered(u"Example Program ", i), u"1.2.3", u"Example Publisher"});
  }
}

// The folder, the fakes and the grown lists are set up once before the loop, outside the measured
// time.
void BM_WholeScan(benchmark::State& state) {
  testing::TempDir dir;
  dir.Write("OrxConfig.ini",
            "[OS]\nBuilMinSupport=10240\nBuilMaxSupport=22631\nLanguageSupport=1033\n"
            "[VOLUME]\nFSSupported=NTFS,FAT32,exFAT\nMinSize=262144000\n"
            "[HDD]\nHDDMinSizeSupported=1073741824\nHDDModelException=OLD DISK\n"
            "[HOTFIX]\nKbException=KB0000001,KB0000002\n"
            "[SOFTWAREEXCEPTION]\n3rdPartyException=Blocking Tool\n3rdPartyWarning=Warned Tool\n");
  testing::FakeKernel kernel;
  kernel.executable = dir.Path() / "orx-precheck";
  testing::FakeHttp http;
  BuiltInStringTable strings;
  testing::NoPause pauser;
  testing::FixedVersion version;
  testing::FakeMachine machine;
  // The argument scales the lists: 1 is the office PC above, 2 and 4 show that the time
  // grows linearly with the inventory.
  const auto scale = static_cast<int>(state.range(0));
  // Only hotfixes and programs scale: an argument of 4 gives 1200 and 8000 of them, still with 4
  // disks and 8 volumes.
  GrowMachine(machine, 4, 8, 300 * scale, 2000 * scale);
  FirmwareModeDetector firmware(machine.firmware);
  const EngineServices services{kernel,
                                http,
                                strings,
                                pauser,
                                version,
                                machine.records,
                                machine.software,
                                machine.drives,
                                firmware,
                                "http://config.test/OrxConfig.ini",
                                std::locale::classic()};
  while (state.KeepRunning()) {
    // A new engine for each pass, so its construction is timed with the scan and no engine state
    // carries over.
    PrecheckEngine engine(services);
    benchmark::DoNotOptimize(engine.RunScan());
    // Emptied after each scan, or the list of pauses would keep growing with the number of
    // iterations.
    pauser.pauses.clear();
  }
}
BENCHMARK(BM_WholeScan)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orx

BENCHMARK_MAIN();
