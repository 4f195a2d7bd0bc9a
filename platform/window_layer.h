// The window layer: the main dialog's controls and the few window operations the
// dialog logic needs. Controls are touched only on the UI thread; worker threads reach
// them through RunOnUiThread.
#ifndef ORX_PLATFORM_WINDOW_LAYER_H
#define ORX_PLATFORM_WINDOW_LAYER_H

#include <functional>
#include <string>

namespace orx {

enum class ControlId : int {
  kScanSystem = 1000,
  kExit = 1001,
  kHeadingLine = 1004,
  kDetailsText = 1005,
  kResultLine = 1011,
  kStop = 1013,
  kProgressBar = 1014,
  kViewReport = 1015,
};

class TextControl {
 public:
  virtual ~TextControl() = default;
  virtual void SetText(std::u16string_view text) = 0;
};

class ProgressControl {
 public:
  virtual ~ProgressControl() = default;
  virtual void SetPosition(int position) = 0;  // 0 to 100
  virtual void SetVisible(bool visible) = 0;
};

class ButtonControl {
 public:
  virtual ~ButtonControl() = default;
  virtual void SetEnabled(bool enabled) = 0;
  // Moves the keyboard focus to the button, so that Enter presses it.
  virtual void SetFocus() = 0;
};

enum class MessageIcon { kError, kWarning };

class MainWindow {
 public:
  virtual ~MainWindow() = default;

  virtual TextControl& Text(ControlId id) = 0;      // 1004, 1005 or 1011
  virtual ProgressControl& Progress() = 0;          // 1014
  virtual ButtonControl& Button(ControlId id) = 0;  // 1000, 1001, 1013 or 1015

  // Adds the About entry to the window's menu; not called when the text is empty.
  virtual void AddAboutMenuItem(std::u16string_view text) = 0;
  // Draws the result line in red while `warning` holds.
  virtual void SetResultLineWarning(bool warning) = 0;
  // A modal message owned by the window.
  virtual void ShowMessage(std::u16string_view text, std::u16string_view caption,
                           MessageIcon icon) = 0;
  // A remark beside the dialog's own texts (a failed download, a doubtful requirements
  // file) that a terminal prints on its error stream; a window need not show it.
  virtual void ShowNotice(std::u16string_view /*text*/) {}
  // The requirements download failed or was cancelled and the local file is used
  // instead. A window shows `text`, short and in the user's words, as a message under
  // `caption` that nobody has to wait for; a terminal prints `line`, which also names
  // the address.
  struct DownloadNotice {
    std::u16string_view text;
    std::u16string_view caption;
    std::u16string_view line;
  };
  virtual void ShowDownloadNotice(const DownloadNotice& notice) { ShowNotice(notice.line); }
  // A question with Yes and No; true for Yes. A front end that cannot ask answers No.
  virtual bool AskYesNo(std::u16string_view text, std::u16string_view caption) = 0;
  // Sets the window's icons and makes it visible.
  virtual void Present() = 0;
  // Runs `action` on the UI thread and returns when it is done; on the UI thread itself
  // it runs at once. Actions are carried out one at a time, in order.
  virtual void RunOnUiThread(const std::function<void()>& action) = 0;
};

}  // namespace orx

#endif  // ORX_PLATFORM_WINDOW_LAYER_H
