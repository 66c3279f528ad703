// Message 93: indexed notices and system messages, effect results and
// lists, refused moves, daily login, sect tables, spar invitations, and the
// records the server may cut or overfill.
#include "windows/notice_message.h"

#include <gtest/gtest.h>

#include "demo_bank_mall.h"
#include "windows/wyl_store.h"

#include <string>
#include <vector>

#include "chat_fixture.h"
#include "tables.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/effect_table.h"
#include "res/item_table.h"
#include "support/wire_helpers.h"
#include "windows/gk_noteform2.h"
#include "windows/notice_texts.h"
#include "windows/vrn_kfmanager.h"
#include "world/effectmanager.h"
#include "world/npc_services.h"

namespace {

// Packs the low bytes of v, lowest first. The cast to an unsigned type keeps the right shift well
// defined for negative values. NmLe(321, 2) gives 0x41 0x01, since 321 is 0x0141.
std::string NmLe(int64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
// Built with an explicit length, because the literal "\0" taken as a C string would give an empty
// string and the count byte would vanish from the payload.
const std::string kNone(1, '\0');  // a count of no values
// A text field is a two-byte length in bytes followed by the bytes themselves, so NmText("") is
// two zero bytes and not nothing.
std::string NmText(const std::string& t) { return NmLe(static_cast<int64_t>(t.size()), 2) + t; }

// Points the global tables at members of the fixture, so a test can name one item, one timed
// effect and one art. Ids outside these (item 999, effect 8, art 1023) serve as the unknown ones.
class NoticeMessageTest : public ChatWorld {
 protected:
  static constexpr uint16_t kPotionId = 601;
  static constexpr uint16_t kPotionIndex = 7;

  // Both the table row and the id index have to be set, as the tests name the item by its id 601
  // while the record sits in row 7.
  NoticeMessageTest() {
    savedItem = ItemTable[kPotionIndex];
    ItemTable[kPotionIndex] = ItemRecord{};
    ItemTable[kPotionIndex].SetId(kPotionId);
    ItemTable[kPotionIndex].SetName("金疮药");
    ItemIdIndex[kPotionId] = kPotionIndex;
    databuilder::EffectEntry timed{7, 3, "金疮药效", "药效时间到", "药效开始", {"", "", "", ""}};
    effects.LoadFromBytes(databuilder::EffectFile({timed}), "Effect.dat");
    EffectTable = &effects;
    ItemEffects = &running;
    kf.Names = {{1022, "一字剑"}};
    KFData = &kf;
    log2 = std::make_unique<Tgk_NoteForm2>();
    MessageLog2 = log2.get();
  }
  // The body of a destructor runs before the members are destroyed, so the globals stop pointing
  // at effects, running, kf and log2 while these still exist.
  ~NoticeMessageTest() override {
    ItemTable[kPotionIndex] = savedItem;
    ItemIdIndex[kPotionId] = 0;
    EffectTable = nullptr;
    ItemEffects = nullptr;
    KFData = nullptr;
    MessageLog2 = nullptr;
  }

  ItemRecord savedItem;
  TEffectTBManager effects;
  TEffectManager running;
  VRN_KFManager kf;
  std::unique_ptr<Tgk_NoteForm2> log2;
};

// Needs no fixture, since the texts are looked up by key alone. Keys 15 and 101 are holes inside
// the table, 311 is the last key with a text, and keys from 312 up to 0xFFFF must give an empty
// text and not read past the end.
TEST(NoticeTexts, EmptyEntriesAndTheEndOfTheTable) {
  const struct {
    uint16_t key;
    const char* text;
  } cases[] = {
      {0, ""},        {15, ""},   {101, ""},   {312, ""}, {313, ""}, {0xFFFF, ""},
      {1, "门派生死场马上开始，请玩家做好准备"}, {27, "系统存档中....请稍待..."}, {28, "系统存档结束"},
      {20, "药效还在,效用持续中"}, {309, "药品冷却中，无法使用"}, {310, "7秒内获得吸血效果"},
  };
  for (const auto& c : cases) EXPECT_EQ(NoticeText(c.key), c.text) << c.key;
  for (uint16_t k = 1; k <= 311; ++k)
    if (k != 15 && k != 101) { EXPECT_FALSE(NoticeText(k).empty()) << "key " << k << " has a text"; }
}

// The payload is the case byte 5, a two-byte key, a count, then for each value a four-byte number
// and a text. Key 20 puts the item's name before its text, and an unknown item still queues a
// notice, but an empty one. That differs from an empty table entry, which queues none.
TEST_F(NoticeMessageTest, IndexedNotices) {
  const struct {
    const char* what;
    std::string payload;
    std::vector<std::string> notices;
  } cases[] = {
      {"beyond the table", "\x05" + NmLe(313, 2) + kNone, {}},
      {"an empty entry", "\x05" + NmLe(101, 2) + kNone, {}},
      {"a plain key", "\x05" + NmLe(87, 2) + kNone, {"合成成功"}},
      {"20 names the item", "\x05" + NmLe(20, 2) + "\x01" + NmLe(kPotionId, 4) + NmText(""),
       {"金疮药药效还在,效用持续中"}},
      {"20 with an unknown item", "\x05" + NmLe(20, 2) + "\x01" + NmLe(999, 4) + NmText(""), {""}},
      {"21 queues an empty notice", "\x05" + NmLe(21, 2) + kNone, {""}},
      {"values are kept", "\x05" + NmLe(86, 2) + "\x02" + NmLe(5, 4) + NmText("a") + NmLe(6, 4) + NmText("bc"),
       {"合成失败"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReceiveNoticeMessage(c.payload);
    // Each row expects just its own notices, which works because Notices() hands over what has
    // gathered since the last call and leaves nothing for the next row.
    EXPECT_EQ(Notices(), c.notices);
  }
  // These read what the last row of the table left behind, so a row added after it can change the
  // result. Slots count from 1: the second of two values, 6 and "bc", is in slot 2.
  EXPECT_EQ(NoticeValues[2].Value, 6);
  EXPECT_EQ(NoticeValues[2].Text, "bc");
}

// The byte after the case byte 7 is the kind, which picks the prefix and the window. Key 27 has to
// come before key 28, so that the zero in ServerSaving is seen as a change from 1.
TEST_F(NoticeMessageTest, IndexedSystemMessages) {
  log->RawLines.clear();
  ReceiveNoticeMessage("\x07\x03" + NmLe(27, 2) + kNone);
  EXPECT_EQ(LastChatLine(), "系统讯息: 系统存档中....请稍待...");
  EXPECT_EQ(stage->ServerSaving, 1);
  ReceiveNoticeMessage("\x07\x03" + NmLe(28, 2) + kNone);
  EXPECT_EQ(LastChatLine(), "系统讯息: 系统存档结束");
  EXPECT_EQ(stage->ServerSaving, 0);
  ReceiveNoticeMessage("\x07\x01" + NmLe(29, 2) + kNone);
  EXPECT_EQ(LastChatLine(), "每日公告: 从现在开始开放买地");
  // Key 22 names the winning sect.
  ReceiveNoticeMessage("\x07\x01" + NmLe(22, 2) + "\x01" + NmLe(1, 4) + NmText(""));
  // The sect's name is taken from the same look-up the program uses, so the check pins the wording
  // around it and not the name.
  EXPECT_EQ(LastChatLine(), "每日公告: <" + SectNameOfCode(1) + ">取得门派生死场胜利");
  // Kinds 2 and 5..12 go to the second window.
  ReceiveNoticeMessage("\x07\x05" + NmLe(64, 2) + kNone);
  ASSERT_EQ(log2->Count(), 1);
  // Message kind 5 is filed in the second window as record kind 21; the two numberings differ.
  EXPECT_EQ(log2->Records[0].Kind, 21);
  const size_t lines = log->RawLines.size();
  // Kind 4 reads nothing past the index (the rest would be a count of 9);
  // an empty entry shows nothing.
  ReceiveNoticeMessage("\x07\x04" + NmLe(27, 2) + "\x09");
  ReceiveNoticeMessage("\x07\x03" + NmLe(101, 2) + kNone);
  EXPECT_EQ(log->RawLines.size(), lines);
  EXPECT_EQ(log2->Count(), 1);
}

// A value with an empty text takes 6 bytes, so six values need 36 and the 60 zero bytes are more
// than enough. The refusal therefore comes from the count of six and not from running out of data.
TEST_F(NoticeMessageTest, OverfullOrCutRecordsShowNothing) {
  const std::string cases[] = {
      "\x05" + NmLe(87, 2) + "\x06" + std::string(60, '\0'),  // six values
      "\x07\x03" + NmLe(27, 2) + "\x06" + std::string(60, '\0'),
      "\x05" + NmLe(87, 2) + "\x01" + NmLe(1, 4) + NmLe(10, 2) + "ab",  // text cut
      "\x02\x01\x04",                                                   // id missing
      std::string("\x03\x02", 2),
  };
  const size_t lines = log->RawLines.size();
  for (const auto& p : cases) {
    EXPECT_THROW(ReceiveNoticeMessage(p), RangeError);
    // No notice may be queued before the whole record has been read, or a cut message would show
    // half its effect.
    EXPECT_TRUE(Notices().empty());
  }
  EXPECT_EQ(log->RawLines.size(), lines);
  // Unknown cases and sub-codes, and an empty payload, are ignored.
  for (const std::string& p : {std::string("\x0c\x01", 2), std::string("\x03\x09\x02", 3), std::string("\x00", 1)}) {
    EXPECT_NO_THROW(ReceiveNoticeMessage(p));
    EXPECT_TRUE(Notices().empty());
  }
}

// Sub-code 1 carries a result and an effect or item id. Sub-code 3 carries a two-byte kind and two
// four-byte numbers: for kinds 27 and 28 the second number is the hours, while for 254, 255 and
// 0x90 it is an item id that wins over the effect when it is not 0.
TEST_F(NoticeMessageTest, EffectResultsRefusalsAndMoves) {
  const struct {
    const char* what;
    std::string payload;
    std::vector<std::string> notices;
  } cases[] = {
      {"result 1", "\x02\x01\x01" + NmLe(7, 4), {"效果添加失败"}},
      {"result 2", "\x02\x01\x02" + NmLe(7, 4), {"条件不足,无法添加效果"}},
      {"result 4 known", "\x02\x01\x04" + NmLe(7, 4), {"药效时间到效果内无法使用"}},
      {"result 4 unknown", "\x02\x01\x04" + NmLe(8, 4), {"效果内无法使用"}},
      {"result 5", "\x02\x01\x05" + NmLe(kPotionId, 4), {"<金疮药>物品已使用"}},
      {"result 5 id 0", "\x02\x01\x05" + NmLe(0, 4), {}},
      {"result 9", "\x02\x01\x09" + NmLe(7, 4), {}},
      {"too little online time", "\x02\x03" + NmLe(27, 2) + NmLe(0, 4) + NmLe(3, 4), {"上线时间不足，需要3小时"}},
      {"too little, no hours", "\x02\x03" + NmLe(27, 2) + NmLe(0, 4) + NmLe(0, 4), {"上线时间不足"}},
      {"too much online time", "\x02\x03" + NmLe(28, 2) + NmLe(0, 4) + NmLe(2, 4), {"上线时间高于2小时,不可使用"}},
      {"other low kind", "\x02\x03" + NmLe(5, 2) + NmLe(7, 4) + NmLe(kPotionId, 4), {}},
      {"254 by item", "\x02\x03" + NmLe(254, 2) + NmLe(7, 4) + NmLe(kPotionId, 4), {"[金疮药]使用期间，无法自修"}},
      {"254 unknown effect", "\x02\x03" + NmLe(254, 2) + NmLe(8, 4) + NmLe(0, 4), {"[无法使用]使用期间，无法自修"}},
      {"255 by effect", "\x02\x03" + NmLe(255, 2) + NmLe(7, 4) + NmLe(0, 4), {"[药效时间到]已使用"}},
      {"high kind by item", "\x02\x03" + NmLe(0x90, 2) + NmLe(7, 4) + NmLe(kPotionId, 4), {"金疮药无法使用"}},
      {"high kind by effect", "\x02\x03" + NmLe(0x90, 2) + NmLe(7, 4) + NmLe(0, 4), {"药效时间到效果添加失败"}},
      {"move 3", "\x03\x02\x03", {"战斗中，不能移动"}},
      {"move 15", "\x03\x02\x0f", {"监狱中，不能移动"}},
      {"move 7", "\x03\x02\x07", {}},
      {"bag not due", "\x01\x02", {"还未到刷新时间"}},
      {"daily reward 0", std::string("\x04\x02\x00", 3), {"领取每日奖励成功"}},
      {"daily reward 1", "\x04\x02\x01", {"领取每日奖励失败"}},
      {"proficiency", "\x06" + NmLe(1022, 4) + NmLe(12, 4), {"武功<一字剑>获得熟练度12"}},
      {"proficiency of an unknown art", "\x06" + NmLe(1023, 4) + NmLe(12, 4), {}},
      {"no gain", "\x06" + NmLe(1022, 4) + NmLe(0, 4), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReceiveNoticeMessage(c.payload);
    EXPECT_EQ(Notices(), c.notices);
  }
}

TEST_F(NoticeMessageTest, EffectListStartsAndStops) {
  // One list entry is 25 bytes: id 4, flag 1, remaining milliseconds 8 and three numbers of 4
  // bytes each.
  auto entry = [](int32_t id, uint8_t flag, int64_t ms) {
    return NmLe(id, 4) + std::string(1, static_cast<char>(flag)) + NmLe(ms, 8) + NmLe(1, 4) + NmLe(2, 4) + NmLe(3, 4);
  };
  // Mode 1 with four entries. Effect 8 has no table entry and gets the general line, and 61000 ms
  // is shown as 1 minute 1 second. Effect 7 comes three times, and its last entry decides the time
  // left.
  ReceiveNoticeMessage("\x02\x02\x01\x04" + entry(7, 0, 0) + entry(8, 2, 5000) + entry(7, 2, 5000) + entry(7, 1, 61000));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"药效开始", "效果添加成功", "药效开始,剩余时间为1分1秒"}))
      << "flag 2 of a known effect shows nothing";
  ASSERT_EQ(running.Count(), 2) << "a running effect of the same id restarts";
  ASSERT_NE(running.FindById(7), nullptr);
  EXPECT_EQ(running.FindById(7)->RemainingMs(), 61000);
  EffectState state;
  running.FindById(7)->GetState(state);
  EXPECT_EQ(state.Starter.Values[2], 3);
  // Mode 3 stops by id. Id 0 is passed over, 7 uses its own text, and 9, which is not running,
  // still gives the general line.
  ReceiveNoticeMessage("\x02\x02\x03\x03" + NmLe(0, 4) + NmLe(7, 4) + NmLe(9, 4));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"药效时间到效果到达使用时间", "效果到达使用时间"}));
  EXPECT_EQ(running.FindById(7), nullptr);
  EXPECT_NE(running.FindById(8), nullptr);
  ReceiveNoticeMessage("\x02\x02\x05\x01" + NmLe(8, 4));
  EXPECT_TRUE(Notices().empty()) << "another mode does nothing";
  // The top bit is set here, so the flags must be stored as a full unsigned 32-bit value.
  ReceiveNoticeMessage("\x02\x04" + NmLe(0x80000005LL, 4));
  EXPECT_EQ(role.EffectFlags, 0x80000005u);
}

