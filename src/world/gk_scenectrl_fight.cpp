// The effects that hand the player over to a longer activity: kind 2 asks
// for a scripted fight, kind 15 opens the study window of an NPC's arts,
// kinds 18 and 26 start a hosted mini-game. Each checks who may take part
// and either ends at once (with its notice) or stays running until the
// fight or the game ends.
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "features/orgs/gk_factionmanager.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "games/mini_game.h"

std::vector<std::string> Tgk_SceneCtrl::SchoolNames;

namespace {

Tgk_Man* FgtOwn() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }

void FgtNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

const Tgk_NPC* FgtTriggerNpc(const TTev_Context& t) {
  if (NpcList == nullptr) return nullptr;
  if (t.Slot >= 0)
    if (const Tgk_NPC* npc = NpcList->FindByObjectIndex(t.Slot)) return npc;
  return t.Npc != 0 ? NpcList->FindByNumber(t.Npc) : nullptr;
}

std::string FgtSchoolName(int32_t position) {
  const auto& names = Tgk_SceneCtrl::SchoolNames;
  return position >= 0 && static_cast<size_t>(position) < names.size() ? names[static_cast<size_t>(position)]
                                                                        : std::string();
}

// "你不是" + the schools at the positions joined by "或" + "弟子".
void FgtRefuseSchools(std::initializer_list<int32_t> positions) {
  std::string text = "你不是";
  bool first = true;
  for (int32_t p : positions) {
    if (!first) text += "或";
    text += FgtSchoolName(p);
    first = false;
  }
  FgtNotice(text + "弟子");
}

std::string FgtArtName(uint16_t art) { return KFData != nullptr ? KFData->GetKFName(art, 0) : std::string(); }

// "你没有" + the art's name + "武功".
void FgtRefuseArt(uint16_t art) { FgtNotice("你没有" + FgtArtName(art) + "武功"); }

// The school's required art: known passes, unknown refuses.
bool FgtKnows(uint16_t art) {
  if (GetOwnArtLevel(art) >= 0) return true;
  FgtRefuseArt(art);
  return false;
}

// The activity of a selector, 0 for a refusal or an unknown selector.
int32_t FgtActivityOf(int32_t selector, bool kind18) {
  const int32_t school = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  switch (selector) {
    case 0: return 1;
    case 2: return 3;
    case 4:
      if (school == 19) return FgtKnows(1904) ? 2 : 0;
      if (school == 25 || school == 36) return 2;
      FgtRefuseSchools({9, 26, 15});
      return 0;
    case 5: {
      if (!kind18) return 4;
      struct Need {
        int32_t school;
        uint16_t art;
      };
      static constexpr Need kNeeds[] = {{11, 1103}, {12, 1208}, {15, 1509}, {32, 3204}, {36, 3604}};
      for (const Need& n : kNeeds)
        if (n.school == school) return FgtKnows(n.art) ? 4 : 0;
      if (school == 19 || school == 26 || school == 33) return 4;
      FgtRefuseSchools({9, 5, 22, 2, 1, 23, 26});
      return 0;
    }
    case 6:
      if (school == 25) return FgtKnows(2503) ? 5 : 0;
      FgtRefuseSchools({15});
      return 0;
    case 7: {
      if (school != 32) {
        FgtRefuseSchools({22});
        return 0;
      }
      const int32_t level = GetOwnArtLevel(3202);
      if (level < 0) {
        FgtRefuseArt(3202);
        return 0;
      }
      if (level >= 1 && level <= 39) {
        FgtNotice(FgtArtName(3202) + "等级不足");
        return 0;
      }
      if ((level >= 51 && level <= 80) || level > 90) {
        FgtNotice(FgtArtName(3202) + "等级不符");
        return 0;
      }
      return 6;
    }
    case 8:
      if (school == 33) return 7;
      FgtRefuseSchools({23});
      return 0;
    case 9: return 8;
    case 10: return 9;
    case 18:
      if (OwnRole != nullptr && OwnRole->CompareItemCount(50660, 2, 1)) return 0;
      return 18;
    default:
      if ((selector >= 11 && selector <= 17) || (selector >= 19 && selector <= 35) ||
          (selector >= 46 && selector <= 49) || (selector >= 52 && selector <= 54) || selector == 60)
        return selector;
      return 0;
  }
}

}  // namespace

