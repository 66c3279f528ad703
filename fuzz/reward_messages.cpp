// Arbitrary payloads of the reward windows' server messages, with the
// hundred-pocket bag carried: the treasure prompt (184/11), the pass-phrase
// chooser (184/13), the bag's contents in either mode (184/177) and its
// store and take answers (178, 179), and the card flags (169/151); between
// them the open windows are used: the bag's items moved, cancelled, sent.
// Input: chunks of a selector byte, a 16-bit length and the payload.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gk_role.h"
#include "features/events/mir_bonus.h"
#include "features/events/mir_eventwindows.h"
#include "features/events/mir_treasure.h"
#include "stage_harness.h"
#include "ui/mir_form.h"
#include "ui/mir_grid.h"

namespace {

constexpr uint16_t kBag = 58276;

void UseBag(const std::string& p) {
  TMir_SuperPiLi* bag = PocketBagWindow;
  if (bag == nullptr) return;
  const uint8_t act = p.empty() ? 0 : static_cast<uint8_t>(p[0]) % 5;
  TMir_Grid* grid = act == 1 ? bag->RightGrid : bag->LeftGrid;
  const int32_t cell = fuzzharness::Coordinate(p, 1, 120);
  GridCell* c = grid->CellAt(grid->Page(), cell);
  switch (act) {
    case 0:
      if (c != nullptr && c->ItemId != 0)
        bag->LeftItemClicked(static_cast<uint16_t>(c->ItemId), static_cast<uint16_t>(c->SecondKey), c->Extra, cell);
      return;
    case 1:
      if (c != nullptr && c->ItemId != 0)
        bag->RightItemClicked(static_cast<uint16_t>(c->ItemId), static_cast<uint16_t>(c->SecondKey), c->Extra, cell);
      return;
    case 2:
      bag->CancelClick();
      return;
    case 3:
      bag->LeftGrid->SortCells();
      return;
    default:
      bag->OkClick();
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  if (OwnRole != nullptr && !OwnRole->CompareItemCount(kBag, 0, 1)) OwnRole->AddItem(kBag, 0, 1, 0);
  fuzzharness::ChunkReader in(data, size);
  while (in.Next() && h.InGame()) {
    const std::string& p = in.Payload;
    switch (in.Selector % 8) {
      case 0: h.Dispatch(184, std::string(1, '\x0B') + p); break;
      case 1: h.Dispatch(184, std::string(1, '\x0D') + p); break;
      case 2:
      case 3:
        // The option the player chose: 1 store, 2 take out.
        if (OptionListForm != nullptr) OptionListForm->Context = in.Selector % 8 == 2 ? 1 : 2;
        h.Dispatch(184, std::string(1, static_cast<char>(177)) + p);
        break;
      case 4: h.Dispatch(184, std::string(1, static_cast<char>(in.Selector & 0x80 ? 179 : 178)) + p); break;
      case 5: h.Dispatch(169, std::string(1, static_cast<char>(151)) + p); break;
      case 6: UseBag(p); break;
      default:
        if (BonusChooser != nullptr) BonusChooser->Close();
        if (TreasurePrompt != nullptr) TreasurePrompt->Close();
        break;
    }
  }
  return 0;
}
