/*
 * Exercises Tgk_GameSet mainly against real files in a temporary directory: option blocks, notes,
 * block and friend lists, music and menu state are compared byte for byte or saved and loaded
 * again. The GameSetFiles fixture points the global DataDir at that directory and hangs a
 * fake-socket link, a sender and two windows on the globals, so the requests queued by a load can
 * be drained and compared. Later tests drive the same settings through the stage changes of
 * Tgk_StageCtrl and make each file call of a save fail in turn. Rules that need no file, such as
 * memory classes, default options and item filters, are tested without the fixture.
 */
#include "stage/gk_gameset.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/system_info.h"

namespace {

TEST(GameSetTest, MemoryClassThresholds) {
  // Each limit appears with the byte count just below it, so a comparison that is off by one
  // fails: 51201023 is still class 0, 51201024 is class 1. The ull suffix keeps 64 << 30 from
  // overflowing an int.
  const struct {
    uint64_t bytes;
    uint8_t memoryClass;
  } cases[] = {
      {0, 0},         {51201023, 0},  {51201024, 1},  {81921023, 1},
      {81921024, 2},  {153601023, 2}, {153601024, 3}, {64ull << 30, 3},
  };
  for (const auto& k : cases) EXPECT_EQ(MemoryClassOf(k.bytes), k.memoryClass) << k.bytes;
  // The memory of the machine running the test is not known, so the method is compared with the
  // function applied to the same reading.
  Tgk_GameSet set;
  set.SetMemoryClass();
  EXPECT_EQ(set.MemoryClass, MemoryClassOf(PhysicalMemoryBytes()));
}

TEST(GameSetTest, VideoMemoryClassIsASettingThatDefaultsTo2) {
  Tgk_GameSet set;
  set.SetVideoMemoryClass();
  EXPECT_EQ(set.VideoMemoryClass, 2);
  // 0, 1 and 2 are taken as given; 7 comes out as 2.
  const struct {
    uint8_t given, taken;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
  for (const auto& k : cases) {
    SetVideoMemoryClassSetting(k.given);
    set.SetVideoMemoryClass();
    EXPECT_EQ(set.VideoMemoryClass, k.taken) << int(k.given);
  }
  // The setting lives outside the set object, so it is put back to 2 for the tests that run later
  // in this process.
  SetVideoMemoryClassSetting(2);
}

}  // namespace

// ---- settings files ---------------------------------------------------------

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "support/link_queues.h"
#include "support/temp_dir.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty data directory and live globals. The member order matters: dir is
// declared first and so destroyed last, and the sender goes before the link.
class GameSetFiles : public ::testing::Test {
 protected:
  GameSetFiles()
      : link(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>()) {
    savedDataDir = DataDir;
    DataDir = dir.path().string() + "/";
    // An ofstream does not create directories; without this one WriteFile would write nothing and
    // report nothing.
    fs::create_directories(dir.path() / "prlfile");
    GameLink = &link;
    sender = std::make_unique<Tgk_MsgSender>();
    GameSender = sender.get();
    ControlBar = &bar;
    MessageLog = &log;
  }
  // The body runs before the members are destroyed, so no global is left pointing at a dead window
  // or link. OwnRole and PlayerRoster are not set by the constructor; they are cleared here for
  // tests that point them at a local object.
  ~GameSetFiles() override {
    GameSender = nullptr;
    GameLink = nullptr;
    ControlBar = nullptr;
    MessageLog = nullptr;
    OwnRole = nullptr;
    PlayerRoster = nullptr;
    DataDir = savedDataDir;
  }

  // Takes the queued messages out of the link, so each later call sees just what was queued since
  // the last one.
  std::vector<std::string> Drain() {
    return DrainQueues(link);
  }
  fs::path Prl(const std::string& name) const { return dir.path() / "prlfile" / name; }
  // A file that is missing reads as an empty string, the same as an empty file, so tests that care
  // about the difference ask fs::exists. Binary mode keeps zero bytes and line ends as they are.
  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Replaces the whole file. The stream closes on return, so a load that follows sees all the
  // bytes.
  static void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
  }

