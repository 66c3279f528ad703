// The pet's bag as the player fills and empties it: provisional moves, the
// net requests on OK, the undo on every other way out, the refusals, and
// the money put on the pet or taken from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/pets/dov_petbankform.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "service_message_fixture.h"

namespace {

constexpr uint16_t kGoods = 40001;   // weight 1, may be handed over
constexpr uint16_t kBound = 40002;   // trade class 4
constexpr uint16_t kFlag = 40010;

class PetBankTest : public ServiceMessageTest {
 protected:
  PetBankTest() {
    role.Pets[0] = {};
    role.Pets[0].Used = 1;
    role.Pets[0].Kind = 52001;
    role.Pets[0].Strength = 60;
    role.Pets[0].Stamina = 60;  // carries 20
    role.Pets[0].Mood = 0;
    role.PetSelector = 1;
    role.Money = 5000000;
  }
  ~PetBankTest() override {
    delete PetBankWindow;
    PetBankWindow = nullptr;
  }
  Tdov_PetBankForm& OpenBank() {
    PetBankWindow = new Tdov_PetBankForm();
    PetBankWindow->Reset();
    return *PetBankWindow;
  }
  static std::string Pet(int sub, const std::string& data = {}) { return Bt(151) + Bt(sub) + data; }
  static std::string E(uint16_t id, uint16_t key, uint8_t extra) { return W(id) + W(key) + Bt(extra); }
  int Pg(uint16_t id) const { return ItemPage(id); }
};

TEST_F(PetBankTest, OkSendsTakeOutsBeforePutIns) {
  stage.AddPetBagEntry(kFlag, 3, 9);
  const int32_t goods = Give(kGoods, 1, 5);
  Tdov_PetBankForm& b = OpenBank();
  EXPECT_EQ(b.BagCount, 1);
  EXPECT_EQ(b.PetLoad, 1);
  b.PutIntoBag(Pg(kGoods), goods);
  EXPECT_EQ(Count(kGoods), 0);
  EXPECT_EQ(b.BagCount, 2);
  EXPECT_EQ(b.Bag[0][1].ItemId, kGoods);  // the first free cell, row by row
  b.TakeFromBag(0, 0);
  EXPECT_EQ(Count(kFlag), 1);
  b.Confirm();
  EXPECT_EQ(Drain(), (std::vector<std::string>{Pet(29, E(kFlag, 3, 9)), Pet(28, E(kGoods, 1, 5))}));
  EXPECT_EQ(PetBankWindow, nullptr);
}

TEST_F(PetBankTest, MovesThatCancelOutSendNothing) {
  struct Case {
    const char* what;
    uint16_t takenKey;  // the bag's copy of the goods
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"the same item back", 1, {}},
      // Only the same item pairs up, not any item of the id.
      {"another of the id", 2, {Pet(29, E(kGoods, 2, 5)), Pet(28, E(kGoods, 1, 5))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& p : role.Pages) p = InventoryPage{};
    stage.ClearPetBags();
    if (c.takenKey != 1) stage.AddPetBagEntry(kGoods, c.takenKey, 5);
    const int32_t goods = Give(kGoods, 1, 5);
    Tdov_PetBankForm& b = OpenBank();
    b.PutIntoBag(Pg(kGoods), goods);
    for (int32_t i = 0; i < 100; ++i)
      if (b.Bag[static_cast<size_t>(i / 4)][static_cast<size_t>(i % 4)].SecondKey == c.takenKey) {
        b.TakeFromBag(i % 4, i / 4);
        break;
      }
    b.Confirm();
    EXPECT_EQ(Drain(), c.sent);
    EXPECT_EQ(PetBankWindow, nullptr);
  }
}

TEST_F(PetBankTest, EveryWayOutButOkRestoresTheInventoryOnce) {
  stage.AddPetBagEntry(kFlag, 3, 9);
  const int32_t goods = Give(kGoods, 1, 5);
  Tdov_PetBankForm& b = OpenBank();
  b.PutIntoBag(Pg(kGoods), goods);
  b.TakeFromBag(0, 0);
  ASSERT_EQ(Count(kGoods), 0);
  ASSERT_EQ(Count(kFlag), 1);
  b.Undo();
  EXPECT_EQ(Count(kGoods), 1);
  EXPECT_EQ(Count(kFlag), 0);
  b.Cancel();  // the moves are undone already
  EXPECT_EQ(Count(kGoods), 1);
  EXPECT_EQ(Count(kFlag), 0);
  EXPECT_EQ(PetBankWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetBankTest, OkWithoutMovesClosesUnsent) {
  OpenBank().Confirm();
  EXPECT_EQ(PetBankWindow, nullptr);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PetBankTest, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    const char* notice;
    uint8_t sick, fatigue, mood, strength;
    uint16_t item;
    uint8_t tradeClass, weight;
  };
  const Case cases[] = {
      {"宠物生病了无法帮你背负物品！", 1, 0, 0, 60, kGoods, 0, 1},
      {"宠物太累了无法帮你背负物品！", 0, 201, 0, 60, kGoods, 0, 1},
      {"宠物难过中无法帮你背负物品！", 0, 0, 4, 60, kGoods, 0, 1},
      {"宠物无足够负重！", 0, 0, 0, 0, kGoods, 0, 1},
      {"此物品不可存放", 0, 0, 0, 60, kBound, 4, 1},
      {"此物品不可储存", 0, 0, 0, 60, kFlag, 10, 1},
      {"宠物负重量不足", 0, 0, 0, 60, kGoods, 0, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    const ItemRecord saved = Record(c.item);
    for (auto& p : role.Pages) p = InventoryPage{};
    role.Pets[0].State = c.sick;
    role.Pets[0].Fatigue = c.fatigue;
    role.Pets[0].Mood = c.mood;
    role.Pets[0].Strength = c.strength;
    role.Pets[0].Stamina = c.strength;
    Record(c.item).SetTradeClass(c.tradeClass);
    Record(c.item).SetWeight(c.weight);
    const int32_t at = Give(c.item, 1, 5);
    Tdov_PetBankForm& b = OpenBank();
    b.PutIntoBag(Pg(c.item), at);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(Count(c.item), 1);
    EXPECT_EQ(b.BagCount, 0);
    EXPECT_TRUE(b.PutList.empty());
    b.Cancel();
    Record(c.item) = saved;
  }
}

TEST_F(PetBankTest, TheHundredAndFirstItemIsSilentlyRefused) {
  Record(kFlag).SetWeight(0);
  Record(kGoods).SetWeight(0);
  for (uint16_t key = 1; key <= 100; ++key) ASSERT_TRUE(stage.AddPetBagEntry(kFlag, key, 1));
  const int32_t goods = Give(kGoods, 1, 5);
  Tdov_PetBankForm& b = OpenBank();
  ASSERT_EQ(b.BagCount, 100);
  log.Notices.clear();
  b.PutIntoBag(Pg(kGoods), goods);
  EXPECT_TRUE(log.Notices.empty());
  EXPECT_EQ(Count(kGoods), 1);
  EXPECT_EQ(b.BagCount, 100);
}

TEST_F(PetBankTest, MoneyLimitsAndTheEmptyAmount) {
  struct Case {
    uint8_t withdraw;
    uint32_t carried;
    int32_t petMoney;
    const char* typed;
    std::vector<std::string> sent;
    std::string notice;
    bool closed;
  };
  const Case cases[] = {
      {0, 5000, 999000, "1000", {Pet(31, I(1000))}, "", true},
      {0, 5000, 999001, "1000", {}, "宠物金额上限已满", false},
      {0, 500, 0, "1000", {}, "玩家身上无足够金额！", false},
      {0, 5000, 0, "0", {}, "", true},
      {1, 5999000, 5000, "1000", {Pet(32, I(1000))}, "", true},
      {1, 5999001, 5000, "1000", {}, "玩家金额上限已满", false},
      {1, 0, 999, "1000", {}, "宠物身上无那么多金额！", false},
      {0, 5000, 0, "", {}, "请输入正确数字", false},
      {0, 5000, 0, "12a", {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + "/" + std::to_string(c.withdraw));
    log.Notices.clear();
    role.Money = c.carried;
    role.Pets[0].Money = c.petMoney;
    Tdov_PetBankForm& b = OpenBank();
    b.OpenMoneyInput();
    ASSERT_NE(PetMoneyInput, nullptr);
    Tdov_InputEditForm& in = *PetMoneyInput;
    EXPECT_EQ(handler.ModalForm, &in);
    c.withdraw != 0 ? in.ChooseWithdraw() : in.ChooseDeposit();
    in.Editor->SetText(c.typed);
    in.Confirm();
    EXPECT_EQ(Drain(), c.sent);
    EXPECT_EQ(LastNotice(), c.notice);
    EXPECT_EQ(PetMoneyInput == nullptr, c.closed);
    if (!c.closed) {
      EXPECT_TRUE(in.Editor->Text.empty());
    } else {
      EXPECT_EQ(handler.ModalForm, &b) << "the bank takes the presses again";
    }
    b.Cancel();
    handler.ApplyDeferred();
  }
}

// The bag under the mouse: a press on a carried item puts it on the pet
// when the button comes up, wherever that is; a press on the bag's cell
// takes it back; the money icon opens the money input; the buttons confirm
// or cancel.
TEST_F(PetBankTest, TheBagWorksWithTheMouse) {
  // Presses reach the windows only in the game stage, and buttons are found
  // by their pictures.
  stage.Stage = Tgk_StageCtrl::StageGame;
  OpaqueWidgetPics pics;
  WidgetPics = &pics;
  struct Restore {
    uint32_t frame = FrameNow;
    ~Restore() {
      WidgetPics = nullptr;
      FrameNow = frame;
    }
  } restore;
  Surface screen{800, 600};
  const auto frame = [&] {
    handler.ApplyDeferred();
    handler.BeginFrame();
    handler.Draw(screen);
  };
  const auto press = [&](Tgk_GrBasic* w, bool releaseOutside = false) {
    const Rect r = w->ScreenRect();
    const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    handler.MouseMove(0, x, y);
    frame();
    handler.MouseDown(0, 0, x, y);
    if (releaseOutside) {
      // The pointer is seen over the release point for a frame first.
      handler.MouseMove(0, 5, 5);
      frame();
    }
    handler.MouseUp(0, 0, releaseOutside ? 5 : x, releaseOutside ? 5 : y);
    frame();
    FrameNow += 300;  // a pressed button comes up a quarter second later
    frame();
  };
  const int32_t goods = Give(kGoods, 1, 5);
  ASSERT_LT(goods, 20);
  const int32_t forms = handler.FormCount();
  Tdov_PetBankForm& b = OpenBank();
  EXPECT_EQ(handler.ModalForm, &b);
  EXPECT_EQ(b.GetBoundsRect(), (Rect{100, 30, 649, 465}));
  press(b.TabButtons[static_cast<size_t>(Pg(kGoods) - 1)]);
  ASSERT_EQ(b.Page, Pg(kGoods));
  EXPECT_TRUE(b.TabButtons[static_cast<size_t>(Pg(kGoods) - 1)]->Selected);
  press(b.PlayerCells[static_cast<size_t>(goods)], true);
  EXPECT_EQ(b.BagCount, 1);
  EXPECT_EQ(Count(kGoods), 0);
  EXPECT_EQ(b.BagGrid[0]->CurrentEntry().ItemId, kGoods);
  press(b.BagGrid[0]);
  EXPECT_EQ(b.BagCount, 0);
  EXPECT_EQ(Count(kGoods), 1);
  // The money icon at (417, 72)-(441, 104) opens the money input over it.
  handler.MouseMove(0, 430, 90);
  frame();
  handler.MouseDown(0, 0, 430, 90);
  handler.MouseUp(0, 0, 430, 90);
  ASSERT_NE(PetMoneyInput, nullptr);
  EXPECT_EQ(handler.ModalForm, PetMoneyInput);
  // (The test pictures are large: the editor's frame covers the buttons.)
  PetMoneyInput->CancelButton->OnClick();
  EXPECT_EQ(PetMoneyInput, nullptr);
  frame();
  EXPECT_EQ(handler.ModalForm, &b);
  press(b.PlayerCells[static_cast<size_t>(goods)]);
  press(b.OkButton);
  EXPECT_EQ(Drain(), std::vector<std::string>{Pet(28, E(kGoods, 1, 5))});
  EXPECT_EQ(PetBankWindow, nullptr);
  EXPECT_EQ(handler.FormCount(), forms) << "the closed bag is freed after the frame";
}

}  // namespace
