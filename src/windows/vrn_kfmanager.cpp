/*
 * Reads and writes the martial-art tables and answers questions about arts and moves by id.
 * LoadFiles fills Names, Learn and Records through the kfdata readers, and the look-ups scan those
 * vectors. The digit count of an id steers them: four digits are a standard art and six a move of
 * it, five a self-made art and seven a move of that; dropping the last two digits leads from move
 * to art. GradeRuleOf picks a grading rule by art and KfGrade applies it. CheckLearnRequirements
 * compares a Learn record with OwnRole to say why an art cannot be learnt.
 */
#include "windows/vrn_kfmanager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "chars/gk_role.h"
#include "chars/role/role_fields.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

VRN_KFManager* KFData = nullptr;

const std::array<const char*, 17> ArtCategoryNames = {"刀法", "枪法", "剑法", "鞭法", "棍法", "内功",
                                                      "刺术", "轻功", "毒术", "医术", "阵法", "搏击格斗",
                                                      "闪躲纵跃", "拆招卸力", "暗器", "特殊技巧", "绝学"};

namespace {

using recbytes::I32;
using recbytes::U16;

int16_t KfI16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }
void KfPutI16(uint8_t* p, int16_t v) { recbytes::PutU16(p, static_cast<uint16_t>(v)); }
float KfF32(const uint8_t* p) {
  const uint32_t u = recbytes::U32(p);
  float f = 0;
  std::memcpy(&f, &u, 4);
  return f;
}
void KfPutF32(uint8_t* p, float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, 4);
  recbytes::PutU32(p, u);
}

// The record count (u16) and the records; ReadError naming the file when
// fewer whole records follow the count than it says.
size_t KfRecordCount(const std::vector<uint8_t>& bytes, size_t size, std::string_view fileName) {
  if (bytes.size() < 2) throw ReadError(std::string(fileName) + ": no record count");
  const size_t n = U16(bytes.data());
  if (bytes.size() - 2 < n * size)
    throw ReadError(std::string(fileName) + ": " + std::to_string(n) + " records announced, file too short");
  return n;
}

template <typename R, typename F>
std::vector<uint8_t> KfWrite(const std::vector<R>& records, F put) {
  if (records.size() > 65535) throw std::invalid_argument("more than 65,535 martial-art records");
  // The buffer starts as zeros, so bytes that a put function does not set are written as 0. The
  // readers skip those bytes, so reading a file and writing it again does not preserve them.
  std::vector<uint8_t> out(2 + records.size() * R::Size, 0);
  recbytes::PutU16(out.data(), static_cast<uint16_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) put(records[i], out.data() + 2 + i * R::Size);
  return out;
}

bool KfInRanges(int32_t id, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (const auto& r : ranges)
    if (id >= r.first && id <= r.second) return true;
  return false;
}

// The value the own role holds under an attribute code; 0 for codes without
// a field. Unsigned fields stay unsigned.
int64_t KfRoleValue(const Tgk_Role& role, uint16_t code) {
  const RoleAttributeCode* f = FindRoleAttribute(code);
  if (f == nullptr) return 0;
  switch (f->Kind) {
    case RoleFieldKind::U8: return role.*f->U8;
    case RoleFieldKind::U16: return role.*f->U16;
    case RoleFieldKind::I16: return role.*f->I16;
    case RoleFieldKind::I32: return role.*f->I32;
    case RoleFieldKind::U32: return role.*f->U32;
    case RoleFieldKind::GroupId:
      if (code == 65) return role.GetFactionId();
      if (code == 70) return role.GetOrganisationId();
      return role.GetThirdGroupId();
  }
  return 0;
}

bool KfOwnHasArtLevel(const Tgk_Role& role, uint16_t artId, int32_t level) {
  // The count is capped at 50, so a larger one cannot run past the slots. The scan goes on past a
  // matching art whose level is too low, so a second slot with the same art can still satisfy it.
  const int n = std::min<int>(role.MartialArtCount, 50);
  for (int i = 0; i < n; ++i)
    if (role.MartialArts[i].ArtId == artId && role.MartialArts[i].Level >= level) return true;
  return false;
}

int32_t KfThreeSteps(int32_t g) { return g <= 4 ? 1 : g <= 7 ? 2 : 3; }
int32_t KfFiveSteps(int32_t g) { return g <= 2 ? 1 : g <= 4 ? 2 : g <= 6 ? 3 : g <= 8 ? 4 : 5; }

