// The memory points of the family 185 (31..33, 48): the answer to
// remembering a place, the question before teleporting to the remembered
// place, a character's teleport effect and the memory-point list.
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/choice_popup.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

void MemoryNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

void Tgk_StageCtrl::StartCharacterTeleport(int32_t id, uint8_t style) {
  if (style > 3) return;
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (man == nullptr || man->Teleport.Active != 0) return;
  man->StartTeleportEffect(1, Tgk_Man::TeleportKindOfByte(style));
  // Input outside windows waits until the own effect ends, and never longer
  // than OwnTeleportHoldMs: an effect whose end never comes would otherwise
  // keep the map from taking a click for good.
  if (man->IsOwn() && GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, nullptr);
    OwnTeleportHeld = 1;
    OwnTeleportHoldStart = FrameNow;
  }
}

void Tgk_StageCtrl::UpdateOwnTeleportHold() {
  if (OwnTeleportHeld == 0 || FrameNow - OwnTeleportHoldStart < OwnTeleportHoldMs) return;
  OwnTeleportHeld = 0;
  // Only the window-less hold of the teleport is ended, never a modal window
  // opened since.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalActive != 0 && GameMenuHandler->ModalForm == nullptr)
    GameMenuHandler->SetModal(false, nullptr);
}

void Tgk_StageCtrl::HandleMemoryPointMessage(uint8_t sub, const std::string& rest) {
  MessageReader r(rest);
  switch (sub) {
    case 31: {
      const uint8_t result = r.U8();
      if (result == 1) MemoryNotice("已成功记忆这个地点");
      if (result == 2) MemoryNotice("无法记忆这个地点");
      return;
    }
    case 32: {
      if (rest.size() <= 5) return;
      const uint16_t map = r.U16();
      if (map == 0) {
        MemoryNotice("无记忆任何点");
        return;
      }
      const std::string name = Tgk_SceneCtrl::MapName(map);
      const std::string question = name.empty() ? std::string("确定要传送到上一个记忆点吗？")
                                                : "确定要传送到〈" + name + "〉";
      // OK teleports to the remembered place; cancel clears a pending slot.
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(2, question, Tgk_Role::OnPlaceMemoryConfirmed, OwnRole);
      return;
    }
    case 33: {
      if (rest.size() != 5) return;
      const int32_t id = r.I32();
      StartCharacterTeleport(id, r.U8());
      return;
    }
    case 48:
      ShowChoicePopupByKind(0, 8, rest);
      return;
    default:
      return;
  }
}
