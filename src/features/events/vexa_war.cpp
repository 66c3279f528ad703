/*
 * Keeps the hero battle's participants up to date from server messages and reads the hero, note
 * and tip files. HandleVexaMessage takes the sub-code from the first byte, offers it to the fight
 * branches first and decodes the rest itself, mostly into VexaSlots. A character id leads to its
 * slot, where values stay as raw little-endian bytes that the accessors decode on demand. Some
 * branches also pass the result on to the running fight, the battle screen or the open shop. Slots
 * must be assigned (sub-code 3 or 46) before records looked up by id take effect, since unknown
 * ids are skipped.
 */
#include "features/events/vexa_war.h"

#include <algorithm>
#include <fstream>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_fighters.h"
#include "features/events/vexa_store.h"
#include "windows/gk_noteform.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"

VexaHeroDef VexaHeroes;
VexaSkillNote VexaNotes;
VexaSkillTips VexaTips;
// Indexed by slot number 1..14. Entry 0 is no participant, which lets VexaSlotOf return 0 for "not
// found"; a CharacterId of 0 marks a free slot.
std::array<VexaHeroState, 15> VexaSlots{};
int32_t HeroLevelUps = 0;

namespace {

// Ordered by hero number from 1. A figure cannot be turned back into a hero: 10692 serves both 4
// and 13.
constexpr int32_t kVexaHeroFigures[kVexaHeroes] = {
    10684, 10680, 10690, 10692, 10694, 10695, 10687, 10505, 10693, 10691, 10682, 10688, 10692, 10694, 10695, 10724, 10732,
    10690, 10738, 10726, 10725, 10744, 10741, 10746, 10745, 10739, 10751, 10731, 10742, 10753, 10752, 10736, 10743, 10740,
    10735, 10754, 10734, 10747, 10723, 10749, 10724, 10690, 10725, 10744, 10741, 10745, 10754, 10734, 10747, 10723, 10749};

int32_t VexaLe32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would not
  // fit a signed int when shifted by 24.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
uint16_t VexaLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A length byte and at most max bytes after it.
std::string VexaCounted(const uint8_t* p, size_t max) { return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], max)); }

// The first size bytes of the file; nothing when it is missing. A file
// shorter than that is nothing too, or a read error when shortIsError.
std::optional<std::vector<uint8_t>> VexaReadExactly(const char* gamePath, size_t size, bool shortIsError = false) {
  const auto path = DataPath::Find(DataDir.empty() ? "." : DataDir, gamePath);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::vector<uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // Only size bytes are requested, so a longer file passes and its tail is ignored.
  if (static_cast<size_t>(in.gcount()) != size) {
    if (shortIsError) throw ReadError(std::string(gamePath) + " is shorter than " + std::to_string(size) + " bytes");
    return std::nullopt;
  }
  return bytes;
}

template <size_t N>
void VexaTake(MessageReader& r, std::array<uint8_t, N>& block) {
  // The bytes are read before the block is touched, so a read that throws leaves it unchanged.
  const std::string b = r.Bytes(N);
  std::copy(b.begin(), b.end(), block.begin());
}

// Returns 0 without an own character. Callers therefore also rule out id 0, by a test of their own
// or through VexaSlotRecord; otherwise a record of id 0 would pass as the own one.
int32_t VexaOwnId() { return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().Id : 0; }
int32_t VexaOwnMap() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
}

Human* VexaFighterOf(int32_t id) { return CurrentFight != nullptr ? CurrentFight->FindPerson(id) : nullptr; }

// The slot a fighter was placed from (its own slot), null outside 1..14.
const VexaHeroState* VexaOwnSlotOf(const Human& f) {
  return f.VexaSlot >= 1 && f.VexaSlot <= 14 ? &VexaSlots[static_cast<size_t>(f.VexaSlot)] : nullptr;
}

