// The own role's hired mercenaries and pets: the records, the values of the
// current mercenary and the following pet (mirrored onto the own character
// on the map), and what the pet windows work out from them.
#include <algorithm>
#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/pets/dov_petbankform.h"
#include "stage/gk_stagectrl.h"

namespace {

// The limit counts bytes, not characters.
constexpr size_t kCompanionNameBytes = 10;

// Null until the character table and its own figure exist. The setters below still update the
// role's record then and skip the mirror.
Tgk_Man* CompanionOwnMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

Tgk_Player* CompanionOwnPlayer() {
  Tgk_Man* own = CompanionOwnMan();
  return own != nullptr ? own->Player() : nullptr;
}

// The figure stays owned by the own character's Pet pointer; callers only borrow it for the
// current call.
Tvy_Pet* CompanionPetFigure() {
  Tgk_Man* own = CompanionOwnMan();
  return own != nullptr ? own->Pet.get() : nullptr;
}

// Several kinds may share a profession, but each kind is listed once, since GetPetProfession
// returns the first match.
struct PetProfession {
  int32_t kind;
  int32_t profession;
};
constexpr PetProfession kPetProfessions[] = {{52012, 50051}, {52015, 50052}, {52018, 50053}, {52019, 50053},
                                             {52004, 50054}, {52011, 50054}, {52005, 50055}, {52013, 50055},
                                             {52002, 50056}, {52007, 50056}, {52001, 50057}, {52006, 50058},
                                             {52017, 50059}, {52014, 50060}, {52003, 50061}};
// In the order of the role's eleven crafts, 50051 first.
constexpr const char* kProfessionNames[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                            "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};

}  // namespace

// ---- the current mercenary ----

#define QZ_MERC_GET(Type, Name, Field)                                                        \
  Type Tgk_Role::Name() const {                                                               \
    return MercenarySelector >= 1 && MercenarySelector <= 4 ? Mercenaries[MercenarySelector - 1].Field : Type{}; \
  }
// The selector counts from 1, so selector 2 reads Mercenaries[1]. Outside 1..4 the getters return
// 0 or an empty string, which a caller can't tell from a record holding that value.
QZ_MERC_GET(int32_t, GetMercenaryKind, Kind)
QZ_MERC_GET(std::string, GetMercenaryName, Name)
QZ_MERC_GET(uint16_t, GetMercenaryLevel, Level)
QZ_MERC_GET(int32_t, GetMercenaryExp, Exp)
QZ_MERC_GET(int32_t, GetMercenaryQi, Qi)
QZ_MERC_GET(int32_t, GetMercenaryMaxQi, MaxQi)
QZ_MERC_GET(uint8_t, GetMercenaryMode, Mode)
#undef QZ_MERC_GET

#define QZ_MERC_SET(Type, Name, Field)                                     \
  void Tgk_Role::Name(Type v) {                                            \
    if (MercenarySelector < 1 || MercenarySelector > 4) return;            \
    Mercenaries[MercenarySelector - 1].Field = v;                          \
    if (Tgk_Player* p = CompanionOwnPlayer()) p->Mercenary##Field = v;     \
  }
QZ_MERC_SET(uint16_t, SetMercenaryLevel, Level)
QZ_MERC_SET(int32_t, SetMercenaryExp, Exp)
QZ_MERC_SET(int32_t, SetMercenaryQi, Qi)
QZ_MERC_SET(int32_t, SetMercenaryMaxQi, MaxQi)
QZ_MERC_SET(uint8_t, SetMercenaryMode, Mode)
#undef QZ_MERC_SET

// ---- the following pet ----

int32_t Tgk_Role::GetPetKind() const { return PetSelector >= 1 && PetSelector <= 5 ? Pets[PetSelector - 1].Kind : 0; }

// Works like the mercenary getters, but with five records; a selector outside 1..5 yields 0 or an
// empty name.
#define QZ_PET_GET(Type, Name, Field) \
  Type Tgk_Role::Name() const { return PetSelector >= 1 && PetSelector <= 5 ? Pets[PetSelector - 1].Field : Type{}; }
// Names and fields match in this list except for the sick flag, which is the record's State.
QZ_PET_GET(std::string, GetPetName, Name)
QZ_PET_GET(uint8_t, GetPetLearning, Learning)
QZ_PET_GET(uint8_t, GetPetStamina, Stamina)
QZ_PET_GET(uint8_t, GetPetStrength, Strength)
QZ_PET_GET(uint8_t, GetPetSpeed, Speed)
QZ_PET_GET(uint8_t, GetPetTameness, Tameness)
QZ_PET_GET(int32_t, GetPetGrowth, Growth)
QZ_PET_GET(uint8_t, GetPetSatiety, Satiety)
QZ_PET_GET(uint8_t, GetPetFatigue, Fatigue)
QZ_PET_GET(uint8_t, GetPetCondition, Condition)
QZ_PET_GET(uint8_t, GetPetMood, Mood)
QZ_PET_GET(uint8_t, GetPetSickFlag, State)
QZ_PET_GET(uint8_t, GetPetGrowthPoints, GrowthPoints)
QZ_PET_GET(int32_t, GetPetMoney, Money)
#undef QZ_PET_GET

int32_t Tgk_Role::GetPetLifeSkill(int n) const {
  // Both the selector and n count from 1, and each is checked before it becomes an index.
  if (PetSelector < 1 || PetSelector > 5 || n < 1 || n > 7) return 0;
  return Pets[PetSelector - 1].LifeSkills[static_cast<size_t>(n - 1)];
}

// The record field, and the figure's when the own character shows its pet.
// (The figure's walk speed is its own; the record's speed is PetSpeed there.)
#define QZ_PET_SET(Type, Name, Field, FigureField)              \
  void Tgk_Role::Name(Type v) {                                 \
    if (PetSelector < 1 || PetSelector > 5) return;             \
    Pets[PetSelector - 1].Field = v;                            \
    if (Tvy_Pet* f = CompanionPetFigure()) f->FigureField = v;  \
  }
// These setters never create a figure. Kind, name, money and life skills are written out by hand
// below because they do more than copy one value to a field of the same meaning.
QZ_PET_SET(uint8_t, SetPetTameness, Tameness, Tameness)
QZ_PET_SET(int32_t, SetPetGrowth, Growth, Growth)
QZ_PET_SET(uint8_t, SetPetSatiety, Satiety, Satiety)
QZ_PET_SET(uint8_t, SetPetFatigue, Fatigue, Fatigue)
QZ_PET_SET(uint8_t, SetPetLearning, Learning, Learning)
QZ_PET_SET(uint8_t, SetPetStrength, Strength, Strength)
QZ_PET_SET(uint8_t, SetPetStamina, Stamina, Stamina)
QZ_PET_SET(uint8_t, SetPetSpeed, Speed, PetSpeed)
QZ_PET_SET(uint8_t, SetPetCondition, Condition, Condition)
QZ_PET_SET(uint8_t, SetPetMood, Mood, Mood)
QZ_PET_SET(uint8_t, SetPetGrowthPoints, GrowthPoints, GrowthPoints)
#undef QZ_PET_SET

void Tgk_Role::SetPetKind(int32_t v) {
  if (PetSelector < 1 || PetSelector > 5) return;
  PetRecord& pet = Pets[PetSelector - 1];
  // The record is written before the figure is looked up, so the kind is kept even when there is
  // no own character on the map.
  pet.Kind = v;
  Tgk_Man* own = CompanionOwnMan();
  if (own == nullptr) return;
  // ShowPet has to leave Pet set, because the next line dereferences it unchecked. A figure that
  // already exists skips this and just takes the new kind.
  if (!own->Pet) own->ShowPet(v, pet.Name);
  own->Pet->SetKind(v);
}

void Tgk_Role::SetPetName(const std::string& v) {
  if (PetSelector < 1 || PetSelector > 5) return;
  // The record keeps at most ten bytes of the name, while the figure below is handed the full
  // text.
  Pets[PetSelector - 1].Name = v.substr(0, kCompanionNameBytes);
  if (Tvy_Pet* f = CompanionPetFigure()) f->SetName(v);
}

void Tgk_Role::SetPetMoney(int32_t v) {
  if (PetSelector < 1 || PetSelector > 5) return;
  PetRecord& pet = Pets[PetSelector - 1];
  pet.Money = v;
  // Money comes with a pet that follows: a figure missing so far is made
  // with the record's kind, so the figure's kind stays the record's.
  Tgk_Man* own = CompanionOwnMan();
  if (own == nullptr) return;
  // As in SetPetKind, the figure must exist after this call, since the next line writes through
  // it.
  if (!own->Pet) own->ShowPet(pet.Kind, pet.Name);
  own->Pet->Money = v;
}

void Tgk_Role::SetPetLifeSkill(int n, int32_t v) {
  if (PetSelector < 1 || PetSelector > 5 || n < 1 || n > 7) return;
  // Skill 1 is index 0 in the record and has no place on the figure. Skill 2 is index 1 here and
  // index 0 in SkillLevels, hence the different offsets.
  Pets[PetSelector - 1].LifeSkills[static_cast<size_t>(n - 1)] = v;
  // The figure mirrors skills 2..7, the ones its outings use.
  if (Tvy_Pet* f = CompanionPetFigure(); f != nullptr && n >= 2) f->SkillLevels[static_cast<size_t>(n - 2)] = v;
}

// ---- the lists ----

void Tgk_Role::RemoveMercenary(int index) {
  if (index < 1 || index > 4) return;
  // Later records move up one place to keep the list without gaps: removing 2 copies the third
  // over the second and the fourth over the third.
  for (int i = index; i < 4; ++i) Mercenaries[i - 1] = Mercenaries[i];
  // Clearing Used is what frees the last record; its other fields keep their old values, so test
  // Used before reading them.
  Mercenaries[3].Used = 0;
}

void Tgk_Role::RemovePet(int index) {
  // Index 0 stands for the following pet. If the selector is out of range as well, the next check
  // ends the call.
  if (index == 0) index = PetSelector;
  if (index < 1 || index > 5) return;
  // Money, growth points and life skills 2..7 stay where they are.
  for (int i = index; i < 5; ++i) {
    // The copy goes field by field, so a field added to PetRecord does not move with its pet until
    // it is listed here.
    PetRecord& to = Pets[i - 1];
    const PetRecord& from = Pets[i];
    to.Kind = from.Kind;
    to.Name = from.Name;
    to.Tameness = from.Tameness;
    to.Growth = from.Growth;
    to.Satiety = from.Satiety;
    to.Fatigue = from.Fatigue;
    to.Learning = from.Learning;
    to.Strength = from.Strength;
    to.Stamina = from.Stamina;
    to.Speed = from.Speed;
    to.Condition = from.Condition;
    to.Mood = from.Mood;
    to.State = from.State;
    to.Used = from.Used;
    // Index 0 is life skill 1, the one skill level that moves with the pet.
    to.LifeSkills[0] = from.LifeSkills[0];
  }
  // When index is 5 the loop does not run, and this line alone removes the pet.
  Pets[4].Used = 0;
}

bool Tgk_Role::MercenaryListFull() const {
  // Any nonzero Used occupies a place here.
  return std::all_of(std::begin(Mercenaries), std::end(Mercenaries), [](const MercenaryRecord& m) { return m.Used != 0; });
}

bool Tgk_Role::PetListFull() const {
  // Any nonzero Used fills a place, while CountPets and CountPetsOfKind accept only the value 1.
  return std::all_of(std::begin(Pets), std::end(Pets), [](const PetRecord& p) { return p.Used != 0; });
}

bool Tgk_Role::HasPet() const { return CountPets() > 0; }

int32_t Tgk_Role::CountPets() const {
  return static_cast<int32_t>(std::count_if(std::begin(Pets), std::end(Pets), [](const PetRecord& p) { return p.Used == 1; }));
}

int32_t Tgk_Role::CountPetsOfKind(int32_t kind) const {
  return static_cast<int32_t>(
      std::count_if(std::begin(Pets), std::end(Pets), [kind](const PetRecord& p) { return p.Used == 1 && p.Kind == kind; }));
}

// ---- derived values ----

uint8_t Tgk_Role::PetSkill1Level(int32_t value) {
  if (value <= 0) return 0;
  // Level n starts at 150 times (n - 1) squared: values 1 to 149 give 1, 150 gives 2 and 600 gives
  // 3.
  const double level = std::trunc(std::sqrt(static_cast<double>(value) / 150.0)) + 1;
  // The cap comes before the cast, so a large value stays at 255 instead of wrapping in the byte.
  return static_cast<uint8_t>(std::min(level, 255.0));
}

uint8_t Tgk_Role::PetSkillLevel(int32_t value) {
  // Levels cost one point more every five levels: T(i) = 5 i (i + 1) / 2 is
  // the cost of level 5i.
  if (value < 0 || value > 1050) return 0;
  // Holds the total of the previous band. For value 21 the band i = 3 runs from 15 to 30 and each
  // level costs 3, so the result is 10 + (21 - 15) / 3 = 12.
  int32_t before = 0;
  for (int32_t i = 1; i <= 20; ++i) {
    const int32_t total = 5 * i * (i + 1) / 2;
    // An exact total belongs to the top of its band: 30 gives 15, and 1050, the highest value
    // accepted, gives 100 at i = 20.
    if (value == total) return static_cast<uint8_t>(5 * i);
    if (value < total) return static_cast<uint8_t>(5 * (i - 1) + (value - before) / i);
    before = total;
  }
  return 100;
}

int32_t Tgk_Role::GetPetLoadCapacity() const {
  if (PetSelector < 1 || PetSelector > 5) return 0;
  const PetRecord& pet = Pets[PetSelector - 1];
  // The bytes are added as int, so the sum can't wrap, and the division drops the remainder: 50 +
  // 45 gives 15.
  int32_t load = (pet.Strength + pet.Stamina) / 6;
  // The bonus of 20 depends on an open window. The pet bank's bags are asked first; if they don't
  // hold the item, an open life-skill window lets the figure's flag decide.
  bool carries = PetBankWindow != nullptr && PetBankWindow->Open != 0 && PetBankWindow->BagsHold(58205);
  if (!carries && PetLifeSkillWindow != nullptr && PetLifeSkillWindow->Open != 0) {
    const Tvy_Pet* f = CompanionPetFigure();
    carries = f != nullptr && f->Carries58205 != 0;
  }
  return carries ? load + 20 : load;
}

int32_t Tgk_Role::GetPetProfession() const {
  // A kind of 0 covers both a selector out of range and a record without a kind; a kind missing
  // from the table also ends in 0.
  const int32_t kind = GetPetKind();
  if (kind == 0) return 0;
  for (const PetProfession& p : kPetProfessions)
    if (p.kind == kind) return p.profession;
  return 0;
}

void Tgk_Role::GetProfessionName(int32_t profession, std::string& name) {
  // Outside the range the caller's string stays as it was, so it should hold a sensible default
  // beforehand. Profession 50051 maps to index 0 and 50061 to index 10.
  if (profession >= 50051 && profession <= 50061) name = kProfessionNames[profession - 50051];
}

void Tgk_Role::SetPetMoodFromValue(int index, int32_t value) {
  // Takes an explicit list position, not the selector, so it can change a pet that isn't
  // following. Values outside 0..100 leave the old mood.
  if (index < 1 || index > 5 || value < 0 || value > 100) return;
  // The field holds the code from MoodCode, not the 0..100 value. Only the record changes;
  // SetPetMood is the one that also updates the figure.
  Pets[index - 1].Mood = MoodCode(value);
}

void Tgk_Role::SetPetState(int index, int32_t value) {
  // Values other than 0 and 1 are ignored, not converted to a flag.
  if (index < 1 || index > 5 || (value != 0 && value != 1)) return;
  Pets[index - 1].State = static_cast<uint8_t>(value);
}

bool Tgk_Role::TestPetAttribute(int attribute, int op, int32_t value) const {
  // Op 1 is at least, 2 is below, 3 is equal and 4 is unequal. An unknown op, or no following pet,
  // fails the test, so even an unequal test is false then.
  if (PetSelector < 1 || PetSelector > 5 || op < 1 || op > 4) return false;
  const PetRecord& p = Pets[PetSelector - 1];
  int64_t v = 0;
  switch (attribute) {
    case 1: v = p.Tameness; break;
    case 2: v = p.Growth; break;
    case 3: v = p.Satiety; break;
    case 4: v = p.Fatigue; break;
    case 5: v = p.Learning; break;
    case 6: v = p.Strength; break;
    case 7: v = p.Stamina; break;
    case 8: v = p.Speed; break;
    // The state is a flag without an order: op 4 tests for inequality and ops 1 to 3 all test for
    // equality.
    case 9: return op == 4 ? p.State != value : p.State == value;
    case 10: v = p.GrowthPoints; break;
    case 11: v = p.Condition; break;
    default: return false;
  }
  switch (op) {
    case 1: return v >= value;
    case 2: return v < value;
    case 3: return v == value;
    // Only op 4 reaches the default, as other values were turned away at the top.
    default: return v != value;
  }
}

bool Tgk_Role::PetBagsHaveItems() {
  if (GameStage == nullptr) return false;
  // An entry counts as filled by its ItemId alone; without a stage the bags are taken as empty.
  for (const auto& bag : GameStage->PetBagSlots.Bags)
    for (const auto& e : bag)
      if (e.ItemId != 0) return true;
  return false;
}
