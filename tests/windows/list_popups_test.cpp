// The list pop-ups by message code: rows from payloads, the roster and
// faction rights they honour, the requests of their rows, and payloads cut
// short.
#include "windows/list_popups.h"
#include "features/orgs/org_windows.h"

#include <gtest/gtest.h>

#include "choice_lists_fixture.h"
#include "features/orgs/gk_factionmanager.h"
#include "ui/gk_button.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"

namespace {

// Each test hands a message code, a subcode and a payload to ShowListPopupByCode, then looks at
// the shared list form, the open question and the requests sent. Sent() and Notices() empty what
// they return, so each check sees just what came since the last one. Click counts rows from 0,
// while a direct OnChoose call counts them from 1.
class ListPopupsTest : public ChoiceListWorld {
 protected:
  // The role joins faction 9, but the constructor adds no record for that faction. Tests that need
  // a duty or a master have to set one up themselves.
  ListPopupsTest() {
    FactionTable = &factions;
    role.SetFactionId(9);
  }
  // The table pointer is cleared because the table dies with the fixture. The lookup prompt is a
  // global that would outlive the test, so it leaves the modal state and the form handler before
  // it is deleted, and the null lets the next test open a fresh one.
  ~ListPopupsTest() override {
    FactionTable = nullptr;
    if (LookupPrompt != nullptr) {
      handler.SetModal(false, LookupPrompt);
      handler.RemoveForm(LookupPrompt);
      delete LookupPrompt;
      LookupPrompt = nullptr;
    }
  }
  // One warehouse record in payload order. The first three values identify the stack and come back
  // in the row name as id@key@extra; the count alone changes when items are taken.
  static std::string Item(int id, int key, int extra, int count) { return W(id) + W(key) + B({extra}) + W(count); }
  // The start of an outgoing faction request. The replies that fill the lists arrive under code
  // 191, so the two directions do not share a code.
  static std::string Faction(int kind, const std::string& data) { return B({161, kind}) + data; }
  Tgk_FactionManager factions;
};

TEST_F(ListPopupsTest, FactionItemsComeOutSortedAndAreTakenWithTheRight) {
  // The records are out of order on purpose: 602 comes first, and the two stacks of 601 with key 7
  // have their extras as 2, then 1. Sorting by id, key and extra gives counts 1, 9, 3, 5.
  const std::string data = W(4) + Item(602, 1, 0, 5) + Item(601, 7, 2, 3) + Item(601, 7, 1, 9) + Item(601, 2, 1, 1);
  ShowListPopupByCode(191, 17, data);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "按右键可输入数量");
  EXPECT_EQ(list.Left, 340);
  const std::string pad(16, ' ');
  // The name is padded to 20 columns, here 4 letters and 16 spaces, before the count.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Herb" + pad + "X 1", "Herb" + pad + "X 9", "Herb" + pad + "X 3",
                                                  "Root" + pad + "X 5"}));
  EXPECT_EQ(list.RowNames, (std::vector<std::string>{"601@2@1", "601@7@1", "601@7@2", "602@1@0"}));
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{1, 9, 3, 5}));
  // Without the right, a click takes nothing.
  Click(1);
  EXPECT_TRUE(list.Showing);
  EXPECT_TRUE(Sent().empty());

  // The own character holds duty 4 of the faction.
  factions.GetByIndex(factions.AddFaction(9))->Holders[6] = kOwnId;
  // Opening the list again from the same payload restores the counts 1, 9, 3, 5, now with the duty
  // in place.
  list.CloseList();
  ShowListPopupByCode(191, 17, data);
  Click(1);
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows[1], "Herb" + pad + "x 8") << "a single take writes a lower-case x";
  EXPECT_EQ(Sent(), std::vector<std::string>{Faction(18, W(601) + W(7) + B({1}) + W(1))});
  Click(0);  // the last one takes the row away
  // Rows, row names and values have to lose the same entry together, or later clicks would ask for
  // the wrong stack. With 601@2@1 gone, index 0 is 601@7@1.
  EXPECT_EQ(list.Rows.size(), 3u);
  EXPECT_EQ(list.RowNames[0], "601@7@1");
  EXPECT_EQ(Sent(), std::vector<std::string>{Faction(18, W(601) + W(2) + B({1}) + W(1))});
  RightClick(0);
  // The upper bound is the count left in the list, 9 less the one taken above, not the count from
  // the payload.
  EXPECT_EQ(prompt.Prompt, "请输入要提领「Herb」的数量(1..8)");
  // 20 is lowered to the 8 in stock. That empties the stack, so its row goes too and two remain.
  prompt.NumberCallback(&list, true, 20);
  EXPECT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(Sent(), std::vector<std::string>{Faction(18, W(601) + W(7) + B({1}) + W(8))});

  // No record after the count: nothing is shown.
  list.CloseList();
  // The count promises three records but the data ends inside the first. An incomplete record is
  // dropped, and a list left without rows does not open.
  ShowListPopupByCode(191, 17, W(3) + W(601));
  EXPECT_FALSE(list.Showing);
}

