// The own role's attribute codes: the setters the server's value lists go
// through and the condition tests of map events, services and item windows.
#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/role/role_fields.h"
#include "features/family/mir_childmanager.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "ui/game_tick.h"

namespace {

using K = RoleFieldKind;

// Turns the numeric codes of the server's value lists into writes to the role's fields, and tests
// the same fields for conditions. The Apply methods cut a body into records, decode each value and
// pass it to a setter, which checks the range before it writes and throws RangeError on a bad
// value. Single fields are found through kFields, a table of member pointers; skills, arts and
// counters live in arrays and are reached by index. StoreAttribute and CheckAttribute first
// translate the code with MapConditionCode, which SetAttribute does not do.
constexpr RoleAttributeCode B(uint8_t code, uint8_t Tgk_Role::*f, bool checked = true) {
  RoleAttributeCode a{code, K::U8, checked};
  a.U8 = f;
  return a;
}
// Each builder fills the one member pointer that belongs to its kind. StoreRoleField and
// CheckAttribute pick the pointer by Kind alone, so the two must agree.
constexpr RoleAttributeCode W(uint8_t code, uint16_t Tgk_Role::*f) {
  RoleAttributeCode a{code, K::U16};
  a.U16 = f;
  return a;
}
constexpr RoleAttributeCode S16(uint8_t code, int16_t Tgk_Role::*f) {
  RoleAttributeCode a{code, K::I16};
  a.I16 = f;
  return a;
}
constexpr RoleAttributeCode I(uint8_t code, int32_t Tgk_Role::*f) {
  RoleAttributeCode a{code, K::I32};
  a.I32 = f;
  return a;
}
constexpr RoleAttributeCode U(uint8_t code, uint32_t Tgk_Role::*f) {
  RoleAttributeCode a{code, K::U32};
  a.U32 = f;
  return a;
}
// Carries no member pointer: group ids are written through a setter and read through a getter
// chosen by the code.
constexpr RoleAttributeCode G(uint8_t code) { return RoleAttributeCode{code, K::GroupId}; }

// Each code may stand here once, since kIndex keeps only one row per code. Rows marked false can
// be written, but CheckAttribute refuses them.
const RoleAttributeCode kFields[] = {
    W(21, &Tgk_Role::EssenceMax),
    W(22, &Tgk_Role::Essence),
    I(23, &Tgk_Role::QiMax),
    I(24, &Tgk_Role::Qi),
    W(25, &Tgk_Role::SpiritMax),
    W(26, &Tgk_Role::Spirit),
    I(27, &Tgk_Role::InnerForce),
    I(28, &Tgk_Role::InnerForceMax),
    B(30, &Tgk_Role::Strength),
    B(31, &Tgk_Role::Courage),
    B(32, &Tgk_Role::Insight),
    B(33, &Tgk_Role::Fortune),
    B(34, &Tgk_Role::Composure),
    B(35, &Tgk_Role::Agility),
    B(36, &Tgk_Role::Constitution),
    B(37, &Tgk_Role::Castrated),
    W(40, &Tgk_Role::LearningPoints),
    I(41, &Tgk_Role::Attr41),
    I(42, &Tgk_Role::Attr42),
    U(43, &Tgk_Role::Experience),
    I(44, &Tgk_Role::Attr44),
    I(45, &Tgk_Role::Attr45),
    I(46, &Tgk_Role::Attr46),
    I(47, &Tgk_Role::WeaponStrength),
    I(48, &Tgk_Role::ArmourStrength),
    W(50, &Tgk_Role::CarriedWeightShown),
    W(51, &Tgk_Role::Attr51),
    B(52, &Tgk_Role::Satiety),
    B(54, &Tgk_Role::Water),
    I(55, &Tgk_Role::KillingAura),
    B(56, &Tgk_Role::PkValue),
    I(57, &Tgk_Role::Attr57),
    I(58, &Tgk_Role::Attr58),
    U(60, &Tgk_Role::Money),
    U(61, &Tgk_Role::Fame),
    B(64, &Tgk_Role::Sex),
    G(65),
    I(66, &Tgk_Role::MasterId),
    I(67, &Tgk_Role::SpouseId),
    U(68, &Tgk_Role::WorldExperience),
    S16(69, &Tgk_Role::Morality),
    G(70),
    B(73, &Tgk_Role::FactionSkillLevel),
    I(74, &Tgk_Role::FactionSkillProficiency),
    G(75),
    S16(80, &Tgk_Role::Attr80),
    I(81, &Tgk_Role::PartnerId),
    B(82, &Tgk_Role::Cooperation),
    I(83, &Tgk_Role::Attr83),
    B(84, &Tgk_Role::Rapport),
    I(88, &Tgk_Role::Attr88),
    W(170, &Tgk_Role::Skill15Level),
    I(171, &Tgk_Role::Skill15Exp),
    W(172, &Tgk_Role::Skill16Level),
    I(173, &Tgk_Role::Skill16Exp),
    B(175, &Tgk_Role::Attr175),
    B(180, &Tgk_Role::MartialArtCount),
    B(230, &Tgk_Role::Profession, false),
    B(231, &Tgk_Role::Figure, false),
    B(238, &Tgk_Role::Attr238),
    B(239, &Tgk_Role::Attr239),
    B(245, &Tgk_Role::Attr245),
    I(246, &Tgk_Role::TeacherVotes),
    U(247, &Tgk_Role::Attr247),
    U(248, &Tgk_Role::Attr248),
    U(249, &Tgk_Role::Attr249),
    B(250, &Tgk_Role::RecommendValue),
    B(251, &Tgk_Role::Attr251),
    U(252, &Tgk_Role::Attr252),
    U(253, &Tgk_Role::Attr253),
    U(254, &Tgk_Role::Attr254),
    U(255, &Tgk_Role::Attr255),
};

// Code -> index into kFields + 1 (0 = no field).
const std::array<uint8_t, 256> kIndex = [] {
  std::array<uint8_t, 256> index{};
  // Rows are stored one higher so that 0 can mean no field: code 21 is row 0 and stored as 1. As
  // the entries are bytes, the table can hold at most 255 rows.
  for (size_t i = 0; i < std::size(kFields); ++i) index[kFields[i].Code] = static_cast<uint8_t>(i + 1);
  return index;
}();

bool RoleValueIn(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// Tells a running battle that the role's values changed; outside a battle there is nothing to
// mark.
void MarkRoleBattle() {
  if (CurrentFight != nullptr) CurrentFight->RoleChanged = 1;
}

// Marks the running battle however the setter leaves.
struct BattleMark {
  ~BattleMark() { MarkRoleBattle(); }
};

void RequireRoleValue(bool ok, const char* what) {
  if (!ok) throw RangeError(what);
}

}  // namespace

const RoleAttributeCode* FindRoleAttribute(uint16_t code) {
  // The range test has to come first, because kIndex has only 256 entries.
  if (code > 255 || kIndex[code] == 0) return nullptr;
  return &kFields[kIndex[code] - 1];
}

// The number of bytes a value of this kind takes; a group id takes two, and an unknown kind gives
// 0.
size_t RoleFieldWidth(RoleFieldKind kind) {
  switch (kind) {
    case K::U8: return 1;
    case K::U16:
    case K::I16:
    case K::GroupId: return 2;
    case K::I32:
    case K::U32: return 4;
  }
  return 0;
}

// Guards the narrowing casts in StoreRoleField: 300 is refused for a byte field, where the cast
// alone would store 44.
bool RoleFieldAccepts(RoleFieldKind kind, int64_t v) {
  switch (kind) {
    case K::U8: return RoleValueIn(v, 0, 255);
    case K::U16:
    case K::GroupId: return RoleValueIn(v, 0, 65535);
    case K::I16: return RoleValueIn(v, -32768, 32767);
    case K::I32: return RoleValueIn(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    case K::U32: return RoleValueIn(v, 0, std::numeric_limits<uint32_t>::max());
  }
  return false;
}

// Narrows without any test of its own, so the caller must have asked RoleFieldAccepts first.
void StoreRoleField(Tgk_Role& role, const RoleAttributeCode& f, int64_t v) {
  switch (f.Kind) {
    case K::U8: role.*f.U8 = static_cast<uint8_t>(v); break;
    case K::U16: role.*f.U16 = static_cast<uint16_t>(v); break;
    case K::I16: role.*f.I16 = static_cast<int16_t>(v); break;
    case K::I32: role.*f.I32 = static_cast<int32_t>(v); break;
    case K::U32: role.*f.U32 = static_cast<uint32_t>(v); break;
    case K::GroupId:
      // The setter depends on the code: 65 for the faction, 70 for the organisation, and the third
      // group for the remaining one, 75.
      if (f.Code == 65) role.SetFactionId(static_cast<uint16_t>(v));
      else if (f.Code == 70) role.SetOrganisationId(static_cast<uint16_t>(v));
      else role.SetThirdGroupId(static_cast<uint16_t>(v));
      break;
  }
}

// Reads five bytes, a flag and a 32-bit number. Flag 0 means signed: four bytes of 255 give -1,
// while with another flag they give 4294967295. The result is 64 bits wide so that both readings
// fit.
int64_t BytesToFlaggedInt(const uint8_t* p) {
  const uint32_t n = RoleU32(p + 1);
  return p[0] == 0 ? static_cast<int64_t>(static_cast<int32_t>(n)) : static_cast<int64_t>(n);
}

namespace {

// Stores a value under a code of the table; other codes change nothing.
void StoreCoded(Tgk_Role& role, uint16_t code, int64_t value) {
  const RoleAttributeCode* f = FindRoleAttribute(code);
  if (f == nullptr) return;
  // Tested before the write, so a refused value leaves the field as it was.
  RequireRoleValue(RoleFieldAccepts(f->Kind, value), "attribute value out of range");
  StoreRoleField(role, *f, value);
}

}  // namespace

void Tgk_Role::StoreAttribute(uint16_t code, int64_t value) {
  // Must run before the ranges below are tested, since they expect the translated code.
  code = MapConditionCode(code);
  const bool i32 = RoleValueIn(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  if (code == 53) {
    RequireRoleValue(RoleValueIn(value, 0, 65535), "load bonus out of range");
    LoadBonus = static_cast<uint16_t>(value);
  } else if (code >= 85 && code <= 99) {
    RequireRoleValue(RoleValueIn(value, 0, 65535), "prepared art out of range");
    PreparedArts[code - 85] = static_cast<uint16_t>(value);
  } else if (code >= 100 && code <= 129) {
    // Codes run in pairs, even for the level and odd for the experience: 104 is the level and 105
    // the experience of entry 2.
    BasicSkillEntry& e = BasicSkills[(code - 100) / 2];
    if (code % 2 == 0) {
      RequireRoleValue(RoleValueIn(value, 0, 65535), "basic skill level out of range");
      e.Level = static_cast<uint16_t>(value);
    } else {
      RequireRoleValue(i32, "basic skill experience out of range");
      e.Exp = static_cast<int32_t>(value);
    }
  } else if (code >= 190 && code <= 211) {
    // Paired in the same way: 190 and 191 belong to entry 0, 210 and 211 to entry 10.
    CommonSkillEntry& e = CommonSkills[(code - 190) / 2];
    if (code % 2 == 0) {
      RequireRoleValue(RoleValueIn(value, 0, 255), "craft level out of range");
      e.Level = static_cast<uint8_t>(value);
    } else {
      RequireRoleValue(i32, "craft experience out of range");
      e.Exp = static_cast<int32_t>(value);
    }
  } else {
    StoreCoded(*this, code, value);
  }
}

// Covers only the codes in kFields, so 53 and the array ranges that StoreAttribute handles change
// nothing here. The reactions below run after the store and therefore see the new value; a refused
// value throws before any of them.
void Tgk_Role::SetAttribute(uint16_t code, int64_t value) {
  BattleMark mark;
  StoreCoded(*this, code, value);
  if (code == 22) {
    // Each pending skip uses up one essence update without a refill, even when the essence is low.
    if (EssenceUpdateSkips > 0) {
      --EssenceUpdateSkips;
    } else if ((AutoWorkState == 1 || AutoWorkState == 2) && IsEssenceLow()) {
      RefillEssence();
    }
  } else if (code == 40) {
    UseLearningPointItem(GetGameTick());
  } else if (code == 27) {
    SupplyInnerForceFromChild();
  } else if (code == 56) {
    // The map figure holds its own copy of the value, which has to follow every change.
    if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr) MapCharacters->OwnMan->RedNameValue = PkValue;
  }
}

// Does nothing without an own child or outside a battle, and the battle kinds listed below are
// left out as well.
void Tgk_Role::SupplyInnerForceFromChild() {
  if (ChildTable == nullptr || ChildTable->OwnChild == nullptr || CurrentFight == nullptr) return;
  switch (CurrentFight->BattleKind) {
    case 6: case 10: case 11: case 13: case 15: case 18: case 19: case 32: return;
    default: break;
  }
  // A target equal to the current inner force still leads to a feeding; only a lower one does not.
  if (ChildTable->RefillTarget >= InnerForce) ChildTable->FeedInnerForce(27, InnerForce, ChildTable->RefillTarget);
}

void Tgk_Role::UseLearningPointItem(uint32_t now) {
  if (GameSettings == nullptr || GameSettings->AutoLearningItems() == 0 || CurrentFight == nullptr) return;
  // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 7000 is 7006.
  // A difference of exactly 7000 is still too early.
  if (now - LastAutoUseTick <= 7000) return;
  // Tried from the lowest points upward, and a row whose item is not carried gives way to the
  // next. With 30000 points the first row is taken if its item is there, leaving 20000; otherwise
  // the second is tried.
  static constexpr struct {
    uint16_t points, item;
  } kRows[] = {{10000, 58264}, {25000, 63523}, {65200, 58181}, {65200, 48026}};
  for (const auto& row : kRows) {
    if (LearningPoints < row.points) continue;
    const int page = ItemPage(row.item);
    if (page != 3 && page != 4) continue;
    InventoryPage& p = Pages[page - 1];
    // The length is capped at the page's capacity, so the loop stays inside Entries.
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId != row.item) continue;
      // Keeps the top bit and replaces the lower seven with 17, so 0x85 becomes 0x91.
      if (page == 4) e.State = static_cast<uint8_t>((e.State & 0x80) | 17);
      if (GameSender != nullptr) GameSender->SendUseItem(e.ItemId, e.SecondKey, e.Extra, 1, 0);
      // Taken off at once on this side. It cannot fall below 0, because the row was skipped when
      // the points did not reach.
      LearningPoints = static_cast<uint16_t>(LearningPoints - row.points);
      // Starts the waiting time again; one call uses at most one item.
      LastAutoUseTick = now;
      return;
    }
  }
}

