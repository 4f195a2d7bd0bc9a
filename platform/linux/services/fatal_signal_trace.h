// A program that dies of a fault says where: on SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT
// the signal, the faulting address and the call stack go to standard error, and then
// the signal takes its default course, so the exit status and the core dump are those
// of the signal. Written for the rare crash that cannot be reproduced at will: the
// next occurrence explains itself in whatever log kept the program's standard error.
#ifndef ORX_PLATFORM_LINUX_SERVICES_FATAL_SIGNAL_TRACE_H
#define ORX_PLATFORM_LINUX_SERVICES_FATAL_SIGNAL_TRACE_H

#include <string_view>

namespace orx {

// Installs the handler for the whole process. Call once, first thing in main, while the
// program has one thread: the calling thread gets an alternate signal stack, so that
// its stack overflowing is reported too (threads started later have none; an overflow
// there ends in the plain default action). `program_name` starts each line written;
// it must stay valid for the life of the process.
void InstallFatalSignalTrace(std::string_view program_name);

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_FATAL_SIGNAL_TRACE_H
