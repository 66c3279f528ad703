// The demo's pet and home messages over loopback: at entry the pet follows
// the own character and the plot's land-tax warning shows; the pet's care
// requests, a step of gathering and the pet keeper's answers come back as
// their notices, 柳青's trade offer opens the trade and his cancel closes
// it; the home's scene brings its layout and a use of its cabinet opens the
// cabinet filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_manmanager.h"
#include "chars/vy_pet.h"
#include "building_files.h"
#include "demo_home.h"
#include "features/dov_kdraw.h"
#include "demo_pet_answers.h"
#include "demo_pet_window.h"
#include "demo_pet_store_answers.h"
#include "demo_pet_window_answers.h"
#include "demo_pets.h"
#include "res/const_texts.h"
#include "script.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/pets/vy_petforms.h"
#include "features/pets/vy_petwindow.h"
#include "windows/named_windows.h"
#include "world/gk_scenectrl.h"
#include "windows/dov_playerbox.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

class PetLoopbackTest : public SceneLoopbackTest {
 protected:
  template <class Pred>
  bool Serve(Pred pred) {
    return RunUntil([&] {
      while (auto r = server.TakeRequest())
        if (!testserver::DemoAnswerPets(server, r->message, kOwnId)) testserver::DemoAnswerHome(server, r->message, kOwnId);
      return pred();
    });
  }
  static bool NoticeEndsWith(const std::string& tail) {
    if (MessageLog == nullptr) return false;
    for (const NoticeEntry& e : MessageLog->Notices)
      if (e.Text.size() >= tail.size() && e.Text.compare(e.Text.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  }
};

TEST_F(PetLoopbackTest, ThePetFollowsAndAnswersItsCare) {
  Enter();
  testserver::SendDemoPet(server);
  const auto pet = [] {
    const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
    return own != nullptr ? own->Pet.get() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return pet() != nullptr; }));
  EXPECT_EQ(pet()->Kind, testserver::DemoPetKind);
  EXPECT_EQ(pet()->Name, testserver::DemoPetName);
  EXPECT_EQ(OwnRole->GetPetName(), testserver::DemoPetName);
  ASSERT_TRUE(RunUntil([] { return NoticeEndsWith("7 号  此地请赶快缴交地税, 还剩5 天到期"); }));

  ASSERT_TRUE(GameSender->SendRestPet());
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("小白经过一夜的休息,精神饱满,活泼乱跳的"); }));
  ASSERT_TRUE(GameSender->SendPetFeed(40001));
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("小白吃完食物后,一脸满足的样子"); }));
  // A step of cutting wood (90, step 2, kind 1): the pet's wood-cutting
  // reaction, after its name.
  ASSERT_TRUE(GameSender->SendWork(2, 1, 41, 0, 0, 0));
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("小白在树上跳来跳去，竟然折下不少柴火"); }));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(PetLoopbackTest, TheKeeperCaresAndBringsLiuQingsOffer) {
  Enter();
  testserver::SendDemoPet(server);
  ASSERT_TRUE(RunUntil([] { return OwnRole->GetPetName() == testserver::DemoPetName; }));
  const auto answer = [&](int32_t event) {
    for (const auto& [type, payload] : testserver::DemoPetKeeperMessages(event, kOwnId)) server.Send(type, payload);
  };
  answer(databuilder::kDemoPetFeedEvent);
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("小白吃完食物后,一脸满足的样子"); }));
  answer(databuilder::kDemoPetRestEvent);
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("小白经过一夜的休息,精神饱满,活泼乱跳的"); }));

  // The offer alone: the own side sells the following pet.
  const auto trade = testserver::DemoPetKeeperMessages(databuilder::kDemoPetTradeEvent, kOwnId);
  ASSERT_EQ(trade.size(), 3u);
  server.Send(trade[0].first, trade[0].second);
  server.Send(trade[1].first, trade[1].second);
  ASSERT_TRUE(RunUntil([] { return PetTradeWindow && PetTradeWindow->Visible != 0; }));
  EXPECT_EQ(PetTradeWindow->Side, 1);
  EXPECT_EQ(PetTradeWindow->SellerId, kOwnId);
  EXPECT_EQ(PetTradeWindow->BuyerName, "柳青");
  EXPECT_EQ(PetTradeWindow->PetKind, testserver::DemoPetKind);
  server.Send(trade[2].first, trade[2].second);
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("柳青已经确认交易"); }));
  EXPECT_EQ(PetTradeWindow->PartnerConfirmed, 1);
  // 柳青 waits; the own cancel (151/22 step 0) ends the trade.
  std::string line;
  const std::vector<std::string> cancel = testserver::DemoPetTradeAnswers(std::string("\x97\x16\x00", 3), kOwnId, line);
  ASSERT_EQ(cancel.size(), 1u);
  EXPECT_EQ(line, "pet trade (151/22): cancelled");
  server.Send(183, cancel[0]);
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("交易取消"); }));
  EXPECT_EQ(PetTradeWindow->Visible, 0);
  EXPECT_EQ(PetTradeWindow->InProgress, 0);
  // The second step (its button reads 取消 on the demo's picture) ends a
  // trade the same way.
  const std::vector<std::string> second = testserver::DemoPetTradeAnswers(std::string("\x97\x16\x02", 3), kOwnId, line);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], cancel[0]);
  EXPECT_TRUE(server.FrameErrors().empty());
}

