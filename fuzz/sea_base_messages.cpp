// The sea base and the snowballs: the first input byte picks the reader:
// the throw-range file dat\snowlen.dat (the rest is the file), or a list of
// messages (a selector byte, a length byte, then that many payload bytes)
// among the equipment list 194/1, the fort sub-codes 188/82..90, the
// snowball sub-codes 184/160..161, the sea headquarters' depot,
// arrangement and beast (194/2..6, with the depot and feeding windows open
// or closed) and the pills, trade points and token times of 188/91..99,
// with the ships' and shots' frames between them, and the editor that
// 194/3 opens driven by presses, moves, modes and gate answers.
#include <cstdint>
#include <string>
#include <vector>

#include "features/orgs/zel_seazoneedit.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/sea_objects.h"
#include "features/ships/ship_windows.h"
#include "res/frame_now.h"
#include "stage_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

// Presses, moves, modes, gate answers and scrolls on the open editor, five
// bytes each: the operation, then two 16-bit values.
void EditSeaZone(const std::string& body) {
  TZEL_SeaZoneEdit* model = SeaZoneEditor;
  if (model == nullptr) return;
  for (size_t i = 0; i + 5 <= body.size() && SeaZoneEditor == model; i += 5) {
    const auto op = static_cast<uint8_t>(body[i]);
    const int32_t x = static_cast<uint8_t>(body[i + 1]) | static_cast<uint8_t>(body[i + 2]) << 8;
    const int32_t y = static_cast<uint8_t>(body[i + 3]) | static_cast<uint8_t>(body[i + 4]) << 8;
    switch (op % 7) {
      case 0: model->MouseMove(x - 1000, y - 1000); break;
      case 1:
        model->Mode = 0;
        model->SelectedKind = static_cast<uint8_t>(op / 7 % 8);
        model->Armed = 1;
        model->ButtonHeld = 1;
        model->MouseDown(x, y);
        break;
      case 2:
        model->Mode = 1;
        model->MouseMove(x, y);
        model->DrawCursor();
        model->ButtonHeld = static_cast<uint8_t>(op / 7 % 2);
        model->MouseDown(x, y);
        break;
      case 3: model->AnswerWaterGate((op / 7) % 2 == 0); break;
      case 4:
        model->ScrollDown();
        model->ScrollRight();
        if (op / 7 % 2 == 0) {
          model->ScrollUp();
          model->ScrollLeft();
        }
        break;
      case 5:
        model->Mode = 0;
        model->Armed = 1;
        model->SelectedKind = static_cast<uint8_t>(op / 7 % 6);
        model->DrawCursor();
        break;
      default:
        if (SeaZoneBuildWindow != nullptr) (void)model->LayoutData(SeaZoneBuildWindow->StockText());
        SetWaterGateCells(op / 7 % 4, x, y);
        break;
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 4 == 0) {
    TMir_AmmuManager::RangeTable table{};
    TMir_AmmuManager::ParseRangeTable(std::vector<uint8_t>(data + 1, data + size), table);
    TMir_AmmuManager shots;
    shots.Range = table;
    for (size_t i = 1; i + 4 <= size; i += 4)
      (void)shots.ThrowElevation(data[i] * 40, data[i + 1] * 40, data[i + 2] * 40, data[i + 3] * 40);
    return 0;
  }
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, fuzzharness::EnterGame(9853, 422, 800));
  if (SeaShips == nullptr) SeaShips = new TMir_BoatManager();
  static TZEL_InquireDepotForm depot;
  static TZEL_FeedStBeast feeding;
  size_t at = 1;
  while (at + 2 <= size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
    const uint8_t selector = data[at] % 29;
    size_t len = data[at + 1];
    at += 2;
    if (len > size - at) len = size - at;
    const std::string body(reinterpret_cast<const char*>(data) + at, len);
    at += len;
    if (selector == 0)
      h.Dispatch(194, std::string(1, 1) + body);
    else if (selector <= 9)
      h.Dispatch(188, std::string(1, static_cast<char>(81 + selector)) + body);
    else if (selector <= 11)
      h.Dispatch(184, std::string(1, static_cast<char>(selector == 10 ? 160 : 161)) + body);
    else if (selector >= 13 && selector <= 17)
      h.Dispatch(194, std::string(1, static_cast<char>(selector - 11)) + body);
    else if (selector >= 18 && selector <= 26)
      h.Dispatch(188, std::string(1, static_cast<char>(91 + selector - 18)) + body);
    else if (selector == 28)
      EditSeaZone(body);
    else if (selector == 27) {
      // The depot and feeding windows switch between open and closed.
      SeaDepotWindow = SeaDepotWindow == nullptr ? &depot : nullptr;
      SeaBeastFeedWindow = SeaBeastFeedWindow == nullptr ? &feeding : nullptr;
    } else
      h.Dispatch(194, std::string(1, 1) + std::string("\x03\x00\x28\x10\x00\x20\x00\x01\x00\x00\x00", 11) +
                          std::string("\x1e\x40\x00\x40\x00\x01\x00\x00\x00\x14\xe0\x14\x60\x01\x10\x27\x00\x00", 18) +
                          body);
    FrameNow += 30;
    if (SeaShips != nullptr) {
      SeaShips->Update();
      SeaShips->DrawEffects(0, 0);
      for (uint32_t i = 0; i < SeaShips->FacilityCount; ++i)
        if (Tqel_SeaZoneEqu* f = SeaShips->FacilityAt(static_cast<int32_t>(i))) {
          f->Draw(0, 0);
          f->Click();
        }
    }
    if (ShotManager != nullptr) {
      ShotManager->UpdateShots();
      ShotManager->UpdateExplosions(0, 0);
    }
  }
  if (ShotManager != nullptr) ShotManager->FreeAll();
  SeaDepotWindow = nullptr;
  SeaBeastFeedWindow = nullptr;
  Tgk_StageCtrl::FreeSeaHeadquartersWindows();
  delete SeaShips;
  SeaShips = nullptr;
  return 0;
}
