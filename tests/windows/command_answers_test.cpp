// The command bar's answers, pickers and fireworks, and the world-click and
// prompt callbacks with their item and role helpers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/fireworks/mir_letcharfire.h"
#include "net/key_schedule.h"
#include "res/hover_slot.h"
#include "res/item_table.h"
#include "ui/mir_textinputform.h"
#include "ui/gk_okcancelform.h"
#include "windows/command_services.h"
#include "windows/item_use.h"
#include "windows/mir_studywugon.h"
#include "windows/world_click_callbacks.h"
#include "world/map/gk_mapctrl.h"

namespace {

// Adds one other online player, id 7000, to the chat world, and gives each test an empty firework
// table, default click hooks and a fixed key state.
class CommandAnswersTest : public ChatWorld {
 protected:
  CommandAnswersTest() {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {3, 5, 7, 9};
    KeySchedule(seed);
    GameCursor = &cursor;
    MapView = &view;
    other = AddPlayer(7000, "Other", true);
    other->MapNumber = 1000;
    WorldClickHooks = WorldClickSeams{};
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.Active = 0;
    savedCount = ItemCount;
    // Only records 1 to 3 are saved and restored, so a test should pass AddItem no index outside
    // that range.
    for (size_t i = 0; i < 3; ++i) savedRecords[i] = ItemTable[i + 1];
  }
  ~CommandAnswersTest() override {
    ItemUseState.HuntTarget = PendingItemRecord{};
    KeyScheduleOutputs = savedKey;
    // The hovered object may be a character of this world, so the global is cleared before that
    // world goes away.
    GameHover.hovered = nullptr;
    MapView = nullptr;
    WorldClickHooks = WorldClickSeams{};
    for (auto& f : TextFireworkTable.Firework) f.reset();
    TextFireworkTable.Active = 0;
    for (size_t i = 0; i < 3; ++i) ItemTable[i + 1] = savedRecords[i];
    ItemCount = savedCount;
  }
  // Gives an empty string when nothing was shown. Reading takes the notices out, so an expected ""
  // means no notice since the last read, even when earlier cases showed some.
  std::string LastNotice() {
    const auto n = Notices();
    return n.empty() ? std::string() : n.back();
  }
  // The types of the messages sent since the last call.
  std::vector<uint8_t> SentTypes() {
    std::vector<uint8_t> t;
    for (const std::string& m : Sent())
      if (!m.empty()) t.push_back(static_cast<uint8_t>(m[0]));
    return t;
  }
  void Place(Tgk_Man& man, int32_t x, int32_t y) {
    man.X = x;
    man.Y = y;
  }
  // The mouse over the map point (the view's corner at the origin).
  void MouseAt(int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
  }
  void AddItem(size_t index, uint16_t id, const std::string& name, uint8_t tradeClass = 0) {
    ItemTable[index].SetName(name);
    ItemTable[index].SetId(id);
    ItemTable[index].SetTradeClass(tradeClass);
    // The count is only ever raised, so adding a lower index later does not hide a higher record.
    ItemCount = static_cast<uint16_t>(std::max<size_t>(ItemCount, index));
  }
  std::string History() {
    // Read in binary so that the \r\n line ends reach the comparison unchanged. A file that does
    // not exist yet reads as an empty string.
    std::ifstream in(Prl("LookUpItem.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  KeyScheduleState savedKey;
  uint16_t savedCount = 0;
  ItemRecord savedRecords[3];
  Tgk_Cursor cursor;
  Tgk_MapCtrl view;
  Tgk_Man* other = nullptr;
};

TEST_F(CommandAnswersTest, TheLoveMessageNeedsTheSpouseInsideTheCircle) {
  role.SpouseId = 7000;
  men.OwnCharacter().SetFigure(1);
  // 0x81 is 129, a female figure, while the own character has the male figure 1. The pair
  // therefore passes the check for different sexes.
  other->SetFigure(0x81);
  struct Case {
    int32_t dx, dy;
    const char* notice;
    // The circle is wider than it is high: 85 across is inside, but 41 down is already outside.
    // The point 80,80 is outside it too, yet gets the other notice, so the distance is tested
    // first.
    bool sent;
  } cases[] = {
      {85, 0, "爱的讯息已送出，请耐心等候", true},
      {86, 0, "对方要站在圈圈内", false},
      {0, 41, "对方要站在圈圈内", false},
      {80, 80, "距离太远", false},
  };
  for (const Case& c : cases) {
    Place(men.OwnCharacter(), 500, 500);
    Place(*other, 500 + c.dx, 500 + c.dy);
    command.PickLoveTarget(other);
    EXPECT_EQ(LastNotice(), c.notice) << c.dx << "," << c.dy;
    // The message is 163/9 with the spouse's id; a refusal ends the pick
    // with 163/11.
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 2), c.sent ? std::string("\xA3\x09", 2) : std::string("\xA3\x0B", 2));
  }
  // Both of one sex: refused.
  other->SetFigure(1);
  command.PickLoveTarget(other);
  EXPECT_EQ(LastNotice(), "请选择适当人选");
  // Not the spouse.
  role.SpouseId = 7001;
  command.PickLoveTarget(other);
  EXPECT_EQ(LastNotice(), "对方必须是自己的配偶");
  // A spouse id that is the own one: another character is still told to be
  // no spouse; the own character ends the pick without a word.
  role.SpouseId = kOwnId;
  // Throws away the messages of the two picks above, so that the count below covers this pick
  // alone.
  Sent();
  command.PickLoveTarget(other);
  EXPECT_EQ(LastNotice(), "对方必须是自己的配偶");
  EXPECT_EQ(Sent().size(), 1u) << "the pick ends";
}

TEST_F(CommandAnswersTest, TheGiftQuestionGoesOutWithinReach) {
  struct Case {
    int32_t dx, dy;
    const char* notice;
    bool sent;
  } cases[] = {
      {110, 0, "距离太远", false},                    // 12,100
      {109, 14, "询问讯息已送出，请耐心等候", true},  // 11,881 + 196 = 12,077
      {-60, 60, "询问讯息已送出，请耐心等候", true},
  };
  for (const Case& c : cases) {
    Place(men.OwnCharacter(), 400, 400);
    Place(*other, 400 + c.dx, 400 + c.dy);
    // Set anew in each case, since the pick puts the mode back to 0 whether the question is sent
    // or refused.
    cursor.SetMode(101);
    cursor.TargetItemRef = 23045;
    command.PickGiftAskTarget(other);
    EXPECT_EQ(LastNotice(), c.notice);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      // The question carries the asked character's id in four bytes, then the item from
      // cursor.TargetItemRef in two.
      const std::string expected = std::string("\x9B\x33", 2) + Tgk_MsgSender::IntToBytes(7000) +
                                   Tgk_MsgSender::WordToBytes(23045);
      EXPECT_EQ(sent[0], expected);
    }
    EXPECT_EQ(cursor.Mode, 0);
  }
  // 12,099 itself is no sum of two squares: the rule is "above 12,099".
  Place(*other, 400 + 110, 400 + 1);
  cursor.TargetItemRef = 23046;
  command.PickGiftAskTarget(other);
  EXPECT_EQ(LastNotice(), "距离太远");
  Place(*other, 400 + 100, 400 + 45);  // 10,000 + 2,025
  command.PickGiftAskTarget(other);
  EXPECT_EQ(SentTypes(), std::vector<uint8_t>{155});
  // Waiting for an answer to a ring already: nothing.
  role.GiftWaitItem = 23045;
  command.PickGiftAskTarget(other);
  EXPECT_TRUE(Sent().empty());
  // The own character ends the pick silently.
  role.GiftWaitItem = 0;
  cursor.SetMode(101);
  command.PickGiftAskTarget(&men.OwnCharacter());
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(cursor.Mode, 0);
}

TEST_F(CommandAnswersTest, TenTextFireworksBurnAtOnceAndTheEleventhIsNotLaunched) {
  command.FireworkText = "HAPPY";
  for (int i = 0; i < 10; ++i) command.LaunchFirework(37012, 0, 200);
  EXPECT_EQ(SentTypes(), std::vector<uint8_t>(10, 142));
  // FirstFree answers 0 when every slot is taken, so 0 is not a slot number.
  EXPECT_EQ(TextFireworkTable.FirstFree(), 0);
  command.LaunchFirework(37012, 0, 200);
  EXPECT_TRUE(Sent().empty());
  // The prompt's answer launches the same way once a slot is free.
  TextFireworkTable.Firework[4].reset();
  FireworkTextEntered(true, "JOY");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 2);  // launch kind: text
  EXPECT_EQ(sent[0].substr(sent[0].size() - 3), "JOY");
  EXPECT_EQ(TextFireworkTable.TextLength[4], 3);
}

