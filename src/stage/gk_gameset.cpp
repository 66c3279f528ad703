/*
 * Keeps one character's settings, lists and notes in memory and moves them to and from small files
 * under the data folder. Load picks the files by character id, checks and unpacks the fixed option
 * block, hands the result to the sound, the control bar and the message sender, and then reads the
 * remaining files one by one. Save packs the settings, notes and menu state back, while the
 * refused and friend lists have writers of their own. The byte offsets in BuildOptionBlock and
 * ApplyOptionBlock describe the same layout, so the two must change together.
 */
#include "stage/gk_gameset.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "platform/data_path.h"
#include "platform/save_file.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "platform/system_info.h"
#include "res/gk_file.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "res/soundform.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace fs = std::filesystem;

Tgk_GameSet* GameSettings = nullptr;
const char* const FriendChatMark = "“";
int32_t BkListCounter = 0;

namespace {

// "%.10d" turns id 42 into 0000000042. The longest name built here, the music file with a
// ten-digit id, takes 27 characters; snprintf would cut anything past 31.
std::string IdText(const char* format, int32_t id) {
  if (id < 0) throw RangeError("a file name needs a character id of 0 or more");
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, id);
  return buffer;
}

std::optional<fs::path> FindUnder(const fs::path& root, const std::string& gamePath) {
  return DataPath::Find(root, gamePath);
}

std::optional<fs::path> FindData(const std::string& gamePath) { return FindUnder(DataDir, gamePath); }

bool ReadWhole(const fs::path& path, std::string& out) {
  // A folder of the file's name is no file (reading one throws).
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // Binary mode keeps line ends and control bytes as they are stored; the record readers depend on
  // exact byte offsets.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void WriteReplacing(const std::string& gamePath, const std::string& bytes) {
  DataPath::WriteReplacing(DataDir, gamePath, bytes);
}

// A file that is not found counts as removed already, so callers need not test for it first.
void RemoveData(const std::string& gamePath) {
  if (auto p = FindData(gamePath)) RemoveSavedFile(*p);
}

// CR, LF and the pair CR LF each count as one line end. Blank lines stay in the result, but a line
// end at the very end of the text adds no empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The file offset of special option n (1..32); -1 for option 21, which is
// not stored.
int OptionOffset(int n) {
  // Options 1 to 20 take bytes 53 to 72, 25 to 27 take 77 to 79, and 29 to 32 take 82 to 85. Bytes
  // 73, 76 and 80 between them belong to no option.
  if (n >= 1 && n <= 20) return 52 + n;
  if (n == 22) return 74;
  if (n == 23) return 75;
  if (n == 24) return 86;
  if (n >= 25 && n <= 27) return 52 + n;
  if (n == 28) return 81;
  if (n >= 29 && n <= 32) return 53 + n;
  return -1;
}
// These options are stored as their opposite: with option 19 on, its byte is 0. Both block methods
// have to ask here; if only one did, the option would flip with every save and load.
bool OptionInverted(int n) { return n == 19 || (n >= 25 && n <= 27); }

// The keep-flag table: runs of items from a flag offset on, the base items
// of the four resource tabs first, then their extras. The woodcutting and
// mining extras 36041..36050 (offset 221) and 36011..36020 (offset 321) have
// flags of their own but are never discarded, so they are not listed here.
struct KeepRun {
  // The flag of an item is KeepFlags[offset + (id - first)], both ends of the run included. In the
  // run at offset 50, which starts at 44001, item 44003 has flag 52.
  uint16_t offset;
  uint16_t first;
  uint16_t last;
};
// The flag ranges must not overlap, and the last one ends at 506, so KeepFlags has to reach that
// far. The offsets are positions in saved files: moving a run would give the flags of existing
// files to other items.
constexpr KeepRun kKeepRuns[] = {
    {0, 44151, 44156},   {6, 44169, 44169},   {50, 44001, 44007},  {57, 44023, 44023}, {58, 44026, 44026},
    {59, 44022, 44022},  {60, 44035, 44035},  {100, 44206, 44210}, {105, 44212, 44217}, {111, 44223, 44225},
    {114, 44230, 44230}, {115, 55701, 55717}, {150, 44051, 44067}, {167, 58249, 58249}, {168, 28197, 28198},
    {170, 40937, 40939}, {200, 61724, 61744}, {300, 61745, 61765}, {400, 59601, 59607}, {407, 59634, 59640},
    {414, 59667, 59673}, {500, 59501, 59507},
};

// What a child may be sent to buy: the work tools and the seeds its work
// uses.
constexpr IdRange kChildShop[] = {{45001, 45026}, {44201, 44231}};

// Items that can never be stored.
constexpr IdRange kUnstorable[] = {
    {28019, 28019}, {28032, 28032}, {28041, 28041}, {28062, 28062}, {35053, 35053}, {38101, 38105},
    {40322, 40322}, {40781, 40781}, {40840, 40840}, {40916, 40916}, {43086, 43086}, {45018, 45027},
    {48005, 48009},
};

