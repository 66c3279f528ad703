// Companion, home, master, state and life-skill messages, case by case
// from what each message must do: the mercenary list kept as far as it was
// read, the pet's care and work texts, the pet trade's states, the errands,
// the pets that go away, the imp and the battle-grid traps; a house's
// interior, its store, cabinets and rights lists; art conditions, teleports,
// the safe box and the porter; campfires, quiz answers, the pocket bag, the
// lobby and Chinese chess; the inner pill, repairs and the personal stall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "building_files.h"
#include "chars/vy_pet.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/dov_kdraw.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/building/store_windows.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_permitfrilistform.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"
#include "games/casino/mir_casino.h"
#include "games/qel_chessman.h"
#include "res/item_table.h"
#include "res/const_texts.h"
#include "service_message_fixture.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/dov_playerbox.h"
#include "windows/qel_strongbox.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_kfmanager.h"
#include "windows/vy_mercenaryform.h"

namespace {

// Fixture for the companion cases. The forms and settings are plain members lent to global
// pointers, so the globals must be cleared again before the members die. The destructor body is
// the place for that: it runs while the members and the base fixture's handler and stage are still
// alive.
class CompanionCases : public ServiceMessageTest {
 protected:
  CompanionCases() {
    SharedMessageBox = &box;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
  }
  // The mercenary window is a raw global pointer, so it is freed by hand. The handler has to drop
  // the window and its chooser from its form list and hide queue first, or it would keep pointers
  // to deleted forms. ModeChooser is deleted before MercenaryWindow because it is reached through
  // it, and the null at the end lets a later test start with no window.
  ~CompanionCases() override {
    if (MercenaryWindow != nullptr) {
      handler.RemoveForm(MercenaryWindow->ModeChooser);
      handler.RemoveForm(MercenaryWindow);
      handler.Forget(MercenaryWindow);
      handler.HideQueue.clear();
      delete MercenaryWindow->ModeChooser;
      delete MercenaryWindow;
      MercenaryWindow = nullptr;
    }
    PetBankWindow = nullptr;
    stage.FreePetAndHomeWindows();
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
    SharedMessageBox = nullptr;
    // A static member outlives the test, so a start tick left by one outing would otherwise be
    // seen by the next test.
    Tvy_Pet::OutingStartTick = 0;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // One bag entry as the errand and pet bag messages carry it, five bytes in all. The id and key
  // together find an entry. The extra byte is data that a repair may change, so it is no part of
  // the match.
  static std::string Entry(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra); }
  // Kind index, name, level, experience 100, qi 50, maximum qi 80, mode 2.
  static std::string Merc(int kind, const std::string& name, int level) {
    // The name is preceded by its length, so records differ in size and a list can be read only
    // from front to back. Merc(1, "ab", 7) gives kind index 1, length 2, "ab", level 7 and then
    // the fixed values. Index 1 stands for kind 43001, index 2 for 43002 and so on.
    return Bt(kind) + Bt(static_cast<int>(name.size())) + name + Bt(level) + I(100) + I(50) + I(80) + Bt(2);
  }
  // tameness, growth, satiety, fatigue, learning, strength, stamina, speed,
  // condition, sick flag, growth points.
  static std::string Values(uint8_t condition) {
    return Bt(60) + I(5000) + Bt(70) + Bt(10) + Bt(11) + Bt(12) + Bt(13) + Bt(14) + Bt(condition) + Bt(0) + Bt(3);
  }
  // Slots count from 1 as PetSelector does, while role.Pets counts from 0: slot 2 fills Pets[1].
  // Slot 0 must not be passed, as it would index before the array. The role's record and the pet
  // shown on the map are separate objects, so both are set. The returned reference is good until
  // that pet is hidden or replaced.
  Tvy_Pet& GivePet(uint8_t slot = 1) {
    role.Pets[slot - 1].Used = 1;
    role.Pets[slot - 1].Kind = 52001;
    role.Pets[slot - 1].Name = "bao";
    role.PetSelector = slot;
    Own().ShowPet(52001, "bao");
    return *Own().Pet;
  }
  // Opens the trade window through the real message. The trade option is switched on, and
  // GameSettings points at the fixture's settings for the length of that one message. The return
  // type has to stay void because ASSERT macros return from the function they stand in. A failure
  // here ends this helper and not the calling test.
  void OpenTrade(int32_t seller, int32_t buyer) {
    settings.SpecialOptions[Tgk_GameSet::PetTradeOption] = 1;
    GameSettings = &settings;
    ASSERT_TRUE(Send(183, Sub(27, I(static_cast<uint32_t>(seller)) + I(static_cast<uint32_t>(buyer)) + Values(60) +
                                      W(52001))));
    GameSettings = nullptr;
    ASSERT_TRUE(PetTradeWindow);
  }

  Tgk_MessageForm box;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  Tgk_GameSet settings;
};

// ---- mercenaries ----------------------------------------------------------------

TEST_F(CompanionCases, AMercenaryListKeepsWhatItReadBeforeABadRecordAndTheSlotsBeyondIt) {
  GetMercenaryWindow().RequestedMode = 2;
  // Index 2 is the third slot, one past the two records sent below. Its old kind 43007 differs
  // from anything in the message, so an overwrite or a clearing of the slot would show.
  role.Mercenaries[2] = {"old", 43007, 0, 5};
  role.Mercenaries[2].Used = 1;
  ASSERT_TRUE(Send(183, Sub(7, Bt(2) + Merc(1, "ab", 7) + Merc(2, "cd", 8))));
  EXPECT_EQ(role.Mercenaries[1].Kind, 43002);
  EXPECT_EQ(role.Mercenaries[2].Used, 1) << "a slot beyond the count is left as it was";
  EXPECT_EQ(role.Mercenaries[2].Kind, 43007);

  // Each body starts with a count and then holds one record that must be refused: a kind index
  // above the range, index 0, a record cut after 8 bytes, and a fifth record when four have been
  // stored. The message reports failure in all of them, yet the records ahead of the bad one stay:
  // index 3 leaves 43003 in slot 1, and index 9 leaves 43009 in slot 4.
  const struct {
    std::string body;
    int32_t firstKind;   // slot 1 after the message
    int32_t fourthKind;  // slot 4 after the message
  } cases[] = {
      {Bt(2) + Merc(3, "x", 1) + Merc(11, "y", 1), 43003, 0},  // kind 11: the first record stays
      {Bt(2) + Merc(4, "x", 1) + Merc(0, "y", 1), 43004, 0},
      {Bt(2) + Merc(5, "x", 1) + Merc(6, "y", 1).substr(0, 8), 43005, 0},
      {Bt(5) + Merc(6, "a", 1) + Merc(6, "b", 1) + Merc(6, "c", 1) + Merc(9, "d", 1) + Merc(6, "e", 1), 43006, 43009},
  };
  for (const auto& c : cases) {
    // The rounds share one role, so slot 4 is emptied to make the expected 0 or 43009 the work of
    // this message alone.
    role.Mercenaries[3] = {};
    EXPECT_FALSE(Send(183, Sub(3, c.body)));
    EXPECT_EQ(role.Mercenaries[0].Kind, c.firstKind) << c.firstKind;
    EXPECT_EQ(role.Mercenaries[3].Kind, c.fourthKind) << c.firstKind;
  }
}

TEST_F(CompanionCases, AMercenaryListShowsOrClosesTheWindowAndStatsReachItsFirstEntry) {
  GetMercenaryWindow().RequestedMode = 2;
  ASSERT_TRUE(Send(183, Sub(3, Bt(2) + Merc(1, "ab", 7) + Merc(2, "cd", 8))));
  EXPECT_EQ(MercenaryWindow->Visible, 1);
  ASSERT_EQ(MercenaryWindow->Entries.size(), 2u);
  EXPECT_EQ(MercenaryWindow->Entries[1].Kind, 43002);
  EXPECT_EQ(MercenaryWindow->Entries[1].Experience, 100);
  EXPECT_EQ(MercenaryWindow->Entries[1].Mode, 2);
  ASSERT_TRUE(Send(183, Sub(7, Bt(1) + Merc(3, "ef", 9))));
  // Closing is deferred, so the handler's queue is run before Visible is read. Without this step
  // the check would look at the window before the hide took effect.
  handler.ApplyDeferred();
  EXPECT_EQ(MercenaryWindow->Visible, 0) << "the update-only list closes the window";
  ASSERT_EQ(MercenaryWindow->Entries.size(), 1u);

  // The stats message names no mercenary and applies to the selected one: selector 1 is
  // Mercenaries[0]. The window holds its own entries beside the role's table, so the new level 12
  // is checked in both places.
  role.MercenarySelector = 1;
  ASSERT_TRUE(Send(183, Sub(8, Bt(12) + I(300) + I(40) + I(90))));
  EXPECT_EQ(role.Mercenaries[0].Level, 12);
  EXPECT_EQ(MercenaryWindow->Entries[0].Level, 12);
  EXPECT_EQ(MercenaryWindow->Entries[0].Experience, 300);
  EXPECT_EQ(MercenaryWindow->Entries[0].Qi, 40);
  EXPECT_EQ(MercenaryWindow->Entries[0].MaxQi, 90);
  ASSERT_TRUE(Send(183, Sub(8)));  // empty: nothing
  EXPECT_EQ(role.Mercenaries[0].Level, 12);
}

TEST_F(CompanionCases, MercenaryFailuresAndUnknownResults) {
  // An effect is put in place first so that the count of 0 after the failed answer proves that the
  // message ended it.
  scene.AddEffect({});
  scene.EffectRunning = true;
  role.MercenarySelector = 2;
  ASSERT_TRUE(Send(183, Sub(2, Bt(2))));
  EXPECT_EQ(box.Caption, "存放佣兵失败");
  EXPECT_EQ(role.MercenarySelector, 2);
  EXPECT_EQ(scene.EffectCount(), 0) << "the dialogue goes on whatever the result";

  // Mode starts at 1 and the messages below ask for 5, so a change applied in spite of its result
  // would be visible.
  role.Mercenaries[1].Used = 1;
  role.Mercenaries[1].Mode = 1;
  box.Caption.clear();
  ASSERT_TRUE(Send(183, Sub(6, Bt(5) + Bt(2))));
  EXPECT_EQ(box.Caption, "更改佣兵属性失败");
  EXPECT_EQ(role.Mercenaries[1].Mode, 1);
  box.Caption.clear();
  // Result 3 is neither success nor the known failure. The message is still accepted, but it opens
  // no box and leaves mode, slot and selector alone.
  ASSERT_TRUE(Send(183, Sub(6, Bt(5) + Bt(3))));
  ASSERT_TRUE(Send(183, Sub(5, Bt(2) + Bt(3))));
  EXPECT_EQ(box.Caption, "");
  EXPECT_EQ(role.Mercenaries[1].Mode, 1);
  EXPECT_EQ(role.Mercenaries[1].Used, 1);
  EXPECT_EQ(role.MercenarySelector, 2);
}

// ---- pet care -------------------------------------------------------------------

TEST_F(CompanionCases, CareAnswersNameThePetAndOnlySuccessSpeaks) {
  GivePet();
  const struct {
    int sub;
    const char* text;
  } cases[] = {
      {17, "bao吃完食物后,一脸满足的样子"},
      {18, "bao经过训练后,变得更加聪明乖巧了"},
      {19, "bao收到礼物后,一脸很兴奋的样子"},
      {20, "bao经过处罚后,更乖巧了,但一脸闷闷不乐的样子"},
      {21, "bao经过责骂后,稍微听话了点,但看来不是很高兴"},
      {25, "bao经过一番治疗后,恢复健康了"},
      {26, "bao经过一夜的休息,精神饱满,活泼乱跳的"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send(183, Sub(c.sub, Bt(1))));
    // ASSERT and not EXPECT, since the next lines index the list and an empty one would be read
    // out of bounds.
    ASSERT_EQ(log.Notices.size(), 1u) << c.sub;
    EXPECT_EQ(log.Notices[0].Text, c.text);
    EXPECT_EQ(log.Notices[0].Kind, 2) << c.sub;
    // The log is not cleared between the two sends, so a count that stays at 1 shows that result 2
    // added nothing.
    ASSERT_TRUE(Send(183, Sub(c.sub, Bt(2))));
    EXPECT_EQ(log.Notices.size(), 1u) << c.sub << " result 2";
  }
}

TEST_F(CompanionCases, WorkReactionsComeFromTheFixedTable) {
  GivePet();
  // The text holds a double quote character before its dots, and the pieces are joined at run
  // time. The first piece must be a std::string because two string literals cannot be added. Rows
  // 0 and 1 share this text at different columns.
  const std::string heavy = std::string("不知道什么时候爬上你的背，好重-_-") + "\"" + "….";
  const struct {
    int row, column;
    std::string text;
  } cases[] = {
      {0, 0, "在旁边安静地看着，一脸惹人疼爱的样子"},
      {0, 7, heavy},
      {1, 5, heavy},
      {3, 10, "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
      {7, 1, "在旁边打著水，竟打了一条鱼上来@_@"},
      {9, 4, "不小心打翻了锅子"},
      {2, 4, ""},  // past the row's texts: the name alone
      {0, 10, ""},
  };
  // The rows differ in length: column 10 has a text in row 3 but none in row 0. The limit
  // therefore has to be that of the row asked for, not one width for the whole table. A column
  // past the end still gives one notice, which holds just the pet's name.
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send(183, Sub(32, Bt(c.row) + Bt(c.column))));
    ASSERT_EQ(log.Notices.size(), 1u) << c.row << "/" << c.column;
    EXPECT_EQ(log.Notices[0].Text, "bao" + c.text) << c.row << "/" << c.column;
    EXPECT_EQ(log.Notices[0].Kind, 0);
  }
}

