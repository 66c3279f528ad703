#include "features/events/dov_warkind19form.h"

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/events/vexa_war.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "ui/form_closing.h"

Tdov_Warkind_19_Form* WarKindWindow = nullptr;

namespace {

int32_t WarKindOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
}

const VexaHeroState* WarKindOwnHero(const Tdov_Warkind_19_Form& w) {
  const int32_t s = w.OwnSlot[0];
  return s >= 1 && s <= 14 ? &VexaSlots[static_cast<size_t>(s)] : nullptr;
}

}  // namespace

void Tdov_Warkind_19_Form::Close() { CloseHeldForm(WarKindWindow); }

void Tdov_Warkind_19_Form::LoadSkillAndBuffLists(int32_t slot) {
  if (slot < 1 || slot > 14) throw RangeError("hero slot outside 1..14");
  const VexaHeroState& hero = VexaSlots[static_cast<size_t>(slot)];
  Human* own = CurrentFight != nullptr ? &CurrentFight->People[0] : nullptr;
  BuffIcons.fill(0);
  size_t icons = 0;
  for (size_t e = 0; e < 12; ++e) {
    const uint8_t* entry = hero.SkillList.data() + 6 * e;
    const int32_t value = entry[1] | entry[2] << 8;
    const uint8_t status = entry[3];
    if (entry[0] != 2) continue;
    // These four buffs are carried by the list but have no icon.
    if (value == 32300 || value == 32301 || value == 32308 || value == 32309) continue;
    BuffIcons[icons++] = value - 32200;
    if (own != nullptr && status >= 1 && status <= 74) own->StatusFlags[status] = 1;
  }
}

void Tdov_Warkind_19_Form::SetupSkillButtons() {
  for (int32_t b = 1; b <= 4; ++b) SetSkillButton(b, 1);
}

void Tdov_Warkind_19_Form::SetSkillButton(int32_t button, int32_t level) {
  if (button < 1 || button > 4 || level < 1 || level > 5) return;
  const VexaHeroState* hero = WarKindOwnHero(*this);
  SkillButton& b = SkillButtons[static_cast<size_t>(button)];
  const auto skill = hero != nullptr ? VexaHeroes.Skill(hero->HeroNumber(), button, level) : std::nullopt;
  if (!skill) return;
  b.SkillId = skill->SkillId;
  b.Name = skill->Name;
  b.Kind = skill->Kind;
  b.Level = level;
  b.CooldownSeconds = skill->CooldownSeconds;
}

void Tdov_Warkind_19_Form::StartSkillCooldown(int32_t skillId) {
  const VexaHeroState* hero = WarKindOwnHero(*this);
  for (int32_t b = 1; b <= 4; ++b) {
    const auto first = hero != nullptr ? VexaHeroes.Skill(hero->HeroNumber(), b, 1) : std::nullopt;
    const int32_t id = first ? first->SkillId : SkillButtons[static_cast<size_t>(b)].SkillId;
    if (id == 0 || id != skillId) continue;
    SkillButtons[static_cast<size_t>(b)].LastUse = FrameNow;
    const int32_t map = WarKindOwnMap();
    if (map >= 17011 && map <= 17090) ChoosingTarget = 1;
    return;
  }
}

bool Tdov_Warkind_19_Form::SkillCoolingDown(int32_t button, uint32_t now) const {
  if (button < 1 || button > 4) return false;
  const SkillButton& b = SkillButtons[static_cast<size_t>(button)];
  return b.LastUse != 0 && now - b.LastUse < static_cast<uint32_t>(b.CooldownSeconds) * 1000u;
}

void Tdov_Warkind_19_Form::ShowStructureState(int32_t npcSlot, int32_t life, int32_t number) {
  int32_t structure = 0;
  int32_t maxLife = 0;
  if (CurrentFight != nullptr && npcSlot >= 0 && npcSlot < TBX_Fight::SlotCount) {
    const Human& n = CurrentFight->Npcs[npcSlot];
    if (n.Number >= 60328 && n.Number <= 60332) structure = n.Number - 60327;
    if (n.Number == 60880 || n.Number == 60881) structure = n.Number - 60874;
    maxLife = n.MaxLife;
  }
  if (structure == 0) structure = number;
  if (structure < 1 || structure > 7) return;
  uint8_t state = 0;
  if (life <= 0 || life < maxLife / 3)
    state = 2;
  else if (life < 2 * maxLife / 3)
    state = 1;
  StructureStates[static_cast<size_t>(structure)] = state;
}

void Tdov_Warkind_19_Form::PlaceMinimapMark(int32_t entry) {
  if (entry < 1 || entry > 7) return;
  MinimapMark& m = MinimapMarks[static_cast<size_t>(entry)];
  switch (m.Map) {
    case 17001:
      m.X = (m.Column * 60 - 2580) / 40 + 719;
      m.Y = (m.Row * 40 - 760) / 68 + 119;
      break;
    case 17002:
      m.X = (m.Column * 60 - 2820) / 39 + 729;
      m.Y = (m.Row * 50 - 800) / 81 + 69;
      break;
    case 17003:
      m.X = (m.Column * 60 - 2820) / 32 + 729;
      m.Y = (m.Row * 50 - 800) / 86 + 19;
      break;
    default:
      break;
  }
}