// Notes: 16-bit count, then count records of a length byte and up to 255
// bytes, newest first. The list keeps them newest last. False when the file
// is missing or damaged (the list is then left alone).
bool ReadNotes(const std::string& gamePath, std::vector<std::string>& notes) {
  auto p = FindData(gamePath);
  std::string b;
  if (!p || !ReadWhole(*p, b) || b.size() < 2) return false;
  const size_t count = recbytes::U16At(b, 0);
  // The size test covers every record the count announces, so the loop can read length bytes and
  // texts without tests of its own. A count above MaxNotes is taken as damage.
  if (count > Tgk_GameSet::MaxNotes || b.size() < 2 + count * Tgk_GameSet::NoteRecordSize) return false;
  std::vector<std::string> read;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 2 + i * Tgk_GameSet::NoteRecordSize;
    const size_t len = static_cast<uint8_t>(b[at]);
    read.push_back(b.substr(at + 1, len));
  }
  std::reverse(read.begin(), read.end());
  notes = std::move(read);
  return true;
}

void WriteNotes(const std::string& gamePath, const std::vector<std::string>& notes) {
  // An empty list removes the file, so that notes from an earlier save do not come back at the
  // next load.
  if (notes.empty()) {
    RemoveData(gamePath);
    return;
  }
  const size_t count = std::min(notes.size(), Tgk_GameSet::MaxNotes);
  std::string b(2 + count * Tgk_GameSet::NoteRecordSize, '\0');
  b[0] = static_cast<char>(count & 0xFF);
  b[1] = static_cast<char>(count >> 8);
  for (size_t i = 0; i < count; ++i) {
    // Counts back from the end of the list, so notes A, B, C are written as C, B, A and ReadNotes
    // turns them round again. If there are more than MaxNotes, it is the oldest that are left out.
    const std::string& note = notes[notes.size() - 1 - i];
    const size_t len = std::min<size_t>(note.size(), 255);
    const size_t at = 2 + i * Tgk_GameSet::NoteRecordSize;
    b[at] = static_cast<char>(len);
    std::copy_n(note.begin(), len, b.begin() + static_cast<std::ptrdiff_t>(at + 1));
  }
  WriteReplacing(gamePath, b);
}

// Runs one step of the save; a failure is noted with its reason and the
// next step runs all the same.
template <typename F>
void SaveStep(std::vector<std::string>& failures, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    failures.push_back(e.what());
  }
}

}  // namespace

uint8_t MemoryClassOf(uint64_t physicalBytes) {
  // The limits are inclusive: 51201023 bytes is class 0, one byte more is class 1.
  if (physicalBytes <= 51201023u) return 0;
  if (physicalBytes <= 81921023u) return 1;
  if (physicalBytes <= 153601023u) return 2;
  return 3;
}

std::string ChatModeName(uint8_t mode) {
  switch (mode) {
    case 0: return "千里传音";
    case 1: return "传音入密";
    case 2: return "轻声细语";
    case 3: return "门派交谈";
    case 4: return "组织交谈";
    case 5: return "队伍交谈";
    default: return "";
  }
}

Tgk_GameSet::Tgk_GameSet() {
  for (auto& page : TagPageTable) page.fill(-1);
  // Until a character's settings are loaded: move pictures, safe and pet
  // trades, skill titles, both merge questions, the message switch and the
  // damage numbers on.
  for (int on : {MoveLightsOption, TradeOption, SkillTitlesOption, OrgMergeOption, PetTradeOption,
                 MessageSwitchOption, BattleNumbersOption, FactionMergeOption})
    SpecialOptions[on] = 1;
}

void Tgk_GameSet::ClearShortcutPages() {
  ShortcutPageTable = {};
  ShortcutPageNumber = 1;
}

void Tgk_GameSet::SetMemoryClass() { MemoryClass = MemoryClassOf(PhysicalMemoryBytes()); }

void Tgk_GameSet::SetVideoMemoryClass() { VideoMemoryClass = VideoMemoryClassSetting(); }

std::string Tgk_GameSet::SettingsFileName(int32_t characterId) {
  return IdText("prlfile\\zr3%.10d.prl", characterId);
}

// The kind goes in front of the digits: "Die" and id 42 give Die0000000042.note in prlfile. A
// negative id throws in IdText.
std::string Tgk_GameSet::NoteFileName(const char* kind, int32_t characterId) {
  return std::string("prlfile\\") + kind + IdText("%.10d.note", characterId);
}

