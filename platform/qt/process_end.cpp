/*
 * Output buffers are emptied before std::_Exit, which is not required to flush them.
 */
#include "platform/qt/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace orx {

void EndProcessNow(int exit_code) {
  std::cout.flush();
  std::cerr.flush();
  static_cast<void>(std::fflush(nullptr));
  std::_Exit(exit_code);
}

}  // namespace orx
