// The shark messages under arbitrary payloads: 172 sub-codes 14..40 into
// the own shark's record, the shark window (open), the race hall and its
// room window, and a running race, mixed with frames and the windows'
// actions. Each chunk: a selector byte, a length (two bytes) and the
// payload. The selector's low 5 bits pick the sub-code 14 + n (up to 40);
// n above 26 steps the race some seconds, opens the shark window and the
// hall again, or clicks a hall row, the join button or a room action.
#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage_harness.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  static Tgk_PlainPic frame;
  if (frame.Pixels == nullptr) frame.SetSize(800, 600);
  h.ResetInGame();
  if (GameScene == nullptr) return 0;
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && GameScene != nullptr && chunks.Next()) {
    const uint8_t pick = chunks.Selector & 0x1F;
    const std::string& payload = chunks.Payload;
    if (pick <= 26) {
      h.Dispatch(172, std::string(1, static_cast<char>(14 + pick)) + payload);
    } else if (pick == 27) {
      FrameNow += static_cast<uint32_t>(fuzzharness::Coordinate(payload, 0, 9000));
      GameScene->UpdateActivity();
      if (GameScene != nullptr) GameScene->DrawActivity(frame);
    } else if (pick == 28) {
      TWyl_SharkMenu::Open();
      TWyl_SharkRaceMenu::Create()->ShowRooms(payload);
    } else if (pick == 29 && SharkRaceMenu != nullptr) {
      SharkRaceMenu->SelectedRow = fuzzharness::Coordinate(payload, 0, 7);
      SharkRaceMenu->SelectRow(SharkRaceMenu->SelectedRow);
      SharkRaceMenu->JoinClick();
    } else if (pick == 30 && SharkSmallMenu != nullptr) {
      SharkSmallMenu->StartOrReady();
      SharkSmallMenu->Kick(fuzzharness::Coordinate(payload, 0, 6));
    } else if (pick == 31 && SharkMenu != nullptr) {
      SharkMenu->UseItem(fuzzharness::Coordinate(payload, 0, 14));
      TWyl_SharkRaceMenu::CloseMenu();
    }
  }
  return 0;
}
