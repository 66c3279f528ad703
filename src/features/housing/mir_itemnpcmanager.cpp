/*
 * Keeps the map's placed objects in a fixed set of slots, each owned by its slot, and loads the
 * pictures their kinds need. Server messages are unpacked here and become AddObject,
 * UpdateProgress or RemoveObject calls, which find an object by id and kind together. HighWater
 * bounds the scans, and FreeSlot and AddObject keep it one past the last used slot. Once a frame,
 * Update steps the objects and then removes castles whose effect has ended; QueueForDrawing hands
 * those near the camera to the map's draw list. Stalls also lay goods on the ground and mark their
 * holder, so adding and removing one touches three places.
 */
#include "features/housing/mir_itemnpcmanager.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_radar.h"
#include "features/events/mir_eventwindows.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "features/orgs/gk_orgmanager.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/dgl_dirtyword.h"
#include "res/item_table.h"
#include "res/soundform.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "res/gk_memsur.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

// Null whenever no list exists; FreeManager sets it back to null after the delete, so a second
// call returns at once.
TMir_ItemNpcManager* WorldObjectList = nullptr;

namespace {

// Without a message log the notice is dropped, so the message handlers can call this at any time.
void ListNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The goods of a stall lie on ten places around it; the row follows the
// stall kind (rows 1..6).
constexpr int32_t kGoodsPerStall = 10;
// Offsets in map pixels from the stall's position; LayStallGoods adds a further -115 and +25 to
// them.
struct GoodsPlace {
  int16_t Dx, Dy;
};
// The first index is the row from GoodsRowOfKind minus 1, the second the position of the item in
// the goods string. An eleventh place needs kGoodsPerStall raised as well, since that constant
// also caps how many goods are laid.
constexpr GoodsPlace kGoodsRows[6][kGoodsPerStall] = {
    {{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}},
    {{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}},
    {{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}},
    {{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}},
    {{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}},
    {{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}},
};

// The goods row of a stall kind, 0 for kinds without one.
int32_t GoodsRowOfKind(uint8_t kind) {
  // Kinds 3, 4, 6, 7 and 8 share row 3. The result counts from 1 so that 0 can mean "no row"; a
  // caller has to test for 0 before subtracting 1 to index the table.
  switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 5: return 4;
    case 9: return 5;
    case 10: return 6;
    case 3: case 4: case 6: case 7: case 8: return 3;
    default: return 0;
  }
}

// Indexed by light number. The lights are numbered from 1, so entry 0 only fills the gap, and the
// table is copied into LightX and LightY when the tree's pictures load.
constexpr uint16_t kLightOffsets[40][2] = {
    {0, 0},     {89, 1},    {99, 38},   {81, 44},   {116, 62},  {106, 72},  {93, 84},   {76, 89},
    {60, 99},   {131, 88},  {116, 103}, {104, 115}, {88, 123},  {66, 130},  {48, 135},  {35, 143},
    {147, 133}, {129, 143}, {114, 159}, {89, 171},  {66, 177},  {41, 181},  {17, 183},  {165, 164},
    {142, 180}, {122, 195}, {92, 208},  {63, 217},  {38, 223},  {11, 230},  {179, 210}, {158, 224},
    {135, 235}, {99, 250},  {73, 258},  {42, 261},  {14, 265},  {193, 247}, {173, 264}, {141, 274}};

// Each row holds two (dx, dy) pairs in map pixels. For ore and farm zones AddObject uses the first
// pair to place Cell2 and the second to place Cell3; the same rows are copied into OffsetTable.
constexpr int16_t kOffsetRows[6][4] = {{-40, -25, 50, -30}, {-40, -25, 40, 30}, {-40, 25, 40, 30},
                                       {-40, 25, 50, -30},  {-50, 0, 50, 0},    {0, -40, 0, 40}};

// The castle stage of a progress; above 120 the stage stays.
uint8_t CastleStage(uint8_t progress, uint8_t old) {
  // Each bound belongs to the lower stage: 20 is still stage 1 and 21 is stage 2. Stage 5 ends at
  // 99, so only a full 100 reaches stage 6.
  if (progress <= 20) return 1;
  if (progress <= 40) return 2;
  if (progress <= 60) return 3;
  if (progress <= 80) return 4;
  if (progress <= 99) return 5;
  if (progress <= 120) return 6;
  return old;
}

// The organisation name of a player the rosters know, else empty.
std::string OrgNameOf(uint32_t player) {
  // Empty has several meanings here: a missing table, an unknown player, or no organisation found
  // for him. UpdateProgress has to tell these apart with tests of its own.
  if (PlayerRoster == nullptr || OrgTable == nullptr) return {};
  const Tgk_Player* p = PlayerRoster->GetById(static_cast<int32_t>(player));
  if (p == nullptr) return {};
  const Tgk_Organization* org = OrgTable->GetByIndex(OrgTable->IndexOfId(p->OrgId));
  return org != nullptr ? org->Name : std::string();
}

// An unknown player gives an empty name, so a chat line built from it still appears, only without
// the writer.
std::string PlayerNameOf(uint32_t player) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(static_cast<int32_t>(player)) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

// Gives 0 while there is no character list, so comparisons with an owner's id simply fail for real
// ids.
uint32_t OwnId() { return MapCharacters != nullptr ? static_cast<uint32_t>(MapCharacters->OwnCharacter().Id) : 0; }

}  // namespace

