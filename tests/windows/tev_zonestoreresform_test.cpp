// The organisation resource store: stepping, the purchase request, the money
// check and closing.
#include <gtest/gtest.h>

#include "requests/msg_sender_fixture.h"
#include "ui/gk_menuhandler.h"
#include "windows/tev_zonestoreresform.h"

namespace {

// Drives the open resource store through its public steps and reads the queued bytes. The fixture
// installs its own menu handler before opening the window, and each test drains earlier output so
// that only the purchase remains. A purchase that goes out closes the window; a refused one leaves
// it open for the destructor to close.
class ResourceStoreTest : public MsgSenderTest {
 protected:
  ResourceStoreTest() {
    GameMenuHandler = &handler;
    OpenResourceStore();
  }
  ~ResourceStoreTest() override {
    if (ResourceStoreWindow != nullptr) ResourceStoreWindow->CloseClick();
    // Deferred work runs while GameMenuHandler still points at this handler.
    handler.ApplyDeferred();
    GameMenuHandler = nullptr;
  }
  Tgk_MenuHandler handler;
};

TEST_F(ResourceStoreTest, StoneAndWoodGoOutByTheirCodes) {
  TTev_ZoneStoreResForm& w = *ResourceStoreWindow;
  EXPECT_EQ(handler.ModalForm, &w);
  w.StepQuantity(0, true);
  w.StepQuantity(0, true);
  w.StepQuantity(3, true);
  w.StepQuantity(1, false);
  EXPECT_EQ(w.CharcoalQuantity, 0) << "never below 0";
  EXPECT_EQ(w.TotalPrice, 30000);
  role.Money = 30000;
  Drain();
  w.BuyClick();
  // Each step adds 10000 at a price of 1 each: two steps of row 0 go out as code 2 with 20000, one
  // of row 3 as code 1 with 10000.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(147) + Bt(15) + Bt(2) + I(20000) + Bt(1) + I(10000)});
  EXPECT_EQ(ResourceStoreWindow, nullptr);
}

TEST_F(ResourceStoreTest, NothingChosenSendsTheBareRequestAndShortMoneyKeepsTheWindow) {
  TTev_ZoneStoreResForm& w = *ResourceStoreWindow;
  for (int i = 0; i < 3; ++i) w.StepQuantity(2, true);
  role.Money = 25000;
  Drain();
  w.BuyClick();
  EXPECT_TRUE(log.IsNoticeQueued("金钱不足"));
  EXPECT_TRUE(Drain().empty());
  // An assertion, because the steps below still use w.
  ASSERT_EQ(ResourceStoreWindow, &w);
  for (int i = 0; i < 3; ++i) w.StepQuantity(2, false);
  w.BuyClick();
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(147) + Bt(15)});
  EXPECT_EQ(ResourceStoreWindow, nullptr);
}

TEST_F(ResourceStoreTest, QuantitiesStopAtTheirCapAndTheTotalDoesNotWrap) {
  TTev_ZoneStoreResForm& w = *ResourceStoreWindow;
  // Starting 5000 below the cap makes one step of 10000 overshoot it, so the step has to clamp.
  for (int row = 0; row < 4; ++row) w.Quantity(row) = TTev_ZoneStoreResForm::kMaxQuantity - 5000;
  for (int row = 0; row < 4; ++row) w.StepQuantity(row, true);
  EXPECT_EQ(w.WoodQuantity, TTev_ZoneStoreResForm::kMaxQuantity);
  EXPECT_EQ(w.TotalPrice, 4LL * TTev_ZoneStoreResForm::kMaxQuantity);
  // A 32-bit total would have wrapped below this money.
  role.Money = 3999999999u;
  Drain();
  w.BuyClick();
  EXPECT_TRUE(log.IsNoticeQueued("金钱不足"));
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
