// Type 183, the pet sub-codes 10..55: the own role's pet records and care,
// the pet trade, what the pet carries and its errands, outings and visits,
// the pet imp and the objects placed on the battle grid.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/tb_devilform.h"
#include "features/pets/vy_petforms.h"
#include "res/text_helpers.h"
#include "ui/form_closing.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_messageform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Bounds the records of a list and the selector. A selector is a slot number from 1 to 5, with 0
// for no pet, while OwnRole->Pets is indexed from 0.
constexpr int kPetSlotCount = 5;
constexpr size_t kPetNameBytes = 10;
constexpr uint16_t kPetLargeBagItem = 58205;

// Entries 0 to 5 belong to errand kinds 1 to 6; entry 6 is the play outing, which arrives as kind
// 99.
const char* const kPetErrandStartTexts[7] = {"你的宠物正在贩卖物品", "你的宠物正在购买物品", "你的宠物正在寄放物品",
                                          "你的宠物正拿物品去修复", "你的宠物正在送物品", "你的宠物正在寻人",
                                          "你的宠物正在游玩"};
const char* const kPetVisitTexts[2] = {"的Q宝托送东西给你", "的Q宝已找到你的行踪"};

void PetNotice(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

void PetBox(const std::string& text) {
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

// A pet name from another player: drawn only without markup and invalid
// bytes.
std::string PetNameOf(const std::string& raw) { return CutGbkText(PlainPlayerText(raw), kPetNameBytes); }

Tgk_Man* PetOwnerMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

// Null when there is no character list, no own character or no pet figure, so callers must test
// it. The pet records in OwnRole are separate and can be there without a figure.
Tvy_Pet* OwnPetFigure() {
  Tgk_Man* own = PetOwnerMan();
  return own != nullptr ? own->Pet.get() : nullptr;
}

// Prefers the map's own id and falls back to the role's; with neither it is 0.
int32_t PetOwnCharId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

std::string PetPlayerName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

Tgk_Man* PetManOnMap(int32_t id) { return MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr; }

// A running trade's result wording: the flag is used up by this answer.
bool PetTradeResultPending() {
  // Asking has a side effect: the first call during a trade answers true and clears InProgress,
  // and a second call answers false. Call it once for each answer, and only after the result is
  // known to be valid.
  if (!PetTradeWindow || PetTradeWindow->InProgress == 0) return false;
  PetTradeWindow->InProgress = 0;
  return true;
}

// The values of PetRecordLayout.
struct PetWireValues {
  uint8_t Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0, Condition = 0, Sick = 0,
          GrowthPoints = 0;
};

// Reads the 14 bytes shared by the pet list, the pet record and the trade offer. The statements
// must stay in this order, as each one takes the next bytes of the message.
PetWireValues ReadPetValues(MessageReader& r) {
  PetWireValues v;
  v.Tameness = r.U8();
  v.Growth = r.I32();
  v.Satiety = r.U8();
  v.Fatigue = r.U8();
  v.Learning = r.U8();
  v.Strength = r.U8();
  v.Stamina = r.U8();
  v.Speed = r.U8();
  v.Condition = r.U8();
  v.Sick = r.U8();
  v.GrowthPoints = r.U8();
  return v;
}

struct PetBagWireEntry {
  uint16_t ItemId = 0, SecondKey = 0;
  uint8_t Extra = 0;
};

// 5-byte entries until the payload ends; a cut entry ends the handler
// before any of them is applied.
std::vector<PetBagWireEntry> ReadPetEntries(MessageReader& r) {
  std::vector<PetBagWireEntry> out;
  while (!r.AtEnd()) {
    PetBagWireEntry e;
    e.ItemId = r.U16();
    e.SecondKey = r.U16();
    e.Extra = r.U8();
    out.push_back(e);
  }
  return out;
}

// Decodes the pending put and take lists. A remainder shorter than an entry is ignored, so 12
// bytes give two entries, whereas ReadPetEntries goes on reading until the very end.
std::vector<PetBagWireEntry> PetEntriesOf(const std::string& list) {
  MessageReader r(list);
  std::vector<PetBagWireEntry> out;
  while (r.Has(5)) {
    PetBagWireEntry e;
    e.ItemId = r.U16();
    e.SecondKey = r.U16();
    e.Extra = r.U8();
    out.push_back(e);
  }
  return out;
}

int32_t PetItemWeight(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Weight();
}

// Three texts are kept for each errand kind. The callers use 1 for success and 2 for failure: kind
// 2 succeeding reads entry 3 * 1 + 1 = 4, and kind 6 failing reads entry 17. Kind must be at least
// 1.
const std::string& PetErrandText(int kind, int which) { return PetErrandTexts[static_cast<size_t>(3 * (kind - 1) + which)]; }

void ReportErrand(const std::string& text, uint8_t result) {
  PetNotice(text, 2);
  if (Tvy_Pet* pet = OwnPetFigure()) pet->ReturnMoodGood = result;
}

}  // namespace

// ---- the pet bags ---------------------------------------------------------

bool Tgk_StageCtrl::AddPetBagEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // An entry is stored twice, in the Bags table and in the Rows table, taking the first free place
  // in each; id 0 marks a place as free. The two tables must be changed together.
  const PetBagEntry e{itemId, secondKey, extra, {}};
  // The slot loop is the outer one, so slot 0 of each bag is filled before slot 1 of the first
  // bag. The lambda is there so that one return leaves both loops.
  const bool stored = [&] {
    for (size_t slot = 0; slot < 25; ++slot)
      for (auto& bag : PetBagSlots.Bags)
        if (bag[slot].ItemId == 0) {
          bag[slot] = e;
          return true;
        }
    return false;
  }();
  [&] {
    for (auto& row : PetBagSlots.Rows)
      for (auto& s : row)
        if (s.ItemId == 0) {
          s = e;
          return;
        }
  }();
  // Tells about Bags only. HandlePetBagContents adds the item's weight on true alone, so an entry
  // that found no place there weighs nothing.
  return stored;
}

