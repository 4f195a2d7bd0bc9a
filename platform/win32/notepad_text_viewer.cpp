#include "platform/win32/notepad_text_viewer.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace orx {

std::wstring NotepadCommandLine(const std::filesystem::path& editor,
                                const std::filesystem::path& file) {
  return L"\"" + editor.wstring() + L"\" \"" + file.wstring() + L"\"";
}

bool NotepadTextViewer::Launch(const std::filesystem::path& file) {
  const std::optional<std::filesystem::path> folder = kernel_.SystemFolder();
  // A path with a double quote could end the quoted argument early; Windows paths never
  // hold one, so such a path is refused rather than passed on.
  if (!folder || file.wstring().find(L'"') != std::wstring::npos) {
    return false;
  }
  const std::filesystem::path editor = *folder / L"notepad.exe";
  std::wstring command_line = NotepadCommandLine(editor, file);
  SECURITY_ATTRIBUTES process_security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  SECURITY_ATTRIBUTES thread_security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  // The application name is given, so the command line's first word is never searched
  // for along the path.
  if (CreateProcessW(editor.c_str(), command_line.data(), &process_security, &thread_security,
                     FALSE, 0, nullptr, nullptr, &startup, &started) == 0) {
    return false;
  }
  const UniqueHandle process(started.hProcess);
  const UniqueHandle thread(started.hThread);
  return true;
}

}  // namespace orx