// Takes both g, a tens step of the level, and the level itself, as the rules differ in what they
// test: Level50 turns from 1 to 2 at level 50, Art4071 at 101. The Upto rules only cap g from
// above, so the caller must keep it at 1 or more.
int32_t KfGrade(ArtGradeRule rule, int32_t g, int32_t level) {
  switch (rule) {
    case ArtGradeRule::ThreeSteps: return KfThreeSteps(g);
    case ArtGradeRule::FiveSteps: return KfFiveSteps(g);
    case ArtGradeRule::Level50: return level < 50 ? 1 : 2;
    case ArtGradeRule::Upto18: return std::min(g, 18);
    case ArtGradeRule::Upto8: return std::min(g, 8);
    case ArtGradeRule::Upto7: return std::min(g, 7);
    case ArtGradeRule::Art2618: return g <= 5 ? 1 : 2;
    case ArtGradeRule::Art2709: return g >= 10 ? 6 : KfFiveSteps(g);
    case ArtGradeRule::Art4071: return level <= 100 ? 1 : 2;
    case ArtGradeRule::One: break;
  }
  return 1;
}

}  // namespace

// ---- files ----

namespace kfdata {

std::vector<uint8_t> NameFile(const std::vector<KFNameRecord>& records) {
  return KfWrite(records, [](const KFNameRecord& r, uint8_t* p) {
    recbytes::PutI32(p, r.Id);
    recbytes::PutText(p + 4, 30, r.Name);
  });
}

// The offsets must match those in ReadLearn. Bytes 0, 3, 44 and 45 are not set here and stay 0.
std::vector<uint8_t> LearnFile(const std::vector<KFLearnRecord>& records) {
  return KfWrite(records, [](const KFLearnRecord& r, uint8_t* p) {
    recbytes::PutU16(p + 1, r.ArtId);
    KfPutI16(p + 4, r.Sect);
    p[6] = r.GenderRule;
    KfPutI16(p + 7, r.MinMorality);
    KfPutI16(p + 9, r.MaxMorality);
    p[11] = r.ForbiddenSkill;
    // Ids and levels lie in separate runs, not in pairs: the required arts fill bytes 24 to 29 and
    // their levels 30 to 35, so entry 2 has its art at 28 and its level at 34.
    for (int i = 0; i < 3; ++i) {
      p[12 + i] = r.SkillCodes[i];
      p[15 + i] = r.SkillLevels[i];
      recbytes::PutU16(p + 24 + 2 * i, r.RequiredArts[i]);
      recbytes::PutU16(p + 30 + 2 * i, r.RequiredArtLevels[i]);
    }
    for (int i = 0; i < 2; ++i) {
      p[18 + i] = r.BasicSkillCodes[i];
      recbytes::PutU16(p + 20 + 2 * i, r.BasicSkillLevels[i]);
    }
    for (int i = 0; i < 8; ++i) {
      p[36 + i] = r.AttributeCodes[i];
      recbytes::PutI32(p + 46 + 4 * i, r.AttributeValues[i]);
    }
    recbytes::PutI32(p + 78, r.ItemLow);
    recbytes::PutI32(p + 82, r.ItemHigh);
  });
}

std::vector<uint8_t> AtrFile(const std::vector<KFAtrRecord>& records) {
  return KfWrite(records, [](const KFAtrRecord& r, uint8_t* p) {
    recbytes::PutI32(p, r.Id);
    p[4] = r.Kind;
    p[7] = r.Category1;
    p[8] = r.Category2;
    p[9] = r.Category3;
    KfPutF32(p + 28, r.GrowthA);
    KfPutF32(p + 32, r.GrowthB);
    KfPutF32(p + 36, r.GrowthC);
    KfPutI16(p + 64, r.BattleCondition);
    p[72] = r.WindowKind;
    p[73] = r.StudyKind;
    p[76] = r.ListFlag;
  });
}

std::vector<KFNameRecord> ReadNames(const std::vector<uint8_t>& bytes, std::string_view fileName) {
  // KfRecordCount has checked the whole span, so the loop needs no bounds test of its own: record
  // i starts at 2 + i * Size, after the count.
  const size_t n = KfRecordCount(bytes, KFNameRecord::Size, fileName);
  std::vector<KFNameRecord> out(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = bytes.data() + 2 + i * KFNameRecord::Size;
    out[i].Id = I32(p);
    out[i].Name = recbytes::Text(p + 4, 30);
  }
  return out;
}

std::vector<KFLearnRecord> ReadLearn(const std::vector<uint8_t>& bytes, std::string_view fileName) {
  const size_t n = KfRecordCount(bytes, KFLearnRecord::Size, fileName);
  std::vector<KFLearnRecord> out(n);
  for (size_t k = 0; k < n; ++k) {
    const uint8_t* p = bytes.data() + 2 + k * KFLearnRecord::Size;
    KFLearnRecord& r = out[k];
    r.ArtId = U16(p + 1);
    r.Sect = KfI16(p + 4);
    r.GenderRule = p[6];
    r.MinMorality = KfI16(p + 7);
    r.MaxMorality = KfI16(p + 9);
    r.ForbiddenSkill = p[11];
    for (int i = 0; i < 3; ++i) {
      r.SkillCodes[i] = p[12 + i];
      r.SkillLevels[i] = p[15 + i];
      r.RequiredArts[i] = U16(p + 24 + 2 * i);
      r.RequiredArtLevels[i] = U16(p + 30 + 2 * i);
    }
    for (int i = 0; i < 2; ++i) {
      r.BasicSkillCodes[i] = p[18 + i];
      r.BasicSkillLevels[i] = U16(p + 20 + 2 * i);
    }
    for (int i = 0; i < 8; ++i) {
      r.AttributeCodes[i] = p[36 + i];
      r.AttributeValues[i] = I32(p + 46 + 4 * i);
    }
    r.ItemLow = I32(p + 78);
    r.ItemHigh = I32(p + 82);
  }
  return out;
}

std::vector<KFAtrRecord> ReadAtr(const std::vector<uint8_t>& bytes, std::string_view fileName) {
  const size_t n = KfRecordCount(bytes, KFAtrRecord::Size, fileName);
  std::vector<KFAtrRecord> out(n);
  for (size_t k = 0; k < n; ++k) {
    const uint8_t* p = bytes.data() + 2 + k * KFAtrRecord::Size;
    KFAtrRecord& r = out[k];
    r.Id = I32(p);
    r.Kind = p[4];
    r.Category1 = p[7];
    r.Category2 = p[8];
    r.Category3 = p[9];
    r.GrowthA = KfF32(p + 28);
    r.GrowthB = KfF32(p + 32);
    r.GrowthC = KfF32(p + 36);
    r.BattleCondition = KfI16(p + 64);
    r.WindowKind = p[72];
    r.StudyKind = p[73];
    r.ListFlag = p[76];
  }
  return out;
}

// The name field covers bytes 9 to 22 and there is no length to test, so the caller must hand over
// at least 23 bytes. Byte 3 is skipped.
SelfMadeArtRecord ReadSelfMadeArt(const uint8_t* p) {
  SelfMadeArtRecord r;
  r.ArtId = U16(p);
  r.Base = p[2];
  for (int i = 0; i < 4; ++i) r.Parts[i] = p[4 + i];
  r.Sound = p[8];
  r.Name = recbytes::Text(p + 9, 14);
  return r;
}

}  // namespace kfdata