TEST_F(CompanionCases, BoardingAbandoningAndRenamingResults) {
  // Slot 2 keeps the selector apart from the usual first slot, so the checks below look at Pets[1]
  // and expect the selector to stay 2 until the pet is really gone.
  GivePet(2);
  ASSERT_TRUE(Send(183, Sub(11, Bt(1) + "newname")));
  EXPECT_EQ(LastNotice(), "更改Q宝名称成功!");
  EXPECT_EQ(log.Notices.back().Kind, 0);

  scene.AddEffect({});
  scene.EffectRunning = true;
  ASSERT_TRUE(Send(183, Sub(13)));  // empty: nothing, the effect runs on
  EXPECT_EQ(scene.EffectCount(), 1);
  ASSERT_TRUE(Send(183, Sub(13, Bt(2))));
  EXPECT_EQ(box.Caption, "寄养Q宝失败!");
  EXPECT_EQ(role.PetSelector, 2);
  EXPECT_EQ(scene.EffectCount(), 0);

  ASSERT_TRUE(Send(183, Sub(15, Bt(2))));
  EXPECT_EQ(box.Caption, "抛弃Q宝失败!");
  EXPECT_EQ(role.Pets[1].Used, 1);
  // Message 15 has two meanings. With a trade in progress the same result 2 that reported a failed
  // abandoning reports a failed trade, and the flag is cleared.
  PetTradeWindow = std::make_unique<Tvy_PetTradeForm>();
  PetTradeWindow->InProgress = 1;
  ASSERT_TRUE(Send(183, Sub(15, Bt(2))));
  EXPECT_EQ(box.Caption, "Q宝交易失败!");
  EXPECT_EQ(PetTradeWindow->InProgress, 0);
  // The flag is set again before each send because the answer before it has cleared it; without
  // this the message would be taken as an abandoning.
  PetTradeWindow->InProgress = 1;
  ASSERT_TRUE(Send(183, Sub(15, Bt(1))));
  EXPECT_EQ(box.Caption, "完成Q宝交易!");
  EXPECT_EQ(PetTradeWindow->InProgress, 0);
  EXPECT_EQ(role.PetSelector, 0);
  PetTradeWindow->InProgress = 1;
  // This refusal also ends a running trade, but it speaks through a notice where message 15 used
  // the message box.
  ASSERT_TRUE(Send(183, Sub(10, Bt(0) + Bt(2) + I(5))));
  EXPECT_EQ(LastNotice(), "Q宝交易失败!");
  EXPECT_EQ(PetTradeWindow->InProgress, 0);

  // Growth with result 1 applies its pairs without a box.
  GivePet(1);
  box.Caption.clear();
  // After the result byte come pairs of selector and value. Selector 1 with 21 sets Learning and
  // selector 3 with 22 sets Stamina. The box caption was cleared above, so an empty caption shows
  // that no box was opened.
  ASSERT_TRUE(Send(183, Sub(16, Bt(1) + Bt(1) + Bt(21) + Bt(3) + Bt(22))));
  EXPECT_EQ(role.Pets[0].Learning, 21);
  EXPECT_EQ(role.Pets[0].Stamina, 22);
  EXPECT_EQ(box.Caption, "");
}

// ---- the pet trade --------------------------------------------------------------

