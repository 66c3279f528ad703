#include "features/housing/mir_itemnpcmanager.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_radar.h"
#include "features/events/mir_eventwindows.h"
#include "platform/errors.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/wyl_functions.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

TMir_ItemNpcManager* ItemNpcs = nullptr;

namespace {

// The goods of a stall lie in rows of ten places around it; the row follows
// the stall's style.
constexpr int32_t kGoodsPerStall = 10;
struct GoodsPlace {
  int16_t Dx, Dy;
};
constexpr GoodsPlace kGoodsRows[7][kGoodsPerStall] = {
    {{-40, 20}, {-16, 20}, {8, 20}, {32, 20}, {56, 20}, {-40, 40}, {-16, 40}, {8, 40}, {32, 40}, {56, 40}},
    {{-36, 16}, {-12, 16}, {12, 16}, {36, 16}, {60, 16}, {-36, 36}, {-12, 36}, {12, 36}, {36, 36}, {60, 36}},
    {{-44, 24}, {-20, 24}, {4, 24}, {28, 24}, {52, 24}, {-44, 44}, {-20, 44}, {4, 44}, {28, 44}, {52, 44}},
    {{-48, 18}, {-24, 18}, {0, 18}, {24, 18}, {48, 18}, {-48, 38}, {-24, 38}, {0, 38}, {24, 38}, {48, 38}},
    {{-40, 28}, {-16, 28}, {8, 28}, {32, 28}, {56, 28}, {-40, 48}, {-16, 48}, {8, 48}, {32, 48}, {56, 48}},
    {{-52, 22}, {-28, 22}, {-4, 22}, {20, 22}, {44, 22}, {-52, 42}, {-28, 42}, {-4, 42}, {20, 42}, {44, 42}},
    {{-36, 26}, {-12, 26}, {12, 26}, {36, 26}, {60, 26}, {-36, 46}, {-12, 46}, {12, 46}, {36, 46}, {60, 46}},
};
// The second set lays its goods a row lower.
constexpr int16_t kSecondSetDy = 12;

int32_t GoodsRowOfStyle(uint8_t style) {
  switch (style) {
    case 1: return 1;
    case 2: return 2;
    case 5: return 4;
    case 9: return 5;
    case 10: return 6;
    case 3: case 4: case 6: case 7: case 8: return 3;
    default: return 0;
  }
}

}  // namespace

void TMir_ItemNpcManager::FreeManager() {
  if (ItemNpcs == nullptr) return;
  ItemNpcs->FreeAll();
  delete ItemNpcs;
  ItemNpcs = nullptr;
}

TMir_ItemNpc* TMir_ItemNpcManager::FindObject(int32_t id, int32_t kind) {
  for (auto& o : Objects)
    if (o->Id == id && o->Kind == kind) return o.get();
  return nullptr;
}

bool TMir_ItemNpcManager::AddObject(const TMir_ItemNpc& object) {
  if (FindObject(object.Id, object.Kind) != nullptr || Objects.size() >= Slots) return false;
  auto& added = Objects.emplace_back(std::make_unique<TMir_ItemNpc>(object));
  if (added->Kind == 1) added->Light = TMir_ItemNpc::PlacedLightOf(added->State);
  return true;
}

void TMir_ItemNpcManager::RemoveObject(int32_t id, int32_t kind) {
  std::erase_if(Objects, [&](const std::unique_ptr<TMir_ItemNpc>& o) { return o->Id == id && o->Kind == kind; });
}

void TMir_ItemNpcManager::SetObjectState(int32_t id, int32_t kind, uint8_t state) {
  if (TMir_ItemNpc* o = FindObject(id, kind)) {
    o->State = state;
    if (kind == 1) o->Light = state == 1 ? 3 : 1;
  }
}

void TMir_ItemNpcManager::Update(uint32_t now) {
  for (auto& o : Objects) o->Update(now);
  const bool overObject =
      GameMenuHandler != nullptr && dynamic_cast<TMir_ItemNpc*>(GameMenuHandler->Hover()) != nullptr;
  if (!overObject && GameCursor != nullptr && GameCursor->Mode == 52) GameCursor->SetMode(51);
  if (BarbecueWindow && FindObject(BarbecueWindow->CampfireId, 1) == nullptr) BarbecueWindow.reset();
}

