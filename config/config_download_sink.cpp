/*
 * Takes one HTTP answer in the order OnStatus, OnBody for each piece, Finish, and writes it to the
 * destination in blocks. The announced length is the yardstick: surplus bytes are refused as they
 * come, missing ones in Finish. A failure sticks in failed_, after which OnBody accepts nothing
 * and Finish cannot report success.
 */
#include "config/config_download_sink.h"

#include <algorithm>
#include <utility>

#include "config/requirements_file_check.h"

namespace orx {

ConfigDownloadSink::ConfigDownloadSink(KernelServices& kernel, std::filesystem::path destination)
    : kernel_(kernel), destination_(std::move(destination)) {
  gathered_.reserve(kDownloadBlockBytes);
}

// The first reason is kept, as later failures may only follow from it. The false result lets a
// callback refuse and answer in one statement.
bool ConfigDownloadSink::Refuse(DownloadRefusal why) {
  failed_ = true;
  if (refusal_ == DownloadRefusal::kNone) {
    refusal_ = why;
  }
  return false;
}

bool ConfigDownloadSink::OnStatus(int status, std::optional<std::uint64_t> content_length) {
  status_ = status;
  // Without a length a cut connection cannot be told from the end of the body, and an
  // oversized length is no requirements file: refuse both before touching the disk.
  if (status != 200) {
    return Refuse(DownloadRefusal::kStatus);
  }
  if (!content_length || *content_length == 0) {
    return Refuse(DownloadRefusal::kNoLength);
  }
  announced_ = *content_length;
  if (*content_length > kRequirementsFileMaxBytes) {
    return Refuse(DownloadRefusal::kTooLarge);
  }
  file_.open(destination_, std::ios::binary | std::ios::trunc);
  if (!file_.is_open()) {
    return Refuse(DownloadRefusal::kTargetNotWritten);
  }
  return true;
}

bool ConfigDownloadSink::OnBody(std::span<const std::byte> piece) {
  if (failed_ || !file_.is_open()) {
    return false;
  }
  received_ += piece.size();
  // Checked before gathering: with 100 announced and 90 received, a piece of 20 makes 110 and none
  // of it is kept.
  if (received_ > announced_) {
    return Refuse(DownloadRefusal::kBodyLonger);
  }
  while (!piece.empty()) {
    // gathered_ is below a full block here, so take is at least 1. A first piece of 20000 bytes
    // writes 16384 and leaves 3616 gathered.
    const std::size_t take = std::min(piece.size(), kDownloadBlockBytes - gathered_.size());
    const auto* bytes = reinterpret_cast<const char*>(piece.data());
    gathered_.insert(gathered_.end(), bytes, bytes + take);
    piece = piece.subspan(take);
    if (gathered_.size() == kDownloadBlockBytes && !WriteGatheredBlock()) {
      return Refuse(DownloadRefusal::kTargetNotWritten);
    }
  }
  return true;
}

bool ConfigDownloadSink::Finish() {
  if (!file_.is_open()) {
    return false;
  }
  if (!failed_ && received_ < announced_) {
    Refuse(DownloadRefusal::kBodyShorter);
  }
  bool complete = !failed_;
  if (complete && !gathered_.empty()) {
    complete = WriteGatheredBlock();
  }
  file_.close();
  // Closing can fail too, as it flushes what is buffered, so the stream is judged afterwards.
  complete = complete && !file_.fail();
  if (!complete && !failed_) {
    Refuse(DownloadRefusal::kTargetNotWritten);
  }
  return complete;
}

bool ConfigDownloadSink::WriteGatheredBlock() {
  file_.write(gathered_.data(), static_cast<std::streamsize>(gathered_.size()));
  // ForceFileToDisk goes by path and is not given the bytes still in the stream's buffer, so they
  // are flushed first.
  file_.flush();
  gathered_.clear();
  return static_cast<bool>(file_) && kernel_.ForceFileToDisk(destination_);
}

}  // namespace orx
