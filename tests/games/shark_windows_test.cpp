// The shark window (games refused by fullness and tiredness, feeding,
// renaming, abandoning, the shark items and their results), the attribute
// window in its three modes and its limits, and the race hall with its
// room window: arming rows, the open-a-room questions, stakes, joining,
// leaving, the server's room messages and records cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "games/shark_record.h"
#include "shark_hall_fixture.h"
#include "text/character_form.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "support/link_queues.h"
#include "res/dgl_dirtyword.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/wyl_ani.h"
#include "ui/wyl_scroll.h"
#include "windows/wyl_itemimage.h"
#include "ui/wyl_selectform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Keeps just the low eight bits, so request codes, counts and flags can be passed as plain ints.
std::string SwB(int v) { return std::string(1, static_cast<char>(v)); }
// Low byte first: 54101 is 0xD355 and becomes the bytes 55 D3.
std::string SwU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Copies the value in the host's own byte order, which agrees with the low-byte-first order of
// SwU16 on a little-endian machine only.
std::string SwI32(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}
// The requests expected in these tests all begin with the byte 0x9F, followed by a code byte and
// that code's fields.
std::string SwArcade(const std::string& payload) { return std::string(1, '\x9F') + payload; }

// Gives each test a player with money, a shark of known values and five borrowed rows of the item
// table. The shark, the item table and its index are globals, so what the constructor changes
// there has to be undone by the destructor.
class SharkWindowTest : public SharkHallWorld {
 protected:
  SharkWindowTest() {
    // The hall test leans on this exact amount: it is the upper limit named in the stake prompt,
    // so a stake of 6000000 passes and 6000001 is refused.
    role.Money = 6000000;
    role.EntertainmentCoins = 6000;
    role.Strength = 100;  // room for the items carried
    OwnShark.Clear();
    // Offsets in this record are the ones SetByte takes later: 21 to 24 hold the four attributes,
    // 25 the fullness, 29 the free points, 30 and 31 the counts of special items taken, 32 the
    // trainings and 33 the games.
    std::string record(74, '\0');
    // The name is stored as a length byte followed by its characters. Three bytes are replaced by
    // three, so the record keeps its 74 bytes and the later offsets stay put.
    record[0] = 3;
    record.replace(1, 3, "Fin");
    record[17] = 1;  // an id: the player has a shark
    for (int i = 0; i < 4; ++i) record[21 + i] = static_cast<char>(50);
    record[25] = 10;  // fullness
    record[26] = 2;
    record[29] = 3;  // free points
    OwnShark.Read(record);
    // The shark items and another, in the item table (kind 21, one page).
    for (size_t i = 0; i < std::size(kItems); ++i) {
      // Rows 1 to 5 are borrowed, in the order of kItems. The destructor counts the same way, so
      // savedItems[i] goes back to row i + 1.
      const uint16_t index = static_cast<uint16_t>(i + 1);
      savedItems.push_back(ItemTable[index]);
      // Blanks the row first, so that no field of the item that was there mixes with the id, kind
      // and weight set below.
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(kItems[i]);
      ItemTable[index].SetKind(21);
      ItemTable[index].SetWeight(1);
      ItemIdIndex[kItems[i]] = index;
    }
  }
  // Runs before the base fixture is destroyed, so the handler it calls is still alive.
  ~SharkWindowTest() override {
    for (size_t i = 0; i < std::size(kItems); ++i) {
      ItemTable[i + 1] = savedItems[i];
      ItemIdIndex[kItems[i]] = 0;
    }
    FreeSharkMenu();
    FreeSharkRaceMenus();
    handler.ApplyDeferred();
    OwnShark.Clear();
  }
  // Stands in for the player closing the text prompt: the modal state is dropped first, then the
  // callback runs directly. A failed ASSERT here leaves only this helper, and the calling test
  // goes on.
  void AnswerText(bool ok, const std::string& text) {
    handler.SetModal(false, &prompt);
    ASSERT_TRUE(prompt.TextCallback);
    prompt.TextCallback(prompt.Context, ok, text);
  }
  // Always answers as accepted. The hall test shows the chosen index returning as the currency
  // byte of the open request.
  void AnswerChoice(int32_t c) {
    ASSERT_TRUE(chooser.OnChoose);
    chooser.OnChoose(chooser.Context, true, c);
  }
  // The id and key together identify one carried item. Both are repeated in the use request, so
  // items with the same id need different keys to be told apart.
  void AddBagItem(uint16_t id, uint16_t key) { ASSERT_EQ(role.AddItem(id, key, 0, 0), 1) << id; }
  // ItemPage counts pages from 1 and the Pages array from 0. Every item of the fixture has kind
  // 21, so the page of 54101 serves for them all.
  InventoryPage& Bag() { return role.Pages[ItemPage(54101) - 1]; }
  static constexpr uint16_t kItems[] = {54101, 54102, 54103, 54106, 40000};
  std::vector<ItemRecord> savedItems;
};

