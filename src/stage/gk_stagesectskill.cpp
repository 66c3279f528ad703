// The sect skill (a timed skill of a fighter's sect) and two switches that
// ride on sub-codes 3..11 of the duel family (50). The fighter records live
// in the running battle; without one the battle-side steps do nothing.
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"

namespace {

constexpr int32_t kOwnSectSkillSeconds = 300;

void SectSkillNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 2);
}

// The first people slot in use (up to the high-water slot) holding the
// fighter id; null when none does.
Human* SectSkillFighter(int32_t id) {
  if (CurrentFight == nullptr) return nullptr;
  TBX_Fight& f = *CurrentFight;
  for (int32_t s = 0; s <= f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& h = f.People[s];
    if (h.InUse != 0 && h.CharId == id) return &h;
  }
  return nullptr;
}

// The first `count` characters of a GBK text, a double-byte character
// counting as one and never cut in half.
std::string SectSkillCut(const std::string& text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; i < text.size() && n < count; ++n)
    i += (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size()) ? 2 : 1;
  return text.substr(0, i);
}

}  // namespace

void Tgk_StageCtrl::HandleSectSkill(const std::string& payload) {
  if (payload.empty()) throw RangeError("type 50 without its sub-code");
  MessageReader r(payload, 1);
  switch (static_cast<uint8_t>(payload[0])) {
    case 3: {
      const uint8_t value = r.U8();
      if (CurrentFight != nullptr) CurrentFight->Own().SectSkillPoints = value;
      return;
    }
    case 4: {
      const int32_t id = r.I32();
      r.U8();
      const uint8_t seconds = r.U8();
      Human* h = SectSkillFighter(id);
      if (h == nullptr) return;
      if (CurrentFight->TimerOf(h->SectSkillTimer) == nullptr) h->SectSkillTimer = CurrentFight->NewKTimer();
      if (KTime* t = CurrentFight->TimerOf(h->SectSkillTimer)) {
        t->Start();
        t->StartMonotonic(seconds);
      }
      return;
    }
    case 5: {
      const int32_t id = r.I32();
      Human* h = SectSkillFighter(id);
      if (h == nullptr) return;
      if (KTime* t = CurrentFight->TimerOf(h->SectSkillTimer)) t->Running = 0;
      SectSkillNotice(SectSkillCut(h->ShortName.Str() + "门派技能结束", 32));
      return;
    }
    case 6:
      SectSkillNotice("门技自动集气(停止)");
      if (CurrentFight != nullptr) CurrentFight->Own().SectSkillCharging = 0;
      return;
    case 7:
      if (OwnRole == nullptr) return;
      OwnRole->SectSkillTimer.Start();
      OwnRole->SectSkillTimer.StartMonotonic(kOwnSectSkillSeconds);
      OwnRole->SectSkillOn = 1;
      if (CurrentFight != nullptr) {
        OwnRole->SavedSkillState = CurrentFight->Own().SkillState;
        CurrentFight->Own().SkillState = 1;
      }
      return;
    case 8:
      if (OwnRole == nullptr) return;
      OwnRole->SectSkillTimer.Running = 0;
      OwnRole->SectSkillOn = 0;
      if (CurrentFight != nullptr) CurrentFight->Own().SkillState = OwnRole->SavedSkillState;
      OwnRole->SectSkillTimer.StartDate = 0;
      OwnRole->SectSkillTimer.StartMs = 0;
      OwnRole->SavedSkillState = 1;
      return;
    case 10:
      if (OwnRole == nullptr) return;
      OwnRole->LockstepFlag = 1;
      OwnRole->LockstepLock = 1;
      return;
    case 11:
      ServerVariant[1] = true;
      return;
    default:
      return;
  }
}
