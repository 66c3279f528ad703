// The event pack and text table readers, against files the data builder
// writes and a few made byte by byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "event_files.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "support/ground_fixture.h"
#include "support/temp_dir.h"
#include "res/scramble_keys.h"
#include "platform/show_message.h"
#include "world/map/tev_eventfile.h"
#include "world/map/tev_objarray.h"

namespace {

// Feeds packed event tables, text tables and map archives to the readers and checks both what is
// kept and what is refused. Whole inputs come from the data builder; damaged ones are such a file
// with a byte changed or its end cut off, or bytes put together by hand. The readers return an
// empty string on success and an error text otherwise, so a test compares that string first and
// then the tables. The archive tests go one level up: they write archives into a temporary data
// directory and let LoadMap find, unpack and read the entries.
struct Tables {
  TTev_EventTable events;
  TTev_ConditionTable conditions;
  TTev_EffectTable effects;
  std::string Read(const std::vector<uint8_t>& b) {
    return ReadEventPack(b.data(), b.size(), events, conditions, effects);
  }
};

// Builds a file byte by byte for layouts the tests want to spell out themselves. Numbers go in
// with the low byte first, so U16(40322), which is 0x9D82, appends 0x82 and then 0x9D. The
// unsigned cast in I32 makes a negative value shift as its plain bit pattern.
class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> b;
};