TEST_F(CompanionCases, TradeStatesApplyOnlyWithAWindowAndSpeakOnlyWhenTheyApply) {
  // Without a window states 1 and 3 are silent; 0 and 2 still tell.
  const struct {
    // States 5 and 9 are unknown and must be silent as well. A null text stands for no notice, for
    // which LastNotice gives an empty string.
    int state;
    const char* text;
  } silent[] = {{1, nullptr}, {3, nullptr}, {0, "交易取消"}, {2, "Server取消交易"}, {5, nullptr}, {9, nullptr}};
  for (const auto& c : silent) {
    log.Notices.clear();
    ASSERT_TRUE(Send(183, Sub(31, Bt(c.state) + I(kFriendId)))) << c.state;
    EXPECT_EQ(LastNotice(), c.text != nullptr ? c.text : "") << c.state;
  }

  OpenTrade(kFriendId, kOwnId);
  // A confirmation by the partner locks the window against editing. State 3 withdraws it, so
  // Editable goes back to 1 and PartnerConfirmed to 0.
  ASSERT_TRUE(Send(183, Sub(31, Bt(1) + I(kFriendId))));
  EXPECT_EQ(PetTradeWindow->Editable, 0);
  ASSERT_TRUE(Send(183, Sub(31, Bt(3) + I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend已经取消交易");
  EXPECT_EQ(log.Notices.back().Kind, 0);
  EXPECT_EQ(PetTradeWindow->Editable, 1);
  EXPECT_EQ(PetTradeWindow->PartnerConfirmed, 0);
  // An unknown id names nobody.
  ASSERT_TRUE(Send(183, Sub(31, Bt(1) + I(4242))));
  EXPECT_EQ(LastNotice(), "已经确认交易");
  // An unknown state must add no notice. The count is compared because LastNotice would still
  // return the text of the state before.
  const size_t before = log.Notices.size();
  ASSERT_TRUE(Send(183, Sub(31, Bt(7) + I(kFriendId))));
  EXPECT_EQ(log.Notices.size(), before);
  EXPECT_EQ(PetTradeWindow->Visible, 1);
}

TEST_F(CompanionCases, TradeOffersAddRemoveAndNameAnUnknownPartnerEmpty) {
  // The first trade has a seller id that belongs to no character. The second one is opened over it
  // and must replace both names. Side becomes 2 because the own character is now the buyer.
  OpenTrade(4242, kFriendId);
  EXPECT_EQ(PetTradeWindow->SellerName, "");
  EXPECT_EQ(PetTradeWindow->BuyerName, "friend");
  OpenTrade(kFriendId, kOwnId);
  EXPECT_EQ(PetTradeWindow->SellerName, "friend");
  EXPECT_EQ(PetTradeWindow->Side, 2);
  EXPECT_EQ(PetTradeWindow->InProgress, 1);
  EXPECT_EQ(PetTradeWindow->Editable, 1);
  Give(40001, 1, 5);
  Give(23001, 1, 5);
  // After the trader id and the action, each offer is an entry followed by one more byte, so the
  // two entries here become two offers. Action 1 adds. Action 2 further down removes the matching
  // entry, which leaves 23001 as the first offer.
  ASSERT_TRUE(Send(183, Sub(28, I(kOwnId) + Bt(1) + Entry(40001, 1, 5) + Bt(0) + Entry(23001, 1, 5) + Bt(0))));
  ASSERT_EQ(PetTradeWindow->ItemOffers.size(), 2u);
  ASSERT_TRUE(Send(183, Sub(28, I(kOwnId) + Bt(3) + Entry(40001, 1, 5) + Bt(0))));
  EXPECT_EQ(PetTradeWindow->ItemOffers.size(), 2u) << "action 3 does nothing";
  ASSERT_TRUE(Send(183, Sub(28, I(kOwnId) + Bt(2) + Entry(40001, 1, 5) + Bt(0))));
  ASSERT_EQ(PetTradeWindow->ItemOffers.size(), 1u);
  EXPECT_EQ(PetTradeWindow->ItemOffers[0].ItemId, 23001);
  // 0xFFFFFFFF read as a signed id is -1, and a negative trader id makes the whole message fail.
  EXPECT_FALSE(Send(183, Sub(28, I(0xFFFFFFFFu) + Bt(1) + Entry(40001, 1, 5) + Bt(0))));
}

TEST_F(CompanionCases, TradeMoneyIsShownWhateverTraderIdTheServerGives) {
  // The trader id is checked against negatives only.
  OpenTrade(kOwnId, kFriendId);
  ASSERT_TRUE(Send(183, Sub(29, I(555) + I(300))));
  EXPECT_EQ(PetTradeWindow->Money, 300);
}

// ---- errands --------------------------------------------------------------------

TEST_F(CompanionCases, ErrandStartsTellTheKindAndSetItsFlag) {
  Tvy_Pet& pet = GivePet();
  const char* const texts[] = {"你的宠物正在贩卖物品", "你的宠物正在购买物品", "你的宠物正在寄放物品",
                               "你的宠物正拿物品去修复", "你的宠物正在送物品"};
  // Kinds count from 1 and the flags from 0, so kind 1 sets SkillOutingFlags[0] and kind 5 sets
  // SkillOutingFlags[4].
  for (int kind = 1; kind <= 5; ++kind) {
    log.Notices.clear();
    ASSERT_TRUE(Send(183, Sub(33, I(9) + Bt(kind))));
    ASSERT_EQ(log.Notices.size(), 1u) << kind;
    EXPECT_EQ(log.Notices[0].Text, texts[kind - 1]);
    EXPECT_EQ(log.Notices[0].Kind, 0);
    EXPECT_EQ(pet.SkillOutingFlags[kind - 1], 1) << kind;
  }
  // Kind 99 is the play outing and has a text of its own outside the errand table.
  ASSERT_TRUE(Send(183, Sub(33, I(0) + Bt(99))));
  EXPECT_EQ(LastNotice(), "你的宠物正在游玩");
  // The flags set by the loop above are wiped so that the unknown kinds can be shown to set none.
  // 98 is the value just below the play outing.
  pet.SkillOutingFlags = {};
  pet.Training = 0;
  log.Notices.clear();
  for (int kind : {0, 7, 98}) ASSERT_TRUE(Send(183, Sub(33, I(0) + Bt(kind))));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(pet.SkillOutingFlags, decltype(pet.SkillOutingFlags){});
  EXPECT_EQ(pet.Training, 0);
}

TEST_F(CompanionCases, ErrandResultsReportTheirTextsAndFlags) {
  Tvy_Pet& pet = GivePet();
  role.Pets[0].Money = 100;
  const struct {
    std::string body;
    const char* text;  // nullptr: no notice
    uint8_t flag;
  } cases[] = {
      {Bt(1) + Bt(2), "Q宝没将物品卖掉！", 0},
      {Bt(3) + Bt(1) + I(90), "Q宝帮你把物品寄放好了。", 1},
      {Bt(3) + Bt(2), "Q宝没帮你寄放物品！", 0},
      {Bt(4) + Bt(1) + I(80), "Q宝帮你把物品修好了。", 1},
      {Bt(4) + Bt(0), "Q宝没修理物品！", 0},
      {Bt(5) + Bt(1), "Q宝帮你把物品送出去了。", 1},
      {Bt(5) + Bt(3), "Q宝送东西失败！", 0},
      {Bt(2) + Bt(1) + I(70), "Q宝购买物品回来了。", 1},
      {Bt(99), nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.body[0]));
    log.Notices.clear();
    // ReturnMoodGood starts as the opposite of what the row expects: a row with flag 1 starts at
    // 0. The check can therefore not pass on a value left from the row before.
    pet.ReturnMoodGood = c.flag == 1 ? 0 : 1;
    // The first errand flag is set in every round, whatever kind the body names, because any
    // result brings the pet home and clears it.
    pet.SkillOutingFlags[0] = 1;
    ASSERT_TRUE(Send(183, Sub(38, c.body)));
    if (c.text == nullptr) {
      EXPECT_TRUE(log.Notices.empty());
    } else {
      ASSERT_EQ(log.Notices.size(), 1u);
      EXPECT_EQ(log.Notices[0].Text, c.text);
      EXPECT_EQ(log.Notices[0].Kind, 2);
    }
    EXPECT_EQ(pet.ReturnMoodGood, c.flag);
    EXPECT_EQ(pet.SkillOutingFlags[0], 0);
  }
  // Rows with a money value store it in the pet's record in table order: 90, then 80, then 70. The
  // final 70 comes from the purchase row, so moving rows changes this number.
  EXPECT_EQ(role.Pets[0].Money, 70);
  // A negative money of kinds 1 to 4 ends the message.
  for (int kind = 1; kind <= 4; ++kind) EXPECT_FALSE(Send(183, Sub(38, Bt(kind) + Bt(1) + I(0xFFFFFFF0u)))) << kind;
  EXPECT_EQ(role.Pets[0].Money, 70);
}

TEST_F(CompanionCases, ErrandsMoveTheBagEntriesTheyName) {
  GivePet();
  // Loads two entries into the pet's bag. Rows keeps them in the order sent, so 40001 is
  // Rows[0][0] and 23001 is Rows[0][1]. Bags sorts them into separate bags, each of which starts
  // at its own index 0. An errand has to update both tables.
  ASSERT_TRUE(Send(183, Sub(35, Entry(40001, 1, 5) + Entry(23001, 2, 6))));
  // Repair: the entry with that id and key takes the sent extra byte.
  ASSERT_TRUE(Send(183, Sub(38, Bt(4) + Bt(1) + I(10) + Entry(23001, 2, 99))));
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].Extra, 99);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][1].Extra, 99);
  EXPECT_EQ(role.Pets[0].Money, 10);
  // Deposit: removed from both tables.
  ASSERT_TRUE(Send(183, Sub(38, Bt(3) + Bt(1) + I(10) + Entry(40001, 1, 5))));
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 0);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][0].ItemId, 0);
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].ItemId, 23001);
}

TEST_F(CompanionCases, PetMoneyWithoutTheBankWindowIsSilent) {
  GivePet();
  // The first value is the role's own money and the second the money of the selected pet. Both are
  // stored even though no bank window is there to show them.
  ASSERT_TRUE(Send(183, Sub(39, I(11) + I(22))));
  EXPECT_EQ(role.Money, 11u);
  EXPECT_EQ(role.Pets[0].Money, 22);
  EXPECT_TRUE(log.Notices.empty());
}

// ---- outings, training, visits, the imp ------------------------------------------

TEST_F(CompanionCases, AwayPurposesSetTheirFlags) {
  Tgk_Man& other = Man(900);
  const struct {
    // Purposes 1 to 6 are errands and set the flag one below their number, so 6 sets flag 5. 100
    // and 200 both mean training. 0 and 7 set no flag, yet the pet still goes away.
    int purpose;
    int errand;  // errand flag index set, -1 none
    uint8_t play, training;
  } cases[] = {{1, 0, 0, 0}, {3, 2, 0, 0}, {6, 5, 0, 0}, {100, -1, 0, 1}, {200, -1, 0, 1}, {7, -1, 0, 0}, {0, -1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.purpose);
    // A new pet is shown in every round and hidden at the end, so flags set for one purpose cannot
    // leak into the next. It also leaves the character without a pet for the check after the loop.
    other.ShowPet(52002, "o");
    ASSERT_TRUE(Send(183, Sub(42, I(900) + Bt(1) + Bt(c.purpose))));
    Tvy_Pet& p = *other.Pet;
    EXPECT_EQ(p.Away, 1);
    EXPECT_EQ(p.HiddenAway, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.SkillOutingFlags[i], i == c.errand ? 1 : 0) << i;
    EXPECT_EQ(p.PlayOutingFlags[0], c.play);
    EXPECT_EQ(p.Training, c.training);
    other.HidePet();
  }
  // A character without a pet, or off the map, changes nothing.
  ASSERT_TRUE(Send(183, Sub(42, I(900) + Bt(1) + Bt(1))));
  EXPECT_FALSE(other.Pet);
  ASSERT_TRUE(Send(183, Sub(42, I(901) + Bt(2))));
}

