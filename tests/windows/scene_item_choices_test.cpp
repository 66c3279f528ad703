// The choices of scene menus, item uses and the command bar: the gun list,
// the owl, the finder, castration, the sea headquarters menu and its siege
// side, the five-element pills, the token effects, the deletion notice, the
// reconnection warning and the dock's ship purchase.
#include <gtest/gtest.h>

#include "choice_lists_fixture.h"
#include "features/arts/qel_gunbulletloaded.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/ships/ship_windows.h"
#include "features/orgs/zel_seazoneedit.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "windows/choice_answers.h"
#include "windows/gk_commandform.h"
#include "windows/gk_settingforms.h"
#include "windows/item_use.h"
#include "windows/list_popups.h"
#include "windows/qel_castrateinfo.h"

namespace {

// This fixture adds the organisation table and the advanced skill state to the shared choice-list
// world. The constructor publishes the two members through global pointers, so the destructor has
// to clear those pointers before the members are destroyed.
class SceneItemChoicesTest : public ChoiceListWorld {
 protected:
  SceneItemChoicesTest() {
    OrgTable = &orgs;
    AdvancedSkillState = &skills;
  }
  ~SceneItemChoicesTest() override {
    // The tested code opens these windows and keeps them in global pointers. The loop holds the
    // address of each global, not its value, so that it can also null it. Each form leaves the
    // handler before it is deleted, or the handler would keep a pointer to a freed form.
    for (Tgk_Form** f : {reinterpret_cast<Tgk_Form**>(&GunLoadWindow), reinterpret_cast<Tgk_Form**>(&CastrationWarning),
                         reinterpret_cast<Tgk_Form**>(&SeaBeastFeedWindow),
                         reinterpret_cast<Tgk_Form**>(&SeaBeastRewardWindow)}) {
      if (*f == nullptr) continue;
      handler.RemoveForm(*f);
      delete *f;
      *f = nullptr;
    }
    if (DockMenu != nullptr) TMir_MainSelForm::Close();
    OrgTable = nullptr;
    AdvancedSkillState = nullptr;
    SpecialWindow = nullptr;
    ItemUseState = ItemUseStateRecord{};
  }
  // Pages are numbered from 1 here and the entry is appended at the page's Length. Carry(3, 48021,
  // 0, 6) therefore writes to role.Pages[2], at the index its Length had before the call, and
  // raises Length by one.
  void Carry(int page, uint16_t id, uint16_t key = 0, uint8_t extra = 0) {
    InventoryPage& p = role.Pages[page - 1];
    InventoryEntry& e = p.Entries[p.Length++];
    e = InventoryEntry{id, key, extra, 1, 0, 0};
  }
  // The own organisation 12 holds the sea base; members fill its slots.
  Tgk_Organization& SeaBaseOrg() {
    // AddOrg gives an index, which GetByIndex turns into the organisation. Own organisation and
    // owner entry 9 both get the value 12; a test that needs an outsider overwrites the owner
    // entry afterwards.
    Tgk_Organization* o = orgs.GetByIndex(orgs.AddOrg(12));
    role.SetOrganisationId(12);
    orgs.HqOwnerIds[9] = 12;
    return *o;
  }
  Tgk_OrgManager orgs;
  Tqel_HighLevelSkill skills;
};

TEST_F(SceneItemChoicesTest, AGunWithABulletInItOpensWithoutBulletsCarried) {
  // Second key: one bullet loaded (bits 2..7), one place used (bits 10 up).
  Carry(1, 14902, (1 << 2) | (1 << 10));
  // The key of the first gun is 4 + 1024 = 1028. This second gun has key 0, so it has nothing
  // loaded and no place used.
  Carry(1, 14901, 0);
  // Item 601 adds no row: three entries are carried, but the list below has two.
  Carry(1, 601);
  command.ShowGunList();
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Caption, "请选择欲装填枪枝");
  ASSERT_EQ(command.GunRows.size(), 2u);
  EXPECT_EQ(command.GunRows[0].Capacity, 5);
  EXPECT_EQ(command.GunRows[0].Loaded, 1);
  // Free is the capacity less the places used: 5 - 1 = 4.
  EXPECT_EQ(command.GunRows[0].Free, 4);
  // With no bullets carried and none loaded, nothing can go in or come out, so the row gives a
  // notice and no window. Row 0 opens later in the test because its one bullet can be taken out.
  Click(1);  // the empty gun
  EXPECT_EQ(Notices(), std::vector<std::string>{"你身上没有子弹可装填, 这把枪也没有子弹可取出"});
  EXPECT_EQ(GunLoadWindow, nullptr);
  command.ShowGunList();
  Click(0);
  ASSERT_NE(GunLoadWindow, nullptr);
  EXPECT_TRUE(GunLoadWindow->Visible);
  // The index counts from one: the first row gives 1, not 0.
  EXPECT_EQ(command.CurrentGunIndex, 1);
  EXPECT_EQ(stage->ChosenGun.ItemId, 14902);
}