TEST_F(SharkWindowTest, GamesAreRefusedToAHungryOrTiredShark) {
  struct Case {
    const char* what;
    uint8_t fullness, trainings, games;
    bool train;
    const char* notice;
    int request;  // 0: none
    int activity;
  };
  // The limits are tried from both sides: fullness 9 is refused and 10 passes, the tenth training
  // passes and the eleventh does not. The last row has ten trainings behind it and still plays,
  // because trainings and games are counted separately.
  const Case cases[] = {
      {"fullness 9", 9, 0, 0, true, "鲨鱼肚子饿了，无法进行！", 0, 0},
      {"fullness 10", 10, 0, 0, true, "", 0x09, 57},
      {"the tenth training", 10, 9, 0, true, "", 0x09, 57},
      {"ten trainings done", 10, 10, 0, true, "鲨鱼今天已经很累了，不适宜再训练！", 0, 0},
      {"play when hungry", 9, 0, 0, false, "鲨鱼肚子饿了，无法进行！", 0, 0},
      {"ten games done", 50, 0, 10, false, "鲨鱼今天已经很累了，不适宜再玩游戏！", 0, 0},
      {"the catching game", 50, 10, 9, false, "", 0x0D, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnShark.SetByte(25, c.fullness);
    OwnShark.SetByte(32, c.trainings);
    OwnShark.SetByte(33, c.games);
    // Without this, a case that expects no notice would read the refusal left by the case before
    // it.
    log.Notices.clear();
    TWyl_SharkMenu::Open();
    c.train ? SharkMenu->Train() : SharkMenu->Play();
    EXPECT_EQ(LastNotice(), c.notice);
    // Sent() hands over the requests made since its last call and empties the queue, so each check
    // sees just its own step's requests.
    EXPECT_EQ(Sent(), c.request != 0 ? std::vector<std::string>{SwArcade(SwB(c.request))} : std::vector<std::string>{});
    EXPECT_EQ(scene.ActivityNumber, c.activity);
    EXPECT_EQ(SharkMenu->Visible != 0, c.activity == 0) << "a game closes the window";
    // A game that started must be stopped here, or the next case would begin with an activity
    // running and its expected number 0 could not hold.
    if (scene.ActivityNumber != 0) scene.AbortActivity();
    scene.ActivityNumber = 0;
  }
}

TEST_F(SharkWindowTest, FeedRenameAndAbandon) {
  TWyl_SharkMenu::Open();
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Fullness], "10");
  EXPECT_EQ(SharkMenu->ValueTexts[TWyl_SharkMenu::Points], "3");
  SharkMenu->Feed();
  EXPECT_EQ(confirm.Question, "喂食一次需花费10000两。");
  AnswerConfirm(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x0C))});
  EXPECT_EQ(SharkMenu->FeedAnim->Active, 1);
  // The emptied question is a marker: if it is still empty after the second Feed, no confirmation
  // was asked.
  confirm.Question.clear();
  SharkMenu->Feed();
  EXPECT_EQ(confirm.Question, "") << "no second feeding while the first plays";

  DGL_DirtyWord words;
  words.AddWord("bad");
  // The global points at a local object, so it has to be cleared again before this test returns.
  DirtyWords = &words;
  auto stage = std::make_unique<Tgk_StageCtrl>();
  Tgk_StageCtrl* savedStage = GameStage;
  GameStage = stage.get();
  struct Name {
    const char* name;
    const char* box;
    const char* notice;
    std::vector<std::string> sent;
  };
  // The listed word is refused even in the middle of a name, with a message box. An empty name
  // gives a notice instead, and only the third name leads to a request.
  const Name names[] = {{"a bad fish", "请输入正确名称", "", {}},
                        {"", "", "输入错误", {}},
                        {"Nemo", "", "", {SwArcade(SwB(0x10) + "Nemo")}}};
  for (const Name& n : names) {
    log.Notices.clear();
    // Clears the caption so that a box raised for an earlier name is not taken for one raised by
    // this name.
    message.SetCaption("");
    SharkMenu->Rename();
    EXPECT_EQ(prompt.Prompt, "请输入新的名字");
    AnswerText(true, n.name);
    EXPECT_EQ(message.Caption, n.box) << n.name;
    EXPECT_EQ(LastNotice(), n.notice) << n.name;
    EXPECT_EQ(Sent(), n.sent) << n.name;
  }
  // The old pointer goes back before the temporary stage is destroyed, so GameStage does not point
  // at a dead object.
  GameStage = savedStage;
  stage.reset();
  DirtyWords = nullptr;

  // Declining comes first, to show that the request depends on the answer and not on the click.
  SharkMenu->Abandon();
  AnswerConfirm(false);
  EXPECT_TRUE(Sent().empty());
  SharkMenu->Abandon();
  EXPECT_EQ(confirm.Question, "确定要抛弃鲨鱼");
  AnswerConfirm(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x11))});
  EXPECT_EQ(SharkMenu->Visible, 0);
}

