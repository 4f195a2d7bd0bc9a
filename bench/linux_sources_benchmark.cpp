// How long the Linux sources take to read this machine: each management class on its
// own, the software views, and everything the inventory reads, in one pass.
#include <benchmark/benchmark.h>

#include "bench/machine_listing.h"
#include "platform/linux/services/linux_installed_software.h"
#include "platform/linux/services/linux_management_records.h"

namespace orx {
namespace {

void EnumerateOneClass(benchmark::State& state, std::u16string_view name_space,
                       std::u16string_view class_name) {
  LinuxManagementRecords records(RunningMachine());
  while (state.KeepRunning()) {
    ConnectStep step = ConnectStep::kConnected;
    auto session = records.Connect(name_space, step);
    std::size_t instances = 0;
    session->EnumerateClass(class_name, [&](const ManagementInstance&) { ++instances; });
    benchmark::DoNotOptimize(instances);
  }
}

constexpr std::u16string_view kCimv2 = u"root\\cimv2";

BENCHMARK_CAPTURE(EnumerateOneClass, OperatingSystem, kCimv2, u"Win32_OperatingSystem");
BENCHMARK_CAPTURE(EnumerateOneClass, Bios, kCimv2, u"Win32_BIOS");
BENCHMARK_CAPTURE(EnumerateOneClass, ComputerSystem, kCimv2, u"Win32_ComputerSystem");
BENCHMARK_CAPTURE(EnumerateOneClass, Processor, kCimv2, u"Win32_Processor");
BENCHMARK_CAPTURE(EnumerateOneClass, DiskDrive, kCimv2, u"Win32_DiskDrive");
BENCHMARK_CAPTURE(EnumerateOneClass, LogicalDisk, kCimv2, u"Win32_LogicalDisk");
BENCHMARK_CAPTURE(EnumerateOneClass, PhysicalMemory, kCimv2, u"Win32_PhysicalMemory");
BENCHMARK_CAPTURE(EnumerateOneClass, QuickFixEngineering, kCimv2, u"Win32_QuickFixEngineering");
BENCHMARK_CAPTURE(EnumerateOneClass, Keyboard, kCimv2, u"Win32_Keyboard");
BENCHMARK_CAPTURE(EnumerateOneClass, EncryptableVolume,
                  u"root\\CIMV2\\Security\\MicrosoftVolumeEncryption", u"Win32_EncryptableVolume");

void EnumerateSoftware(benchmark::State& state, SoftwareView view) {
  LinuxInstalledSoftware software("/");
  while (state.KeepRunning()) {
    std::size_t items = 0;
    software.Enumerate(view, [&](const InstalledItem&) { ++items; });
    benchmark::DoNotOptimize(items);
  }
}

BENCHMARK_CAPTURE(EnumerateSoftware, Packages, SoftwareView::kDefault);
BENCHMARK_CAPTURE(EnumerateSoftware, Applications, SoftwareView::kWide64);

// Every class and source once: what one inventory collection asks of the platform layer.
void WholeCollection(benchmark::State& state) {
  const LinuxMachine machine = RunningMachine();
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(bench::ListMachine(machine, nullptr));
  }
}

BENCHMARK(WholeCollection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orx

BENCHMARK_MAIN();
