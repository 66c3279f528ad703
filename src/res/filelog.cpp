#include "res/filelog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/code_page.h"

TFileLog* ErrorLog = nullptr;
TFileLog* WarningLog = nullptr;
TFileLog* RunLog = nullptr;

TFileLog::~TFileLog() { Close(); }

namespace {

std::string RepeatKey(char kind, const std::string& text) { return std::string(1, kind) + text; }

}  // namespace

bool TFileLog::TakeRepeat(char kind, const std::string& text) {
  const uint64_t now = CurrentClock().MonotonicMs();
  if (repeatWindowOpen_ && now - repeatWindowStart_ >= RepeatWindowMs) WriteRepeatSummaries();
  if (!repeatWindowOpen_) {
    repeatWindowOpen_ = true;
    repeatWindowStart_ = now;
  }
  const std::string key = RepeatKey(kind, text);
  const auto found = repeatIndex_.find(key);
  if (found == repeatIndex_.end()) {
    if (repeats_.size() >= RepeatTextsTracked) return true;
    repeatIndex_.emplace(key, repeats_.size());
    repeats_.push_back({kind, text, 1});
    return true;
  }
  Repeat& r = repeats_[found->second];
  if (r.seen < INT32_MAX) ++r.seen;
  return r.seen <= RepeatLinesWritten;
}

void TFileLog::WriteRepeatSummaries() {
  std::vector<Repeat> done;
  done.swap(repeats_);
  repeatIndex_.clear();
  repeatWindowOpen_ = false;
  for (const Repeat& r : done) {
    if (r.seen <= RepeatLinesWritten) continue;
    const std::string count = std::to_string(r.seen - RepeatLinesWritten);
    const std::string text = "(" + count + " more times in the last minute) " + r.text;
    // Into the file the repeats belonged to, whatever the date is now.
    WriteCapped(r.kind == 'E' ? TimePrefix() + "【Error】" + text : TimePrefix() + text);
  }
}

void TFileLog::SetFileName(const std::string& baseName, const std::string& extension) {
  const LocalDateTime now = CurrentClock().Local();
  char suffix[128];
  std::snprintf(suffix, sizeof suffix, "_%d_%d_%d_%d_%d_%d_%d.", now.year, now.month, now.day, now.hour,
                now.minute, now.second, now.millisecond);
  baseName_ = baseName;
  extension_ = extension;
  fileName_ = baseName + suffix + extension;
  year_ = now.year;
  month_ = now.month;
  day_ = now.day;
}

void TFileLog::Open() {
  if (failed_) return;
  Close();
  file_ = std::fopen(fileName_.c_str(), "ab");
  if (file_ == nullptr) {
    Fail("cannot be created");
    return;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(fileName_, ec);
  fileBytes_ = ec ? 0 : size;
  capped_ = false;
}

void TFileLog::Close() {
  if (file_ == nullptr) return;
  // Counted repeats are not lost with the file.
  if (!repeats_.empty()) WriteRepeatSummaries();
  if (file_ == nullptr) return;  // a failed summary closed it
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok) Fail("cannot be closed");
}

void TFileLog::Fail(const char* what) {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (failed_) return;
  failed_ = true;
  std::fprintf(stderr, "log file %s %s; this log stops\n", fileName_.c_str(), what);
}

std::string TFileLog::TimePrefix() {
  const LocalDateTime now = CurrentClock().Local();
  char text[96];
  std::snprintf(text, sizeof text, "[%d/%d/%d %d:%d:%d.%d] ", now.year, now.month, now.day, now.hour,
                now.minute, now.second, now.millisecond);
  return text;
}

void TFileLog::WriteLog(const std::string& text, bool withTime) {
  if (failed_ || !TakeRepeat('L', text)) return;
  WriteLine(withTime ? TimePrefix() + text : text);
}

void TFileLog::WriteError(const std::string& text) {
  if (failed_ || !TakeRepeat('E', text)) return;
  WriteLine(TimePrefix() + "【Error】" + text);
}

void TFileLog::WriteLine(const std::string& line) {
  if (failed_) return;
  const LocalDateTime now = CurrentClock().Local();
  // The whole date is compared: the same day of a later month is a new day.
  if (now.year != year_ || now.month != month_ || now.day != day_) {
    Close();
    SetFileName(baseName_, extension_);
    Open();
  }
  WriteCapped(line);
}

void TFileLog::WriteCapped(const std::string& gbkLine) {
  if (file_ == nullptr || capped_) return;
  // The game's texts are GBK; the files are read by people in a terminal or
  // an editor, which speak UTF-8 on this system. Plain ASCII needs no work.
  const bool ascii =
      std::all_of(gbkLine.begin(), gbkLine.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  const std::string line = ascii ? gbkLine : CodePage::GbkToUtf8(gbkLine);
  if (fileBytes_ + line.size() + 2 > MaxFileBytes) {
    // The day's file is full; one line says so and the next date starts anew.
    capped_ = true;
    Append("log file reached " + std::to_string(MaxFileBytes) + " bytes; nothing more is written to it");
    return;
  }
  Append(line);
}

void TFileLog::Append(const std::string& line) {
  const std::string bytes = line + "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) {
    Fail("cannot be written");
    return;
  }
  fileBytes_ += bytes.size();
}

namespace {

TFileLog* MakeLog(const std::filesystem::path& folder, const char* base) {
  auto* log = new TFileLog;
  log->SetFileName((folder / base).string(), "log");
  log->Open();
  return log;
}

}  // namespace

void CreateGameLogs(const std::string& folder) {
  FreeGameLogs();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows at Open
  ErrorLog = MakeLog(folder, "ErrorLog");
  WarningLog = MakeLog(folder, "WarningLog");
  RunLog = MakeLog(folder, "Log");
}

void FreeGameLogs() {
  for (TFileLog** log : {&RunLog, &WarningLog, &ErrorLog}) {
    delete *log;
    *log = nullptr;
  }
}
