#include "res/filelog.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/fatal_signals.h"

TFileLog* ErrorLog = nullptr;
TFileLog* WarningLog = nullptr;
TFileLog* RunLog = nullptr;

TFileLog::~TFileLog() { Close(); }

std::string TFileLog::RepeatPattern(const std::string& text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  const auto hexDigit = [&](char c) { return digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
  std::string pattern;
  pattern.reserve(text.size());
  bool inWord = false;  // the last character was a letter, digit or _
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte >= 0x81 && i + 1 < text.size()) {
      // A two-byte game character: its second byte may look like a letter.
      pattern.append(text, i, 2);
      i += 2;
      inWord = false;
      continue;
    }
    // A number starts with a digit that does not continue a word (the 3 of
    // "Item3" belongs to the name), or with a minus sign before one; it runs
    // on through digits, a decimal point with digits after it, and the
    // letters of a hexadecimal number.
    const bool sign = text[i] == '-' && i + 1 < text.size() && digit(text[i + 1]);
    if (inWord || !(digit(text[i]) || sign)) {
      inWord = digit(text[i]) || letter(text[i]);
      pattern += text[i++];
      continue;
    }
    size_t end = i + (sign ? 1 : 0);
    if (text.compare(end, 2, "0x") == 0 || text.compare(end, 2, "0X") == 0) end += 2;
    while (end < text.size() &&
           (hexDigit(text[end]) || (text[end] == '.' && end + 1 < text.size() && digit(text[end + 1]))))
      ++end;
    if (end < text.size() && letter(text[end])) {
      // Letters beyond hexadecimal ones make it a word ("2nd"), kept.
      pattern.append(text, i, end - i);
      i = end;
      inWord = true;
      continue;
    }
    pattern += '#';
    i = end;
    inWord = false;
  }
  return pattern;
}

bool TFileLog::TakeRepeat(char kind, const std::string& text) {
  const uint64_t now = CurrentClock().MonotonicMs();
  if (repeatWindowOpen_ && now - repeatWindowStart_ >= RepeatWindowMs) WriteRepeatSummaries();
  if (!repeatWindowOpen_) {
    repeatWindowOpen_ = true;
    repeatWindowStart_ = now;
  }
  const std::string key = std::string(1, kind) + RepeatPattern(text);
  const auto found = repeatIndex_.find(key);
  if (found == repeatIndex_.end()) {
    if (repeats_.size() >= RepeatTextsTracked) {
      if (untracked_ < INT32_MAX) ++untracked_;
      return false;
    }
    repeatIndex_.emplace(key, repeats_.size());
    repeats_.push_back({kind, text, 1, false});
    return true;
  }
  Repeat& r = repeats_[found->second];
  if (r.seen < INT32_MAX) ++r.seen;
  if (!r.varied && text != r.text) r.varied = true;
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
    // Lines whose numbers differed are summed up under their pattern, the
    // numbers shown as #.
    const std::string text =
        "(" + count + " more times in the last minute) " + (r.varied ? RepeatPattern(r.text) : r.text);
    // Into the file the repeats belonged to, whatever the day is now.
    WriteCapped(r.kind == 'E' ? TimePrefix() + "【Error】" + text : TimePrefix() + text);
  }
  if (untracked_ != 0) {
    WriteCapped(TimePrefix() + "(" + std::to_string(untracked_) + " more lines in the last minute, of kinds beyond the first " +
                std::to_string(RepeatTextsTracked) + ", not written)");
    untracked_ = 0;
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
  // A fatal signal's line goes to the error log's file of the day.
  if (this == ErrorLog) SetFatalSignalLog(fileno(file_));
}

void TFileLog::Close() {
  if (file_ == nullptr) return;
  // Counted repeats are not lost with the file.
  if (!repeats_.empty() || untracked_ != 0) WriteRepeatSummaries();
  if (file_ == nullptr) return;  // a failed summary closed it
  if (this == ErrorLog) SetFatalSignalLog(-1);
  const bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok) Fail("cannot be closed");
}

void TFileLog::Fail(const char* what) {
  if (file_ != nullptr) {
    if (this == ErrorLog) SetFatalSignalLog(-1);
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
  if (failed_) return;
  FollowDate();
  if (!TakeRepeat('L', text)) return;
  WriteCapped(withTime ? TimePrefix() + text : text);
}

void TFileLog::WriteError(const std::string& text) {
  if (failed_) return;
  FollowDate();
  if (!TakeRepeat('E', text)) return;
  WriteCapped(TimePrefix() + "【Error】" + text);
}

void TFileLog::WriteLine(const std::string& line) {
  if (failed_) return;
  FollowDate();
  WriteCapped(line);
}

void TFileLog::FollowDate() {
  const LocalDateTime now = CurrentClock().Local();
  // Only the day of the month is compared: a first write on the same day
  // number a month later stays in the current file.
  if (now.day == day_) return;
  // Closing writes the old day's counts into its own file; the new file
  // starts with no counts.
  Close();
  SetFileName(baseName_, extension_);
  Open();
}

void TFileLog::WriteCapped(const std::string& line) {
  if (file_ == nullptr || capped_) return;
  if (fileBytes_ + line.size() + 2 > MaxFileBytes) {
    // The day's file is full; one line says so and the next day starts anew.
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
  if (ErrorLog->IsOpen()) SetFatalSignalLog(ErrorLog->Descriptor());
  WarningLog = MakeLog(folder, "WarningLog");
  RunLog = MakeLog(folder, "Log");
}

void FreeGameLogs() {
  SetFatalSignalLog(-1);
  for (TFileLog** log : {&RunLog, &WarningLog, &ErrorLog}) {
    delete *log;
    *log = nullptr;
  }
}
