// Text log files. Every line is appended with CR LF and flushed at once;
// the lines come as GBK (the game's texts) and are written as UTF-8, for
// the terminals and editors that read them. A log moves to a new file, named
// with the time of its creation, at the first write of each new date.
//
// Logging never stops the program: a file that cannot be created or written
// ends that log's output, and the log says so once on standard error.
// Main thread only.
//
// A log never floods the disk: a line repeated with the same kind and text
// is written RepeatLinesWritten times, then only counted, and the counts are
// written as one summary line each once a minute (of the monotonic clock) or
// when the log closes; a day's file stops growing at MaxFileBytes with one
// line saying so, and the next date's file starts afresh.
#pragma once

#include <cstdio>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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

  // Repeats written in full per minute before they are only counted.
  static constexpr int RepeatLinesWritten = 3;
  static constexpr uint64_t RepeatWindowMs = 60000;
  // Distinct texts counted per minute; further texts are written as they come
  // (the file cap still holds them).
  static constexpr size_t RepeatTextsTracked = 256;
  // The most bytes one day's file takes (tests lower it).
  uint64_t MaxFileBytes = 8u << 20;

  const std::string& FileName() const { return fileName_; }
  bool IsOpen() const { return file_ != nullptr; }
  // True once a file failure ended this log's output.
  bool Failed() const { return failed_; }

 private:
  void Fail(const char* what);
  // Counts the line of this kind and text; false when it is only counted.
  bool TakeRepeat(char kind, const std::string& text);
  // Writes the summaries of counted repeats and starts a new minute.
  void WriteRepeatSummaries();
  // The line unless the day's file is full (the first refused line says so).
  void WriteCapped(const std::string& gbkLine);
  // Writes the bytes as they are (already UTF-8).
  void Append(const std::string& line);

  struct Repeat {
    char kind = 0;
    std::string text;
    int seen = 0;
  };

  std::FILE* file_ = nullptr;
  std::string fileName_;
  std::string baseName_;
  std::string extension_ = "log";
  int year_ = 0, month_ = 0, day_ = 0;
  bool failed_ = false;
  uint64_t fileBytes_ = 0;
  bool capped_ = false;
  std::vector<Repeat> repeats_;  // this minute's texts, in first-seen order
  std::unordered_map<std::string, size_t> repeatIndex_;
  uint64_t repeatWindowStart_ = 0;
  bool repeatWindowOpen_ = false;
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