  TempDir dir;
  std::string savedDataDir;
  Tgk_Commute link;
  std::unique_ptr<Tgk_MsgSender> sender;
  Tgk_ControlForm bar;
  Tgk_NoteForm log;
  // Most file names carry the id padded to ten digits: zr3 + 0000001234, Die + 0000001234, qz0 +
  // 0000001234. The music and menu files use it unpadded, as in Menu1234.set.
  static constexpr int32_t kId = 1234;
};

TEST_F(GameSetFiles, SaveWritesTheFixedBytesAndTheOptionsWhereTheyBelong) {
  Tgk_GameSet set;
  set.SetDefaults();
  set.SpecialOptions[19] = 1;  // stored inverted
  set.SpecialOptions[25] = 0;  // stored inverted
  set.SpecialOptions[28] = 1;  // never kept
  set.SpecialOptions[24] = 1;
  set.TagPage = 3;
  set.TagPageTable[2][7] = -1;
  set.TagPageTable[8][0] = 31000;
  set.KeepFlags[599] = 9;
  set.Save(kId);
  const std::string b = ReadFile(Prl("zr30000001234.prl"));
  // The option block takes 492 bytes and the 600 keep flags follow it, so flag 599 is the last
  // byte: 492 + 599 = 1091.
  ASSERT_EQ(b.size(), 1092u);
  // Options 19 and 25 are found at 52 + n, bytes 71 and 77, with their values flipped. Shortcuts
  // are 4-byte little-endian numbers from byte 136, in slot page * 8 + index: page 2, index 7 is
  // slot 23 at byte 228, and page 8, index 0 is slot 64 at byte 392, where 31000 (0x7918) shows as
  // 0x18, then 0x79.
  const struct {
    size_t at;
    uint8_t value;
  } cases[] = {{16, 1},  {52, 1},  {71, 0},  {73, 1},   {76, 0},   {77, 1},   {80, 1},  {81, 0},
               {86, 1},  {87, 1},  {102, 1}, {103, 1},  {133, 3},  {134, 0},  {135, 0}, {484, 1},
               {490, 7}, {491, 0}, {3, 1},   {10, 0},   {12, 0},   {136, 0xE8}, {137, 3},
               {136 + 4 * 23, 0xFF}, {136 + 4 * 64, 0x18}, {136 + 4 * 64 + 1, 0x79}, {424, 2046 & 0xFF},
               {1091, 9}};
  for (const auto& c : cases) EXPECT_EQ(static_cast<uint8_t>(b[c.at]), c.value) << c.at;
  EXPECT_FALSE(fs::exists(Prl("zr30000001234.prl.tmp")));
}

TEST_F(GameSetFiles, ARoundTripKeepsEveryOptionButTheUnkeptOne) {
  Tgk_GameSet a;
  a.SetDefaults();
  // Alternating values make a shift by one place, or a missed inversion, show up at once.
  for (int n = 1; n <= 32; ++n) a.SpecialOptions[n] = static_cast<uint8_t>(n % 2);
  a.ChannelSwitches[4] = 0;
  a.ChannelSwitchFlags[29] = 0;
  a.ChatMode = 4;
  a.ChatColours[8] = 0;  // colour 9 unset comes back as its default
  a.ChatColours[29] = 777;
  a.Save(kId);
  Drain();

  Tgk_GameSet b;
  b.Load(kId);
  for (int n = 1; n <= 32; ++n) {
    // Option 21 goes in as 1 and still comes back as 0, so it is left out of the loop and checked
    // on its own below, together with 28.
    if (n == 21 || n == 28) continue;
    EXPECT_EQ(b.SpecialOptions[n], n % 2) << n;
  }
  EXPECT_EQ(b.SpecialOptions[28], 0);
  EXPECT_EQ(b.SpecialOptions[21], 0);
  EXPECT_EQ(b.ChannelSwitches[4], 0);
  // The test never clears the window switch itself; it has to follow the channel switch with the
  // same index.
  EXPECT_EQ(b.ChannelWindowSwitches[4], 0);
  EXPECT_EQ(b.ChannelSwitchFlags[29], 0);
  EXPECT_EQ(b.ChatMode, 4);
  EXPECT_EQ(b.ChatModeLabel, "组织交谈");
  EXPECT_EQ(bar.ChatChannel(), 4);
  EXPECT_EQ(b.ChatColours[8], 63510);
  EXPECT_EQ(b.ChatColours[29], 777);
  EXPECT_EQ(b.TagPageTable, a.TagPageTable);
  // Loading also hands the first page of shortcuts to the eight buttons of the control bar, not
  // just to the table.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(bar.TagButtonRow[i]->Command, a.TagPageTable[0][i]);

  // After a server switch the chat mode starts at the world channel.
  Tgk_GameSet c;
  c.Load(kId, true);
  EXPECT_EQ(c.ChatMode, 0);
  EXPECT_EQ(c.ChatModeLabel, "千里传音");
}