TEST_F(SceneItemChoicesTest, TheGunListIsReachedByItsOwnCodeAfterTheSharedRefusals) {
  // Bar code 2026 is another command (the page boy): only the own code
  // opens the gun list, and the refusals of every command hold for it.
  Carry(1, 14902, (1 << 2) | (1 << 10));
  Tgk_Man& own = men.OwnCharacter();
  struct Case {
    const char* name;
    int32_t map;
    uint8_t action;
    const char* notice;
  };
  const Case cases[] = {
      {"free", 1000, 0, nullptr},
      {"in jail", 1802, 0, "狱中不能使用任何指令"},
      {"jumping", 1000, 4, "轻功跳跃中,不得使用此指令"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The accepted case leaves the list open. Without this close, a refused case after it would
    // still find Showing true.
    list.CloseList();
    own.MapNumber = c.map;
    own.Action = c.action;
    command.ExecuteOwnCommand(2026);
    // A case without a notice is the accepted one, so the list must show exactly when notice is
    // null.
    EXPECT_EQ(list.Showing, c.notice == nullptr);
    EXPECT_EQ(Notices(), c.notice == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    if (c.notice == nullptr) {
      EXPECT_EQ(list.Caption, "请选择欲装填枪枝");
      EXPECT_EQ(command.LastCommand, 2026);
    }
  }
  own.Action = 0;
  own.MapNumber = 1000;
}

TEST_F(SceneItemChoicesTest, TheOwlGoesOutAndComesBackOnlyOnce) {
  Tgk_Man& own = men.OwnCharacter();
  struct Case {
    uint8_t atHome;
    int row;
    const char* notice;
    bool sent;
  };
  // Row 2 sends the owl out and needs OwlAtHome 1; row 4 calls it back and needs 0. The first two
  // cases have the wrong state for their row and are refused.
  const Case cases[] = {
      {0, 2, "你的枭已经在外面罗", false}, {1, 4, "你的枭又没有出去", false},
      {1, 2, "枭出去罗", true},            {0, 4, "枭回来罗", true},
  };
  for (const Case& c : cases) {
    own.OwlAtHome = c.atHome;
    skills.OwlErrand = 0;
    OnOwlChosen(&list, c.row);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{B({158, 51, c.row})} : std::vector<std::string>{});
    // An accepted choice stores its row as the running errand, while a refused one leaves the 0
    // set above.
    EXPECT_EQ(skills.OwlErrand, c.sent ? c.row : 0);
  }
}

TEST_F(SceneItemChoicesTest, TheFinderLooksForAnOnlinePlayerAndUsesItsItem) {
  Carry(3, 48021, 0, 6);
  // The pending item carries the same extra byte as the entry on page 3. It goes out as the last
  // byte of the message, after the id of the player found.
  ItemUseState.PendingItem.Extra = 6;
  OnFinderNameEntered(true, "Nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"此人目前不在线上"});
  AddPlayer(7001, "Bob");
  OnFinderNameEntered(false, "Bob");
  EXPECT_TRUE(Sent().empty()) << "a cancel keeps the item";
  EXPECT_EQ(role.CountItem(48021), 1);
  OnFinderNameEntered(true, "Bob");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({163, 14}) + L(7001) + B({6})});
}