bool Tgk_StageCtrl::RemovePetBagEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // Id, second key and extra byte must agree. Of several equal entries one is removed from each
  // table and the others stay.
  const auto match = [&](const PetBagEntry& s) {
    return s.ItemId == itemId && s.SecondKey == secondKey && s.Extra == extra;
  };
  const bool removed = [&] {
    for (size_t slot = 0; slot < 25; ++slot)
      for (auto& bag : PetBagSlots.Bags)
        if (match(bag[slot])) {
          bag[slot] = PetBagEntry{};
          return true;
        }
    return false;
  }();
  [&] {
    for (auto& row : PetBagSlots.Rows)
      for (auto& s : row)
        if (match(s)) {
          s = PetBagEntry{};
          return;
        }
  }();
  return removed;
}

void Tgk_StageCtrl::SetPetBagEntryState(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  // Extra is left out of the comparison because it is the value being replaced, and the caller
  // passes only the new one. The first entry with the id and key is changed in each table.
  const auto match = [&](const PetBagEntry& s) { return s.ItemId == itemId && s.SecondKey == secondKey; };
  [&] {
    for (size_t slot = 0; slot < 25; ++slot)
      for (auto& bag : PetBagSlots.Bags)
        if (match(bag[slot])) {
          bag[slot].Extra = extra;
          return;
        }
  }();
  [&] {
    for (auto& row : PetBagSlots.Rows)
      for (auto& s : row)
        if (match(s)) {
          s.Extra = extra;
          return;
        }
  }();
}

// Forgets the pending put and take lists along with the tables, so a later answer finds nothing in
// them to move for a pet that is gone. HandlePetBagContents resets just the tables and the weight.
void Tgk_StageCtrl::ClearPetBags() {
  PetBagSlots = PetBagTables{};
  PetBagWeight = 0;
  PendingPutList.clear();
  PendingTakeList.clear();
  PetBankPending.clear();
}

// The bounds are inclusive: 9825 is a sea map, 9826 is not. An errand that finds someone on such a
// map skips the point check and moves the mark off the map.
bool Tgk_StageCtrl::IsSeaMap(uint16_t map) {
  return map == 9122 || (map >= 9801 && map <= 9825) || (map >= 10100 && map <= 10102) || map == 10200 ||
         map == 10201 || (map >= 10300 && map <= 10311) || (map >= 10400 && map <= 10404);
}

std::string Tgk_StageCtrl::FarmZonePlaceName(uint16_t map) {
  // Maps 9501..9518 lie in regions, 9519..9521 in villages.
  static constexpr uint8_t kRegions[18] = {1, 4, 5, 5, 5, 6, 11, 10, 12, 13, 13, 13, 14, 22, 22, 19, 7, 32};
  static constexpr uint8_t kVillages[3] = {6, 11, 7};
  // The array sizes match the map ranges, so map - 9501 stays in 0..17. Map 9503 gives index 2,
  // region 5; map 9520 gives index 1, village 11. Other maps give an empty string.
  if (map >= 9501 && map <= 9518) return RegionNames[kRegions[map - 9501]];
  if (map >= 9519 && map <= 9521) return VillageNames[kVillages[map - 9519]];
  return std::string();
}

// ---- records and care ------------------------------------------------------

void Tgk_StageCtrl::HandlePetBought(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(1);
  const uint8_t result = r.U8();
  const int32_t money = r.NonNegative();
  if (result != 1 && result != 2) return;
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
  // Asked after the result check, so an answer with an unknown result does not use up the trade's
  // wording.
  const bool trade = PetTradeResultPending();
  if (result == 2) {
    PetNotice(trade ? "Q宝交易失败!" : "购买Q宝失败!", 1);
    return;
  }
  if (OwnRole != nullptr) {
    for (int i = 0; i < kPetSlotCount; ++i) {
      if (OwnRole->Pets[i].Used != 0) continue;
      OwnRole->Pets[i].Used = 1;
      // The first free record is taken and selected. With records 1 and 2 in use, index 2 is
      // marked and the selector becomes 3. The other fields are left for a later list or record
      // message.
      OwnRole->PetSelector = static_cast<uint8_t>(i + 1);
      break;
    }
  }
  PetNotice(trade ? "完成Q宝交易!" : "购买Q宝成功!", 2);
}