TEST_F(GameSetFiles, LoadSendsTheSwitchesAndMissingOrDamagedFilesGiveTheDefaults) {
  // A block of ones is acceptable except for the shortcuts in bytes 136 to 423: four ones make
  // 0x01010101, which does not fit 16 bits, and the whole file would count as damaged. They are
  // zeroed so that each bad case differs from a good file in one respect.
  std::string options(492, '\1');
  std::fill(options.begin() + 136, options.begin() + 424, '\0');
  std::string badPage = options;
  badPage[133] = 10;
  std::string wideShortcut = options;
  wideShortcut[136 + 2] = 1;  // 0x00010000 does not fit 16 bits
  const struct {
    const char* name;
    bool write;
    std::string bytes;
    bool defaults;
  } cases[] = {{"no file", false, "", true},
               {"short file", true, std::string(491, '\1'), true},
               {"page 10", true, badPage, true},
               {"wide shortcut", true, wideShortcut, true},
               {"option block", true, options, false}};
  for (const auto& c : cases) {
    // Removes the file of the previous case.
    fs::remove(Prl("zr30000001234.prl"));
    if (c.write) WriteFile(Prl("zr30000001234.prl"), c.bytes);
    Tgk_GameSet set;
    set.Load(kId);
    // Two probes tell the sources apart: the defaults have 1000 in the first shortcut and 0 in
    // channel switch 7, the option block has 0 and 1.
    EXPECT_EQ(set.TagPageTable[0][0], c.defaults ? 1000 : 0) << c.name;
    EXPECT_EQ(set.ChannelSwitches[7], c.defaults ? 0 : 1) << c.name;
    // A load queues exactly two messages whether or not the file was usable: type 42 with the
    // channel switches, then type 36 with the special options.
    const auto sent = Drain();
    ASSERT_EQ(sent.size(), 2u) << c.name;
    EXPECT_EQ(sent[0][0], 42) << c.name;
    EXPECT_EQ(sent[1][0], 36) << c.name;
  }
}

// A new character's special options: the listed ones on, the others off
// (the message switch among those off).
TEST(GameSetTest, TheDefaultsSetTheSpecialOptionsAsListed) {
  Tgk_GameSet set;
  // Starting from all ones, the options expected off pass only if SetDefaults really clears them.
  set.SpecialOptions.fill(1);
  set.SetDefaults();
  const std::set<int> off = {5, 6, 10, 19, 21, 25, 26, 27, 28, 30};
  for (int n = 1; n <= 32; ++n) EXPECT_EQ(set.SpecialOptions[n], off.count(n) ? 0 : 1) << n;
  EXPECT_EQ(set.MessageSwitch(), 0);
}

TEST_F(GameSetFiles, SwitchesGoOutInTheirOrderWithChannel9AlwaysTwo) {
  Tgk_GameSet set;
  set.SetDefaults();
  set.SpecialOptions[22] = 1;  // inverted on the wire
  set.SpecialOptions[26] = 0;
  set.SendSwitches();
  const auto sent = Drain();
  ASSERT_EQ(sent.size(), 2u);
  // After the type byte come pairs of number and value. The channels go in rising order, while the
  // special options below start 7, 6, 3, 4, so the order is part of what is checked.
  const uint8_t channels[] = {42, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 0, 9, 2, 10, 0, 11, 1, 12, 1, 13, 1};
  // The length is passed explicitly because the message holds zero bytes; built from the pointer
  // alone, the string would end after 16 bytes, at the value of channel 8.
  EXPECT_EQ(sent[0], std::string(reinterpret_cast<const char*>(channels), sizeof channels));
  const uint8_t special[] = {36, 7, 1, 6, 1, 3, 1, 4, 1, 8, 1, 10, 1, 11, 1, 12, 2, 13, 1, 14, 2, 15, 2, 16, 1};
  EXPECT_EQ(sent[1], std::string(reinterpret_cast<const char*>(special), sizeof special));
}