TEST_F(CommandAnswersTest, AMouseFireworkAtTheMapEdgeIsDrawnButNotSent) {
  struct Case {
    int32_t x, y;
    bool sent;
  } cases[] = {{0, 50, false}, {50, 0, false}, {1, 1, true}};
  // A point with either coordinate at 0 counts as the edge, and 1,1 is the first that is sent. The
  // show starts in all three cases, so the player sees the firework even when the server is not
  // told.
  for (const Case& c : cases) {
    view.FireAge.fill(0);
    MouseAt(c.x, c.y);
    command.LaunchFirework(37008, 0, 0);
    EXPECT_EQ(view.ShowCounter, Tgk_MapCtrl::SingleFirework);
    EXPECT_EQ(view.ShowOn, 1);
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.x << "," << c.y;
  }
  // A firework over the whole map restarts the show with its pattern.
  command.LaunchFirework(37014, 0, 0);
  EXPECT_EQ(view.ShowCounter, 0);
  EXPECT_EQ(view.ShowPattern, 2);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 5);
}

TEST_F(CommandAnswersTest, MarriageAndPartnerPickersAndTheAnswers) {
  other->SetFigure(12);  // a merchant
  command.PickMarriageTarget(other);
  EXPECT_EQ(LastNotice(), "选择的对象无法联姻");
  other->SetFigure(1);
  command.PickMarriageTarget(other);
  EXPECT_EQ(LastNotice(), "讯息已送出等待回应");
  // The whole list is compared, so this also proves that the refused merchant above caused no
  // message.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8A\x06", 2) + Tgk_MsgSender::IntToBytes(7000)});
  command.PickEventPartner(other);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8A\x0E", 2) + Tgk_MsgSender::IntToBytes(7000)});
  command.PickEventPartner(&men.OwnCharacter());
  EXPECT_TRUE(Sent().empty());
  // Divorce: the spouse must be online.
  role.SpouseName = "Nobody";
  command.ConfirmDivorce(true);
  EXPECT_EQ(LastNotice(), "此人目前不在线上");
  role.SpouseName = "Other";
  command.ConfirmDivorce(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8A\x0B", 2) + Tgk_MsgSender::IntToBytes(7000)});
  command.ConfirmSoleDivorce(true);
  command.ConfirmBuyBlastShip(true);
  command.LastItemId = 40270;
  command.LastItemKey = 3;
  command.LastItemExtra = 9;
  command.ConfirmDollCart(true);
  command.EndDiscipleWait();
  // The messages come in the order of the calls. In the cart message 40270 is 0x9D4E, sent low
  // byte first as 4E 9D, followed by the key 3 as 03 00 and the extra 9. The explicit length keeps
  // the zero byte in the literal.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x8A\x12", 2), std::string("\x9E\x48", 2),
                                               std::string("\x9E\x52\x4E\x9D\x03\x00\x09", 7),
                                               std::string("\xA1\x21", 2)}));
  command.AnswerPairedPractice(false, 7000);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x94\x02", 2) + Tgk_MsgSender::IntToBytes(7000) + "\x02"});
  // Cancels send nothing.
  command.ConfirmDivorce(false);
  command.ConfirmBuyBlastShip(false);
  command.ConfirmDollCart(false);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandAnswersTest, PlacingNeedsFitGroundAndTheOwnCharacterNearby) {
  Place(men.OwnCharacter(), 1000, 1000);
  struct Case {
    // The click callbacks take no arguments. They read the place from the mouse, which MouseAt
    // sets beforehand; with the view's corner at the origin, mouse and map coordinates are the
    // same.
    void (*place)();
    int32_t x, y;
    const char* notice;
    uint8_t sub;  // 0: nothing sent
  } cases[] = {
      {PlaceCampfireClick, 1150, 1050, "", 16},             // far on one axis only
      {PlaceCampfireClick, 1150, 1150, "距离太远", 0},       // far on both
      {PlantPumpkinClick, 1150, 1050, "距离太远", 0},
      {PlantPumpkinClick, 1050, 1100, "", 90},
      {BuildSnowmanClick, 1000, 899, "距离太远", 0},
  };
  for (const Case& c : cases) {
    MouseAt(c.x, c.y);
    cursor.SetMode(54);
    c.place();
    EXPECT_EQ(LastNotice(), c.notice) << c.x << "," << c.y;
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.sub != 0 ? 1u : 0u);
    if (c.sub != 0) {
      EXPECT_EQ(sent[0], std::string("\x98", 1) + static_cast<char>(c.sub) + Tgk_MsgSender::WordToBytes(c.x) +
                             Tgk_MsgSender::WordToBytes(c.y));
    }
  }
  // A world object under the spot: too close.
  WorldClickHooks.HitsObject = [](int32_t, int32_t, int32_t) { return true; };
  MouseAt(1050, 1050);
  PlantTreeClick();
  EXPECT_EQ(LastNotice(), "树之间不能太靠近");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandAnswersTest, APumpkinFromTheInventoryKeepsTheCursorATreeEndsIt) {
  Place(men.OwnCharacter(), 1000, 1000);
  MouseAt(1020, 1020);
  cursor.SetMode(54);
  // 255 stands for no quick slot: the pumpkin is used from the inventory and its cursor mode stays
  // on after planting.
  cursor.QuickSlot = 255;
  PlantPumpkinClick();
  EXPECT_EQ(cursor.Mode, 54);
  PlantTreeClick();
  EXPECT_EQ(cursor.Mode, 0);
  // From quick slot 2: the slot is emptied and the cursor ends.
  role.QuickSlots[2].ItemId = 44232;
  cursor.SetMode(54);
  cursor.QuickSlot = 2;
  PlantPumpkinClick();
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(role.QuickSlots[2].ItemId, 0);
  EXPECT_EQ(SentTypes(), (std::vector<uint8_t>{152, 152, 152}));
}

