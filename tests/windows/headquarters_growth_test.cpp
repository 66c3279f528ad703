// The headquarters' growth windows: the holy beast's window, its feeding
// window and fee input, the forge menu with the necklace's attribute
// upgrade, and the guardian-god windows with their point distribution.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bank_fixture.h"
#include "features/growth/dov_god_angel.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/growth/dov_weappoweradd.h"
#include "features/growth/dov_zonecompound.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/growth/growth_windows.h"
#include "features/growth/inputeditform.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/pets/dov_newholy.h"
#include "stage/gk_stagectrl.h"
#include "ui/widget_text.h"

namespace {

// Every test here runs against its own stage and organisation table, which the constructor
// installs in the global pointers, and against item records written into the shared item table.
// Windows register themselves in globals too, so the destructor closes whatever a test leaves open
// before it takes the records and the pointers away again.
class HeadquartersGrowthTest : public ItemServicesTest {
 protected:
  HeadquartersGrowthTest() {
    GameStage = &stage;
    OrgTable = &orgs;
    // Feed items on page 4, the headquarters' necklaces (page 2) and
    // stones (page 4), the rings, and the god items.
    Add(40101, 34, "神兽饲料");
    // Kind 34 puts the feed on inventory page 4, which the feeding tests rely on when they read
    // the grid.
    Add(40102, 34, "朱雀饲料");
    for (uint16_t id = 24034; id <= 24038; ++id) Add(id, 10, "总坛项链");
    for (uint16_t id = 44037; id <= 44041; ++id) Add(id, 34, "属性石");
    for (uint16_t id : {23055, 23062}) Add(id, 13, "总坛戒指");
    for (uint16_t id : {37185, 44091, 44093}) Add(id, 21, "供品");
    Record(40101).SetEffect(0, 8004, 0);
    Record(40102).SetEffect(0, 8002, 0);
    // 9607 counts as a headquarters map and its beast is entry 2 of the stage's table, hence
    // Beast(2, ...) throughout. Tests of the refusal elsewhere move the player to map 1000.
    Own().MapNumber = 9607;
  }
  // Closing clears a window's global, so each pointer is tested first; a test may have closed any
  // of them already. The deferred work then runs while the stage, the organisations and the item
  // records are still in place.
  ~HeadquartersGrowthTest() override {
    if (HolyBeastWindow != nullptr) HolyBeastWindow->Close();
    if (HolyFeedingWindow != nullptr) HolyFeedingWindow->Close();
    if (FeeInputWindow != nullptr) FeeInputWindow->Close();
    if (ForgeMenu != nullptr) ForgeMenu->Close();
    if (NecklaceUpgradeWindow != nullptr) NecklaceUpgradeWindow->Close();
    if (WeaponAttributeWindow != nullptr) WeaponAttributeWindow->CloseForm();
    if (GodWindow != nullptr) GodWindow->Close();
    if (GodPointWindow != nullptr) GodPointWindow->Close();
    handler.ApplyDeferred();
    // Add gives out table places in order, so position i in added_ belongs to index kFirstIndex +
    // i. Both tables are global and outlive the test; an entry left behind would be seen by the
    // next one.
    for (size_t i = 0; i < added_.size(); ++i) {
      ItemIdIndex[added_[i]] = 0;
      ItemTable[kFirstIndex + i] = ItemRecord{};
    }
    // The globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    OrgTable = nullptr;
    GameStage = nullptr;
  }
  static constexpr uint16_t kFirstIndex = 200;
  // The next free place is 200 plus the number added so far: 40101 gets 200, 40102 gets 201, 24034
  // gets 202. The id is appended only after the index is taken. Adding one id twice would leave
  // its index on the later record.
  void Add(uint16_t id, uint8_t kind, const char* name) {
    const auto index = static_cast<uint16_t>(kFirstIndex + added_.size());
    ItemRecord& r = ItemTable[index];
    r = ItemRecord{};
    r.SetId(id);
    r.SetKind(kind);
    r.SetWeight(1);
    r.SetName(name);
    ItemIdIndex[id] = index;
    added_.push_back(id);
  }
  // Overwrites one entry whole, in the order line, level, feed, sprite. A window copies level and
  // feed when it is built, so call this before creating the window, or before the call that reads
  // the table again.
  void Beast(int index, uint8_t line, uint8_t level, int32_t feed, int32_t sprite = 44020) {
    stage.HolyBeastTable[static_cast<size_t>(index)] = {line, level, feed, sprite};
  }
  // Slot 1 is the leader's. Lead(true) puts the player there and the stranger 99 in slot 2;
  // Lead(false) swaps them. Each call adds another organisation, so tests that address index 0
  // call it once.
  void Lead(bool leader) {
    Tgk_Organization& o = *orgs.GetByIndex(orgs.AddOrg(12));
    o.Members[1] = {leader ? Own().Id : 99, Tgk_Organization::SlotRank(1)};
    o.Members[2] = {leader ? 99 : Own().Id, Tgk_Organization::SlotRank(2)};
    role.SetOrganisationId(12);
  }
  // Replaces ForgeMenu without closing an earlier menu, so call it only when none is open. The
  // handler gets the form as well, as it would in play.
  Tdov_ZoneCompound_Pop& Menu() {
    ForgeMenu = new Tdov_ZoneCompound_Pop();
    handler.AddForm(ForgeMenu);
    return *ForgeMenu;
  }
  // Pages are counted from 1 here and from 0 in Cells. Empty cells, with id 0, are skipped and the
  // cell order is kept, so a result can be compared with a plain list of ids.
  std::vector<uint16_t> Listed(TMir_Grid& g, int page) {
    std::vector<uint16_t> ids;
    for (const GridCell& c : g.Cells[static_cast<size_t>(page - 1)])
      if (c.ItemId != 0) ids.push_back(static_cast<uint16_t>(c.ItemId));
    return ids;
  }
  // Guardian-god records as the stage keeps them.
  static std::string God(uint8_t kind, std::array<uint8_t, 6> effects, uint8_t piety, uint8_t points,
                         uint8_t flowers, int32_t possession = 0) {
    // A record is 24 bytes: kind at 0, the six effects at 2 to 7, the experience at 8, piety,
    // points and flowers at 9 to 11, and a four-byte possession value at 20. The rest stays zero.
    // Records are joined end to end, so a second one starts at byte 24.
    std::string r(24, '\0');
    r[0] = static_cast<char>(kind);
    r[1] = 3;
    std::memcpy(&r[2], effects.data(), 6);
    // The fixed 40 is what the window draws as "40/100".
    r[8] = 40;
    r[9] = static_cast<char>(piety);
    r[10] = static_cast<char>(points);
    r[11] = static_cast<char>(flowers);
    std::memcpy(&r[20], &possession, 4);
    return r;
  }