void Tgk_StageCtrl::HandlePetRenamed(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  // At most ten bytes are taken, and fewer when the body is shorter, so a short name is no error.
  const std::string name = PetNameOf(r.Bytes(std::min<size_t>(r.Left(), kPetNameBytes)));
  if (result == 1) {
    PetNotice("更改Q宝名称成功!", 0);
    if (OwnRole != nullptr) OwnRole->SetPetName(name);
  } else if (result == 2) {
    PetNotice("更改Q宝名称失败!", 0);
  }
}

void Tgk_StageCtrl::HandlePetList(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  const uint8_t n = r.U8();
  if (n == 0) return;
  for (int i = 1; i <= n; ++i) {
    // The count is an upper limit: with a count of 4 and two records in the body, two are read.
    if (r.AtEnd()) break;
    if (i > kPetSlotCount) throw RangeError("type 183: a sixth pet record");
    r.Skip(1);
    const uint16_t kind = r.U16();
    const std::string name = PetNameOf(r.ShortString());
    const PetWireValues v = ReadPetValues(r);
    const int32_t boarded = r.I32();
    std::array<int32_t, 7> skills{};
    for (int32_t& s : skills) s = r.I32();
    if (OwnRole == nullptr) continue;
    Tgk_Role::PetRecord& p = OwnRole->Pets[i - 1];
    p.Kind = kind;
    p.Name = name;
    p.Tameness = v.Tameness;
    p.Growth = v.Growth;
    p.Satiety = v.Satiety;
    p.Fatigue = v.Fatigue;
    p.Learning = v.Learning;
    p.Strength = v.Strength;
    p.Stamina = v.Stamina;
    p.Speed = v.Speed;
    p.Condition = v.Condition;
    p.GrowthPoints = v.GrowthPoints;
    p.BoardingTime = boarded;
    // These calls take the slot number counted from 1, while p above is index i - 1. The role
    // works out the mood from Condition, which is also stored as it came.
    OwnRole->SetPetMoodFromValue(i, v.Condition);
    OwnRole->SetPetState(i, v.Sick);
    p.LifeSkills = skills;
    p.Used = 1;
  }
  // Sub-code 22 only refreshes the records; 12 also opens the window. An empty list has returned
  // earlier and opens nothing.
  if (sub != 12) return;
  EnsureHeldForm(BoardedPetWindow)->Open();
}

void Tgk_StageCtrl::HandlePetBoarded(uint8_t, const std::string& body) {
  if (body.empty()) return;
  const auto result = static_cast<uint8_t>(body[0]);
  if (result == 1) {
    PetBox("寄养Q宝成功!");
    if (OwnRole != nullptr) OwnRole->PetSelector = 0;
  } else if (result == 2) {
    PetBox("寄养Q宝失败!");
  }
  if (GameScene != nullptr) GameScene->EffectDone();
}

void Tgk_StageCtrl::HandlePetTakenOut(uint8_t, const std::string& body) {
  if (body.empty()) return;
  const auto selector = static_cast<uint8_t>(body[0]);
  if (selector > kPetSlotCount) throw RangeError("type 183/14: a pet slot above five");
  if (OwnRole == nullptr) return;
  // 0 clears the selection; the figure on the map is not touched in that case.
  OwnRole->PetSelector = selector;
  Tgk_Man* own = PetOwnerMan();
  if (selector == 0 || own == nullptr) return;
  const Tgk_Role::PetRecord& p = OwnRole->Pets[selector - 1];
  // ShowPet comes before the next line, which dereferences own->Pet and needs the figure to exist.
  own->ShowPet(p.Kind, p.Name);
  Tvy_Pet& f = *own->Pet;
  f.Learning = p.Learning;
  f.Tameness = p.Tameness;
  f.Growth = p.Growth;
  f.Satiety = p.Satiety;
  f.Fatigue = p.Fatigue;
  f.Strength = p.Strength;
  f.Stamina = p.Stamina;
  f.PetSpeed = p.Speed;
  f.Condition = p.Condition;
  f.Mood = p.Mood;
  f.SickFlag = p.State;
  f.GrowthPoints = p.GrowthPoints;
  f.Money = p.Money;
  // LifeSkills[0] has no place on the figure: SkillLevels[0] takes LifeSkills[1], and so on.
  for (size_t i = 0; i < f.SkillLevels.size(); ++i) f.SkillLevels[i] = p.LifeSkills[i + 1];
}

void Tgk_StageCtrl::HandlePetAbandoned(uint8_t, const std::string& body) {
  if (body.empty()) return;
  const auto result = static_cast<uint8_t>(body[0]);
  if (result == 1) {
    if (OwnRole != nullptr) {
      // RemovePet needs the old selector, so the reset to 0 follows it.
      OwnRole->RemovePet(OwnRole->PetSelector);
      OwnRole->PetSelector = 0;
    }
    ClearPetBags();
    // This answer can also end a trade, and the trade flag then selects the wording.
    PetBox(PetTradeResultPending() ? "完成Q宝交易!" : "抛弃Q宝成功!");
  } else if (result == 2) {
    PetBox(PetTradeResultPending() ? "Q宝交易失败!" : "抛弃Q宝失败!");
  }
}