TEST_F(GameSetFiles, AnOptionBlockAloneKeepsTheEarlierKeepFlags) {
  Tgk_GameSet set;  // keep flags all 0 since creation
  // 492 bytes are the option block without keep flags, so the load has none to read and the flags
  // in the object decide. Being 0, they put items on the filter list.
  std::string block(492, '\1');
  std::fill(block.begin() + 136, block.begin() + 424, '\0');
  WriteFile(Prl("zr30000001234.prl"), block);
  set.Load(kId);
  // 73 base items of the four tabs and 70 extras; the woodcutting and mining
  // extras 36041.. and 36011.. are never discarded.
  const auto& d = set.WorkFilterItems;
  EXPECT_EQ(d.size(), 143u);
  EXPECT_EQ(d.front(), 44151);
  EXPECT_EQ(d.back(), 59507);
  for (uint16_t kept : {36041, 36050, 36011, 36020}) EXPECT_EQ(std::count(d.begin(), d.end(), kept), 0) << kept;

  // With both blocks, a flag of 1 keeps the item off the list.
  std::string full(1092, '\0');
  // Keep flag i sits at byte 492 + i. Three flags are cleared among ones, and their items come out
  // in the order of the flags.
  std::copy(block.begin(), block.end(), full.begin());
  std::fill(full.begin() + 492, full.end(), '\1');
  full[492 + 6] = 0;    // 44169
  full[492 + 131] = 0;  // 55717
  full[492 + 420] = 0;  // 59673
  WriteFile(Prl("zr30000001234.prl"), full);
  set.Load(kId);
  // The list is built anew by each load: the 143 entries of the first one are gone, not added to.
  EXPECT_EQ(set.WorkFilterItems, (std::vector<uint16_t>{44169, 55717, 59673}));
}

TEST_F(GameSetFiles, NotesKeepTheNewestFiftyAndReadAnyCase) {
  Tgk_GameSet a;
  // Ten more notes than the file takes, so "death 0" to "death 9" are lost in the save.
  for (int i = 0; i < 60; ++i) a.DeathNotes.push_back("death " + std::to_string(i));
  a.KillerNotes = {"first", "second"};
  a.Save(kId);
  const std::string die = ReadFile(Prl("Die0000001234.note"));
  // A 2-byte little-endian count is followed by records of 256 bytes: 2 + 50 * 256 = 12802. Each
  // record begins with a length byte, so the text of the first one starts at byte 3.
  ASSERT_EQ(die.size(), 2u + 50 * 256);
  EXPECT_EQ(die.substr(0, 2), std::string("\x32\x00", 2));
  EXPECT_EQ(die.substr(3, die[2]), "death 59");  // newest first
  // A killer note written under one case is read under another.
  fs::rename(Prl("Killer0000001234.note"), Prl("killer0000001234.note"));

  Tgk_GameSet b;
  b.Load(kId);
  ASSERT_EQ(b.DeathNotes.size(), 50u);
  // The file runs from newest to oldest, but the list in memory runs from oldest to newest, so the
  // load has to reverse the records. A new note can then still be appended with push_back.
  EXPECT_EQ(b.DeathNotes.front(), "death 10");
  EXPECT_EQ(b.DeathNotes.back(), "death 59");
  EXPECT_EQ(b.KillerNotes, (std::vector<std::string>{"first", "second"}));

  // An empty list removes the file; a damaged file leaves the list alone.
  b.KillerNotes.clear();
  b.Save(kId);
  // The file now carries the lower-case name, so the removal, like the reading, has to find it
  // whatever its case.
  EXPECT_FALSE(fs::exists(Prl("killer0000001234.note")));
  // The count says five notes but a single byte follows.
  WriteFile(Prl("Die0000001234.note"), std::string("\x05\x00\x01", 3));
  b.Load(kId);
  EXPECT_EQ(b.DeathNotes.size(), 50u);
}

