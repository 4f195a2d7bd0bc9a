/*
 * Appends text and numbers to the report file, encoding wide text through the locale and turning
 * line feeds into CR LF. The public operations take the mutex and then call the helpers that
 * expect it held, since the mutex is not recursive. Failures are remembered rather than thrown, so
 * a caller writes freely and asks Flush or WriteFailed afterwards.
 */
#include "report/report_stream.h"

#include <cerrno>

#include "base/system_error_text.h"

namespace orx {

ReportStream::~ReportStream() { Close(); }

bool ReportStream::Open(const std::filesystem::path& path, const std::locale& locale) {
  const std::lock_guard lock(mutex_);
  CloseLocked();
  // Cleared only after CloseLocked, which may note an error of the previous file that would
  // otherwise pass for the reason of this open.
  failure_error_ = 0;
  // Binary mode: the line-end translation is done here, identically on every platform.
  errno = 0;
  file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!file_.is_open()) {
    failure_error_ = errno;
    file_.clear();
    return false;
  }
  locale_.emplace(locale);
  write_failed_ = false;
  return true;
}

void ReportStream::Close() {
  const std::lock_guard lock(mutex_);
  CloseLocked();
}

bool ReportStream::Flush() {
  const std::lock_guard lock(mutex_);
  if (file_.is_open()) {
    FlushLocked();
  }
  return !write_failed_;
}

std::string ReportStream::FailureReason() const {
  const std::lock_guard lock(mutex_);
  return SystemErrorText(failure_error_);
}

void ReportStream::NoteFailure(int error) {
  write_failed_ = true;
  // The first non-zero error wins, so later failures that merely follow from it do not hide the
  // cause.
  if (failure_error_ == 0) {
    failure_error_ = error;
  }
}

void ReportStream::FlushLocked() {
  errno = 0;
  file_.flush();
  if (file_.fail()) {
    NoteFailure(errno);
  }
}

void ReportStream::CloseLocked() {
  if (file_.is_open()) {
    errno = 0;
    file_.close();
    if (file_.fail()) {
      NoteFailure(errno);
    }
  }
  file_.clear();
  // The locale exists only while a file is open, which is why the operators test is_open before
  // they dereference it.
  locale_.reset();
}

void ReportStream::WriteBytes(std::string_view bytes) {
  if (muted_) {
    return;
  }
  // A write that fills the buffer writes it out; the system's reason is kept for the
  // message that names the report.
  errno = 0;
  // Text-mode semantics: every line feed reaches the disk as CR LF.
  std::size_t start = 0;
  // "a\nb" is written as "a", CR LF, "b". After a final feed, start equals the size and the loop
  // ends.
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    if (feed == std::string_view::npos) {
      file_.write(bytes.data() + start, static_cast<std::streamsize>(bytes.size() - start));
      break;
    }
    file_.write(bytes.data() + start, static_cast<std::streamsize>(feed - start));
    file_.write("\r\n", 2);
    start = feed + 1;
  }
  // The stream's fail state persists, so without the second test each later write would note a
  // failure again.
  if (file_.fail() && !write_failed_) {
    NoteFailure(errno);
  }
}

ReportStream& ReportStream::operator<<(std::string_view ascii) {
  const std::lock_guard lock(mutex_);
  if (file_.is_open()) {
    WriteBytes(ascii);
  }
  return *this;
}

ReportStream& ReportStream::operator<<(std::u16string_view wide) {
  const std::lock_guard lock(mutex_);
  if (file_.is_open()) {
    // Encoding keeps a line feed as one plain byte, so WriteBytes still finds it.
    WriteBytes(locale_->Encode(wide));
  }
  return *this;
}

ReportStream& ReportStream::operator<<(EndLine /*unused*/) {
  const std::lock_guard lock(mutex_);
  if (file_.is_open()) {
    WriteBytes("\n");
    FlushLocked();
  }
  return *this;
}

ReportStream& ReportStream::WriteSigned(std::int64_t value) {
  const std::lock_guard lock(mutex_);
  if (file_.is_open()) {
    WriteBytes(locale_->Encode(locale_->FormatSigned(value)));
  }
  return *this;
}

ReportStream& ReportStream::WriteUnsigned(std::uint64_t value) {
  const std::lock_guard lock(mutex_);
  if (file_.is_open()) {
    WriteBytes(locale_->Encode(locale_->FormatUnsigned(value)));
  }
  return *this;
}

// Each << locks separately, so a Close from another thread can fall between the pieces.
void ReportStream::SeparatedLine(std::u16string_view text) {
  *this << u"\r\n\n" << text << kEndLine;
}

void ReportStream::SeparatedText(std::u16string_view text) { *this << u"\r\n\n" << text; }

}  // namespace orx
