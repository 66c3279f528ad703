#include "text/glyph_files.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/scramble_keys.h"
#include "text/character_form.h"

int16_t GlyphChineseType = 0;
std::string CommandLineAccount;
std::string CommandLinePassword;

namespace glyphs {

std::string SmallFileName(int form) { return form == 1 ? "font\\kordu1.twn" : "font\\kordu1.jpc"; }
std::string LargeFileName(int form) { return form == 1 ? "font\\kordu2.twn" : "font\\kordu2.jpc"; }

}  // namespace glyphs

namespace {

constexpr const char* kSection = "ChineseTranslate";
constexpr const char* kKey = "ChineseType";
constexpr const char* kIniName = "GameSetting.ini";

// Only one form's buffers are held; the other pair stays empty.
std::vector<uint8_t> smallBuffer[2];
std::vector<uint8_t> largeBuffer[2];

int FormSlot(int form) { return form == 1 ? 1 : 0; }

// Why the glyphs read cannot be a font's, or empty: a font sets far fewer
// than half of its pixels (the demo's about a third, thin faces a tenth or
// less); random bytes set half of them, inverted glyphs most.
std::string GlyphShapeFault(const std::vector<uint8_t>& buffer, size_t got) {
  uint64_t set = 0;
  for (size_t i = 0; i < got; ++i) set += static_cast<uint64_t>(__builtin_popcount(buffer[i]));
  const uint64_t percent = set * 100 / (uint64_t{got} * 8);
  if (percent < 45) return {};
  return "its bytes are no font's (" + std::to_string(percent) + "% of the pixels are set)";
}

// Reads the whole file into a buffer of the given size, unscrambled. A file
// shorter than size throws unless allowShort, when the tail stays zero.
std::vector<uint8_t> ReadGlyphFile(const std::string& gameName, int32_t size, bool allowShort) {
  const auto found = DataPath::Find(DataDir, gameName);
  if (!found || !std::filesystem::is_regular_file(*found)) {
    throw FileError("The glyph file " + gameName + " is missing from the data folder " + DataDir +
                    "; the game cannot draw any text without it.");
  }
  std::ifstream in(*found, std::ios::binary);
  if (!in) throw FileError("The glyph file " + found->string() + " cannot be opened.");
  std::vector<uint8_t> buffer(static_cast<size_t>(size), 0);
  in.read(reinterpret_cast<char*>(buffer.data()), size);
  const std::streamsize got = in.gcount();
  if (got < size && !allowShort) {
    throw FileError("The glyph file " + found->string() + " is damaged: " + std::to_string(got) +
                    " of " + std::to_string(size) + " bytes.");
  }
  // The unread tail is unscrambled too, so that it reads as blank glyphs.
  for (std::streamsize i = 0; i < got; ++i) buffer[static_cast<size_t>(i)] ^= scramble::kGlyphFile;
  // Damage the loader lives with is still named: a short small file, a
  // longer file, and bytes that are no font's.
  std::error_code ec;
  const uintmax_t onDisk = std::filesystem::file_size(*found, ec);
  std::string faults;
  const auto add = [&faults](const std::string& fault) { faults += (faults.empty() ? "" : "; ") + fault; };
  if (got < size)
    add("it holds " + std::to_string(got) + " of " + std::to_string(size) + " bytes, the glyphs past its end are blank");
  if (!ec && onDisk > static_cast<uintmax_t>(size))
    add("it holds " + std::to_string(onDisk) + " bytes, more than " + std::to_string(size) + ", the rest is not read");
  if (got > 0) {
    const std::string shape = GlyphShapeFault(buffer, static_cast<size_t>(got));
    if (!shape.empty()) add(shape);
  }
  if (!faults.empty()) WriteErrorLog("The glyph file " + gameName + " is damaged: " + faults);
  return buffer;
}

const uint8_t* GlyphAt(const std::vector<uint8_t>& buffer, int64_t offset, int32_t bytes) {
  if (buffer.empty() || offset < 0 || offset + bytes > static_cast<int64_t>(buffer.size())) return nullptr;
  return buffer.data() + offset;
}

void LogMissingIni() {
  if (ErrorLog) {
    char line[128];
    std::snprintf(line, sizeof line, "%s is not exist!", kIniName);
    ErrorLog->WriteError(line);
  }
}

// Set when the settings file at start was not one and could not be set
// aside: nothing is then written into it, so its bytes stay as they were.
bool settingsFileRefused = false;

// A file that is not the settings file is moved aside as "<name>.bad" (an
// older one there is replaced) and an empty file takes its place, as at a
// first start; the defaults are then in force.
void RefuseSettingsFile(const std::filesystem::path& path, const std::string& fault) {
  std::filesystem::path bad = path;
  bad += ".bad";
  std::error_code ec;
  std::filesystem::rename(path, bad, ec);
  if (ec) {
    settingsFileRefused = true;
    WriteErrorLog(std::string(kIniName) + " is not a settings file (" + fault + ") and cannot be set aside as " +
                  bad.filename().string() + " (" + ec.message() + "); the defaults are used and the file is left unchanged");
    return;
  }
  std::ofstream create(path, std::ios::binary);
  WriteErrorLog(std::string(kIniName) + " is not a settings file (" + fault + "); it is kept as " +
                bad.filename().string() + " and the defaults are used");
}

}  // namespace