TEST_F(CommandAnswersTest, TheAuctionWatchAndTheItemHistory) {
  AddItem(1, 20001, "Iron Sword");
  AddItem(2, 20002, "Bound Ring", 9);
  // Blanks around the text are ignored, and a plain 0 goes out as item id 0 instead of being
  // looked up as a name.
  AuctionWatchEntered(true, "  0 ");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x94\x11\x00\x00", 4)});
  AuctionWatchEntered(true, "Golden Cup");
  EXPECT_EQ(LastNotice(), "无此物品");
  EXPECT_TRUE(History().empty());
  AuctionWatchEntered(true, "Bound Ring");
  EXPECT_EQ(LastNotice(), "所查询的物品是不可拍卖的");
  AuctionWatchEntered(true, "Iron Sword");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x94\x11", 2) + Tgk_MsgSender::WordToBytes(20001)});
  EXPECT_EQ(command.WatchedItemName, "Iron Sword");
  // Only the accepted name is in the file. Neither the unknown item nor the one refused for its
  // trade class was written down.
  EXPECT_EQ(History(), "Iron Sword\r\n");
  // The same name in other letters does not rewrite the file; a new one
  // goes on top.
  LookUpItemHistory("IRON sword");
  EXPECT_EQ(History(), "Iron Sword\r\n");
  LookUpItemHistory("Bound Ring");
  EXPECT_EQ(History(), "Bound Ring\r\nIron Sword\r\n");
  EXPECT_EQ(IndexOfItemName("Bound Ring"), 2);
  // Unlike the history, the table search is exact about upper and lower case. It returns the table
  // position, or -1 when there is no match.
  EXPECT_EQ(IndexOfItemName("bound ring"), -1);
}

