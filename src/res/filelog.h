// Text log files. Every line is appended with CR LF and flushed at once;
// text bytes are written unchanged (GBK, as the game's texts are). A log
// moves to a new file, named with the time of its creation, at the first
// write on another day of the month.
//
// Logging never stops the program: a file that cannot be created or written
// ends that log's output, and the log says so once on standard error.
// Main thread only.
//
// A log never floods the disk: lines of the same kind and pattern (the text
// with its numbers taken out, RepeatPattern) are written RepeatLinesWritten
// times a minute, then only counted, and the counts are written as one
// summary line per pattern once a minute (of the monotonic clock) or when the
// log closes; so a server sending one bad message with ever other numbers
// adds a few lines a minute, not one per message. A day's file stops growing
// at MaxFileBytes with one line saying so, and the next day's file starts
// afresh.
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
  // the local time (no leading zeros). Remembers the base and today's day of the month.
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
  // Appends the line; a new file is started first when the day of the month
  // changed.
  void WriteLine(const std::string& line);

  // The text with every number replaced by #: decimal or hexadecimal, with
  // its sign and decimal places. Digits that end or start a word ("Item3",
  // "2nd") are part of the word and kept. The key that repeats fold under.
  static std::string RepeatPattern(const std::string& text);

  // Lines of one pattern written in full per minute before they are only
  // counted.
  static constexpr int RepeatLinesWritten = 3;
  static constexpr uint64_t RepeatWindowMs = 60000;
  // Distinct patterns counted per minute. Lines of further patterns in that
  // minute are only counted, and one summary line gives their number: so a
  // minute adds at most about RepeatTextsTracked x (RepeatLinesWritten + 1)
  // lines, some 35 KB, whatever a server sends.
  static constexpr size_t RepeatTextsTracked = 64;
  // The most bytes one day's file takes (tests lower it).
  uint64_t MaxFileBytes = 8u << 20;

  const std::string& FileName() const { return fileName_; }
  bool IsOpen() const { return file_ != nullptr; }
  // The open file's descriptor, -1 when closed.
  int Descriptor() const { return file_ != nullptr ? fileno(file_) : -1; }
  // True once a file failure ended this log's output.
  bool Failed() const { return failed_; }

 private:
  void Fail(const char* what);
  // Starts a new file when the day of the month changed since the current
  // one was named.
  void FollowDate();
  // Counts the line under its kind and pattern; false when it is only counted.
  bool TakeRepeat(char kind, const std::string& text);
  // Writes the summaries of counted repeats and starts a new minute.
  void WriteRepeatSummaries();
  // The line unless the day's file is full (the first refused line says so).
  void WriteCapped(const std::string& line);
  // Writes the bytes as they are.
  void Append(const std::string& line);

  struct Repeat {
    char kind = 0;
    std::string text;  // the first line of the pattern this minute
    int seen = 0;
    bool varied = false;  // a later line's numbers differed from the first's
  };

  std::FILE* file_ = nullptr;
  std::string fileName_;
  std::string baseName_;
  std::string extension_ = "log";
  int day_ = 0;  // the day of the month at the last naming, 1..31
  bool failed_ = false;
  uint64_t fileBytes_ = 0;
  bool capped_ = false;
  std::vector<Repeat> repeats_;  // this minute's patterns, in first-seen order
  std::unordered_map<std::string, size_t> repeatIndex_;
  int untracked_ = 0;  // this minute's lines of patterns beyond RepeatTextsTracked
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