uint16_t GlyphIndex(uint8_t lead, uint8_t trail) {
  if (lead < 0x80) return glyphs::kHalfWidthIndex;
  if (lead <= 0xA0) return glyphs::kNoGlyphIndex;
  int32_t t;
  if (trail < 0x40) return glyphs::kNoGlyphIndex;
  t = trail <= 0x7E ? trail - 0x40 : trail - 0x62;
  int32_t result;
  if (lead <= 0xA3) {
    result = 13094 + (lead - 0xA1) * 157 + t;
  } else if (lead <= 0xC5 || (lead == 0xC6 && trail < 0xA1)) {
    result = (lead - 0xA4) * 157 + t;
  } else if (lead == 0xC6) {
    result = 13502 + (trail - 0xA1);
  } else if (lead <= 0xC8) {
    result = 13502 + (lead - 0xC6) * 94 + (trail - 0xA1);
  } else {
    result = 5401 + (lead - 0xC9) * 157 + t;
  }
  return static_cast<uint16_t>(result);
}

void FreeGlyphFiles() {
  for (int f = 0; f < 2; ++f) {
    std::vector<uint8_t>().swap(smallBuffer[f]);
    std::vector<uint8_t>().swap(largeBuffer[f]);
  }
}

void LoadGlyphFiles() {
  const int form = GlyphChineseType == 1 ? 1 : 0;
  FreeGlyphFiles();
  try {
    largeBuffer[form] = ReadGlyphFile(glyphs::LargeFileName(form), glyphs::kLargeFileSize, false);
    smallBuffer[form] = ReadGlyphFile(glyphs::SmallFileName(form), glyphs::kSmallFileSize, form == 0);
  } catch (...) {
    FreeGlyphFiles();
    throw;
  }
}

void SetChineseType(int value) {
  GlyphChineseType = value != 0 ? 1 : 0;
  LoadGlyphFiles();
  SaveChineseType(GlyphChineseType);
}

bool StartGlyphFiles() {
  ReadGameSettingIni();
  GlyphChineseType = IsSimplifiedChinese(0) ? 0 : 1;
  try {
    LoadGlyphFiles();
  } catch (const FileError& e) {
    ShowMessageUtf8(e.what());
    return false;
  }
  return true;
}

bool GlyphFilesLoaded(int form) {
  const int f = FormSlot(form);
  return !smallBuffer[f].empty() && !largeBuffer[f].empty();
}