  Tgk_StageCtrl stage;
  Tgk_OrgManager orgs;
  // Ids in the order they were added; the position gives the table index, so nothing may be
  // removed or reordered.
  std::vector<uint16_t> added_;
};

// ---- the beast window ----------------------------------------------------------

TEST_F(HeadquartersGrowthTest, BeastBarByLevelAndFeedValue) {
  // The level 1 rows fit whole steps of 13 at two pixels each: 12 gives no step, 13 gives one and
  // a width of 2, and 1500 gives 115 steps, or 230, which is held to 229. Negative feed draws no
  // bar but keeps its sign in the text. Level 5 ignores the feed and shows a full bar with 375000;
  // level 0 has no bar.
  const struct {
    uint8_t level;
    int32_t feed, bar, shown;
  } cases[] = {{1, 1500, 229, 1500}, {1, 13, 2, 13},       {1, 12, 0, 12},          {1, 0, 0, 0},
               {1, -40, 0, -40},     {2, 6500, 200, 6500}, {4, 326000, 200, 326000}, {5, 10, 229, 375000},
               {0, 5000, 0, 5000}};
  for (const auto& c : cases) {
    Beast(2, 1, c.level, c.feed);
    Tdov_NewHoly w(2);
    EXPECT_EQ(w.BarWidth(), c.bar) << int(c.level) << " " << c.feed;
    EXPECT_EQ(w.FeedText(), "Exp:" + std::to_string(c.shown)) << int(c.level);
  }
  Beast(2, 1, 1, 1500);
  Tdov_NewHoly w(2);
  EXPECT_EQ(w.FeedValue / 13, 115);
  // Padding places the upper limit at the bar's right end: one character, 21 spaces and four
  // digits make the 26 checked next.
  EXPECT_EQ(w.ThresholdText(), "0" + std::string(21, ' ') + "1500");
  EXPECT_EQ(w.ThresholdText().size(), 26u);
  // The text follows the window's own Level, not the stage's table, so changing the field is
  // enough. At level 5 the leading 0 and the padding are gone.
  w.Level = 5;
  EXPECT_EQ(w.ThresholdText(), "375000");
}

TEST_F(HeadquartersGrowthTest, BeastAnimatesOnItsIntervalAndStandsWhereItsSpriteSays) {
  Surface screen(800, 600);
  // 44030 and 44031 are neighbours with different intervals, so they pin the upper end of the
  // slower range.
  const struct {
    int32_t sprite;
    uint32_t interval;
  } cases[] = {{44001, 100}, {44016, 200}, {44030, 200}, {44031, 100}};
  for (const auto& c : cases) {
    Beast(2, 1, 1, 0, c.sprite);
    Tdov_NewHoly w(2);
    // Starting from a known tick makes the first draw see no time passed, and the second see
    // exactly one interval.
    w.LastFrameTick = FrameNow;
    w.DrawBody(screen);
    EXPECT_EQ(w.Frame, 0) << c.sprite;
    At(FrameNow + c.interval);
    w.DrawBody(screen);
    EXPECT_EQ(w.Frame, 0) << "exactly the interval is not more " << c.sprite;
    // Every round moves the clock just past the interval, so each draw is due for a step. A draw
    // advances one frame however late it comes; the first round is already two intervals behind,
    // and a catch-up of several frames would not end on 0.
    for (int i = 1; i <= 10; ++i) {
      At(FrameNow + c.interval + 1);
      w.DrawBody(screen);
    }
    EXPECT_EQ(w.Frame, 0) << "ten steps come back to frame 0 " << c.sprite;
  }
  // Neighbouring sprites stand in different places: 41391 and 41392 differ by 30 in y, 44038 and
  // 44039 by 10 in x. The position therefore belongs to the single sprite and cannot be taken from
  // the one beside it.
  const struct {
    uint32_t sprite;
    int32_t x, y;
  } spots[] = {{41391, 320, 340}, {41392, 320, 370}, {44027, 280, 430}, {44046, 320, 400},
               {44070, 350, 400}, {44038, 340, 420}, {44039, 330, 420}, {44057, 340, 400}};
  for (const auto& s : spots) {
    // No row expects 0, so an output that is never written fails the test.
    int32_t x = 0, y = 0;
    Tdov_NewHoly::BeastPosition(s.sprite, x, y);
    EXPECT_EQ(x, s.x) << s.sprite;
    EXPECT_EQ(y, s.y) << s.sprite;
  }
}

TEST_F(HeadquartersGrowthTest, FeedButtonOpensTheFeedingWindowAndClosesTheBeast) {
  Beast(2, 2, 1, 100);
  HolyBeastWindow = new Tdov_NewHoly(2);
  handler.AddForm(HolyBeastWindow);
  HolyBeastWindow->Activate();
  // The two presses share y and differ in x only, so the button's left edge lies between 399 and
  // 410.
  HolyBeastWindow->MouseDown(1, 399, 410);
  EXPECT_NE(HolyBeastWindow, nullptr) << "beside the button";
  HolyBeastWindow->MouseDown(1, 410, 410);
  // The press clears the global before it returns, so nothing may go through the beast window's
  // pointer after it.
  EXPECT_EQ(HolyBeastWindow, nullptr);
  ASSERT_NE(HolyFeedingWindow, nullptr);
  EXPECT_TRUE(HolyFeedingWindow->Visible);
}

// ---- feeding ---------------------------------------------------------------------

TEST_F(HeadquartersGrowthTest, FeedItemsSuitTheirLineOrEveryLine) {
  // The expectations below read page 4 of the grid; if the feed were filed elsewhere they would
  // compare the wrong page.
  ASSERT_EQ(ItemPage(40101), 4);
  Give(40101, 1);
  Give(40102, 1);
  // Plain goods, which no row below expects in the list.
  Give(40001, 1);
  OpenHolyFeeding();
  Tdov_HolyGrowItem& w = *HolyFeedingWindow;
  const struct {
    uint8_t line;
    std::vector<uint16_t> listed;
  } cases[] = {{1, {40101}}, {2, {40101, 40102}}, {3, {40101}}};
  for (const auto& c : cases) {
    Beast(2, c.line, 1, 0);
    w.FillList();
    EXPECT_EQ(Listed(*w.Grid, 4), c.listed) << int(c.line);
  }
  // Off the headquarters maps the list is left as it is.
  Own().MapNumber = 1000;
  // The table is changed as well, so only the map can be the reason that nothing is filled.
  Beast(2, 1, 1, 0);
  w.FillList();
  EXPECT_EQ(Listed(*w.Grid, 4), std::vector<uint16_t>{40101}) << "the last fill stays";
  // The player is still on map 1000 here: even the feed that suits every line is no feed item away
  // from the headquarters.
  EXPECT_FALSE(Tdov_HolyGrowItem::IsFeedItem(40101));
}

TEST_F(HeadquartersGrowthTest, FeedingAsksAnAmountWithinTheEntries) {
  Beast(2, 2, 1, 0);
  // Two entries share the second key 5 and one has 6. The click names id and key, so only the
  // first two count, and the prompt offers 1..2.
  Give(40102, 5);
  Give(40102, 5);
  Give(40102, 6);
  OpenHolyFeeding();
  Tdov_HolyGrowItem& w = *HolyFeedingWindow;
  w.ItemClick(40102, 5);
  EXPECT_EQ(w.EntryCount, 2);
  EXPECT_EQ(w.PromptOpen, 1);
  EXPECT_EQ(prompt.Prompt, "请输入要喂养「朱雀饲料」物品的数量(1..2)");
  // The shared prompt is narrowed to five characters while it asks for the amount. The loop below
  // checks that each answer puts it back to 16, since other questions use the same prompt.
  EXPECT_EQ(prompt.TextEditor->MaxLength, 5);
  Drain();
  // Cancelling, one more than the two entries, and zero: all three get the same notice and leave
  // nothing to send.
  const struct {
    bool ok;
    int32_t n;
  } refused[] = {{false, -1}, {true, 3}, {true, 0}};
  for (const auto& r : refused) {
    log.Notices.clear();
    w.ItemClick(40102, 5);
    AnswerNumber(r.ok, r.n);
    EXPECT_TRUE(Noticed("请输入正确数量")) << r.n;
    EXPECT_EQ(w.PromptOpen, 0);
    EXPECT_EQ(prompt.TextEditor->MaxLength, 16);
    EXPECT_TRUE(Drain().empty());
    // The next round uses w again, so the test has to stop here if the window has gone.
    ASSERT_EQ(HolyFeedingWindow, &w) << "a bad amount leaves the window open";
  }
  w.ItemClick(40102, 5);
  AnswerNumber(true, 2);
  // Two command bytes, then the item id and the amount as words. The second key that chose the
  // entries is not sent.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x9B) + Bt(0x22) + W(40102) + W(2)});
  EXPECT_EQ(HolyFeedingWindow, nullptr);
}

TEST_F(HeadquartersGrowthTest, FeeInputSendsUpToTenThousand) {
  // "left" is what the editor holds afterwards. Text that is empty, not a number or above the
  // limit empties it; "0" is turned down silently and stays. 10000 is still accepted and 10001 is
  // not.
  const struct {
    const char* text;
    const char* notice;
    std::string sent;
    bool open;
    const char* left;
  } cases[] = {
      {"", "请输入正确数字", "", true, ""},
      {"12a", nullptr, "", true, ""},
      {"0", nullptr, "", true, "0"},
      {"10001", "喂养单位值不可大于 1 万", "", true, ""},
      {"10000", nullptr, Bt(0x9B) + Bt(0x20) + I(10000), false, ""},
  };
  for (const auto& c : cases) {
    log.Notices.clear();
    ASSERT_TRUE(OpenGrowthWindow("TInputEditForm:1", 0));
    ASSERT_NE(FeeInputWindow, nullptr);
    TInputEditForm& w = *FeeInputWindow;
    EXPECT_EQ(handler.ModalForm, &w);
    w.Editor->SetText(c.text);
    w.OkClick();
    EXPECT_EQ(Notices(), c.notice != nullptr ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.text;
    const std::vector<std::string> sent = Drain();
    // An empty "sent" stands for no message at all, not for an empty message.
    EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << c.text;
    EXPECT_EQ(FeeInputWindow != nullptr, c.open) << c.text;
    // w refers to the open window, so it may be read and closed only while the global still points
    // to it. After the accepted amount it is gone.
    if (FeeInputWindow != nullptr) {
      EXPECT_EQ(w.Editor->Text, c.left) << c.text;
      w.Close();
    }
    handler.ApplyDeferred();
  }
}

// ---- the forge menu ------------------------------------------------------------

TEST_F(HeadquartersGrowthTest, BeastUpgradeIsTheLeadersAndKeepsTheMenu) {
  Lead(true);
  Tdov_ZoneCompound_Pop& m = Menu();
  Tdov_ZoneCompound_Pop::RunOption(&m, 2);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x9B) + Bt(0x1F) + Bt(0x03)});
  EXPECT_EQ(ForgeMenu, &m) << "the menu stays for another choice";
  // Lead ran once, so index 0 is the organisation in use. The ranks are swapped under the open
  // menu, which shows that leadership is read at each choice and not when the menu opens. This
  // time the refusal closes the menu.
  orgs.GetByIndex(0)->Members[1].Id = 99;
  orgs.GetByIndex(0)->Members[2].Id = Own().Id;
  Tdov_ZoneCompound_Pop::RunOption(&m, 2);
  EXPECT_TRUE(Noticed("您不是帮主,无法使用此指令"));
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(ForgeMenu, nullptr);
}

