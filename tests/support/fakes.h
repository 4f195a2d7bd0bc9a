// Stand-ins for the platform services, recording what the code under test asked for.
#ifndef ORX_TESTS_SUPPORT_FAKES_H
#define ORX_TESTS_SUPPORT_FAKES_H

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/administrator_rights.h"
#include "platform/http_client.h"
#include "platform/kernel_services.h"
#include "platform/os_version_query.h"
#include "platform/pauser.h"
#include "platform/string_table.h"
#include "platform/window_layer.h"

namespace orx::testing {

// File operations on the real files through the standard library alone, so that the
// tests run unchanged on every system; the program's location and name are under the
// test's control.
class FakeKernel final : public KernelServices {
 public:
  std::optional<std::filesystem::path> executable;
  std::optional<std::u16string> computer_name = u"TESTPC";

  [[nodiscard]] std::optional<std::filesystem::path> ExecutablePath() const override {
    return executable;
  }
  [[nodiscard]] std::optional<std::u16string> ComputerName() const override {
    return computer_name;
  }
  [[nodiscard]] std::optional<std::filesystem::path> SystemFolder() const override {
    return std::filesystem::path("/usr/bin");
  }
  [[nodiscard]] bool FileIsReadable(const std::filesystem::path& path) const override {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).is_open();
  }
  bool RemoveFile(const std::filesystem::path& path) override {
    removed.push_back(path);
    std::error_code error;
    // A folder is not a file, even an empty one that remove() would take.
    return !std::filesystem::is_directory(path, error) && std::filesystem::remove(path, error);
  }
  bool ForceFileToDisk(const std::filesystem::path& path) override {
    std::error_code error;
    forced_sizes.push_back(std::filesystem::file_size(path, error));
    // The standard library cannot force data to the disk; a file that can be opened is
    // as far as a test can check.
    return FileIsReadable(path);
  }
  bool ReplaceFileAtomically(const std::filesystem::path& from,
                             const std::filesystem::path& to) override {
    std::error_code error;
    const std::filesystem::file_status existing = std::filesystem::symlink_status(to, error);
    if (std::filesystem::exists(existing)) {
      constexpr auto kAnyWrite = std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_write |
                                 std::filesystem::perms::others_write;
      if (std::filesystem::is_directory(existing) ||
          (existing.permissions() & kAnyWrite) == std::filesystem::perms::none) {
        return false;
      }
    }
    std::filesystem::rename(from, to, error);
    return !error;
  }

  std::vector<std::filesystem::path> removed;
  // The file's size each time its data was forced to disk.
  std::vector<std::uintmax_t> forced_sizes;
};

// Answers every request with one canned response, or fails without answering.
class FakeHttp final : public HttpClient {
 public:
  bool reachable = false;
  // What a request says while the server is not reachable.
  HttpOutcome unreachable_outcome = HttpOutcome::kCouldNotConnect;
  bool can_fetch = true;
  int status = 200;
  std::optional<std::uint64_t> content_length;
  std::string body;
  // The body is handed over in pieces of this size; 0 hands it over in one piece.
  std::size_t piece_size = 0;
  std::vector<std::string> requested_urls;

  HttpOutcome Get(const HttpRequest& request, HttpResponseSink& sink) override {
    requested_urls.push_back(request.url);
    if (!reachable) {
      return unreachable_outcome;
    }
    if (!sink.OnStatus(status, content_length)) {
      return HttpOutcome::kRefusedBySink;
    }
    const std::span<const std::byte> all = std::as_bytes(std::span<const char>(body));
    const std::size_t step = piece_size == 0 ? all.size() : piece_size;
    for (std::size_t at = 0; at < all.size(); at += step) {
      if (!sink.OnBody(all.subspan(at, std::min(step, all.size() - at)))) {
        return HttpOutcome::kRefusedBySink;
      }
    }
    return HttpOutcome::kCompleted;
  }
  [[nodiscard]] bool CanFetch() const override { return can_fetch; }
};

// Returns at once; remembers the pauses asked for (from any thread) and can run an action
// during one, as a user pressing a button in the middle of a pause would.
class NoPause final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override {
    std::function<void()> action;
    {
      const std::lock_guard lock(mutex);
      pauses.push_back(duration);
      if (during_pause && pauses.size() == run_at_pause) {
        action = during_pause;
      }
    }
    if (action) {
      action();
    }
  }
  std::mutex mutex;
  std::vector<std::chrono::milliseconds> pauses;
  std::size_t run_at_pause = 0;  // 1 for the first pause
  std::function<void()> during_pause;
};