// The pet command opens the pet window (the server answers its status
// request with the pet list); a right press on the fruit food feeds the
// kind-52009 pet; three growth points go to learning and come back in the
// server's list; the keeper's boarding answer opens the boarded list, where
// the second pet costs 280 for its 28 days and is claimed.
TEST_F(PetLoopbackTest, ThePetWindowFeedsDistributesPointsAndTheBoardedPetIsClaimed) {
  std::vector<std::string> lines;
  server.OnLine = [&lines](const std::string& l) { lines.push_back(l); };
  const auto printed = [&lines](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  Enter();
  testserver::SendDemoPet(server);
  ASSERT_TRUE(RunUntil([] { return OwnRole->GetPetKind() == testserver::DemoPetKind && MapCharacters->OwnMan->Pet; }));
  InventoryPage& page = OwnRole->Pages[2];
  for (uint16_t id : {54008, 54002}) {
    InventoryEntry& e = page.Entries[page.Length++];
    e.ItemId = id;
    e.Filled = 1;
    ++page.Count;
  }
  ASSERT_TRUE(OpenNamedWindow("Tvy_PetForm"));
  ASSERT_NE(PetWindow, nullptr);
  ASSERT_TRUE(Serve([&] { return printed("pet status"); }));
  EXPECT_EQ(PetWindow->FeedCount, 2);
  PetWindow->FoodCells[0]->RightMouseDown(0, 0, 0);  // 54008 does not fit
  EXPECT_TRUE(MessageLog->IsNoticeQueued("你喂错饲料啦...."));
  PetWindow->FoodCells[1]->RightMouseDown(0, 0, 0);
  ASSERT_TRUE(Serve([&] { return printed("pet feed 54002"); }));
  ASSERT_TRUE(Serve([] { return MessageLog->IsNoticeQueued("小白吃完食物后,一脸满足的样子"); }));

  ASSERT_EQ(OwnRole->GetPetGrowthPoints(), 3);
  PetWindow->OpenPoints();
  for (int i = 0; i < 3; ++i) PetWindow->PointWindow->Raise(0);
  PetWindow->PointWindow->Confirm();
  ASSERT_TRUE(Serve([&] { return printed("pet points 1,3"); }));
  ASSERT_TRUE(Serve([] { return OwnRole->GetPetLearning() == 23; }));
  EXPECT_EQ(OwnRole->GetPetGrowthPoints(), 0);

  // The demo's clock, as its enter-game message sets it.
  GameScene->SetWorldClockExact(testserver::DemoWorldClock);
  for (const auto& [type, payload] : testserver::DemoPetKeeperMessages(databuilder::kDemoPetBoardEvent, kOwnId))
    server.Send(type, payload);
  ASSERT_TRUE(RunUntil([] { return BoardedPetWindow != nullptr && BoardedPetWindow->Visible != 0; }));
  EXPECT_EQ(BoardedPetWindow->InUse, 2);
  BoardedPetWindow->ShowNext();
  EXPECT_EQ(OwnRole->Pets[1].Name, testserver::DemoBoardedPetName);
  EXPECT_EQ(BoardingFee(OwnRole->Pets[1].BoardingTime), 280);
  OwnRole->Money = 300;
  BoardedPetWindow->Retrieve();
  // 阿花 comes to the owner's side and 小白 is boarded in her place.
  ASSERT_TRUE(Serve([&] { return printed("pet claim 2: 阿花 comes back"); }));
  ASSERT_TRUE(RunUntil([] { return OwnRole->PetSelector == 2; }));
  EXPECT_EQ(OwnRole->Pets[1].BoardingTime, 0);
  EXPECT_EQ(OwnRole->Pets[0].BoardingTime, static_cast<int32_t>(testserver::DemoWorldClock));
  // 柳青's offer at the keeper is then for 阿花, her kind and her values.
  for (const auto& [type, payload] :
       testserver::DemoPetKeeperMessages(testserver::DemoStateOf(server).Pets, databuilder::kDemoPetTradeEvent, kOwnId))
    server.Send(type, payload);
  ASSERT_TRUE(RunUntil([] { return PetTradeWindow && PetTradeWindow->Visible != 0; }));
  EXPECT_EQ(PetTradeWindow->PetKind, testserver::DemoBoardedPetKind);
  EXPECT_EQ(PetTradeWindow->Tameness, 45);
  EXPECT_EQ(PetTradeWindow->Growth, 800);
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(PetLoopbackTest, TheHomeSceneBringsItsLayoutAndTheCabinetOpens) {
  // The home's furniture templates and pictures: without them no piece is
  // placed.
  databuilder::WriteBuildingFiles(data.path());
  Enter();
  // The scene request of the home as the client sends it: type, four bytes,
  // map, x, y, direction.
  const std::string request = std::string(1, '\x08') + std::string(4, '\0') +
                              Tgk_MsgSender::IntToBytes(testserver::DemoHomeMap).substr(0, 2) +
                              std::string("\x40\x01\x40\x01\x04", 5);
  ASSERT_TRUE(testserver::DemoAnswerHome(server, request, kOwnId));
  ASSERT_TRUE(RunUntil([] { return GameStage->InteriorScene == testserver::DemoHomeMap; }));
  EXPECT_EQ(GameScene->SceneKind, 8);
  ASSERT_NE(HomeObjects, nullptr);
  EXPECT_EQ(HomeObjects->TemplateOfSlot(testserver::DemoHomeCabinetSlot), 1);
  EXPECT_EQ(HomeObjects->TemplateOfSlot(testserver::DemoHomeBookcaseSlot), 9);
  // The furniture blocks the cells it stands on; the carpet does not, and
  // the floor between is free.
  ASSERT_NE(HomeLayout, nullptr);
  EXPECT_TRUE(HomeLayout->IsCellBlocked(18, 19)) << "the cabinet";
  EXPECT_TRUE(HomeLayout->IsCellBlocked(22, 20)) << "the bed";
  EXPECT_TRUE(HomeLayout->IsCellBlocked(19, 23)) << "the table on the carpet";
  EXPECT_FALSE(HomeLayout->IsCellBlocked(21, 22)) << "the carpet alone";
  EXPECT_FALSE(HomeLayout->IsCellBlocked(20, 21)) << "the floor";
  EXPECT_TRUE(HomeLayout->IsCellBlocked(10, 10)) << "outside the room";

  ASSERT_TRUE(GameSender->SendStorageView(5, testserver::DemoHomeCabinetSlot));
  ASSERT_TRUE(Serve([] { return JunkCabinet != nullptr && JunkCabinet->ItemCount == 2; }));
  EXPECT_EQ(FurnitureNumber, testserver::DemoHomeCabinetSlot);
  EXPECT_EQ(JunkCabinet->Slots[1][0].ItemId, 12903);  // the second record, column 1
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