// The limit follows the size of the pool: below 80 for a maximum up to 600, below 300 up to 1200,
// below 600 above that. With a maximum of 1000, an essence of 299 is low and 300 is not.
bool Tgk_Role::IsEssenceLow() const {
  if (EssenceMax >= 1 && EssenceMax <= 600) return Essence < 80;
  if (EssenceMax >= 601 && EssenceMax <= 1200) return Essence < 300;
  return Essence < 600;
}


// Indexes 36, 38 and 46 to 67 of kind 62 must be picked out before the general branch, which
// accepts only indexes below 28. Other kinds change nothing, yet the battle is still marked.
void Tgk_Role::SetStatusValue(uint16_t kind, uint8_t index, int64_t value) {
  BattleMark mark;
  if (kind == 62 && index == 36) {
    RequireRoleValue(RoleValueIn(value, 0, 65535), "art in use out of range");
    ArtInUse = static_cast<uint16_t>(value);
  } else if (kind == 62 && index == 38) {
    RequireRoleValue(RoleValueIn(value, 0, 65535), "light-body art out of range");
    LightBodyArt = static_cast<uint16_t>(value);
  } else if (kind == 62 && index >= 46 && index <= 67) {
    // The prize layout of the lamp machine: item ids, kept as 16 bits.
    RequireRoleValue(RoleValueIn(value, 0, 65535), "prize counter out of range");
    // Ids above 32767 are held as negative numbers, 58652 as -6884; a reader has to cast back to
    // uint16_t to get the id.
    StatusCounters[index] = static_cast<int16_t>(static_cast<uint16_t>(value));
  } else if (kind == 62) {
    RequireRoleValue(index < 28 && RoleValueIn(value, -32768, 32767), "status counter out of range");
    StatusCounters[index] = static_cast<int16_t>(value);
    // Runs after the store, so that it works on the new counter.
    SyncStatusFlags();
  } else if (kind == 85) {
    RequireRoleValue(index < 15 && RoleValueIn(value, 0, 65535), "prepared art out of range");
    PreparedArts[index] = static_cast<uint16_t>(value);
  }
}

