// Go, five-in-a-row and the two dice tables under arbitrary server messages
// (184/100..106, 110..114 and 198 into both boards; 155 and 171 into open
// dice tables) mixed with presses and frames. Each chunk of the input: a
// selector byte, then a length (two bytes) and the payload. Bit 7 of the
// selector picks the board (Go or five-in-a-row), bits 4..6 the dice table
// opened when none is; the low nibble the message, a press (board or dice)
// or a frame some time later. A board a chunk ended is started again.
#include <iterator>

#include "features/orgs/gk_groupmanager.h"
#include "games/tb_gobang.h"
#include "games/tb_gogame.h"
#include "games/vrn_dicehandle.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage_harness.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr uint8_t kGoSubs[] = {100, 101, 102, 103, 104, 105, 106, 198};
  static constexpr uint8_t kFiveSubs[] = {110, 111, 112, 113, 114, 198, 110, 111};
  static fuzzharness::StageHarness h;
  static Tgk_PlainPic frame;
  if (frame.Pixels == nullptr) frame.SetSize(800, 600);
  h.ResetInGame();
  if (GameScene == nullptr) return 0;
  // The team table needs the own group.
  if (GroupTable != nullptr && GroupTable->OwnGroup == nullptr) GroupTable->AddGroup(1001, "fuzz");
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && GameScene != nullptr && chunks.Next()) {
    const uint8_t selector = chunks.Selector;
    const std::string& payload = chunks.Payload;
    const bool five = (selector & 0x80) != 0;
    const int32_t number = five ? 39 : 36;
    const uint8_t pick = selector & 0x0F;
    const uint8_t dice = (selector >> 4) & 0x07;
    if (dice == 1 || dice == 3) {
      // A dice table: open it (the stage's 154) and hand it a result, a
      // team message, a press or a frame.
      if (DiceGame == nullptr && TeamDiceGame == nullptr) h.Dispatch(154, std::string(1, static_cast<char>(dice)));
      if (pick < 4)
        h.Dispatch(155, payload);
      else if (pick < 10)
        h.Dispatch(171, payload);
      else if (pick < 13) {
        GameScene->DiceMouseMove(0, fuzzharness::Coordinate(payload, 2, 600), fuzzharness::Coordinate(payload, 0, 800));
        GameScene->DiceMouseDown(pick == 12 ? 1 : 0, 0, fuzzharness::Coordinate(payload, 2, 600), fuzzharness::Coordinate(payload, 0, 800));
        GameScene->DiceMouseUp(0, 0, fuzzharness::Coordinate(payload, 2, 600), fuzzharness::Coordinate(payload, 0, 800));
        if (DiceGame != nullptr) DiceGame->BetAmount(true, fuzzharness::Coordinate(payload, 4, 20000));
        if (TeamDiceGame != nullptr) TeamDiceGame->StakeAmount(true, fuzzharness::Coordinate(payload, 4, 20000));
      } else {
        FrameNow += static_cast<uint32_t>(fuzzharness::Coordinate(payload, 0, 20000));
        if (DiceGame != nullptr) DiceGame->Render(frame);
        if (TeamDiceGame != nullptr) TeamDiceGame->Render(frame);
      }
      continue;
    }
    if (GameScene->ActivityGame == nullptr || GameScene->ActivityNumber != number) {
      if (GameScene->ActivityGame != nullptr) GameScene->AbortActivity();
      GameScene->TableSeatIds = (selector & 0x40) != 0 ? std::vector<int32_t>{1001, 2002} : std::vector<int32_t>{2002, 1001};
      GameScene->TableNumber = 1;
      GameScene->TableTimeSetting = selector & 0x0F;
      GameScene->StartActivity(number);
    }
    if (dynamic_cast<TB_BoardGame*>(GameScene->ActivityGame.get()) == nullptr) break;
    if (pick < 8) {
      h.Dispatch(184, std::string(1, static_cast<char>(five ? kFiveSubs[pick] : kGoSubs[pick])) + payload);
    } else if (pick < 12) {
      GameScene->ActivityMouseDown(0, 0, fuzzharness::Coordinate(payload, 2, 600), fuzzharness::Coordinate(payload, 0, 800));
      GameScene->ActivityMouseUp(0, 0, fuzzharness::Coordinate(payload, 2, 600), fuzzharness::Coordinate(payload, 0, 800));
      if (auto* g = dynamic_cast<TB_BoardGame*>(GameScene->ActivityGame.get())) {
        // The message box's answers as its buttons give them.
        if (pick == 10) g->AnswerBox(fuzzharness::Coordinate(payload, 4, 2), fuzzharness::Coordinate(payload, 6, 16));
      }
    } else {
      FrameNow += static_cast<uint32_t>(fuzzharness::Coordinate(payload, 0, 700000));
      GameScene->DrawActivity(frame);
    }
  }
  return 0;
}