// Administrator rights as a test sets them; counts the offers to run again.
class FakeRights final : public AdministratorRights {
 public:
  bool held = false;
  std::optional<int> exit_code_with_rights;
  int runs = 0;
  [[nodiscard]] bool Held() const override { return held; }
  std::optional<int> RunAgainWithRights() override {
    ++runs;
    return exit_code_with_rights;
  }
  [[nodiscard]] std::u16string WhyNotRunAgain() const override { return why_not; }
  std::u16string why_not;
};

class FixedVersion final : public OsVersionQuery {
 public:
  bool modern = true;
  [[nodiscard]] bool IsAtLeast(int /*major*/, int /*minor*/, int /*sp*/) const override {
    return modern;
  }
};

// A string table holding exactly the texts a test puts into it.
class MapStringTable final : public StringTable {
 public:
  std::map<int, std::u16string> texts;
  [[nodiscard]] std::u16string Load(int id) const override {
    const auto found = texts.find(id);
    return found == texts.end() ? std::u16string() : found->second;
  }
};

// A window that remembers the last state of every control and every message shown.
// The test's own thread plays the UI thread; worker threads come in through
// RunOnUiThread, and one lock keeps the two from meeting inside a control.
class RecordingWindow final : public MainWindow {
 public:
  struct Line final : TextControl {
    std::recursive_mutex* ui = nullptr;
    std::u16string text = u"(initial)";
    std::vector<std::u16string> history;
    void SetText(std::u16string_view value) override {
      const std::lock_guard lock(*ui);
      text = value;
      history.emplace_back(value);
    }
  };
  struct Bar final : ProgressControl {
    std::recursive_mutex* ui = nullptr;
    int position = 0;
    bool visible = true;
    std::vector<int> positions;
    void SetPosition(int value) override {
      const std::lock_guard lock(*ui);
      position = value;
      positions.push_back(value);
    }
    void SetVisible(bool value) override {
      const std::lock_guard lock(*ui);
      visible = value;
    }
  };
  struct Switch final : ButtonControl {
    std::recursive_mutex* ui = nullptr;
    ControlId id = ControlId::kScanSystem;
    std::optional<ControlId>* focus = nullptr;
    bool enabled = true;
    void SetEnabled(bool value) override {
      const std::lock_guard lock(*ui);
      enabled = value;
    }
    void SetFocus() override {
      const std::lock_guard lock(*ui);
      *focus = id;
    }
  };

  RecordingWindow() {
    for (const ControlId id :
         {ControlId::kHeadingLine, ControlId::kDetailsText, ControlId::kResultLine}) {
      lines[id].ui = &ui_mutex;
    }
    for (const ControlId id :
         {ControlId::kScanSystem, ControlId::kStop, ControlId::kExit, ControlId::kViewReport}) {
      buttons[id].ui = &ui_mutex;
      buttons[id].id = id;
      buttons[id].focus = &focus;
    }
    bar.ui = &ui_mutex;
  }
  struct Message {
    std::u16string text;
    std::u16string caption;
  };

  TextControl& Text(ControlId id) override { return lines.at(id); }
  ProgressControl& Progress() override { return bar; }
  ButtonControl& Button(ControlId id) override { return buttons.at(id); }
  void RunOnUiThread(const std::function<void()>& action) override {
    const std::lock_guard lock(ui_mutex);
    action();
  }
  void AddAboutMenuItem(std::u16string_view text) override { about_items.emplace_back(text); }
  void SetResultLineWarning(bool warning) override { result_warning = warning; }
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   MessageIcon /*icon*/) override {
    messages.push_back({std::u16string(text), std::u16string(caption)});
  }
  bool AskYesNo(std::u16string_view text, std::u16string_view caption) override {
    questions.push_back({std::u16string(text), std::u16string(caption)});
    return answer_yes;
  }
  void Present() override { presented = true; }
  void ShowNotice(std::u16string_view text) override { notices.emplace_back(text); }
  void ShowDownloadNotice(const DownloadNotice& notice) override {
    download_notices.push_back({std::u16string(notice.text), std::u16string(notice.caption)});
    notices.emplace_back(notice.line);
  }

  std::recursive_mutex ui_mutex;
  std::map<ControlId, Line> lines;
  std::map<ControlId, Switch> buttons;
  Bar bar;
  std::vector<std::u16string> about_items;
  std::vector<Message> messages;
  std::vector<Message> questions;
  // Everything a terminal would print on its error stream, download notices included.
  std::vector<std::u16string> notices;
  std::vector<Message> download_notices;
  bool answer_yes = false;
  // The button that holds the keyboard focus, once one was given it.
  std::optional<ControlId> focus;
  bool result_warning = false;
  bool presented = false;
};

}  // namespace orx::testing

#endif  // ORX_TESTS_SUPPORT_FAKES_H
