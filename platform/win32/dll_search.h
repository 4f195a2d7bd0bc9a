// Where the program's DLLs may come from. The program runs elevated and is often started
// from a folder that others can write to (Downloads): a DLL there named like one that the
// program loads by name would run with administrator rights.
#ifndef ORX_PLATFORM_WIN32_DLL_SEARCH_H
#define ORX_PLATFORM_WIN32_DLL_SEARCH_H

namespace orx {

// From now on every DLL loaded by name (by the program, by COM, by a DLL for its own
// needs) is looked for in System32 only, not in the program's folder nor the current
// one. Called first thing in wmain. The .exe's own imports are resolved before that; the
// ones that are not KnownDLLs are not imported but loaded later (wininet_library.h).
void LoadDllsFromSystem32Only();

}  // namespace orx

#endif  // ORX_PLATFORM_WIN32_DLL_SEARCH_H