TEST(EventPackFile, ReadsWhatTheWriterWritesForEveryLayout) {
  databuilder::EventPackSpec pack;
  TTev_Event on;
  on.Conditions = {0, 1};
  on.Effects = {2, 0};
  TTev_Event off;
  off.Status = 0;
  pack.Events = {on, off};
  TTev_Condition clock;
  clock.Type = 6;
  clock.Low = {1, 2, 3, 4, 5};
  TTev_Condition faction;
  faction.Type = 32;
  faction.SubKind = 1;
  faction.CompareOp2 = 3;
  faction.Value1 = 12;
  faction.CompareOp3 = 1;
  faction.Value2 = 2;
  pack.Conditions = {clock, faction};
  TTev_Effect war;
  war.Type = 2;
  war.War.Scenario = 9;
  war.War.WinEvent = 1;
  war.War.Records = {{4, "Boss", {1, 2, 3}}};
  war.War.Status.Kind = 1;
  war.War.Status.First = {{1, -2, 3, 4, 5}};
  TTev_Effect door;
  door.Type = 3;
  door.TargetMap = 1305;
  door.TargetX = 40;
  door.TargetY = 60;
  door.TargetDir = 2;
  TTev_Effect lists;
  lists.Type = 5;
  lists.B1 = 7;
  lists.ListA = {{1, 2}};
  lists.ListB = {{3, 4, 5}};
  lists.ListC = {{6, 7}};
  pack.Effects = {war, door, lists};
  Tables t;
  EXPECT_EQ(t.Read(databuilder::EventPackFileRaw(pack)), "");
  EXPECT_EQ(t.events.Count, 2);
  EXPECT_EQ(t.events.Items[0].Conditions, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(t.events.Items[0].Effects, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(t.events.Items[1].Status, 0);
  EXPECT_EQ(t.conditions.Items[0].Low, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  // Neither High on the first condition nor CompareOp on the second is set above, so 255 and -1
  // are the values an untouched field has to come back with.
  EXPECT_EQ(t.conditions.Items[0].High[0], 255);
  EXPECT_EQ(t.conditions.Items[1].Value2, 2);
  EXPECT_EQ(t.conditions.Items[1].CompareOp, -1);
  EXPECT_EQ(t.effects.Count, 3);
  EXPECT_EQ(t.effects.Items[0].War, war.War);
  // The reader notes each effect's own position in the table, which queued effects later carry
  // with them.
  EXPECT_EQ(t.effects.Items[2].TableIndex, 2);
  EXPECT_EQ(t.effects.Items[2].ListB, lists.ListB);
  EXPECT_EQ(t.effects.Items[2].ListC, lists.ListC);
  EXPECT_EQ(t.events.DoorTargetMap(0, t.effects), 0);  // first effect a fight
  // Effect 1 is the door, so as the event's first effect it yields its target map. An event number
  // outside the table, on either side, yields 0 instead of an index past the array.
  t.events.Items[0].Effects = {1};
  EXPECT_EQ(t.events.DoorTargetMap(0, t.effects), 1305);
  EXPECT_EQ(t.events.DoorTargetMap(2049, t.effects), 0);
  EXPECT_EQ(t.events.DoorTargetMap(-1, t.effects), 0);
}

TEST(EventPackFile, ReadsTaggedListsStatusAndExtraFlagByte) {
  // One event with status 2; a type-2 condition with tags 2, 7, 0, 255; two
  // type-13 effects with final bytes 0 and 5.
  Bytes b;
  b.I32(1);
  // An event record is 20 bytes of fixed length, a status byte, and two counted id lists, both
  // empty here. That makes 20 + 1 + 4 + 4 = 29 bytes, and the next table's count must follow
  // directly.
  for (int i = 0; i < 20; ++i) b.U8('x');
  b.U8(2).I32(0).I32(0);
  b.I32(1).U8(2).U8(9);
  // Each tag names the list that follows: 2 fills AttrList and 0 fills ItemList, with a count and
  // then pairs of a 16-bit key and a 32-bit value. Tag 7 stands here with nothing behind it and
  // has to be passed over, and 255 ends the condition.
  b.U8(2).I32(1).U16(5).I32(-3);
  b.U8(7);
  b.U8(0).I32(1).U16(40322).I32(2);
  b.U8(255);
  b.I32(2);
  b.U8(13).I32(1).I32(2).U8(0);
  b.U8(13).I32(1).I32(2).U8(5);
  Tables t;
  ASSERT_EQ(t.Read(b.b), "");
  // A status byte of 2 is read as 0, not kept as it stands.
  EXPECT_EQ(t.events.Items[0].Status, 0);
  const TTev_Condition& c = t.conditions.Items[0];
  EXPECT_EQ(c.Mode, 9);
  EXPECT_EQ(c.AttrList, (std::vector<TTev_KeyValue>{{5, -3}}));
  // 40322 is above 32767, so this holds only while the key is read as unsigned.
  EXPECT_EQ(c.ItemList, (std::vector<TTev_KeyValue>{{40322, 2}}));
  EXPECT_TRUE(c.PairList.empty());
  // The final byte is turned round: 0 sets the flag and 5 leaves it at 0.
  EXPECT_EQ(t.effects.Items[0].ExtraFlag, 1);
  EXPECT_EQ(t.effects.Items[1].ExtraFlag, 0);
}

TEST(EventPackFile, StopsAtDamageKeepingTheRecordsReadWhole) {
  databuilder::EventPackSpec pack;
  TTev_Event ev;
  ev.Effects = {0, 1};
  pack.Events = {ev, ev};
  TTev_Effect talk;
  talk.Type = 1;
  talk.Numbers = {1, 2, 3};
  pack.Effects = {talk, talk};
  const std::vector<uint8_t> whole = databuilder::EventPackFileRaw(pack);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t events, effects;
  };
  // Two bytes fewer cut into the second effect, so both events and the first effect are whole and
  // must survive the error.
  std::vector<uint8_t> lastCut(whole.begin(), whole.end() - 2);
  std::vector<uint8_t> hugeCount = whole;
  hugeCount[0] = 0xFF;  // event count far past the bytes
  hugeCount[1] = 0xFF;
  std::vector<uint8_t> tooMany;
  Bytes over;
  // All 2050 events are complete at 29 bytes each. A reader that ran into the end of the data
  // would have kept them, so a count of 0 shows that the number itself was refused before any
  // record was read.
  over.I32(2050);
  for (int i = 0; i < 2050; ++i) {
    for (int j = 0; j < 21; ++j) over.U8(1);
    over.I32(0).I32(0);
  }
  const Case cases[] = {
      {"the last effect cut", lastCut, 2, 1},
      {"an event count past the bytes", hugeCount, 0, 0},
      {"more events than the table", over.b, 0, 0},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    Tables t;
    // A table used before keeps nothing of it.
    t.effects.Count = 1;
    // Type 9 stands for an earlier load. The file's effects have type 1 and a cleared slot has 0,
    // so a 9 found after the read would be a leftover.
    t.effects.Items[0].Type = 9;
    EXPECT_NE(t.Read(c.bytes), "") << c.name;
    EXPECT_EQ(t.events.Count, c.events) << c.name;
    EXPECT_EQ(t.effects.Count, c.effects) << c.name;
    EXPECT_EQ(t.effects.Items[0].Type, c.effects > 0 ? 1 : 0) << c.name;
    // In the cut file the second effect begins but doesn't finish; its slot must still read 0, not
    // the type of a half-read record.
    EXPECT_EQ(t.effects.Items[1].Type, c.effects > 1 ? 1 : 0) << c.name;
  }
}

// Counting from 1, each odd position in the first half, the middle included, changes places with
// its mirror position, and both are XORed with the key. In "abcde" 1 and 5 swap, 3 is its own
// mirror and is XORed once, and 2 and 4 stay. In "abc" the middle is position 2, which is even, so
// it stays too. Swap and XOR both undo themselves, so the same call scrambles and unscrambles.
TEST(EventTexts, UnscramblingMirrorsOddPositionsAndXorsWithTheKey) {
  const char k = static_cast<char>(scramble::kEventTextKey);
  struct Case {
    std::string plain, stored;
  };
  const Case cases[] = {
      {"", ""},
      {"a", std::string(1, static_cast<char>('a' ^ k))},
      {"ab", {static_cast<char>('b' ^ k), static_cast<char>('a' ^ k)}},
      {"abc", {static_cast<char>('c' ^ k), 'b', static_cast<char>('a' ^ k)}},
      {"abcd", {static_cast<char>('d' ^ k), 'b', 'c', static_cast<char>('a' ^ k)}},
      {"abcde", {static_cast<char>('e' ^ k), 'b', static_cast<char>('c' ^ k), 'd', static_cast<char>('a' ^ k)}},
  };
  for (const Case& c : cases) {
    std::string s = c.plain;
    ScrambleEventText(s);
    EXPECT_EQ(s, c.stored) << c.plain;
    ScrambleEventText(s);
    EXPECT_EQ(s, c.plain);
  }
}

TEST(EventTexts, TableTwoWinsAndMissingNumbersLeaveTheTextAlone) {
  TTev_objArray objects;
  TTev_EventPack& pack = objects.Events;
  TTev_EventPack::LoadTextTable(databuilder::EventTextFile({{5, "one"}, {6, "only one"}}), pack.Text1, "Text");
  // Number 5 is in both tables and twice in this one. The expected "two" shows that Text2 goes
  // before Text1 and that the first of two equal numbers wins; 6 is found only by falling back to
  // Text1.
  TTev_EventPack::LoadTextTable(databuilder::EventTextFile({{5, "two"}, {5, "second five"}}), pack.Text2, "Text2");
  struct Case {
    int32_t n;
    const char* expected;
  };
  for (const Case& c : {Case{5, "two"}, Case{6, "only one"}, Case{7, "kept"}, Case{-1, "kept"}}) {
    std::string text = "kept";
    pack.GetText(c.n, text);
    EXPECT_EQ(text, c.expected) << c.n;
  }
}

TEST(EventTexts, DamagedTablesAreRefusedOrLoseOnlyTheirBadEntries) {
  std::vector<uint8_t> good = databuilder::EventTextFile({{1, "abc"}, {2, "de"}});
  TTev_TextTable table;
  ASSERT_EQ(ReadTextTable(good.data(), good.size(), table), "");
  EXPECT_EQ(table.Entries.size(), 2u);
  // Entry 2's offset (bytes 12 + 10 + 6) moved past the unpacked bytes.
  std::vector<uint8_t> badOffset = good;
  // The texts take 3 + 2 bytes. From offset 4 only one byte is left for the two of "de", so that
  // entry is dropped while the read as a whole still succeeds.
  badOffset[28] = 4;
  ASSERT_EQ(ReadTextTable(badOffset.data(), badOffset.size(), table), "");
  ASSERT_EQ(table.Entries.size(), 1u);
  std::string text;
  EXPECT_FALSE(table.Find(2, text));
  EXPECT_TRUE(table.Find(1, text));
  EXPECT_EQ(text, "abc");
  // The unpacked size no longer matches the stream; a cut stream; a header
  // claiming gigabytes.
  std::vector<uint8_t> wrongSize = good;
  wrongSize[0] = 9;
  std::vector<uint8_t> cut(good.begin(), good.end() - 3);
  std::vector<uint8_t> huge = good;
  huge[3] = 0x7F;
  // The table still holds the entry read above, so the empty check proves that a refused read also
  // clears what was there. In the last variant byte 3 is the top byte of the claimed size.
  for (const auto* bytes : {&wrongSize, &cut, &huge}) {
    EXPECT_NE(ReadTextTable(bytes->data(), bytes->size(), table), "");
    EXPECT_TRUE(table.Entries.empty());
  }
}

}  // namespace

namespace {

TEST(EventArchives, AnEntryUnpackingShortIsReportedAndLoadsWhatCameOut) {
  TempDir dir;
  ScopedDataDir data(dir.path());
  TTev_Object npc;
  npc.Index = 3;
  npc.Id = 10;
  npc.ObjType = MapNpcObject;
  npc.Events = {0};
  databuilder::EventPackSpec pack;
  TTev_Event ev;
  ev.Effects = {0};
  pack.Events = {ev};
  TTev_Effect talk;
  talk.Type = 14;
  pack.Effects = {talk};
  // The header claims one byte more than the stream unpacks to.
  auto longer = [](std::vector<uint8_t> entry) {
    // Raises only the low byte of the claimed size, which gives one more as long as that byte is
    // below 255.
    ++entry[4];
    return entry;
  };
  const struct {
    bool objectsShort, eventsShort;
    std::vector<std::string> shown;
  } cases[] = {
      {true, false, {"NpC express error"}},
      {false, true, {"Evt express error"}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> objects = databuilder::PackEventEntry(databuilder::MapObjectFileRaw("AMap", {npc}));
    std::vector<uint8_t> events = databuilder::PackEventEntry(databuilder::EventPackFileRaw(pack));
    databuilder::MrgWriter objects2, events2;
    objects2.Add("0012", c.objectsShort ? longer(objects) : objects);
    events2.Add("0012", c.eventsShort ? longer(events) : events);
    databuilder::WriteGameArchive(dir.path(), "pic\\NpcMrg2.mrg", objects2);
    databuilder::WriteGameArchive(dir.path(), "pic\\EvtMrg2.mrg", events2);
    std::vector<std::string> shown;
    // The sink has to be in place before LoadMap, since it is what collects the messages. A short
    // entry brings up its message, yet the object and the effect are still expected in the tables.
    ScopedMessageSink sink([&](const std::string& text) { shown.push_back(text); });
    TTev_objArray array;
    array.LoadMap(12);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(array.Slots[3].Id, 10);
    EXPECT_EQ(array.Events.EffectTable.Count, 1);
  }
}

TEST(EventArchives, TheThirdArchivesComeFirstAndEntriesAreZeroPadded) {
  TempDir dir;
  ScopedDataDir data(dir.path());
  TTev_Object npc;
  npc.Index = 3;
  npc.Id = 10;
  npc.ObjType = MapNpcObject;
  npc.Events = {0};
  TTev_Object other = npc;
  other.Id = 20;
  databuilder::EventPackSpec pack;
  TTev_Event ev;
  ev.Effects = {0};
  pack.Events = {ev};
  TTev_Effect talk;
  talk.Type = 14;
  pack.Effects = {talk};
  databuilder::MrgWriter objects3, objects2, events2;
  objects3.Add("0012", databuilder::PackEventEntry(databuilder::MapObjectFileRaw("AMap", {npc})));
  objects2.Add("0012", databuilder::PackEventEntry(databuilder::MapObjectFileRaw("AMap", {other})));
  objects2.Add("20101", databuilder::PackEventEntry(databuilder::MapObjectFileRaw("Scene", {other})));
  events2.Add("0012", databuilder::PackEventEntry(databuilder::EventPackFileRaw(pack)));
  databuilder::WriteGameArchive(dir.path(), "pic\\NpcMrg3.mrg", objects3);
  databuilder::WriteGameArchive(dir.path(), "pic\\NpcMrg2.mrg", objects2);
  databuilder::WriteGameArchive(dir.path(), "pic\\EvtMrg2.mrg", events2);
  TTev_objArray array;
  // The two kinds of archive are looked up separately. The objects come from NpcMrg3, with id 10
  // and not 20, while no EvtMrg3 was written, so the events come from EvtMrg2.
  array.LoadMap(12);
  EXPECT_EQ(array.Slots[3].Id, 10);
  EXPECT_FALSE(array.Events.SceneUnits);
  EXPECT_EQ(array.Events.EffectTable.Count, 1);
  EXPECT_EQ(array.Events.NpcCount, 1);
  // Map 20101 has objects but no events: its objects stay without them.
  array.LoadMap(20101);
  EXPECT_EQ(array.Slots[3].Id, 20);
  EXPECT_TRUE(array.Events.SceneUnits);
  // The effect read for map 12 must be gone, or the objects of this map could run another map's
  // events.
  EXPECT_EQ(array.Events.EffectTable.Count, 0);
  // Names are padded to four digits, and a longer number is kept whole.
  EXPECT_EQ(MapEntryName(7), "0007");
  EXPECT_EQ(MapEntryName(20101), "20101");
}

}  // namespace
