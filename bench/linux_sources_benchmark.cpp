// How long the Linux sources take to read this machine: each management class on its
// own, the software views, and everything the inventory reads, in one pass.
#include <benchmark/benchmark.h>

#include "bench/machine_listing.h"
#include "platform/linux/services/linux_installed_software.h"
#include "platform/linux/services/linux_management_records.h"
#include "platform/management_schema.h"

namespace orx {
namespace {

template <typename Class>
void EnumerateOneClass(benchmark::State& state) {
  LinuxManagementRecords records(RunningMachine());
  while (state.KeepRunning()) {
    ConnectStep step = ConnectStep::kConnected;
    auto session = records.Connect(Class::kNamespace, step);
    std::size_t instances = 0;
    session->EnumerateClass(Class::kClass, [&](const ManagementInstance&) { ++instances; });
    benchmark::DoNotOptimize(instances);
  }
}

BENCHMARK_TEMPLATE(EnumerateOneClass, schema::OperatingSystem);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::Bios);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::ComputerSystem);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::Processor);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::DiskDrive);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::LogicalDisk);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::PhysicalMemory);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::QuickFixEngineering);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::Keyboard);
BENCHMARK_TEMPLATE(EnumerateOneClass, schema::EncryptableVolume);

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