TEST_F(SharkWindowTest, SharkItemsAreUsedAndTheirResultsShown) {
  // Added in descending id order on purpose: 54103 takes bag entry 0, yet the window must list it
  // second, after 54101.
  AddBagItem(54103, 2);
  AddBagItem(54101, 1);
  AddBagItem(40000, 1);  // not a shark item
  TWyl_SharkMenu::Open();
  ASSERT_EQ(SharkMenu->ItemCount, 2);
  EXPECT_EQ(SharkMenu->ItemEntries[0].ItemId, 54101) << "listed by item id";
  // Cells are counted from 1 here, while ItemEntries counts from 0. With two items listed, cell 3
  // is the first empty one.
  SharkMenu->UseItem(3);
  EXPECT_TRUE(Sent().empty()) << "an empty cell does nothing";
  EXPECT_EQ(SharkMenu->Selected, -1);
  SharkMenu->UseItem(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x1C) + SwU16(54103) + SwU16(2) + SwB(0))});
  // Cell 2 is item 54103, which lies in bag entry 0 because it was added first. State 23 marks it
  // until the server answers.
  EXPECT_EQ(Bag().Entries[0].State, 23) << "pending";
  // Message 38 answers a use. A byte of 1 refuses it and releases the item, while 0 accepts it and
  // the item leaves the list.
  SharkMenu->HandleMessage(38, SwB(1));
  EXPECT_EQ(LastNotice(), "目前鲨鱼还不饿");
  EXPECT_EQ(Bag().Entries[0].State, 0) << "free again";
  SharkMenu->UseItem(2);
  SharkMenu->HandleMessage(38, SwB(0));
  EXPECT_EQ(SharkMenu->ItemCount, 1) << "used up";
  // Eight zero bytes make one complete double of 0.0; the five bytes of the next message are too
  // few for one.
  SharkMenu->HandleMessage(39, std::string(8, '\0'));
  SharkMenu->HandleMessage(40, "short");  // a cut double changes nothing

  // The special items: their taken counts refuse them.
  AddBagItem(54102, 1);
  AddBagItem(54106, 1);
  // The bag was changed behind the window's back, so the list must be rebuilt. It then holds
  // 54101, 54102 and 54106 in cells 1, 2 and 3.
  SharkMenu->ScanItems();
  OwnShark.SetByte(30, 1);
  OwnShark.SetByte(31, 10);
  SharkMenu->UseItem(2);
  EXPECT_EQ(LastNotice(), "你的鲨鱼已经服用过属性重整丹");
  SharkMenu->UseItem(3);
  EXPECT_EQ(LastNotice(), "你的鲨鱼已经吃过10颗鲨鱼乾坤丹...");
  // Nine taken is the last count that still lets the item through. Instead of sending a request at
  // once, it opens the attribute window.
  OwnShark.SetByte(31, 9);
  SharkMenu->UseItem(3);
  ASSERT_NE(SharkPoint, nullptr);
  EXPECT_EQ(SharkPoint->PointMode, 1);
  EXPECT_EQ(SharkPoint->Title, "鲨鱼乾坤丹");
  SharkPoint->Cancel();
  for (int i = 0; i < Bag().Length; ++i) EXPECT_EQ(Bag().Entries[i].State, 0) << "cancel frees it";
}