TEST_F(GameSetFiles, BlockAndFriendListsFromNewAndOldFiles) {
  // Builds a block record: the id in the first four bytes, lowest first, and zeros after it. The
  // cast to uint32_t makes the shifts well defined for negative ids: -5 is 0xFFFFFFFB and is
  // stored as FB FF FF FF.
  auto record21 = [](int32_t id) {
    std::string r(21, '\0');
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>(static_cast<uint32_t>(id) >> (8 * i));
    return r;
  };
  WriteFile(Prl("qz0000001234.stp"), std::string("\x02\x00", 2) + record21(77) + record21(-5));
  // Builds a friend record: two mark characters at 1, the name length at 3, up to 16 name bytes
  // from 4 and the id at 20. The length byte keeps the full size even when the name is cut, so a
  // name of 17 claims more than its field holds. The replace takes out as many bytes as it puts
  // in, which keeps the record at 45.
  auto record45 = [](const std::string& name, int32_t id) {
    std::string r(45, '\0');
    r[0] = 2;
    r[1] = r[2] = '_';
    r[3] = static_cast<char>(name.size());
    r.replace(4, std::min<size_t>(name.size(), 16), name.substr(0, 16));
    for (int i = 0; i < 4; ++i) r[20 + i] = static_cast<char>(static_cast<uint32_t>(id) >> (8 * i));
    return r;
  };
  // Both players are on the roster, so being there is not what keeps GMNAME off the friend list
  // below.
  Tgk_PlayerManager roster;
  roster.GetByIndex(roster.AddPlayer(200))->SetName("GMNAME");
  roster.GetByIndex(roster.AddPlayer(400))->SetName("known");
  PlayerRoster = &roster;
  // Of the five records, the name of 17, the empty name and GMNAME are passed over; alice and
  // known remain. Names, ids and marks are parallel lists, so a skipped record must be missing
  // from all three.
  WriteFile(Prl("qz00000001234.frd"), std::string("\x05\x00", 2) + record45("alice", 9) +
                                          record45(std::string(17, 'x'), 10) + record45("", 11) +
                                          record45("GMNAME", 200) + record45("known", 400));
  Tgk_GameSet set;
  set.LoadBlockList(kId);
  set.LoadFriendList(kId);
  EXPECT_EQ(set.BlockList, (std::vector<std::string>{"77", "-5"}));
  EXPECT_EQ(set.FriendNames, (std::vector<std::string>{"alice", "known"}));
  EXPECT_EQ(set.FriendIds, (std::vector<std::string>{"9", "400"}));
  EXPECT_EQ(set.FriendMarks, (std::vector<std::string>{"__", "__"}));

  // The older text files when the new ones are missing.
  fs::remove(Prl("qz0000001234.stp"));
  fs::remove(Prl("qz00000001234.frd"));
  // In the text form the id ends at the asterisk, so "31*one" gives 31, and the blank line adds no
  // entry.
  WriteFile(Prl("qz0000001234.txt"), "31*one\r\n\r\n32\r\n");
  // The text file holds names without ids: known gets 400 from the roster, bob is not there and
  // gets 0, and the line of 17 characters is dropped.
  WriteFile(Prl("qz00000001234.txt"), "bob\r\nknown\r\n" + std::string(17, 'y') + "\r\n");
  set.LoadBlockList(kId);
  set.LoadFriendList(kId);
  EXPECT_EQ(set.BlockList, (std::vector<std::string>{"31", "32"}));
  EXPECT_EQ(set.FriendNames, (std::vector<std::string>{"bob", "known"}));
  EXPECT_EQ(set.FriendIds, (std::vector<std::string>{"0", "400"}));

  // A count beyond the records leaves the list as it was.
  WriteFile(Prl("qz0000001234.stp"), std::string("\x09\x00", 2) + record21(1));
  set.LoadBlockList(kId);
  EXPECT_EQ(set.BlockList, (std::vector<std::string>{"31", "32"}));
}

