// The banker's safe box and the apprentice question over loopback: the
// banker's sixth answer reports its event, the demo server answers with the
// box's three items, a take goes out as 153/38 through the code window and
// comes back with the item; the apprenticeship notice brings 柳青's wish to
// become the own apprentice, asked and answered with 153/16.
#include <gtest/gtest.h>

#include <vector>

#include "demo_apprentice.h"
#include "demo_bank_mall.h"
#include "demo_campfire_beats.h"
#include "demo_campfires.h"
#include "demo_events.h"
#include "demo_life.h"
#include "demo_master.h"
#include "event_files.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "picture_archives.h"
#include "res/item_table.h"
#include "stage/scene_loopback_fixture.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/qel_strongbox.h"
#include "windows/vrn_bankhandle.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"

namespace {

// Plays whole exchanges between client and demo server on map 1000. The fixture installs three
// item records and lends its own option list and confirm box to the shared pointers, so that a
// case can read and press them. Each case enters the game, changes the scene, reports it ready
// with message 49, then fires a map event or sends prepared beats. Serve runs frames and passes
// the client's requests to the demo answers, keeping their bytes in `sent` for SentOfType.
class SafeBoxLoopbackTest : public SceneLoopbackTest {
 protected:
  struct BoxItem {
    uint16_t id;
    const char* name;
  };
  static constexpr BoxItem kItems[] = {{11902, "精钢刀"}, {12903, "布靴"}, {28902, "臂力丹"}};
  static constexpr uint16_t kFirstIndex = 900;
  SafeBoxLoopbackTest() {
    databuilder::WriteDemoEvents(data.path());
    for (size_t i = 0; i < std::size(kItems); ++i) {
      const auto index = static_cast<uint16_t>(kFirstIndex + i);
      saved_.push_back(ItemTable[index]);
      ItemTable[index] = ItemRecord{};
      ItemTable[index].SetId(kItems[i].id);
      ItemTable[index].SetKind(21);
      ItemTable[index].SetWeight(1);
      ItemTable[index].SetName(kItems[i].name);
      ItemIdIndex[kItems[i].id] = index;
    }
    OptionListForm = &list;
    SharedConfirmBox = &confirm;
  }
  ~SafeBoxLoopbackTest() override {
    // The code window closes first, while the link, the sender and the stage still exist: the base
    // fixture's destructor runs after this one.
    if (StrongBoxCodeWindow != nullptr) StrongBoxCodeWindow->CloseForm();
    FreeBankWindows();
    // The base destructor leaves the game stage, and the shared dialogs are freed with it. These
    // two forms are members, not heap objects, so the pointers must be empty by then.
    OptionListForm = nullptr;
    SharedConfirmBox = nullptr;
    SafeBoxItems = SafeBoxContents{};
    for (size_t i = 0; i < std::size(kItems); ++i) {
      ItemTable[kFirstIndex + i] = saved_[i];
      ItemIdIndex[kItems[i].id] = 0;
    }
  }
  // Answers the requests as the demo server does; the requests' bytes are
  // kept.
  template <class Pred>
  bool Serve(Pred pred) {
    // RunUntil calls this lambda before each frame, so waiting requests are answered first and the
    // condition is read after. A request goes on to the event answers only when the master answers
    // return false.
    return RunUntil([&] {
      while (auto r = server.TakeRequest()) {
        sent.push_back(r->message);
        if (!testserver::DemoAnswerMaster(server, r->message)) testserver::DemoAnswerEventReport(server, r->message);
      }
      return pred();
    });
  }
  // The first byte of a request is its type. The cast matters where char is signed: 0x99 would
  // read as -103 and not equal 153.
  std::vector<std::string> SentOfType(uint8_t type) const {
    std::vector<std::string> out;
    for (const std::string& m : sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == type) out.push_back(m);
    return out;
  }

  std::vector<ItemRecord> saved_;
  TMir_Form list;
  Tgk_OKCancelForm confirm;
  std::vector<std::string> sent;
};

TEST_F(SafeBoxLoopbackTest, TheBankersSafeBoxListsThreeItemsAndATakeAddsOne) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  // Drops the requests of the entry and the scene change, so that they do not end up in `sent`.
  TakeTypes();