TEST_F(SharkWindowTest, TheItemCellsFollowTheScrollerAndHideAPendingItem) {
  // Nine items share one id, so the key alone tells which item a cell shows.
  for (uint16_t key = 1; key <= 9; ++key) AddBagItem(54101, key);
  TWyl_SharkMenu::Open();
  ASSERT_EQ(SharkMenu->ItemCount, 9);
  TWyl_Scroll& scroll = *SharkMenu->ItemScroll;
  // Four cells make a row, so nine items need three rows. The last position, 2, puts the third row
  // at the top.
  EXPECT_EQ(scroll.MaxPosition, 2);
  // The second key of the item a cell shows, 0 for an empty cell.
  const auto cellKey = [&](size_t k) {
    const TWyl_ItemImage& cell = *SharkMenu->ItemImages[k];
    return cell.PicId == 0 ? 0 : cell.SlotWord;
  };
  EXPECT_EQ(cellKey(0), 1);
  EXPECT_EQ(cellKey(8), 9);
  EXPECT_EQ(SharkMenu->ItemImages[9]->PicId, 0);
  // The down button moves one row and the thumb along its track.
  scroll.DownButton->MouseDown(0, 0, 0);
  scroll.DownButton->MouseUp(0, 0, 0);
  EXPECT_EQ(scroll.Position, 1);
  // The track starts at 240 and is 68 long. Position 1 of 2 is halfway, giving 240 + 34 = 274.
  EXPECT_EQ(scroll.Thumb->Top, 240 + 68 / 2);
  EXPECT_EQ(cellKey(0), 5);
  // The thumb dragged near the end shows the last row.
  scroll.Thumb->Top = 300;
  // At 300 the thumb is 60 of 68 along the track, and 60 / 68 * 2 is about 1.76. The expected
  // position is 2, where dropping the fraction would give 1.
  scroll.ThumbMoved();
  EXPECT_EQ(scroll.Position, 2);
  EXPECT_EQ(cellKey(0), 9);
  // A pending use hides the cell's icon until the answer.
  SharkMenu->ItemImages[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x1C) + SwU16(54101) + SwU16(9) + SwB(0))});
  EXPECT_EQ(SharkMenu->ItemImages[0]->Kind, 23);
  SharkMenu->HandleMessage(38, SwB(1));
  EXPECT_EQ(SharkMenu->ItemImages[0]->Kind, 0);
  // Used up, the list is one row shorter and shows its last rows.
  SharkMenu->ItemImages[0]->MouseDown(0, 0, 0);
  // Eight items fill two rows, so the largest position falls from 2 to 1. The scroller has to
  // follow, and position 1 of 1 puts the thumb at the end of the track, 240 + 68 = 308.
  SharkMenu->HandleMessage(38, SwB(0));
  EXPECT_EQ(SharkMenu->ItemCount, 8);
  EXPECT_EQ(scroll.Position, 1);
  EXPECT_EQ(scroll.Thumb->Top, 308);
  EXPECT_EQ(cellKey(0), 5);
}