TEST_F(SceneItemChoicesTest, CastrationIsForMenNotYetCastrated) {
  struct Case {
    uint8_t sex, castrated;
    const char* notice;
  };
  // Each case breaks one condition only: the first has the wrong sex but is not castrated, the
  // second has the right sex but is. The notices thus show which check refused.
  for (const Case& c : {Case{2, 0, "女生无法使用此功能"}, Case{1, 1, "你已自宫过了"}}) {
    role.Sex = c.sex;
    role.Castrated = c.castrated;
    OnCastrationRequested();
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(CastrationWarning, nullptr);
  }
  role.Sex = 1;
  role.Castrated = 0;
  OnCastrationRequested();
  ASSERT_NE(CastrationWarning, nullptr);
  EXPECT_TRUE(CastrationWarning->Visible);
}

TEST_F(SceneItemChoicesTest, SeaBaseMenuNeedsARankedMemberOrTheLeader) {
  Tgk_Organization& org = SeaBaseOrg();
  // A place in slot 8 is too low for row 1, and row 4 refuses it with a different notice because
  // it asks for the leader.
  org.Members[8] = OrgMemberSlot{kOwnId, 8};
  OnSeaBaseChosen(&list, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"组织位阶不够"});
  EXPECT_TRUE(Sent().empty());
  OnSeaBaseChosen(&list, 4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"您不是帮主,无法使用此指令"});
  // The old slot is emptied first, so that the own id stands in slot 1 alone. From there rows 1, 3
  // and 4 are all accepted.
  org.Members[8] = OrgMemberSlot{};
  org.Members[1] = OrgMemberSlot{kOwnId, 1};
  OnSeaBaseChosen(&list, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({166, 2})});
  OnSeaBaseChosen(&list, 3);
  EXPECT_NE(SeaBeastFeedWindow, nullptr);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({166, 4})});
  OnSeaBaseChosen(&list, 4);
  ASSERT_NE(SeaBeastRewardWindow, nullptr);
  EXPECT_TRUE(SeaBeastRewardWindow->Visible);
}

TEST_F(SceneItemChoicesTest, TheHeadquartersOwnMembersCannotAttack) {
  SeaBaseOrg();
  OnHqWarSideChosen(&list, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"总坛组织人员 无法加入攻方"});
  EXPECT_TRUE(Sent().empty());
  // The byte sent is not the row number: row 2, the defence, sends 1, and row 1, the attack, sends
  // 2. Row 3 sends nothing.
  OnHqWarSideChosen(&list, 2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({158, 71, 1})});
  OnHqWarSideChosen(&list, 3);
  EXPECT_TRUE(Sent().empty());
  // With 40 as the owner, the own organisation 12 no longer holds the headquarters, and the attack
  // refused above goes through.
  orgs.HqOwnerIds[9] = 40;
  OnHqWarSideChosen(&list, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({158, 71, 2})});
}

TEST_F(SceneItemChoicesTest, PillConversionListsThePillsNotHeld) {
  struct Pill {
    uint16_t id;
    const char* name;
  };
  for (const Pill& p : {Pill{37309, "Metal"}, Pill{37310, "Wood"}, Pill{37311, "Water"}, Pill{37312, "Fire"},
                        Pill{37313, "Earth"}}) {
    // The five pills take item records 40 to 44, and the id index points each id at its record:
    // 37311 gives 40 + 2 = 42.
    ItemTable[40 + (p.id - 37309)].SetId(p.id);
    ItemTable[40 + (p.id - 37309)].SetName(p.name);
    ItemIdIndex[p.id] = static_cast<uint16_t>(40 + (p.id - 37309));
  }
  ShowElementPillConversion(true);
  EXPECT_EQ(Notices(), std::vector<std::string>{"请先卸劲"});
  EXPECT_FALSE(list.Showing);
  Carry(3, 37311);
  ShowElementPillConversion(false);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Metal", "Wood", "Fire", "Earth"}));
  EXPECT_EQ(list.Context, 3);
  // Pill 3 is held and left out, so the third row is Fire, which is pill 4. The last byte sent is
  // the pill's number, not the row's.
  Click(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 175, 7, 4})});
  // With pills 2 and 4 held, every row still names its own pill.
  Carry(3, 37310);
  Carry(3, 37312);
  // Entry 0 holds pill 3, carried first. Clearing it leaves pills 2 and 4 as the held ones, and
  // the third row becomes Earth, pill 5.
  role.Pages[2].Entries[0] = InventoryEntry{};
  ShowElementPillConversion(false);
  EXPECT_EQ(list.Rows, (std::vector<std::string>{"Metal", "Water", "Earth"}));
  Click(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 175, 7, 5})});
  OnElementPillChosen(&list, 2);
  OnTokenEffectChosen(&list, 2);
  // Row 0 sends nothing, so the three direct calls leave two messages.
  OnTokenEffectChosen(&list, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 175, 1, 2}), B({49, 189, 2})}));
  // The item table and its index are global and outlive the test, so the records made above are
  // emptied again.
  for (uint16_t id = 37309; id <= 37313; ++id) {
    ItemTable[40 + (id - 37309)] = ItemRecord{};
    ItemIdIndex[id] = 0;
  }
}