// Used when there is no character or no usable settings file. The two sound calls switch the
// running sound as well as the fields. Keep flags, lists and notes are not touched.
void Tgk_GameSet::SetDefaults() {
  SetMusicOn(0);
  SetSoundOn(0);
  for (int c = 1; c <= ChannelCount; ++c) {
    const uint8_t on = (c == 8 || c == 10) ? 0 : 1;
    ChannelSwitches[c - 1] = on;
    ChannelWindowSwitches[c - 1] = on;
  }
  SpecialOptions.fill(1);
  // Options are numbered from 1, so index 0 belongs to none and is put back to 0 after the fill.
  SpecialOptions[0] = 0;
  for (int off : {5, 6, 10, 19, 21, 25, 26, 27, 28, 30}) SpecialOptions[off] = 0;
  ChannelSwitchFlags.fill(1);
  ChatMode = 2;
  ChatModeLabel = ChatModeName(2);
  for (auto& page : TagPageTable) page.fill(-1);
  TagPageTable[0] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  TagPageTable[1][0] = 3002;
  TagPageTable[1][1] = 2000;
  TagPageTable[1][2] = 2007;
  ChatColours.fill(0);
  const uint16_t colours[9] = {2046, 2002, 2016, 40928, 65028, 61471, 63488, 65504, 63510};
  // Only the first nine colours have a default of their own; the rest keep the 0 from the fill
  // above.
  std::copy(std::begin(colours), std::end(colours), ChatColours.begin());
  if (ControlBar) {
    ControlBar->SetTagCommands(TagPageTable[0]);
    ControlBar->ChooseChannel(ChatMode);
  }
}

void Tgk_GameSet::SendSwitches() {
  if (!GameSender) return;
  std::string channels;
  for (int c = 1; c <= ChannelCount; ++c) {
    channels.push_back(static_cast<char>(c));
    // Channel 9 goes out as 2 whatever its switch says; the others as 1 for on and 0 for off.
    channels.push_back(static_cast<char>(c == 9 ? 2 : (ChannelSwitches[c - 1] ? 1 : 0)));
  }
  GameSender->SendChannelSwitches(channels);
  // Pairs each code sent with its option number. Here off is 2, not 0 as for the channels. Only
  // option 22 is turned round, so its value 1 goes out as 14, 2. This has nothing to do with
  // OptionInverted, which concerns the file: option 19 is stored as its opposite but sent as it
  // is.
  const struct {
    uint8_t code;
    int option;
    bool inverted;
  } pairs[] = {{7, 1, false},   {6, 2, false},   {3, 3, false},  {4, 4, false},
               {8, 9, false},   {10, 16, false}, {11, 17, false}, {12, 19, false},
               {13, 20, false}, {14, 22, true},  {15, 26, false}, {16, 8, false}};
  std::string special;
  for (const auto& p : pairs) {
    bool on = SpecialOptions[p.option] != 0;
    if (p.inverted) on = !on;
    special.push_back(static_cast<char>(p.code));
    special.push_back(static_cast<char>(on ? 1 : 2));
  }
  GameSender->SendSpecialSwitches(special);
}

std::array<uint8_t, Tgk_GameSet::OptionBlockSize> Tgk_GameSet::BuildOptionBlock() const {
  // Bytes that no line below sets stay 0, so equal settings give equal blocks.
  std::array<uint8_t, OptionBlockSize> b{};
  b[0] = MusicOn;
  b[1] = SoundOn;
  b[2] = ChatMode;
  for (int c = 0; c < ChannelCount; ++c) b[3 + c] = ChannelSwitches[c];
  // Runs after the channel bytes, which start at 3, and begins at 16; there is room for 13
  // channels before this fill would overwrite them.
  for (int i = 16; i <= 52; ++i) b[i] = 1;
  for (int n = 1; n <= SpecialOptionCount; ++n) {
    const int at = OptionOffset(n);
    if (at < 0) continue;
    uint8_t v = SpecialOptions[n];
    if (OptionInverted(n)) v = v ? 0 : 1;
    b[at] = v;
  }
  // Bytes 73, 76 and 80 lie in the gaps between the option bytes. ApplyOptionBlock does not read
  // them back.
  b[73] = 1;
  b[76] = 0;
  b[80] = 1;
  // Has to follow the option loop, which has just put option 28 into this byte. After a load from
  // the file the option is therefore off.
  b[81] = 0;  // option 28 is never kept
  for (int i = 87; i <= 102; ++i) b[i] = 1;
  for (int i = 0; i < ChannelSwitchFlagCount; ++i) b[103 + i] = ChannelSwitchFlags[i];
  b[133] = static_cast<uint8_t>(TagPage);
  // The pages lie one after another from byte 136. Each entry takes four bytes although the table
  // holds 16-bit values, which is why reading needs a range check.
  for (int p = 0; p < TagPageCount; ++p)
    for (int e = 0; e < TagSlotsPerPage; ++e)
      recbytes::PutI32(&b[136 + 4 * (p * TagSlotsPerPage + e)], TagPageTable[p][e]);
  for (int i = 0; i < ChatColourCount; ++i) {
    // Low byte first: 63510 is stored as 22 and 248, and read back as 22 + 248 * 256.
    b[424 + 2 * i] = static_cast<uint8_t>(ChatColours[i]);
    b[425 + 2 * i] = static_cast<uint8_t>(ChatColours[i] >> 8);
  }
  for (int i = 0; i < 7; ++i) b[484 + i] = static_cast<uint8_t>(i + 1);
  return b;
}

