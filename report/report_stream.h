// The report file of one engine: wide text and ASCII literals in one stream, written in
// the user's code page with CR LF line ends, flushed at every end of line. Every write
// is skipped while the stream has no file. The scan thread writes while the UI thread
// may close the stream of a superseded scan, so each operation is serialised.
#ifndef ORX_REPORT_REPORT_STREAM_H
#define ORX_REPORT_REPORT_STREAM_H

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "report/report_locale.h"

namespace orx {

// Written into the stream: a line feed (CR LF on disk), then a flush.
struct EndLine {};
inline constexpr EndLine kEndLine{};

class ReportStream {
 public:
  ReportStream() = default;
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;
  ~ReportStream();

  // Opens `path` for appending (the caller deletes an old report first). False when the
  // file cannot be opened; the stream then stays closed.
  bool Open(const std::filesystem::path& path, const std::locale& locale);
  // Writes out what is buffered and closes the file.
  void Close();
  // Writes out what is buffered; false once any write to the file has failed.
  bool Flush();
  // While muted every write is skipped, as if the stream had no file.
  void SetMuted(bool muted) {
    const std::lock_guard lock(mutex_);
    muted_ = muted;
  }
  [[nodiscard]] bool IsOpen() const {
    const std::lock_guard lock(mutex_);
    return file_.is_open();
  }
  // True once a write, a flush or the close of the file failed (a full disk, a removed
  // medium): the report on disk is then incomplete. Opening a file clears it.
  [[nodiscard]] bool WriteFailed() const {
    const std::lock_guard lock(mutex_);
    return write_failed_;
  }
  // The system's reason why the last open, or the first failed write, failed ("No space
  // left on device"); empty when it gave none.
  [[nodiscard]] std::string FailureReason() const;

  ReportStream& operator<<(std::string_view ascii);
  ReportStream& operator<<(const char* ascii) { return *this << std::string_view(ascii); }
  ReportStream& operator<<(std::u16string_view wide);
  ReportStream& operator<<(const std::u16string& wide) {
    return *this << std::u16string_view(wide);
  }
  ReportStream& operator<<(const char16_t* wide) { return *this << std::u16string_view(wide); }
  ReportStream& operator<<(EndLine);
  // Booleans are written as the numbers 1 and 0.
  ReportStream& operator<<(bool value) { return WriteSigned(value ? 1 : 0); }
  // Integers are written as the locale writes numbers (with digit grouping).
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char> &&
           !std::same_as<Integer, char16_t> && !std::same_as<Integer, wchar_t>) ReportStream&
  operator<<(Integer value) {
    if constexpr (std::is_signed_v<Integer>) {
      return WriteSigned(static_cast<std::int64_t>(value));
    } else {
      return WriteUnsigned(static_cast<std::uint64_t>(value));
    }
  }

  // "\r\n\n", the text, an end of line.
  void SeparatedLine(std::u16string_view text);
  // "\r\n\n" and the text, left in the buffer until the next end of line or the close.
  void SeparatedText(std::u16string_view text);

 private:
  ReportStream& WriteSigned(std::int64_t value);
  ReportStream& WriteUnsigned(std::uint64_t value);
  // Both expect the lock to be held.
  void WriteBytes(std::string_view bytes);
  void FlushLocked();
  void CloseLocked();
  void NoteFailure(int error);

  mutable std::mutex mutex_;
  std::ofstream file_;
  std::optional<ReportLocale> locale_;
  bool write_failed_ = false;
  int failure_error_ = 0;
  bool muted_ = false;
};

}  // namespace orx

#endif  // ORX_REPORT_REPORT_STREAM_H
