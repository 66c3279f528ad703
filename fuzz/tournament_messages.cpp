// The tournament windows' answers: a list of messages (a selector byte, a
// length byte, then that many payload bytes) among 169/5..9 and 169/14..24,
// with the query windows, the prize choice and the role choice opened,
// pressed, dragged and drawn between them.
#include <cstdint>
#include <exception>
#include <string>

#include "features/orgs/race_windows.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage_harness.h"
#include "ui/gk_menuhandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

namespace {

// Presses on the windows at the two bytes' points, draws and drops.
void Play(const std::string& body) {
  static Surface screen(800, 600);
  for (size_t i = 0; i + 3 <= body.size(); i += 3) {
    const auto op = static_cast<uint8_t>(body[i]);
    const int32_t x = static_cast<uint8_t>(body[i + 1]) * 4, y = static_cast<uint8_t>(body[i + 2]) * 3;
    // A request the harness cannot send (no key schedule ran) raises as on a
    // dropped link; the frame swallows it and so does this loop.
    try {
      switch (op % 8) {
        case 0: OpenWugonRace(static_cast<uint8_t>(op / 8 % 4)); break;
        case 1: OpenRaceWindow("Tgk_FactionRaceForm", x); break;
        case 2: OpenRaceWindow("Tdov_NpcRaceForm"); break;
        case 3:
          for (RaceQueryForm* w : {static_cast<RaceQueryForm*>(WugonRaceWindow), static_cast<RaceQueryForm*>(FactionRaceWindow),
                                   static_cast<RaceQueryForm*>(NpcRaceWindow), static_cast<RaceQueryForm*>(WugonHistoryWindow),
                                   static_cast<RaceQueryForm*>(FactionHistoryWindow)})
            if (w != nullptr) {
              w->MouseDown(0, x, y);
              w->Paint(screen);
            }
          break;
        case 4:
          if (PrizeWindow != nullptr) {
            PrizeWindow->SwapImages(PrizeWindow->CandidateImages[op / 8 % 18], PrizeWindow->PlaceImages[op / 8 % 3]);
            PrizeWindow->SendChoice();
          }
          break;
        case 5:
          if (RoleChoiceWindow != nullptr) RoleChoiceWindow->MouseDown(0, x, y);
          break;
        case 6:
          FrameNow += static_cast<uint32_t>(op) * 400;
          if (RoleChoiceWindow != nullptr && GameMenuHandler != nullptr) {
            RoleChoiceWindow->Paint(screen);
            RoleChoiceWindow->Render(*GameMenuHandler);
          }
          break;
        default:
          if (PrizeWindow != nullptr && GameMenuHandler != nullptr) PrizeWindow->Render(*GameMenuHandler);
          break;
      }
    } catch (const std::exception&) {
    }
    if (GameMenuHandler != nullptr) GameMenuHandler->ApplyDeferred();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, fuzzharness::EnterGame());
  static const uint8_t kSubs[] = {5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  size_t at = 0;
  while (at + 2 <= size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
    const uint8_t selector = data[at] % 17;
    size_t len = data[at + 1];
    at += 2;
    if (len > size - at) len = size - at;
    const std::string body(reinterpret_cast<const char*>(data) + at, len);
    at += len;
    if (selector == 16)
      Play(body);
    else
      h.Dispatch(169, std::string(1, static_cast<char>(kSubs[selector])) + body);
  }
  CloseRaceWindows();
  return 0;
}