// ---- grades ----

ArtGradeRule GradeRuleOf(int32_t artId, bool own) {
  using R = ArtGradeRule;
  // The first match wins, so an id with a rule of its own must stay out of these ranges: 2618 is
  // left out between 2616-2617 and 2619-2620 so that it reaches the switch.
  if (KfInRanges(artId, {{1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204},
                         {1209, 1211}, {1521, 1521}, {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509},
                         {2601, 2602}, {2604, 2605}, {2607, 2610}, {2612, 2612}, {2614, 2614}, {2616, 2617},
                         {2619, 2620}, {3502, 3504}, {3804, 3804}, {3806, 3811}, {3813, 3820}, {3822, 3826},
                         {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861}, {3866, 3866}, {3870, 3873},
                         {3875, 3879}, {3881, 3882}, {3884, 3886}, {3889, 3890}, {3893, 3897}, {3905, 3906},
                         {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942}, {3960, 3962}, {3964, 3965},
                         {3984, 3989}, {5400, 5400}}))
    return R::ThreeSteps;
  if (KfInRanges(artId, {{1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909}, {2103, 2105},
                         {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309}, {2401, 2402}, {2405, 2405},
                         {3205, 3205}, {3308, 3308}, {3800, 3800}, {3868, 3868}, {3874, 3874}, {3898, 3898}}))
    return R::FiveSteps;
  for (int32_t a : {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2225, 2311, 2514, 2623, 3207, 3314, 3613})
    if (artId == a) return R::Level50;
  // The own role's 1335 falls through to the switch and gets One; for others it has two grades.
  if (artId == 1335 && !own) return R::Level50;
  switch (artId) {
    case 1022: return R::Upto18;
    case 1511:
    case 3703: return R::Upto8;
    case 2308: return R::Upto7;
    case 2618: return R::Art2618;
    case 2709: return R::Art2709;
    case 4071: return R::Art4071;
    default: return R::One;
  }
}