void TMir_ItemNpcManager::CollectForDrawing(int32_t viewLeft, int32_t viewTop) {
  if (MapView == nullptr) return;
  const Rect window{viewLeft - 150, viewTop - 150, viewLeft + 950, viewTop + 690};
  for (auto& o : Objects) {
    // Only the campfires draw so far; the other kinds join with their
    // pictures.
    if (o->Kind != 1 || !window.Contains(o->X, o->Y)) continue;
    MapView->AddToDrawList(o.get(), Tgk_MapCtrl::DrawWorldObject, 0, o->X, o->Y);
  }
}

void TMir_ItemNpcManager::AddWishTree(const std::string& data) {
  MessageReader r(data);
  TMir_ItemNpc tree;
  tree.Id = r.U16();
  tree.Kind = 3;
  tree.X = r.U16();
  tree.Y = r.U16();
  tree.Look = r.U16();
  if (TMir_ItemNpc* old = FindObject(tree.Id, 3))
    *old = tree;
  else
    AddObject(tree);
}

void TMir_ItemNpcManager::ShowWish(const std::string& data) {
  MessageReader r(data);
  ShownWish.PlayerId = r.I32();
  // Another player's words: colour markup and broken characters are dropped.
  ShownWish.Text = PlainPlayerText(r.Rest());
}

void TMir_ItemNpcManager::HandleSandCastleMessage(uint8_t sub, const std::string& data) {
  LastSandCastleSub = sub;
  SandCastleData = data;
}

int32_t TMir_ItemNpcManager::IndexOfId(int32_t id, int32_t kind) const {
  for (size_t i = 0; i < Objects.size(); ++i)
    if (Objects[i]->Id == id && Objects[i]->Kind == kind) return static_cast<int32_t>(i);
  return -1;
}

TMir_ItemNpc* TMir_ItemNpcManager::FindArea(uint16_t area) {
  for (auto& o : Objects)
    if (o->Kind == ResourceAreaKind && o->Area == area) return o.get();
  return nullptr;
}

void TMir_ItemNpcManager::LoadKindPictures(int32_t kind) {
  if (!LoadedKinds.insert(kind).second) return;
  if (kind == StallSignKind) StallPicsLoaded = 1;
  if (kind == 1) {
    static constexpr const char* kNames[CampfirePictureCount] = {"bfire",  "mfire", "sfire", "gempty",
                                                                 "gother", "gfish", "gchick", "gpig"};
    for (size_t i = 0; i < CampfirePictureCount; ++i)
      CampfirePictures[i].reset(LoadArchivePicture("pic\\ItemNpc1.mrg", kNames[i]));
  }
}

namespace {

void PlaceStall(TMir_ItemNpcManager& list, int32_t id, int32_t y, const std::string& goods, uint8_t state,
                uint8_t style, int32_t x, int16_t rowDy) {
  const auto& row = kGoodsRows[GoodsRowOfStyle(style)];
  const size_t n = std::min<size_t>(goods.size() / 3, kGoodsPerStall);
  if (GroundItems != nullptr) {
    GroundItems->RemoveItem(id, -1);
    for (size_t k = 0; k < n; ++k) {
      const auto look = static_cast<uint8_t>(goods[3 * k]);
      const auto item = static_cast<uint16_t>(static_cast<uint8_t>(goods[3 * k + 1]) |
                                              static_cast<uint8_t>(goods[3 * k + 2]) << 8);
      const int32_t gx = std::clamp(x + row[k].Dx, 0, 0xFFFF), gy = std::clamp(y + row[k].Dy + rowDy, 0, 0xFFFF);
      GroundItems->AddItem(item, 0, static_cast<uint16_t>(gx), static_cast<uint16_t>(gy), look, id,
                           static_cast<uint8_t>(Tgk_GroundItem::StallBase + k));
    }
  }
  const int32_t at = list.IndexOfId(id, TMir_ItemNpcManager::StallSignKind);
  if (at < 0 && list.Objects.size() >= TMir_ItemNpcManager::Slots) return;
  if (at < 0) list.Objects.push_back(std::make_unique<TMir_ItemNpc>());
  TMir_ItemNpc& o = at >= 0 ? *list.Objects[static_cast<size_t>(at)] : *list.Objects.back();
  o.Id = id;
  o.Kind = TMir_ItemNpcManager::StallSignKind;
  o.X = x + 60;
  o.Y = y;
  o.State = state;
  o.Style = style;
}

}  // namespace