TEST_F(ListPopupsTest, SortKeyPadsEachValue) {
  // The fields are padded to 5, 5, 3 and 5 digits: 00601, 00007, 002, 00003. The fixed widths make
  // comparing the text the same as comparing the numbers.
  EXPECT_EQ(FactionItemSortKey(601, 7, 2, 3), "006010000700200003");
  // The extra outranks the count, so 1 with count 9 sorts before 2 with count 3.
  EXPECT_LT(FactionItemSortKey(601, 7, 1, 9), FactionItemSortKey(601, 7, 2, 3));
  // Unpadded, "9999" would sort after "10000". The other fields are at their largest on the left
  // to show that they cannot outweigh the id.
  EXPECT_LT(FactionItemSortKey(9999, 65535, 255, 65535), FactionItemSortKey(10000, 0, 0, 0));
}

TEST_F(ListPopupsTest, VoteRaisesTheCountOnceAndThenRefuses) {
  // The leading 12 becomes the total in "3/12". Each record ends with a flag telling whether the
  // player may still vote on it: 1 for Bob, 0 for Ann. The third record stops after its id and
  // gives no row.
  const std::string data = W(12) + W(0) + L(7001) + Short("Bob", 17) + B({2}) + W(3) + B({1}) + L(7002) +
                           Short("Ann", 17) + B({0}) + W(0) + B({0}) + L(7003);
  ShowListPopupByCode(191, 43, data);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Rows.size(), 2u);
  // The name fills columns 0 to 19, the next value ends at column 27, and the votes sit
  // right-aligned in the six columns from 40, which the check after the vote reads.
  EXPECT_EQ(list.Rows[0], "Bob" + std::string(17, ' ') + std::string(7, ' ') + "2" + std::string(12, ' ') + "     3/12");
  EXPECT_EQ(list.RowNames, (std::vector<std::string>{"1", "0"}));
  Click(0);
  EXPECT_TRUE(list.Showing);
  EXPECT_EQ(Answer(true), "确定要投同意开除Bob");
  EXPECT_EQ(Sent(), std::vector<std::string>{Faction(35, L(7001))});
  // The list itself raises 3 to 4 and clears the flag without waiting for a reply, which is what
  // makes the second click refuse.
  EXPECT_EQ(list.Rows[0].substr(40, 6), "     4");
  EXPECT_EQ(list.RowNames[0], "0");
  Click(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人已投过或无权投票"});
  // The refusal comes before any question is put, so there is nothing to confirm.
  EXPECT_TRUE(confirm.Question.empty());
  // Ann's flag was already 0 in the payload, so she is refused like someone voted on in this
  // session.
  Click(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人已投过或无权投票"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ListPopupsTest, GameMastersAreKnownPlayersWithIdsFrom100To300) {
  // 99 and 301 lie just outside the accepted ids, 100 and 300 on its two ends. "Nobody" is left
  // out of the roster and so has no id to test.
  AddPlayer(99, "Low");
  AddPlayer(100, "First");
  AddPlayer(300, "Last");
  AddPlayer(301, "High");
  std::string data;
  for (const char* name : {"Low", "First", "Nobody", "Last", "High"}) data += B({static_cast<int>(strlen(name))}) + name;
  // The last name claims 9 bytes but only 3 follow. Reading stops there and keeps the names before
  // it.
  ShowListPopupByCode(121, 0, data + B({9}) + "cut");
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"First", "Last"}));
  EXPECT_EQ(list.Caption, "GM上线人员");
  EXPECT_FALSE(list.HoverHighlight);
}

