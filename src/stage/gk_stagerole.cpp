// The stage's handlers of the own role's value lists and of a fallen
// character.
#include <algorithm>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/byte_helpers.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/mir_studywugon.h"
#include "world/map/gk_bodymanager.h"

void Tgk_StageCtrl::HandleAttributes(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplyAttributeList(payload);
}

void Tgk_StageCtrl::HandleIndexedValues(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplyStatusList(payload);
}

void Tgk_StageCtrl::HandleSkillValues(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->ApplySkillList(payload);
}

void Tgk_StageCtrl::HandleDeath(const std::string& payload) {
  // Character id, corpse key, second key, x and y; for the own character
  // then the item list and a 50-byte character record the client skips.
  // The server may send the role record after those 50 bytes: it is read
  // when it is there.
  constexpr size_t kHead = 12;
  constexpr size_t kSkipped = 50;
  if (payload.size() < kHead) throw RangeError("fallen-character message too short");
  const int32_t id = BytesToInt32(payload);
  // A negative id ends the handling before anything changes.
  if (id < 0) throw RangeError("negative id");
  const uint16_t kind = BytesToWordAt(payload, 5);
  const bool own = OwnRole != nullptr && id == OwnRole->Id;
  if (kind != 0 && GroundBodies != nullptr)
    GroundBodies->AddBody(id, kind, BytesToWordAt(payload, 7), BytesToWordAt(payload, 9), BytesToWordAt(payload, 11));
  if (!own) {
    if (MapCharacters != nullptr) MapCharacters->RemoveMan(id);
    return;
  }
  // The role reads the item list (and the role record when one follows); a
  // message cut anywhere stops it there, with what came before the cut kept.
  const size_t items = payload.size() < kHead + 2
                           ? payload.size()
                           : std::min(payload.size(), kHead + 2 + 5 * static_cast<size_t>(BytesToWordAt(payload, kHead + 1)));
  const std::string list = payload.substr(kHead, items - kHead);
  if (payload.size() > items + kSkipped) {
    OwnRole->LoadInventoryMessage(list + payload.substr(items + kSkipped));
  } else {
    OwnRole->ClearInventory();
    OwnRole->LoadInventoryList(list);
    if (payload.size() < items + kSkipped) throw RangeError("fallen-character record cut short");
  }
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) MapCharacters->OwnMan->StopHere();
  if (GameMenuHandler != nullptr) GameMenuHandler->ClickTarget = nullptr;
}

void Tgk_StageCtrl::HandleRoleJobs(const std::string& payload) {
  if (payload.empty()) throw RangeError("role jobs message without its sub-code");
  switch (static_cast<uint8_t>(payload[0])) {
    case 1:
      // The timed jobs fail: wear, lost cargo and their notices.
      if (OwnRole != nullptr) OwnRole->ApplyWear();
      break;
    case 2:
      if (OwnRole != nullptr) OwnRole->RecoveryTick();
      break;
    case 3:
      // Whole records only; ids the roster does not know are skipped.
      for (size_t at = 1; at + 8 <= payload.size(); at += 8) {
        const int32_t id = BytesToInt32(payload.substr(at, 4));
        if (PlayerRoster == nullptr) break;
        if (Tgk_Player* p = PlayerRoster->GetById(id))
          p->Value32 = static_cast<uint32_t>(BytesToInt32(payload.substr(at + 4, 4)));
      }
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleStudyResult(const std::string& payload) {
  if (payload.size() < 12) throw RangeError("study result message too short");
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  const auto word = [p](size_t at) { return static_cast<uint32_t>(p[at] | p[at + 1] << 8); };
  const int32_t value = static_cast<int32_t>(word(4) | word(6) << 16);
  const std::string text = std::to_string(word(0)) + "@" + std::to_string(word(2)) + "@" + std::to_string(value) + "@" +
                           std::to_string(word(8)) + "@" + std::to_string(word(10)) + "@";
  // While the study window is open the result is the window's alone: it
  // raises its row and updates the role quietly.
  if (StudyWugonForm != nullptr) return StudyWugonForm->ApplyStudyResult(text);
  if (OwnRole != nullptr) OwnRole->ApplyStudyResult(text, false);
}