// A record is a slot, a four-byte value and a name. The one for slot 6 must still be consumed
// whole, or the record for slot 5 behind it would be read from the wrong byte.
TEST_F(NoticeMessageTest, SectTablesKeepSlotsOneToFive) {
  ReceiveNoticeMessage("\x08\x01" + NmLe(321, 2));
  EXPECT_EQ(role.OwnSectFame, 321);
  ReceiveNoticeMessage("\x08\x02\x03\x01" + NmLe(70000, 4) + NmText("少林") + "\x06" + NmLe(5, 4) + NmText("x") + "\x05" +
                       NmLe(9, 4) + NmText("武当"));
  // The value is kept in 16 bits: 70000 becomes 4464.
  EXPECT_EQ(role.SchoolPowerFamous[1].Value, 70000 & 0xFFFF);
  EXPECT_EQ(role.SchoolPowerFamous[1].Name, "少林");
  EXPECT_EQ(role.SchoolPowerFamous[5].Name, "武当") << "a slot outside 1..5 is read past";
  // Here a record is a slot, a four-byte value and a code byte. The explicit length 4 is needed
  // because the first record's slot is a zero byte.
  ReceiveNoticeMessage(std::string("\x08\x03\x02\x00", 4) + NmLe(4, 4) + "\x07" + "\x02" + NmLe(44, 4) + "\x03");
  EXPECT_EQ(role.SectStanding[0].Value, 0);
  EXPECT_EQ(role.SectStanding[2].Value, 44);
  EXPECT_EQ(role.SectStanding[2].Code, 3);
}