TEST_F(CommandAnswersTest, NamesFoldOnlyAsciiLetters) {
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"Abc", "aBC", true},
      {"\xB0\x41", "\xB0\x61", false},  // a double-byte character keeps its trail byte
      {"\xB0\x41x", "\xB0\x41X", true},
      {"ab", "abc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameNameFolded(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST_F(CommandAnswersTest, SelfMadeArtTiersNameTheFirstUnmetRequirement) {
  role.Experience = 20000000;
  role.BasicSkills[5].Level = 100;
  role.Fame = 10000;
  role.WorldExperience = 10000;
  role.Insight = 55;
  // One point short of what tier 3 asks, with the other values high enough. The answer is the
  // number of the failed requirement, 6, and 0 means that all are met.
  role.LearningPoints = 65199;
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(3), 6);
  role.LearningPoints = 65200;
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(3), 0);
  // With the learning points now sufficient, the missing insight is reported as requirement 5. The
  // same values are still enough for tier 2.
  role.Insight = 54;
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(3), 5);
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(2), 0);
  role.Experience = 4999999;
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(1), 1);
}

TEST_F(CommandAnswersTest, PromptAnswersOfWishesHuntsAndPractice) {
  // A wish of full-width blanks only changes nothing but the length.
  cursor.SetMode(0);
  // Two full-width blanks, two bytes each, count as an empty wish, so the cursor mode does not
  // change.
  WishTextEntered(true, "\xA1\xA1\xA1\xA1");
  EXPECT_EQ(cursor.Mode, 0);
  WishTextEntered(true, "good luck");
  EXPECT_EQ(cursor.Mode, 58);
  EXPECT_EQ(command.TargetName, "good luck");
  // The own name in the hunt prompt: silent.
  HuntTargetEntered(true, "Me");
  EXPECT_TRUE(Notices().empty());
  HuntTargetEntered(true, "Ghost");
  EXPECT_EQ(LastNotice(), "Ghost不在线上...");
  // The remembered item goes out after the target's id: 48036 and 2 as two-byte words, then 7 as a
  // single byte.
  ItemUseState.HuntTarget = PendingItemRecord{48036, 2, 7, 0};
  HuntTargetEntered(true, "Other");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9E\x57", 2) + Tgk_MsgSender::IntToBytes(7000) +
                                             Tgk_MsgSender::WordToBytes(48036) + Tgk_MsgSender::WordToBytes(2) +
                                             "\x07"});
  ConfirmArtPractice(true, 3);
  EXPECT_EQ(command.OwnArtTier, 15);
  const auto practice = Sent();
  // The order counts: the practice request goes first, the message of type 48 second. Refusing,
  // below, sends one different message.
  ASSERT_EQ(practice.size(), 2u);
  EXPECT_EQ(practice[0], std::string("\x96\x0D\x03", 3));
  EXPECT_EQ(static_cast<uint8_t>(practice[1][0]), 48);
  EXPECT_EQ(scene.FightPending, 1);
  ConfirmArtPractice(false, 3);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x96\x0A", 2)});
  ConfirmRecordMartialArts(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x98\x05", 2)});
}