TEST_F(SharkWindowTest, AttributePointsStayWithinTheirLimits) {
  TWyl_SharkPoint p;
  // Mode 0: free points go up to 100, only spent points come back.
  OwnShark.SetByte(21, 99);
  p.Open(0, 0, "");
  EXPECT_EQ(p.PointsLeft, 3);
  p.Plus(0);
  // The attribute has gone from 99 to 100, so this second step must be refused without costing a
  // point: of the three, two remain.
  p.Plus(0);
  EXPECT_EQ(p.Work[0], 100) << "never above 100";
  EXPECT_EQ(p.PointsLeft, 2);
  p.Minus(1);
  EXPECT_EQ(p.Work[1], 50) << "an unspent attribute gives nothing back";
  // Takes back the one point spent, leaving 99 and three points. The next Plus moves one into the
  // second attribute, so the request carries 99, 51, 50, 50 and the 2 points left.
  p.Minus(0);
  p.Plus(1);
  p.Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x12) + SwB(99) + SwB(51) + SwB(50) + SwB(50) + SwB(2))});
  p.Open(0, 0, "");
  p.Confirm();
  EXPECT_TRUE(Sent().empty()) << "nothing spent, nothing sent";

  // Mode 1 with one move: one point from one attribute to another.
  const std::string item = SwU16(54106) + SwU16(1) + SwB(0);
  // The arguments are the mode, the number of moves allowed and the item bytes, which come back
  // unchanged in the request. Confirming in mode 0 did not alter OwnShark, so the attributes open
  // at 99 and 50 again and the request ends in 98, 50, 51, 50.
  p.Open(1, 1, item);
  p.Minus(0);
  EXPECT_EQ(p.PointsLeft, 1);
  p.Minus(1);
  EXPECT_EQ(p.PointsLeft, 1) << "only one move";
  log.Notices.clear();
  // A point taken from one attribute must be placed before this mode can be confirmed. The refusal
  // keeps the window's values, so the following Plus completes the same move.
  p.Confirm();
  EXPECT_EQ(LastNotice(), "尚有点数未分配！");
  EXPECT_TRUE(Sent().empty());
  p.Plus(2);
  p.Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x1D) + item + SwB(98) + SwB(50) + SwB(51) + SwB(50))});

  // Mode 2: within 0.8..1.2 of the opening value (0.6..1.4 at 30 or less).
  struct Limit {
    uint8_t value;
    int downs;  // steps down that pass
    int ups;    // steps up that pass, with points from another attribute
  };
  // Downwards, 50 stops at 0.8 * 50 = 40 after ten steps. For 30 and 21 the factor 0.6 would allow
  // 18 and 12.6, but the general floor of 20 comes first, after ten steps and one. Upwards the
  // counts lead to 61, 43 and 30.
  for (const Limit c : {Limit{50, 10, 11}, Limit{30, 10, 13}, Limit{21, 1, 9}}) {
    SCOPED_TRACE(c.value);
    OwnShark.SetByte(21, c.value);
    // The second attribute is the donor: from 100 it may fall to 80, which yields twenty points,
    // more than the thirteen steps needed at most.
    OwnShark.SetByte(22, 100);
    p.Open(2, 0, item);
    int downs = 0;
    log.Notices.clear();
    // Stops at the first notice. The bound of 40 makes a notice that does not come end in a failed
    // check rather than an endless loop.
    for (int i = 0; i < 40 && log.Notices.empty(); ++i) {
      const int before = p.Work[0];
      p.Minus(0);
      // Counts a step only if the value moved, so the refused one that raises the notice is left
      // out.
      downs += p.Work[0] != before;
    }
    EXPECT_EQ(downs, c.downs);
    EXPECT_TRUE(LastNotice() == "已达调整限制" || LastNotice() == "已达属性下限") << LastNotice();
    // Opening again discards the steps of the first trial, so the upward count starts from the
    // same value.
    p.Open(2, 0, item);
    for (int i = 0; i < 20; ++i) p.Minus(1);  // points to place
    int ups = 0;
    // The loop below runs only while the log is empty, so notices from the downward steps must be
    // gone first.
    log.Notices.clear();
    for (int i = 0; i < 40 && log.Notices.empty() && p.PointsLeft > 0; ++i) {
      const int before = p.Work[0];
      p.Plus(0);
      ups += p.Work[0] != before;
    }
    EXPECT_EQ(ups, c.ups);
  }
  OwnShark.SetByte(21, 20);
  // Even in mode 0, where no point has been spent yet, an attribute standing at 20 answers with
  // the floor notice.
  p.Open(0, 0, "");
  log.Notices.clear();
  p.Minus(0);
  EXPECT_EQ(LastNotice(), "已达属性下限");
}

// ---- the race hall ----

std::string SwRoom(uint16_t number, uint8_t racing, int32_t owner, uint8_t players, uint8_t max, uint8_t currency,
                 uint32_t stake) {
  // One room entry of the hall list, 14 bytes: 2 + 1 + 4 + 1 + 1 + 1 + 4.
  return SwU16(number) + SwB(racing) + SwI32(owner) + SwB(players) + SwB(max) + SwB(currency) + SwI32(static_cast<int32_t>(stake));
}

// Builds a room record as the server sends it: a 14-byte header, then 26 bytes for each player.
// The order of the players matters, as the first is the room's owner.
std::string SwRoomRecord(uint16_t number, std::initializer_list<std::tuple<int32_t, const char*, uint8_t>> players,
                       uint8_t currency = 0, uint32_t stake = 0) {
  std::string r = SwU16(number) + std::string(6, '\0') + SwB(static_cast<int>(players.size())) + SwB(currency) +
                  SwI32(static_cast<int32_t>(stake));
  for (const auto& [id, shark, ready] : players) {
    // Seventeen bytes hold a length byte and up to sixteen characters. A longer name would stretch
    // the string and shift the fields behind it.
    std::string name(17, '\0');
    name[0] = static_cast<char>(std::strlen(shark));
    name.replace(1, std::strlen(shark), shark);
    // The two 16-bit values are wins and losses, which the room window shows as 3胜1负.
    r += SwI32(id) + name + SwU16(3) + SwU16(1) + SwB(ready);
  }
  // Zero-fills the unused slots up to the fixed size: 14 + 5 * 26 = 144. With three players 92
  // bytes are in use and 52 are added.
  r.resize(144, '\0');
  return r;
}