// Group picks the array, index the entry and selector the field in it. Unknown groups and
// selectors are ignored, while a bad index or value throws; the battle is marked in either case.
void Tgk_Role::SetSkillValue(uint16_t group, uint8_t index, uint8_t selector, int64_t value) {
  BattleMark mark;
  const bool i32 = RoleValueIn(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  if (group == 100) {
    // Tested before the index, so an unknown selector returns quietly even with an index out of
    // range.
    if (selector != 1 && selector != 2) return;
    RequireRoleValue(index < 15, "basic skill out of range");
    BasicSkillEntry& e = BasicSkills[index];
    if (selector == 1) {
      RequireRoleValue(RoleValueIn(value, 0, 65535), "basic skill level out of range");
      e.Level = static_cast<uint16_t>(value);
    } else {
      RequireRoleValue(i32, "basic skill experience out of range");
      e.Exp = static_cast<int32_t>(value);
    }
  } else if (group == 181) {
    if (selector < 1 || selector > 4) return;
    RequireRoleValue(index < 50, "martial-art slot out of range");
    // Writes one field of a slot at a time and leaves MartialArtCount alone; the count arrives
    // separately as attribute code 180.
    MartialArtSlot& s = MartialArts[index];
    switch (selector) {
      case 1: RequireRoleValue(RoleValueIn(value, 0, 255), "art flag out of range"); s.Flag = static_cast<uint8_t>(value); break;
      case 2: RequireRoleValue(RoleValueIn(value, 0, 65535), "art level out of range"); s.Level = static_cast<uint16_t>(value); break;
      case 3: RequireRoleValue(i32, "art value out of range"); s.Value = static_cast<int32_t>(value); break;
      default: RequireRoleValue(RoleValueIn(value, 0, 65535), "art id out of range"); s.ArtId = static_cast<uint16_t>(value); break;
    }
  } else if (group == 190) {
    if (selector != 1 && selector != 2) return;
    RequireRoleValue(index < 11, "craft out of range");
    CommonSkillEntry& e = CommonSkills[index];
    if (selector == 1) {
      // Here 300 is stored as 44, while StoreAttribute refuses values above 255 for the same
      // field.
      e.Level = static_cast<uint8_t>(value);  // the low 8 bits, as the server's byte
    } else {
      RequireRoleValue(i32, "craft experience out of range");
      e.Exp = static_cast<int32_t>(value);
    }
  }
}

// Joins scattered condition codes into the unbroken run 110 to 129, the basic skills from entry 5
// to 14. For example, 130 becomes 116, 144 becomes 120 and 155 becomes 122. A code is shifted once
// at most; all others pass unchanged.
uint16_t Tgk_Role::MapConditionCode(uint16_t code) {
  if (code >= 120 && code <= 125) return code - 10;
  if (code >= 130 && code <= 133) return code - 14;
  if (code == 144 || code == 145) return code - 24;
  if (code >= 155 && code <= 162) return code - 33;
  return code;
}

namespace {

// Both sides are 64 bits wide, so signed and unsigned fields compare by their true value. An
// unknown operator is never met.
bool CompareWide(int64_t f, uint8_t op, int64_t value) {
  switch (op) {
    case 0: return f >= value;
    case 1: return f < value;
    case 2: return f == value;
    case 3: return f != value;
    default: return false;
  }
}

}  // namespace

bool Tgk_Role::CompareSigned(int32_t field, uint8_t op, int64_t value) { return CompareWide(field, op, value); }

bool Tgk_Role::CompareUnsigned(uint32_t field, uint8_t op, int64_t value) { return CompareWide(field, op, value); }

bool Tgk_Role::CheckAttribute(uint16_t code, uint8_t op, int64_t value) const {
  code = MapConditionCode(code);
  // Handled ahead of the table so that experience above 2147483647 is still compared as a positive
  // number.
  if (code == 43) return CompareUnsigned(Experience, op, value);
  // Compares the whole load limit, although StoreAttribute writes only the bonus under this code.
  if (code == 53) return CompareSigned(GetMaxLoad(), op, value);
  if (code >= 85 && code <= 99) return CompareSigned(PreparedArts[code - 85], op, value);
  if (code >= 100 && code <= 129) {
    const BasicSkillEntry& e = BasicSkills[(code - 100) / 2];
    return CompareSigned(code % 2 == 0 ? e.Level : e.Exp, op, value);
  }
  if (code >= 190 && code <= 211) {
    const CommonSkillEntry& e = CommonSkills[(code - 190) / 2];
    return CompareSigned(code % 2 == 0 ? e.Level : e.Exp, op, value);
  }
  const RoleAttributeCode* f = FindRoleAttribute(code);
  // Fails for every operator, so even "not equal" is false for an unknown code and for 230 and
  // 231.
  if (f == nullptr || !f->Checked) return false;
  int32_t v = 0;
  switch (f->Kind) {
    case K::U8: v = this->*f->U8; break;
    case K::U16: v = this->*f->U16; break;
    case K::I16: v = this->*f->I16; break;
    case K::I32: v = this->*f->I32; break;
    case K::U32: v = static_cast<int32_t>(this->*f->U32); break;
    case K::GroupId:
      v = code == 65 ? GetFactionId() : code == 70 ? GetOrganisationId() : GetThirdGroupId();
      break;
  }
  return CompareSigned(v, op, value);
}

// Looks only at the used slots, and the first one with the art decides.
bool Tgk_Role::CompareMartialArtLevel(uint16_t artId, uint8_t op, int32_t value) const {
  const int n = MartialArtCount < 50 ? MartialArtCount : 50;
  for (int i = 0; i < n; ++i) {
    if (MartialArts[i].ArtId != artId) continue;
    return CompareSigned(MartialArts[i].Level, op, value);
  }
  // An unknown art meets "less than" and "not equal" whatever the value. It fails "at least" even
  // for value 0, so that test also proves the art is known.
  return op == 1 || op == 3;
}

namespace {

// Walks records of a fixed size to the end of the body; a cut record at the
// end is refused after the whole ones were applied.
template <typename Apply>
void ForEachRecord(const std::string& body, size_t size, Apply apply) {
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  size_t at = 0;
  // With records of 6 bytes, a body of 14 applies two and then throws for the last 2 bytes. An
  // empty body is accepted. If a record itself throws, the walk stops there and the earlier
  // records stay applied.
  for (; at + size <= body.size(); at += size) apply(p + at);
  if (at != body.size()) throw RangeError("value list cut short");
}

}  // namespace

void Tgk_Role::ApplyAttributeList(const std::string& body) {
  // A record is the code in one byte followed by the five-byte value.
  ForEachRecord(body, 6, [this](const uint8_t* r) { SetAttribute(r[0], BytesToFlaggedInt(r + 1)); });
}

void Tgk_Role::ApplyStatusList(const std::string& body) {
  // Kind and index take a byte each, which puts the value at offset 2.
  ForEachRecord(body, 7, [this](const uint8_t* r) { SetStatusValue(r[0], r[1], BytesToFlaggedInt(r + 2)); });
}

void Tgk_Role::ApplySkillList(const std::string& body) {
  // Group, index and selector take a byte each, which puts the value at offset 3.
  ForEachRecord(body, 8, [this](const uint8_t* r) { SetSkillValue(r[0], r[1], r[2], BytesToFlaggedInt(r + 3)); });
}

void Tgk_Role::RestoreAll() {
  Essence = EssenceMax;
  Spirit = SpiritMax;
  Qi = QiMax;
  InnerForce = InnerForceMax;
  // Clears the ordinary status counters except 17; the item ids kept from index 46 on are not
  // touched.
  for (int i = 0; i <= 27; ++i)
    if (i != 17) StatusCounters[i] = 0;
}
