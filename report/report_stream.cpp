#include "report/report_stream.h"

namespace orx {

ReportStream::~ReportStream() { Close(); }

bool ReportStream::Open(const std::filesystem::path& path, const std::locale& locale) {
  const std::lock_guard lock(mutex_);
  CloseLocked();
  // Binary mode: the line-end translation is done here, identically on every platform.
  file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!file_.is_open()) {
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

void ReportStream::FlushLocked() {
  file_.flush();
  if (file_.fail()) {
    write_failed_ = true;
  }
}

void ReportStream::CloseLocked() {
  if (file_.is_open()) {
    file_.close();
    if (file_.fail()) {
      write_failed_ = true;
    }
  }
  file_.clear();
  locale_.reset();
}

void ReportStream::WriteBytes(std::string_view bytes) {
  if (muted_) {
    return;
  }
  // Text-mode semantics: every line feed reaches the disk as CR LF.
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    if (feed == std::string_view::npos) {
      file_.write(bytes.data() + start, static_cast<std::streamsize>(bytes.size() - start));
      return;
    }
    file_.write(bytes.data() + start, static_cast<std::streamsize>(feed - start));
    file_.write("\r\n", 2);
    start = feed + 1;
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

void ReportStream::SeparatedLine(std::u16string_view text) {
  *this << u"\r\n\n" << text << kEndLine;
}

void ReportStream::SeparatedText(std::u16string_view text) { *this << u"\r\n\n" << text; }

}  // namespace orx