TEST_F(SharkWindowTest, TheHallArmsRowsAndOpensRooms) {
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  // Message 23 carries a count and the room entries. Room 1 can be joined, room 2 is racing and
  // room 3 is full at 2 of 2. Rows 4 and 5 have no room.
  hall->HandleMessage(23, SwU16(3) + SwRoom(1, 0, 8, 2, 3, 1, 5000) + SwRoom(2, 1, 9, 2, 2, 0, 0) + SwRoom(3, 0, 9, 2, 2, 0, 0));
  EXPECT_TRUE(hall->Visible);
  EXPECT_EQ(hall->Cells[1][1], "柳青");
  EXPECT_EQ(hall->Cells[1][2], "Quenkar币5000");
  EXPECT_EQ(hall->Cells[1][3], "2/3");
  EXPECT_EQ(hall->Cells[4][1], "无");
  struct Row {
    int row;
    uint8_t armed;
    int32_t index;
    const char* notice;
  };
  // An armed row with index -1 means that a click opens a new room there, while an index from 0
  // means joining that room. The full room is refused without a notice.
  for (const Row r : {Row{1, 1, 0, ""}, Row{2, 0, -1, "比赛尚在进行中，无法加入..."}, Row{3, 0, -1, ""},
                      Row{4, 1, -1, ""}}) {
    log.Notices.clear();
    hall->SelectedRow = r.row;
    hall->SelectRow(r.row);
    EXPECT_EQ(hall->Armed, r.armed) << r.row;
    EXPECT_EQ(hall->SelectedIndex, r.index) << r.row;
    EXPECT_EQ(LastNotice(), r.notice) << r.row;
  }
  // Open a room in row 4: players 1 and 6 ask again, then a currency and a stake.
  hall->JoinClick();
  EXPECT_EQ(prompt.Prompt, "请输入人数上限(2~5人)");
  // The values just outside 2 to 5. The prompt is emptied before each answer, so finding the text
  // again proves that the question was asked anew.
  for (int n : {1, 6}) {
    prompt.Prompt.clear();
    AnswerNumber(true, n);
    EXPECT_EQ(prompt.Prompt, "请输入人数上限(2~5人)") << n;
  }
  AnswerNumber(true, 5);
  EXPECT_EQ(hall->NewMaxPlayers, 5);
  ASSERT_EQ(chooser.Entries.size(), 3u);
  AnswerChoice(1);
  EXPECT_EQ(prompt.Prompt, "  请输入此局筹码      0~6000000两");
  AnswerNumber(true, 6000001);
  EXPECT_EQ(LastNotice(), "金钱不足！");
  EXPECT_TRUE(Sent().empty());
  // The refusal above leaves the stake question open, so it can be answered again. The request
  // holds the room number 4, five players, currency 1 and the stake.
  AnswerNumber(true, 6000000);
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x15) + SwU16(4) + SwB(5) + SwB(1) + SwI32(6000000))});

  struct Stake {
    uint8_t currency;
    int32_t stake;
    const char* notice;
    bool sent;
  };
  for (const Stake s : {Stake{2, 6000, "", true}, Stake{2, 6001, "你没这么多娱乐币喔!", false},
                        Stake{1, 5999999, "", true}}) {
    // Row 5 can be used in every round, because asking for a room adds none to the list; it
    // appears when the server's message 25 brings it.
    hall->SelectRow(5);
    hall->JoinClick();
    AnswerNumber(true, 2);
    AnswerChoice(s.currency);
    log.Notices.clear();
    AnswerNumber(true, s.stake);
    EXPECT_EQ(LastNotice(), s.notice);
    EXPECT_EQ(Sent().size(), s.sent ? 1u : 0u) << s.stake;
  }
  // With 100 coins the limit is the player's own purse, so 101 is refused although 6000 passed
  // before.
  role.EntertainmentCoins = 100;
  hall->SelectRow(5);
  hall->JoinClick();
  AnswerNumber(true, 2);
  AnswerChoice(2);
  AnswerNumber(true, 101);
  EXPECT_EQ(LastNotice(), "你没这么多娱乐币喔!") << "more than the player has";

  // Joining row 1 needs the stake in money.
  role.Money = 4999;
  hall->SelectRow(1);
  hall->JoinClick();
  EXPECT_EQ(LastNotice(), "Quenkar币筹码不足，无法加入游戏");
  EXPECT_TRUE(Sent().empty());
  // Exactly the stake of room 1 is enough; 4999 was one short.
  role.Money = 5000;
  hall->SelectRow(1);
  hall->JoinClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x19) + SwU16(1))});
  hall->JoinClick();
  EXPECT_TRUE(Sent().empty()) << "a join disarms";

  // Room updates: a removed room shows its defaults again.
  hall->HandleMessage(25, SwRoom(5, 0, 8, 1, 4, 2, 300));
  EXPECT_EQ(hall->RoomCount, 4);
  EXPECT_EQ(hall->Cells[5][2], "娱乐币300");
  // An entry with zero players and zero places removes its room, whereas the unknown number 5
  // above added one.
  hall->HandleMessage(25, SwRoom(1, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(hall->RoomCount, 3);
  EXPECT_EQ(hall->Cells[1][1], "无");
  EXPECT_EQ(hall->Cells[1][2], "无");
  EXPECT_EQ(hall->Cells[1][3], "/");
  EXPECT_EQ(hall->FindRoom(1), -1);
  hall->HandleMessage(25, "cut");  // a cut entry is dropped
  EXPECT_EQ(hall->RoomCount, 3);
  // More rooms than five are not read.
  std::string many = SwU16(9);
  for (int i = 1; i <= 9; ++i) many += SwRoom(static_cast<uint16_t>(i), 0, 8, 1, 2, 0, 0);
  hall->HandleMessage(23, many);
  EXPECT_EQ(hall->RoomCount, 5);
  // The count claims five rooms but the bytes hold one. The new list also replaces the five rooms
  // read before.
  hall->HandleMessage(23, SwU16(5) + SwRoom(1, 0, 8, 1, 2, 0, 0));
  EXPECT_EQ(hall->RoomCount, 1) << "only the entries that came";
}

TEST_F(SharkWindowTest, TheRoomWindowReadyStartKickAndLeave) {
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  hall->HandleMessage(23, SwU16(0));
  // The player's own id is 7. Listed first, it makes this player the owner; the last two arguments
  // are the stake's currency and amount.
  hall->HandleMessage(29, SwRoomRecord(2, {{7, "Fin", 0}, {8, "Blue", 1}, {9, "Rock", 0}}, 2, 300));
  ASSERT_NE(SharkSmallMenu, nullptr);
  TWyl_SmallMenu& room = *SharkSmallMenu;
  EXPECT_TRUE(room.Visible);
  EXPECT_FALSE(hall->Visible) << "the hall hides behind its room";
  EXPECT_EQ(room.Cells[0][0], "我(桌长)");
  EXPECT_EQ(room.Cells[1][1], "Blue");
  EXPECT_EQ(room.Cells[1][2], "3胜1负");
  EXPECT_EQ(room.Cells[3][0], "四");
  EXPECT_EQ(room.IsOwner, 1);
  EXPECT_EQ(room.AllReady, 0);
  EXPECT_EQ(room.PlayerRows, 3);
  EXPECT_EQ(scene.RaceStakeCurrency, 2);
  EXPECT_EQ(scene.RaceStake, 300u);
  EXPECT_EQ(RoomSharkName(9), "Rock") << "the race names its racers by it";
  room.StartOrReady();
  EXPECT_TRUE(Sent().empty()) << "not all ready";
  hall->HandleMessage(29, SwRoomRecord(2, {{7, "Fin", 1}, {8, "Blue", 1}, {9, "Rock", 1}}));
  room.StartOrReady();
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x18) + SwU16(2))});
  // Kick takes a row counted from 0, but the request names the player's id: row 2 is player 9.
  room.Kick(2);
  EXPECT_EQ(confirm.Question, "确定是踢除石磊?");
  AnswerConfirm(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x1B) + SwU16(2) + SwI32(9))});

  // A guest readies and unreadies.
  hall->HandleMessage(29, SwRoomRecord(2, {{8, "Blue", 1}, {7, "Fin", 0}}));
  EXPECT_EQ(room.IsOwner, 0);
  // The request follows the ready flag in the last record: 0 sends 1 to get ready. The flag
  // changes only with the server's next record, after which the button sends 2 to withdraw.
  room.StartOrReady();
  hall->HandleMessage(29, SwRoomRecord(2, {{8, "Blue", 1}, {7, "Fin", 1}}));
  room.StartOrReady();
  EXPECT_EQ(Sent(), (std::vector<std::string>{SwArcade(SwB(0x17) + SwU16(2) + SwB(1)), SwArcade(SwB(0x17) + SwU16(2) + SwB(2))}));
  room.Kick(1);
  EXPECT_TRUE(Sent().empty()) << "only the owner removes";
  hall->HandleMessage(29, "short record");
  EXPECT_EQ(room.Room.Slots[0].Id, 8) << "a cut record is dropped";

  // Closing the hall with the room open: the room's leave, then the hall's.
  TWyl_SharkRaceMenu::CloseMenu();
  EXPECT_EQ(Sent(), (std::vector<std::string>{SwArcade(SwB(0x1A)), SwArcade(SwB(0x14))}));
  EXPECT_FALSE(room.Visible);
  // The server closed the hall: no leave request; the next opening clears it.
  hall->HandleMessage(23, SwU16(0));
  hall->HandleMessage(24, "");
  EXPECT_FALSE(hall->Visible);
  EXPECT_TRUE(Sent().empty());
  // After a close by the server, showing the hall again must restore the leave request, so the
  // CloseMenu below sends 0x14.
  hall->HandleMessage(23, SwU16(0));
  TWyl_SharkRaceMenu::CloseMenu();
  EXPECT_EQ(Sent(), std::vector<std::string>{SwArcade(SwB(0x14))});
  // The server closes the room: silently.
  hall->HandleMessage(23, SwU16(0));
  hall->HandleMessage(29, SwRoomRecord(3, {{7, "Fin", 0}}));
  // Message 35 closes a room by number. The open room is 3, so number 2 must leave it alone.
  hall->HandleMessage(35, SwU16(2));
  EXPECT_TRUE(room.Visible) << "another room number";
  hall->HandleMessage(35, SwU16(3));
  EXPECT_FALSE(room.Visible);
  EXPECT_TRUE(hall->Visible);
  EXPECT_TRUE(Sent().empty());
  hall->HandleMessage(34, SwU16(3));
  EXPECT_EQ(LastNotice(), "你成功开启第三桌");
}