TEST_F(GameSetFiles, MusicAndMenuFilesRoundTrip) {
  Tgk_GameSet a;
  a.MusicChoiceSet = 1;
  a.MusicChoiceName = "SCENE9";
  bar.ToggleFoldButton();
  bar.SystemButtonsToggle = 1;
  bar.NoteCycle = 1;
  a.BkList = {"x", "y", "z"};
  a.Save(kId);
  // One byte each for the folded state, the hidden shortcut row, the system button toggle and the
  // step of the second window.
  EXPECT_EQ(ReadFile(Prl("Menu1234.set")), std::string("\x01\x00\x01\x01", 4));
  // Moves all four states away from what was saved, so the load has to change each of them and
  // cannot pass by leaving things alone.
  bar.ToggleFoldButton();
  bar.ToggleShortcutRow();
  bar.SystemButtonsToggle = 0;
  bar.NoteCycle = 2;
  Tgk_GameSet b;
  b.Load(kId);
  EXPECT_EQ(b.MusicChoiceSet, 1);
  EXPECT_EQ(b.MusicChoiceName, "SCENE9");
  EXPECT_EQ(b.BkList, a.BkList);
  EXPECT_EQ(BkListCounter, 3);
  // The toggles ran: the fold button and the row moved with the states.
  EXPECT_EQ(bar.Folded, 1);
  EXPECT_EQ(bar.FoldButton->Top, -58);
  EXPECT_EQ(bar.RowHidden, 0);
  EXPECT_EQ(bar.RowButton->Top, -139);
  EXPECT_EQ(bar.SystemButtonsToggle, 1);
  EXPECT_EQ(bar.NoteCycle, 1);  // a hidden second window comes back hidden

  // A shown second window (step 0) comes back shown; an unknown step stays.
  WriteFile(Prl("Menu1234.set"), std::string("\x00\x01\x00\x00", 4));
  b.Load(kId);
  EXPECT_EQ(bar.Folded, 0);
  EXPECT_EQ(bar.RowHidden, 1);
  EXPECT_EQ(bar.NoteCycle, 0);
  WriteFile(Prl("Menu1234.set"), std::string("\x00\x01\x00\x07", 4));
  bar.NoteCycle = 1;
  b.Load(kId);
  EXPECT_EQ(bar.NoteCycle, 1);
  // A negative id is refused with an exception, not through the list of failures that Save
  // returns.
  EXPECT_THROW(b.Save(-1), RangeError);
}

TEST(GameSetItems, FilterableAndUnstorableItems) {
  // ItemTable is shared by the whole process, so the two rows are copied here and put back at the
  // end. The checks in between are EXPECTs, which carry on after a failure, so the restoring lines
  // are still reached.
  auto saved = ItemTable[1];
  auto saved2 = ItemTable[2];
  ItemTable[1].SetId(44228);
  ItemTable[2].SetId(44229);
  // This row has filter kind 1 throughout, yet 44229 must not appear beside 44228: the kind alone
  // does not admit an item.
  ItemTable[2].SetFilterKind(1);
  Tgk_GameSet set;
  const struct {
    uint8_t kind;
    bool offered;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    ItemTable[1].SetFilterKind(c.kind);
    std::vector<uint16_t> list;
    set.ListFilterableItems(list);
    EXPECT_EQ(list == std::vector<uint16_t>{44228}, c.offered) << int(c.kind);
  }

  Tgk_Role role;
  OwnRole = &role;
  Tgk_NoteForm log;
  MessageLog = &log;
  EXPECT_TRUE(set.IsUnstorableItem(false, 38103));
  EXPECT_FALSE(set.IsUnstorableItem(false, 38106));
  EXPECT_FALSE(set.IsUnstorableItem(false, 40943));
  // 40943 was storable a line ago with an empty waist pack; one item in any slot turns the answer
  // round and adds the single notice counted below.
  role.WaistPack[3].ItemId = 40001;  // the waist pack holds an item
  EXPECT_TRUE(set.IsUnstorableItem(false, 40943));
  EXPECT_EQ(log.Notices.size(), 1u);
  const auto saved1Index = ItemIdIndex[44228];
  // Points the id at row 1, so that the lookup by id lands on the row whose trade class the loops
  // change.
  ItemIdIndex[44228] = 1;
  // These classes bar the item only when the first argument is true; with false the same item can
  // be stored.
  for (uint8_t c : {4, 5, 8, 12}) {
    ItemTable[1].SetTradeClass(c);
    EXPECT_TRUE(set.IsUnstorableItem(true, 44228)) << int(c);
    EXPECT_FALSE(set.IsUnstorableItem(false, 44228)) << int(c);
  }
  for (uint8_t c : {3, 6, 13}) {
    ItemTable[1].SetTradeClass(c);
    EXPECT_FALSE(set.IsUnstorableItem(true, 44228)) << int(c);
  }
  ItemIdIndex[44228] = saved1Index;
  ItemTable[1] = saved;
  ItemTable[2] = saved2;
  OwnRole = nullptr;
  MessageLog = nullptr;
}