// 0 counts as one digit. The 64-bit parameter lets even the lowest 32-bit id be negated without
// overflow.
int ArtIdDigits(int64_t id) {
  if (id < 0) id = -id;
  int d = 1;
  while (id >= 10) {
    id /= 10;
    ++d;
  }
  return d;
}

// Accepts an art or a six-digit move id: 102703 is graded as art 1027. Levels 0 to 19 all give g
// 1. A level of 0 also becomes 1 in the caller's variable, as level is a reference.
int32_t VRN_KFManager::GetMoveGrade(int32_t id, int32_t& level) {
  const int32_t art = ArtIdDigits(id) == 6 ? id / 100 : id;
  int32_t g = level / 10;
  if (g == 0) g = 1;
  if (level == 0) level = 1;
  return KfGrade(GradeRuleOf(art, false), g, level);
}

// An art the role lacks, or no role at all, is graded as level 1. Here g is level / 10 + 1: under
// ThreeSteps, level 45 gives g 5 and grade 2, while GetMoveGrade gets g 4 and grade 1. The id is
// compared as given, so pass the art, not a six-digit move.
int32_t VRN_KFManager::GetOwnMoveGrade(int32_t artId) {
  int32_t level = 1;
  if (OwnRole != nullptr) {
    const int n = std::min<int>(OwnRole->MartialArtCount, 50);
    for (int i = 0; i < n; ++i)
      if (OwnRole->MartialArts[i].ArtId == artId) {
        level = OwnRole->MartialArts[i].Level;
        break;
      }
  }
  if (level == 0) level = 1;
  return KfGrade(GradeRuleOf(artId, true), level / 10 + 1, level);
}

// ---- loading ----

void VRN_KFManager::LoadFiles() {
  // A missing name file just empties Names. A missing learn file empties Learn and shows a
  // message, after which CheckLearnRequirements finds no record and reports no obstacle.
  if (const auto bytes = table_file::Read(kKFNameFile))
    Names = kfdata::ReadNames(*bytes, table_file::DisplayName(kKFNameFile));
  else
    Names.clear();
  if (const auto bytes = table_file::Read(kKFLearnFile)) {
    Learn = kfdata::ReadLearn(*bytes, table_file::DisplayName(kKFLearnFile));
  } else {
    Learn.clear();
    ShowMessage("no KFLearn.dat");
  }
  const auto atr = table_file::Read(kKFAtrFile);
  // The attribute table is the one file here that must exist. The throw comes after Names and
  // Learn have been replaced but before the move archives are opened, and Records keeps its former
  // contents.
  if (!atr) throw FileError(table_file::DisplayName(kKFAtrFile) + " not found");
  Records = kfdata::ReadAtr(*atr, table_file::DisplayName(kKFAtrFile));
  OpenMoveArchives();
}

// ---- look-ups ----

int VRN_KFManager::SpecialMoveNameIndex(int32_t id) {
  if (id < 550000 || id > 552999) return -1;
  // The id splits into 55, a two-digit group and a two-digit sub: 550712 is group 7, sub 12.
  const int group = (id / 100) % 100;
  const int sub = id % 100;
  if (group > 29) return -1;
  // The first name index of each group. The distance to the next base is the group's number of
  // names: mostly 5, but 1 for group 6, 3 for 8 and 18, 7 for 21 and 4 for 23 to 28. A name added
  // to a group shifts the bases after it.
  static constexpr int kBase[30] = {0,  5,  10, 15, 20, 25, 30, 31, 36, 39, 44,  49,  54,  59,  64,
                                    69, 74, 79, 84, 87, 92, 97, 104, 109, 113, 117, 121, 125, 129, 133};
  const int base = kBase[group];
  if (group == 6) return sub == 1 || sub == 6 || sub == 11 ? base : -1;
  if (group == 8 || group == 18) return sub >= 1 && sub <= 9 ? base + (sub - 1) % 3 : -1;
  // Subs 16 and 17 of group 21 take the two names after its usual five, 102 and 103. This has to
  // come before the test that rejects subs over 15.
  if (group == 21 && (sub == 16 || sub == 17)) return base + sub - 11;
  if (sub < 1 || sub > 15) return -1;
  if (group >= 23 && group <= 28) return base + std::min((sub - 1) % 5, 3);
  // Names repeat every five subs, so 1, 6 and 11 share one. For 550712 this gives 31 + 11 % 5 =
  // 32.
  return base + (sub - 1) % 5;
}