const uint8_t* GlyphBuffer(int form, bool large) {
  const auto& b = large ? largeBuffer[FormSlot(form)] : smallBuffer[FormSlot(form)];
  return b.empty() ? nullptr : b.data();
}

const uint8_t* SmallHalfGlyph(int form, uint8_t byte) {
  return GlyphAt(smallBuffer[FormSlot(form)], int64_t{byte} * glyphs::kSmallHalfBytes, glyphs::kSmallHalfBytes);
}

const uint8_t* SmallDoubleGlyph(int form, uint16_t position) {
  const int64_t offset = position < glyphs::kSet2Base
                             ? glyphs::kSmallSet1Offset + int64_t{position} * glyphs::kSmallDoubleBytes
                             : glyphs::kSmallSet2Offset + int64_t{position - glyphs::kSet2Base} * glyphs::kSmallDoubleBytes;
  return GlyphAt(smallBuffer[FormSlot(form)], offset, glyphs::kSmallDoubleBytes);
}

const uint8_t* LargeHalfGlyph(int form, uint8_t byte) {
  return GlyphAt(largeBuffer[FormSlot(form)], int64_t{byte} * glyphs::kLargeHalfBytes, glyphs::kLargeHalfBytes);
}

const uint8_t* LargeDoubleGlyph(int form, uint16_t position) {
  const int64_t offset = position < glyphs::kSet2Base
                             ? glyphs::kLargeSet1Offset + int64_t{position} * glyphs::kLargeDoubleBytes
                             : glyphs::kLargeSet2Offset + int64_t{position - glyphs::kSet2Base} * glyphs::kLargeDoubleBytes;
  return GlyphAt(largeBuffer[FormSlot(form)], offset, glyphs::kLargeDoubleBytes);
}

std::string GameSettingIniPath() { return ProgramDir + kIniName; }

void ReadGameSettingIni() {
  const std::filesystem::path path = GameSettingIniPath();
  std::error_code ec;
  settingsFileRefused = false;
  if (!std::filesystem::exists(path, ec)) {
    std::ofstream create(path, std::ios::binary);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    LogMissingIni();
    return;
  }
  // One byte past the largest settings file is enough to refuse a larger one.
  std::string text(kIniLayoutMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  const std::string fault = IniLayoutFault(text);
  if (!fault.empty()) {
    in.close();
    RefuseSettingsFile(path, fault);
    ChineseTypeSetting = 0;
    return;
  }
  const IniFile ini(path);
  const int value = ini.ReadInteger(kSection, kKey, 0);
  ChineseTypeSetting = value == 0 ? 0 : 1;
  // The program writes the form into the file it creates as soon as it has
  // read it: a file without it was emptied or spoilt since.
  if (!ini.ValueExists(kSection, kKey))
    WriteErrorLog(std::string(kIniName) + (text.empty() ? " is empty" : " is damaged") + ": it holds no [" + kSection +
                  "] " + kKey + "; the simplified form is used");
}

bool WriteGameSettingIni() {
  const std::filesystem::path path = GameSettingIniPath();
  std::error_code ec;
  if (settingsFileRefused || !std::filesystem::exists(path, ec)) return true;
  if (!std::filesystem::is_regular_file(path, ec)) {
    LogMissingIni();
    return false;
  }
  // A file that is there but cannot be written is logged with the reason.
  IniFile ini(path);
  if (ini.WriteInteger(kSection, kKey, ChineseTypeSetting)) return true;
  if (ErrorLog) ErrorLog->WriteError(std::string(kIniName) + " not saved: " + ini.LastError());
  return false;
}

void SaveChineseType(int value) {
  // Something other than a file under that name is not the settings file.
  std::error_code ec;
  const std::filesystem::path path = GameSettingIniPath();
  if (settingsFileRefused) return;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) return;
  WriteIniInteger(path, kSection, kKey, value);
}