// The pointer must lead to at least OptionBlockSize bytes, because nothing in here tests the
// length; Load does so before the call.
void Tgk_GameSet::ApplyOptionBlock(const uint8_t* b, bool secondServer) {
  // Everything that can be refused is checked before anything changes.
  const uint8_t page = b[133];
  if (page < 1 || page > TagPageCount) throw RangeError("shortcut page outside 1..9");
  // The shortcuts are gathered in a table of their own, so a bad entry on the last page throws
  // while the member table is still whole.
  std::array<std::array<int16_t, TagSlotsPerPage>, TagPageCount> table{};
  for (int p = 0; p < TagPageCount; ++p)
    for (int e = 0; e < TagSlotsPerPage; ++e) {
      const int32_t v = recbytes::I32(&b[136 + 4 * (p * TagSlotsPerPage + e)]);
      if (v < INT16_MIN || v > INT16_MAX) throw RangeError("shortcut outside 16 bits");
      table[p][e] = static_cast<int16_t>(v);
    }
  SetMusicOn(b[0]);
  SetSoundOn(b[1]);
  // The file has one byte per channel, so the window switches start out equal to the channel
  // switches after a load.
  for (int c = 0; c < ChannelCount; ++c) ChannelSwitches[c] = ChannelWindowSwitches[c] = b[3 + c];
  for (int n = 1; n <= SpecialOptionCount; ++n) {
    const int at = OptionOffset(n);
    // Option 21 has no byte and keeps the value it had before the load.
    if (at < 0) continue;
    uint8_t v = b[at];
    if (OptionInverted(n)) v = v ? 0 : 1;
    SpecialOptions[n] = v;
  }
  for (int i = 0; i < ChannelSwitchFlagCount; ++i) ChannelSwitchFlags[i] = b[103 + i];
  TagPage = page;
  TagPageTable = table;
  ChatMode = b[2];
  ChatModeLabel = ChatModeName(ChatMode);
  // On the second server the stored chat mode gives way to mode 0. This must come before the
  // control bar is told the channel below.
  if (secondServer) {
    ChatMode = 0;
    ChatModeLabel = ChatModeName(0);
  }
  for (int i = 0; i < ChatColourCount; ++i)
    ChatColours[i] = static_cast<uint16_t>(b[424 + 2 * i] | b[425 + 2 * i] << 8);
  // A ninth colour of 0 is replaced by the same value that SetDefaults gives it.
  if (ChatColours[8] == 0) ChatColours[8] = 63510;
  if (ControlBar) {
    // TagPage counts from 1 and the table rows from 0, so page 1 shows row 0.
    ControlBar->SetTagCommands(TagPageTable[TagPage - 1]);
    ControlBar->ChooseChannel(ChatMode);
  }
}

void Tgk_GameSet::Load(int32_t characterId, bool secondServer) {
  // The shortcut pages belong to one character: another one starts empty.
  if (characterId != ShortcutPagesOwner) {
    ClearShortcutPages();
    ShortcutPagesOwner = characterId;
  }
  // Leaves before any file name is built, since IdText throws on a negative id.
  if (characterId < 0) {
    SetDefaults();
    SendSwitches();
    return;
  }
  LoadBlockList(characterId);
  LoadFriendList(characterId);

  // The settings file; read from the current folder while "prlfile" is missing.
  std::optional<fs::path> file;
  if (FindData("prlfile"))
    file = FindData(SettingsFileName(characterId));
  else
    file = FindUnder(fs::current_path(), IdText("zr3%.10d.prl", characterId));
  std::string bytes;
  if (file && ReadWhole(*file, bytes) && bytes.size() >= OptionBlockSize) {
    try {
      ApplyOptionBlock(reinterpret_cast<const uint8_t*>(bytes.data()), secondServer);
      SendSwitches();
    } catch (const GameError&) {
      // A refused block does not cost the player the keep flags: they are still read from the
      // bytes after it.
      SetDefaults();
      SendSwitches();
    }
    // The two flag blocks are tested separately, so a file that ends after the first one still
    // gives its flags and leaves the others as they were.
    if (bytes.size() >= OptionBlockSize + KeepBlock1Size)
      std::copy_n(bytes.begin() + OptionBlockSize, KeepBlock1Size, KeepFlags.begin());
    if (bytes.size() >= SettingsFileSize)
      std::copy_n(bytes.begin() + OptionBlockSize + KeepBlock1Size, KeepBlock2Size,
                  KeepFlags.begin() + KeepBlock1Size);
    // The list is derived from the flags and must be rebuilt after both copies, or it would still
    // follow the old ones.
    RebuildDiscardList();
  } else {
    SetDefaults();
    SendSwitches();
  }

  // Set after the settings, because both branches above overwrite the options. Whatever the file
  // said, this option follows the kept login.
  SpecialOptions[AutoResumeOption] = (GameStage && GameStage->KeptLoginHasPassword()) ? 1 : 0;

  // The "bk" list.
  if (auto p = FindData(IdText("prlfile\\bk%.10d.txt", characterId))) {
    std::string text;
    if (ReadWhole(*p, text)) {
      BkList = SplitLines(text);
      // The counter is the last digit of the number of lines: 23 lines give 3.
      BkListCounter = static_cast<int32_t>(BkList.size() % 10);
    }
  }
  ReadNotes(NoteFileName("Die", characterId), DeathNotes);
  ReadNotes(NoteFileName("Killer", characterId), KillerNotes);

  if (auto p = FindData(IdText("prlfile\\music%d.set", characterId))) {
    std::string b;
    // The length byte must respect the limit and also fit the bytes really present; otherwise the
    // earlier choice stays. The cast matters where char is signed: a byte of 200 would read as -56
    // and pass the limit.
    if (ReadWhole(*p, b) && b.size() >= 2 && static_cast<uint8_t>(b[1]) <= MaxMusicName &&
        b.size() >= 2 + static_cast<size_t>(static_cast<uint8_t>(b[1]))) {
      MusicChoiceSet = static_cast<uint8_t>(b[0]);
      MusicChoiceName = b.substr(2, static_cast<uint8_t>(b[1]));
    }
  }
  if (auto p = FindData(IdText("prlfile\\Menu%d.set", characterId))) {
    std::string b;
    if (ReadWhole(*p, b) && b.size() >= 4) {
      for (int i = 0; i < 4; ++i) MenuBytes[i] = static_cast<uint8_t>(b[i]);
      if (ControlBar) {
        // The bar's toggles bring the saved states back: each is set to the
        // opposite and toggled once, so the buttons move with it. A saved
        // second-window step 0 (shown) steps from 2 to shown, 1 and 2
        // (hidden) from 0 to 1; other values leave the step.
        ControlBar->Folded = MenuBytes[0] != 0 ? 0 : 1;
        ControlBar->ToggleFoldButton();
        ControlBar->RowHidden = MenuBytes[1] != 0 ? 0 : 1;
        ControlBar->ToggleShortcutRow();
        ControlBar->SystemButtonsToggle = MenuBytes[2];
        if (MenuBytes[3] <= 2) {
          ControlBar->NoteCycle = MenuBytes[3] == 0 ? 2 : 0;
          ControlBar->CycleNoteForm2();
        }
      }
    }
  }
}

