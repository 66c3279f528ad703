// Message 172: (sub-code 1) the game masters' player record; every other
// sub-code: the horses of the characters on the map and of the own role,
// the own fish with its menu and race rooms, and a few single values.
#include "chars/gk_role.h"
#include "chars/horse_messages.h"
#include "games/casino/wyl_sharkmenu.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "games/shark_record.h"
#include "games/wyl_sharkrace.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kFishRaceActivity = 59;

TWyl_SharkRace* RunningFishRace() {
  if (GameScene == nullptr || GameScene->ActivityNumber != kFishRaceActivity) return nullptr;
  return dynamic_cast<TWyl_SharkRace*>(GameScene->ActivityGame.get());
}

// What the fish menu shows after a fish message changed the record.
void RefreshSharkMenu(uint8_t sub) {
  TWyl_SharkMenu* m = SharkMenu;
  if (m == nullptr) return;
  switch (sub) {
    case 15:
    case 19:
      m->ValueTexts[TWyl_SharkMenu::Training] = std::to_string(OwnShark.Training());
      m->ValueTexts[TWyl_SharkMenu::Points] = std::to_string(OwnShark.Points());
      return;
    case 16:
    case 18:
      m->ValueTexts[TWyl_SharkMenu::Fullness] = std::to_string(OwnShark.Fullness());
      return;
    case 17:
    case 21:
      m->Close();
      return;
    case 22:
      m->RefreshAttributes();
      return;
    default: return;
  }
}

}  // namespace

void Tgk_StageCtrl::HandlePlayerRecord(const std::string& payload) {
  if (payload.empty()) return;
  if (static_cast<uint8_t>(payload[0]) != 1) return HandleHorseAndFish(payload);
  // Sub-code 1: a game master's view of a player's whole record; a shorter
  // payload holds no whole record and is left alone.
  if (payload.size() >= 1 + kPlayerRecordSize) ShowPlayerRecord(payload.substr(1, kPlayerRecordSize));
}

void Tgk_StageCtrl::HandleHorseAndFish(const std::string& payload) {
  if (payload.empty()) return;
  const auto sub = static_cast<uint8_t>(payload[0]);
  const std::string data = payload.substr(1);
  if (sub >= 2 && sub <= 13) {
    ApplyHorseMessage(payload);
    return;
  }
  if (sub >= 14 && sub <= 22) {
    if (ApplySharkRecordMessage(payload)) RefreshSharkMenu(sub);
    return;
  }
  MessageReader r(data);
  switch (sub) {
    case 28:
      if (RunningFishRace() == nullptr && GameScene != nullptr) GameScene->StartActivity(kFishRaceActivity);
      // The room and the hall are left with the race: closing them tells
      // the server nothing.
      if (SharkSmallMenu != nullptr) SharkSmallMenu->Silent = 1;
      if (SharkRaceMenu != nullptr) {
        SharkRaceMenu->RoomLeft = 1;
        TWyl_SharkRaceMenu::CloseMenu();
      }
      [[fallthrough]];
    case 31:
    case 32:
    case 33:
    case 36:
    case 37:
      if (TWyl_SharkRace* race = RunningFishRace()) race->HandleMessage(sub, data);
      return;
    case 38:
    case 39:
    case 40:
      if (SharkMenu != nullptr && SharkMenu->Visible) SharkMenu->HandleMessage(sub, data);
      return;
    case 23:
    case 24:
    case 25:
    case 26:
    case 29:
    case 30:
    case 34:
    case 35:
      if (RunningFishRace() == nullptr) TWyl_SharkRaceMenu::Create()->HandleMessage(sub, data);
      return;
    case 50:
      if (OwnRole != nullptr) OwnRole->RaceStakeBalance = r.I32();
      return;
    case 51:
      HandleTradeOfferCoins(data);
      return;
    case 52:
      for (uint16_t& v : FishValues) v = r.U16();
      return;
    case 53: {
      const uint16_t item = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      if (OwnRole != nullptr) OwnRole->AddItem(item, key, extra, 0);
      return;
    }
    default: return;
  }
}
