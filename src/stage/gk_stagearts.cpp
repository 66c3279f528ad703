// Self-made martial arts and the headquarters state (message 182): the
// pages of self-made art records, single record updates, the results of a
// creation, the requirement check of a new art set, the battle art list and
// the three headquarters and battlefield values.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/zel_seazoneedit.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_mainwugon.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/mir_buildlight.h"
#include "platform/random.h"
#include "res/art_sounds.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

namespace {

void ArtsNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The index is the refusal reason less 1, so the order is fixed by the message. The empty second
// entry holds the place of reason 2, and removing it would shift each later text by one.
const char* const kCreationRefusals[15] = {
    "被邀请人条件不符", "",         "实战经验不足", "基本内功不足", "名声不足",
    "江湖历练不足",     "悟性不足", "学习点数不足", "精不足",       "神不足",
    "内力不足",         "没有此种类的武功", "对方在自创武功状态", "基本武功不符或等级不足",
    "线上同时创合体技人数过多"};

// Called for an invitation's answer, a creation's result, a cancel and a refusal, so that the role
// does not stay marked as waiting after any of them.
void PartnerAnswered() {
  if (OwnRole != nullptr) OwnRole->AwaitingPartner = 0;
}

void OwnArtSend(uint8_t sub, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendSkillCommand(sub, data);
}

// ReadSelfMadeArt receives a bare pointer without a length, so the string must hold a full record.
// The page loader ensures this by counting whole records first.
SelfMadeArtRecord ReadArtRecord(MessageReader& r) {
  const std::string bytes = r.Bytes(SelfMadeArtRecord::Size);
  return kfdata::ReadSelfMadeArt(reinterpret_cast<const uint8_t*>(bytes.data()));
}

// Stops at 0 instead of wrapping: 12000 less 10000 is 2000, while 9000 less 10000 would otherwise
// become 64536.
uint16_t LowerBy(uint16_t v, uint16_t by) { return v > by ? static_cast<uint16_t>(v - by) : 0; }

}  // namespace

// The sub-code is stored before the dispatch, so it is kept even when its handler throws.
void Tgk_StageCtrl::HandleSelfMadeArts(const std::string& payload) {
  // Every sub-code is kept, known or not.
  if (!payload.empty()) ArtsLastSub = static_cast<uint8_t>(payload[0]);
  RunSubCodeTable(182, payload);
}

