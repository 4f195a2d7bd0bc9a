// The Windows program is a window program, so a console that starts it does not lend it
// its terminal by itself. Terminal mode borrows the parent's console when there is one.
#ifndef ORX_PROGRAMS_WINDOWS_PARENT_CONSOLE_H
#define ORX_PROGRAMS_WINDOWS_PARENT_CONSOLE_H

namespace orx {

// Attaches to the console of the process that started this one, when it has one, and
// points std::cout and std::cerr, where they lead nowhere, at the console's own handle;
// streams the parent redirected to a file or a pipe are kept. True when the program has
// a console now.
bool AttachToParentConsole();

// Switches the console this program has to UTF-8 output, as the terminal front end
// writes, and remembers the code page it had.
void UseUtf8ConsoleOutput();

// Gives the borrowed console back as it was found: the terminal front end switched its
// output code page to UTF-8, and the shell that keeps the console would go on with it.
// Nothing when no console was borrowed.
void LeaveParentConsole();

}  // namespace orx

#endif  // ORX_PROGRAMS_WINDOWS_PARENT_CONSOLE_H