void TMir_ItemNpcManager::AddStallSign(int32_t id, int32_t y, const std::string& goods, uint8_t state, uint8_t style,
                                       int32_t x) {
  PlaceStall(*this, id, y, goods, state, style, x, 0);
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (man == nullptr) return;
  // A holder not yet marked takes the mark and the server's action state 4
  // (the byte the action-state message sets with the flags), not the walk
  // state, where 4 would start a leap.
  if ((man->StateFlags & 0x08) == 0) {
    man->StateFlags |= 0x08;
    man->ActionState = 4;
  }
  man->StallSignPresent = 1;
}

void TMir_ItemNpcManager::AddStallSign2(int32_t id, int32_t y, const std::string& goods, uint8_t state, uint8_t style,
                                        int32_t x) {
  PlaceStall(*this, id, y, goods, state, style, x, kSecondSetDy);
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (man == nullptr) return;
  // The holder shows the sign's shared call-outs in its speech bubble.
  man->StateFlags |= 0x08;
  man->StallSignPresent = 1;
  man->StallX = x;
  man->StallY = y;
  man->StallColour = SignColour;
  man->StallLines = Sentences;
}

void TMir_ItemNpcManager::RemoveStallSign(int32_t id) {
  const int32_t at = IndexOfId(id, StallSignKind);
  if (at >= 0) Objects.erase(Objects.begin() + at);
  if (GroundItems != nullptr) GroundItems->RemoveItem(id, -1);
  Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (man != nullptr) {
    man->StateFlags = static_cast<uint8_t>(man->StateFlags & ~0x08);
    man->StallSignPresent = 0;
  }
  if (OwnRole != nullptr && id == OwnRole->Id && ControlBar != nullptr) ControlBar->StallOpen = 0;
}

void TMir_ItemNpcManager::HandleResourceAreas(const std::string& data) {
  for (size_t at = 0; at + 13 <= data.size(); at += 13) {
    const auto* p = reinterpret_cast<const uint8_t*>(data.data() + at);
    const auto item = static_cast<uint16_t>(p[0] | p[1] << 8);
    const auto owner = static_cast<int32_t>(static_cast<uint32_t>(p[2]) | static_cast<uint32_t>(p[3]) << 8 |
                                            static_cast<uint32_t>(p[4]) << 16 | static_cast<uint32_t>(p[5]) << 24);
    const auto area = static_cast<uint16_t>(p[6] | p[7] << 8);
    const auto x = static_cast<uint16_t>(p[8] | p[9] << 8);
    const auto y = static_cast<uint16_t>(p[10] | p[11] << 8);
    const uint8_t action = p[12];
    const bool own = OwnRole != nullptr && owner == OwnRole->Id;
    if (action == 1) {
      if (FindArea(area) == nullptr && Objects.size() < Slots) {
        auto o = std::make_unique<TMir_ItemNpc>();
        o->Id = area;
        o->Kind = ResourceAreaKind;
        o->X = x;
        o->Y = y;
        o->ResourceItem = item;
        o->Area = area;
        Objects.push_back(std::move(o));
      }
      if (own && RadarWindow != nullptr && RadarWindow->AreaNumber == area) Tqel_Radar::CloseForm();
    } else if (action == 2) {
      Objects.erase(std::remove_if(Objects.begin(), Objects.end(),
                                   [&](const std::unique_ptr<TMir_ItemNpc>& o) {
                                     return o->Kind == ResourceAreaKind && o->Area == area;
                                   }),
                    Objects.end());
      if (OwnRole != nullptr && OwnRole->AuthorisedArea == area && area != 0) {
        OwnRole->AuthorisedArea = 0;
        if (AdvancedSkillState != nullptr) AdvancedSkillState->StopWork();
        if (MessageLog != nullptr) MessageLog->ShowNotice("你的工作区已被回收了", 0);
      }
    }
  }
}