TEST_F(CompanionCases, OutingsOfOtherPetsAndTheOwnPetsErrandSilence) {
  Tvy_Pet& own = GivePet();
  own.PlayOutingFlags[0] = 1;
  own.SkillOutingFlags[3] = 1;  // on an errand too: no play notice
  Tgk_Man& other = Man(900);
  other.ShowPet(52002, "o");
  // The message names another character, so that character's pet goes away. The own pet's flags
  // must not move and nothing is said.
  ASSERT_TRUE(Send(183, Sub(40, I(900) + W(1))));
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(own.PlayOutingFlags[1], 0);
  EXPECT_EQ(other.Pet->Away, 1);
  ASSERT_TRUE(Send(183, Sub(40, I(900) + W(0))));
  EXPECT_FALSE(other.Pet) << "value 0 removes the pet";
}

TEST_F(CompanionCases, TrainingResultsAndVisits) {
  Tvy_Pet& pet = GivePet();
  const struct {
    int32_t kind;
    std::string body;
    std::string text;
  } cases[] = {
      {52001, Bt(1) + Bt(0), "bao已成功修练到炼铁的职业技能"},
      {52018, Bt(1) + Bt(0), "bao已成功修练到织布的职业技能"},
      {52003, Bt(1) + Bt(0), "bao已成功修练到厨师的职业技能"},
      {52001, Bt(1) + Bt(1), "bao已成功修练到贩卖物品技能"},
      {52001, Bt(1) + Bt(4), "bao已成功修练到修复物品技能"},
      {52001, Bt(1) + Bt(7), ""},
      {52001, Bt(0), "Q宝修行失败"},
  };
  for (const auto& c : cases) {
    // The kind is changed in the role's record and not in the pet on the map, since the profession
    // text follows the record.
    role.Pets[0].Kind = c.kind;
    pet.Training = 1;
    pet.Away = 1;
    log.Notices.clear();
    ASSERT_TRUE(Send(183, Sub(34, c.body)));
    EXPECT_EQ(log.Notices.size(), 1u) << c.text;
    EXPECT_EQ(LastNotice(), c.text);
    // EXPECT does not stop the test, so the list is checked once more before its first element is
    // read.
    if (!log.Notices.empty()) {
      EXPECT_EQ(log.Notices[0].Kind, 0);
    }
    EXPECT_EQ(pet.Training, 0);
    EXPECT_EQ(pet.Away, 0);
  }

  log.Notices.clear();
  // Value 1 gives the same notice twice, so both lines are checked. Value 2 has a different text,
  // and an id nobody carries leaves the name in front empty.
  ASSERT_TRUE(Send(183, Sub(44, I(kFriendId) + Bt(1))));
  ASSERT_EQ(log.Notices.size(), 2u);
  EXPECT_EQ(log.Notices[0].Text, "friend的Q宝托送东西给你");
  EXPECT_EQ(log.Notices[1].Text, "friend的Q宝托送东西给你");
  ASSERT_TRUE(Send(183, Sub(44, I(4242) + Bt(2))));
  EXPECT_EQ(LastNotice(), "的Q宝已找到你的行踪");
  EXPECT_FALSE(Send(183, Sub(44, I(0xFFFFFFFFu) + Bt(1))));
}

TEST_F(CompanionCases, ImpValuesBySelector) {
  // The first byte selects which value follows and so how long the body must be. The first message
  // also makes the window. Selector 7 is unknown: it is accepted and must leave the values set
  // before it untouched.
  ASSERT_TRUE(Send(183, Sub(50, Bt(2) + I(45))));
  ASSERT_TRUE(PetImpWindow);
  EXPECT_EQ(PetImpWindow->Hp, 45);
  ASSERT_TRUE(Send(183, Sub(50, Bt(4) + Bt(3))));
  EXPECT_EQ(PetImpWindow->Skill, 3);
  ASSERT_TRUE(Send(183, Sub(50, Bt(5) + I(123456))));
  EXPECT_EQ(PetImpWindow->Exp, 123456);
  ASSERT_TRUE(Send(183, Sub(50, Bt(7) + I(1))));
  EXPECT_EQ(PetImpWindow->Hp, 45);
  EXPECT_EQ(PetImpWindow->Exp, 123456);
  EXPECT_FALSE(Send(183, Sub(50, Bt(2) + W(1)))) << "a value cut short";
}

TEST_F(CompanionCases, AnyNonEmptyMercenaryListMakesTheWindow) {
  ASSERT_EQ(MercenaryWindow, nullptr);
  // A count of 0 is still a body, so the window is made even though there is no mercenary to list.
  ASSERT_TRUE(Send(183, Sub(7, Bt(0))));
  EXPECT_NE(MercenaryWindow, nullptr);
}

TEST_F(CompanionCases, APutAnswerWeighsAndBagsWhatItMoves) {
  GivePet();
  Give(40001, 1, 5);
  Give(11001, 1, 5);
  // The weight starts from 0 so that the total after the message is exactly the sum of the two
  // items' weights.
  stage.PetBagWeight = 0;
  ASSERT_TRUE(Send(183, Sub(36, Entry(40001, 1, 5) + Entry(11001, 1, 5))));
  EXPECT_EQ(stage.PetBagWeight, Record(40001).Weight() + Record(11001).Weight());
  EXPECT_EQ(stage.PetBagSlots.Bags[0][0].ItemId, 40001);
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].ItemId, 11001);
  EXPECT_EQ(stage.PetBagSlots.Rows[0][1].ItemId, 11001);
  EXPECT_EQ(Count(11001), 0);
  // A failed take keeps the pending list and says so.
  stage.PendingTakeList = Entry(40001, 1, 5);
  ASSERT_TRUE(Send(183, Sub(37)));
  EXPECT_EQ(LastNotice(), "将宠物身上物品取回失败");
  EXPECT_EQ(log.Notices.back().Kind, 2);
  EXPECT_EQ(stage.PendingTakeList.size(), 5u);
  ASSERT_TRUE(Send(183, Sub(37, Entry(11001, 1, 5))));
  EXPECT_EQ(stage.PetBagWeight, Record(40001).Weight());
  EXPECT_EQ(stage.PetBagSlots.Bags[1][0].ItemId, 0);
  EXPECT_EQ(Count(11001), 1);
}

TEST_F(CompanionCases, GridCellsUpTo250AndMinesAmongTheCountedFighters) {
  StartFight(1);
  // 250 is the highest coordinate accepted on either axis, so the far corner works and 251 fails.
  // Placing item 0 through message 54 empties the cell again.
  ASSERT_TRUE(Send(183, Sub(52, W(58100) + Bt(250) + Bt(250))));
  EXPECT_EQ(fight->Cell(250, 250).CellItem, 58100);
  EXPECT_EQ(fight->GridItemsShown, 1);
  ASSERT_TRUE(Send(183, Sub(54, W(0) + Bt(250) + Bt(250))));
  EXPECT_EQ(fight->Cell(250, 250).CellItem, 0);
  EXPECT_FALSE(Send(183, Sub(54, W(0) + Bt(0) + Bt(251))));

  // One counted fighter means that index 0 is the last valid entry. The friend stands at index 1,
  // so the notice is given by name but the mark is not set. Moving the same id to index 0 makes
  // the second send set it.
  fight->PeopleHighWater = 1;
  fight->People[1].CharId = kFriendId;
  ASSERT_TRUE(Send(183, Sub(55, I(kFriendId))));
  EXPECT_EQ(LastNotice(), "friend踩到蛊毒地雷");
  EXPECT_EQ(log.Notices.back().Kind, 2);
  EXPECT_EQ(fight->People[1].SteppedOnMine, 0) << "beyond the fight's people count";
  fight->People[0].CharId = kFriendId;
  fight->People[0].SteppedOnMine = 0;
  ASSERT_TRUE(Send(183, Sub(55, I(kFriendId))));
  EXPECT_EQ(fight->People[0].SteppedOnMine, 1);
}

// ---- the home -------------------------------------------------------------------

