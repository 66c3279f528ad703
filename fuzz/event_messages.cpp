// Arbitrary event messages (type 50, every sub-code from 12 up) fed to the
// game stage as the server would send them, with the event list pop-up, the
// quiz windows, the greeting card, the maze map and the cross-server lobby,
// side and ranking windows pressed and drawn between them; then the event
// NPC spot file's reader and the ranking window's server list on the same
// bytes. The windows
// stay open across inputs and are freed by the stage's teardown. The input
// is a list of payloads, each a 16-bit little-endian length and its bytes;
// a payload's first byte picks the sub-code.
#include "family_fuzz.h"

#include <fstream>

#include "features/events/dov_pop5.h"
#include "features/events/dov_pxq.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/events/event_windows.h"
#include "ui/gk_editor.h"
#include "res/event_npc_spot_table.h"
#include "net/key_schedule.h"
#include "res/frame_now.h"

namespace {

void PressEventWindows(uint8_t pick, int32_t x, int32_t y) {
  FrameNow += 997u * (pick + 1u);
  // A player presses windows only after the login has given the link its
  // key; guarded requests refuse to go out without one.
  static const uint8_t kSeed[4] = {1, 2, 3, 4};
  static const KeyScheduleState kKey = ComputeKeySchedule(kSeed);
  KeyScheduleOutputs = kKey;
  if (EventListPopup != nullptr) {
    if (pick & 1) EventListPopup->MouseDown(0, x, y);
    if (EventListPopup != nullptr && Tdov_Pop_5::IsTaskMode(EventListPopup->Mode)) EventListPopup->StepCountdown();
  } else if (pick & 2) {
    OpenEventListPopup(pick % 6, pick);
  }
  if (QuizWindow && (pick & 4)) QuizWindow->MouseDown(0, x, y);
  if (QuizWindow && (pick & 8)) QuizWindow->SubmitAnswer();
  if (QuizExchangeWindow && (pick & 16)) QuizExchangeWindow->MouseDown(0, x, y);
  if (QuizExchangeWindow && (pick & 32)) QuizExchangeWindow->Exchange();
  if (pick == 77) OpenGreetingCard();
  if (pick == 78) OpenPXQLobby();
  if (PXQLobby != nullptr && (pick & 64)) {
    PXQLobby->MouseDown(0, x, y);
    if (pick & 1) PXQLobby->ScrollDown();
    if (pick & 2) PXQLobby->Join();
    if (pick & 4) PXQLobby->ThumbMoved();
  }
  if (PXQSidesWindow != nullptr && (pick & 128)) {
    PXQSidesWindow->MouseDown(0, x, y);
    if (pick & 1) PXQSidesWindow->StartBattle();
    if (pick & 2) PXQSidesWindow->CycleMapSize();
  }
  if (PXQRankWindow != nullptr && (pick & 96) == 96) {
    PXQRankWindow->MouseDown(0, x, y);
    if (pick & 1) PXQRankWindow->ScrollDown();
    if (pick & 2) PXQRankWindow->Search();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  // The ranking window reads server.ini from the program's folder.
  ProgramDir = DataDir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& payload) {
    h.Dispatch(50, std::string(1, static_cast<char>(12 + pick % 244)) + payload);
    const int32_t x = payload.size() >= 2 ? static_cast<uint8_t>(payload[0]) * 4 : 0;
    const int32_t y = payload.size() >= 2 ? static_cast<uint8_t>(payload[1]) * 3 : 0;
    PressEventWindows(pick, x, y);
    // The exchange's count as a player may type it.
    if (QuizExchangeWindow && (pick & 64)) {
      QuizExchangeWindow->CountEditor->SetText(payload.substr(0, 6));
      QuizExchangeWindow->CheckCount();
    }
  });
  EventNpcSpotTable spots{};
  std::string error;
  ReadEventNpcSpots(data, size, spots, error);
  if (PXQRankWindow != nullptr && size > 0 && data[0] == 'S') {
    std::ofstream(ProgramDir + "server.ini", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    PXQRankWindow->LoadServerNames();
  }
  return 0;
}