void Tgk_StageCtrl::HandlePetGrowth(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  // Attribute and value pairs follow until the body ends. An unknown attribute still consumes its
  // value, and values are applied whatever the result byte says.
  while (!r.AtEnd()) {
    const uint8_t attribute = r.U8();
    const uint8_t value = r.U8();
    if (OwnRole == nullptr) continue;
    switch (attribute) {
      case 1: OwnRole->SetPetLearning(value); break;
      case 2: OwnRole->SetPetStrength(value); break;
      case 3: OwnRole->SetPetStamina(value); break;
      case 4: OwnRole->SetPetSpeed(value); break;
      default: break;
    }
  }
  if (result == 2) PetBox("Q宝成长失败!");
}

void Tgk_StageCtrl::HandlePetCareResult(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  if (r.U8() != 1) return;
  const char* text = nullptr;
  switch (sub) {
    case 17: text = "吃完食物后,一脸满足的样子"; break;
    case 18: text = "经过训练后,变得更加聪明乖巧了"; break;
    case 19: text = "收到礼物后,一脸很兴奋的样子"; break;
    case 20: text = "经过处罚后,更乖巧了,但一脸闷闷不乐的样子"; break;
    case 21: text = "经过责骂后,稍微听话了点,但看来不是很高兴"; break;
    case 25: text = "经过一番治疗后,恢复健康了"; break;
    case 26: text = "经过一夜的休息,精神饱满,活泼乱跳的"; break;
    default: return;
  }
  PetNotice((OwnRole != nullptr ? OwnRole->GetPetName() : std::string()) + text, 2);
}

void Tgk_StageCtrl::HandlePetShown(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const uint16_t kind = r.U16();
  const std::string name = PetNameOf(r.Rest());
  Tgk_Man* man = PetManOnMap(id);
  if (man == nullptr) return;
  if (kind != 0)
    man->ShowPet(kind, name);
  else
    man->HidePet();
}

void Tgk_StageCtrl::HandlePetRecord(uint8_t, const std::string& body) {
  if (body.empty()) return;
  MessageReader r(body);
  // Unlike in the list, the values come first, and kind, skills and name follow. The body is read
  // to its end before the role is changed.
  const PetWireValues v = ReadPetValues(r);
  const uint16_t kind = r.U16();
  std::array<int32_t, 7> skills{};
  for (int32_t& s : skills) s = r.I32();
  const std::string name = PetNameOf(r.Rest());
  if (OwnRole == nullptr) return;
  Tgk_Role& role = *OwnRole;
  role.SetPetTameness(v.Tameness);
  role.SetPetGrowth(v.Growth);
  role.SetPetSatiety(v.Satiety);
  role.SetPetFatigue(v.Fatigue);
  role.SetPetLearning(v.Learning);
  role.SetPetStrength(v.Strength);
  role.SetPetStamina(v.Stamina);
  role.SetPetSpeed(v.Speed);
  role.SetPetCondition(v.Condition);
  role.SetPetMoodFromValue(role.PetSelector, v.Condition);
  // The mood has just been worked out from Condition; SetPetMood is then given that result, so
  // this pair must keep its order.
  role.SetPetMood(role.GetPetMood());
  role.SetPetState(role.PetSelector, v.Sick);
  if (Tvy_Pet* f = OwnPetFigure()) f->SickFlag = role.GetPetSickFlag();
  role.SetPetGrowthPoints(v.GrowthPoints);
  role.SetPetKind(kind);
  role.SetPetName(name);
  for (int n = 1; n <= 7; ++n) role.SetPetLifeSkill(n, skills[static_cast<size_t>(n - 1)]);
}

void Tgk_StageCtrl::HandlePetWorkReaction(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t row = r.U8();
  const uint8_t column = r.U8();
  // The table is laid out as 10 rows of 11 columns: row 2, column 3 is entry 25, and the largest
  // pair allowed, 9 and 10, is entry 109.
  if (row > 9 || column > 10) throw RangeError("type 183/32: a reaction outside the table");
  PetNotice((OwnRole != nullptr ? OwnRole->GetPetName() : std::string()) +
             PetWorkReactionTable[static_cast<size_t>(row) * 11 + column],
         0);
}

// ---- the pet trade -----------------------------------------------------------