TEST_F(HeadquartersGrowthTest, BeastWindowLineNeedsAnUpgradedBeastOnAHeadquartersMap) {
  Own().MapNumber = 1000;
  Tdov_ZoneCompound_Pop& m = Menu();
  Tdov_ZoneCompound_Pop::RunOption(&m, 3);
  EXPECT_EQ(ForgeMenu, &m) << "off the headquarters maps the menu stays";
  Own().MapNumber = 9607;
  Beast(2, 0, 1, 0);
  Tdov_ZoneCompound_Pop::RunOption(&m, 3);
  EXPECT_TRUE(Noticed("圣兽尚未升级"));
  EXPECT_EQ(HolyBeastWindow, nullptr);
  EXPECT_EQ(ForgeMenu, nullptr);
  EXPECT_TRUE(Drain().empty());
  Beast(2, 3, 4, 900);
  // The refusal closed the earlier menu, so a new one is needed. The request goes out and the
  // window opens in the same call, with the level taken from the stage's table and not from an
  // answer.
  Tdov_ZoneCompound_Pop::RunOption(&Menu(), 3);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x9B) + Bt(0x21)});
  ASSERT_NE(HolyBeastWindow, nullptr);
  EXPECT_EQ(HolyBeastWindow->Level, 4);
  EXPECT_EQ(handler.ModalForm, HolyBeastWindow);
  EXPECT_EQ(ForgeMenu, nullptr);
}