// Returns the reasons of the steps that failed; an empty list means that every step went through.
std::vector<std::string> Tgk_GameSet::Save(int32_t characterId) {
  // Tested up front because the same exception from IdText inside a step would only be noted as
  // one more failure.
  if (characterId < 0) throw RangeError("a file name needs a character id of 0 or more");
  std::vector<std::string> failures;
  SaveStep(failures, [&] { RemoveData(IdText("prlfile\\qz%.10d.btf", characterId)); });
  SaveStep(failures, [&] { RemoveData(IdText("prlfile\\zr1%.10d.prl", characterId)); });
  SaveStep(failures, [&] {
    const auto block = BuildOptionBlock();
    std::string bytes(block.begin(), block.end());
    // The flags follow the block directly, which is where Load looks for them, from
    // OptionBlockSize on.
    bytes.append(KeepFlags.begin(), KeepFlags.end());
    WriteReplacing(SettingsFileName(characterId), bytes);
  });
  SaveStep(failures, [&] {
    if (auto old = FindUnder(fs::current_path(), IdText("bk%.10d.txt", characterId))) RemoveSavedFile(*old);
  });
  SaveStep(failures, [&] {
    std::string text;
    // SplitLines takes CR LF as one line end, so the lines come back unchanged. An empty list
    // writes an empty file, which loads as an empty list.
    for (const auto& line : BkList) text += line + "\r\n";
    WriteReplacing(IdText("prlfile\\bk%.10d.txt", characterId), text);
  });
  SaveStep(failures, [&] { WriteNotes(NoteFileName("Die", characterId), DeathNotes); });
  SaveStep(failures, [&] { WriteNotes(NoteFileName("Killer", characterId), KillerNotes); });
  SaveStep(failures, [&] {
    // The file has the same size for every name. Zeros fill the space behind a short one, and the
    // length byte tells Load where it ends.
    std::string b(2 + MaxMusicName, '\0');
    const size_t len = std::min(MusicChoiceName.size(), MaxMusicName);
    b[0] = static_cast<char>(MusicChoiceSet);
    b[1] = static_cast<char>(len);
    std::copy_n(MusicChoiceName.begin(), len, b.begin() + 2);
    WriteReplacing(IdText("prlfile\\music%d.set", characterId), b);
  });
  SaveStep(failures, [&] {
    // Without a control bar the bytes from the last load are written back, so the saved button
    // states are not lost.
    std::array<uint8_t, 4> m = MenuBytes;
    if (ControlBar)
      m = {ControlBar->Folded, ControlBar->RowHidden, ControlBar->SystemButtonsToggle, ControlBar->NoteCycle};
    WriteReplacing(IdText("prlfile\\Menu%d.set", characterId), std::string(m.begin(), m.end()));
  });
  return failures;
}

