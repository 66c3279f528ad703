// The family messages: pregnancy and children (191, sub-codes 61..103),
// marriage and weddings (174) and the love requests between spouses (190,
// sub-codes 11..15).
#include <cstring>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/events/mir_bonus.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"

namespace {

// Applies pregnancy, child, wedding and love messages to the client's records and reports them to
// the player. The three handlers take their fields in message order from a MessageReader, update
// shared objects such as OwnRole, ChildTable, KidInfoTable and MapCharacters where these exist,
// and then show a notice or open a window. Questions go to shared prompts or boxes, and the id
// given as a tag comes back to an answer callback. As those dialogs are shared, a change made to
// one for a single question has to be undone afterwards.
void FamilyNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Gives null for an id outside the roster and also when there is no roster. Several cases use this
// as the test for whether a player can be named at all.
Tgk_Player* FamilyPlayer(int32_t id) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetById(id);
}

std::string FamilyPlayerName(int32_t id) {
  const Tgk_Player* p = FamilyPlayer(id);
  return p != nullptr ? p->GetShownName() : std::string();
}

std::string OwnCharacterName() {
  return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
}

// Does nothing for a player who is not in the roster, so callers can pass any id without looking
// first.
void MarkPregnant(int32_t id, bool pregnant) {
  if (Tgk_Player* p = FamilyPlayer(id)) p->PregnancyFlag = pregnant ? 1 : 0;
}

// Takes the next 8 bytes as a double in the machine's own byte order. Copying them avoids reading
// a double through a character pointer, which may be misaligned. A date of 0 is used below to mean
// that none is set.
double ReadDate(MessageReader& r) {
  const std::string bytes = r.Bytes(8);
  double v = 0;
  static_assert(sizeof(double) == 8);
  std::memcpy(&v, bytes.data(), 8);
  return v;
}

// True for an empty text as well as for one of spaces, since the search finds no other character
// in either.
bool BlankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void AskChildName() {
  if (SharedTextPrompt == nullptr || GameStage == nullptr) return;
  SharedTextPrompt->AskText(
      "请为小孩取名",
      [](DialogContext, bool ok, const std::string& text) {
        if (GameStage != nullptr) GameStage->OnChildNameEntered(ok, text);
      },
      GameStage);
  // The child has to get a name, so the cancel button is hidden. The prompt is shared with other
  // questions, and OnChildNameEntered therefore shows the button again once this exchange is over.
  if (SharedTextPrompt->CancelButton != nullptr) SharedTextPrompt->CancelButton->SetVisible(false);
}

}  // namespace

void Tgk_StageCtrl::OnChildNameEntered(bool ok, const std::string& name) {
  auto showCancel = [] {
    if (SharedTextPrompt != nullptr && SharedTextPrompt->CancelButton != nullptr)
      SharedTextPrompt->CancelButton->SetVisible(true);
  };
  if (!ok) {
    showCancel();
    return;
  }
  // An unusable name asks again and leaves the cancel button hidden. The two ways out of the
  // exchange, a refusal and an accepted name, both restore it.
  if (name.empty() || !IsValidPlayerName(name)) {
    FamilyNotice("请输入适当的名字");
    AskChildName();
    return;
  }
  // The value that came with sub-code 85 goes back in front of the name, tying the answer to that
  // request.
  if (GameSender != nullptr) GameSender->SendChildCommand(23, Tgk_MsgSender::WordToBytes(ChildNameValue) + name);
  showCancel();
}