class HomeCases : public ServiceMessageTest {
 protected:
  // Saves the shared layout and object pointers before replacing the layout with one of its own
  // that has the home templates loaded. EXPECT is used because an ASSERT returns from its
  // function, which a constructor does not allow. The map number is odd, and the interior scene
  // depends on that.
  HomeCases() {
    savedLayout = HomeLayout;
    savedObjects = HomeObjects;
    layout = std::make_unique<TDOV_KDraw>();
    EXPECT_TRUE(databuilder::LoadHomeTemplates(layout->Templates));
    HomeLayout = layout.get();
    HouseState = &house;
    Own().MapNumber = 23005;
    scene.SceneKind = 8;
  }
  // The windows are freed and the deferred work is run while HomeLayout still points at a live
  // layout. Then the layout goes and the saved pointers come back. HomeObjects is restored too,
  // although the constructor never sets it, because handling a message may change it.
  ~HomeCases() override {
    stage.FreePetAndHomeWindows();
    handler.ApplyDeferred();
    layout.reset();
    HomeLayout = savedLayout;
    HomeObjects = savedObjects;
    HouseState = nullptr;
    FurnitureNumber = 0;
  }
  static std::string Sub(int sub, const std::string& body = {}) { return Bt(sub) + body; }
  // Sends an interior with one record per template. The second value starts at 19 and grows by 2,
  // so Furnish({20, 24, 25}) sends 20 at 19, 24 at 21 and 25 at 23. The order gives the slot
  // numbers used by later messages, starting from 1.
  void Furnish(std::initializer_list<uint8_t> templates) {
    std::string body = Bt(9) + Bt(0);
    uint8_t a = 19;
    for (uint8_t t : templates) {
      body += Bt(t) + Bt(a) + Bt(20);
      a = static_cast<uint8_t>(a + 2);
    }
    ASSERT_TRUE(Send(187, Sub(3, body)));
  }

  TDOV_KDraw* savedLayout = nullptr;
  TDOV_KBuildingNPC* savedObjects = nullptr;
  std::unique_ptr<TDOV_KDraw> layout;
  Tqel_homeHandle house;
};

TEST_F(HomeCases, InteriorSceneByKindStyleAndParity) {
  // The house kind picks a group and the parity of the map number picks a scene within it. Kind 7
  // gives 23037 on map 23005 but 23038 on 23004, and kind 20 gives 24007 on the odd map and 24026
  // on the even one. Neighbouring rows with the same scene mark the edges of a group.
  const struct {
    uint16_t map;
    uint8_t kind;
    int32_t scene;
  } cases[] = {
      {23005, 1, 23001}, {23005, 2, 23001}, {23005, 3, 23004}, {23005, 6, 23004}, {23004, 4, 23002},
      {23005, 7, 23037}, {23005, 8, 23037}, {23005, 11, 23006}, {23004, 7, 23038}, {23005, 12, 24001},
      {23005, 13, 24001}, {23005, 14, 24003}, {23005, 16, 24003}, {23004, 15, 24002}, {23005, 17, 24025},
      {23005, 18, 24025}, {23005, 19, 24007}, {23005, 20, 24007}, {23004, 20, 24026},
  };
  for (const auto& c : cases) {
    Own().MapNumber = c.map;
    // Cleared in every round because several rows in a row expect the same scene, and an old value
    // would hide a message that set nothing.
    stage.InteriorScene = 0;
    ASSERT_TRUE(Send(187, Sub(3, Bt(c.kind) + Bt(0)))) << int(c.kind);
    EXPECT_EQ(stage.InteriorScene, c.scene) << int(c.kind) << " on " << c.map;
  }
  stage.InteriorScene = 23002;
  ASSERT_TRUE(Send(187, Sub(3, Bt(21) + Bt(0))));
  EXPECT_EQ(stage.InteriorScene, 23002) << "a kind above 20 keeps it";
}

TEST_F(HomeCases, ACabinetTakesFortyRecordsAtMost) {
  Furnish({5});
  ASSERT_TRUE(Send(187, Sub(5, Bt(1) + Bt(1))));
  ASSERT_NE(JunkCabinet, nullptr);
  std::string items;
  // The keys run from 1 to 41, so a key tells which record landed in a slot. The first index fills
  // fastest, five to a column: key = second index x 5 + first index + 1. Slots[4][7] holds 7 x 5 +
  // 4 + 1 = 40 and Slots[0][1] holds 6. Record 41 is dropped without failing the message.
  for (int i = 0; i < 41; ++i) items += W(40001) + W(static_cast<uint16_t>(i + 1)) + Bt(9);
  ASSERT_TRUE(Send(187, Sub(6, Bt(1) + items)));
  EXPECT_EQ(JunkCabinet->ItemCount, 40);
  EXPECT_EQ(JunkCabinet->Slots[4][7].SecondKey, 40);
  EXPECT_EQ(JunkCabinet->Slots[0][1].SecondKey, 6);
  // The count never goes below 0.
  JunkCabinet->ItemCount = 0;
  ASSERT_TRUE(Send(187, Sub(8, Bt(1) + W(40001) + W(1) + Bt(9))));
  EXPECT_EQ(JunkCabinet->ItemCount, 0);
}

TEST_F(HomeCases, RightsListsAddTheirNamesAndKeepAGrantedOrganisation) {
  Furnish({3});
  // The body is the furniture slot, the organisation flag and then names with their length in
  // front. A later message can add names but cannot take back the flag.
  ASSERT_TRUE(Send(187, Sub(9, Bt(1) + Bt(1) + Bt(2) + "ab")));
  ASSERT_NE(HousePermitList, nullptr);
  EXPECT_EQ(HousePermitList->OrgAuthorised, 1);
  ASSERT_TRUE(Send(187, Sub(9, Bt(1) + Bt(0) + Bt(2) + "cd")));
  EXPECT_EQ(HousePermitList->OrgAuthorised, 1) << "byte 1 other than 1 leaves the flag";
  EXPECT_EQ(HousePermitList->Rows, (std::vector<std::string>{"ab", "cd"})) << "names are appended";
}

TEST_F(HomeCases, AnOpenStoreIsRefreshedWithoutTheNewRecords) {
  // The first message makes the store from its records. The two that follow find it open, so key 5
  // must still be the first entry afterwards.
  ASSERT_TRUE(Send(187, Sub(4, W(23005) + Bt(5) + W(3))));
  ASSERT_NE(HomeStore, nullptr);
  ASSERT_TRUE(Send(187, Sub(4, W(23005) + Bt(7) + W(1))));
  EXPECT_EQ(HomeStore->Entries[0].Key, 5);
  EXPECT_TRUE(Send(187, Sub(4, W(23005) + Bt(7)))) << "records not read cannot be short";
}

TEST_F(HomeCases, RightsListsShowForFurnitureUpToTemplate24) {
  Furnish({20, 24, 25});
  for (const auto& [slot, shown] : {std::pair<int, int>{1, 1}, {2, 1}, {3, 0}}) {
    // Hidden again before each send, so Visible reflects this slot alone. On the first round the
    // window does not exist yet. Slots 1 to 3 hold templates 20, 24 and 25, so slot 3 is the first
    // template past the limit.
    if (HousePermitList != nullptr) HousePermitList->Visible = 0;
    ASSERT_TRUE(Send(187, Sub(9, Bt(slot) + Bt(0))));
    ASSERT_NE(HousePermitList, nullptr);
    EXPECT_EQ(HousePermitList->Visible, shown) << slot;
  }
  // Slot 121 is outside the furniture table, and the message fails rather than being ignored.
  EXPECT_FALSE(Send(187, Sub(9, Bt(121) + Bt(0))));
}

// ---- master, memory points, safe box, porter -----------------------------------

class MasterCases : public ServiceMessageTest {
 protected:
  MasterCases() {
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    KFData = &kf;
    FactionTable = &factions;
    OptionListForm = &list;
  }
  // The safe box window is taken out of the handler before it is deleted, and the hide and free
  // queues are emptied so that no queued work touches it later. The globals are cleared last,
  // while the members they point to still exist.
  ~MasterCases() override {
    if (SafeBoxStoreWindow != nullptr) {
      handler.RemoveForm(SafeBoxStoreWindow);
      handler.Forget(SafeBoxStoreWindow);
      delete SafeBoxStoreWindow;
      SafeBoxStoreWindow = nullptr;
    }
    handler.HideQueue.clear();
    handler.FreeQueue.clear();
    StorageSingleMode = 0;
    OptionListForm = nullptr;
    FactionTable = nullptr;
    KFData = nullptr;
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
  }
  bool Send185(int sub, const std::string& body = {}) { return Send(185, Bt(sub) + body); }

  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  VRN_KFManager kf;
  Tgk_FactionManager factions;
  TMir_Form list;
};

TEST_F(MasterCases, ArtConditionsGoToTheFirstFreeEntryOrOverwriteEntryZero) {
  // A negative value ends the message; the value before it stays.
  EXPECT_FALSE(Send185(24, W(50) + Bt(1) + I(4) + Bt(3) + I(0xFFFFFFFFu)));
  EXPECT_EQ(kf.LearnConditions[0].Values[1], 4);
  EXPECT_EQ(kf.LearnConditions[0].Values[3], 0);
  // The failed message has already taken entry 0, so the table is emptied before the filling order
  // is checked.
  kf.LearnConditions = {};
  // The same art id is sent twice on purpose. Entries are not matched by id, so the second send
  // takes entry 1 and does not update entry 0.
  ASSERT_TRUE(Send185(24, W(100) + Bt(1) + I(5)));
  ASSERT_TRUE(Send185(24, W(100) + Bt(1) + I(6)));
  EXPECT_EQ(kf.LearnConditions[0].Values[1], 5);
  EXPECT_EQ(kf.LearnConditions[1].ArtId, 100) << "the first entry with art id 0";
  EXPECT_EQ(kf.LearnConditions[1].Values[1], 6);
  // Together with the two sends above this fills all 16 entries.
  for (int i = 2; i < 16; ++i) ASSERT_TRUE(Send185(24, W(static_cast<uint16_t>(100 + i)) + Bt(2) + I(7)));
  // With no free entry left the values go into entry 0, but its ArtId stays 100 and does not
  // become 999. 25 is a value index far above the others and must be stored as well.
  ASSERT_TRUE(Send185(24, W(999) + Bt(2) + I(8) + Bt(25) + I(9)));
  EXPECT_EQ(kf.LearnConditions[0].ArtId, 100);
  EXPECT_EQ(kf.LearnConditions[0].Values[2], 8);
  EXPECT_EQ(kf.LearnConditions[0].Values[25], 9);
}