TEST_F(ListPopupsTest, BountyAndMentorLists) {
  // The amount is shown unsigned, so -1 reads 4294967295, right-aligned in 12 columns. Ann's
  // amount is too short for its field, so her record is dropped.
  ShowListPopupByCode(115, 0, B({3}) + "Bob" + L(-1) + B({3}) + "Ann" + W(1));
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Bob" + std::string(13, ' ') + "  4294967295"}));
  AddPlayer(7001, "Bob");
  list.CloseList();
  ShowListPopupByCode(144, 0, B({3}) + "Bob" + B({3}) + "Zed");
  // Unlike the game master list, this one keeps names the roster does not know, such as Zed. A
  // click on a known name turns it into the player's id for whispering.
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Bob", "Zed"}));
  Click(0);
  EXPECT_EQ(bar->WhisperTarget, 7001);
}

TEST_F(ListPopupsTest, LookupPromptOpensOnceWithTheFactionNames) {
  // A value other than 0 makes it visible that opening the prompt clears the pending command.
  command.PendingCommand = 3;
  ShowListPopupByCode(255, 107, W(2) + Short("Bob", 27) + Short("Ann", 27) + "cut");
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->Prompt, "请输入门派弟子的姓名");
  EXPECT_EQ(LookupPrompt->LookupList, (std::vector<std::string>{"Bob", "Ann"}));
  EXPECT_EQ(command.PendingCommand, 0);
  // While it is open, another asks changes nothing.
  TMir_TextInputForm* first = LookupPrompt;
  command.PendingCommand = 1;
  ShowListPopupByCode(255, 107, W(1) + Short("Zed", 27));
  EXPECT_EQ(LookupPrompt, first);
  // Still Bob and Ann: the payload with Zed has not replaced the names. The pending command also
  // keeps its 1, since no prompt was opened for it.
  EXPECT_EQ(LookupPrompt->LookupList.size(), 2u);
  EXPECT_EQ(command.PendingCommand, 1);
}

TEST_F(ListPopupsTest, PenaltyRowsNameTheirSetBits) {
  // The third record lacks its penalty byte and is dropped. 0x15 has bits 0, 2 and 4 set, so Ann's
  // row joins three names with commas; Bob's 0 leaves just his padded name.
  const std::string data =
      W(3) + L(1) + Short("Bob", 17) + B({0}) + L(2) + Short("Ann", 17) + B({0x15}) + L(3) + Short("Cy", 17);
  ShowListPopupByCode(191, 49, data);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Bob" + std::string(15, ' '),
                                                  "Ann" + std::string(15, ' ') + "PK 值,不准吃荤,善恶值"}));
  EXPECT_TRUE(list.OkButton->Visible);
  EXPECT_FALSE(list.CloseButton->Visible);
  // OK closes this list and also sends a faction request without data, unlike a plain close
  // button.
  list.OkButton->OnClick();
  EXPECT_FALSE(list.Showing);
  EXPECT_EQ(Sent(), std::vector<std::string>{Faction(5, "")});
  // The next list has its close button back.
  ShowListPopupByCode(255, 121, "");
  // Both buttons belong to the one list form that all pop-ups share, so each opening has to set
  // their visibility again or the penalty list's choice would carry over.
  EXPECT_TRUE(list.CloseButton->Visible);
  EXPECT_FALSE(list.OkButton->Visible);
}

TEST_F(ListPopupsTest, PardonRemovesTheRowAfterOk) {
  // After each name come the penalty kind and its amount: kind 2 with 30 for Bob, the unknown kind
  // 9 with 5 for Ann.
  const std::string data = W(2) + L(7001) + Short("Bob", 17) + B({2, 30}) + L(7002) + Short("Ann", 17) + B({9, 5});
  ShowListPopupByCode(191, 24, data);
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[0], "Bob" + std::string(17, ' ') + "无法学习武功" + std::string(8, ' ') + "30  分");
  // An unknown penalty kind repeats the row before.
  EXPECT_EQ(list.Rows[1].substr(20, 20), "无法学习武功" + std::string(8, ' '));
  Click(0);
  EXPECT_EQ(Answer(true), "确定要特赦Bob");
  // The row goes as soon as the question is answered, without waiting for the server.
  EXPECT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(Sent(), std::vector<std::string>{Faction(15, L(7001))});
}