TEST_F(HeadquartersGrowthTest, RingClaimTestsTheRingsOfTheBeastsLevel) {
  // A claim is refused by a ring already carried. At level 1 either ring does so. At level 5 a
  // player carrying 23055 may still claim, and only 23062 brings the notice. On map 9603 nothing
  // is sent and nothing is said.
  const struct {
    int32_t map;
    uint8_t level;
    uint16_t carried;
    bool sent;
    bool notice;
  } cases[] = {
      {9603, 1, 0, false, false},      // no ring on the first five maps
      {9607, 1, 0, true, false},       {9607, 1, 23055, false, true}, {9607, 1, 23062, false, true},
      {9607, 5, 23055, true, false},   // at level 5 only the second ring counts
      {9607, 5, 23062, false, true},
  };
  for (const auto& c : cases) {
    // The previous case's ring would otherwise still be carried and decide this one.
    for (InventoryPage& page : role.Pages) page = InventoryPage{};
    log.Notices.clear();
    if (c.carried != 0) Give(c.carried, 1);
    Own().MapNumber = c.map;
    Beast(2, 1, c.level, 0);
    Tdov_ZoneCompound_Pop::RunOption(&Menu(), 4);
    EXPECT_EQ(ForgeMenu, nullptr) << "closed in every case";
    EXPECT_EQ(Drain(), c.sent ? std::vector<std::string>{Bt(148) + Bt(20)} : std::vector<std::string>{})
        << c.map << " " << c.carried;
    EXPECT_EQ(Noticed("已领过总坛戒指"), c.notice) << c.map << " " << c.carried;
    handler.ApplyDeferred();
  }
}