void Tgk_StageCtrl::HandlePetTradeOpened(uint8_t, const std::string& body) {
  if (GameSettings != nullptr && GameSettings->PetTradeSwitch() == 0) return;
  MessageReader r(body);
  const int32_t seller = r.I32();
  const int32_t buyer = r.I32();
  const PetWireValues v = ReadPetValues(r);
  const uint16_t kind = r.U16();
  if (!PetTradeWindow) PetTradeWindow = std::make_unique<Tvy_PetTradeForm>();
  Tvy_PetTradeForm& w = *PetTradeWindow;
  // A new offer while the window still shows a trade ends that one first:
  // the items the own side offered there go back to the inventory instead
  // of being dropped with the old offer lists.
  if (w.Visible != 0 && w.InProgress != 0) w.Abort();
  // When the own character is the seller, its pet is offered and the window begins with 1. In the
  // other case the own side is the buyer and it begins with 2.
  if (seller == PetOwnCharId()) {
    w.OfferOwnPet();
    w.Begin(1);
  } else {
    w.Begin(2);
  }
  w.SellerId = seller;
  w.BuyerId = buyer;
  w.SetPet(kind, v.Tameness, v.Growth, v.Satiety, v.Fatigue, v.Learning, v.Strength, v.Stamina, v.Speed,
               v.Condition, v.Sick, v.GrowthPoints, PetPlayerName(seller), PetPlayerName(buyer));
}

namespace {

// Item offers change the own inventory: they apply only to a trade that
// runs in the window shown. A late offer after the trade was cancelled and
// closed would take the buyer's items out with no cancel left to give them
// back.
bool PetTradeRuns() { return PetTradeWindow && PetTradeWindow->InProgress != 0 && PetTradeWindow->Visible != 0; }

}  // namespace

void Tgk_StageCtrl::HandlePetTradeItems(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.NonNegative();  // the trader's id: checked, not used
  const uint8_t action = r.U8();
  std::vector<PetBagWireEntry> entries;
  while (!r.AtEnd()) {
    PetBagWireEntry e;
    e.ItemId = r.U16();
    e.SecondKey = r.U16();
    e.Extra = r.U8();
    // Entries are 6 bytes here, the last one unused, so ReadPetEntries with its 5-byte step would
    // lose its place.
    r.Skip(1);
    entries.push_back(e);
  }
  if (!PetTradeRuns() || (action != 1 && action != 2)) return;
  for (const PetBagWireEntry& e : entries) {
    if (action == 1)
      PetTradeWindow->AddEntry(e.ItemId, e.SecondKey, e.Extra);
    else
      PetTradeWindow->RemoveEntry(e.ItemId, e.SecondKey, e.Extra);
  }
}

void Tgk_StageCtrl::HandlePetTradeMoney(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.NonNegative();  // the trader's id: checked, not used
  const int32_t money = r.NonNegative();
  if (PetTradeWindow) PetTradeWindow->SetMoney(money);
}

void Tgk_StageCtrl::HandlePetTradeDone(uint8_t, const std::string&) {
  // Only a trade the window still shows is completed: a repeated or late
  // answer after the completion or a cancel would hand out the offered
  // money and items a second time.
  if (PetTradeWindow && PetTradeWindow->Visible != 0) {
    PetTradeWindow->Complete();
    PetTradeWindow->Close();
  }
  PetNotice("完成Q宝交易!", 2);
}

void Tgk_StageCtrl::HandlePetTradeState(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t state = r.U8();
  int32_t id = 0;
  std::string name;
  // States 0 to 3 carry a player id; for 4 and above nothing more is read.
  if (state <= 3) {
    id = r.I32();
    name = PetPlayerName(id);
  }
  Tvy_PetTradeForm* w = PetTradeWindow.get();
  switch (state) {
    case 0:
      if (w != nullptr) {
        w->Abort();
        w->Close();
      }
      PetNotice("交易取消", 0);
      break;
    case 1:
      // A confirmation that names the own character is ignored, since the lock below is for the
      // partner's.
      if (w == nullptr || id == PetOwnCharId()) return;
      // Once the partner has confirmed, the own side can no longer edit; state 3 reverses both
      // fields.
      w->Editable = 0;
      w->PartnerConfirmed = 1;
      PetNotice(name + "已经确认交易", 0);
      break;
    case 2:
      if (w != nullptr) w->Abort();
      PetNotice("Server取消交易", 0);
      break;
    case 3:
      if (w == nullptr) return;
      w->Editable = 1;
      w->PartnerConfirmed = 0;
      PetNotice(name + "已经取消交易", 0);
      break;
    case 4:
      PetNotice("对方可拥有的Q宝数量已满,无法进行Q宝交易", 0);
      break;
    default:
      break;
  }
}

// ---- bags and errands ---------------------------------------------------------

void Tgk_StageCtrl::HandlePetErrandStarted(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t time = r.I32();
  const uint8_t kind = r.U8();
  Tvy_Pet::OutingStartTick = FrameNow;
  Tvy_Pet* pet = OwnPetFigure();
  if (pet != nullptr) pet->OutingOffset = time;
  // Kinds 1 to 6 are errands, each with its own flag: kind 5 shows text 4 and sets flag 4. 99 is
  // the play outing and 100 or more is training; 0 and 7 to 98 give no notice. HandlePetAway
  // splits its purpose byte the same way.
  if (kind >= 1 && kind <= 6) {
    PetNotice(kPetErrandStartTexts[kind - 1], 0);
    if (pet != nullptr) pet->SkillOutingFlags[kind - 1] = 1;
  } else if (kind == 99) {
    PetNotice(kPetErrandStartTexts[6], 0);
    if (pet != nullptr) pet->PlayOutingFlags = {1, 1};
  } else if (kind >= 100) {
    PetNotice("你的宠物正在修行", 0);
    if (pet != nullptr) pet->Training = 1;
  }
}