// The caller takes ownership of the returned picture and puts it into a smart pointer. Colour 0 is
// made the transparent key; a picture that could not be loaded comes back as null and is passed on
// as it is.
Tgk_Mem8bit* TMir_ItemNpcManager::LoadPicture(const char* archive, const std::string& entry) {
  Tgk_Mem8bit* pic = LoadGamePicture(archive, entry);
  if (pic != nullptr) {
    pic->SetTransparent(1);
    pic->SetColorKey(0);
  }
  return pic;
}

// Clear runs while the global pointer is still set, and the pointer becomes null only after the
// delete, so later null tests see that the list is gone.
void TMir_ItemNpcManager::FreeManager() {
  if (WorldObjectList == nullptr) return;
  WorldObjectList->Clear();
  delete WorldObjectList;
  WorldObjectList = nullptr;
}

// Tells whether the kind's load has run since the last Clear, not whether each picture was found.
// An unknown kind reports false, and LoadPictures then falls through to its default and does
// nothing.
bool TMir_ItemNpcManager::IsLoaded(uint8_t kind) const {
  switch (kind) {
    case TMir_ItemNpc::Campfire: return CampfireLoaded != 0;
    case TMir_ItemNpc::WishTree: return TreeLoaded != 0;
    case TMir_ItemNpc::SandCastle: return CastleLoaded != 0;
    case TMir_ItemNpc::ResourceArea: return AreaLoaded != 0;
    case TMir_ItemNpc::Stall: return StallLoaded != 0;
    default: return false;
  }
}

// Loads a kind's pictures once; later calls return at the flag test until Clear resets it.
// AddObject does not load anything itself, which is why UpdateResourceAreas calls this before it
// adds an area.
void TMir_ItemNpcManager::LoadPictures(uint8_t kind) {
  if (IsLoaded(kind)) return;
  static constexpr const char* kNpc1 = "pic\\ItemNpc1.mrg";
  static constexpr const char* kNpc2 = "pic\\ItemNpc2.mrg";
  char name[32];
  switch (kind) {
    case TMir_ItemNpc::Campfire: {
      // The position in this list is the index into CampfirePictures, so the order must not change
      // without changing the users of that array.
      static constexpr const char* kNames[CampfirePictureCount] = {"bfire",  "mfire", "sfire", "gempty",
                                                                   "gother", "gfish", "gchick", "gpig"};
      for (size_t i = 0; i < CampfirePictureCount; ++i) CampfirePictures[i].reset(LoadPicture(kNpc1, kNames[i]));
      CampfireLoaded = 1;
      return;
    }
    case TMir_ItemNpc::WishTree:
      TreePicture.reset(LoadPicture(kNpc1, "XMasTree"));
      // Light pictures start at index 1, like the light numbers in LitLights, and TreeLights[0]
      // stays empty.
      for (int n = 1; n <= 39; ++n) {
        std::snprintf(name, sizeof name, "TL%02d", n);
        TreeLights[static_cast<size_t>(n)].reset(LoadPicture(kNpc1, name));
      }
      Snowmen[0].reset(LoadPicture(kNpc1, "snowpm4"));
      Snowmen[1].reset(LoadPicture(kNpc1, "snowpm5"));
      LitLights.clear();
      for (size_t n = 0; n < 40; ++n) LightX[n] = kLightOffsets[n][0], LightY[n] = kLightOffsets[n][1];
      TreeLoaded = 1;
      return;
    case TMir_ItemNpc::SandCastle:
      for (int s = 1; s <= 3; ++s)
        for (int p = 1; p <= 5; ++p) {
          // Style and picture number both count from 1 in the entry name and from 0 in the array:
          // style 2, picture 3 is "ksand23" and lands in CastlePictures[1][2].
          std::snprintf(name, sizeof name, "ksand%d%d", s, p);
          CastlePictures[static_cast<size_t>(s - 1)][static_cast<size_t>(p - 1)].reset(LoadPicture(kNpc2, name));
        }
      CastleEffects[0].reset(LoadPicture("pic\\KongFu.mrg", "012"));
      CastleEffects[1].reset(LoadPicture("pic\\KongFu6.mrg", "374"));
      CastleEffects[2].reset(LoadPicture("pic\\KongFu.mrg", "014"));
      CastleLoaded = 1;
      return;
    case TMir_ItemNpc::ResourceArea: {
      static constexpr const char* kOres[] = {"sun", "moon", "star"};
      static constexpr const char* kTrees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
      static constexpr const char* kFish[] = {"yfish", "rfish", "bfish"};
      static constexpr const char* kSeeds[] = {"rSeed", "ySeed", "bSeed"};
      // The resource pictures are stored from index 1, matching variants that count from 1; index
      // 0 stays empty.
      for (size_t i = 0; i < 3; ++i) OrePictures[i + 1].reset(LoadPicture(kNpc1, kOres[i]));
      for (size_t i = 0; i < 6; ++i) TreePictures[i + 1].reset(LoadPicture(kNpc1, kTrees[i]));
      for (size_t i = 0; i < 3; ++i) FishPictures[i + 1].reset(LoadPicture(kNpc1, kFish[i]));
      for (size_t i = 0; i < 3; ++i) SeedPictures[i + 1].reset(LoadPicture(kNpc2, kSeeds[i]));
      for (size_t r = 0; r < 6; ++r)
        for (size_t c = 0; c < 4; ++c) OffsetTable[r][c] = kOffsetRows[r][c];
      AreaLoaded = 1;
      return;
    }
    case TMir_ItemNpc::Stall:
      for (int k = 1; k <= 20; ++k) {
        // Two name series share one array: 1 to 10 become "Vendor01" to "Vendor10", 11 to 20
        // become "goods11" to "goods20". Index 0 stays empty.
        std::snprintf(name, sizeof name, k <= 10 ? "Vendor%02d" : "goods%02d", k);
        StallPictures[static_cast<size_t>(k)].reset(LoadPicture(kNpc2, name));
      }
      StallSign.reset(LoadPicture(kNpc2, "Vendor22"));
      StallLoaded = 1;
      return;
    default:
      return;
  }
}