std::string VRN_KFManager::GetSpecialMoveName(int32_t id) {
  const int i = SpecialMoveNameIndex(id);
  return i < 0 ? std::string() : SpecialMoveNames[static_cast<size_t>(i)];
}

std::string VRN_KFManager::GetKFName(int32_t id, int32_t ownerKey) const {
  const int digits = id < 0 ? 0 : ArtIdDigits(id);
  if (digits == 4 || digits == 6) {
    // Only six-digit ids can pass this test, since a four-digit id divided by 100 is at most 99.
    // These names come from SpecialMoveNames, not from Names.
    if (id / 100 >= 5500 && id / 100 <= 5529) return GetSpecialMoveName(id);
    const int32_t key = id < 10000 ? id : id / 100;
    for (const KFNameRecord& r : Names)
      if (r.Id == key) return r.Name;
    return {};
  }
  if (digits == 5 || digits == 7) {
    const int32_t key = digits == 7 ? id / 100 : id;
    // An owner key from 1 to 200 selects that owner's list, even when it is empty; any other key,
    // such as 0, means the own arts.
    const std::vector<SelfMadeArtRecord>& list =
        ownerKey >= 1 && ownerKey <= 200 ? OwnerSelfMadeArts[static_cast<size_t>(ownerKey)] : SelfMadeArts;
    for (const SelfMadeArtRecord& r : list)
      if (r.ArtId == key) return r.Name;
  }
  return {};
}

bool VRN_KFManager::IsKnownArtName(std::string_view name) const {
  for (const KFNameRecord& r : Names)
    if (r.Name == name) return true;
  for (const SelfMadeArtRecord& r : SelfMadeArts)
    if (r.Name == name) return true;
  return false;
}

// The result points into Records and is valid only until that vector is replaced, as LoadFiles
// does. Negative ids get digit count 0 and so find nothing.
const KFAtrRecord* VRN_KFManager::StandardAtr(int32_t id) const {
  const int digits = id < 0 ? 0 : ArtIdDigits(id);
  if (digits != 4 && digits != 6) return nullptr;
  const int32_t key = id < 10000 ? id : id / 100;
  for (const KFAtrRecord& r : Records)
    if (r.Id == key) return &r;
  return nullptr;
}

// A standard id gives the position in Records; a self-made one gives the art's stored Base byte
// without searching Records. -1 means that nothing matched.
int VRN_KFManager::FindKFAtr(int32_t id) const {
  const int digits = id < 0 ? 0 : ArtIdDigits(id);
  if (digits == 4 || digits == 6) {
    const KFAtrRecord* r = StandardAtr(id);
    return r == nullptr ? -1 : static_cast<int>(r - Records.data());
  }
  if (digits == 5 || digits == 7) {
    const int32_t key = id < 100000 ? id : id / 100;
    for (const SelfMadeArtRecord& r : SelfMadeArts)
      if (r.ArtId == key) return r.Base;
  }
  return -1;
}

const KFAtrRecord* VRN_KFManager::FindAtrRecord(int32_t id) const { return StandardAtr(id); }

double VRN_KFManager::GetGrowthValue(int32_t artId, int32_t level) const {
  const KFAtrRecord* r = StandardAtr(artId);
  if (r == nullptr) return -1;
  // The value is GrowthA * level ^ GrowthB + GrowthC: with 2, 2 and 10, level 5 gives 2 * 25 + 10
  // = 60.
  const long double p = std::pow(static_cast<long double>(level), static_cast<long double>(r->GrowthB));
  return static_cast<double>(static_cast<long double>(r->GrowthA) * p + r->GrowthC);
}