TEST(StageNames, SanitizeNameRewritesWhatCannotBeShown) {
  // The second row passes its length, so the zero byte is part of the name and is rewritten like
  // the space. Bytes are judged in pairs once a lead byte is met, which is why a name ending in a
  // lone lead byte comes back empty instead of cut short.
  const struct {
    std::string in, out;
  } cases[] = {
      {"abc", "abc"},
      {std::string("a b\0c", 5), "a$b!c"},
      {"\xA4\x40", "\xA4\x40"},         // a Big5 character stays
      {"\x81\x30", "$%"},               // lead below 160, trail 48 in the band 46..60
      {"\xA3\x20", "!$"},               // lead 163, trail 32
      {"\xF7\x05", "}!"},               // lead 247, trail below 16
      {"ab\xB0", ""},                   // ends inside a character
  };
  for (const auto& c : cases) EXPECT_EQ(Tgk_StageCtrl::SanitizeName(c.in), c.out) << c.in;
}

}  // namespace

// ---- settings across the game stage ------------------------------------------

#include "chars/gk_man.h"
#include "world/gk_scenectrl.h"

namespace {

TEST_F(GameSetFiles, TheGameStageLoadsTheSettingsAndSavesThemWhenItIsLeft) {
  Tgk_GameSet settings;
  GameSettings = &settings;
  ControlBar = nullptr;
  MessageLog = nullptr;
  // The pointer returned by release can be dropped because GameSender still holds it. If the
  // unique_ptr kept it, the sender would be freed twice.
  sender.release();  // the game stage frees the sender when it is left
  {
    Tgk_StageCtrl s;
    GameStage = &s;
    // The world set-up makes the own character with the id of the login answer.
    s.OwnId = 77;
    s.NextStage = 3;
    s.LeaveStage();
    EXPECT_EQ(settings.TagPageTable[0][0], 1000);  // no file yet: the defaults
    EXPECT_EQ(Drain().size(), 2u);               // and the switches sent
    // These changes exist only in memory. Leaving the stage has to save them before the new game
    // stage loads, or the load would bring back the old values.
    settings.SpecialOptions[3] = 0;
    settings.TagPageTable[4][4] = 1234;
    s.NextStage = 3;  // a server switch builds the game stage again
    s.LeaveStage();
    EXPECT_TRUE(fs::exists(Prl("zr30000000077.prl")));
    EXPECT_EQ(settings.SpecialOptions[3], 0);  // the first session's change survived
    EXPECT_EQ(settings.TagPageTable[4][4], 1234);
    // The shutdown saves a running game stage's settings as well.
    settings.TagPageTable[4][5] = 4321;
    s.SaveCharacterSettings();
    // A fresh object can get 4321 only from the disk, which shows that the call above wrote the
    // file.
    Tgk_GameSet reread;
    reread.Load(77);
    EXPECT_EQ(reread.TagPageTable[4][5], 4321);
    s.NextStage = 4;
    s.LeaveStage();
    EXPECT_EQ(s.SettingsCharacterId, -1);  // nothing left to save at shutdown
    // The stage dies at the closing brace, so the global is cleared first.
    GameStage = nullptr;
  }
  GameSettings = nullptr;
  MapCharacters = nullptr;
}

}  // namespace

// ---- a failing disk -----------------------------------------------------------

#include <cerrno>
#include <cstring>
#include <map>

#include "support/failing_file_calls.h"