// Drops the objects and the pictures together. Counters and loaded flags have to be reset along
// with them: a flag left at 1 would make LoadPictures return early and leave the kind without
// pictures.
void TMir_ItemNpcManager::Clear() {
  for (auto& slot : Objects) slot.reset();
  LiveCount = 0;
  HighWater = 0;
  for (auto& p : CampfirePictures) p.reset();
  TreePicture.reset();
  for (auto& p : TreeLights) p.reset();
  for (auto& p : Snowmen) p.reset();
  for (auto& style : CastlePictures)
    for (auto& p : style) p.reset();
  for (auto& p : CastleEffects) p.reset();
  for (auto* set : {&OrePictures, &FishPictures, &SeedPictures})
    for (auto& p : *set) p.reset();
  for (auto& p : TreePictures) p.reset();
  for (auto& p : StallPictures) p.reset();
  StallSign.reset();
  // These go back to 0 so that the next LoadPictures call for a kind reads its pictures again.
  CampfireLoaded = TreeLoaded = CastleLoaded = AreaLoaded = StallLoaded = 0;
  LitLights.clear();
  ChaseRunning = ChaseDirection = 0;
  FinishedCastles.clear();
}

// Scans up to HighWater and skips the holes left by freed slots. Should the same id and kind have
// been added twice, the one in the lower slot is found.
int32_t TMir_ItemNpcManager::IndexOfId(uint32_t id, uint8_t kind) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const auto& o = Objects[static_cast<size_t>(i)];
    if (o && o->Id == id && o->Kind == kind) return i;
  }
  return -1;
}

// Accepts any index and answers null for -1, so the results of IndexOfId and AddObject can be
// passed in without a test. Null also means an empty slot.
TMir_ItemNpc* TMir_ItemNpcManager::GetByIndex(int32_t index) const {
  if (index < 0 || index >= Slots) return nullptr;
  return Objects[static_cast<size_t>(index)].get();
}