TEST_F(HeadquartersGrowthTest, MenuLinesAndTheirWindows) {
  Tdov_ZoneCompound_Pop& m = Menu();
  EXPECT_EQ(m.LineAt(m.Left + 20, m.Top + 45), 0);
  EXPECT_EQ(m.LineAt(m.Left + 20, m.Top + 45 + 25 * 5), 5);
  EXPECT_EQ(m.LineAt(m.Left + 10, m.Top + 45), -1);
  EXPECT_EQ(m.LineAt(m.Left + 20, m.Top + 30), -1);
  m.MouseDown(1, m.Left + 20, m.Top + 200);
  EXPECT_EQ(ForgeMenu, nullptr) << "a press on no line closes";
  // The press closed the first menu, so m must not be used any more.
  Tdov_ZoneCompound_Pop& m2 = Menu();
  m2.MouseDown(1, m2.Left + 20, m2.Top + 45 + 25 * 5);
  EXPECT_EQ(ForgeMenu, nullptr);
  ASSERT_NE(WeaponAttributeWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, WeaponAttributeWindow);
  WeaponAttributeWindow->CloseForm();
  Tdov_ZoneCompound_Pop::RunOption(&Menu(), 1);
  EXPECT_NE(NecklaceUpgradeWindow, nullptr);
  EXPECT_EQ(ForgeMenu, nullptr);
}

// ---- the necklace's attribute upgrade ------------------------------------------------

