// The demo's slot attendant over loopback: 对对碰 from the chooser's nine
// picks through the spin to the collect; the chest machine's opening, its
// lamp, the take and the ranking the collect brings; the ticket of the
// three reels answered with the reels' prize.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "chars/gk_role.h"
#include "demo_slot_answers.h"
#include "demo_slot_machines.h"
#include "features/events/dov_happypoke.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/mir_laba.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "res/slot_machine_table.h"
#include "stage/scene_loopback_fixture.h"
#include "windows/gk_noteform.h"

namespace {

// The picks, the spin, the lamp's stop and the collect are separate steps, so each test waits for
// one before it starts the next. Only requests the demo's slot machines answered go into requests,
// so its indexes count machine requests alone.
class SlotLoopbackTest : public SceneLoopbackTest {
 protected:
  // The keys, chests and tickets carried are items of inventory page 3.
  SlotLoopbackTest() {
    // The three ids take consecutive places from 29970: the silver key 29970, the chest 29971, the
    // ticket 29972. The old record and old index are saved before either is overwritten.
    uint16_t index = 29970;
    for (uint16_t id : {databuilder::kDemoSilverKey, databuilder::kDemoChest, databuilder::kDemoReelTicket}) {
      saved.emplace_back(id, index, ItemTable[index], ItemIdIndex[id]);
      ItemTable[index].SetId(id);
      ItemTable[index].SetKind(20);
      ItemIdIndex[id] = index++;
    }
  }
  // ItemTable and ItemIdIndex outlive the fixture, so both go back to what they held, or later
  // tests would find these items.
  ~SlotLoopbackTest() override {
    for (const auto& [id, index, record, oldIndex] : saved) {
      ItemTable[index] = record;
      ItemIdIndex[id] = oldIndex;
    }
  }
  std::vector<std::tuple<uint16_t, uint16_t, ItemRecord, uint16_t>> saved;
  // Answers the machines' requests until pred holds; keeps the requests.
  template <class Pred>
  bool Serve(Pred pred, int frames = 600) {
    // Requests are drained before pred is asked, so pred sees the state with every waiting request
    // already taken. A request the machines do not answer is taken and dropped.
    return RunUntil(
        [&] {
          while (auto r = server.TakeRequest()) {
            if (testserver::DemoAnswerSlotMachines(server, r->message)) requests.push_back(r->message);
          }
          return pred();
        },
        frames);
  }
  void Answer(int32_t event) {
    for (const auto& [type, payload] : testserver::DemoSlotAttendantMessages(event)) server.Send(type, payload);
  }
  // Runs frames, stepping the lamp as the window's paint does, until it stops.
  bool LampStops(TLampRingForm& w) {
    return RunUntil(
        [&] {
          // No test here draws the window, so the lamp moves only through this call; State 2 is
          // the stopped lamp.
          w.RunLamp(FrameNow);
          return w.State == 2;
        },
        800);
  }
  // Adds n separate entries of the item after the page's last one, raising Length and Count
  // together. The page needs n free entries past Length.
  void Carry(uint16_t item, int n) {
    InventoryPage& p = OwnRole->Pages[2];
    for (int i = 0; i < n; ++i) {
      InventoryEntry& e = p.Entries[p.Length++];
      e = InventoryEntry{item, 0, 1, 1, 0, 0};
      ++p.Count;
    }
  }
  std::vector<std::string> requests;
};

TEST_F(SlotLoopbackTest, PointsMachinePlaysFromTheChooserToACollect) {
  Enter();
  OpenPrizeGroupChooser();
  ASSERT_NE(PrizeGroupChooser, nullptr);
  TDov_Laba_Select2* chooser = PrizeGroupChooser.get();
  // One, three and five picks make the nine that Confirm sends.
  chooser->Toggle(0, 3);
  for (int i : {0, 1, 2}) chooser->Toggle(1, i);
  for (int i : {0, 1, 2, 3, 4}) chooser->Toggle(2, i);
  chooser->Confirm();
  ASSERT_TRUE(Serve([] { return ChosenPrizeMachine != nullptr; }));
  ASSERT_FALSE(requests.empty());
  // The ids travel low byte first: 3E 85 is 0x853E, which is 34110.
  EXPECT_EQ(requests[0].substr(0, 4), std::string("\x31\x3F") + "\x3E\x85");  // 34110 first
  // Two leading bytes, then nine picks of two bytes each.
  EXPECT_EQ(requests[0].size(), 2u + 18u);
  TDov_Laba* machine = ChosenPrizeMachine.get();
  EXPECT_EQ(machine->CellValues[0], static_cast<uint16_t>(OwnRole->StatusCounters[46]));
  machine->StartClick();
  ASSERT_TRUE(Serve([&] { return machine->State == 1; }));
  // Target counts from 1, the cells from 0.
  EXPECT_EQ(machine->CellValues[machine->Target - 1], 34110);
  ASSERT_TRUE(LampStops(*machine));
  EXPECT_EQ(machine->LampPos, machine->Target);
  // This press empties ChosenPrizeMachine, so the plain pointer machine is not used after it.
  machine->MouseDown(0, 460, 300);
  EXPECT_EQ(ChosenPrizeMachine, nullptr);
  ASSERT_TRUE(Serve([&] { return requests.size() >= 4; }));
  EXPECT_EQ(requests[1], std::string("\x31\x40"));
  EXPECT_EQ(requests[2], std::string("\x31\x41\x03"));
  EXPECT_EQ(requests[3], std::string("\x31\x42"));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(SlotLoopbackTest, ChestMachineRunsItsLampAndTheCollectBringsTheRanking) {
  Enter();
  Carry(databuilder::kDemoSilverKey, 2);
  Carry(databuilder::kDemoChest, 2);
  // These messages are sent without a request from the client, so a plain RunUntil is enough to
  // open the window.
  Answer(databuilder::kDemoChestEvent);
  ASSERT_TRUE(RunUntil([] { return ChestMachine != nullptr; }));
  TFLT_Laba* chest = ChestMachine.get();
  EXPECT_EQ(chest->SilverKeys, 2);
  chest->StartClick();
  ASSERT_TRUE(Serve([&] { return chest->State == 1; }));
  // The prize won is the fourth in the demo's list, at the ring place the server's target names.
  EXPECT_EQ(OwnRole->ChestRing[chest->Target - 1].ItemId, databuilder::DemoChestPrizes()[3]);
  ASSERT_TRUE(LampStops(*chest));
  chest->TakeClick();
  EXPECT_EQ(ChestMachine, nullptr);
  // The machine closes at once, but the ranking needs the server's answer, so this wait has to
  // serve requests.
  ASSERT_TRUE(Serve([] { return ChestRanking != nullptr; }));
  EXPECT_EQ(ChestRanking->OwnCount, 12u);
  EXPECT_EQ(GameStage->ChestRankingTable[0].Name, "柳青");
  EXPECT_EQ(requests.back(), std::string("\x31\x9C"));
  EXPECT_TRUE(server.FrameErrors().empty());
}

TEST_F(SlotLoopbackTest, TheTicketLeverSpinsTheReelsOntoTheServersPrize) {
  Enter();
  Carry(databuilder::kDemoReelTicket, 1);
  OpenSlotMachine(1);
  ASSERT_NE(SlotMachineWindow, nullptr);
  TMir_Laba* m = SlotMachineWindow.get();
  // The lever is pressed 10 pixels beyond the window's right edge.
  m->LeverPress(m->Left + m->Width + 10, m->Top + 40);
  ASSERT_TRUE(Serve([&] { return m->Spinning == 1; }));
  ASSERT_TRUE(RunUntil(
      [&] {
        // As with the lamp, the reels turn only when stepped here.
        m->StepReels(FrameNow);
        return m->Announced == 1;
      },
      2000));
  // Position picks a place in the reel's Order, and that entry is the index into Symbols.
  for (const TMir_Laba::Reel& r : m->Reels) EXPECT_EQ(m->Symbols[r.Order[r.Position]].ItemId, databuilder::kDemoReelPrize);
  // substr counts bytes: the two characters take two bytes each in the text's encoding.
  EXPECT_EQ(m->ResultText.substr(0, 4), "获得");
  m->Close();
  EXPECT_TRUE(server.FrameErrors().empty());
}

// Each poke of the grid uses one of the game's pokes: the count under
// 剩余次数 goes down with every poke, and a new game starts it afresh.
TEST_F(SlotLoopbackTest, ThePokeGridCountsItsPokesDown) {
  Enter();
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    Answer(databuilder::kDemoPokeEvent);
    ASSERT_TRUE(RunUntil([] { return PokeGrid != nullptr; }));
    TDov_HappyPoke* grid = PokeGrid.get();
    for (int k = 1; k <= 4; ++k) {
      // The poke is built by hand and given straight to the demo's answer function; the window
      // sends nothing. It has ten bytes: 31 46, six zeros, then k + 1 (2 to 5) and 2.
      const std::string poke = std::string("\x31\x46") + std::string(6, '\0') + static_cast<char>(k + 1) + '\x02';
      for (const auto& [type, payload] : testserver::DemoSlotMachineAnswer(poke)) server.Send(type, payload);
      // The count reads 54, 53, 52, 51 in both games; without a fresh start the second would go on
      // from 51.
      ASSERT_TRUE(RunUntil([&] { return grid->CounterB == 55 - k; })) << "poke " << k << ": " << int(grid->CounterB);
    }
    // The grid must be gone before the next round, or its wait for a non-null PokeGrid would be
    // met by the old one.
    grid->Leave();
    ASSERT_EQ(PokeGrid, nullptr);
  }
  EXPECT_TRUE(server.FrameErrors().empty());
}

}  // namespace