void Tgk_StageCtrl::HandlePetBagContents(uint8_t, const std::string& body) {
  // The list replaces the tables whole: they are emptied first, and a list
  // cut inside an entry keeps the entries before the cut.
  PetBagSlots = PetBagTables{};
  PetBagWeight = 0;
  MessageReader r(body);
  while (!r.AtEnd()) {
    PetBagWireEntry e;
    e.ItemId = r.U16();
    e.SecondKey = r.U16();
    e.Extra = r.U8();
    if (e.ItemId == kPetLargeBagItem)
      if (Tvy_Pet* pet = OwnPetFigure()) pet->Carries58205 = 1;
    if (AddPetBagEntry(e.ItemId, e.SecondKey, e.Extra)) PetBagWeight += PetItemWeight(e.ItemId);
  }
}

void Tgk_StageCtrl::HandlePetBagPut(uint8_t, const std::string& body) {
  // An empty body means failure. The pending list is kept, and the next successful put gives its
  // items back.
  if (body.empty()) {
    PetNotice("将物品放于宠物身上失败", 2);
    return;
  }
  MessageReader r(body);
  // Decoded before anything changes, so a cut answer leaves the inventory, the pet and the pending
  // list as they were.
  const std::vector<PetBagWireEntry> entries = ReadPetEntries(r);
  // The items of an earlier put that failed go back first.
  for (const PetBagWireEntry& e : PetEntriesOf(PendingPutList))
    if (OwnRole != nullptr) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
  // Pending items return to the inventory first, and the confirmed ones then leave it for the pet.
  // With A and B pending and only A confirmed, B ends in the inventory and A in the pet's bag.
  PendingPutList.clear();
  for (const PetBagWireEntry& e : entries) {
    PetBagWeight += PetItemWeight(e.ItemId);
    if (OwnRole != nullptr) OwnRole->RemoveItem(e.ItemId, e.SecondKey, 0, e.Extra);
    AddPetBagEntry(e.ItemId, e.SecondKey, e.Extra);
  }
  PetNotice("已成功将物品放于宠物身上", 2);
}

void Tgk_StageCtrl::HandlePetBagTaken(uint8_t, const std::string& body) {
  if (body.empty()) {
    PetNotice("将宠物身上物品取回失败", 2);
    return;
  }
  MessageReader r(body);
  const std::vector<PetBagWireEntry> entries = ReadPetEntries(r);
  for (const PetBagWireEntry& e : PetEntriesOf(PendingTakeList))
    if (OwnRole != nullptr) OwnRole->RemoveItem(e.ItemId, e.SecondKey, 0, e.Extra);
  // The reverse of a put: pending items are taken out of the inventory again, then the confirmed
  // ones are added. Clearing the list here keeps a repeated answer from removing them twice.
  PendingTakeList.clear();
  for (const PetBagWireEntry& e : entries) {
    // The mirror's weight never goes below nothing, whatever the answer
    // takes back.
    PetBagWeight = std::max(0, PetBagWeight - PetItemWeight(e.ItemId));
    if (OwnRole != nullptr) OwnRole->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
    RemovePetBagEntry(e.ItemId, e.SecondKey, e.Extra);
  }
  PetNotice("已成功从宠物身上取回物品", 2);
}

