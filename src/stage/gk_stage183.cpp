// Type 183, the mercenary and pet family. Byte 0 is the sub-code; each row
// of the table gets the rest. Mercenaries (1..9) are handled here, the pets
// (10..55) in gk_stage183_pets.cpp.
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/text_helpers.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_messageform.h"
#include "windows/gk_noteform.h"
#include "windows/vy_mercenaryform.h"
#include "world/gk_scenectrl.h"

namespace {

using S = Tgk_StageCtrl;

// A row covers a range of sub-codes, first and last included, and a shared handler gets the
// sub-code so it can tell the cases apart, as HandleMercenaryList does for 3 and 7. The rows for 0
// and for 45 to 49 name no handler. Keep the rows ascending; the static_assert below stops the
// build when RowsInOrder rejects them.
constexpr S::SubCodeRow kRows183[] = {
    {0, 0},
    {1, 1, &S::HandleMercenaryHired, "HandleMercenaryHired"},
    {2, 2, &S::HandleMercenaryStored, "HandleMercenaryStored"},
    {3, 3, &S::HandleMercenaryList, "HandleMercenaryList"},
    {4, 4, &S::HandleMercenarySelected, "HandleMercenarySelected"},
    {5, 5, &S::HandleMercenaryDismissed, "HandleMercenaryDismissed"},
    {6, 6, &S::HandleMercenaryModeChanged, "HandleMercenaryModeChanged"},
    {7, 7, &S::HandleMercenaryList, "HandleMercenaryList"},
    {8, 8, &S::HandleMercenaryStats, "HandleMercenaryStats"},
    {9, 9, &S::HandleEscortFollowers, "HandleEscortFollowers"},
    {10, 10, &S::HandlePetBought, "HandlePetBought"},
    {11, 11, &S::HandlePetRenamed, "HandlePetRenamed"},
    {12, 12, &S::HandlePetList, "HandlePetList"},
    {13, 13, &S::HandlePetBoarded, "HandlePetBoarded"},
    {14, 14, &S::HandlePetTakenOut, "HandlePetTakenOut"},
    {15, 15, &S::HandlePetAbandoned, "HandlePetAbandoned"},
    {16, 16, &S::HandlePetGrowth, "HandlePetGrowth"},
    {17, 21, &S::HandlePetCareResult, "HandlePetCareResult"},
    {22, 22, &S::HandlePetList, "HandlePetList"},
    {23, 23, &S::HandlePetShown, "HandlePetShown"},
    {24, 24, &S::HandlePetRecord, "HandlePetRecord"},
    {25, 26, &S::HandlePetCareResult, "HandlePetCareResult"},
    {27, 27, &S::HandlePetTradeOpened, "HandlePetTradeOpened"},
    {28, 28, &S::HandlePetTradeItems, "HandlePetTradeItems"},
    {29, 29, &S::HandlePetTradeMoney, "HandlePetTradeMoney"},
    {30, 30, &S::HandlePetTradeDone, "HandlePetTradeDone"},
    {31, 31, &S::HandlePetTradeState, "HandlePetTradeState"},
    {32, 32, &S::HandlePetWorkReaction, "HandlePetWorkReaction"},
    {33, 33, &S::HandlePetErrandStarted, "HandlePetErrandStarted"},
    {34, 34, &S::HandlePetTrainingResult, "HandlePetTrainingResult"},
    {35, 35, &S::HandlePetBagContents, "HandlePetBagContents"},
    {36, 36, &S::HandlePetBagPut, "HandlePetBagPut"},
    {37, 37, &S::HandlePetBagTaken, "HandlePetBagTaken"},
    {38, 38, &S::HandlePetErrandResult, "HandlePetErrandResult"},
    {39, 39, &S::HandlePetMoney, "HandlePetMoney"},
    {40, 40, &S::HandlePetOuting, "HandlePetOuting"},
    {41, 41, &S::HandlePetReturn, "HandlePetReturn"},
    {42, 42, &S::HandlePetAway, "HandlePetAway"},
    {43, 43, &S::HandlePetTrainingStarted, "HandlePetTrainingStarted"},
    {44, 44, &S::HandlePetVisit, "HandlePetVisit"},
    {45, 49},
    {50, 51, &S::HandlePetImp, "HandlePetImp"},
    {52, 53, &S::HandleGridTrapsPlaced, "HandleGridTrapsPlaced"},
    {54, 54, &S::HandleGridTrapsRemoved, "HandleGridTrapsRemoved"},
    {55, 55, &S::HandlePoisonMineStepped, "HandlePoisonMineStepped"},
};
static_assert(S::RowsInOrder(kRows183));

// The hireable kinds 1..10 (the mercenary catalogue's rows).
constexpr int kMercenaryKinds = 10;
// Bounds both the records accepted in a list and the slot numbers 1 to 4; selector 0 stands for no
// mercenary.
constexpr int kMercenarySlots = 4;
constexpr size_t kNameBytes = 10;

void Box183(const std::string& text) {
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

void EndEffect183() {
  if (GameScene != nullptr) GameScene->EffectDone();
}

}  // namespace

std::span<const S::SubCodeRow> Tgk_StageCtrl::MercenaryPetSubCodes() { return kRows183; }

void Tgk_StageCtrl::HandleMercenaryPetMessage(const std::string& payload) { RunSubCodeTable(183, payload); }

// Reads the whole body before looking at the result, then takes over the money for success and
// failure alike; a result other than 1 or 2 changes nothing.
void Tgk_StageCtrl::HandleMercenaryHired(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(1);
  const uint8_t result = r.U8();
  const int32_t money = r.NonNegative();
  const std::string name = r.Rest();
  if (result != 1 && result != 2) return;
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
  if (result == 2) {
    Box183("雇用佣兵" + name + "失败" + "!");
    return;
  }
  if (OwnRole != nullptr) {
    // The first free slot is only marked used; its kind, name and values are filled in by
    // HandleMercenaryList. With no slot free nothing is marked, and the success text still
    // appears.
    for (auto& m : OwnRole->Mercenaries) {
      if (m.Used == 0) {
        m.Used = 1;
        break;
      }
    }
  }
  Box183("雇用佣兵" + name + "成功" + "," + "欲使用佣兵请至佣兵商人处领取");
}

void Tgk_StageCtrl::HandleMercenaryStored(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  if (result == 1 && OwnRole != nullptr) OwnRole->MercenarySelector = 0;
  if (result == 2) Box183("存放佣兵失败");
  // Runs for success, failure and unknown results alike, so the scene's effect is ended whatever
  // the answer was.
  EndEffect183();
}

// Sub-code 3 shows the window with the list; 7 stores the same data and closes it. An empty body
// counts as an empty list: 7 then does nothing, and 3 gives a notice that depends on the mode the
// window had requested.
void Tgk_StageCtrl::HandleMercenaryList(uint8_t sub, const std::string& body) {
  const bool show = sub == 3;
  // Any list that carries bytes makes the window, even one that names no
  // mercenary.
  if (!body.empty()) GetMercenaryWindow();
  MessageReader r(body);
  const uint8_t n = body.empty() ? 0 : r.U8();
  if (n == 0) {
    if (!show) return;
    const uint8_t mode = MercenaryWindow != nullptr ? MercenaryWindow->RequestedMode : 0;
    if (MessageLog != nullptr) {
      if (mode == 2) MessageLog->ShowNotice("目前无多余佣兵可供领取...", 0);
      if (mode == 3) MessageLog->ShowNotice("目前无佣兵可解雇", 0);
    }
    EndEffect183();
    return;
  }
  // Each record is stored as soon as it has been read whole: a bad record (a
  // kind outside the catalogue, a fifth mercenary, a cut record) stops the
  // list there, the records before it stay, and the window is neither shown
  // nor closed. Slots past the count keep what they held.
  std::vector<MercenaryEntry>& entries = MercenaryWindow->Entries;
  entries.clear();
  for (uint8_t i = 0; i < n; ++i) {
    // Checked before the record is read: a count of 6 stores four mercenaries, then throws on the
    // fifth.
    if (i >= kMercenarySlots) throw RangeError("type 183/" + std::to_string(sub) + ": more than four mercenaries");
    const uint8_t kind = r.U8();
    if (kind < 1 || kind > kMercenaryKinds) throw RangeError("type 183: a mercenary kind outside 1..10");
    MercenaryEntry e;
    // The wire number is a catalogue row counted from 1; what is stored is that row's Kind, not
    // the number itself.
    e.Kind = MercenaryCatalogue[kind - 1].Kind;
    e.Name = CutGbkText(r.ShortString(), kNameBytes);
    e.Level = r.U8();
    e.Experience = r.I32();
    e.Qi = r.I32();
    e.MaxQi = r.I32();
    e.Mode = r.U8();
    if (OwnRole != nullptr) {
      // The role's slot i and the window's entry i describe the same mercenary, so both are
      // written in one pass. Without a role only the window's list is filled.
      Tgk_Role::MercenaryRecord& slot = OwnRole->Mercenaries[i];
      slot.Kind = e.Kind;
      slot.Name = e.Name;
      slot.Level = e.Level;
      slot.Exp = e.Experience;
      slot.Qi = e.Qi;
      slot.MaxQi = e.MaxQi;
      slot.Mode = e.Mode;
      slot.Used = 1;
    }
    entries.push_back(std::move(e));
  }
  if (show)
    MercenaryWindow->ShowMode(MercenaryWindow->RequestedMode);
  else
    MercenaryWindow->Close();
}

void Tgk_StageCtrl::HandleMercenarySelected(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t slot = r.U8();
  // 0 is accepted and means that none is selected; 1 to 4 name a slot.
  if (slot > kMercenarySlots) throw RangeError("type 183/4: a slot above four");
  if (OwnRole != nullptr) OwnRole->MercenarySelector = slot;
}

void Tgk_StageCtrl::HandleMercenaryDismissed(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t slot = r.U8();
  const uint8_t result = r.U8();
  if (result == 2) Box183("解雇佣兵失败");
  if (result != 1) return;
  Box183("解雇佣兵成功");
  // Only a real slot moves the selector: the records above it move down.
  if (OwnRole == nullptr || slot < 1 || slot > kMercenarySlots) return;
  // The selector has to follow its mercenary when the records move down. With 3 selected,
  // dismissing 1 makes it 2, dismissing 3 makes it 0 and dismissing 4 leaves it alone. It is a
  // reference, so the role itself is changed.
  uint8_t& selector = OwnRole->MercenarySelector;
  if (slot == selector)
    selector = 0;
  else if (slot < selector)
    --selector;
  OwnRole->RemoveMercenary(slot);
}

void Tgk_StageCtrl::HandleMercenaryModeChanged(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t mode = r.U8();
  const uint8_t result = r.U8();
  if (result == 2) Box183("更改佣兵属性失败");
  if (result != 1) return;
  Box183("更改佣兵属性成功");
  if (OwnRole != nullptr) OwnRole->SetMercenaryMode(mode);
  // The mode goes to the role first and, during a fight, to the battle screen too; leaving out
  // either call would leave one of them untold.
  if (CurrentFight != nullptr && BattleScreen != nullptr) BattleScreen->SetMercenaryMode(mode);
}

void Tgk_StageCtrl::HandleMercenaryStats(uint8_t, const std::string& body) {
  if (body.empty()) return;
  MessageReader r(body);
  const uint8_t level = r.U8();
  // Variables declared in one statement are initialised from left to right, so the three reads
  // follow the wire order.
  const int32_t exp = r.I32(), qi = r.I32(), maxQi = r.I32();
  if (OwnRole == nullptr) return;
  OwnRole->SetMercenaryLevel(level);
  OwnRole->SetMercenaryExp(exp);
  OwnRole->SetMercenaryQi(qi);
  OwnRole->SetMercenaryMaxQi(maxQi);
  if (MercenaryWindow != nullptr && !MercenaryWindow->Entries.empty()) {
    MercenaryEntry& e = MercenaryWindow->Entries.front();
    // The values are read back through the role's getters, so the window shows what the role now
    // holds rather than the raw message.
    e.Level = OwnRole->GetMercenaryLevel();
    e.Experience = OwnRole->GetMercenaryExp();
    e.Qi = OwnRole->GetMercenaryQi();
    e.MaxQi = OwnRole->GetMercenaryMaxQi();
  }
}

void Tgk_StageCtrl::HandleEscortFollowers(uint8_t, const std::string& body) {
  MessageReader r(body);
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const uint16_t kind = r.U16();
    std::string name = r.Bytes(kNameBytes);
    // The name field is ten bytes and a zero ends a shorter name. Without a zero, find returns
    // npos and substr keeps the ten bytes.
    name = name.substr(0, name.find('\0'));
    Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
    // Id, kind and name are already consumed, so skipping a character that is not on the map
    // leaves the reader at the next 16-byte record.
    if (man == nullptr) continue;
    // Kind 0 asks for the follower to be removed.
    if (kind != 0)
      man->AttachEscort(kind, name);
    else
      man->DetachEscort();
  }
}