void Tgk_StageCtrl::HandleChildMessage(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 61: {
      const uint8_t sex = r.U8();
      if (sex == 1) FamilyNotice("恭喜你生了一个胖嘟嘟的儿子");
      if (sex == 2) FamilyNotice("恭喜你生了一个漂亮的女儿");
      if (OwnRole == nullptr) return;
      // A start date on the own role means that this player was the pregnant one; otherwise the
      // flag belongs to the spouse. The test has to come before the date is cleared.
      if (OwnRole->PregnancyStart != 0) {
        MarkPregnant(OwnId, false);
        OwnRole->PregnancyStart = 0;
      } else {
        MarkPregnant(OwnRole->SpouseId, false);
      }
      return;
    }
    // Ends a pregnancy and stores the date from which another is possible. Both the role's start
    // date and the flag on the player record are reset, since they are kept separately.
    case 62: {
      const double date = ReadDate(r);
      FamilyNotice(DateTimeToText(date) + "之后,才能再怀孕");
      if (OwnRole != nullptr) {
        OwnRole->NextPregnancy = date;
        OwnRole->PregnancyStart = 0;
      }
      MarkPregnant(OwnId, false);
      return;
    }
    case 63:
      ShowListPopupByCode(191, 63, r.Rest());
      return;
    case 64:
      ShowListPopupByCode(191, 64, std::string());
      return;
    case 66: {
      const int32_t a = r.Id();
      const int32_t money = r.Id();
      if (OwnRole != nullptr) {
        OwnRole->SetAttribute(61, a);
        OwnRole->SetAttribute(60, money);
        // The low 16 bits of the first value, less 2000, go to attribute 69. For 67636 the low
        // half is 2100, which gives 100; a low half under 2000 gives a negative number.
        OwnRole->SetAttribute(69, static_cast<int32_t>(a & 0xFFFF) - 2000);
      }
      FamilyNotice("已成功将小孩送给系统");
      return;
    }
    case 67:
      // The nursery's list recorded which it asked for: 2 take back, else visit.
      OpenChildView(OptionListForm != nullptr && OptionListForm->Context == 2 ? 2 : 1, r.Rest());
      return;
    case 65: {
      const int32_t child = r.I32();
      if (ChildTable != nullptr) ChildTable->SetChildName(child, r.Rest());
      return;
    }
    case 68: {
      const std::string record = r.Rest();
      // The length is checked before the table is looked at, so a short record raises an error
      // even when there is no table to load. Bytes beyond the required size are accepted.
      if (record.size() < TMir_ChildManager::OwnChildRecordSize) throw RangeError("own child record too short");
      if (ChildTable != nullptr) ChildTable->LoadOwnChild(record);
      return;
    }
    case 73:
      ChildWorkBlock = r.Bytes(24);
      // The skills are put in the table before the menu opens in mode 2.
      if (ChildTable != nullptr) ChildTable->SetWorkSkills(ChildWorkBlock);
      OpenChildMenu(2);
      return;
    case 76: {
      const int32_t child = r.I32();
      const uint8_t state = r.U8();
      // The slot is -1 without a table or when the child is not in it. A slot of 0 or more
      // therefore proves that ChildTable exists, and the later lines rely on that instead of
      // testing it again.
      const int slot = ChildTable != nullptr ? ChildTable->IndexOfId(child) : -1;
      if (TMir_ChildMan* c = slot >= 0 ? ChildTable->GetByIndex(slot) : nullptr) c->State = state;
      // KidInfoTable gets the state even if ChildTable has no entry for this child.
      if (KidInfoTable != nullptr) KidInfoTable->SetState(child, state);
      if (slot >= 0 && (state == 5 || state == 6)) ChildTable->StartWhirl(slot, 1);
      // State 4 starts work just for the own child, which is recognised by comparing the entry at
      // the slot with OwnChild.
      if (slot >= 0 && state == 4 && ChildTable->GetByIndex(slot) == ChildTable->OwnChild) ChildTable->OwnChild->StartWork();
      return;
    }
    case 77: {
      const int32_t child = r.I32();
      if (KidInfoTable != nullptr) KidInfoTable->SetState(child, 0);
      if (ChildTable == nullptr) return;
      int slot = ChildTable->IndexOfId(child);
      if (slot < 0) {
        // A child without an entry gets its slot from ReturnToParent, so the whirl can start just
        // afterwards. For one already listed the order is reversed: the whirl starts on its slot,
        // which is then handed to ReturnToParent.
        slot = ChildTable->ReturnToParent(child, -1);
        TMir_ChildMan* c = ChildTable->GetByIndex(slot);
        if (c != nullptr && (c->State == 5 || c->State == 6)) ChildTable->StartWhirl(slot, 2);
      } else if (TMir_ChildMan* c = ChildTable->GetByIndex(slot); c != nullptr && (c->State == 5 || c->State == 6)) {
        ChildTable->StartWhirl(slot, 2);
        ChildTable->ReturnToParent(child, slot);
      }
      // The state goes to 0 last, because the branches above still need the old value 5 or 6 to
      // decide on the whirl. Work is stopped first if any is running.
      if (TMir_ChildMan* c = ChildTable->GetByIndex(slot)) {
        if (c->Working != 0) c->StopWork();
        c->State = 0;
      }
      if (MapCharacters != nullptr)
        if (Tgk_Man* parent = MapCharacters->GetById(ParentIdOfChild(child))) parent->HasChild = 1;
      return;
    }
    case 78: {
      const int32_t child = r.I32();
      if (ChildTable != nullptr) ChildTable->RemoveChild(child);
      if (Tgk_Player* p = FamilyPlayer(ParentIdOfChild(child))) p->HasChild = 0;
      return;
    }
    case 79: {
      const int32_t child = r.I32();
      if (ChildTable != nullptr)
        if (TMir_ChildMan* c = ChildTable->GetByIndex(ChildTable->IndexOfId(child))) {
          // Work is ended before the state changes to 7. For the own child the map's work kind is
          // reset too, so the map does not keep it after the work has stopped.
          if (c->Working != 0) c->StopWork();
          c->State = 7;
          if (c == ChildTable->OwnChild && GroundMap != nullptr) GroundMap->ChildWorkKind = 0;
        }
      if (KidInfoTable != nullptr) KidInfoTable->SetState(child, 7);
      return;
    }
    case 69:
    case 70: {
      // Whole 5-byte records: what the child took from the player, or gave
      // back.
      const std::string list = r.Rest();
      // A remainder means that the last record is cut off. A list of 12 bytes gives two records
      // and logs 2 bytes as dropped, and the loop below stops before them.
      if (list.size() % 5 != 0)
        WriteErrorLog("child items 191/" + std::to_string(sub) + ": " + std::to_string(list.size() % 5) +
                      " bytes of a partial record dropped");
      for (size_t at = 0; at + 5 <= list.size(); at += 5) {
        const std::string one = list.substr(at, 5);
        MessageReader e(one);
        const uint16_t id = e.U16();
        const uint16_t key = e.U16();
        const uint8_t extra = e.U8();
        // The two sub-codes are mirror images: 69 moves a piece from the player's bag to the
        // child's list, and 70 moves it back.
        if (sub == 69) {
          if (ChildTable != nullptr) ChildTable->AddCarriedItem(id, key, extra);
          // A free entry first, else the one on the quick bar.
          if (OwnRole != nullptr && !OwnRole->RemoveItem(id, key, 0, extra)) OwnRole->RemoveItem(id, key, 20, extra);
        } else {
          if (OwnRole != nullptr) OwnRole->AddItem(id, key, extra, 0);
          if (ChildTable != nullptr) ChildTable->RemoveCarriedItem(1, id, key, extra);
        }
      }
      // At least one whole record must have been there. An empty list, or one with nothing but a
      // fragment, reports no success.
      if (list.size() >= 5) FamilyNotice(sub == 69 ? "放置物品成功" : "取出物品成功");
      return;
    }
    case 71:
    case 72: {
      const int32_t child = r.I32();
      const uint16_t id = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      const uint8_t category = r.U8();
      // Slots run from 1 to 9. A number outside them is logged and dropped here, so it reaches
      // neither the table nor the menu.
      if (category < 1 || category > 9) {
        WriteErrorLog("child worn piece 191/" + std::to_string(sub) + ": slot " + std::to_string(category) + " dropped");
        return;
      }
      if (ChildTable == nullptr) return;
      const bool own = ChildTable->OwnChild != nullptr && ChildTable->OwnChild->Id == child;
      // An open equipment page follows the own child's answers.
      TMir_ChildMenu* menu = own && ChildMenuWindow && ChildMenuWindow->Mode == 3 ? ChildMenuWindow.get() : nullptr;
      if (own && sub == 71) {
        ChildTable->PutOnOwn(child, id, key, extra, category);
        // The menu counts its slots from 0 and the message from 1, so category 9 becomes 8.
        if (menu != nullptr) menu->ChildEquipped(id, key, category - 1, extra);
      } else if (own) {
        ChildTable->TakeOffOwn(child, id, key, extra, category);
        if (menu != nullptr) menu->ChildUnequipped(category - 1);
      } else
        ChildTable->SetWorn(child, sub == 71 ? id : 0, sub == 71 ? key : 0, sub == 71 ? extra : 0, category);
      return;
    }
    case 74:
      // This byte is skipped so that the list starts in the right place.
      r.U8();
      if (ChildTable != nullptr) ChildTable->AddCarriedList(r.Rest());
      return;
    case 75: {
      const int32_t money = r.I32();
      r.U8();
      // The message carries the new value of attribute 60, which is written as it stands. Nothing
      // is added to or taken from the old value here.
      if (OwnRole != nullptr) OwnRole->SetAttribute(60, money);
      if (ChildTable != nullptr) ChildTable->RemoveCarriedList(r.Rest());
      return;
    }
    case 80: {
      const uint16_t id = r.U16();
      uint16_t index = 0;
      const ItemRecord& item = GetItemRecord(id, index);
      // The message names just the item. The key is set to 0 and the extra value comes from the
      // item's own record.
      if (ChildTable != nullptr) ChildTable->AddCarriedItem(id, 0, item.FullValue());
      FamilyNotice("小孩捡到" + item.Name());
      return;
    }
    case 92:
    case 93: {
      const uint16_t id = r.U16();
      const uint16_t key = r.U16();
      const uint8_t extra = r.U8();
      if (ChildTable == nullptr) return;
      if (sub == 92)
        ChildTable->AddCarriedItem(id, key, extra);
      else
        ChildTable->RemoveCarriedItem(1, id, key, extra);
      return;
    }
    case 98: {
      const uint16_t id = r.U16();
      const uint16_t key = r.U16();
      const uint8_t oldExtra = r.U8();
      const uint8_t newExtra = r.U8();
      if (ChildTable != nullptr) ChildTable->SetCarriedExtra(id, key, oldExtra, newExtra);
      return;
    }
    case 82:
      r.U16();  // the count: the records run to the end
      if (ChildTable != nullptr) ChildTable->LoadChildren(r.Rest());
      return;
    case 83: {
      const int32_t child = r.I32();
      const uint16_t place = r.U16();
      if (KidInfoTable != nullptr) KidInfoTable->TravelTo(child, place);
      return;
    }
    case 94: {
      const uint8_t state = r.U8();
      if (ChildTable == nullptr || ChildTable->OwnChild == nullptr) return;
      ChildTable->OwnChild->State = state;
      if (KidInfoTable != nullptr) KidInfoTable->SetState(ChildTable->OwnChild->Id, 7);
      return;
    }
    case 101:
      r.U16();  // the count: the records run to the end
      if (KidInfoTable != nullptr) KidInfoTable->LoadTravellers(r.Rest());
      return;
    case 84:
      // Visits are shown in a window that is already open. Without one the message is dropped and
      // no window is made.
      if (ChildViewWindow) ChildViewWindow->ShowVisits(r.Rest());
      return;
    case 85:
      // Stored before the prompt opens, because OnChildNameEntered sends it back with the chosen
      // name. A name that has to be asked for again uses the same value.
      ChildNameValue = r.U16();
      AskChildName();
      return;
    case 86:
      FamilyNotice("设定技能要保留的资源 完成");
      return;
    case 87:
      FamilyNotice("设定战斗时要捡的物品 完成");
      return;
    case 90: {
      const bool on = r.U8() == 1;
      if (ChildTable != nullptr) ChildTable->KeepResources = on;
      // The setting is stored either way, but turning it off is silent.
      if (on) FamilyNotice("设定技能要保留的资源 完成");
      return;
    }
    case 91:
      if (ChildTable != nullptr) ChildTable->PickUpAll = r.U8() == 1;
      return;
    case 95: {
      const double next = ReadDate(r);
      const double due = ReadDate(r);
      if (OwnRole != nullptr) {
        OwnRole->NextPregnancy = next;
        OwnRole->PregnancyStart = due;
      }
      // A nonzero second date means a pregnancy is under way, and storing it is what lets sub-code
      // 61 later tell that this player gave birth. A zero date does not clear the flag here.
      if (due != 0) MarkPregnant(OwnId, true);
      return;
    }
    case 81: {
      uint16_t index = 0;
      FamilyNotice(GetItemRecord(r.U16(), index).Name() + "掉落地上");
      return;
    }
    case 96:
      if (OptionListForm != nullptr && OptionListForm->Showing) OptionListForm->CloseList();
      return;
    case 97:
      FamilyNotice("小孩空间或负重不足");
      return;
    case 99:
    case 100: {
      const uint16_t n = r.U16();
      // Sub-code 99 sets the flag and 100 clears it. The id is read as an argument of the call, so
      // a player outside the roster still uses up its place in the list.
      for (uint16_t i = 0; i < n; ++i) MarkPregnant(r.I32(), sub == 99);
      return;
    }
    case 102:
      FamilyNotice("输入密码或暗码错误");
      return;
    case 103: {
      static const char* const kPlaces[3] = {"设定资源放置小孩身上 完成", "设定资源放置钱庄 完成",
                                             "设定资源放置保险箱 完成"};
      const uint8_t place = r.U8();
      // The place counts from 0 and indexes the texts directly, unlike results elsewhere that
      // count from 1. Being unsigned, it needs just the upper bound.
      if (place <= 2) FamilyNotice(kPlaces[place]);
      return;
    }
    default:
      return;
  }
}