TEST_F(MasterCases, AListPastItsTableKeepsTheEntriesBeforeIt) {
  std::string seventeen;
  // Record i carries power i + 1, so entry 15 must hold 16. The seventeenth record has no place
  // and fails the message after the first sixteen have been stored.
  for (int i = 0; i < 17; ++i) seventeen += W(static_cast<uint16_t>(10001 + i)) + Bt(i + 1);
  EXPECT_FALSE(Send185(27, seventeen));
  EXPECT_EQ(kf.SelfMadeArtPowers[0].Power, 1);
  EXPECT_EQ(kf.SelfMadeArtPowers[15].Power, 16);
}

TEST_F(MasterCases, AMastersOfferAndTheWarningNotices) {
  ASSERT_TRUE(Send185(17, I(kFriendId)));
  EXPECT_EQ(command.MasterInvitePending, 1);
  EXPECT_EQ(stage.InvitingMasterId, kFriendId);
  EXPECT_EQ(stage.InvitingMasterName, "friend");
  // The result bytes have their own meaning per message: 2 is the daily limit for message 20 and
  // an unusable place for message 31. Messages 22 and 23 have no result byte and speak on arrival.
  const struct {
    int sub;
    std::string body;
    const char* text;
  } cases[] = {
      {18, Bt(1), "开除徒弟成功"},
      {20, Bt(1), "寄发警告函成功"},
      {20, Bt(2), "你今天已经寄过警告函给该徒弟了,寄发警告函失败"},
      {20, Bt(4), "你已经寄过3封警告函给该徒弟 寄发警告函失败"},
      {22, "", "取消警告函成功"},
      {23, "", "你的师父寄取消警告函给你"},
      {14, Bt(1), "对方愿意拜你为师"},
      {14, Bt(5), "你已经达到收徒上限"},
      {13, Bt(3), "对方师徒关系未打开 不能收徒"},
      {31, Bt(1), "已成功记忆这个地点"},
      {31, Bt(2), "无法记忆这个地点"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(Send185(c.sub, c.body)) << c.sub;
    ASSERT_EQ(log.Notices.size(), 1u) << c.sub;
    EXPECT_EQ(log.Notices[0].Text, c.text);
    EXPECT_EQ(log.Notices[0].Kind, 0) << c.sub;
  }
}

TEST_F(MasterCases, TeleportQuestionsAndEffectsByPayloadLength) {
  Tgk_Man& other = Man(900);
  // The style sent is not the kind stored. Styles 1, 2 and 3 become kinds 0, 1 and 2, while style
  // 0 becomes kind 3. Style 4 starts nothing, so its kind is not checked.
  const struct {
    uint8_t style;
    uint8_t active;
    uint8_t kind;
  } cases[] = {{0, 1, 3}, {1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 0, 0}};
  for (const auto& c : cases) {
    other.Teleport = {};
    ASSERT_TRUE(Send185(33, I(900) + Bt(c.style)));
    EXPECT_EQ(other.Teleport.Active, c.active) << int(c.style);
    if (c.active == 1) {
      EXPECT_EQ(other.Teleport.Kind, c.kind) << int(c.style);
    }
  }
  EXPECT_EQ(handler.ModalActive, 0) << "another character's teleport holds no input";

  ASSERT_TRUE(Send185(32, W(100) + W(0) + Bt(0)));
  EXPECT_EQ(confirm.Question, "") << "a payload of 5 bytes asks nothing";
  ASSERT_TRUE(Send185(32, W(100) + I(0)));
  EXPECT_EQ(confirm.Question, "确定要传送到上一个记忆点吗？");
  EXPECT_EQ(confirm.AnswerTag, 2);
}

TEST_F(MasterCases, ThePorterAsksTheCountOfAnItemWithoutASinglePiece) {
  ASSERT_TRUE(Send185(40));
  ASSERT_NE(SafeBoxStoreWindow, nullptr);
  // The count in the window is the upper limit named in the prompt, here 1..3. With single mode
  // off the question goes to the text prompt, and the confirm box must stay empty.
  SafeBoxStoreWindow->Count = 3;
  StorageSingleMode = 0;
  ASSERT_TRUE(Send185(37, W(40001) + I(20)));
  EXPECT_EQ(SafeBoxStoreWindow->ItemName, "药");
  EXPECT_EQ(prompt.Prompt, "您将存入药  请输入数量 1..3");
  EXPECT_EQ(confirm.Question, "");
}

TEST_F(MasterCases, ATeachingTextIsIgnoredWhileLearning) {
  // While this flag is set the message is still accepted, but the text is thrown away and the list
  // does not count as loaded.
  command.StudyFromMasterActive = 1;
  ASSERT_TRUE(Send185(15, "abc"));
  EXPECT_EQ(kf.TeachingList.TeachingIntro, "");
  EXPECT_EQ(kf.TeachingList.Loaded, 0);
  command.StudyFromMasterActive = 0;
}

TEST_F(MasterCases, ANegativeRentAlwaysPasses) {
  role.Money = 0;
  // 0xFFFFFFFB is -5 as a signed value. A role with no money still has more than that, so OK sends
  // the answer. The amount travels in AnswerTag until the box is answered.
  ASSERT_TRUE(Send185(39, I(0xFFFFFFFBu)));
  EXPECT_EQ(confirm.AnswerTag, -5);
  confirm.OkClick();
  // Drain also empties the queue, so the check after CancelClick sees only what cancelling would
  // have sent.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(153) + Bt(40) + Bt(1)});
  ASSERT_TRUE(Send185(39, I(7)));
  confirm.CancelClick();
  EXPECT_TRUE(Drain().empty());
}

TEST_F(MasterCases, ASafeBoxListPastItsTableShowsNoList) {
  std::string records;
  // One record more than the table's 5000. The last one fails the message after 5000 have been
  // stored, and the list must not be filled from a message that failed.
  for (int i = 0; i < 5001; ++i) records += W(40001) + W(1) + Bt(5) + W(1);
  list.ClearRows();
  EXPECT_FALSE(Send185(36, records));
  ASSERT_GE(SafeBoxItems.Entries.size(), 5000u);
  EXPECT_EQ(SafeBoxItems.Entries[4999].ItemId, 40001);
  EXPECT_TRUE(list.Rows.empty());
}

// ---- world objects, quizzes and the pocket bag -----------------------------------

class StateFamilyCases : public ServiceMessageTest {
 protected:
  static constexpr uint16_t kBag = 58276;
  static constexpr uint16_t kFirewood = 45028;
  static constexpr uint16_t kGrill = 45029;
  // Start of the three item table rows borrowed by this fixture: 29980 for the bag, 29981 for the
  // wood and 29982 for the grill.
  static constexpr size_t kFirstRecord = 29980;
  StateFamilyCases() {
    const struct {
      uint16_t id;
      const char* name;
    } items[] = {{kBag, "bag"}, {kFirewood, "wood"}, {kGrill, "grill"}};
    for (size_t i = 0; i < std::size(items); ++i) {
      const size_t at = kFirstRecord + i;
      // The row and the id's index are saved before either is overwritten, since both tables are
      // shared by all tests. The row is then blanked so that no field of the old record remains,
      // and the index is pointed at it so that a lookup by id finds the new item.
      saved[i] = ItemTable[at];
      savedIndex[i] = ItemIdIndex[items[i].id];
      ItemTable[at] = ItemRecord{};
      ItemTable[at].SetId(items[i].id);
      ItemTable[at].SetKind(21);
      ItemTable[at].SetWeight(1);
      ItemTable[at].SetName(items[i].name);
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(at);
    }
  }
  ~StateFamilyCases() override {
    // The ids must stand in the same order as in the constructor, because saved and savedIndex are
    // matched by position alone.
    const uint16_t ids[] = {kBag, kFirewood, kGrill};
    for (size_t i = 0; i < std::size(ids); ++i) {
      ItemTable[kFirstRecord + i] = saved[i];
      ItemIdIndex[ids[i]] = savedIndex[i];
    }
    TMir_ItemNpcManager::FreeManager();
    scene.ActivityGame.reset();
    scene.ActivityNumber = 0;
    scene.TableSeatIds.clear();
  }
  bool Send184(int sub, const std::string& body = {}) { return Send(184, Bt(sub) + body); }
  static std::string Fire(uint32_t id, uint16_t x, uint16_t y, uint8_t level, uint8_t state) {
    return I(id) + W(x) + W(y) + Bt(level) + Bt(state);
  }
  // Gives null both before any world object list exists and for an id that is not in it, so tests
  // can ask for a campfire without checking the list first.
  TMir_ItemNpc* Campfire(int32_t id) {
    return WorldObjectList != nullptr ? WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(id, 1)) : nullptr;
  }

  ItemRecord saved[3];
  uint16_t savedIndex[3] = {};
};

