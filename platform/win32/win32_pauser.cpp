/*
 * Blocks the calling thread; zero merely yields its time slice.
 */
#include "platform/win32/win32_pauser.h"

#include <windows.h>

namespace orx {

void Win32Pauser::Pause(std::chrono::milliseconds duration) {
  Sleep(static_cast<DWORD>(duration.count()));
}

}  // namespace orx