// Puts a new object into the lowest free slot and returns that slot, or -1 when all are taken. The
// given point means something different for each kind, and the switch turns it into the picture
// corner and the depth-sorting point. An object with the same id and kind is not looked for, so a
// repeated add makes a second one.
int32_t TMir_ItemNpcManager::AddObject(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t variant,
                                       uint8_t value) {
  int32_t slot = -1;
  for (int32_t i = 0; i < Slots && slot < 0; ++i)
    if (!Objects[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  auto o = std::make_unique<TMir_ItemNpc>(kind);
  o->Id = id;
  o->Variant = variant;
  o->Value = value;
  switch (kind) {
    case TMir_ItemNpc::Campfire:
      o->X = x - 52, o->Y = y - 76;
      o->AnchorX = x, o->AnchorY = y;
      // Derives the light kind from the fire size: size 0 gives 2, size 1 gives 3, size 2 gives 1,
      // and any other value, such as 255 for no fire, gives 2.
      o->Stage = value == 0 ? 2 : value == 1 ? 3 : value == 2 ? 1 : 2;
      break;
    case TMir_ItemNpc::WishTree:
      o->X = x, o->Y = y;
      o->AnchorX = x + 110, o->AnchorY = y + 320;
      // The seconds since the last wish arrive split over two bytes and are joined here: 255 and
      // 45 give 300. AddWishTree does the splitting.
      o->Number = static_cast<int16_t>(variant + value);
      break;
    case TMir_ItemNpc::SandCastle:
      o->X = x - 40, o->Y = y - 146;
      // In terms of the given point the anchor is (x + 12, y - 70), because it is counted from the
      // shifted picture corner.
      o->AnchorX = o->X + 52, o->AnchorY = o->Y + 76;
      o->Stage = CastleStage(value, 0);
      // The name is taken once, when the castle is added. If the owner is not in the roster at
      // that moment the text stays empty, and UpdateProgress later compares against that empty
      // text.
      o->Text = OrgNameOf(id);
      break;
    case TMir_ItemNpc::ResourceArea: {
      // Turns map pixels into a 16-pixel walk cell by integer division, so 484 becomes cell 30,
      // and marks the cell as set.
      const auto cell = [](int32_t px, int32_t py) {
        return TMir_ItemNpc::Cell{static_cast<int16_t>(px / 16), static_cast<int16_t>(py / 16), true};
      };
      switch (value) {
        case TMir_ItemNpc::TreeZone:
          o->X = x - 96, o->Y = y - 220;
          o->AnchorX = o->X, o->AnchorY = o->Y + 235;
          o->OffsetRow = 0;
          // A tree blocks around its trunk only. For a point (500, 400) the picture starts at
          // (404, 180), the trunk lies at (484, 388) and Cell1 becomes (30, 24).
          o->Cell1 = cell(o->X + 80, o->Y + 208);
          break;
        case TMir_ItemNpc::FishZone:
          o->X = x - 32, o->Y = y - 25;
          // A fish zone sets no cells, so it never blocks walking.
          o->AnchorX = o->X + 32, o->AnchorY = o->Y;
          o->OffsetRow = 2;
          o->FrameInterval = 250;
          break;
        default: {
          o->X = x - 25, o->Y = y - 32;
          o->AnchorX = o->X, o->AnchorY = o->Y + 32;
          o->OffsetRow = value == TMir_ItemNpc::OreZone ? 2 : 0;
          const int16_t* row = kOffsetRows[o->OffsetRow];
          // Only ore and farm zones get three blocking cells; another zone value is placed the
          // same way but blocks nothing. An ore zone at (500, 400) uses row 2: its cells come from
          // (500, 400), (460, 425) and (540, 430), giving (31, 25), (28, 26) and (33, 26).
          if (value == TMir_ItemNpc::OreZone || value == TMir_ItemNpc::FarmZone) {
            o->Cell1 = cell(x, y);
            o->Cell2 = cell(x + row[0], y + row[1]);
            o->Cell3 = cell(x + row[2], y + row[3]);
          }
          break;
        }
      }
      break;
    }
    case TMir_ItemNpc::Stall:
      o->X = x - 140, o->Y = y - 70;
      o->AnchorX = o->X, o->AnchorY = o->Y;
      // The sign offsets are counted from the picture corner at first. A stall kind not listed
      // keeps (0, 0).
      switch (variant) {
        case 1: o->SignX = 140, o->SignY = -42; break;
        case 2: o->SignX = 162, o->SignY = -26; break;
        case 4: case 5: o->SignX = 174, o->SignY = -50; break;
        case 6: o->SignX = 172, o->SignY = -47; break;
        case 9: o->SignX = 150, o->SignY = -30; break;
        case 10: o->SignX = 168, o->SignY = -57; break;
        case 3: case 7: case 8: o->SignX = 151, o->SignY = -46; break;
        default: break;
      }
      // Makes the offset a map position. A pair left at (0, 0) stays so instead of becoming the
      // picture corner. For kind 1 at (500, 400) the corner is (360, 330) and the sign ends at
      // (500, 288).
      if (o->SignX != 0 || o->SignY != 0) o->SignX += o->X, o->SignY += o->Y;
      break;
    default:
      o->X = x, o->Y = y;
      o->AnchorX = x, o->AnchorY = y;
      break;
  }
  Objects[static_cast<size_t>(slot)] = std::move(o);
  ++LiveCount;
  // The slot is the first free one, so it lies either in a hole below HighWater or exactly at it;
  // only the second case extends the range to scan.
  if (slot == HighWater) ++HighWater;
  return slot;
}

// The index must name an occupied slot, since LiveCount is lowered without a test. HighWater then
// moves back over all trailing empty slots: with slots 0 to 2 used, freeing 1 leaves it at 3, and
// freeing 2 afterwards takes it to 1.
void TMir_ItemNpcManager::FreeSlot(int32_t index) {
  Objects[static_cast<size_t>(index)].reset();
  --LiveCount;
  while (HighWater > 0 && !Objects[static_cast<size_t>(HighWater - 1)]) --HighWater;
}

void TMir_ItemNpcManager::RemoveObject(uint32_t id, uint8_t kind) {
  const int32_t index = IndexOfId(id, kind);
  if (index < 0) return;
  // A castle that is playing its finishing effect stays, so a removal message arriving meanwhile
  // does not cut the effect short.
  if (kind == TMir_ItemNpc::SandCastle && Objects[static_cast<size_t>(index)]->Finishing != 0) return;
  FreeSlot(index);
}

// Sets the new progress and, once the threshold is reached, may start the finishing effect. An
// unknown object is ignored.
void TMir_ItemNpcManager::UpdateProgress(uint8_t kind, uint32_t id, uint8_t threshold, uint8_t progress) {
  TMir_ItemNpc* o = GetByIndex(IndexOfId(id, kind));
  if (o == nullptr) return;
  // Must come before Value is overwritten, as it needs the old progress: going from 40 to 55 gives
  // 15. A falling progress gives a negative number.
  o->Number = static_cast<int16_t>(static_cast<int32_t>(progress) - o->Value);
  o->Value = progress;
  o->Stage = CastleStage(progress, o->Stage);
  if (progress < threshold) return;
  // A castle of another organisation finishes by its progress; the own
  // organisation's waits for the completion message.
  const std::string own = OrgNameOf(OwnId());
  // A name that is not empty proves that both tables exist, because OrgNameOf needs them. An empty
  // one proves nothing, so the tables are tested here before the next lines use them.
  if (own.empty() && (PlayerRoster == nullptr || OrgTable == nullptr)) return;
  const Tgk_Player* me = PlayerRoster->GetById(static_cast<int32_t>(OwnId()));
  // A player without a known organisation never starts the effect through progress; for him it
  // starts with message 95.
  if (me == nullptr || OrgTable->IndexOfId(me->OrgId) < 0) return;
  if (own != o->Text) o->Finishing = 1;
}

void TMir_ItemNpcManager::SetCampfireFood(uint32_t id, uint8_t food) {
  // The message says 0 for no food, while the object keeps 255 for it.
  if (TMir_ItemNpc* o = GetByIndex(IndexOfId(id, TMir_ItemNpc::Campfire))) o->Variant = food == 0 ? 255 : food;
}

void TMir_ItemNpcManager::SetCampfireFire(uint32_t id, uint8_t size) {
  if (TMir_ItemNpc* o = GetByIndex(IndexOfId(id, TMir_ItemNpc::Campfire))) {
    o->Value = size;
    o->Stage = size == 1 ? 3 : 1;
  }
}

// The message gives the foot of the tree, and AddObject wants the picture corner, hence the shift
// by -110 and -290. After AddObject's own offsets the depth point is (x, y + 30).
void TMir_ItemNpcManager::AddWishTree(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t id = r.U16();
  const int32_t x = r.U16(), y = r.U16();
  const uint16_t s = r.U16();
  // Two bytes carry at most 510 seconds.
  if (s > 510) throw RangeError("wish tree: seconds above 510");
  // The seconds are split so that variant + value gives them back: 200 becomes 200 + 0 and 300
  // becomes 255 + 45. Zero seconds keeps the start values, 255 + 46 = 301, which lies just past
  // the 300 below which the lights run.
  uint8_t variant = 255, value = 46;
  if (s >= 1 && s <= 255) variant = static_cast<uint8_t>(s), value = 0;
  if (s >= 256) value = static_cast<uint8_t>(s - 255);
  AddObject(id, TMir_ItemNpc::WishTree, x - 110, y - 290, variant, value);
}

void TMir_ItemNpcManager::AddWish(const std::string& payload) {
  const uint32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  // The tree's id is the map number, so a wish reaches only the tree of the current map and is
  // dropped if that map has none.
  TMir_ItemNpc* tree = GetByIndex(IndexOfId(map, TMir_ItemNpc::WishTree));
  if (tree == nullptr) return;
  MessageReader r(payload);
  const uint32_t writer = static_cast<uint32_t>(r.I32());
  // Another player's words: markup and broken characters are dropped, and
  // a wish with a forbidden word is not shown.
  const std::string text = PlainPlayerText(r.Rest());
  if (DirtyWords != nullptr && DirtyWords->ContainsDirtyWord(text)) return;
  const std::string name = PlayerNameOf(writer);
  if (GameScene != nullptr)
    GameScene->LaunchLetterFirework(tree->X + 85 + static_cast<int32_t>(RandomBelow(30)),
                                tree->Y + 270 + static_cast<int32_t>(RandomBelow(60)), text);
  if (OwnRole != nullptr) OwnRole->RemoveItem(58108, 0, 0, 200);
  // Restarts the count of seconds since the last wish, which brings the tree's lights on again.
  tree->Number = 1;
  if (MessageLog != nullptr) MessageLog->AddChatLine("<圣诞心愿>" + name + ":" + text, 14, -1, true);
}

void TMir_ItemNpcManager::HandleSandCastleMessage(uint8_t sub, const std::string& payload) {
  MessageReader r(payload);
  switch (sub) {
    case 90:
      // One record takes 10 bytes: owner 4, x and y 2 each, style and progress 1 each. A shorter
      // rest at the end is left unread.
      while (r.Has(10)) {
        const uint32_t owner = static_cast<uint32_t>(r.I32());
        const int32_t x = r.U16(), y = r.U16();
        const uint8_t style = r.U8(), progress = r.U8();
        AddObject(owner, TMir_ItemNpc::SandCastle, x, y, style, progress);
      }
      return;
    case 91: {
      const uint32_t owner = static_cast<uint32_t>(r.I32());
      UpdateProgress(TMir_ItemNpc::SandCastle, owner, 100, r.U8());
      return;
    }
    case 92: {
      const uint32_t owner = static_cast<uint32_t>(r.I32());
      const int32_t x = r.U16(), y = r.U16();
      const uint8_t style = r.U8();
      // A new castle starts at 15 percent, which is stage 1.
      AddObject(owner, TMir_ItemNpc::SandCastle, x, y, style, 15);
      if (owner == OwnId() && GameCursor != nullptr) GameCursor->CancelHeld();
      return;
    }
    case 93:
      RemoveObject(static_cast<uint32_t>(r.I32()), TMir_ItemNpc::SandCastle);
      return;
    case 94:
      if (r.U8() == 1) {
        if (OwnRole != nullptr) OwnRole->RemoveItem(63012, 0, 0, 200);
      } else {
        ListNotice("堆沙堡失败");
      }
      return;
    case 95: {
      const uint32_t owner = static_cast<uint32_t>(r.I32());
      const uint32_t total = static_cast<uint32_t>(r.I32());
      // Sets the effect going whatever the castle's organisation or progress. The sound and the
      // chat line follow even when the castle is not in the list.
      if (TMir_ItemNpc* castle = GetByIndex(IndexOfId(owner, TMir_ItemNpc::SandCastle))) castle->Finishing = 1;
      if (owner == OwnId()) PlayEffectSound("sg16", true);
      const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(static_cast<int32_t>(owner)) : nullptr;
      if (p != nullptr && MessageLog != nullptr)
        MessageLog->AddChatLine("<沙堡讯息>" + p->GetName() + "堆好沙堡，目前组织累计沙堡数为" +
                                    std::to_string(total / 100) + "个",
                                14, -1, true);
      return;
    }
    default:
      return;
  }
}

// Maps an item id to a picture number from 1 to 14; ids outside the ranges, including the gaps
// such as 59031 to 59033, give 1. Numbers 5 and 7 are left out on purpose of the tree pairs:
// UpdateResourceAreas picks one of two pictures for each tree range.
uint8_t TMir_ItemNpcManager::AreaPictureOfItem(uint16_t item) {
  struct Range {
    uint16_t Lo, Hi;
    uint8_t Picture;
  };
  static constexpr Range kRanges[] = {{59001, 59030, 1},  {59034, 59063, 2},  {59067, 59096, 3},
                                      {59301, 59330, 4},  {59334, 59363, 6},  {59367, 59396, 8},
                                      {59501, 59510, 9},  {59511, 59520, 10}, {59521, 59530, 11},
                                      {59601, 59630, 12}, {59634, 59663, 13}, {59667, 59696, 14}};
  for (const Range& r : kRanges)
    if (item >= r.Lo && item <= r.Hi) return r.Picture;
  return 1;
}

void TMir_ItemNpcManager::UpdateResourceAreas(const std::string& payload) {
  MessageReader r(payload);
  // One record takes 13 bytes: item 2, owner 4, area 2, x and y 2 each, action 1.
  while (r.Has(13)) {
    const uint16_t item = r.U16();
    const uint32_t owner = static_cast<uint32_t>(r.I32());
    const uint16_t area = r.U16();
    const int32_t x = r.U16(), y = r.U16();
    const uint8_t action = r.U8();
    // Runs before the action is looked at, so any record for the own area closes the radar window
    // showing it.
    if (owner == OwnId() && RadarWindow != nullptr && RadarWindow->AreaId == area) Tqel_Radar::CloseForm();
    if (action == 1) {
      const uint8_t n = AreaPictureOfItem(item);
      uint8_t zone = TMir_ItemNpc::OreZone, variant = n;
      if (n >= 4 && n <= 8) {
        zone = TMir_ItemNpc::TreeZone;
        // Each tree range has two pictures. Numbers 4, 6 and 8 become 1, 3 and 5, and the random 0
        // or 1 chooses between the two of the pair, so 6 gives 3 or 4.
        variant = static_cast<uint8_t>(n - 3 + RandomBelow(2));
      } else if (n >= 9 && n <= 11) {
        zone = TMir_ItemNpc::FishZone;
      } else if (n >= 12) {
        zone = TMir_ItemNpc::FarmZone;
        variant = static_cast<uint8_t>(n - 11);
      }
      LoadPictures(TMir_ItemNpc::ResourceArea);
      const int32_t slot = AddObject(area, TMir_ItemNpc::ResourceArea, x, y, variant, zone);
      // With all slots taken AddObject returns -1, GetByIndex gives null, and the area is left out
      // without further effect.
      if (TMir_ItemNpc* o = GetByIndex(slot)) {
        o->AreaItem = item;
        o->OwnerId = owner;
        const uint16_t index = ItemIdIndex[item];
        if (index < ItemTable.size()) o->Text = ItemTable[index].Name();
      }
    } else if (action == 2) {
      // Zero stands for having no area, so a record for area 0 must not match an idle player.
      const bool ownWork = OwnRole != nullptr && area != 0 && OwnRole->AuthorisedArea == area;
      const bool skillWork = AdvancedSkillState != nullptr && area != 0 && AdvancedSkillState->WorkArea == area;
      if (ownWork || skillWork) {
        // The work ends at once: idle work state, plain cursor, no running
        // work on the scene and no automatic cycle left to send its next step.
        if (OwnRole != nullptr) OwnRole->AuthorisedArea = 0;
        if (AdvancedSkillState != nullptr) AdvancedSkillState->SetWorkState(1);
        if (GameCursor != nullptr) {
          GameCursor->SetMode(0);
          GameCursor->ClickPending = 0;
        }
        if (GameScene != nullptr) GameScene->WorkRunning = 0;
        if (AdvancedSkillState != nullptr) AdvancedSkillState->EndActivity();
        ListNotice("你的工作区已被回收了");
        if (OwnRole != nullptr) OwnRole->AutoWorkState = 0;
      }
      RemoveObject(area, TMir_ItemNpc::ResourceArea);
    }
  }
}

void TMir_ItemNpcManager::LayStallGoods(uint32_t owner, int32_t x, int32_t y, uint8_t stallKind,
                                        const std::string& goods) {
  if (GroundItems == nullptr) return;
  // A stall kind without a goods row lays nothing.
  const int32_t row = GoodsRowOfKind(stallKind);
  if (row == 0) return;
  // Three bytes make one item; an incomplete rest is ignored, as are items beyond the tenth.
  const size_t n = std::min<size_t>(goods.size() / 3, kGoodsPerStall);
  for (size_t k = 0; k < n; ++k) {
    const auto kindByte = static_cast<uint8_t>(goods[3 * k]);
    // The low byte comes first. The inner casts to uint8_t keep a byte of 128 or more from being
    // sign-extended and spoiling the combined number.
    const auto item =
        static_cast<uint16_t>(static_cast<uint8_t>(goods[3 * k + 1]) | static_cast<uint8_t>(goods[3 * k + 2]) << 8);
    const GoodsPlace& at = kGoodsRows[row - 1][k];
    // For row 1, place 0 and a stall at (500, 400) this gives (432, 438). Clamping keeps a place
    // near the map's edge from wrapping around when it is cut to 16 bits.
    const int32_t gx = std::clamp(x + at.Dx - 115, 0, 0xFFFF), gy = std::clamp(y + at.Dy + 25, 0, 0xFFFF);
    GroundItems->AddItem(item, 0, static_cast<uint16_t>(gx), static_cast<uint16_t>(gy), 200,
                         static_cast<int32_t>(owner), static_cast<uint8_t>(kindByte + 20));
  }
}

void TMir_ItemNpcManager::AddStallWithGoods(uint32_t owner, int32_t x, int32_t y, uint8_t stallKind, uint8_t value,
                                            const std::string& goods) {
  LayStallGoods(owner, x, y, stallKind, goods);
  // The goods use the message's position and the stall one 60 pixels lower; with AddObject's shift
  // the picture corner ends at (x - 140, y - 10).
  AddObject(owner, TMir_ItemNpc::Stall, x, y + 60, stallKind, value);
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(static_cast<int32_t>(owner)) : nullptr;
  // The stall and its goods are already in place by now, so an unknown holder only means that no
  // character is marked.
  if (man == nullptr) return;
  // A holder not yet marked takes the mark and the server's action state 4
  // (the state of a character set up on the map).
  if ((man->StateFlags & 0x08) == 0) {
    man->StateFlags |= 0x08;
    man->ActionState = 4;
  }
  man->StallSignPresent = 1;
}

void TMir_ItemNpcManager::AddStallWithTalk(uint32_t owner, int32_t x, int32_t y, uint8_t stallKind, uint8_t value,
                                           const std::string& goods) {
  LayStallGoods(owner, x, y, stallKind, goods);
  const int32_t slot = AddObject(owner, TMir_ItemNpc::Stall, x, y + 60, stallKind, value);
  if (TMir_ItemNpc* o = GetByIndex(slot)) {
    // Copies the shared talk record as it stands now, so it has to be filled for this owner before
    // the call.
    o->TalkLines = StallTalkRecord.TalkLines;
    o->TalkCount = StallTalkRecord.TalkCount;
    o->TalkIndex = StallTalkRecord.TalkIndex;
    o->TalkTick = StallTalkRecord.TalkTick;
    o->TalkColour = StallTalkRecord.TalkColour;
    o->OwnerName = StallTalkRecord.OwnerName;
  }
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(static_cast<int32_t>(owner)) : nullptr;
  if (man != nullptr) man->StateFlags |= 0x08;
}

// Undoes both ways of adding a stall: the object, the goods laid under the owner's id, and the
// holder's mark. A holder without the mark ends the method early, so his sign and the control bar
// are left as they were.
void TMir_ItemNpcManager::RemoveStall(uint32_t owner) {
  RemoveObject(owner, TMir_ItemNpc::Stall);
  if (GroundItems != nullptr) GroundItems->RemoveItem(static_cast<int32_t>(owner), -1);
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(static_cast<int32_t>(owner)) : nullptr;
  if (man == nullptr || (man->StateFlags & 0x08) == 0) return;
  man->StateFlags = static_cast<uint8_t>(man->StateFlags & ~0x08);
  man->StallSignPresent = 0;
  if (owner == OwnId() && ControlBar != nullptr) ControlBar->StallOpen = 0;
}

bool TMir_ItemNpcManager::IsRoastable(uint16_t item) {
  return (item >= 44051 && item <= 44067) || (item >= 44252 && item <= 44269) || item == 44212 || item == 44270 ||
         item == 44354 || item == 44355;
}

// Checks the item first, so one that cannot be roasted is never sent. The request takes 9 bytes,
// each number with its low byte first: campfire 4, item 2, second key 2, extra 1. Item 44051, or
// 0xAC13, goes out as 13 AC.
void TMir_ItemNpcManager::RequestRoast(uint32_t campfire, uint16_t item, uint16_t secondKey, uint8_t extra) {
  if (!IsRoastable(item)) {
    ListNotice("此物品不能烤");
    return;
  }
  std::string data;
  for (int i = 0; i < 4; ++i) data += static_cast<char>(campfire >> (8 * i) & 0xFF);
  data += static_cast<char>(item & 0xFF);
  data += static_cast<char>(item >> 8);
  data += static_cast<char>(secondKey & 0xFF);
  data += static_cast<char>(secondKey >> 8);
  data += static_cast<char>(extra);
  if (GameSender != nullptr) GameSender->SendGameTableCommand(20, data);
}

bool TMir_ItemNpcManager::HitsObject(int32_t x, int32_t y, uint8_t) const {
  // The box is given by its centre and half sizes; the left and top edges belong to it, the right
  // and bottom ones do not.
  const auto inBox = [x, y](int32_t cx, int32_t cy, int32_t hw, int32_t hh) {
    return x >= cx - hw && x < cx + hw && y >= cy - hh && y < cy + hh;
  };
  for (int32_t i = 0; i < HighWater; ++i) {
    const TMir_ItemNpc* o = Objects[static_cast<size_t>(i)].get();
    if (o == nullptr) continue;
    if (o->Kind == TMir_ItemNpc::SandCastle && inBox(o->X + 65, o->Y + 65, 100, 100)) return true;
    if (o->Kind == TMir_ItemNpc::ResourceArea && o->Value == TMir_ItemNpc::OreZone &&
        inBox(o->X + 30, o->Y + 40, 90, 40))
      return true;
    if (o->Kind == TMir_ItemNpc::Stall) {
      // For a stall it is not the point that is tested but an area of 250 by 150 pixels, centred
      // on x and reaching down from y. It hits when it overlaps the stall's own area; areas that
      // merely share an edge do not count.
      const Rect a{o->X + 15, o->Y + 10, o->X + 265, o->Y + 140}, b{x - 125, y, x + 125, y + 150};
      if (std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom))
        return true;
    }
  }
  return false;
}

bool TMir_ItemNpcManager::IsBlockedAt(int32_t cellX, int32_t cellY) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TMir_ItemNpc* o = Objects[static_cast<size_t>(i)].get();
    if (o == nullptr || o->Kind != TMir_ItemNpc::ResourceArea) continue;
    // Each set cell blocks a patch five cells wide and two high that starts at it: cell (30, 24)
    // blocks columns 30 to 34 in rows 24 and 25. Unset cells must be skipped, or they would block
    // the map's corner.
    for (const TMir_ItemNpc::Cell* c : {&o->Cell1, &o->Cell2, &o->Cell3})
      if (c->Set && cellX >= c->X && cellX < c->X + 5 && cellY >= c->Y && cellY < c->Y + 2) return true;
  }
  return false;
}