void Tgk_StageCtrl::HandlePetErrandResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  const auto removeCarried = [&](uint16_t id, uint16_t key, uint8_t extra) {
    // Weight is taken off only for an entry that was really in the bags, and it never goes below
    // 0: carrying 10 and removing 15 leaves 0.
    if (RemovePetBagEntry(id, key, extra)) PetBagWeight = std::max(0, PetBagWeight - PetItemWeight(id));
  };
  const auto setMoney = [&](int32_t money) {
    if (OwnRole != nullptr) OwnRole->SetPetMoney(money);
  };
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4: {
      if (r.U8() != 1) {
        ReportErrand(PetErrandText(kind, 2), 0);
        break;
      }
      const int32_t money = r.NonNegative();
      const std::vector<PetBagWireEntry> entries = ReadPetEntries(r);
      // The old balance must be read before setMoney replaces it: 300 before and 450 after are
      // reported as 150 earned. The subtraction below is done in 64 bits, so it cannot overflow.
      const int32_t before = OwnRole != nullptr ? OwnRole->GetPetMoney() : 0;
      setMoney(money);
      // The carried weight follows the items the errand brought or took
      // away, so the pet's load stays right until the next bag list.
      for (const PetBagWireEntry& e : entries) {
        // Kind 2 brings items, kind 4 changes the extra byte of items the pet keeps, and kinds 1
        // and 3 take items away.
        if (kind == 2) {
          if (AddPetBagEntry(e.ItemId, e.SecondKey, e.Extra)) PetBagWeight += PetItemWeight(e.ItemId);
        } else if (kind == 4) {
          SetPetBagEntryState(e.ItemId, e.SecondKey, e.Extra);
        } else {
          removeCarried(e.ItemId, e.SecondKey, e.Extra);
        }
      }
      if (kind == 1)
        ReportErrand("Q宝卖掉物品带回来" + std::to_string(int64_t{money} - before) + "元。", 1);
      else
        ReportErrand(PetErrandText(kind, 1), 1);
      break;
    }
    case 5: {
      if (r.U8() != 1) {
        ReportErrand(PetErrandText(5, 2), 0);
        break;
      }
      for (const PetBagWireEntry& e : ReadPetEntries(r)) removeCarried(e.ItemId, e.SecondKey, e.Extra);
      ReportErrand(PetErrandText(5, 1), 1);
      break;
    }
    case 6: {
      const uint8_t result = r.U8();
      if (result == 2) {
        ReportErrand(PetErrandText(6, 2), 0);
        break;
      }
      // A result besides 1 and 2 is reported as the person being in the same scene, and it counts
      // as a good return.
      if (result != 1) {
        ReportErrand("你要找的人跟你同场景", 1);
        break;
      }
      const int32_t id = r.I32();
      const uint16_t map = r.U16();
      int32_t x = r.NonNegative();
      int32_t y = r.NonNegative();
      // The world map's mark of the point is placed by sums over it.
      if (!IsSeaMap(map) && !IsMapPoint(x, y)) throw RangeError("type 183/38: a found person's point off the map");
      const std::string name = PetPlayerName(id);
      std::string text = "你的宠物已成功找到" + name + "行踪  ";
      if (IsSeaMap(map)) {
        text += "但此人正在海外 位置将不会显示于地图";
        // The point is replaced by one far outside the map, so that the mark does not show, as the
        // text says.
        x = -2000;
        y = -2000;
      } else if (map >= 9501 && map <= 9521) {
        text += "此人正在" + FarmZonePlaceName(map) + "的耕种区";
      } else {
        text += "位置将显示于地图(用绿点表示)";
      }
      PetSearchMark = {map, x, y, FrameNow};
      ReportErrand(text, 1);
      break;
    }
    case 99:
      if (Tvy_Pet* pet = OwnPetFigure()) pet->ReturnMoodGood = 1;
      break;
    default:
      break;
  }
  // The breaks above, failures included, lead here, so an answered errand does not leave its
  // outing flags set. A leftover errand flag would make HandlePetOuting hold back its play notice.
  if (Tvy_Pet* pet = OwnPetFigure()) {
    pet->SkillOutingFlags = {};
    pet->PlayOutingFlags = {};
  }
}

void Tgk_StageCtrl::HandlePetMoney(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t money = r.NonNegative();
  const int32_t petMoney = r.NonNegative();
  if (OwnRole != nullptr) {
    OwnRole->Money = static_cast<uint32_t>(money);
    OwnRole->SetPetMoney(petMoney);
  }
  if (PetBankWindow != nullptr) PetNotice("宠物金额存取成功", 2);
}

// ---- outings, training, visits ------------------------------------------------

void Tgk_StageCtrl::HandlePetTrainingResult(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t result = r.U8();
  if (result == 1) {
    // Read only on success. 0 names the pet's profession, 1 to 6 an errand skill at index learnt -
    // 1.
    const uint8_t learnt = r.U8();
    const std::string name = OwnRole != nullptr ? OwnRole->GetPetName() : std::string();
    std::string text;
    if (learnt == 0) {
      std::string skill;
      if (OwnRole != nullptr) Tgk_Role::GetProfessionName(OwnRole->GetPetProfession(), skill);
      text = name + "已成功修练到" + skill + "的职业技能";
    } else if (learnt <= 6) {
      text = name + "已成功修练到" + PetErrandSkillNames[learnt - 1];
    }
    // Any other selector still shows its (empty) notice.
    PetNotice(text, 0);
  } else {
    PetNotice("Q宝修行失败", 0);
  }
  if (Tvy_Pet* pet = OwnPetFigure()) {
    pet->Training = 0;
    pet->Away = 0;
  }
}

void Tgk_StageCtrl::HandlePetOuting(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const uint16_t value = r.U16();
  // The own pet's flags decide the notice, whoever the message names.
  if (Tvy_Pet* own = OwnPetFigure()) {
    bool errand = false;
    for (uint8_t f : own->SkillOutingFlags) errand = errand || f != 0;
    // An errand under way holds back the play notice, which needs PlayOutingFlags[0] set and no
    // errand flag.
    if (!errand && own->PlayOutingFlags[0] != 0) {
      PetNotice("Q宝出去游玩了.......", 0);
      own->PlayOutingFlags[1] = 1;
    }
  }
  Tgk_Man* man = PetManOnMap(id);
  if (man == nullptr) return;
  if (value == 0)
    man->HidePet();
  else if (man->Pet)
    man->Pet->Away = 1;
}

void Tgk_StageCtrl::HandlePetReturn(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const uint16_t value = r.U16();
  Tgk_Man* man = PetManOnMap(id);
  if (man == nullptr) return;
  if (value == 0) {
    man->HidePet();
  } else if (man->Pet) {
    man->Pet->Away = 0;
    man->Pet->Returning = 1;
  }
}