TEST_F(HeadquartersGrowthTest, NecklaceUpgradeListsTheMapsPairAndCompoundsBoth) {
  // The player carries all five necklaces and all five stones, so a list with one of each can only
  // come from the map's choice. The different keys and extras, 1 and 7 against 2 and 8, later show
  // which item fills which part of the message.
  for (uint16_t id = 24034; id <= 24038; ++id) Give(id, 1, 7);
  for (uint16_t id = 44037; id <= 44041; ++id) Give(id, 2, 8);
  // A stone's id is its necklace's plus 20003: 24036 goes with 44039. Map 9608 shares the pair of
  // 9603, and both 9610 and 9612 use the last pair.
  const struct {
    int32_t map;
    uint16_t necklace, stone;
  } maps[] = {{9601, 24034, 44037}, {9603, 24036, 44039}, {9608, 24036, 44039},
              {9610, 24038, 44041}, {9612, 24038, 44041}};
  for (const auto& c : maps) {
    Own().MapNumber = c.map;
    OpenNecklaceUpgrade();
    Tdov_ZoneCompound& w = *NecklaceUpgradeWindow;
    EXPECT_EQ(Listed(*w.List, 2), std::vector<uint16_t>{c.necklace}) << c.map;
    EXPECT_EQ(Listed(*w.List, 4), std::vector<uint16_t>{c.stone}) << c.map;
    w.Close();
    // Finishes the close before the next map opens a new window through the same global.
    handler.ApplyDeferred();
  }
  Own().MapNumber = 9603;
  OpenNecklaceUpgrade();
  Tdov_ZoneCompound& w = *NecklaceUpgradeWindow;
  EXPECT_EQ(handler.ModalForm, &w);
  // Each place takes only its own kind. The stone offered as a necklace and the necklace offered
  // as a stone are refused, and the right way round is then accepted.
  EXPECT_FALSE(w.NecklaceEntering(44039, 2, 8));
  EXPECT_TRUE(Noticed("属性不合"));
  EXPECT_FALSE(w.StoneEntering(24036, 1, 7));
  EXPECT_TRUE(w.NecklaceEntering(24036, 1, 7));
  EXPECT_TRUE(w.StoneEntering(44039, 2, 8));
  // The necklace moved back empties its record: compound sends nothing.
  EXPECT_TRUE(w.ListItemEntering(24036));
  // Only the necklace's record is emptied; the stone stays, so the compound below has one half of
  // its pair.
  EXPECT_EQ(w.Necklace.ItemId, 0);
  EXPECT_EQ(w.Stone.ItemId, 44039);
  Drain();
  w.CompoundClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(NecklaceUpgradeWindow, nullptr) << "closed without a request";
  handler.ApplyDeferred();
  OpenNecklaceUpgrade();
  NecklaceUpgradeWindow->NecklaceEntering(24036, 1, 7);
  NecklaceUpgradeWindow->StoneEntering(44039, 2, 8);
  NecklaceUpgradeWindow->CompoundClick();
  // Two command bytes, then id, second key and extra of the necklace, followed by the same three
  // of the stone.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x96) + Bt(0xC8) + W(24036) + W(1) + Bt(7) + W(44039) + W(2) +
                                              Bt(8)});
  EXPECT_EQ(NecklaceUpgradeWindow, nullptr);
}

// ---- the guardian gods ----------------------------------------------------------------

TEST_F(HeadquartersGrowthTest, GodEffectsShowTheirValues) {
  // Each row has its own factor: 12 x 7 = 84, 12 x 11 = 132, 12 x 0.4 = 4.8%, 12 x 0.3 = 3.6%.
  // Percent rows keep one decimal even for a whole number, as in 10.0%, but zero is shown as plain
  // "0%".
  const struct {
    int row;
    uint8_t v;
    const char* shown;
  } cases[] = {{1, 12, "84"},  {2, 12, "132"}, {3, 12, "4.8%"}, {3, 0, "0%"},    {4, 25, "10.0%"},
               {5, 12, "3.6%"}, {6, 1, "0.3%"}, {6, 0, "0%"},    {1, 0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(GodEffectText(c.row, c.v), c.shown) << c.row << " " << int(c.v);
  EXPECT_EQ(TDov_God_Angel::ExperienceBar(100), 152);
  EXPECT_EQ(TDov_God_Angel::ExperienceBar(0), 0);
}

TEST_F(HeadquartersGrowthTest, GodItemOpensTheWindowOfItsSlot) {
  // One record's kind equals the slot number and the other's does not, so taking the slot for a
  // kind and taking it for a position would lead to different gods; the drawn name tells them
  // apart.
  stage.EventRecords = God(2, {}, 50, 0, 0) + God(5, {}, 50, 0, 0);
  stage.GuardianGodSlot = 2;
  ASSERT_TRUE(OpenGrowthWindow("TDov_God_Angel", 0));
  ASSERT_NE(GodWindow, nullptr);
  EXPECT_EQ(handler.ModalForm, GodWindow);
  std::vector<std::string> drawn;
  // The observer holds a reference to a local vector, so it is removed straight after painting,
  // before anything else can draw through it.
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d.Text); };
  GodWindow->Paint(screen);
  WidgetTextObserver = nullptr;
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "花  神"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "40/100"), drawn.end());
}