TEST_F(StateFamilyCases, ResultTextsOfQuizzesContestsAndCastles) {
  // Equal result bytes differ by message: 0 is a wrong answer for message 97 but silent for 175,
  // where 2 is the wrong one. For message 99 result 1 means one planting or pile at a time, and
  // the text depends on the item used last. Results 0 and 2 ignore that item.
  const struct {
    int sub;
    std::string body;
    uint16_t lastUsed;
    const char* text;  // nullptr: no notice
  } cases[] = {
      {97, Bt(1), 0, "答对了"},
      {97, Bt(0), 0, "答错了"},
      {175, Bt(1), 0, "答对了"},
      {175, Bt(2), 0, "答错了"},
      {175, Bt(4), 0, "默契有待加强"},
      {175, Bt(0), 0, nullptr},
      {183, Bt(2), 0, "答错了"},
      {185, Bt(1), 0, "答对了"},
      {185, Bt(2), 0, "答错了"},
      {183, Bt(3), 0, nullptr},
      {98, I(12), 0, "目前组织沙堡总数量：12个"},
      {99, Bt(1), 44232, "只能同时种一株南瓜"},
      {99, Bt(1), 58106, "只能同时堆一雪人"},
      {99, Bt(2), 44232, "比赛未开始"},
      {99, Bt(0), 0, "比赛未开始"},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    command.LastUsedItemId = c.lastUsed;
    ASSERT_TRUE(Send184(c.sub, c.body)) << c.sub;
    if (c.text == nullptr) {
      EXPECT_TRUE(log.Notices.empty()) << c.sub;
    } else {
      EXPECT_EQ(LastNotice(), c.text) << c.sub << " " << static_cast<int>(c.body[0]);
    }
  }
}

TEST_F(StateFamilyCases, CampfiresKeepTheirValuesAndACutListKeepsItsFirstRecords) {
  ASSERT_TRUE(Send184(20, Fire(5, 100, 200, 3, 2)));
  // The same id is sent again by another message with other values. The campfire must keep variant
  // 3 and value 2 from the first one.
  ASSERT_TRUE(Send184(21, I(5) + W(1) + W(2)));
  ASSERT_NE(Campfire(5), nullptr);
  EXPECT_EQ(Campfire(5)->Variant, 3) << "an existing campfire is not placed again";
  EXPECT_EQ(Campfire(5)->Value, 2);
  EXPECT_FALSE(Send184(20, Fire(9, 1, 1, 1, 0) + Fire(10, 1, 1, 1, 0).substr(0, 5)));
  EXPECT_NE(Campfire(9), nullptr);
  EXPECT_EQ(Campfire(10), nullptr);
  for (int sub : {22, 23, 24, 25}) ASSERT_TRUE(Send184(sub, I(77) + Bt(1))) << "no such campfire: " << sub;
}

TEST_F(StateFamilyCases, BuildingAFireOrAGrillUsesUpItsItem) {
  // Two pieces of wood, the first in state 0 and the second in state 20, while the grill exists in
  // state 20 alone. Using one piece of wood leaves the state-20 piece, and the grill then shows
  // the fallback when there is nothing in state 0.
  Give(kFirewood, 0, 200);
  Give(kFirewood, 0, 200, 20);
  Give(kGrill, 0, 200, 20);
  ASSERT_TRUE(Send184(31, Bt(1) + Bt(1)));
  EXPECT_EQ(Count(kFirewood), 1);
  EXPECT_EQ(CountInState(kFirewood, 0), 0) << "the state-0 entry goes first";
  ASSERT_TRUE(Send184(31, Bt(2) + Bt(1)));
  EXPECT_EQ(Count(kGrill), 0) << "without a state-0 entry the state-20 one goes";
  log.Notices.clear();
  // A failed placing uses up nothing, so the remaining piece of wood is counted once more.
  ASSERT_TRUE(Send184(31, Bt(2) + Bt(0)));
  EXPECT_EQ(LastNotice(), "放置烤肉架失败");
  EXPECT_EQ(Count(kFirewood), 1);
  // An item put on the grill from a state-20 entry.
  Give(40001, 4, 50, 20);
  ASSERT_TRUE(Send184(29, W(40001) + W(4) + Bt(50)));
  EXPECT_EQ(Count(40001), 0);
  EXPECT_EQ(LastNotice(), "药已经置入烤肉架");
}

TEST_F(StateFamilyCases, ThePocketBagPutsOnlyWithTheBagAndGivesBack) {
  // The role has the item but was never given the bag, and that alone stops the put. The message
  // itself is still accepted.
  Give(40001, 1, 50);
  ASSERT_TRUE(Send184(178, W(40001) + W(1) + Bt(50)));
  EXPECT_TRUE(log.Notices.empty()) << "without the bag nothing is put";
  EXPECT_EQ(role.BagHoldsItems, 0);
  EXPECT_EQ(Count(40001), 1);

  const int32_t before = Count(23001);
  ASSERT_TRUE(Send184(179));
  EXPECT_TRUE(log.Notices.empty());
  // Two records with different keys, so they count as two pieces. The message after it holds one
  // whole record and a cut one: it fails, but the whole record has already been given, which makes
  // three.
  ASSERT_TRUE(Send184(179, W(23001) + W(1) + Bt(50) + W(23001) + W(2) + Bt(50)));
  EXPECT_EQ(LastNotice(), "取出物品成功");
  EXPECT_EQ(Count(23001), before + 2);
  EXPECT_FALSE(Send184(179, W(23001) + W(3) + Bt(50) + W(23001)));
  EXPECT_EQ(Count(23001), before + 3) << "the records before the cut stay";
}

TEST_F(StateFamilyCases, LobbyRefusalsFreeTheLobby) {
  ASSERT_TRUE(Send184(32, "tables"));
  ASSERT_NE(CasinoLobby, nullptr);
  const struct {
    int sub;
    std::string body;
    const char* text;
    uint8_t free;
  } cases[] = {
      {33, W(0) + I(kOwnId) + Bt(2), "此桌已经有人开局", 1},
      {35, Bt(0), "开桌失败", 1},
      {36, Bt(2), "加入成功", 0},
  };
  for (const auto& c : cases) {
    // The lobby starts as busy in every round. A refused or failed table must free it again, while
    // a successful join keeps it busy.
    CasinoLobby->LobbyFree = 0;
    log.Notices.clear();
    ASSERT_TRUE(Send184(c.sub, c.body)) << c.sub;
    EXPECT_EQ(LastNotice(), c.text) << c.sub;
    EXPECT_EQ(CasinoLobby->LobbyFree, c.free) << c.sub;
  }
  EXPECT_FALSE(Send184(33, W(0) + I(0xFFFFFFFFu) + Bt(2))) << "a negative player id";
  // The fixture does not free the lobby, so the test does: out of the handler first, then deleted,
  // then the global set to null.
  handler.RemoveForm(CasinoLobby);
  delete CasinoLobby;
  CasinoLobby = nullptr;
}

// ---- Chinese chess and the out-of-chips message ----------------------------------

class ChessCases : public StateFamilyCases {
 protected:
  // Seats the own player first and the friend second, and starts a chess game. The reference is
  // taken before the pointer is moved and stays valid, as only ownership passes to the scene.
  // Drain throws away whatever was waiting to be sent.
  Tqel_ChessMan& Sit() {
    scene.TableSeatIds = {kOwnId, kFriendId};
    auto game = std::make_unique<Tqel_ChessMan>();
    Tqel_ChessMan& g = *game;
    scene.ActivityGame = std::move(game);
    scene.ActivityNumber = 37;
    scene.SceneKind = 3;
    Drain();
    return g;
  }
};

TEST_F(ChessCases, AMoveFromTheOtherSideIsMirroredAndMarksThePiece) {
  Tqel_ChessMan& g = Sit();
  g.FirstSetHeld = false;
  // Clears the board so that the test controls each piece on it. The side is reset before
  // TakePiece because the cell is found through the piece's Cell, which no longer names it once
  // the piece is off the board.
  for (uint8_t id = 1; id <= 32; ++id) {
    g.Board[g.PieceList[id].Cell].Side = 0;
    g.TakePiece(id);
  }
  g.PieceList[5].Captured = false;
  // The message below gives piece 5, from 10, to 19 and taken piece 20, all as the other side sees
  // the board. Seen from here a cell is 91 minus the one sent: 91 - 10 = 81 and 91 - 19 = 72. The
  // mover therefore starts on 81 and its victim stands on 72.
  g.PlacePiece(5, 81);
  g.Board[81].Side = 1;
  g.PieceList[20].Captured = false;
  g.PlacePiece(20, 72);
  g.Board[72].Side = 2;
  g.PieceList[7].Captured = false;
  g.PlacePiece(7, 40);
  // Piece 7 is set up as the opponent's last move, so that the new move has an old mark to remove.
  g.PieceList[7].Marked = true;
  g.LastOpponentPiece = 7;
  g.OwnTurn = false;
  ASSERT_TRUE(Send184(70, Bt(5) + Bt(10) + Bt(19) + Bt(20)));
  const Tqel_ChessMan::Piece& p = g.PieceList[5];
  EXPECT_EQ(p.Cell, 72);
  EXPECT_EQ(g.Board[72].Side, 1);
  EXPECT_EQ(g.Board[81].Side, 0);
  EXPECT_TRUE(p.Marked);
  EXPECT_FALSE(g.PieceList[7].Marked) << "the piece moved before loses its mark";
  EXPECT_EQ(p.X, g.Board[72].X);
  EXPECT_EQ(p.Y, g.Board[72].Y);
  EXPECT_EQ(p.HitArea.left, p.X);
  EXPECT_EQ(p.HitArea.right, p.X + 43);
  EXPECT_EQ(p.HitArea.bottom, p.Y + 47);
  // A captured piece keeps its record but is parked at -100, -100 with cell 0, away from the
  // board.
  const Tqel_ChessMan::Piece& taken = g.PieceList[20];
  EXPECT_TRUE(taken.Captured);
  EXPECT_EQ(taken.X, -100);
  EXPECT_EQ(taken.Y, -100);
  EXPECT_EQ(taken.Cell, 0);
  EXPECT_TRUE(g.OwnTurn);
}