  TTev_Context banker;
  banker.Slot = databuilder::kDemoBankerSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(banker.Slot, banker));
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->AnswersPresent; }));
  ASSERT_EQ(TalkWindow->AnswerCount, 6);
  ASSERT_EQ(TalkWindow->Answers[4], "更多");
  const Rect more = TalkWindow->AnswerAreas[4];
  TalkWindow->MouseDown(0, more.left + 1, more.top + 1);
  // The second page comes up in the same window, where the first page's answers may still be
  // present; the count of 3 instead of 6 tells them apart.
  ASSERT_TRUE(RunUntil([] { return TalkWindow->Visible != 0 && TalkWindow->AnswersPresent && TalkWindow->AnswerCount == 3; }));
  EXPECT_EQ(TalkWindow->Answers[0], "汇款");
  EXPECT_EQ(TalkWindow->Answers[1], "保险箱");
  EXPECT_EQ(TalkWindow->Answers[2], "离开");
  const Rect row = TalkWindow->AnswerAreas[1];
  TalkWindow->MouseDown(0, row.left + 1, row.top + 1);
  ASSERT_TRUE(Serve([&] { return list.Rows.size() == 3; }));
  EXPECT_EQ(list.Rows[0], "精钢刀" + std::string(18, ' ') + "x 1");
  EXPECT_EQ(list.Rows[2], "臂力丹" + std::string(18, ' ') + "x 5");
  EXPECT_EQ(list.Caption, "请选择欲提领物品");

  // A click on the boots takes one through the code window.
  const int32_t before = OwnRole->CountItem(12903);
  // The handler's rows count from one while Entries counts from zero: row 2 takes kItems[1], and
  // Entries[1] is checked below.
  OnSafeBoxTakeOne(&list, 2);
  ASSERT_NE(StrongBoxCodeWindow, nullptr);
  StrongBoxCodeWindow->CodeEditor->Text = "1234";
  StrongBoxCodeWindow->Confirm();
  ASSERT_TRUE(Serve([&] { return OwnRole->CountItem(12903) == before + 1; }));
  // Bytes 0x99 0x26 are 153/38, and 0x04 is the length of the code that follows. The literal ends
  // before "1234" because a hex escape swallows the hex digits after it: \x041234 would be one
  // escape. Then come the item id and the count 1 as words.
  const std::string take = std::string("\x99\x26\x04", 3) + "1234" + Tgk_MsgSender::WordToBytes(12903) +
                           Tgk_MsgSender::WordToBytes(1) + std::string("\x64\x01", 2);
  EXPECT_EQ(SentOfType(153), std::vector<std::string>{take});
  EXPECT_EQ(SafeBoxItems.Entries[1].Count, 1);
  EXPECT_EQ(list.Visible, 0) << "the answer closes the list";
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(SafeBoxLoopbackTest, LiuQingsApprenticeQuestionIsAnswered) {
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  for (const testserver::DemoBeat& b : testserver::DemoMasterBeats()) server.Send(b.Type, b.Payload);
  // The notice spot asks the server, which sends 柳青's wish.
  TTev_Context spot;
  spot.Slot = databuilder::kDemoApprenticeSlot;
  ASSERT_TRUE(MapObjects->Events.Happen(spot.Slot, spot));
  ASSERT_TRUE(Serve([&] { return !confirm.Question.empty(); }));
  EXPECT_EQ(confirm.Question, "柳青要拜你为师");
  EXPECT_EQ(OwnRole->MasterName, "白鹤");
  TakeTypes();
  confirm.OkClick();
  ASSERT_TRUE(Serve([&] { return !SentOfType(153).empty(); }));
  // 153/16, the asker's id in four bytes, then 01 for the OK press.
  EXPECT_EQ(SentOfType(153),
            std::vector<std::string>{std::string("\x99\x10", 2) + Tgk_MsgSender::IntToBytes(testserver::DemoWalkerA) + "\x01"});
}

TEST_F(SafeBoxLoopbackTest, TwoCampfiresBurnByThePond) {
  databuilder::MrgWriter pictures;
  databuilder::AddDemoCampfirePictures(pictures);
  // The archive has to lie in the data folder before the fires are sent, so that their pictures
  // can be found.
  databuilder::WriteGameArchive(data.path(), "pic\\ItemNpc1.mrg", pictures);
  Enter();
  server.Send(8, SceneChange(1000, 480, 480, 2));
  ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == 1000; }));
  server.Send(49, "");
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0; }));
  for (const testserver::DemoBeat& b : testserver::DemoCampfireBeats()) server.Send(b.Type, b.Payload);
  ASSERT_TRUE(RunUntil([&] { return WorldObjectList != nullptr && WorldObjectList->LiveCount == 2; }));
  ASSERT_NE(WorldObjectList->CampfirePictures[0].get(), nullptr) << "the big fire's picture";
  EXPECT_EQ(WorldObjectList->CampfirePictures[0].get()->Width, 384);
  const uint16_t frame = WorldObjectList->Objects[0]->AnimFrame;
  // The map view's own frame (the loopback runs without a display).
  MapView->DrawMapFrame();
  int32_t fires = 0;
  for (int32_t i = 0; i < MapView->DrawCount; ++i)
    fires += MapView->DrawList[static_cast<size_t>(i)].Kind == Tgk_MapCtrl::DrawWorldObject ? 1 : 0;
  EXPECT_EQ(fires, 2) << "both fires are in the view";
  // Eight frames advance the clock by 8 x 20 = 160 ms, enough for the flames to leave the
  // remembered frame without being back on it.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_NE(WorldObjectList->Objects[0]->AnimFrame, frame) << "the flames move";
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