TEST_F(HeadquartersGrowthTest, GodActionsAndTheirRefusals) {
  using Action = void (TDov_God_Angel::*)();
  // One row per press: setup changes the state described by the name, then the button's method
  // runs. An empty "sent" means no message, a null notice means silence, and "closes" tells
  // whether the window goes with the press.
  const struct {
    const char* name;
    Action act;
    std::function<void()> setup;
    std::string sent;
    const char* notice;
    bool closes;
  } cases[] = {
      {"offer without items", &TDov_God_Angel::OfferClick, [] {}, "", "无物品可供奉", false},
      {"flowers at 9", &TDov_God_Angel::FlowerClick,
       [this] {
         // The flower item is handed over so that only the count of 9 can be the reason for the
         // refusal.
         Give(37185, 1);
         stage.EventRecords = God(1, {}, 85, 3, 9);
       },
       "", "已超过供奉次数", false},
      {"flowers without 37185", &TDov_God_Angel::FlowerClick, [] {}, "", "无物品可供花", false},
      {"follow", &TDov_God_Angel::FollowClick, [] {}, Bt(0x31) + Bt(0x8F) + Bt(1), nullptr, true},
      {"follow with one following", &TDov_God_Angel::FollowClick, [this] { Own().FollowingGod = 4; }, "",
       "已有守护神跟随中", false},
      {"unfollow another", &TDov_God_Angel::UnfollowClick, [this] { Own().FollowingGod = 4; }, "",
       "非跟随之守护神", false},
      {"unfollow", &TDov_God_Angel::UnfollowClick, [this] { Own().FollowingGod = 1; },
       Bt(0x31) + Bt(0x90) + Bt(1), nullptr, true},
      {"possess", &TDov_God_Angel::PossessClick, [] {}, Bt(0x31) + Bt(0x91) + Bt(1), nullptr, true},
      {"possess at 79", &TDov_God_Angel::PossessClick, [this] { stage.EventRecords = God(1, {}, 79, 3, 0); }, "",
       "虔诚度不足，神力附体失败。", false},
      {"possess while possessed", &TDov_God_Angel::PossessClick,
       [this] { stage.EventRecords = God(1, {}, 85, 3, 0, 5); }, "", nullptr, false},
      {"end a possession that does not run", &TDov_God_Angel::EndPossessionClick,
       [this] { Own().PossessingGod = 1; }, "", nullptr, false},
      {"end possession", &TDov_God_Angel::EndPossessionClick,
       [this] {
         // Both conditions are needed: this god must be the one possessing the player, and its
         // record must hold a running possession. The row before has only the first and sends
         // nothing. The message carries no slot byte, unlike the other three.
         Own().PossessingGod = 1;
         stage.EventRecords = God(1, {}, 85, 3, 0, 5);
       },
       Bt(0x31) + Bt(0x92), nullptr, true},
  };
  for (const auto& c : cases) {
    // The starting point of every row: god 1 with piety 85, three points, no flowers and no
    // possession, nobody following, and empty pages 3 and 4. Setup runs after this, so a row
    // states only what differs.
    stage.EventRecords = God(1, {}, 85, 3, 0);
    stage.GuardianGodSlot = 1;
    role.Pages[2] = InventoryPage{};
    role.Pages[3] = InventoryPage{};
    Own().FollowingGod = Own().PossessingGod = 0;
    log.Notices.clear();
    Drain();
    c.setup();
    // Opened after setup, so the window already sees the row's records.
    OpenGodWindow();
    // A successful press clears GodWindow, so the call goes through a copy of the pointer.
    TDov_God_Angel* w = GodWindow;
    (w->*c.act)();
    EXPECT_EQ(Drain(), c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent}) << c.name;
    EXPECT_EQ(Notices(), c.notice != nullptr ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.name;
    EXPECT_EQ(GodWindow == nullptr, c.closes) << c.name;
    if (GodWindow != nullptr) GodWindow->Close();
    handler.ApplyDeferred();
  }
}

