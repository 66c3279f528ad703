// The per-character settings of the shell: music and sound switches, chat
// channels and chat mode, the special options, the control bar's shortcut
// table and option bytes, thirty chat colours, the keep flags of the work
// filter, and the lists read at login (block and friend lists, death and
// killer notes, the program-wide "bk" list, the chosen music, the control
// bar toggles).
//
// Files (all under DataDir, character id as ten digits unless said):
// - "prlfile\zr3<id>.prl": 1,092 bytes, the 492-byte option block, then 200
//   and 400 bytes of keep flags; a shorter file loads the blocks it holds.
// - "prlfile\bk<id>.txt", "prlfile\Die<id>.note", "prlfile\Killer<id>.note",
//   "prlfile\music<id>.set" and "prlfile\Menu<id>.set" (id in plain decimal
//   for the last two), "prlfile\qz<id>.stp" and "prlfile\qz<id 11 digits>.frd".
//
// What callers rely on:
// - Every file is written to a temporary file that is renamed over the old
//   one, so a failed save leaves the previous file whole.
// - Names are read case-insensitively (a note written as "Killer" is found
//   whatever the case on disk).
// - Counts and lengths read from a file are checked; a damaged settings file
//   selects the defaults, a damaged list or note file leaves the list as it was.
// - Load sends the channel and special switches through GameSender when it
//   exists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_role.h"

class Tgk_GameSet {
 public:
  static constexpr int ChannelCount = 13;
  static constexpr int SpecialOptionCount = 32;
  static constexpr int ChannelSwitchFlagCount = 30;
  static constexpr int TagPageCount = 9;
  static constexpr int TagSlotsPerPage = 8;
  static constexpr int ChatColourCount = 30;
  static constexpr size_t OptionBlockSize = 492;
  static constexpr size_t KeepBlock1Size = 200;
  static constexpr size_t KeepBlock2Size = 400;
  static constexpr size_t KeepFlagCount = KeepBlock1Size + KeepBlock2Size;
  static constexpr size_t SettingsFileSize = OptionBlockSize + KeepFlagCount;
  static constexpr size_t MaxNotes = 50;
  static constexpr size_t NoteRecordSize = 256;
  static constexpr size_t MaxMusicName = 20;
  static constexpr int AutoResumeOption = 21;
  static constexpr uint16_t BeltBagItem = 40943;

  Tgk_GameSet();

  // Main memory: 0 up to 51,201,023 bytes, 1 up to 81,921,023, 2 up to
  // 153,601,023, 3 above. Sizes the interface picture pool.
  uint8_t MemoryClass = 0;
  // The special option that shows the names of everyone on the map; the
  // label options of the life-skill titles and the game-master display
  // (which stops the battle watch from labels).
  static constexpr int ShowAllNamesOption = 5;
  // Option 11 lets other players invite the character as a combined-art
  // partner.
  static constexpr int RapportOption = 11;
  // Option 12 shows the move pictures of martial arts ("武功光影").
  static constexpr int MoveLightsOption = 12;
  // Option 26 ("原料筛选") sends back the gathered items the keep flags
  // leave off, while the work runs by itself.
  static constexpr int WorkFilterOption = 26;
  // Option 32 ("总坛光影") draws fire and smoke over the headquarters'
  // buildings during a siege.
  static constexpr int HqEffectsOption = 32;
  // The client-side options read where they apply: 安全交易 (off refuses
  // every safe trade), 技能称号 (the life-skill titles under the names),
  // 组织合并 (organisation merge questions, 173/11, are asked; off drops
  // them unanswered), Q 宝交易 (off ignores pet trade offers), 点人密频 (a
  // left press on another character makes it the whisper target), 自动天书
  // (learning-point items are used by themselves in a fight), 讯息开关 (off
  // hides the notice line and the system lines of the message log) and
  // 损血显示 (the battle's damage numbers).
  static constexpr int TradeOption = 8;
  static constexpr int SkillTitlesOption = 9;
  static constexpr int OrgMergeOption = 14;
  static constexpr int PetTradeOption = 15;
  static constexpr int ClickWhisperOption = 18;
  static constexpr int AutoLearningOption = 24;
  static constexpr int MessageSwitchOption = 27;
  static constexpr int BattleNumbersOption = 29;
  uint8_t TradeSwitch() const { return SpecialOptions[TradeOption]; }
  uint8_t LifeSkillTitles() const { return SpecialOptions[SkillTitlesOption]; }
  uint8_t OrgMergeQuestions() const { return SpecialOptions[OrgMergeOption]; }
  uint8_t PetTradeSwitch() const { return SpecialOptions[PetTradeOption]; }
  uint8_t ClickToWhisper() const { return SpecialOptions[ClickWhisperOption]; }
  uint8_t AutoLearningItems() const { return SpecialOptions[AutoLearningOption]; }
  uint8_t MessageSwitch() const { return SpecialOptions[MessageSwitchOption]; }
  uint8_t ShowBattleNumbers() const { return SpecialOptions[BattleNumbersOption]; }
  // 门派并派 (option 28, byte 87 of the option block): merge invitations of
  // other factions are asked; off drops them unanswered.
  static constexpr int FactionMergeOption = 28;
  uint8_t FactionMergeQuestions() const { return SpecialOptions[FactionMergeOption]; }
  // 人物置中 (option 30): the camera keeps the character centred and the
  // arrow keys do not scroll; off, the view keeps its margins and scrolls.
  static constexpr int CentredViewOption = 30;
  bool ScrollView() const { return SpecialOptions[CentredViewOption] == 0; }
  uint8_t GmDisplay = 0;
  // Draws of the lotto and of the zodiac game are animated while on, told
  // as a notice while off.
  uint8_t LottoAnimation = 1;
  // The battle's damage numbers are drawn from the digit pictures rather
  // than as text. Option 31 (损益效果 图/字) would set it, but the roster's
  // digit pictures are never loaded (no data names them), so the numbers
  // stay text.
  uint8_t PictureDigits = 0;
  // Free video memory 0..2. Sizes the surface budget of the interface
  // pictures, the glyph caches and the item icon rings.
  uint8_t VideoMemoryClass = 2;