TEST_F(ListPopupsTest, LocalMenusSendTheirCommands) {
  struct Case {
    uint8_t sub;
    int32_t line;
    std::string sent;
  } cases[] = {
      {121, 1, B({152, 175})},
      {138, 0, B({49, 133})},
      {138, 1, B({49, 181})},
      {105, 1, B({156, 66})},
  };
  for (const Case& c : cases) {
    ShowListPopupByCode(255, c.sub, "");
    ASSERT_TRUE(list.Showing) << int(c.sub);
    if (c.sub == 105) { EXPECT_EQ(list.Rows, (std::vector<std::string>{"卖    船", "买    船"})); }
    Click(c.line);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << int(c.sub);
    // Only the first two bytes are compared, as they name the command; whatever follows them is
    // not checked here.
    EXPECT_EQ(sent[0].substr(0, 2), c.sent) << int(c.sub);
  }
  // An unknown subcode opens nothing. Nor does a valid subcode under another main code: 106 works
  // with 255 but not with 181.
  ShowListPopupByCode(255, 99, "");
  EXPECT_FALSE(list.Showing);
  ShowListPopupByCode(181, 106, "");
  EXPECT_FALSE(list.Showing);
}

TEST_F(ListPopupsTest, StoreMenusOpenTheItemWindowInTheirLayouts) {
  // The medicine box (255/102) and the faction store (255/106): row 1 opens
  // the item window in its store layout (3) or faction layout (4), shown
  // without totals; the one item window, emptied before each.
  const struct {
    uint8_t sub;
    uint8_t mode;
  } cases[] = {{102, 3}, {106, 4}};
  for (const auto& c : cases) {
    // Without this the second case could pass on the window left by the first. The global is also
    // dropped at the end, before the fixture goes.
    ItemWindow.reset();
    ShowListPopupByCode(255, c.sub, "");
    ASSERT_TRUE(list.Showing) << int(c.sub);
    Click(0);
    ASSERT_NE(ItemWindow, nullptr) << int(c.sub);
    EXPECT_EQ(ItemWindow->Mode, c.mode);
    EXPECT_TRUE(ItemWindow->Shown);
    EXPECT_EQ(ItemWindow->Totals, (std::array<uint32_t, 4>{}));
  }
  ItemWindow.reset();
}

}  // namespace

