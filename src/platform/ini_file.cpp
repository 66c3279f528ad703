/*
 * Reads and edits INI files as lists of raw lines, so that comments, blank lines and unknown lines
 * survive an edit. Each call loads the file afresh, finds the section's header and then the key's
 * line below it; a change is made in memory and the full list is saved again. No parsed content is
 * kept between calls. IniLayoutFault works on text in memory instead, but judges it with the same
 * line parsers.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/save_file.h"
#include "platform/ascii.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The first byte of a GBK double-byte character. The second byte may have the value of ']' or of
// an ASCII letter, so searches and case folding have to take both bytes as one unit.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }


// Space and tab lie below the range of GBK second bytes, so trimming from the back cannot cut a
// character in half. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The position of the first c in s outside double-byte characters, or npos.
size_t FindSingleByte(std::string_view s, char c) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == c) return i;
    // In the bytes 0x81 0x5D the second one equals ']' but belongs to the character, so it is
    // passed over. A lead byte at the very end has no partner and counts alone.
    if (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
  }
  return std::string_view::npos;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The section name of a header line "[name]", or nothing for other lines.
std::optional<std::string_view> HeaderName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // Text after the bracket is ignored: "[Net] x" names the section Net. "[]" is a header too, with
  // an empty name, while "[Net" is no header.
  const size_t close = FindSingleByte(line, ']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, close));
}

// Both views point into the parsed line and are valid only while that line is unchanged.
struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line, or nothing for other lines.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  // The first '=' splits the line, so "a=b=c" has the key a and the value "b=c".
  const size_t eq = FindSingleByte(trimmed, '=');
  if (eq == std::string_view::npos) return std::nullopt;
  KeyLine kl{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
  if (kl.key.empty()) return std::nullopt;
  // One matching pair of quotes is taken off after trimming, which keeps spaces inside the quotes.
  // The length test stops a lone quote from pairing with itself.
  if (kl.value.size() >= 2 && (kl.value.front() == '"' || kl.value.front() == '\'') &&
      kl.value.back() == kl.value.front()) {
    kl.value = kl.value.substr(1, kl.value.size() - 2);
  }
  return kl;
}

// The file's lines without their line ends, or nothing when it cannot be read.
// A missing file reads as no lines.
std::optional<std::vector<std::string>> LoadLines(const fs::path& fileName) {
  std::vector<std::string> lines;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    std::error_code ec;
    // Only a file known to be absent reads as empty. If it exists but cannot be opened, or the
    // check itself fails, the result is nothing; otherwise a write would replace its content with
    // just the new key.
    if (!fs::exists(fileName, ec) && !ec) return lines;
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    size_t stop = end;
    // The bound keeps an empty line from looking at the byte before its start. "a\r\n\r\nb" gives
    // the lines "a", "" and "b", and a line end at the end of the text adds no extra line.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = last ? text.size() : end + 1;
  }
  return lines;
}

// Writes the lines (CRLF ends) to the fixed temporary file beside the target
// and renames it over the target (SaveFileReplacing); on failure the reason
// goes to error.
bool StoreLines(const fs::path& fileName, const std::vector<std::string>& lines, std::string& error) {
  // The last line gets a line end as well, and lines that ended in a bare LF are stored with CRLF.
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  try {
    SaveFileReplacing(fileName, text);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  error.clear();
  return true;
}

// The index of the first header line of the section, or kNone.
size_t FindSection(const std::vector<std::string>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = HeaderName(lines[i]);
    if (name && IniFile::SameName(*name, section)) return i;
  }
  return kNone;
}

// The index of the line after the section that starts at header.
size_t SectionEnd(const std::vector<std::string>& lines, size_t header) {
  // A line such as "[abc" that HeaderName refuses does not end the section. Without a further
  // header the section runs to the end of the file.
  size_t i = header + 1;
  while (i < lines.size() && !HeaderName(lines[i])) ++i;
  return i;
}

// The index of the key's first line in the section, or kNone.
size_t FindKey(const std::vector<std::string>& lines, size_t header, std::string_view key) {
  const size_t end = SectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    const auto kl = ParseKeyLine(lines[i]);
    if (kl && IniFile::SameName(kl->key, key)) return i;
  }
  return kNone;
}

// An unreadable file, a missing section and a missing key all give nothing. A key with no text
// after '=' gives an empty string, which counts as found.
std::optional<std::string> FindValue(const fs::path& fileName, std::string_view section,
                                     std::string_view key) {
  const auto lines = LoadLines(fileName);
  if (!lines) return std::nullopt;
  const size_t header = FindSection(*lines, section);
  if (header == kNone) return std::nullopt;
  const size_t at = FindKey(*lines, header, key);
  if (at == kNone) return std::nullopt;
  // FindKey accepted this line, so it parses again. The value is copied because the lines end with
  // this function.
  return std::string(ParseKeyLine((*lines)[at])->value);
}

// The whole text has to be a number that fits: "12px", "" and "2147483648" give nothing. "0x"
// without digits is tried as decimal and fails at the 'x'.
std::optional<int> ParseInteger(std::string_view s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    // Hex is read as the 32-bit pattern it spells, as "0xFFFFFFFF" is -1.
    unsigned int v = 0;
    const auto [p, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return static_cast<int>(v);
  }
  // from_chars takes a '-' but not a '+'; one sign of either kind is allowed.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // Without this test "+-5" would be read as -5 once the plus is gone.
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  int v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

// Names match without regard to ASCII case. The equal lengths checked first keep the index into b
// in range.
bool IniFile::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      // A double-byte character compares as it is.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The default stands in only for an absent value; "key=" returns an empty string.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  auto value = FindValue(fileName_, section, key);
  if (!value) return std::string(defaultValue);
  return std::move(*value);
}

// The default covers a missing value as well as one that ParseInteger refuses.
int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const auto value = FindValue(fileName_, section, key);
  if (!value) return defaultValue;
  return ParseInteger(*value).value_or(defaultValue);
}

// Any number but 0 is true. Words such as "true" are not numbers and give the default.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

namespace {

// Sets the key's line in the lines (a missing section goes at the end, a
// missing key after the last key of its section); false when the names
// cannot be stored.
bool PutKey(std::vector<std::string>& lines, std::string_view section, std::string_view key, std::string_view value) {
  // The parsers trim names, so an untrimmed name would never match its own stored line and each
  // write would add another.
  key = Trim(key);
  section = Trim(section);
  // These keys would not read back as themselves: an '=' would split the key early, ';' would make
  // the line a comment and '[' would keep it from being a key line.
  if (key.empty() || FindSingleByte(key, '=') != std::string_view::npos || HasLineBreak(key) ||
      key.front() == ';' || key.front() == '[')
    return false;
  if (FindSingleByte(section, ']') != std::string_view::npos || HasLineBreak(section)) return false;
  // The value is cut at its first line break, so "a\nb" stores "a" and cannot add lines of its
  // own.
  const size_t lineBreak = value.find_first_of("\r\n");
  if (lineBreak != std::string_view::npos) value = value.substr(0, lineBreak);

  std::string keyLine;
  keyLine.append(key).append("=").append(value);
  const size_t header = FindSection(lines, section);
  if (header == kNone) {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::move(keyLine));
    return true;
  }
  const size_t at = FindKey(lines, header, key);
  if (at != kNone) {
    // Keep the key as the file spells it.
    std::string kept(ParseKeyLine(lines[at])->key);
    // The spacing and quotes of the old line are not kept: `Name = "x"` becomes `Name=y`.
    lines[at] = kept + "=" + std::string(value);
    return true;
  }
  // With the header at 4, its last key at 5, a blank line at 6 and the next header at 7, the new
  // key goes in at 6 and the blank line still parts the sections. A section without keys gets it
  // right below its header.
  size_t insertAt = header + 1;
  const size_t end = SectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    if (ParseKeyLine(lines[i])) insertAt = i + 1;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(keyLine));
  return true;
}

}  // namespace

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::pair<std::string_view, std::string> one[] = {{key, std::string(value)}};
  return WriteValues(section, one);
}

// All pairs go in with one load and one save. A refused name returns before StoreLines, so the
// file keeps its old content even if earlier pairs were accepted.
bool IniFile::WriteValues(std::string_view section,
                          std::span<const std::pair<std::string_view, std::string>> values) {
  auto lines = LoadLines(fileName_);
  if (!lines) {
    lastError_ = "cannot read " + fileName_.string();
    return false;
  }
  for (const auto& [key, value] : values)
    if (!PutKey(*lines, section, key, value)) return false;
  return StoreLines(fileName_, *lines, lastError_);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(std::string_view section) const {
  const auto lines = LoadLines(fileName_);
  return lines && FindSection(*lines, section) != kNone;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindValue(fileName_, section, key).has_value();
}

// Keys come from the first section of that name, in file order. Of "Port" and a later "port" only
// "Port" is listed, since reads use the first line too.
std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const auto lines = LoadLines(fileName_);
  if (!lines) return keys;
  const size_t header = FindSection(*lines, section);
  if (header == kNone) return keys;
  const size_t end = SectionEnd(*lines, header);
  for (size_t i = header + 1; i < end; ++i) {
    const auto kl = ParseKeyLine((*lines)[i]);
    if (!kl) continue;
    bool seen = false;
    for (const std::string& k : keys) seen = seen || SameName(k, kl->key);
    if (!seen) keys.emplace_back(kl->key);
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  const auto lines = LoadLines(fileName_);
  if (!lines) return names;
  for (const std::string& line : *lines) {
    const auto name = HeaderName(line);
    if (!name) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || SameName(n, *name);
    if (!seen) names.emplace_back(*name);
  }
  return names;
}

bool IniFile::EraseSection(std::string_view section) {
  auto lines = LoadLines(fileName_);
  if (!lines) return false;
  bool changed = false;
  // The search starts over after each erase because the line indexes have shifted. Each round
  // removes at least the header, so the loop ends, and repeated sections of the same name go as
  // well.
  for (size_t header = FindSection(*lines, section); header != kNone;
       header = FindSection(*lines, section)) {
    const size_t end = SectionEnd(*lines, header);
    lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(header),
                 lines->begin() + static_cast<std::ptrdiff_t>(end));
    changed = true;
  }
  // With nothing to erase the call succeeds without writing the file.
  return !changed || StoreLines(fileName_, *lines, lastError_);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  auto lines = LoadLines(fileName_);
  if (!lines) return false;
  const size_t header = FindSection(*lines, section);
  if (header == kNone) return true;
  bool changed = false;
  // Duplicates have to go too, or the next line with this key would become its value. The header
  // index stays valid because the erased lines lie below it.
  for (size_t at = FindKey(*lines, header, key); at != kNone; at = FindKey(*lines, header, key)) {
    lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(at));
    changed = true;
  }
  return !changed || StoreLines(fileName_, *lines, lastError_);
}

// Returns the first fault found, with its line counted from 1, or an empty string when there is
// none.
std::string IniLayoutFault(std::string_view text) {
  if (text.size() > kIniLayoutMaxBytes)
    return "more than " + std::to_string(kIniLayoutMaxBytes) + " bytes, too large for a settings file";
  size_t lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    ++lineNumber;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // After a last line without a line end this passes the end of the text, which stops the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = "line " + std::to_string(lineNumber);
    for (const char c : line) {
      // As a signed char, a GBK byte would be negative and fall below 0x20; unsigned, it passes
      // the test.
      const auto b = static_cast<unsigned char>(c);
      if ((b < 0x20 && b != '\t') || b == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", b);
        return where + " holds the control byte " + code;
      }
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
    if (trimmed.front() == '[') {
      if (!HeaderName(trimmed)) return where + " opens a section name without closing it";
      continue;
    }
    // A line like "=5" also ends here, because ParseKeyLine refuses an empty key.
    if (!ParseKeyLine(trimmed)) return where + " is neither a [section] header nor a key=value line";
  }
  return {};
}

// Changes an existing file only. The check is needed because WriteInteger treats a missing file as
// empty and would create it. The result of the write is not reported.
void WriteIniInteger(const fs::path& fileName, std::string_view section, std::string_view key,
                     int value) {
  std::error_code ec;
  if (!fs::is_regular_file(fileName, ec)) return;
  IniFile(fileName).WriteInteger(section, key, value);
}