  uint8_t MusicOn = 0;
  uint8_t SoundOn = 0;
  // The system menu's on-screen chat switch.
  uint8_t ScreenTalk = 1;
  // Channels 1..13 at index 0..12: as sent to the server, and in the order of
  // the channel window (both filled alike by a load).
  std::array<uint8_t, ChannelCount> ChannelSwitches{};
  std::array<uint8_t, ChannelCount> ChannelWindowSwitches{};
  // Special options 1..32 at index 1..32 (index 0 unused); 1 on, 0 off.
  std::array<uint8_t, SpecialOptionCount + 1> SpecialOptions{};
  // The control bar's thirty option bytes: byte i (0..7) lets the command
  // bar's channel-switch command stop at chat channel i (1) or skips it
  // (0); local to the character, never sent. All 1 in a fresh record.
  std::array<uint8_t, ChannelSwitchFlagCount> ChannelSwitchFlags{};
  // The chat button's mode (0..8) and its label.
  uint8_t ChatMode = 2;
  std::string ChatModeLabel;
  // The control bar's tag pages (quick commands): page 1..9 at index 0..8,
  // -1 empty. The page shown 1..9. Saved in the settings file.
  std::array<std::array<int16_t, TagSlotsPerPage>, TagPageCount> TagPageTable{};
  int16_t TagPage = 1;
  // The 50 shortcut pages of quick item slots: page 1..50 at index 0..49,
  // each a copy of the own role's eight quick slots; the page the slots
  // show. Zeroed at creation and whenever another character loads; never
  // saved.
  static constexpr int ShortcutPageCount = 50;
  using ShortcutPage = std::array<QuickItemSlot, 8>;
  std::array<ShortcutPage, ShortcutPageCount> ShortcutPageTable{};
  int16_t ShortcutPageNumber = 1;
  // The character whose shortcut pages the table holds (-1 none yet).
  int32_t ShortcutPagesOwner = -1;
  void ClearShortcutPages();
  // The lottery-word channel: off keeps the lottery-word lines out of the
  // chat log (no settings byte of its own is known: on by default).
  uint8_t LotteryWordChannel = 1;
  int16_t SecondPage = 1;
  // Chat colours 1..30 at index 0..29, RGB565 (the channel colours: entry
  // i of the colour window is index i).
  std::array<uint16_t, ChatColourCount> ChatColours{};
  // The 200-byte block then the 400-byte block; a 0 puts the item on the
  // work-filter list.
  std::array<uint8_t, KeepFlagCount> KeepFlags{};

  // The repeat check of the world channel: the last world line that passed
  // and how often it was repeated since. Not saved.
  std::string LastWorldLine;
  uint8_t WorldRepeatCount = 0;
  // The block list (player ids as texts).
  std::vector<std::string> BlockList;
  // The friend list: names, marks and ids as texts, kept in step (entry i of
  // one belongs to entry i of the others).
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendMarks;
  std::vector<std::string> FriendIds;
  // Notes, newest last.
  std::vector<std::string> DeathNotes;
  std::vector<std::string> KillerNotes;
  // The work-filter items, in the order of the keep-flag table.
  std::vector<uint16_t> WorkFilterItems;
  // The "bk" list.
  std::vector<std::string> BkList;
  // The chosen music: set flag and name.
  uint8_t MusicChoiceSet = 0;
  std::string MusicChoiceName;
  // The menu file as read: two bar toggles, the system-button toggle, the
  // bar's layout mode. Used when the control bar does not exist.
  std::array<uint8_t, 4> MenuBytes{};

  // MemoryClass from the installed memory that the platform reports.
  void SetMemoryClass();
  // VideoMemoryClass from the platform's setting (there is no query).
  void SetVideoMemoryClass();