uint8_t VRN_KFManager::GetAtrWindowKind(int32_t id) const {
  const int d = id < 0 ? 0 : ArtIdDigits(id);
  if (d != 4 && d != 6) return 0;
  const KFAtrRecord* r = StandardAtr(id);
  return r == nullptr ? 0 : r->WindowKind;
}

uint8_t VRN_KFManager::GetAtrStudyKind(int32_t id) const {
  const int d = id < 0 ? 0 : ArtIdDigits(id);
  // Two different fallbacks: 3 for an id without a standard length, such as a self-made art, and 0
  // for a standard id that has no record. GetAtrListFlag does the same with 7 and 0.
  if (d != 4 && d != 6) return 3;
  const KFAtrRecord* r = StandardAtr(id);
  return r == nullptr ? 0 : r->StudyKind;
}

uint8_t VRN_KFManager::GetAtrListFlag(int32_t id) const {
  const int d = id < 0 ? 0 : ArtIdDigits(id);
  if (d != 4 && d != 6) return 7;
  const KFAtrRecord* r = StandardAtr(id);
  return r == nullptr ? 0 : r->ListFlag;
}

int32_t VRN_KFManager::GetOwnArtLevel(int32_t artId) {
  if (OwnRole == nullptr || artId <= 0 || artId > 65535) return 0;
  // Every one of the 50 slots: a deletion answered after its window closed
  // leaves a gap before the count.
  for (const MartialArtSlot& slot : OwnRole->MartialArts)
    if (slot.ArtId == artId) return slot.Level;
  return 0;
}

int32_t VRN_KFManager::GetSelfMadeCategory(int32_t id) const {
  const int32_t key = id < 1000000 ? id : id / 100;
  // Base can be 0, so 1 is added to leave 0 free for "not found".
  for (const SelfMadeArtRecord& r : SelfMadeArts)
    if (r.ArtId == key) return r.Base + 1;
  return 0;
}

// ---- learn check ----