TEST_F(HeadquartersGrowthTest, NoGodSelectedMakesEveryButtonANoOp) {
  // Offering and flower are both carried, so a missing item cannot be what keeps the buttons
  // quiet.
  Give(37185, 1);
  Give(44093, 1);
  // 253, 254 and 0 all stand for no selection, although a valid record is present in the first
  // place.
  for (uint8_t slot : {253, 254, 0}) {
    stage.EventRecords = God(1, {}, 85, 3, 0);
    stage.GuardianGodSlot = slot;
    OpenGodWindow();
    TDov_God_Angel& w = *GodWindow;
    // Pressing through OnClick covers the whole row of buttons, including the one that would open
    // the point window.
    for (Tgk_Button* b : w.ActionButtons) b->OnClick();
    EXPECT_TRUE(Drain().empty()) << int(slot);
    EXPECT_TRUE(log.Notices.empty()) << int(slot);
    EXPECT_EQ(GodWindow, &w) << int(slot);
    EXPECT_EQ(GodPointWindow, nullptr);
    w.Close();
    handler.ApplyDeferred();
  }
  // A record whose kind says "no god" is the same.
  stage.EventRecords = God(250, {}, 85, 3, 0);
  // The slot is valid this time and only the record's kind rules the god out.
  stage.GuardianGodSlot = 1;
  OpenGodWindow();
  GodWindow->FollowClick();
  EXPECT_TRUE(Drain().empty());
  EXPECT_NE(GodWindow, nullptr);
}

TEST_F(HeadquartersGrowthTest, PointsStopAtTheCapAndGoOutConfirmed) {
  // Row 1 starts at 68, one below its cap of 69, and row 6 at 10 with room to spare, so the first
  // can run into the cap and the second can use up the three free points.
  stage.EventRecords = God(1, {68, 0, 0, 0, 0, 10}, 85, 3, 0) + God(2, {}, 10, 0, 0);
  stage.GuardianGodSlot = 1;
  OpenGodWindow();
  GodWindow->PointsClick();
  EXPECT_EQ(GodWindow, nullptr);
  ASSERT_NE(GodPointWindow, nullptr);
  TDov_God_Angel_Point& p = *GodPointWindow;
  EXPECT_EQ(p.FreePoints, 3);
  // Rows are counted from 1 in the calls and from 0 in Pending. The button and AddPoint have the
  // same effect.
  p.PlusButtons[0]->OnAdd(1);
  EXPECT_EQ(p.Pending[0], 1) << "68 takes one more";
  p.AddPoint(1);
  EXPECT_TRUE(Noticed("已达投点上限.."));
  EXPECT_EQ(p.Pending[0], 1);
  p.AddPoint(6);
  p.AddPoint(6);
  EXPECT_EQ(p.FreePoints, 0);
  log.Notices.clear();
  // With no free point the press is ignored without a word; the notice belongs to the cap alone.
  p.AddPoint(6);
  EXPECT_EQ(p.Pending[5], 2) << "no free point left";
  EXPECT_TRUE(log.Notices.empty());
  p.RemovePoint(6);
  // Row 2 has nothing pending, so this must not give a point back. The one free point comes from
  // row 6.
  p.RemovePoint(2);
  EXPECT_EQ(p.Pending[5], 1);
  EXPECT_EQ(p.FreePoints, 1);
  p.OkClick();
  EXPECT_FALSE(p.Visible) << "hidden while the confirmation asks";
  EXPECT_EQ(confirm.Question, "确定点数分配？");
  // Answering by hand takes two steps: the question gives up its modal state, then its callback
  // receives the answer. A refusal brings the window back with its pending points, so the second
  // OK can send them.
  handler.SetModal(false, &confirm);
  confirm.DataCallback(confirm.Context, false, confirm.AnswerData);
  EXPECT_TRUE(p.Visible);
  EXPECT_TRUE(Drain().empty());
  p.OkClick();
  handler.SetModal(false, &confirm);
  confirm.DataCallback(confirm.Context, true, confirm.AnswerData);
  // After the two command bytes come the god's slot and the six pending counts, row 1 to row 6:
  // the points added, not the new values.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(0x31) + Bt(0x93) + Bt(1) + Bt(1) + Bt(0) + Bt(0) + Bt(0) + Bt(0) +
                                              Bt(1)});
  EXPECT_EQ(GodPointWindow, nullptr);
  // Nothing pending: OK only closes.
  GodPointWindow = new TDov_God_Angel_Point();
  handler.AddForm(GodPointWindow);
  GodPointWindow->OkClick();
  EXPECT_EQ(GodPointWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