  // Loads everything of the character (see the file comment). secondServer:
  // the load follows a server switch (the chat mode then starts at 0).
  void Load(int32_t characterId, bool secondServer = false);
  // Saves everything of the character: every file is attempted, whatever
  // failed before it. Answers the failures, one text each naming the file,
  // the failed call and the system's reason (empty when all was saved); a
  // file that failed keeps its old content whole. A negative id throws
  // RangeError before anything is written.
  std::vector<std::string> Save(int32_t characterId);
  void SetDefaults();
  void SendSwitches();
  // The block and friend lists of the character; a missing or damaged file
  // leaves the list as it was.
  void LoadBlockList(int32_t characterId);
  void LoadFriendList(int32_t characterId);

  // ---- the refused-listener and friend list files ----
  // Both live in "prlfile" (or the data folder itself while "prlfile" does
  // not exist). The refused list: u16 count, then 21-byte records (id,
  // name length 0..16, 16 name bytes); its old text form "qz<id 10>.txt"
  // holds "id*name" lines. The friend list: u16 count, then 45-byte records
  // (mark length 0..2, 2 mark bytes, name length 0..16, 16 name bytes, id,
  // 21 zero bytes); its old text form "qz<id 11>.txt" holds one name a line.
  // Writers go through a temporary file renamed over the old one and delete
  // the old text form; they return false when the file could not be written.
  static constexpr size_t RefusedRecordSize = 21;
  static constexpr size_t FriendRecordSize = 45;
  static constexpr size_t ListNameBytes = 16;
  struct RefusedEntry {
    int32_t Id = 0;
    std::string Name;
  };
  static std::string RefusedListFile(int32_t characterId);
  static std::string OldRefusedListFile(int32_t characterId);
  static std::string FriendListFile(int32_t characterId);
  static std::string OldFriendListFile(int32_t characterId);
  static std::string EncodeRefusedList(const std::vector<RefusedEntry>& entries);
  // False for a file shorter than its count says; the whole records before
  // the end are kept.
  static bool DecodeRefusedList(const std::string& bytes, std::vector<RefusedEntry>& entries);
  // One record of the friend list file (mark up to 2 bytes, name up to 16).
  struct FriendEntry {
    std::string Mark;
    std::string Name;
    int32_t Id = 0;
  };
  static std::string EncodeFriendEntries(const std::vector<FriendEntry>& entries);
  // Every record as stored (blank names included); false for a file
  // shorter than its count says, the whole records before the end kept.
  static bool DecodeFriendEntries(const std::string& bytes, std::vector<FriendEntry>& entries);
  // A list file by its game path: 0 when it does not exist, 1 read, -1 when
  // it exists but cannot be read.
  static int ReadListFile(const std::string& gamePath, std::string& bytes);
  // Through a temporary file renamed over the old one; false on failure.
  static bool WriteListFile(const std::string& gamePath, const std::string& bytes);
  static void RemoveListFile(const std::string& gamePath);
  // Reads the non-blank "id*name" lines (trimmed; a line without "*" is an
  // id alone); false at the first line whose id is not a number, with the
  // entries before it kept.
  static bool ParseOldRefusedList(const std::string& text, std::vector<RefusedEntry>& entries);
  std::string EncodeFriendList() const;
  // The current refused list of the character: the .stp file, else the old
  // text file, else empty. False when the old text file is damaged.
  bool ReadRefusedList(int32_t characterId, std::vector<RefusedEntry>& entries) const;
  // Writes the list, deletes the old text file and puts the ids into
  // BlockList.
  bool WriteRefusedList(int32_t characterId, const std::vector<RefusedEntry>& entries);
  bool WriteFriendList(int32_t characterId);
  // True when a friend carries the friends-chat mark.
  bool HasChatFriend() const;
  void RebuildDiscardList();
  // Items that may not be stored (see the rules in the source).
  bool IsUnstorableItem(bool checkKinds, uint16_t itemId) const;
  // Appends the ids of the items offered for the work filter.
  void ListFilterableItems(std::vector<uint16_t>& list) const;
  // Appends the ids of the items a child may be sent to buy, in item-table
  // order.
  void ListChildShopItems(std::vector<uint16_t>& list) const;
  void SetMusicOn(uint8_t value);
  void SetSoundOn(uint8_t value);

  // The option block as a save writes it.
  std::array<uint8_t, OptionBlockSize> BuildOptionBlock() const;
  // Applies an option block; RangeError for a page or shortcut that does not fit.
  void ApplyOptionBlock(const uint8_t* block, bool secondServer);

  // The game paths of the files.
  static std::string SettingsFileName(int32_t characterId);
  static std::string NoteFileName(const char* kind, int32_t characterId);
};

// The memory class of an amount of physical memory in bytes.
uint8_t MemoryClassOf(uint64_t physicalBytes);

// The mark of a friend chosen for the friends chat.
extern const char* const FriendChatMark;

// The number of lines of the "bk" list modulo 10, set by each settings load.
extern int32_t BkListCounter;

// The label of a chat mode 0..8 ("" for 7, for the channel modes that have
// no fixed name and for values outside).
std::string ChatModeName(uint8_t mode);

// Made with the shell; null before.
extern Tgk_GameSet* GameSettings;
