/*
 * Describes the present scene in a fixed-size binary record and saves it beside a picture.
 * WriteRecord draws r and passes it to BuildRecord, which fills five leading entries and then adds
 * the fighters of a battle or what CollectNearby finds. Numbers are scrambled while the entries
 * are built; EntryBytes only lays them out. Entries carry no tag, so the order of the first five
 * is part of the format. Scene, map and character come from globals, and a missing one gives zeros
 * or empty text.
 */
#include "windows/dov_phcamera.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "platform/system_info.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

// Fixed constants of this client: every record uses the same pair for a
// field, so records of one build compare.
const DOV_PhCamera::Scramble DOV_PhCamera::kEntry0[2] = {{0x1D3, 0x5A3C96E1u}, {0x2B7, 0x3C5AE1F0u}};
const DOV_PhCamera::Scramble DOV_PhCamera::kEntry3[3] = {
    {0x4F1, 0x71A3C55Eu}, {0x133, 0x0F0E1D2Cu}, {0x3A9, 0x6B5D4C3Fu}};
const DOV_PhCamera::Scramble DOV_PhCamera::kColumns[3] = {
    {0x265, 0x2E4D6C8Bu}, {0x19F, 0x55AA33CCu}, {0x0C7, 0x1B2D3F41u}};

namespace {

std::string MomentText(const LocalDateTime& t) {
  // Only the year, minutes and seconds are padded, as in "2005/3/7 9:05:02". A four-digit year
  // gives at most 19 characters, which StoredText keeps whole.
  char s[48];
  std::snprintf(s, sizeof s, "%04d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return s;
}

std::string CameraName(const std::string& name) {
  // Names of the map characters are kept as the server sent them.
  return IsSimplifiedChinese(0) ? Big5ToGb(name) : name;
}

int32_t ViewLeft() { return MapView != nullptr ? MapView->OriginX : 0; }
int32_t ViewTop() { return MapView != nullptr ? MapView->OriginY : 0; }

}  // namespace

int32_t DOV_PhCamera::Scrambled(int64_t value, const Scramble& s) {
  // The sum is formed in 64 bits and cut to its low 32. With kEntry0[0] the value 5 becomes 0x1D8
  // and then 0x5A3C9739. XOR with the mask and subtracting the offset undoes it.
  const auto v = static_cast<uint32_t>(static_cast<int64_t>(value + s.Offset));
  return static_cast<int32_t>(v ^ s.Mask);
}

std::string DOV_PhCamera::StoredText(const std::string& text) {
  // The reversal works on bytes, so the two bytes of a Chinese character are swapped as well.
  // Because the cut comes afterwards, a text of 30 bytes loses its first 6.
  std::string r(text.rbegin(), text.rend());
  if (r.size() > kTextBytes) r.resize(kTextBytes);
  return r;
}

std::string DOV_PhCamera::EntryBytes(const Entry& e) {
  std::string out;
  // The layout is three integers with the low byte first, one length byte and 24 bytes of text: 12
  // + 1 + 24 = 37. The shifts make the byte order independent of the machine.
  for (const int32_t v : {e.A, e.B, e.C})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  const std::string t = StoredText(e.Text);
  out.push_back(static_cast<char>(t.size()));
  out += t;
  out.resize(kEntrySize, '\0');
  return out;
}

std::vector<DOV_PhCamera::Entity> DOV_PhCamera::CollectNearby(size_t maximum) {
  std::vector<Entity> out;
  if (MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return out;
  const Tgk_Man& own = *MapCharacters->OwnMan;
  // The limits are 64-bit so that adding to an extreme position cannot overflow. Both ends count:
  // an own X of 1000 admits 600 to 1400.
  const int64_t x0 = static_cast<int64_t>(own.X) - 400, x1 = static_cast<int64_t>(own.X) + 400;
  const int64_t y0 = static_cast<int64_t>(own.Y) - 300, y1 = static_cast<int64_t>(own.Y) + 300;
  auto inside = [&](int64_t x, int64_t y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  for (int i = 0; i < MapCharacters->Count() && out.size() < maximum; ++i) {
    const Tgk_Man* m = MapCharacters->GetByIndex(i);
    if (m == nullptr || m == &own || m->MapNumber != own.MapNumber || m->CarriageId != 0) continue;
    if (!inside(m->X, m->Y)) continue;
    out.push_back({m->Id, m->X - ViewLeft(), m->Y - ViewTop(), m->GetName()});
  }
  for (int32_t i = 0; NpcList != nullptr && i < NpcList->Count && out.size() < maximum; ++i) {
    const Tgk_NPC* n = NpcList->At(i);
    if (n == nullptr || n->Shown == 0 || !inside(n->X, n->Y)) continue;
    std::string name = n->Name;
    // This keeps the first 24 bytes of an NPC's name; left to StoredText, a longer name would keep
    // its last 24.
    if (name.size() > kTextBytes) name.resize(kTextBytes);
    // The added 100,000,000 sets NPC ids apart from character ids below that number: NPC 57 is
    // stored as 100000057.
    out.push_back({static_cast<int32_t>(n->NpcId) + 100000000, n->X - ViewLeft(), n->Y - ViewTop(), name});
  }
  return out;
}

std::string DOV_PhCamera::BuildRecord(uint8_t mode, const LocalDateTime& moment, uint32_t r) {
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : 0;
  const bool battle = kind == 2 && mode == 2 && CurrentFight != nullptr;
  const bool map = kind == 0 || (kind == 1 && mode == 1);
  if (!battle && !map) return std::string();
  std::vector<Entry> entries(5);
  // Ids and the map number are shifted by r squared, coordinates by r alone. With r = 7, id 1000
  // becomes 1049 and column 300 becomes 307 before scrambling.
  const int64_t rr = static_cast<int64_t>(r) * r;
  // r is stored with only the fixed pair applied, so a reader can recover it first and then undo
  // the other entries.
  entries[0] = {Scrambled(r, kEntry0[0]), Scrambled(mode, kEntry0[1]), IsSimplifiedChinese(0) ? 202 : 193,
                MomentText(moment)};
  entries[1].Text = GameLink != nullptr ? GameLink->RemoteAddress() : std::string();
  const std::vector<std::string> local = LocalIpv4Addresses();
  entries[2].Text = local.empty() ? std::string() : local.front();
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  const int64_t ox = own != nullptr ? own->X : 0, oy = own != nullptr ? own->Y : 0;
  const int64_t offX = GameScene != nullptr ? GameScene->WorldOffsetX : 0;
  const int64_t offY = GameScene != nullptr ? GameScene->WorldOffsetY : 0;
  // Entry 3 holds the position with the scene's world offset added, while entry 4 holds it
  // relative to the map view.
  entries[3] = {Scrambled((own != nullptr ? own->MapNumber : 0) + rr, kEntry3[0]), Scrambled(ox + offX + r, kEntry3[1]),
                Scrambled(oy + offY + r, kEntry3[2]), GameStage != nullptr ? GameStage->ServerTimeText : std::string()};
  const int32_t ownId = own != nullptr ? own->Id : 0;
  entries[4] = {Scrambled(ownId + rr, kColumns[0]), Scrambled(ox - ViewLeft() + r, kColumns[1]),
                Scrambled(oy - ViewTop() + r, kColumns[2]), own != nullptr ? CameraName(own->GetName()) : std::string()};
  auto entity = [&](int32_t id, int64_t x, int64_t y, const std::string& name) {
    return Entry{Scrambled(id + rr, kColumns[0]), Scrambled(x + r, kColumns[1]), Scrambled(y + r, kColumns[2]),
                 CameraName(name)};
  };
  if (battle) {
    TBX_Fight& f = *CurrentFight;
    // The index is rebuilt before DrawTable is read below. Each of the two counts is capped at
    // SlotCount.
    f.RebuildFighterIndex();
    const int32_t count = std::min<int32_t>(f.PeopleHighWater, TBX_Fight::SlotCount) +
                          std::min<int32_t>(f.NpcHighWater, TBX_Fight::SlotCount);
    for (int32_t i = 0; i < count; ++i) {
      const Human& h = f.DrawTable[i];
      if (h.InUse == 0 || h.Hidden != 0) continue;
      const Entry e = entity(h.CharId, h.Column, h.Row, h.ShortName.Str());
      // The own fighter replaces entry 4 instead of being added, so it appears once. The loop runs
      // on when the record is full, because the own fighter may still follow.
      if (h.CharId == ownId) {
        entries[4] = e;
      } else if (entries.size() < kEntries) {
        entries.push_back(e);
      }
    }
  } else {
    // No size test is needed here: 5 leading entries and at most 250 nearby ones stay below 256.
    for (const Entity& n : CollectNearby(kNearbyLimit)) entries.push_back(entity(n.Id, n.X, n.Y, n.Name));
  }
  std::string out;
  out.reserve(kRecordBytes);
  for (const Entry& e : entries) out += EntryBytes(e);
  // Unused entries become zero bytes, so twelve entries fill 444 bytes and the record still has
  // its full length.
  out.resize(kRecordBytes, '\0');
  return out;
}

bool DOV_PhCamera::WriteRecord(const std::filesystem::path& picture, uint8_t mode, const LocalDateTime& moment) {
  std::filesystem::path record = picture;
  record.replace_extension(".psf");
  const std::string bytes = BuildRecord(mode, moment, RandomBelow(30));
  std::ofstream f(record, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}