TEST_F(ChessCases, GameOverSetsTheResultFlagOfTheWinnersSide) {
  Tqel_ChessMan& g = Sit();
  const struct {
    int32_t winner;
    uint8_t kind;
    // For kinds 1 to 4 the index is kind - 1 when the own player wins and 4 more when the friend
    // does: kind 2 gives 1 or 5. Kinds 0 and 6 are outside that range and light no flag.
    int flag;  // index into the eight flags, -1 none
  } cases[] = {{kOwnId, 1, 0}, {kOwnId, 2, 1}, {kOwnId, 4, 3}, {kFriendId, 1, 4}, {kFriendId, 2, 5},
               {kFriendId, 3, 6}, {kFriendId, 0, -1}, {kOwnId, 6, -1}};
  for (const auto& c : cases) {
    // All flags start as true, so the loop proves that the message clears the other seven and does
    // not merely set one.
    g.ResultLines.fill(true);
    g.ContinuePending = true;
    ASSERT_TRUE(Send184(74, I(static_cast<uint32_t>(c.winner)) + Bt(c.kind)));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.ResultLines[i], i == c.flag) << c.winner << "/" << int(c.kind) << " " << i;
    // Kind 2 alone ends the wait to continue, whoever won. The winner and the kind are stored even
    // when the kind lights no flag.
    EXPECT_EQ(g.ContinuePending, c.kind != 2) << c.winner << "/" << int(c.kind);
    EXPECT_TRUE(g.GameOver);
    EXPECT_EQ(g.ResultPlayerId, c.winner);
    EXPECT_EQ(g.ResultCode, c.kind);
  }
  // The plain flags.
  ASSERT_TRUE(Send184(71));
  EXPECT_TRUE(g.LostShown);
  ASSERT_TRUE(Send184(78));
  EXPECT_TRUE(g.CheckShown);
  EXPECT_FALSE(Send184(74, I(kOwnId))) << "a result kind is needed";
}

TEST_F(ChessCases, OutOfChipsOfAnUnknownGameDoesNothing) {
  Tqel_ChessMan& g = Sit();
  ASSERT_TRUE(Send184(198, Bt(3) + I(kFriendId)));
  EXPECT_NE(scene.ActivityGame, nullptr);
  EXPECT_FALSE(g.GameOver);
  EXPECT_TRUE(log.Notices.empty());
}

// ---- life skills, the inner pill and the personal stall --------------------------

class LifeSkillCases : public ServiceMessageTest {
 protected:
  LifeSkillCases() { AdvancedSkillState = &skill; }
  // The windows are freed while the skill state they may use is still set. The two stalls are
  // globals, so prices left in them would reach the next test.
  ~LifeSkillCases() override {
    Tgk_StageCtrl::FreeLifeSkillAndEstateWindows();
    AdvancedSkillState = nullptr;
    FirstStall.PriceList.Clear();
    SecondStall.PriceList.Clear();
  }
  bool Send189(int sub, const std::string& body = {}) { return Send(189, Bt(sub) + body); }

  Tqel_HighLevelSkill skill;
};

TEST_F(LifeSkillCases, EventAnswersSayTheirTexts) {
  const struct {
    // Message 17 tells of a lost partner only when the id is not the own one, and answer 4 is
    // unknown and silent. An empty list of notices means that the message is accepted without a
    // word.
    int sub;
    std::string body;
    std::vector<std::string> notices;
  } cases[] = {
      {69, Bt(1) + Bt(1), {"获得一颗五行内丹"}},
      {69, Bt(1) + Bt(2), {"选择失败"}},
      {69, Bt(6) + Bt(2), {"转换失败"}},
      {71, Bt(0), {"钱庄已开锁"}},
      {61, Bt(1), {"离线练功设定成功"}},
      {61, Bt(3), {}},
      {1, Bt(3), {"你目前的资源区已经有3个了 不能在探勘了"}},
      {17, I(kFriendId) + Bt(3), {"对方断线 停止修复"}},
      {17, I(kOwnId) + Bt(3), {}},
      {17, I(kFriendId) + Bt(4), {}},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    // Emptied first so that the check at the end of the round shows that this message sent nothing
    // back.
    Drain();
    role.BankLocked = 1;
    EXPECT_TRUE(Send189(c.sub, c.body)) << c.sub;
    EXPECT_EQ(Notices(), c.notices) << c.sub << "/" << static_cast<int>(c.body[0]);
    EXPECT_TRUE(Drain().empty()) << c.sub;
    if (c.sub == 71) {
      EXPECT_EQ(role.BankLocked, 0);
    }
  }
  EXPECT_FALSE(Send189(69, Bt(1))) << "a result byte is needed";
}

TEST_F(LifeSkillCases, TheInnerPillRecordAndItsValues) {
  std::string record(29, '\0');
  // Byte i holds i + 1, so any byte found later tells where it came from: offset 7 holds 8.
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i + 1);
  ASSERT_TRUE(Send189(69, Bt(2) + record));
  EXPECT_EQ(std::string(stage.InnerPillRecord.begin(), stage.InnerPillRecord.end()), record);
  ASSERT_TRUE(Send189(69, Bt(4) + I(0x01020304)));
  // The value is written low byte first over offsets 8 to 11, so 0x01020304 puts 0x04 at 8 and
  // 0x01 at 11. Offset 7 just before it must not change.
  EXPECT_EQ(stage.InnerPillRecord[8], 0x04);
  EXPECT_EQ(stage.InnerPillRecord[11], 0x01);
  EXPECT_EQ(stage.InnerPillRecord[7], 8) << "the bonus stays";
  ASSERT_TRUE(Send189(69, Bt(3) + W(99)));
  EXPECT_EQ(stage.InnerPillRecord[7], 5) << "level 0: 0 x 6 + 5";
  // The record is taken at its full 29 bytes or not at all; 28 fail the message.
  EXPECT_FALSE(Send189(69, Bt(2) + record.substr(0, 28)));
  ASSERT_TRUE(Send189(65, I(0xFFFFFFFEu)));
  EXPECT_EQ(role.MiscRoleValue, -2);
}

TEST_F(LifeSkillCases, AnAnswerThreeOrTwoEndsTheRepairAndItsWindow) {
  for (const int answer : {2, 3}) {
    // Both flags are set in each round because the answer clears them, and message 11 opens a new
    // repair window that the answer has to remove.
    skill.RepairPending = 1;
    skill.SelfRepair = 1;
    ASSERT_TRUE(Send189(11, I(kOwnId) + I(0)));
    ASSERT_NE(RepairWindow, nullptr) << answer;
    log.Notices.clear();
    ASSERT_TRUE(Send189(17, I(kOwnId) + Bt(answer)));
    EXPECT_TRUE(log.Notices.empty()) << "the own id is not told: " << answer;
    EXPECT_EQ(RepairWindow, nullptr) << answer;
    EXPECT_EQ(skill.RepairPending, 0) << answer;
    EXPECT_EQ(skill.SelfRepair, 0) << answer;
    EXPECT_EQ(handler.ModalActive, 0) << answer;
  }
  EXPECT_FALSE(Send189(17, I(0xFFFFFFFFu) + Bt(2))) << "a negative id";
}

TEST_F(LifeSkillCases, ACraftSkillDeletedClosesTheTable) {
  role.CraftSkills[0] = CraftSkillEntry{1, 2, 3, 4};
  role.CraftSkills[1] = CraftSkillEntry{5, 6, 7, 8};
  // The two bytes are the category and skill of the first entry. The entry behind it moves up to
  // close the gap, so slot 0 becomes 5 and 6 and slot 1 is left empty.
  ASSERT_TRUE(Send189(7, Bt(1) + Bt(2)));
  EXPECT_EQ(LastNotice(), "删除成功");
  EXPECT_EQ(role.CraftSkills[0].Category, 5);
  EXPECT_EQ(role.CraftSkills[0].Skill, 6);
  EXPECT_EQ(role.CraftSkills[1].Skill, 0);
}

TEST_F(LifeSkillCases, StallPricesForMissingGoodsAndClosedStalls) {
  ASSERT_TRUE(Send189(32, W(40001) + W(9) + W(0) + W(0) + I(5)));
  EXPECT_EQ(LastNotice(), "随身摊内无此样物品");
  ASSERT_NE(ControlBar, nullptr);
  ControlBar->StallOpen = 1;
  // Closing is told by player id, so the friend's id must leave the own stall open.
  ASSERT_TRUE(Send189(47, I(kFriendId)));
  EXPECT_EQ(ControlBar->StallOpen, 1) << "another player's stall";
  ASSERT_TRUE(Send189(47, I(kOwnId)));
  EXPECT_EQ(ControlBar->StallOpen, 0);
  // 7 is an arbitrary mark: if state 1 restarted the period, the tick would be overwritten.
  ControlBar->StallPeriodTick = 7;
  ASSERT_TRUE(Send189(57, Bt(1)));
  EXPECT_EQ(ControlBar->StallPeriodState, 1);
  EXPECT_EQ(ControlBar->StallPeriodTick, 7u) << "only state 2 restarts the period";
  ASSERT_TRUE(Send189(58));
  EXPECT_EQ(ControlBar->StallExtraState, 1);
  for (int sub : {59, 60}) ASSERT_TRUE(Send189(sub, Bt(1))) << sub;
}

}  // namespace