void Tgk_StageCtrl::HandlePetAway(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const uint8_t action = r.U8();
  // The purpose byte belongs to action 1 and is not read for other actions.
  const uint8_t purpose = action == 1 ? r.U8() : 0;
  Tgk_Man* man = PetManOnMap(id);
  if (man == nullptr || !man->Pet) return;
  Tvy_Pet& pet = *man->Pet;
  if (action == 1) {
    pet.Away = 1;
    pet.HiddenAway = 1;
    if (purpose >= 1 && purpose <= 6)
      pet.SkillOutingFlags[purpose - 1] = 1;
    else if (purpose == 99)
      pet.PlayOutingFlags = {1, 1};
    else if (purpose >= 100)
      pet.Training = 1;
  } else if (action == 2) {
    // Only the two away marks are cleared; the outing and training flags stay as they are.
    pet.Away = 0;
    pet.HiddenAway = 0;
  }
}

void Tgk_StageCtrl::HandlePetTrainingStarted(uint8_t, const std::string&) {
  if (Tvy_Pet* pet = OwnPetFigure()) pet->Training = 1;
}

void Tgk_StageCtrl::HandlePetVisit(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.Id();
  const uint8_t kind = r.U8();
  if (Tgk_Man* own = PetOwnerMan()) own->GreetingTrigger = 1;
  std::string text = PetPlayerName(id);
  if (kind == 1 || kind == 2) text += kPetVisitTexts[kind - 1];
  PetNotice(text, 0);
  PetNotice(text, 0);
}

void Tgk_StageCtrl::HandlePetImp(uint8_t sub, const std::string& body) {
  // The window is opened before the message is looked at, so even a message with an unknown
  // selector brings it up.
  TB_DevilForm& imp = TB_DevilForm::OpenForm();
  if (sub == 51) {
    imp.SetName(PlainPlayerText(body));
    return;
  }
  MessageReader r(body);
  // The selector decides the width of the value: 2 bytes for growth, 4 for the health and
  // experience values, 1 for hunger and skill.
  switch (r.U8()) {
    case 1: imp.SetGrowth(r.U16()); break;
    case 2: imp.SetHealth(r.I32()); break;
    case 3: imp.SetHunger(r.U8()); break;
    case 4: imp.SetSkill(r.U8()); break;
    case 5: imp.SetExperience(r.I32()); break;
    case 6: imp.SetMaxHealth(r.I32()); break;
    default: break;
  }
}

// ---- the battle grid ---------------------------------------------------------------

namespace {

struct GridTrapRecord {
  uint16_t ItemId = 0;
  uint8_t First = 0, Second = 0;
};

GridTrapRecord ReadGridTrap(MessageReader& r) {
  GridTrapRecord t;
  t.ItemId = r.U16();
  t.First = r.U8();
  t.Second = r.U8();
  // Checked here, before either handler passes the pair to Cell as an index.
  if (t.First > 250 || t.Second > 250) throw RangeError("type 183: a grid index above 250");
  return t;
}

}  // namespace

void Tgk_StageCtrl::HandleGridTrapsPlaced(uint8_t, const std::string& body) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  MessageReader r(body);
  while (!r.AtEnd()) {
    // Records are applied as they are read, so a bad index stops the loop but leaves the earlier
    // ones placed, and GridItemsShown is then not set.
    const GridTrapRecord t = ReadGridTrap(r);
    FieldGridCell& cell = f.Cell(t.First, t.Second);
    cell.CellItem = t.ItemId;
    cell.CellItem2 = f.Own().Camp;
    ContestCell entry;
    // First is the column and Second the row; HandleGridTrapsRemoved compares them the same way
    // round.
    entry.Row = t.Second;
    entry.Column = t.First;
    f.ContestCells.push_back(entry);
  }
  // The placed objects are drawn again.
  f.GridItemsShown = 1;
}

void Tgk_StageCtrl::HandleGridTrapsRemoved(uint8_t, const std::string& body) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  MessageReader r(body);
  while (!r.AtEnd()) {
    const GridTrapRecord t = ReadGridTrap(r);
    FieldGridCell& cell = f.Cell(t.First, t.Second);
    cell.CellItem = 0;
    cell.CellItem2 = 0;
    for (ContestCell& c : f.ContestCells)
      if (c.Row == t.Second && c.Column == t.First) {
        // The entry is zeroed in place rather than erased, which keeps the list's length and the
        // positions of the others.
        c.Row = 0;
        c.Column = 0;
        break;
      }
  }
}

void Tgk_StageCtrl::HandlePoisonMineStepped(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.I32();
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  if (p == nullptr) return;
  PetNotice(p->GetName() + "踩到蛊毒地雷", 2);
  if (CurrentFight == nullptr) return;
  // The high-water mark ends the search early and SlotCount keeps it inside the array; the first
  // person with the id is marked.
  for (int i = 0; i < CurrentFight->PeopleHighWater && i < TBX_Fight::SlotCount; ++i)
    if (CurrentFight->People[i].CharId == id) {
      CurrentFight->People[i].SteppedOnMine = 1;
      break;
    }
}
