#include "res/filelog.h"

#include <filesystem>
#include <system_error>

#include "platform/clock.h"

TFileLog* ErrorLog = nullptr;
TFileLog* WarningLog = nullptr;
TFileLog* RunLog = nullptr;

TFileLog::~TFileLog() { Close(); }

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
  if (file_ == nullptr) Fail("cannot be created");
}

void TFileLog::Close() {
  if (file_ == nullptr) return;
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
  WriteLine(withTime ? TimePrefix() + text : text);
}

void TFileLog::WriteError(const std::string& text) {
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
  if (file_ == nullptr) return;
  const std::string bytes = line + "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
    Fail("cannot be written");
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
