// Settings files the Windows way: "[Section]" headers and "Key=Value" lines.
//
// Section and key names compare without regard to ASCII case (the bytes of a
// double-byte GBK character are never folded). Every read looks at the file as
// it is on disk now, and every write goes to disk at once, so two IniFile
// objects on one file always agree. Text is GBK bytes and is kept unchanged.
//
// Reading: a missing file, section or key gives the default. Keys before the
// first section and lines starting with ';' are not keys. Spaces and tabs
// around names and values are dropped, and a value wholly in matching single
// or double quotes loses the quotes. When a section or key appears twice, the
// first one counts.
//
// Writing: the file is rewritten with CRLF line ends, every other line kept as
// it was; a missing file, section or key is created (a new section goes at the
// end, a new key after the last key of its section). The new text goes to
// "<file>.tmp", is flushed to the disk and renamed over the old one, so a
// crash leaves either the old file or the new one, never a torn file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniFile {
 public:
  explicit IniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

  const std::filesystem::path& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // A decimal number with an optional sign, or "0x" and hex digits, within the
  // int range; anything else (empty, trailing text, too large) gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // The value read as an integer (with the default as 0 or 1): not 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // False when the file could not be written (the file is then unchanged), or
  // when the names cannot be stored: an empty key, a key holding '=', a name
  // starting with ';' or '[', a section holding ']', or any line break. A value
  // is cut at its first line break, which would otherwise start a new line.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  // Writes every key of the list into the section with one rewrite of the
  // file, so that a crash leaves the old file or the one with all of them.
  // False, with the file unchanged, when any name cannot be stored or the
  // file cannot be written.
  bool WriteValues(std::string_view section, std::span<const std::pair<std::string_view, std::string>> values);
  bool WriteBool(std::string_view section, std::string_view key, bool value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // The keys of the section in file order (each name once, as first written).
  std::vector<std::string> ReadSection(std::string_view section) const;
  // The section names in file order (each once).
  std::vector<std::string> ReadSections() const;

  // Removes the section: its header and every line up to the next section.
  // True when the file holds no such section afterwards (also when it never did).
  bool EraseSection(std::string_view section);
  // Removes the key's line. True when the key is gone afterwards.
  bool DeleteKey(std::string_view section, std::string_view key);

  // Compares two names the way sections and keys are matched.
  static bool SameName(std::string_view a, std::string_view b);

  // Why the last write that failed to reach the disk failed (the call and the
  // system's reason); empty after a write that succeeded.
  const std::string& LastError() const { return lastError_; }

 private:
  std::filesystem::path fileName_;
  std::string lastError_;
};

// Why the bytes cannot be a settings file, or empty when they can: a settings
// file is text of at most kIniLayoutMaxBytes, without NUL or other control
// bytes than tab, CR and LF, and each of its lines is blank, a comment
// (starting with ';' or '#'), a "[section]" header or a "key=value" line with
// a key. The reason names the first line that breaks this.
inline constexpr size_t kIniLayoutMaxBytes = 64 * 1024;
std::string IniLayoutFault(std::string_view text);

// Writes the integer into an existing settings file; does nothing at all when
// the file does not exist (it is not created).
void WriteIniInteger(const std::filesystem::path& fileName, std::string_view section,
                     std::string_view key, int value);