void TMir_ItemNpcManager::QueueForDrawing(int32_t cameraX, int32_t cameraY) {
  if (MapView == nullptr || GameScene == nullptr) return;
  if (GameScene->SceneKind != 0 && GameScene->SceneKind != 1) return;
  // The test uses the depth point, not the picture, so the window reaches well past the visible
  // 800 by 490 map area. Otherwise an object would vanish while part of its picture is still in
  // view.
  const Rect window{cameraX - 150, cameraY - 150, cameraX + 950, cameraY + 690};
  for (int32_t i = 0; i < HighWater; ++i) {
    TMir_ItemNpc* o = Objects[static_cast<size_t>(i)].get();
    if (o == nullptr || !window.Contains(o->AnchorX, o->AnchorY)) continue;
    MapView->AddToDrawList(o, Tgk_MapCtrl::DrawWorldObject, 0, o->AnchorX, o->AnchorY);
  }
}

void TMir_ItemNpcManager::Update(uint32_t now) {
  // The objects' own steps fill this list during the scan below, so it has to start empty.
  FinishedCastles.clear();
  for (int32_t i = 0; i < HighWater; ++i)
    if (TMir_ItemNpc* o = Objects[static_cast<size_t>(i)].get()) o->Update(now);
  // A castle whose effect ended goes after the scan, never during it.
  for (uint32_t id : FinishedCastles) RemoveObject(id, TMir_ItemNpc::SandCastle);
  FinishedCastles.clear();
  // The hovered pointer is only compared with the addresses of live objects and never followed, so
  // it does not matter if its object was just removed.
  const void* hovered = GameMenuHandler != nullptr ? static_cast<void*>(GameMenuHandler->Hover()) : GameHover.hovered;
  bool overObject = false;
  for (int32_t i = 0; i < HighWater && !overObject; ++i) {
    const TMir_ItemNpc* o = Objects[static_cast<size_t>(i)].get();
    // The cast to the base class comes first because the hover side holds base pointers, and the
    // base part need not share the address of the whole object.
    overObject = o != nullptr && static_cast<const void*>(static_cast<const HoverObject*>(o)) == hovered;
  }
  // Without an object under the mouse, mode 52 falls back to 51. This comes after the removals, so
  // a cursor over an object that has just gone is covered too.
  if (!overObject && GameCursor != nullptr && GameCursor->Mode == 52) GameCursor->SetMode(51);
  if (BarbecueWindow && GetByIndex(BarbecueWindow->CampfireSlot) == nullptr) BarbecueWindow->Close();
}