void Tgk_StageCtrl::HandleSelfMadeArtSubCode(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 0:
      if (BattleScreen != nullptr) BattleScreen->HqSiegeState = r.U8();
      return;
    case 1: {
      // The flags are built afresh and replace the old set whole: a body of 2 and 5 raises those
      // two and clears the others, and an empty body clears them all.
      std::array<uint8_t, 10> flags{};
      // Only flags 0..8 exist; a larger byte names no headquarters and is
      // passed over.
      while (!r.AtEnd()) {
        const uint8_t b = r.U8();
        if (b <= 8) flags[b] = 1;
      }
      // The stage keeps its own copy, so the flags are not lost when there is no battle screen.
      HqWarFlags = flags;
      if (BattleScreen != nullptr) BattleScreen->HqWar = flags;
      return;
    }
    case 2:
      BattlefieldNumber = r.U16();
      return;
    case 3:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27: {
      // Sub-code 3 is page 1, 21 is page 2 and 27 is page 8.
      const size_t page = sub == 3 ? 1 : static_cast<size_t>(sub - 19);
      const size_t start = (page - 1) * SelfMadeArtsPerPage;
      // The division drops a partial record at the end of the body.
      const size_t n = r.Left() / SelfMadeArtRecord::Size;
      if (n > SelfMadeArtsPerPage) throw RangeError("more than 2700 self-made art records in a page");
      // The count reaches to the end of this page: page 3 with 100 records gives 5500. It is set
      // even without KFData, so it can be larger than the number of records held.
      SelfMadeArtCount = static_cast<int32_t>(start + n);
      if (KFData != nullptr) {
        // A page arriving before the one ahead of it leaves the records in
        // between empty (zero-filled), never unset.
        std::vector<SelfMadeArtRecord>& arts = KFData->SelfMadeArts;
        // The resize also shortens the list. A page cuts off whatever was stored after its own
        // end, so the pages have to be handled in ascending order.
        arts.resize(start + n);
        for (size_t i = 0; i < n; ++i) arts[start + i] = ReadArtRecord(r);
      }
      // Only the first page takes up a waiting practice, and only after its records are stored.
      if (sub == 3) ResumePractice();
      return;
    }
    case 4:
      ArtsNotice(r.U8() == 1 ? "自创一般武学成功" : "自创一般武学失败");
      return;
    case 6: {
      // The invited player's answer, to the inviter.
      PartnerAnswered();
      const int32_t invited = r.Id();
      const uint8_t answer = r.U8();
      const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(invited) : nullptr;
      // Without a roster entry neither a refusal nor an agreement is acted on, though the waiting
      // mark is already cleared.
      if (p == nullptr) return;
      if (answer != 1) {
        if (CommandBar != nullptr) CommandBar->OwnArtCombinedKind = 0;
        ArtsNotice(p->GetName() + "不答应跟你共创合体技");
        return;
      }
      // An agreement leads into a battle with the partner: the id is kept, the attack is sent, and
      // the scene is told that a fight is pending.
      if (CommandBar != nullptr) CommandBar->OwnArtPartnerId = invited;
      if (GameSender != nullptr) GameSender->SendAttack(invited, 1, 0, 1, 9, 2, 6, 11002, RandomBelow(99999), 0, 0);
      if (GameScene != nullptr) GameScene->FightPending = 1;
      return;
    }
    case 7: {
      const uint8_t who = r.U8();
      const uint8_t result = r.U8();
      if (who == 1) {
        if (result == 1) {
          if (CreateWugonWindow != nullptr) CreateWugonWindow->SelfChallengePassed();
        } else if (result == 2) {
          ArtsNotice("自我挑战失败");
          if (CreateWugonWindow != nullptr) CreateWugonWindow->CloseForm();
          OwnArtSend(10, std::string());
        }
        return;
      }
      // Result kind 1 ends with its two bytes. Kind 2, the combined creation, is followed by eight
      // bytes of ids, of which the first four name the initiator.
      if (who != 2) return;
      const std::string ids = r.Bytes(8);
      const int32_t initiator = BytesToInt32(ids.substr(0, 4));
      const bool own = OwnRole != nullptr && initiator == OwnRole->Id;
      if (result == 1) {
        // The old window is closed before the pointer is given to the new one, since it could not
        // be reached through that pointer afterwards.
        if (CreateWugonWindow != nullptr) CreateWugonWindow->CloseForm();
        TMir_MainWugon* w = new TMir_MainWugon(4, own ? 1 : 2);
        CreateWugonWindow = w;
        if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
        w->ShowParticipants(ids);
      } else if (result == 2) {
        // The initiator is only told of the failure. The other side, whose challenge failed, sends
        // the end of the creation.
        if (own) {
          ArtsNotice("对方自我挑战失败");
        } else {
          ArtsNotice("自我挑战失败");
          OwnArtSend(10, std::string());
        }
        if (CommandBar != nullptr) CommandBar->OwnArtPartnerId = 0;
      }
      return;
    }
    case 8:
      if (CreateWugonWindow != nullptr) CreateWugonWindow->ApplyPartnerChoice(r.Rest());
      return;
    case 9: {
      const int32_t first = r.Id();
      const int32_t second = r.Id();
      std::array<int32_t, 4> lights{};
      for (int32_t& l : lights) l = r.U8();
      const uint8_t sound = r.U8();
      // ArtSoundKey is asked only for sounds 1 to 120. Anything else counts as no sound.
      const bool sounded = sound >= 1 && sound <= 120;
      if (OwnRole != nullptr && first == OwnRole->Id) {
        // For the initiator, a message without a sound changes nothing and the choice window stays
        // open.
        if (!sounded) return;
        if (LightChoiceWindow != nullptr) {
          LightChoiceWindow->SetVisible(false);
          // The modal hold is released only if this window has it, so that another modal window
          // keeps its own.
          if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == LightChoiceWindow)
            GameMenuHandler->SetModal(false, LightChoiceWindow);
        }
        // The initiator's running preview is left alone, unlike another player's, which is started
        // again below.
        if (LightPreviewData == nullptr) StartLightPreview(first, second, lights, ArtSoundKey(sound));
        return;
      }
      if (CreateWugonWindow != nullptr) {
        CreateWugonWindow->SetVisible(false);
        if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == CreateWugonWindow)
          GameMenuHandler->SetModal(false, CreateWugonWindow);
      }
      // Another player's preview: made whatever the sound, started (or
      // started again) only with one.
      if (LightPreviewData == nullptr) {
        LightPreviewData = new TDOV_EditLight();
        if (sounded) LightPreviewData->Start(first, second, lights, ArtSoundKey(sound), 1);
      } else if (sounded) {
        LightPreviewData->Start(first, second, lights, ArtSoundKey(sound), 2);
      }
      return;
    }
    case 10:
      PartnerAnswered();
      ArtsNotice(r.U8() == 1 ? "自创合体技成功" : "自创合体技失败");
      CloseAllOwnArtWindows();
      return;
    case 11: {
      PartnerAnswered();
      const uint8_t result = r.U8();
      if (result == 1) ArtsNotice("自创者取消，自创武功失败");
      if (result == 2) ArtsNotice("对方离线，自创武功失败");
      CloseAllOwnArtWindows();
      return;
    }
    case 12:
      if (r.U8() != 1) {
        ArtsNotice("非创始者");
        return;
      }
      OpenOwnArtLightChange();
      return;
    case 13:
      if (r.U8() != 1) {
        ArtsNotice("修改光影失败");
        return;
      }
      ArtsNotice("修改光影成功");
      if (OwnRole != nullptr) {
        // The price of the change is applied to the local role: 10000 learning points at most, and
        // the three other values fall to 0.
        OwnRole->LearningPoints = LowerBy(OwnRole->LearningPoints, 10000);
        OwnRole->Essence = 0;
        OwnRole->Spirit = 0;
        OwnRole->InnerForce = 0;
      }
      return;
    case 14: {
      PartnerAnswered();
      const uint8_t reason = r.U8();
      // Reason 2 (an empty text) and unknown reasons show nothing.
      if (reason >= 1 && reason <= 15 && *kCreationRefusals[reason - 1] != '\0')
        ArtsNotice(kCreationRefusals[reason - 1]);
      // Reasons 3 to 14 end a pending invitation, and the player may choose another partner if the
      // creation window is still there. The other reasons leave the pending mark as it is.
      if (reason >= 3 && reason <= 14 && CommandBar != nullptr && CommandBar->OwnArtInvitePending) {
        if (CreateWugonWindow != nullptr) AskForOwnArtPartner();
        CommandBar->OwnArtInvitePending = false;
      }
      return;
    }
    case 15: {
      const uint16_t art = r.U16();
      const uint16_t level = r.U16();
      if (OwnRole == nullptr) return;
      OwnRole->SetMartialArt(art, level, 0);
      // A 16-bit value cannot exceed 65535, so at most 335 points remain after this.
      OwnRole->LearningPoints = LowerBy(OwnRole->LearningPoints, 65200);
      OwnRole->Essence = 1;
      OwnRole->Spirit = 1;
      OwnRole->InnerForce = 1;
      return;
    }
    case 16: {
      const uint16_t art = r.U16();
      // Byte 0 is the base, bytes 2 to 5 are the four parts and byte 6 is the sound. Byte 1 is
      // passed over.
      const std::string fields = r.Bytes(7);
      const uint8_t n = r.U8();
      std::string name = r.Rest().substr(0, n);
      SelfMadeArtRecord rec;
      rec.ArtId = art;
      for (size_t i = 0; i < 4; ++i) rec.Parts[i] = static_cast<uint8_t>(fields[2 + i]);
      rec.Base = static_cast<uint8_t>(fields[0]);
      rec.Sound = static_cast<uint8_t>(fields[6]);
      // The record takes at most 14 bytes of the name, even when the length byte allows more.
      rec.Name = name.substr(0, 14);
      if (KFData == nullptr) return;
      std::vector<SelfMadeArtRecord>& arts = KFData->SelfMadeArts;
      // The count may be negative or larger than the list, so it is held between 0 and the list's
      // size before it is used as a bound.
      const size_t count = std::min<size_t>(static_cast<size_t>(std::max(SelfMadeArtCount, 0)), arts.size());
      for (size_t i = 0; i < count; ++i)
        if (arts[i].ArtId == art) {
          // A known art is replaced in its place, which leaves the count and the order of the
          // others unchanged.
          arts[i] = rec;
          return;
        }
      // A new art goes right behind the counted records, and the resize drops any entries beyond
      // them.
      arts.resize(count + 1);
      arts[count] = rec;
      SelfMadeArtCount = static_cast<int32_t>(count + 1);
      return;
    }
    case 17:
      if (MapEvents != nullptr) MapEvents->WaitingForServer = false;
      return;
    case 20: {
      // The sea war begins or ends. Arranging the sea headquarters cannot go
      // on during it: the editor ends as a cancel does (the server hears the
      // end without change).
      const bool war = r.U8() == 1;
      if (CommandBar != nullptr) CommandBar->SeaWarActive = war ? 1 : 0;
      if (war && SeaZoneBuildWindow != nullptr) SeaZoneBuildWindow->CancelLayout();
      return;
    }
    case 18:
      StartOwnArtCreation(r.U8());
      return;
    case 19:
      while (!r.AtEnd()) {
        // The list holds at most MaxBattleArts entries (its count is one
        // byte); entries past it are dropped.
        const int32_t id = r.Id();
        const uint16_t art = r.U16();
        const uint16_t value = r.U16();
        // The loop goes on after the list is full, so the rest of the body is still read. The list
        // is not emptied here: entries of successive messages add up.
        if (BattleArts.size() >= MaxBattleArts) continue;
        BattleArts.push_back({id, art, value});
      }
      return;
    case 5: {
      // An invitation to create a combined martial art.
      const int32_t inviter = r.Id();
      const uint8_t kind = r.U8();
      // An open creation window means the player is busy: the inviter gets answer 2 at once, no
      // question is shown, and the kind of the running creation is not overwritten.
      if (CreateWugonWindow != nullptr) {
        OwnArtSend(6, IntToBytes(static_cast<uint32_t>(inviter)) + '\x02');
        return;
      }
      if (CommandBar != nullptr) CommandBar->OwnArtCombinedKind = kind;
      const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(inviter) : nullptr;
      if (p != nullptr && SharedCountdownConfirmBox != nullptr)
        SharedCountdownConfirmBox->AskWithCountdown(inviter, p->GetName() + "想要邀你共创合体技武功", AnswerOwnArtInvite, 30);
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::ResumePractice() {
  // This runs whenever page 1 arrives, so it must do nothing unless a practice is pending and its
  // window is not yet open.
  if (PendingAction.Kind != 1 || DrillWugonForm != nullptr) return;
  OpenPracticeWindow();
  // Opening may fail to produce a window, so the pointer is tested again before use.
  if (DrillWugonForm == nullptr) return;
  DrillWugonForm->ResumeAutoRefill(SavedPracticeRefill);
  if (OwnRole != nullptr) OwnRole->PracticeFlag = 1;
  HirePageBoyIfFlagged(PendingAction.Flags);
}

namespace {

using S = Tgk_StageCtrl;

// The self-made arts: 0..27.
constexpr S::SubCodeRow kRows182[] = {
    {0, 27, &S::HandleSelfMadeArtSubCode, "HandleSelfMadeArtSubCode"},
};
// Rows out of order stop the build instead of misleading the table lookup at run time.
static_assert(S::RowsInOrder(kRows182));

}  // namespace

// The span refers to a constant array that lives as long as the program, so it stays valid after
// the call.
std::span<const S::SubCodeRow> Tgk_StageCtrl::SelfMadeArtSubCodes() { return kRows182; }