TEST_F(NoticeMessageTest, TheMallCatalogueReachesTheOwnRole) {
  std::vector<std::string> opened;
  // The hook captures a local by reference, so it has to be cleared before the test returns. The
  // checks are EXPECT ones, so a failed check still reaches the resets at the end.
  OpenServiceWindow = [&](const std::string& w, int32_t, int32_t) { opened.push_back(w); };
  const std::vector<TWyl_Bracket> saved = MallCatalogue;
  role.SyncInfo.Reset();
  ReceiveNoticeMessage(testserver::DemoMallCatalogue());
  EXPECT_TRUE(role.SyncInfo.MallCatalogueReceived) << "the mall reads the role's lists";
  EXPECT_FALSE(role.SyncInfo.MallCatalogueRequestIfNeeded().has_value());
  EXPECT_EQ(opened, std::vector<std::string>{"TWyl_store"});
  MallCatalogue = saved;
  role.SyncInfo.Reset();
  OpenServiceWindow = nullptr;
}

// A non-zero high byte in the state word (0x0103) marks the reward as claimed: no window opens,
// but the day still counts as shown. After that flag is cleared, the first unclaimed message opens
// the window and the second only updates state and day.
TEST_F(NoticeMessageTest, DailyLoginWindowOnlyOnce) {
  std::vector<std::string> opened;
  OpenServiceWindow = [&](const std::string& w, int32_t, int32_t) { opened.push_back(w); };
  ReceiveNoticeMessage("\x04\x01" + NmLe(0x0103, 2) + NmLe(77, 2));  // claimed
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(role.DailyLoginShown);
  role.DailyLoginShown = false;
  ReceiveNoticeMessage("\x04\x01" + NmLe(0x0003, 2) + NmLe(78, 2));
  ReceiveNoticeMessage("\x04\x01" + NmLe(0x0004, 2) + NmLe(79, 2));
  EXPECT_EQ(opened, std::vector<std::string>{"TDay_Login"});
  EXPECT_EQ(role.DailyLoginState, 4);
  EXPECT_EQ(role.LastLoginDay, 79);
  OpenServiceWindow = nullptr;
}