// Chooses the next light pattern. Three values of c start a chase that StepLightChase then moves
// along; the others light c + 1 random numbers, which may repeat, so fewer different lights can be
// lit.
void TMir_ItemNpcManager::RandomLights() {
  LitLights.clear();
  const uint32_t c = RandomBelow(39);
  if (c == 1 || c == 11 || c == 21) {
    const uint32_t r = RandomBelow(40);
    // True for an even r: the chase then starts at light 39 and runs down, otherwise it starts at
    // 1 and runs up.
    if ((r + 1) % 2 == 1) {
      LitLights.push_back("39");
      ChaseDirection = 2;
    } else {
      LitLights.push_back("1");
      ChaseDirection = 1;
    }
    ChaseRunning = 1;
    return;
  }
  for (uint32_t i = 0; i < c + 1; ++i) LitLights.push_back(std::to_string(RandomBelow(39) + 1));
}

// Moves the chase by one light. The first entry of LitLights is its only record of position, so
// the order inside the list matters. Upwards, 1 leads to 2, 3, 4 and then 3, 4, 5; downwards, 39
// leads to 38, 39, 40 and then 37, 38, 39.
void TMir_ItemNpcManager::StepLightChase() {
  const int32_t n = LitLights.empty() ? 0 : std::atoi(LitLights[0].c_str());
  if (ChaseDirection == 1) {
    if (n >= 40) {
      ChaseRunning = ChaseDirection = 0;
      return;
    }
    LitLights = {std::to_string(n + 1), std::to_string(n + 2), std::to_string(n + 3)};
  } else {
    // An empty list counts as 0 and so ends a downward chase here instead of producing negative
    // light numbers.
    if (n < 2) {
      ChaseRunning = ChaseDirection = 0;
      return;
    }
    LitLights = {std::to_string(n - 1), std::to_string(n), std::to_string(n + 1)};
  }
}