// Answers the question of message 174, sub-code 11. The tag is the spouse's id, and the answer is
// sent as 1 for yes or 2 for no, not as 1 and 0.
void Tgk_StageCtrl::AnswerDivorce(void* /*context*/, bool ok, int32_t spouse) {
  if (GameSender != nullptr) GameSender->SendDivorceAnswer(spouse, ok ? 1 : 2);
}

namespace {

// The wedding vow of message 174 sub-code 17: agreeing on the wedding map
// starts its vow event.
constexpr uint16_t kWeddingVowMap = 4345;
constexpr int32_t kWeddingVowEvent = 17;

void AnswerWeddingVow(void* /*context*/, bool ok, int32_t /*id*/) {
  if (!ok || MapCharacters == nullptr || MapEvents == nullptr) return;
  // The map is checked when the answer comes and not when the question is asked, because the
  // character may have left the wedding map in between. Refusing sends nothing.
  if (MapCharacters->OwnCharacter().MapNumber != kWeddingVowMap) return;
  MapEvents->Happen2(kWeddingVowEvent, TTev_Context{});
}

}  // namespace

// Unlike the other two handlers this one gets the whole payload, so it reads the sub-code itself.
// An empty payload is refused first, since there would be no byte to read.
void Tgk_StageCtrl::HandleMarriageMessage(const std::string& payload) {
  if (payload.empty()) throw RangeError("type 174 without its sub-code");
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  switch (sub) {
    case 1:
    case 16: {
      // While the book is open another table is ignored, so what the player is looking at is not
      // replaced.
      if (WeddingBookWindow) return;
      // A table that ends in a range error leaves no half-filled window.
      TMir_BookWedding* book = MakeFamilyWindow(WeddingBookWindow);
      try {
        book->LoadTable(sub == 1 ? 1 : 2, r.Rest());
      } catch (...) {
        CloseFamilyWindow(WeddingBookWindow);
        // The error is passed on after the window is closed, so the caller still learns that the
        // message was bad.
        throw;
      }
      return;
    }
    case 2: {
      const uint16_t result = r.U16();
      if (result == 0) {
        FamilyNotice("预约失败");
        return;
      }
      FamilyNotice("预约成功");
      // A repeated success is stopped here when the gift window is open or the booking flag is 1.
      // That keeps the fee from being taken twice and the window from being made again.
      if (WeddingGiftWindow || (CommandBar != nullptr && CommandBar->WeddingBookedFlag == 1)) return;
      // The local money drops by 2000 but not below zero: 2500 leaves 500, and 1500 leaves 0.
      if (OwnRole != nullptr) OwnRole->Money = OwnRole->Money > 2000 ? OwnRole->Money - 2000 : 0;
      FamilyNotice("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)");
      MakeFamilyWindow(WeddingGiftWindow)->Open(1, std::string());
      return;
    }
    case 3: {
      static const char* const kResults[4] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
      const uint8_t result = r.U8();
      if (result >= 1 && result <= 4) FamilyNotice(kResults[result - 1]);
      return;
    }
    case 4: {
      const uint8_t kind = r.U8();
      if (kind == 1) {
        MakeFamilyWindow(InvitationWindow)->ShowSent(r.Rest());
      } else if (InvitationWindow) {
        InvitationWindow->AddFailed(r.Rest());
      } else {
        FamilyNotice("发送喜帖失败");
      }
      return;
    }
    case 5: {
      const int32_t proposer = r.I32();
      // One proposal is shown at a time, and a second one arriving meanwhile is dropped without an
      // answer from here.
      if (ProposalWindow) return;
      const std::string question = OwnCharacterName() + "，你愿意和" + FamilyPlayerName(proposer) +
                                   "白头偕老，不离不弃，携手共渡一辈子吗？";
      TMir_AskMarry* ask = MakeFamilyWindow(ProposalWindow);
      // The id is stored before the window opens with the question, so the window knows the
      // proposer from the start.
      ask->ProposerId = proposer;
      ask->Open(question);
      return;
    }
    case 6: {
      const int32_t a = r.I32();
      const int32_t b = r.I32();
      // Both spouses must be in the roster. If either is missing, the show and the notice are both
      // left out.
      if (FamilyPlayer(a) != nullptr && FamilyPlayer(b) != nullptr) {
        if (MapView != nullptr) {
          // The celebration show opens with the wedding firework; a spouse
          // on the map followed by the bird pet also sends the birds up.
          MapView->ShowCounter = 0;
          MapView->ShowOn = 1;
          MapView->WeddingFirst = 1;
          for (int32_t spouse : {a, b}) {
            const Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(spouse) : nullptr;
            if (m != nullptr && m->Pet && m->Pet->Kind == 52016) MapView->FlightOn = 1;
          }
        }
        FamilyNotice("恭喜" + FamilyPlayerName(a) + "与" + FamilyPlayerName(b) + "结婚");
      }
      return;
    }
    case 7: {
      const int32_t a = r.I32();
      const int32_t b = r.I32();
      const std::string reason = r.Rest();
      if (FamilyPlayer(a) != nullptr && FamilyPlayer(b) != nullptr)
        FamilyNotice(FamilyPlayerName(a) + "与" + FamilyPlayerName(b) + "拒绝结成连理，" + reason);
      return;
    }
    case 8: {
      const int32_t sender = r.I32();
      FamilyNotice(FamilyPlayerName(sender) + "寄喜帖给你");
      return;
    }
    case 9: {
      // The window is shared with the booking of sub-code 2, which opens it in mode 1. If it is
      // open in either mode, this message does not replace it.
      if (WeddingGiftWindow) return;
      TMir_WedGift* gift = MakeFamilyWindow(WeddingGiftWindow);
      try {
        gift->Open(2, r.Rest());
      } catch (...) {
        CloseFamilyWindow(WeddingGiftWindow);
        throw;
      }
      return;
    }
    case 10: {
      if (InvitationReadWindow) return;
      TMir_ReadInvit* card = MakeFamilyWindow(InvitationReadWindow);
      try {
        card->Open(r.Rest());
      } catch (...) {
        CloseFamilyWindow(InvitationReadWindow);
        throw;
      }
      return;
    }
    case 11: {
      // The answer names the spouse by this id: a negative one cannot be
      // sent, so no question is asked.
      const int32_t spouse = r.Id();
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(spouse, FamilyPlayerName(spouse) + "提出离婚的要求，你答应吗？",
                                     &Tgk_StageCtrl::AnswerDivorce, this);
      return;
    }
    case 12: {
      const int32_t a = r.Id();
      const int32_t b = r.Id();
      const uint8_t answer = r.U8();
      // An agreed divorce empties the role's spouse name, whoever the two
      // are; the spouse id is left as it is.
      if (answer == 1 && OwnRole != nullptr) OwnRole->SpouseName.clear();
      if (FamilyPlayer(a) != nullptr && FamilyPlayer(b) != nullptr)
        FamilyNotice(FamilyPlayerName(a) + "与" + FamilyPlayerName(b) + (answer == 1 ? "同意离婚" : "不同意离婚"));
      return;
    }
    case 13:
      if (MapView != nullptr) {
        // Starts the same show as sub-code 6 but with the counter at 65 instead of 0, and without
        // setting WeddingFirst.
        MapView->ShowCounter = 65;
        MapView->ShowOn = 1;
      }
      return;
    case 14:
    case 15: {
      const std::string name = r.Rest().substr(0, 16);
      if (OwnRole == nullptr) return;
      if (sub == 14) {
        OwnRole->SpouseName = name;
        // A blank name means there is no spouse, so the id is cleared with it. A real name leaves
        // the id as it was, since this message carries none.
        if (BlankText(name)) OwnRole->SpouseId = 0;
      } else {
        // The second spouse is kept on the stage itself and not on the role, though a message
        // without a role is still dropped above.
        SecondSpouseName = name;
        if (BlankText(name)) SecondSpouseId = 0;
      }
      return;
    }
    case 17: {
      const int32_t id = r.I32();
      // The box passes the id back as its tag, but AnswerWeddingVow does not use it. What counts
      // there is the map the own character is on.
      if (FamilyPlayer(id) != nullptr && SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(id, "你是否肯为了爱你眼前的人而死？", &AnswerWeddingVow, this);
      return;
    }
    case 19: {
      // The rebate exchange's result and the bonus points left.
      const uint8_t result = r.U8();
      const uint16_t points = r.U16();
      if (MessageLog == nullptr) return;
      if (result == 1) {
        MessageLog->ShowNotice("兑换成功，剩余红利点数：" + std::to_string(points), 0);
        MessageLog->AddChatLine("玩家可至灯笼中的装备，点选”其它”查看及核对物品", 16);
      } else {
        MessageLog->ShowNotice("红利点数不足，剩余红利点数：" + std::to_string(points), 0);
      }
      return;
    }
    case 20:
    case 21:
      TMir_Bonus::AskReferral(sub);
      return;
    default:
      return;
  }
}

// Links two characters by giving each the other's id, or sets both links to 0. Either may be
// missing from the map without stopping the change to the other. Unpairing also turns their hearts
// off, while pairing leaves the hearts as they are.
void Tgk_StageCtrl::PairLovers(int32_t a, int32_t b, bool paired) {
  if (MapCharacters == nullptr) return;
  Tgk_Man* ma = MapCharacters->GetById(a);
  Tgk_Man* mb = MapCharacters->GetById(b);
  if (ma != nullptr) ma->LovePartner = paired ? b : 0;
  if (mb != nullptr) mb->LovePartner = paired ? a : 0;
  if (!paired) {
    if (ma != nullptr) ma->ShowsHearts = 0;
    if (mb != nullptr) mb->ShowsHearts = 0;
  }
}

// Tells whether the list of sub-code 15 may go on; false ends the whole list and not just one
// record. Two characters aboard pass when their ship ids match. A character who is not aboard or
// not on the map passes too, as long as the own character has no carriage.
bool Tgk_StageCtrl::LoveActionApplies(int32_t a) const {
  if (MapCharacters == nullptr) return true;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // Nothing of the list while the own character rides a carriage.
  if (own.CarriageId != 0) return false;
  // A record of a character aboard another ship (or aboard any while the
  // own character is on none) ends the list.
  const Tgk_Man* m = MapCharacters->GetById(a);
  if (m != nullptr && m->AboardShip != 0 && (own.AboardShip == 0 || m->ShipId != own.ShipId)) return false;
  return true;
}

void Tgk_StageCtrl::HandleLoveMessage(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 11: {
      const int32_t requester = r.I32();
      // The first reason that applies is used, and a null pointer means there is none. The status
      // counter refuses from 31 upward, so 30 still lets the question through.
      const char* refusal = nullptr;
      if (Tgk_ItemForm::GetBusyState(2) != 0)
        refusal = "邀你恩爱，但你身边携带非相关者";
      else if (OwnRole != nullptr && OwnRole->StatusCounters[9] >= 31)
        refusal = "邀你恩爱，但你昏迷中";
      else if (MapCharacters != nullptr && MapCharacters->OwnCharacter().CarriageId != 0)
        refusal = "邀你恩爱，但你在马车上";
      if (refusal != nullptr) {
        // A refusal is sent at once as the byte 2, without asking the player, who just gets a
        // notice of the request and the reason.
        if (GameSender != nullptr) GameSender->SendRoleCommand(10, std::string(1, '\2'));
        FamilyNotice(FamilyPlayerName(requester) + refusal);
        return;
      }
      if (FamilyPlayer(requester) != nullptr && SharedCountdownConfirmBox != nullptr)
        SharedCountdownConfirmBox->AskWithCountdown(requester, "是否答应" + FamilyPlayerName(requester) + "恩爱请求",
                                                    &Tgk_StageCtrl::AnswerAffectionRequest, 10, this);
      return;
    }
    case 12: {
      const int32_t partner = r.Id();
      const uint8_t answer = r.U8();
      if (answer == 1) {
        if (GameCursor != nullptr) {
          GameCursor->LoadShapeFromFile(54, 54, "cursor\\Cur25_02.ani");
          GameCursor->SetArmed(true);
        }
        // The link is made on this client between the own character and the partner. It does not
        // depend on the cursor, which may be missing.
        PairLovers(OwnId, partner, true);
      } else if (FamilyPlayer(partner) != nullptr) {
        FamilyNotice(FamilyPlayerName(partner) + "感到很抱歉，无法接受你的请求");
      }
      return;
    }
    case 13:
      if (SharedCountdownConfirmBox != nullptr)
        SharedCountdownConfirmBox->AskWithCountdown(0, "是否要小孩？", &Tgk_StageCtrl::AnswerChildQuestion, 10, this);
      return;
    case 14: {
      const int32_t spouse = r.Id();
      const uint8_t answer = r.U8();
      if (FamilyPlayer(spouse) != nullptr)
        FamilyNotice(FamilyPlayerName(spouse) + (answer == 1 ? "回答要小孩" : "回答不要小孩"));
      return;
    }
    case 15:
      while (!r.AtEnd()) {
        // The whole record is read before it is judged, and the two ids are taken in order because
        // each declarator is finished before the next.
        const int32_t a = r.Id(), b = r.Id();
        const uint8_t action = r.U8();
        // Ends the list and not just this record. Records already handled keep their effect, and
        // the ones behind it are not read.
        if (!LoveActionApplies(a)) return;
        if (action == 1) {
          if (Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(a) : nullptr) m->ShowsHearts = 1;
          if (a == OwnId && GameCursor != nullptr) GameCursor->LoadShapeFromFile(61, 61, "cursor\\Cur25_02.ani");
        } else if (action == 2) {
          PairLovers(a, b, true);
          // The pair is linked whoever they are, but the cursor is held just when the own
          // character is one of them. Action 3 releases it under the same condition.
          if ((a == OwnId || b == OwnId) && GameCursor != nullptr) GameCursor->LoveHold = 1;
        } else if (action == 3) {
          if (SharedConfirmBox != nullptr && SharedConfirmBox->Visible && SharedConfirmBox->AnswerTag == a) {
            SharedConfirmBox->CancelClick();
            FamilyNotice("对方结束爱的请求");
          }
          if ((a == OwnId || b == OwnId) && GameCursor != nullptr) GameCursor->LoveHold = 0;
          PairLovers(a, b, false);
        }
      }
      return;
    default:
      return;
  }
}