std::string VRN_KFManager::CheckLearnRequirements(int32_t artId) const {
  // An empty string means that nothing stands in the way. Otherwise the text names the first
  // condition that fails, so the order of the checks decides which message is returned. A non-zero
  // LearningFromPlayer skips them all.
  if (LearningFromPlayer != 0 || OwnRole == nullptr) return {};
  const KFLearnRecord* rec = nullptr;
  for (const KFLearnRecord& r : Learn)
    if (r.ArtId == artId) {
      rec = &r;
      break;
    }
  if (rec == nullptr) return {};
  const Tgk_Role& role = *OwnRole;
  const auto value = [&role](uint16_t code) { return KfRoleValue(role, code); };
  if (rec->Sect != 0 && rec->Sect != role.GetFactionId()) return "门派不符,无法学习";
  // Rule 0 requires the value 1 under code 64 and rule 1 requires 2, so rule and value differ by
  // one. Rule 2 only bars a role with 1 under code 37 from the listed arts, rule 3 demands that 1,
  // and other rules test nothing.
  switch (rec->GenderRule) {
    case 0:
      if (value(64) != 1) return "性别不符,无法学习";
      break;
    case 1:
      if (value(64) != 2) return "性别不符,无法学习";
      break;
    case 2:
      if (value(37) == 1 &&
          KfInRanges(artId, {{1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029},
                             {1033, 1033}, {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110},
                             {1112, 1112}, {1114, 1114}, {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520},
                             {1702, 1702}, {2202, 2202}, {2206, 2206}, {2212, 2212}, {2300, 2308}, {2606, 2606},
                             {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101}, {3107, 3107}, {3402, 3402},
                             {3406, 3409}, {3501, 3502}, {3800, 3800}, {3842, 3842}, {3848, 3848}, {3858, 3858},
                             {3891, 3891}}))
        return "自宫者无法学习";
      break;
    case 3:
      if (value(37) != 1) return "自宫者才可学习";
      break;
    default: break;
  }
  for (int i = 0; i < 3; ++i) {
    const uint16_t art = rec->RequiredArts[i];
    const int32_t level = rec->RequiredArtLevels[i];
    if (art != 0 && !KfOwnHasArtLevel(role, art, level))
      return GetKFName(art, 0) + "等级需要" + std::to_string(level) + "级";
  }
  for (int i = 0; i < 3; ++i) {
    const uint8_t code = rec->SkillCodes[i];
    const int32_t level = rec->SkillLevels[i];
    // Only these three codes are tested; any other, 0 included, leaves label null and the slot is
    // skipped.
    const char* label = code == 73 ? "门派技能等级需要" : code == 170 ? "读书识字等级需要" : code == 172 ? "交易之道等级需要" : nullptr;
    if (label != nullptr && value(code) < level) return label + std::to_string(level) + "级";
  }
  for (int i = 0; i < 2; ++i) {
    const uint8_t k = rec->BasicSkillCodes[i];
    const int32_t level = rec->BasicSkillLevels[i];
    // Codes 1 to 15 count from 1 in both BasicSkills and kLabels, hence k - 1 below; anything else
    // is skipped.
    if (k < 1 || k > 15) continue;
    static constexpr const char* kLabels[15] = {
        "基本刀法等级需要", "基本枪法等级需要", "基本剑法等级需要", "基本鞭法等级需要", "基本棍法等级需要",
        "基本内功等级需要", "基本刺术等级需要", "基本轻功等级需要", "基本毒术等级需要", "基本医术等级需要",
        "基本阵法等级需要", "搏击格斗等级需要", "闪躲纵跃等级需要", "拆招卸力等级需要", "基本暗器等级需要"};
    if (role.BasicSkills[k - 1].Level < level) return kLabels[k - 1] + std::to_string(level) + "级";
  }
  for (int i = 0; i < 8; ++i) {
    const uint8_t code = rec->AttributeCodes[i];
    const int64_t v = rec->AttributeValues[i];
    const int64_t r = value(code);
    const std::string vs = std::to_string(v);
    // The values are minimums except for code 56, which is a maximum. For 43, 61 and 68 a negative
    // value switches the test off. Codes without a case are ignored.
    switch (code) {
      case 30: if (r < v) return "臂力等级需要" + vs + "级"; break;
      case 31: if (r < v) return "胆识等级需要" + vs + "级"; break;
      case 32: if (r < v) return "悟性等级需要" + vs + "级"; break;
      case 33: if (r < v) return "福缘等级需要" + vs + "级"; break;
      case 34: if (r < v) return "定力等级需要" + vs + "级"; break;
      case 35: if (r < v) return "机敏等级需要" + vs + "级"; break;
      case 36: if (r < v) return "根骨等级需要" + vs + "级"; break;
      case 41: if (r < v) return "攻击力等级需要" + vs + "级"; break;
      case 42: if (r < v) return "防御力等级需要" + vs + "级"; break;
      case 43: if (v >= 0 && r < v) return "实战经验需要" + vs; break;
      case 55: if (r < v) return "杀气需要" + vs; break;
      case 56: if (r > v) return "pk值不可高于" + vs; break;
      case 61: if (v >= 0 && r < v) return "名声需要" + vs; break;
      case 68: if (v >= 0 && r < v) return "江湖历练需要" + vs; break;
      case 80: if (r < v) return "武功顷向不符无法学习"; break;
      default: break;
    }
  }
  // The reverse of SkillCodes: any level above 0 in the one named skill refuses the art.
  switch (rec->ForbiddenSkill) {
    case 73: if (value(73) > 0) return "不可以有门派技能"; break;
    case 170: if (value(170) > 0) return "不可以有读书识字技能"; break;
    case 172: if (value(172) > 0) return "不可以有交易之道技能"; break;
    default: break;
  }
  const int64_t morality = value(69);
  // Both limits are inclusive and are tested even when they are 0: with 0 and 0, only a morality
  // of 0 passes.
  if (morality > rec->MaxMorality) return "善恶值不可高于" + std::to_string(rec->MaxMorality);
  if (morality < rec->MinMorality) return "善恶值不可低于" + std::to_string(rec->MinMorality);
  // ItemLow 0 means that no item is needed. One item with an id from ItemLow to ItemHigh is
  // enough, and finding it returns success at once, so a further check has to go above this block.
  if (rec->ItemLow != 0) {
    const InventoryPage& page = role.Pages[2];
    const int32_t n = std::clamp(page.Length, 0, InventoryPage::Capacity);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t item = page.Entries[i].ItemId;
      if (item != 0 && item >= rec->ItemLow && item <= rec->ItemHigh) return {};
    }
    std::string name;
    // The cast keeps only 16 bits, so an id outside 1 to 65535 would name a different item; the
    // message then goes out without a name.
    if (rec->ItemLow > 0 && rec->ItemLow <= 65535)
      name = ItemTable[ItemIndexOfId(static_cast<uint16_t>(rec->ItemLow))].Name();
    return "缺少" + name;
  }
  return {};
}