// The start button's picture follows the character form: the plain names
// for the other form, the simplified ones (amuse09/10, WylCk1s/2s) for
// the simplified; it blinks between its two pictures.
TEST_F(SharkWindowTest, TheStartPictureFollowsTheCharacterForm) {
  TWyl_SharkRaceMenu* hall = TWyl_SharkRaceMenu::Create();
  hall->HandleMessage(23, SwU16(0));
  hall->HandleMessage(29, SwRoomRecord(2, {{7, "Fin", 0}, {8, "Blue", 1}}));
  ASSERT_NE(SharkSmallMenu, nullptr);
  TWyl_SmallMenu& room = *SharkSmallMenu;
  // The setting is global and changes with each case, so it is put back after the loop for the
  // tests that follow.
  const int savedForm = ChineseTypeSetting;
  const struct {
    int form;  // 0 simplified
    uint8_t owner, blink;
    const char* picture;
  } cases[] = {{0, 1, 0, "amuse09"}, {0, 1, 1, "amuse10"}, {1, 1, 0, "amuse07"}, {1, 1, 1, "amuse08"},
               {0, 0, 0, "WylCk1s"}, {0, 0, 1, "WylCk2s"}, {1, 0, 0, "WylCk1"},  {1, 0, 1, "WylCk2"}};
  for (const auto& c : cases) {
    ChineseTypeSetting = c.form;
    // Owner and blink state are set directly, so the picture can be checked without server records
    // or waiting for the blink.
    room.IsOwner = c.owner;
    room.BlinkState = c.blink;
    EXPECT_EQ(room.StartPicture(), c.picture) << c.form << " " << int(c.owner) << " " << int(c.blink);
  }
  ChineseTypeSetting = savedForm;
  TWyl_SharkRaceMenu::CloseMenu();
  // Closing the windows queues leave requests; this takes them out of the queue.
  Sent();
}

}  // namespace