bool Tgk_SceneCtrl::RunFightEffect(const TTev_Effect& e, const TTev_Context& trigger) {
  Tgk_Man* own = FgtOwn();
  const int32_t id = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  if (IsReservedCharacter(id) || id == 1066) return true;
  if (own != nullptr && IsMerchantFigure(own->GetFigure())) return true;
  const int32_t school = OwnRole != nullptr ? OwnRole->GetFactionId() : 0;
  const Tgk_NPC* npc = FgtTriggerNpc(trigger);
  const std::string name = npc != nullptr ? npc->Name : std::string();
  if (IsSchoolContestClosed(e.War.Scenario) != 0 || IsSchoolContestDesk(school, name) != 0) {
    FgtNotice("目前非报名时间");
    return true;
  }
  const bool inParty = own != nullptr && own->PartyId != 0;
  const bool leader = inParty && own->PartyLeader != 0;
  if (leader && e.War.Scenario == 46099) {
    FgtNotice("请解散队伍");
    return true;
  }
  if (inParty && !leader) return true;
  const int32_t table = e.TableIndex;
  if (GameSender != nullptr) GameSender->SendMapEventEffect(e.EventNumber, table);
  if (own != nullptr) own->StopHere();
  FightPending = 1;
  FightPendingSince = FrameNow;
  StartScriptedFight(table, trigger.Slot > 0 ? trigger.Slot : 0);
  // A fight ends any rest: its kind and the stamina the next scene would
  // cap start again from nothing.
  if (OwnRole != nullptr) {
    OwnRole->RestKind = 0;
    OwnRole->Stamina = 0;
  }
  return false;
}

bool Tgk_SceneCtrl::RunTeaching(const TTev_Context& trigger) {
  Tgk_Man* own = FgtOwn();
  const int32_t id = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  if (IsReservedCharacter(id)) return true;
  if (own != nullptr && IsMerchantFigure(own->GetFigure())) return true;
  if (own != nullptr) own->StopHere();
  if (OwnRole != nullptr && OwnRole->StatusCounters[9] != 0) {
    FgtNotice("昏迷中......");
    return true;
  }
  if (StudyWugonForm != nullptr || (own != nullptr && own->PartyId != 0)) return true;
  const Tgk_NPC* npc = FgtTriggerNpc(trigger);
  if (npc == nullptr) return true;
  StudyWugonForm = new TMir_StudyWugon();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(StudyWugonForm);
  TMir_StudyWugon& w = *StudyWugonForm;
  if (npc->NpcId == 39032) {
    w.AddArt("读书识字", 55555, 100);
  } else {
    const uint16_t index = NpcIdIndex[npc->NpcId];
    if (index != 0) {
      const NpcRecord& r = NpcTable[index];
      for (int slot = 3; slot <= 15; ++slot)
        if (r.ArtId(slot) != 0) w.AddArt(FgtArtName(r.ArtId(slot)), r.ArtId(slot), r.ArtLevel(slot));
    }
  }
  w.TeacherId = npc->NpcId;
  const int32_t master = OwnRole != nullptr ? OwnRole->MasterId : 0;
  w.Title = master > 0 && master < 65536 && NpcIdIndex[static_cast<size_t>(master)] != 0
                     ? NpcTable[NpcIdIndex[static_cast<size_t>(master)]].Name()
                     : std::string();
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 2);
  w.ShowLearned(0);
  return true;
}

bool Tgk_SceneCtrl::RunActivityEffect(const TTev_Effect& e, bool fromKind18) {
  const int32_t id = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  if (IsReservedCharacter(id)) return true;
  const int32_t n = FgtActivityOf(e.Code, fromKind18);
  if (n == 0) return true;
  if (GameSender != nullptr) GameSender->SendStateFlag(5, 2);
  ActivityScore = 0;
  StartActivity(n);
  return false;
}