TEST_F(GameSetFiles, EachFailingFileCallOfTheSaveLosesOnlyItsOwnFileAndLeavesNoTemporaryFile) {
  const std::vector<std::string> written = {"zr30000001234.prl",   "bk0000001234.txt", "Die0000001234.note",
                                            "Killer0000001234.note", "music1234.set",    "Menu1234.set"};
  const std::vector<std::string> obsolete = {"qz0000001234.btf", "zr10000001234.prl"};
  // Puts back the same old files before every run, since each save replaces or removes most of
  // them.
  auto setUpOldFiles = [&] {
    fs::remove_all(dir.path() / "prlfile");
    fs::create_directories(dir.path() / "prlfile");
    for (const auto& name : written) WriteFile(Prl(name), "old " + name);
    for (const auto& name : obsolete) WriteFile(Prl(name), "obsolete");
  };
  Tgk_GameSet set;
  set.SetDefaults();
  set.BkList = {"a", "b"};
  set.DeathNotes = {"fell"};
  set.KillerNotes = {"bandit"};
  set.MusicChoiceSet = 1;
  set.MusicChoiceName = "SCENE2";

  // What a save that works writes, and how many file calls it makes.
  setUpOldFiles();
  // With -1 no call fails; the object just counts them, and the count sets how many runs the loop
  // below makes.
  FailingCalls counting(-1);
  {
    ScopedFileCalls use(counting);
    EXPECT_TRUE(set.Save(kId).empty());
  }
  std::map<std::string, std::string> saved;
  for (const auto& name : written) saved[name] = ReadFile(Prl(name));
  // At least five calls for each of the six written files and one for each of the two obsolete
  // ones, 32 in all. A save that went round the replaceable calls would give a low count, and the
  // loop would then check little or nothing.
  ASSERT_GE(counting.Calls(), 6 * 5 + 2);

  for (int k = 0; k < counting.Calls(); ++k) {
    SCOPED_TRACE("failing call " + std::to_string(k));
    setUpOldFiles();
    FailingCalls failing(k);
    std::vector<std::string> failures;
    {
      ScopedFileCalls use(failing);
      failures = set.Save(kId);
    }
    const std::string failed = failing.FailedFile();
    ASSERT_FALSE(failed.empty());
    // One failure, told with the file and the system's reason.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(failed), std::string::npos) << failures[0];
    // Which error is raised depends on the kind of call that failed, so any of the four texts will
    // do.
    const bool reasonGiven = failures[0].find(std::strerror(ENOSPC)) != std::string::npos ||
                             failures[0].find(std::strerror(EIO)) != std::string::npos ||
                             failures[0].find(std::strerror(EXDEV)) != std::string::npos ||
                             failures[0].find(std::strerror(EACCES)) != std::string::npos;
    EXPECT_TRUE(reasonGiven) << failures[0];
    // The failed file is whole and old; every other file is whole and new.
    for (const auto& name : written)
      EXPECT_EQ(ReadFile(Prl(name)), name == failed ? "old " + name : saved[name]) << name;
    // A save removes the obsolete files; one stays only when its own removal was the call that
    // failed.
    for (const auto& name : obsolete) EXPECT_EQ(fs::exists(Prl(name)), name == failed) << name;
    for (const auto& e : fs::directory_iterator(dir.path() / "prlfile"))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

TEST_F(GameSetFiles, AFailedSaveIsLoggedAndToldToThePlayerOnceInTheGame) {
  // Replaces just Open, failing as the POSIX call does with -1 and errno set, so no file of the
  // save can be opened.
  class FailEveryOpen : public FileCalls {
   public:
    int Open(const char*, int, mode_t) override {
      errno = EROFS;
      return -1;
    }
  } readOnly;
  Tgk_StageCtrl stage;
  // An id has to be set, since -1 means there are no settings to save.
  stage.SettingsCharacterId = kId;
  Tgk_GameSet set;
  GameSettings = &set;
  {
    ScopedFileCalls use(readOnly);
    stage.SaveCharacterSettings();
    stage.SaveCharacterSettings();
  }
  EXPECT_TRUE(stage.SaveFailureToTell);
  // Notices are counted from here, so any that were logged earlier do not matter.
  const size_t before = log.Notices.size();
  stage.TellSaveFailure();
  stage.TellSaveFailure();
  {
    ScopedFileCalls use(readOnly);
    // A new failure after the player has been told must not lead to a second notice, which is why
    // the total is still one more than before.
    stage.SaveCharacterSettings();
  }
  stage.TellSaveFailure();
  EXPECT_EQ(log.Notices.size(), before + 1);
  GameSettings = nullptr;
}