namespace {

class FactionListsTest : public ListPopupsTest {
 protected:
  // The base constructor has already run, so faction 120 replaces its 9. Founding 120 makes the
  // own character its master, which carries the right to take from the warehouse and to merge.
  FactionListsTest() {
    role.SetFactionId(120);
    factions.FoundFaction(kOwnId, 120, "Own");
    factions.FoundFaction(7001, 130, "Other");
    factions.FoundFaction(7002, 50, "Old");
  }
};

TEST_F(FactionListsTest, TypedWarehouseTakesAreLoweredToTheStockAndWriteACapitalX) {
  // An empty `rows` means the stack was used up and its row removed; an empty `sent` means nothing
  // was asked of the server.
  struct Case {
    const char* what;
    bool ok;
    int32_t typed;
    std::vector<std::string> sent;
    std::vector<std::string> rows;
  };
  const std::string pad(16, ' ');
  const std::vector<Case> cases = {
      {"more than stored", true, 25, {Faction(18, W(601) + W(7) + B({1}) + W(10))}, {}},
      {"some", true, 3, {Faction(18, W(601) + W(7) + B({1}) + W(3))}, {"Herb" + pad + "X7"}},
      {"none", true, 0, {}, {"Herb" + pad + "X 10"}},
      {"unreadable", true, -1, {}, {"Herb" + pad + "X 10"}},
      {"cancelled", false, 5, {}, {"Herb" + pad + "X 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowListPopupByCode(191, 17, W(1) + Item(601, 7, 1, 10));
    RightClick(0);
    // Highlighting is off while the prompt is open and has to return on each way out, including a
    // cancel or an unreadable number.
    EXPECT_FALSE(list.HoverHighlight);
    prompt.NumberCallback(prompt.Context, c.ok, c.typed);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(list.Rows, c.rows);
    EXPECT_TRUE(list.HoverHighlight);
    EXPECT_EQ(handler.ModalForm, &list) << "the list is modal again";
    list.CloseList();
  }
}

TEST_F(FactionListsTest, JailedMembersReadInGbk) {
  ShowListPopupByCode(191, 24, W(1) + L(7001) + Short("Bob", 17) + B({1, 30}));
  ASSERT_EQ(list.Rows.size(), 1u);
  // Three characters take six bytes in GBK, so a length of 6 from column 20 covers the whole word.
  EXPECT_EQ(list.Rows[0].substr(20, 6), "关监狱");
}

TEST_F(FactionListsTest, MergeListNamesPlayerMadeFactionsAndRefusesTheOwn) {
  command.ExecuteCommand(3018);
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "自创门派名单");
  // Faction 50 is in the table too but is left out, while 120 and 130 are listed.
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"Own", "Other"}));
  list.OnChoose(list.ChooseContext, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"别闹了！"});
  EXPECT_TRUE(Sent().empty());
  list.OnChoose(list.ChooseContext, 2);
  // The request carries 7001, the master of the chosen faction, not its number 130.
  EXPECT_EQ(Sent(), std::vector<std::string>{B({158, 58}) + L(7001)});
  // Not the master: the command opens nothing.
  list.CloseList();
  factions.SetMaster(120, 7003);
  command.ExecuteCommand(3018);
  EXPECT_FALSE(list.Showing);
}

TEST_F(FactionListsTest, MergeInvitationsFromKnownMastersAreAsked) {
  AddPlayer(7001, "Bob");
  // A new character has 门派并派 off: the invitation is dropped unasked.
  stage->HandleSectMergeInvite(67, L(7001));
  EXPECT_TRUE(confirm.Question.empty());
  settings.SpecialOptions[Tgk_GameSet::FactionMergeOption] = 1;
  // Refusing is also answered: the last byte is 1 for yes and 2 for no.
  for (const auto& [ok, answer] : std::vector<std::pair<bool, int>>{{true, 1}, {false, 2}}) {
    stage->HandleSectMergeInvite(67, L(7001));
    EXPECT_EQ(Answer(ok), "Bob邀你合并门派");
    EXPECT_EQ(Sent(), std::vector<std::string>{B({158, 59, answer})});
  }
  // An unknown inviter, or the questions switched off: nothing asked.
  stage->HandleSectMergeInvite(67, L(7009));
  settings.SpecialOptions[Tgk_GameSet::FactionMergeOption] = 0;
  stage->HandleSectMergeInvite(67, L(7001));
  EXPECT_TRUE(confirm.Question.empty());
}

}  // namespace

namespace {

TEST_F(ListPopupsTest, ChildInnerForceThresholdIsBoundedByTheOwnMaximum) {
  role.InnerForceMax = 300;
  struct Case {
    bool ok;
    int32_t n;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  // The maximum itself is accepted and 301 is too much. A negative number gets the same notice,
  // while 0 and a cancel end silently.
  const std::vector<Case> cases = {{true, 300, {B({164, 21}) + L(300)}, {}},
                                   {true, 301, {}, {"数量过多"}},
                                   {true, -5, {}, {"数量过多"}},
                                   {true, 0, {}, {}},
                                   {false, 20, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    list.CloseList();
    ShowListPopupByCode(255, 113, "");
    ASSERT_EQ(list.Rows.size(), 3u);
    list.OnChoose(list.ChooseContext, 2);
    EXPECT_FALSE(prompt.NumberCallback) << "the refill value row has no action";
    list.OnChoose(list.ChooseContext, 3);
    ASSERT_EQ(prompt.Prompt, "设定补内力的最低值");
    prompt.NumberCallback(prompt.Context, c.ok, c.n);
    // The callback is cleared so that the next case can tell whether choosing row 2 has set one.
    prompt.NumberCallback = nullptr;
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Notices(), c.notices);
  }
}

}  // namespace