void VexaPutLe(std::array<uint8_t, 48>& hero, size_t at, uint32_t v, size_t bytes) {
  // Low byte first: v 300 with 2 bytes at offset 20 stores 2C in hero[20] and 01 in hero[21]. The
  // offset plus bytes must stay within the 48-byte block.
  for (size_t i = 0; i < bytes; ++i) hero[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Sub-code 3: mode 1 or 4 fills the first free slots, mode 3 the two camps'
// slots 1.. and 8.. in order.
void VexaFillSlots(MessageReader& r) {
  const uint8_t mode = r.U8();
  // The record is read before the slot is tested, so one without a slot is still consumed and the
  // next starts at the right byte.
  const auto fill = [&](int32_t slot) {
    const int32_t id = r.I32();
    const uint8_t hero = r.U8();
    if (slot == 0) return;
    VexaSlots[static_cast<size_t>(slot)].CharacterId = id;
    VexaSlots[static_cast<size_t>(slot)].Hero[1] = hero;
  };
  // Looking up id 0 finds the lowest free slot, and each stored id moves the next search on. Once
  // all 14 are taken the lookup gives 0 and further records are dropped.
  if (mode == 1 || mode == 4) {
    while (!r.AtEnd()) fill(VexaSlotOf(0));
  } else if (mode == 3) {
    // With counts 3 and 2 the records land in slots 1, 2, 3, 8 and 9; slots 4..7 keep what they
    // held.
    const uint8_t a = r.U8();
    if (a > 14) throw RangeError("first camp above 14 slots");
    for (int32_t s = 1; s <= a; ++s) fill(s);
    const uint8_t b = r.U8();
    if (b > 7) throw RangeError("second camp above 7 slots");
    for (int32_t s = 8; s < 8 + b; ++s) fill(s);
  }
}

// The slot of the record's id, or null (the record is then skipped whole).
VexaHeroState* VexaSlotRecord(MessageReader& r, int32_t& id) {
  id = r.I32();
  // Id 0 is caught before the search, because VexaSlotOf(0) would return a free slot and the
  // record would be written into it.
  const int32_t s = id == 0 ? 0 : VexaSlotOf(id);
  return s == 0 ? nullptr : &VexaSlots[static_cast<size_t>(s)];
}

// Sub-codes 10, 12..18 and 50..54: one 8-byte value record each.
void VexaHeroValues(uint8_t sub, MessageReader& r) {
  while (!r.AtEnd()) {
    int32_t id = 0;
    VexaHeroState* s = VexaSlotRecord(r, id);
    // Read before the null test: skipping an unknown id without taking its value would shift each
    // later record. The other record loops keep the same order.
    const int32_t v = r.I32();
    if (s == nullptr) continue;
    // 50..54 name bonuses 3, 4, 5, 1 and 2; their 16-bit value is taken as
    // the one 12..16 carry (how the server's value maps is not settled).
    static constexpr int32_t kVariantBonus[5] = {3, 4, 5, 1, 2};
    // Bonuses 1..5 are 16-bit words at offsets 20, 22, 24, 26 and 28. Sub-code 13 gives bonus 2
    // and offset 22; sub-code 52 takes entry 2 of the table, bonus 5 and offset 28. A result of 0
    // means one of the 32-bit values: 17 at offset 30, 18 at 34, 10 at 38.
    const int32_t bonus = sub >= 12 && sub <= 16 ? sub - 11 : sub >= 50 && sub <= 54 ? kVariantBonus[sub - 50] : 0;
    if (bonus != 0)
      VexaPutLe(s->Hero, 20 + 2 * static_cast<size_t>(bonus - 1), static_cast<uint16_t>(v), 2);
    else if (sub == 10)
      VexaPutLe(s->Hero, 38, static_cast<uint32_t>(v), 4);
    else
      VexaPutLe(s->Hero, sub == 17 ? 30 : 34, static_cast<uint32_t>(v), 4);
  }
}

}  // namespace

// ---- the data files ----

const uint8_t* VexaHeroDef::Record(int32_t hero) const {
  if (!Loaded() || hero < 1 || hero > static_cast<int32_t>(kVexaHeroes)) return nullptr;
  return Bytes.data() + static_cast<size_t>(hero - 1) * kVexaHeroRecordSize;
}

uint8_t VexaHeroDef::ClassByte(int32_t hero) const {
  const uint8_t* r = Record(hero);
  return r != nullptr ? r[1] : 0;
}

uint8_t VexaHeroDef::AttackCode(int32_t hero) const {
  const uint8_t* r = Record(hero);
  return r != nullptr ? r[1459] : 0;
}

std::string VexaHeroDef::Title(int32_t hero) const {
  const uint8_t* r = Record(hero);
  // The four skills fill bytes 2..1441 (4 x 360), so the title's length byte is at 1442 and its 16
  // characters end at 1458, just before the attack code at 1459.
  return r != nullptr ? VexaCounted(r + 1442, 16) : std::string();
}

std::optional<VexaSkillLevel> VexaHeroDef::Skill(int32_t hero, int32_t skill, int32_t level) const {
  const uint8_t* r = Record(hero);
  if (r == nullptr || skill < 1 || skill > 4 || level < 1 || level > 5) return std::nullopt;
  // Skills and levels count from 1: skill 3 at level 1 starts at byte 2 + 2 x 360 = 722 of the
  // hero's record.
  const uint8_t* e = r + 2 + static_cast<size_t>(skill - 1) * 360 + static_cast<size_t>(level - 1) * kVexaSkillLevelSize;
  VexaSkillLevel s;
  s.SkillId = VexaLe32(e);
  // The length byte at 4 and up to 18 characters end at byte 22, right before Kind at 23.
  s.Name = VexaCounted(e + 4, 18);
  s.Kind = e[23];
  s.ForceCost = VexaLe16(e + 24);
  s.ButtonByteA = e[26];
  s.Range = e[27];
  s.CooldownSeconds = VexaLe16(e + 28);
  s.HeroLevel = e[30];
  s.TargetType = e[31];
  s.AreaValue = VexaLe32(e + 40);
  return s;
}

int32_t VexaSkillNote::Index(int32_t hero, int32_t skill, int32_t level) {
  if (hero < 1 || hero > static_cast<int32_t>(kVexaHeroes) || skill < 1 || skill > 4 || level < 1 || level > 5) return 0;
  // Each hero has 20 notes, 5 per skill: hero 2, skill 3, level 4 gives 20 + 10 + 4 = 34. Results
  // start at 1, which leaves 0 for invalid input.
  return (hero - 1) * 20 + (skill - 1) * 5 + level;
}

std::string VexaSkillNote::Text(int32_t index) const {
  // The 0 that Index returns for invalid input ends here as an empty text.
  if (!Loaded() || index < 1 || index > static_cast<int32_t>(kVexaNotes)) return {};
  return VexaCounted(Bytes.data() + static_cast<size_t>(index - 1) * kVexaNoteRecordSize, 100);
}

size_t VexaSkillTips::GroupStart(int32_t group) {
  size_t start = 0;
  // Groups count from 1, so entry 0 of the sizes is never added: group 1 starts at 0, group 3
  // after the sizes of groups 1 and 2.
  for (int32_t g = 1; g < group && g <= 4; ++g) start += kVexaTipGroupSizes[g];
  return start;
}

std::string VexaSkillTips::Text(int32_t group, int32_t n) const {
  // Here n counts from 0 within its group, unlike the note index, which counts from 1.
  if (!Loaded() || group < 1 || group > 4 || n < 0 || static_cast<size_t>(n) >= kVexaTipGroupSizes[group]) return {};
  return VexaCounted(Bytes.data() + (GroupStart(group) + static_cast<size_t>(n)) * kVexaNoteRecordSize, 100);
}

uint16_t VexaHeroState::HeroWord(size_t recordOffset) const {
  // The offset is relative to the whole participant record, in which the 48-byte hero block begins
  // at kHeroAt. The last readable word starts at kHeroAt + 46; offsets outside the block give 0.
  if (recordOffset < kHeroAt || recordOffset + 2 > kHeroAt + Hero.size()) return 0;
  const size_t i = recordOffset - kHeroAt;
  return static_cast<uint16_t>(Hero[i] | Hero[i + 1] << 8);
}

int32_t VexaHeroState::HeroInt(size_t recordOffset) const {
  if (recordOffset < kHeroAt || recordOffset + 4 > kHeroAt + Hero.size()) return 0;
  const size_t i = recordOffset - kHeroAt;
  return static_cast<int32_t>(Hero[i] | Hero[i + 1] << 8 | Hero[i + 2] << 16 | static_cast<uint32_t>(Hero[i + 3]) << 24);
}

std::string HeroName(int32_t hero) {
  // Indexes the names from 0, unlike HeroFigure and HeroPickNpcKind, whose hero numbers start at
  // 1.
  if (hero < 0 || static_cast<size_t>(hero) >= HeroNames.size()) return {};
  return HeroNames[static_cast<size_t>(hero)];
}

bool LoadVexaData() {
  // A missing file returns false while a short one throws ReadError. The heroes are stored before
  // the notes are read, so a false result can still leave VexaHeroes replaced.
  auto heroes = VexaReadExactly("dat\\Vexa.dat", kVexaHeroFileSize, true);
  if (!heroes) return false;
  VexaHeroes.Bytes = std::move(*heroes);
  auto notes = VexaReadExactly("dat\\Vexa_Note.DAT", kVexaNoteFileSize, true);
  if (!notes) return false;
  VexaNotes.Bytes = std::move(*notes);
  // The display's skill tips are optional: without them hints show no
  // description.
  if (auto tips = VexaReadExactly("dat\\Vexa_Tips.dat", kVexaTipFileSize)) VexaTips.Bytes = std::move(*tips);
  return true;
}

// ---- the participants ----

int32_t VexaHeroState::VitalAt(size_t i) const { return VexaLe32(Vitals.data() + 4 * i); }
// A cell takes three bytes, the item id low byte first and then the count: cell 2 is bytes 6, 7
// and 8. Cells count from 0 here but from 1 in the messages.
uint16_t VexaHeroState::CellItem(size_t cell) const { return cell < 6 ? VexaLe16(Cells.data() + 3 * cell) : 0; }
uint8_t VexaHeroState::CellCount(size_t cell) const { return cell < 6 ? Cells[3 * cell + 2] : 0; }

int32_t VexaSlotOf(int32_t characterId) {
  // The lowest matching slot wins. Asking for id 0 yields the first free slot, which VexaFillSlots
  // relies on.
  for (int32_t s = 1; s <= 14; ++s)
    if (VexaSlots[static_cast<size_t>(s)].CharacterId == characterId) return s;
  return 0;
}

// Frees the slots too, as their ids are reset with the rest. HeroLevelUps is not touched.
void ClearVexaSlots() { VexaSlots.fill(VexaHeroState{}); }

int32_t HeroFigure(int32_t hero) {
  return hero >= 1 && hero <= static_cast<int32_t>(kVexaHeroes) ? kVexaHeroFigures[hero - 1] : 0;
}

int32_t HeroPickNpcKind(int32_t hero) {
  if (hero < 1 || hero > static_cast<int32_t>(kVexaHeroes)) return 0;
  static constexpr int32_t kFirst[15] = {60257, 60255, 60254, 60252, 60251, 60253, 60256, 60261,
                                         60258, 60259, 60260, 20262, 60252, 60251, 60253};
  static constexpr int32_t kLast[11] = {60797, 60799, 60802, 60803, 60804, 60806, 60817, 60818, 60819, 60820, 60821};
  if (hero <= 15) return kFirst[hero - 1];
  // Heroes 16..40 have consecutive kinds: hero 20 gives 60801. The table for 41 and up begins at
  // 60797 again, the kind of hero 16.
  if (hero <= 40) return 60797 + (hero - 16);
  return kLast[hero - 41];
}

// ---- the battle entry ----

std::string VexaBattleStart(int32_t battleNumber) {
  std::string m(24, '\0');
  m[7] = 1;
  m[8] = 1;
  m[9] = 19;
  m[11] = 1;
  // The battle number is stored low byte first in bytes 12..15: 1700100 becomes 04 F1 19 00.
  for (size_t i = 0; i < 4; ++i) m[12 + i] = static_cast<char>(static_cast<uint32_t>(battleNumber) >> (8 * i));
  return m;
}

void EnterVexaBattle(int32_t battleNumber) {
  if (GameStage != nullptr && battleNumber >= 0) GameStage->HandleBattleStart(VexaBattleStart(battleNumber));
}

int32_t VexaBattleNumberForMap(int32_t map) {
  // The number is the map times 100: map 17002 gives 1700200, map 17128 below gives 1712800. Maps
  // in neither group give 0.
  if (map >= 17001 && map <= 17003) return 1700100 + (map - 17001) * 100;
  const bool mode = map == 17128 || map == 17129 || (map >= 17164 && map <= 17172) || map == 17174 || map == 17175 ||
                    (map >= 17316 && map <= 17333) || (map >= 17339 && map <= 17341);
  return mode ? map * 100 : 0;
}

// ---- message 252 ----

namespace {

// Sub-code 2: a player chose a hero.
void VexaHeroPicked(MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t nameIndex = r.U8();
  const uint8_t hero = r.U8();
  const Tgk_Player* player = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  // A player missing from the roster ends the branch: no notice, no NPC hidden and no flag set.
  if (player == nullptr) return;
  // The notice uses nameIndex while the NPC search below uses hero; the message carries them as
  // separate numbers. The notice is shown before hero is checked, so it appears even when the
  // range error follows.
  if (MessageLog != nullptr) MessageLog->ShowNotice(player->GetName() + " 选择了 " + " " + HeroName(nameIndex), 0);
  const int32_t map = VexaOwnMap();
  const bool heroNpcMap = map == 17004 || map == 17174 || map == 17175 || (map >= 17316 && map <= 17333) ||
                          (map >= 17347 && map <= 17356);
  if (heroNpcMap) {
    if (hero < 1 || hero > kVexaHeroes) throw RangeError("hero number outside 1..51");
    if (NpcList != nullptr)
      for (auto& npc : NpcList->Slots)
        if (npc != nullptr && npc->NpcId == HeroPickNpcKind(hero)) {
          // Only the first shown match is hidden, so a second NPC of the same kind would stay.
          npc->SetShown(0);
          break;
        }
  }
  if (id == VexaOwnId() && id != 0 && OwnRole != nullptr) OwnRole->HeroChosenFlag = 1;
}

// Sub-code 26: one item cell (and the open shop's own items).
void VexaOneCell(MessageReader& r) {
  int32_t id = 0;
  VexaHeroState* s = VexaSlotRecord(r, id);
  const uint8_t j = r.U8();
  const uint16_t item = r.U16();
  const uint8_t count = r.U8();
  if (j < 1 || j > 6) throw RangeError("item cell outside 1..6");
  if (s == nullptr) return;
  const size_t c = static_cast<size_t>(j - 1);
  const bool ownShop = VexaStoreWindow != nullptr && id == VexaOwnId() && id != 0;
  const auto shown = [](uint8_t n) -> int16_t { return n == 200 ? 199 : n; };
  // The grid cell is found by the slot's old item and shown count, not by cell number, so this
  // must run before the slot's bytes are overwritten below.
  if (item == 0 && ownShop && !VexaStoreWindow->OwnGrid->Cells.empty()) {
    auto& cells = VexaStoreWindow->OwnGrid->Cells[0];
    for (size_t i = 0; i < std::min<size_t>(6, cells.size()); ++i)
      if (cells[i].ItemId == static_cast<int16_t>(s->CellItem(c)) && cells[i].SecondKey == shown(s->CellCount(c))) {
        cells[i] = GridCell{};
        break;
      }
  }
  s->Cells[3 * c] = static_cast<uint8_t>(item);
  s->Cells[3 * c + 1] = static_cast<uint8_t>(item >> 8);
  // An emptied cell gets count 0 whatever count the message carried.
  s->Cells[3 * c + 2] = item == 0 ? 0 : count;
  if (item != 0 && ownShop) VexaStoreWindow->OwnGrid->PutItem(1, item, shown(count), 0, 0);
}

// Sub-code 46: the slots refilled in order (maps 17011..17090).
void VexaRefill(MessageReader& r) {
  const int32_t map = VexaOwnMap();
  if (WarKindWindow == nullptr || map < 17011 || map > 17090) return;
  // The position decides the slot: the third record fills slot 3 whatever its id. Each record is
  // 27 bytes (4 + 1 + 4 + 18). A 15th raises the error after 14 have been stored.
  for (size_t n = 1; !r.AtEnd(); ++n) {
    const int32_t id = r.I32();
    const uint8_t hero = r.U8();
    const int32_t gold = r.I32();
    std::array<uint8_t, 18> cells{};
    VexaTake(r, cells);
    if (n > 14) throw RangeError("more than 14 participants");
    VexaHeroState& s = VexaSlots[n];
    s.CharacterId = id;
    s.Hero[1] = hero;
    VexaPutLe(s.Hero, 38, static_cast<uint32_t>(gold), 4);
    s.Cells = cells;
    if (id != VexaOwnId() || id == 0) continue;
    WarKindWindow->OwnSlot = {static_cast<uint8_t>(n), static_cast<uint8_t>(n)};
    // On this map the data files are read again as soon as the own slot is known, and the battle
    // screen then loads its skills.
    if (map == 17011) {
      LoadVexaData();
      WarKindWindow->LoadSkills();
    }
  }
}

}  // namespace

void HandleVexaMessage(const std::string& payload) {
  if (payload.empty()) return;
  const auto sub = static_cast<uint8_t>(payload[0]);
  MessageReader r(payload, 1);
  int32_t id = 0;
  // The fight branches go first, so a sub-code they handle never reaches the switch below.
  if (HandleVexaFightMessage(sub, r)) return;
  switch (sub) {
    case 2:
      return VexaHeroPicked(r);
    case 3:
      return VexaFillSlots(r);
    case 5:
      while (!r.AtEnd()) {
        VexaHeroState* s = VexaSlotRecord(r, id);
        std::array<uint8_t, 48> hero{};
        VexaTake(r, hero);
        if (s == nullptr) continue;
        s->Hero = hero;
        // The camp comes from the slot the fighter was placed from, which need not be the slot
        // just written for this id.
        if (Human* f = VexaFighterOf(id))
          if (const VexaHeroState* own = VexaOwnSlotOf(*f)) f->Camp = own->Camp();
      }
      return;
    case 6:
      while (!r.AtEnd()) {
        VexaHeroState* s = VexaSlotRecord(r, id);
        std::array<uint8_t, 72> list{};
        VexaTake(r, list);
        if (s == nullptr) continue;
        s->SkillList = list;
        const int32_t k = VexaSlotOf(id);
        // The screen reloads its lists only when the record belongs to the slot it shows as its
        // own.
        if (WarKindWindow != nullptr && k == WarKindWindow->OwnSlot[0]) WarKindWindow->LoadSkillAndBuffLists(k);
      }
      return;
    case 7:
      while (!r.AtEnd()) {
        VexaHeroState* s = VexaSlotRecord(r, id);
        std::array<uint8_t, 16> vitals{};
        VexaTake(r, vitals);
        if (s == nullptr) continue;
        s->Vitals = vitals;
        if (Human* f = VexaFighterOf(id))
          if (const VexaHeroState* own = VexaOwnSlotOf(*f)) {
            f->Life = own->Life();
            f->MaxLife = own->MaxLife();
          }
      }
      return;
    case 9:
      // The fighter names the slot here: no slot search by id.
      while (!r.AtEnd()) {
        id = r.I32();
        const int32_t force = r.I32();
        Human* f = VexaFighterOf(id);
        if (f == nullptr || id == 0) continue;
        f->InnerForce = force;
        // Inner force is the third vital, bytes 8..11, low byte first: 300 is stored as 2C 01 00
        // 00.
        if (f->VexaSlot >= 1 && f->VexaSlot <= 14)
          for (size_t i = 0; i < 4; ++i) VexaSlots[f->VexaSlot].Vitals[8 + i] = static_cast<uint8_t>(force >> (8 * i));
      }
      return;
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
      return VexaHeroValues(sub, r);
    case 11:
      while (!r.AtEnd()) {
        VexaHeroState* s = VexaSlotRecord(r, id);
        std::array<uint8_t, 18> cells{};
        VexaTake(r, cells);
        if (s != nullptr) s->Cells = cells;
      }
      return;
    case 21:
      while (!r.AtEnd()) {
        VexaHeroState* s = VexaSlotRecord(r, id);
        const uint8_t j = r.U8();
        const uint8_t level = r.U8();
        const uint8_t points = r.U8();
        if (j < 1 || j > 5) throw RangeError("skill number outside 1..5");
        if (s == nullptr) continue;
        // Skill levels occupy bytes 42..46, so skill 2 goes to Hero[43]; byte 47 holds the
        // remaining points.
        s->Hero[41 + j] = level;
        s->Hero[47] = points;
        // Skill 5 is stored but not passed on, as the screen is told only of skills 1..4.
        if (j <= 4 && id == VexaOwnId() && WarKindWindow != nullptr) WarKindWindow->SetSkillLevel(j, level);
      }
      return;
    case 23: {
      VexaHeroState* s = VexaSlotRecord(r, id);
      const uint8_t j = r.U8();
      // The item number may be absent and then counts as 0.
      const uint16_t item = r.Left() >= 2 ? r.U16() : 0;
      if (j < 1 || j > 6) throw RangeError("item cell outside 1..6");
      // This branch only compares: the slot is not changed, and a notice appears only for a role
      // with RoleExtraFlag set.
      if (s != nullptr && OwnRole != nullptr && OwnRole->RoleExtraFlag != 0 && item != s->CellItem(static_cast<size_t>(j - 1)) &&
          MessageLog != nullptr)
        MessageLog->ShowNotice("物品号码不对", 1);
      return;
    }
    case 26:
      return VexaOneCell(r);
    case 41:
      while (!r.AtEnd()) {
        VexaHeroState* s = VexaSlotRecord(r, id);
        const uint8_t level = r.U8();
        const uint8_t points = r.U8();
        if (s == nullptr) continue;
        // Must precede the store below, which overwrites the old level. It counts rises, not
        // levels: going from 3 to 5 adds one.
        if (id == VexaOwnId() && s->Level() < level) ++HeroLevelUps;
        s->Hero[0] = level;
        s->Hero[47] = points;
      }
      return;
    case 46:
      return VexaRefill(r);
    case 47:
      return ClearVexaSlots();
    case 49: {
      const uint8_t b = r.U8();
      // Buttons are numbered 1..4; other numbers are ignored rather than raising an error.
      if (WarKindWindow == nullptr || CurrentFight == nullptr || b < 1 || b > 4) return;
      const auto& button = WarKindWindow->SkillButtons[b];
      if (button.Kind == 1) WarKindWindow->StartSkillCooldown(button.SkillId);
      return;
    }
    default:
      // 0, 1, 25 and 55 and above have no effect.
      return;
  }
}
