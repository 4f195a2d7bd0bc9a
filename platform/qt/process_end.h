// Ending the program from inside the window, whatever its threads are doing.
#ifndef ORX_PLATFORM_QT_PROCESS_END_H
#define ORX_PLATFORM_QT_PROCESS_END_H

namespace orx {

// Flushes the standard streams and ends the process with `exit_code` at once: no
// destructors run and no thread is waited for, so a scan thread that is blocked in a
// call to the stopped UI thread cannot hold the program open.
[[noreturn]] void EndProcessNow(int exit_code);

}  // namespace orx

#endif  // ORX_PLATFORM_QT_PROCESS_END_H
