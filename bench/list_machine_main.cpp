// orx-list-machine: lists what the Linux sources read on this machine (see
// machine_listing.h). With --quiet it reads everything and prints only the item count.
#include <iostream>
#include <string_view>

#include "bench/machine_listing.h"

int main(int argc, char** argv) {
  const bool quiet = argc > 1 && std::string_view(argv[1]) == "--quiet";
  const std::size_t items =
      orx::bench::ListMachine(orx::RunningMachine(), quiet ? nullptr : &std::cout);
  if (quiet) {
    std::cout << items << "\n";
  }
  return 0;
}
