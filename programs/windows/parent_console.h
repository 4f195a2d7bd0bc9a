// The Windows program is a window program, so a console that starts it does not lend it
// its terminal by itself. Terminal mode borrows the parent's console when there is one.
#ifndef ORX_PROGRAMS_WINDOWS_PARENT_CONSOLE_H
#define ORX_PROGRAMS_WINDOWS_PARENT_CONSOLE_H

namespace orx {

// Attaches to the console of the process that started this one, when it has one, and
// points the standard streams that lead nowhere at it; streams the parent redirected to
// a file or a pipe are kept. True when the program has a console now.
bool AttachToParentConsole();

}  // namespace orx

#endif  // ORX_PROGRAMS_WINDOWS_PARENT_CONSOLE_H
