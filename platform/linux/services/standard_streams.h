// The terminal program's standard streams made safe to write to and to lose: a stream
// that was closed when the program started stays a stream that refuses writes (so that
// no file the program opens later takes its number and receives the JSON document or the
// status lines), and a reader that went away makes a write fail instead of ending the
// process, so that the program can say what was lost and end with its own code.
#ifndef ORX_PLATFORM_LINUX_SERVICES_STANDARD_STREAMS_H
#define ORX_PLATFORM_LINUX_SERVICES_STANDARD_STREAMS_H

namespace orx {

// Call first thing in main of a run on the terminal, while the program has one thread.
// Child processes that must not inherit the ignored SIGPIPE reset it when they start.
void GuardStandardStreams();

}  // namespace orx

#endif  // ORX_PLATFORM_LINUX_SERVICES_STANDARD_STREAMS_H
