// Text log files. Every line is appended with CR LF and flushed at once;
// text bytes are written unchanged (GBK). A log moves to a new file, named
// with the time of its creation, at the first write of each new date.
//
// Logging never stops the program: a file that cannot be created or written
// ends that log's output, and the log says so once on standard error.
// Main thread only.
#pragma once

#include <cstdio>
#include <string>

class TFileLog {
 public:
  TFileLog() = default;
  ~TFileLog();
  TFileLog(const TFileLog&) = delete;
  TFileLog& operator=(const TFileLog&) = delete;

  // Current file name: "<base>_<Y>_<M>_<D>_<h>_<m>_<s>_<ms>.<extension>" from
  // the local time (no leading zeros). Remembers the base and today's date.
  void SetFileName(const std::string& baseName, const std::string& extension);
  // Creates the file empty when missing and opens it for appending.
  void Open();
  void Close();

  // "[Y/M/D h:m:s.ms] " for now, ending with one blank.
  static std::string TimePrefix();
  // The text, after the time prefix when withTime is set.
  void WriteLog(const std::string& text, bool withTime);
  // The time prefix, the marker "【Error】" and the text.
  void WriteError(const std::string& text);
  // Appends the line; a new file is started first when the date changed.
  void WriteLine(const std::string& line);

  const std::string& FileName() const { return fileName_; }
  bool IsOpen() const { return file_ != nullptr; }
  // True once a file failure ended this log's output.
  bool Failed() const { return failed_; }

 private:
  void Fail(const char* what);

  std::FILE* file_ = nullptr;
  std::string fileName_;
  std::string baseName_;
  std::string extension_ = "log";
  int year_ = 0, month_ = 0, day_ = 0;
  bool failed_ = false;
};

// The three logs of the run, null when not created.
extern TFileLog* ErrorLog;
extern TFileLog* WarningLog;
extern TFileLog* RunLog;

// Creates the folder when missing, then ErrorLog, WarningLog and RunLog in
// this order (bases "ErrorLog", "WarningLog" and "Log" in the folder,
// extension "log"), each named and opened. Never throws for a file failure.
void CreateGameLogs(const std::string& folder);
// Closes and frees the three logs; the globals become null.
void FreeGameLogs();

// Writes text to ErrorLog when it exists.
inline void WriteErrorLog(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(text);
}