// Only the ids are kept, as decimal text. Every return before the clear leaves the previous list
// in place.
void Tgk_GameSet::LoadBlockList(int32_t characterId) {
  std::vector<RefusedEntry> entries;
  std::string b;
  if (auto p = FindData(RefusedListFile(characterId))) {
    if (!ReadWhole(*p, b) || !DecodeRefusedList(b, entries)) return;
  } else if (auto old = FindData(OldRefusedListFile(characterId))) {
    if (!ReadWhole(*old, b)) return;
    ParseOldRefusedList(b, entries);
  } else {
    return;
  }
  BlockList.clear();
  for (const auto& e : entries) BlockList.push_back(std::to_string(e.Id));
}

namespace {

// The list files sit in "prlfile" while it exists, else in the data folder.
std::string ListPath(const std::string& name) {
  return FindData("prlfile") ? "prlfile\\" + name : name;
}

std::string Trimmed(const std::string& s) {
  size_t a = 0, e = s.size();
  while (a < e && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(a, e - a);
}

// A field of n bytes: the length byte is written by the caller; bytes past
// the text stay zero. Never cuts a double-byte character in two.
void PutText(std::string& out, size_t at, const std::string& text, size_t n) {
  // Steps over whole characters: a byte of 0x80 or more counts as the first of two. With n = 4,
  // "abc" and a double-byte character store 3 bytes, since 3 + 2 is over the limit. A lone first
  // byte at the end of the text is dropped.
  size_t len = 0;
  while (len < text.size()) {
    const size_t step = static_cast<uint8_t>(text[len]) >= 0x80 ? 2 : 1;
    if (len + step > n || len + step > text.size()) break;
    len += step;
  }
  out[at - 1] = static_cast<char>(len);
  std::copy_n(text.begin(), len, out.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::string Tgk_GameSet::RefusedListFile(int32_t characterId) {
  return ListPath(IdText("qz%.10d.stp", characterId));
}
std::string Tgk_GameSet::OldRefusedListFile(int32_t characterId) {
  return ListPath(IdText("qz%.10d.txt", characterId));
}
std::string Tgk_GameSet::FriendListFile(int32_t characterId) {
  // Eleven digits here, ten for the refused list. In the old text files that is the only
  // difference between the two names: id 42 gives qz00000000042.txt for friends and
  // qz0000000042.txt for refused players.
  return ListPath(IdText("qz%.11d.frd", characterId));
}
std::string Tgk_GameSet::OldFriendListFile(int32_t characterId) {
  return ListPath(IdText("qz%.11d.txt", characterId));
}

// A 16-bit count, low byte first, then fixed records: the id in bytes 0 to 3, the name length in
// byte 4, the name from byte 5. PutText sets the length one byte before the position it is given.
// Entries past 65535 are left out, as the count could not express them.
std::string Tgk_GameSet::EncodeRefusedList(const std::vector<RefusedEntry>& entries) {
  const size_t n = std::min<size_t>(entries.size(), UINT16_MAX);
  std::string out(2 + n * RefusedRecordSize, '\0');
  out[0] = static_cast<char>(n & 0xFF);
  out[1] = static_cast<char>(n >> 8);
  for (size_t k = 0; k < n; ++k) {
    const size_t at = 2 + k * RefusedRecordSize;
    recbytes::PutI32(reinterpret_cast<uint8_t*>(&out[at]), entries[k].Id);
    PutText(out, at + 5, entries[k].Name, ListNameBytes);
  }
  return out;
}

// When the file ends too early the answer is false, but entries holds the complete records before
// the cut. A length byte larger than the name field is cut down to it, so a name cannot run into
// the next record.
bool Tgk_GameSet::DecodeRefusedList(const std::string& b, std::vector<RefusedEntry>& entries) {
  entries.clear();
  if (b.size() < 2) return false;
  const size_t count = recbytes::U16At(b, 0);
  for (size_t k = 0; k < count; ++k) {
    if (b.size() < 2 + (k + 1) * RefusedRecordSize) return false;
    const auto* r = reinterpret_cast<const uint8_t*>(b.data()) + 2 + k * RefusedRecordSize;
    const size_t len = std::min<size_t>(r[4], ListNameBytes);
    entries.push_back({recbytes::I32(r), std::string(reinterpret_cast<const char*>(r + 5), len)});
  }
  return true;
}

// Record layout: mark length in byte 0, mark in 1 and 2, name length in 3, name from 4, id from
// 20; the bytes from 24 on stay zero. LoadFriendList reads this layout with numbers of its own
// (45, 16, 20), so a change here has to be made there too.
std::string Tgk_GameSet::EncodeFriendEntries(const std::vector<FriendEntry>& entries) {
  const size_t n = std::min<size_t>(entries.size(), UINT16_MAX);
  std::string out(2 + n * FriendRecordSize, '\0');
  out[0] = static_cast<char>(n & 0xFF);
  out[1] = static_cast<char>(n >> 8);
  for (size_t k = 0; k < n; ++k) {
    const size_t at = 2 + k * FriendRecordSize;
    PutText(out, at + 1, entries[k].Mark, 2);
    PutText(out, at + 4, entries[k].Name, ListNameBytes);
    recbytes::PutI32(reinterpret_cast<uint8_t*>(&out[at + 20]), entries[k].Id);
  }
  return out;
}

bool Tgk_GameSet::DecodeFriendEntries(const std::string& b, std::vector<FriendEntry>& entries) {
  entries.clear();
  if (b.size() < 2) return false;
  const size_t count = recbytes::U16At(b, 0);
  for (size_t k = 0; k < count; ++k) {
    if (b.size() < 2 + (k + 1) * FriendRecordSize) return false;
    const auto* r = reinterpret_cast<const uint8_t*>(b.data()) + 2 + k * FriendRecordSize;
    FriendEntry e;
    e.Mark.assign(reinterpret_cast<const char*>(r + 1), std::min<size_t>(r[0], 2));
    e.Name.assign(reinterpret_cast<const char*>(r + 4), std::min<size_t>(r[3], ListNameBytes));
    e.Id = recbytes::I32(r + 20);
    entries.push_back(std::move(e));
  }
  return true;
}

// Answers 1 when the file was read, 0 when there is none and -1 when it is there but cannot be
// read, so a caller can tell an empty start from a failure.
int Tgk_GameSet::ReadListFile(const std::string& gamePath, std::string& bytes) {
  bytes.clear();
  const auto p = FindData(gamePath);
  if (!p) return 0;
  return ReadWhole(*p, bytes) ? 1 : -1;
}

bool Tgk_GameSet::WriteListFile(const std::string& gamePath, const std::string& bytes) {
  try {
    WriteReplacing(gamePath, bytes);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void Tgk_GameSet::RemoveListFile(const std::string& gamePath) { RemoveData(gamePath); }

// Adds to entries without clearing it. "123*Bob" gives id 123 and name Bob. The first line whose
// id is not a whole 32-bit number ends the parse with false, and the entries before it stay.
bool Tgk_GameSet::ParseOldRefusedList(const std::string& text, std::vector<RefusedEntry>& entries) {
  for (const auto& raw : SplitLines(text)) {
    const std::string line = Trimmed(raw);
    if (line.empty()) continue;
    // A line without "*" is an id without a name.
    const size_t star = std::min(line.find('*'), line.size());
    const std::string id = Trimmed(line.substr(0, star));
    char* end = nullptr;
    // strtoll sets errno on overflow but never resets it, so an old value would make a good id
    // fail. Text behind the digits, as in "12x", shows through end, which then does not point to
    // the closing zero.
    errno = 0;
    const long long v = std::strtoll(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
    entries.push_back({static_cast<int32_t>(v), star < line.size() ? line.substr(star + 1) : std::string()});
  }
  return true;
}

// Turns to the old text file only when the current one is missing. With neither present the list
// is empty and the answer is true.
bool Tgk_GameSet::ReadRefusedList(int32_t characterId, std::vector<RefusedEntry>& entries) const {
  entries.clear();
  std::string b;
  if (auto p = FindData(RefusedListFile(characterId))) {
    if (ReadWhole(*p, b)) DecodeRefusedList(b, entries);
    return true;
  }
  if (auto old = FindData(OldRefusedListFile(characterId))) {
    if (!ReadWhole(*old, b)) return false;
    return ParseOldRefusedList(b, entries);
  }
  return true;
}

bool Tgk_GameSet::WriteRefusedList(int32_t characterId, const std::vector<RefusedEntry>& entries) {
  // Memory is updated first, so the new ids count in the running game even if the write below
  // fails.
  BlockList.clear();
  for (const auto& e : entries) BlockList.push_back(std::to_string(e.Id));
  try {
    WriteReplacing(RefusedListFile(characterId), EncodeRefusedList(entries));
  } catch (const std::exception&) {
    return false;
  }
  // Only once the new file is written, because until then the old one may be the only stored copy.
  RemoveData(OldRefusedListFile(characterId));
  return true;
}

// The three friend lists run in parallel by index. Where the marks or ids are shorter than the
// names, "__" and 0 stand in.
std::string Tgk_GameSet::EncodeFriendList() const {
  std::vector<FriendEntry> entries;
  for (size_t k = 0; k < FriendNames.size(); ++k) {
    const std::string mark = k < FriendMarks.size() ? FriendMarks[k] : "__";
    const int32_t id = k < FriendIds.size() ? static_cast<int32_t>(std::strtol(FriendIds[k].c_str(), nullptr, 10)) : 0;
    entries.push_back({mark, FriendNames[k], id});
  }
  return EncodeFriendEntries(entries);
}

bool Tgk_GameSet::WriteFriendList(int32_t characterId) {
  try {
    WriteReplacing(FriendListFile(characterId), EncodeFriendList());
  } catch (const std::exception&) {
    return false;
  }
  // As with the refused list, the old file goes only after the new one has been written.
  RemoveData(OldFriendListFile(characterId));
  return true;
}

bool Tgk_GameSet::HasChatFriend() const {
  return std::find(FriendMarks.begin(), FriendMarks.end(), std::string(FriendChatMark)) != FriendMarks.end();
}

// Collects into local lists and moves them into the members at the very end, so an early return
// keeps the previous friends and the three lists stay equally long.
void Tgk_GameSet::LoadFriendList(int32_t characterId) {
  std::vector<std::string> names, marks, ids;
  // A name is taken unless it belongs to a known player with an id up to 300.
  auto take = [&](const std::string& mark, const std::string& name, const std::string& id) {
    // The lookup uses the name as stored, before SanitizeName may change it. Without a roster
    // nobody can be recognised and every name is taken.
    if (PlayerRoster) {
      const Tgk_Player* known = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
      if (known && known->Id <= 300) return;
    }
    marks.push_back(mark);
    names.push_back(Tgk_StageCtrl::SanitizeName(name));
    ids.push_back(id);
  };
  std::string b;
  if (auto p = FindData(FriendListFile(characterId))) {
    if (!ReadWhole(*p, b) || b.size() < 2) return;
    const size_t count = recbytes::U16At(b, 0);
    // Stricter than DecodeFriendEntries: a file shorter than its count promises is ignored as a
    // whole.
    if (b.size() < 2 + count * 45) return;
    for (size_t i = 0; i < count; ++i) {
      const auto* r = reinterpret_cast<const uint8_t*>(b.data()) + 2 + i * 45;
      const size_t nameLen = r[3];
      if (nameLen == 0 || nameLen > 16) continue;
      const std::string mark(reinterpret_cast<const char*>(r + 1), std::min<size_t>(r[0], 2));
      const std::string name(reinterpret_cast<const char*>(r + 4), nameLen);
      take(mark, name, std::to_string(recbytes::I32(r + 20)));
    }
  } else if (auto old = FindData(OldFriendListFile(characterId))) {
    if (!ReadWhole(*old, b)) return;
    for (const auto& line : SplitLines(b)) {
      if (line.empty() || line.size() > 16) continue;
      // The old file holds names only, so the id comes from the roster when the player is known
      // there and is "0" otherwise.
      std::string id = "0";
      if (PlayerRoster) {
        if (const Tgk_Player* known = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(line)))
          id = std::to_string(known->Id);
      }
      take("__", line, id);
    }
  } else {
    return;
  }
  FriendNames = std::move(names);
  FriendMarks = std::move(marks);
  FriendIds = std::move(ids);
}

// An item is listed when its keep flag is 0. The list comes out in the order of the table's runs,
// not sorted by id.
void Tgk_GameSet::RebuildDiscardList() {
  WorkFilterItems.clear();
  for (const auto& run : kKeepRuns)
    for (uint32_t id = run.first; id <= run.last; ++id)
      if (KeepFlags[run.offset + (id - run.first)] == 0) WorkFilterItems.push_back(static_cast<uint16_t>(id));
}

bool Tgk_GameSet::IsUnstorableItem(bool checkKinds, uint16_t itemId) const {
  if (InIdRanges(kUnstorable, itemId)) return true;
  if (itemId == BeltBagItem && OwnRole && OwnRole->HasWaistPackItems()) {
    // Asking about the belt bag is not silent: while it still holds items, each call shows this
    // notice.
    if (MessageLog) MessageLog->ShowNotice("请先卸下霹雳腰包上的东西", 0);
    return true;
  }
  if (checkKinds) {
    // Looks the record up through the id index and refuses classes 4, 5 and 8 to 12. Callers that
    // pass false get only the fixed ranges and the belt bag test.
    const uint8_t c = ItemTable[ItemIdIndex[itemId]].TradeClass();
    if (c == 4 || c == 5 || (c >= 8 && c <= 12)) return true;
  }
  return false;
}

// Adds to the list without clearing it, in table order. Records with id 0 are skipped.
void Tgk_GameSet::ListFilterableItems(std::vector<uint16_t>& list) const {
  for (const auto& record : ItemTable) {
    const uint16_t id = record.Id();
    if (id == 0 || !IsWorkGoodsItem(id)) continue;
    if (record.FilterKind() == 1 || record.FilterKind() == 2) list.push_back(id);
  }
}

void Tgk_GameSet::ListChildShopItems(std::vector<uint16_t>& list) const {
  for (const auto& record : ItemTable) {
    const uint16_t id = record.Id();
    if (id != 0 && InIdRanges(kChildShop, id)) list.push_back(id);
  }
}

void Tgk_GameSet::SetMusicOn(uint8_t value) {
  // Remembered even without a sound object, so that Save still stores the player's choice.
  MusicOn = value;
  if (!GameSound) return;
  // The sound object is switched by a toggle, so its state is compared first; calling twice with
  // the same value must not turn the music off again. Any value other than 0 counts as on.
  if ((value != 0) != GameSound->MusicOn()) GameSound->ToggleMusic();
  if (!GameSound->MusicOn()) return;
  if (MusicChoiceSet && !MusicChoiceName.empty()) {
    PlayMusic(MusicChoiceName);
    return;
  }
  // The scene's own music while no music was chosen: the scene picks it by
  // its kind once it exists.
}

void Tgk_GameSet::SetSoundOn(uint8_t value) {
  SoundOn = value;
  // Toggles only on a real difference, as for the music; the field keeps the raw value.
  if (GameSound && (value != 0) != GameSound->SoundOn()) GameSound->ToggleSound();
}