TEST_F(CommandAnswersTest, TheArrestPickerRefusesInnsAndNeedsASect) {
  // The own character has no sect yet either, but the notice is about the inn, so the map is
  // checked before the sect.
  men.OwnCharacter().MapNumber = 1309;
  PickArrestTarget(other);
  EXPECT_EQ(LastNotice(), "客栈内无法攻击");
  men.OwnCharacter().MapNumber = 1000;
  PickArrestTarget(other);
  EXPECT_EQ(LastNotice(), "你目前未加入任何门派，不可使用抓拿公敌指令");
  role.SetFactionId(3);
  PickArrestTarget(other);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8B\x03", 2) + Tgk_MsgSender::IntToBytes(7000)});
  // The command bar keeps the target as an index into the character list, while the message
  // carries the id.
  EXPECT_EQ(command.ArrestTarget, men.IndexOfId(7000));
  PickArrestTarget(&men.OwnCharacter());
  EXPECT_EQ(LastNotice(), "欲抓拿门派公敌请点选玩家");
}

TEST_F(CommandAnswersTest, TheInvitationAndAuctionWatchCommandsUseTheHelpers) {
  // Position 9 of tab 6 is the invitation (8014), position 11 the watch (8017).
  command.ExecuteCommand(8009);
  EXPECT_EQ(LastNotice(), "身上没有喜帖");
  role.Money = 10000;
  command.ExecuteCommand(8011);
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->ListKind, 4);
  // The item is added only after the prompt has opened. It is still found, because the name is
  // looked up when OK is pressed.
  AddItem(1, 20001, "Iron Sword");
  LookupPrompt->Editor->SetText("Iron Sword");
  LookupPrompt->OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x94\x11", 2) + Tgk_MsgSender::WordToBytes(20001)});
}