// An unknown sender leaves everything alone, even the pending tag. A known one clears the tag
// before the merchant figure is looked at, so the tag falls to 0 although no question is asked.
TEST_F(NoticeMessageTest, SparInvitationAsksUnlessMerchantOrUnknown) {
  AddPlayer(77, "Lin");
  command.PendingTag = 3;
  ReceiveNoticeMessage("\x0a\x01" + NmLe(78, 4) + kNone);  // not known
  EXPECT_EQ(command.PendingTag, 3);
  EXPECT_EQ(stage->AwaitingSparringReply, 0);
  men.OwnCharacter().SetFigure(12);  // a merchant figure
  ReceiveNoticeMessage("\x0a\x01" + NmLe(77, 4) + kNone);
  EXPECT_EQ(command.PendingTag, 0);
  EXPECT_EQ(stage->AwaitingSparringReply, 0) << "a merchant is not asked";
  EXPECT_TRUE(box->Question.empty());
  men.OwnCharacter().SetFigure(1);
  ReceiveNoticeMessage("\x0a\x01" + NmLe(77, 4) + kNone);
  EXPECT_EQ(stage->AwaitingSparringReply, 1);
  EXPECT_EQ(box->Question, "Lin邀请你单人切磋，需扣除一张比武帖");
  EXPECT_EQ(box->AnswerTag, 77);
  EXPECT_EQ(box->Seconds, 60);
  EXPECT_EQ(box->CancelButton->Left, 100);
  // Empties the sent messages, so that each answer below can be counted as exactly one.
  Sent();
  const struct {
    bool ok;
    uint8_t figure;
    uint8_t answer;
  } answers[] = {{true, 1, 1}, {false, 1, 2}, {true, 140, 2}};
  // The last byte sent is 1 for yes and 2 for no. The figure is looked at again when answering, so
  // figure 140 turns a yes into 2.
  for (const auto& a : answers) {
    men.OwnCharacter().SetFigure(a.figure);
    OnDuelInviteAnswer(nullptr, a.ok, 77);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0].back()), a.answer) << int(a.figure) << a.ok;
  }
}

TEST_F(NoticeMessageTest, LootBagGoesToItsHandlerOrTheRecorder) {
  std::vector<std::string> got;
  LootBagMessage = [&](uint8_t sub, const std::string& rest) { got.push_back(std::to_string(sub) + ":" + rest); };
  // 'x' and 'q' are not hex digits, so the escapes end before them and the handler gets the
  // sub-code and the untouched rest.
  ReceiveNoticeMessage("\x01\x01xyz");
  ReceiveNoticeMessage("\x01\x03q");
  EXPECT_EQ(got, (std::vector<std::string>{"1:xyz", "3:q"}));
  LootBagMessage = nullptr;
}

}  // namespace