TEST_F(SceneItemChoicesTest, DeletionNoticeRowsOnlyThreeAndFourAnswer) {
  list.SetBounds(280, 140, 295, 326);
  for (const char* row : {"", "", "1.我已了解角色即将被删除", "2.我要取消删角设定", "", ""}) list.AddRow(row);
  list.OnChoose = OnDeletionNoticeChosen;
  list.ChooseContext = &list;
  list.ShowList(1);
  Click(0);
  EXPECT_TRUE(list.Showing) << "an empty row has no pick box";
  // Row 2 only closes the list, while row 3 also sends the request to cancel the deletion. The
  // test's name counts these rows from one.
  Click(2);
  EXPECT_FALSE(list.Showing);
  EXPECT_TRUE(Sent().empty());
  list.ShowList(1);
  Click(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({49, 195})});
}

TEST_F(SceneItemChoicesTest, ReconnectWarningGivesTheSettingsBackTheirModalState) {
  Tgk_SpecialForm settings;
  SpecialWindow = &settings;
  handler.AddForm(&settings);
  ShowListPopupByCode(255, 108, "");
  ASSERT_TRUE(list.Showing);
  list.OkButton->OnClick();
  EXPECT_FALSE(list.Showing);
  EXPECT_EQ(handler.ModalForm, &settings);
  // The form lives on this function's stack, so it must leave the handler before the function
  // returns.
  handler.RemoveForm(&settings);
}

TEST_F(SceneItemChoicesTest, ShipSoldMeanwhileGoesBackToTheDockMenu) {
  DockMenu = new TMir_MainSelForm(3, 1);
  handler.AddForm(DockMenu);
  DockMenu->AddMarketRow(4, 2, 100, "Alpha");
  DockMenu->AddMarketRow(6, 1, 90, "Bo");
  DockMenu->Choose(0);
  // Reading the sent messages also empties them, which discards whatever the choice of the ship
  // sent.
  Sent();
  // The 5 is the length of the name that follows it. The 80 comes back in the first row,
  // right-aligned in the last four columns.
  ShowListPopupByCode(181, 107, B({2, 5}) + "Alpha" + B({0, 1, 80, 0, 2, 7}));
  ASSERT_TRUE(list.Showing);
  EXPECT_EQ(list.Rows.size(), 2u);
  EXPECT_EQ(list.Rows[0].substr(25), "  80");
  EXPECT_FALSE(list.CloseButton->Visible);
  ASSERT_TRUE(list.OkButton->Visible);
  list.OkButton->OnClick();
  EXPECT_EQ(prompt.Prompt, "请为你买下的船取名");
  EXPECT_TRUE(list.Showing) << "the list stays under the prompt";
  // Sold meanwhile: its row went, another ship is selected now.
  prompt.Prompt.clear();
  // The list still offers the ship, but row 4 is gone from the dock menu. Pressing OK now has to
  // notice this, close the list and make the dock menu modal again, without asking for a name.
  DockMenu->RemoveMarketRow(4);
  list.OkButton->OnClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{"船已售出"});
  EXPECT_FALSE(list.Showing);
  EXPECT_EQ(handler.ModalForm, DockMenu);
  EXPECT_TRUE(prompt.Prompt.empty());
}

}  // namespace