TEST_F(CommandAnswersTest, TheScenesPickersAndBlastShipReachTheCommandBar) {
  EXPECT_FALSE(OpenCommandBarService("Unknown"));
  other->SetFigure(1);
  cursor.SetMode(6);
  ASSERT_TRUE(OpenCommandBarService("SpousePick"));
  // The pick goes to whatever is hovered at the moment of the click, so the target is set just
  // before the action fires and cleared right after.
  GameHover.hovered = other;
  cursor.FireClickAction(0, 0, 0, 0);
  GameHover.hovered = nullptr;
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8A\x06", 2) + Tgk_MsgSender::IntToBytes(7000)});
  Tgk_OKCancelForm confirm;
  // The box is a local object, so the global must be null again before the test ends and the box
  // is destroyed.
  SharedConfirmBox = &confirm;
  ASSERT_TRUE(OpenCommandBarService("ConfirmBox:要买爆炸船吗?(一艘2万)"));
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9E\x48", 2)});
  // The scene's two divorce questions ask the same words: kind 0 answers
  // through the divorce (the spouse must be online), kind 1 through the
  // paid sole divorce.
  role.SpouseName = "Other";
  // The words after the colon become the question. Since they are equal in both calls, the second
  // argument alone decides which divorce OK asks for.
  ASSERT_TRUE(OpenCommandBarService("ConfirmBox:你确定要离婚吗？", 0));
  EXPECT_EQ(confirm.Question, "你确定要离婚吗？");
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8A\x0B", 2) + Tgk_MsgSender::IntToBytes(7000)});
  ASSERT_TRUE(OpenCommandBarService("ConfirmBox:你确定要离婚吗？", 1));
  confirm.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x8A\x12", 2)});
  SharedConfirmBox = nullptr;
}

TEST_F(CommandAnswersTest, APartyInvitationIsRefusedOnHorsebackAndEndsAStudy) {
  men.OwnCharacter().Riding = 1;
  command.AnswerPartyInvite(true, 7000);
  EXPECT_EQ(LastNotice(), "骑马不可组队");
  // The refusal also goes to the server, with 0 where the later acceptance has 1, followed by the
  // inviter's id.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x2D\x00", 2) + Tgk_MsgSender::IntToBytes(7000)});
  men.OwnCharacter().Riding = 0;
  other->StatusCode = 2;  // fighting
  command.AnswerPartyInvite(true, 7000);
  EXPECT_TRUE(Sent().empty());
  other->StatusCode = 0;
  // An open study window, owned by the handler as in play. Accepting the party must close it and
  // leave the global null.
  StudyWugonForm = new TMir_StudyWugon();
  handler.AddForm(StudyWugonForm);
  command.AnswerPartyInvite(true, 7000);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x2D\x01", 2) + Tgk_MsgSender::IntToBytes(7000)});
  EXPECT_EQ(StudyWugonForm, nullptr);
}

}  // namespace
