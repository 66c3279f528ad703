// The world clock, the day-night light and the two draw passes of the scene.
#include "features/arts/dov_editlight.h"
#include "features/arts/mir_buildlight.h"
#include "features/ships/mir_buildship.h"
#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_panel.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/dov_kdraw.h"
#include "features/housing/tev_kdraw.h"
#include "features/housing/mir_itemnpc.h"
#include "features/family/mir_childmanager.h"
#include "features/fireworks/particlesystem.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "res/soundform.h"
#include "world/overlays/qel_wishlight.h"
#include "features/events/mir_guesslighthandler.h"
#include "world/gk_scenectrl.h"

#include "features/housing/npc_modules.h"
#include "features/housing/placed_use.h"
#include "features/housing/qel_homehandle.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/effectmanager.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_movingpics.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_buildship.h"
#include "features/ships/mir_cartmanager.h"
#include "res/hover_slot.h"
#include "windows/vrn_kflight.h"

namespace {

constexpr uint32_t kStepMs = 75000;

// The maps besides the ground maps that show the day cycle; ranges, first
// and last included.
constexpr std::pair<int32_t, int32_t> kDayCycleMaps[] = {
    {4, 4},         {14, 14},       {20, 24},       {56, 60},       {66, 66},       {88, 88},       {2208, 2208},
    {2304, 2305},   {1100, 1100},   {1200, 1205},   {1300, 1308},   {1400, 1401},   {1500, 1504},   {1510, 1510},
    {1600, 1607},   {1615, 1615},   {1700, 1702},   {1900, 1901},   {2100, 2102},   {2107, 2108},   {2200, 2201},
    {2203, 2203},   {2210, 2217},   {2300, 2305},   {2400, 2402},   {2412, 2414},   {2449, 2450},   {2500, 2501},
    {2800, 2803},   {2806, 2810},   {2851, 2864},   {3100, 3101},   {3103, 3103},   {3200, 3201},   {3300, 3308},
    {3400, 3400},   {3500, 3501},   {3505, 3509},   {3701, 3701},   {3706, 3706},   {3708, 3708},   {3800, 3802},
    {3809, 3809},   {4100, 4100},   {4108, 4109},   {4200, 4202},   {4300, 4302},   {4400, 4400},   {4500, 4501},
    {4506, 4506},   {4600, 4600},   {4802, 4802},   {4901, 4901},   {5100, 5100},   {5200, 5200},   {5301, 5303},
    {6100, 6100},   {6110, 6116},   {6200, 6200},   {6300, 6301},   {6304, 6304},   {6400, 6400},   {6450, 6450},
    {7101, 7102},   {7111, 7114},   {7301, 7301},   {7303, 7303},   {7305, 7305},   {7309, 7309},   {7201, 7201},
    {8100, 8106},   {8132, 8135},   {9601, 9613},   {10100, 10102}, {10200, 10201}, {10300, 10301}, {10307, 10307},
    {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 22999},
};

}  // namespace

const std::array<Tgk_SceneCtrl::DayNightRow, 12> Tgk_SceneCtrl::DayNightTable = {{
    {22, 0, 3, 5},
    {48, 0, 3, 5},
    {58, 0, 0, 4},
    {62, 0, 0, 3},
    {65, 0, 0, 2},
    {68, 0, 0, 1},
    {72, 0, 0, 0},
    {68, 0, 0, 0},
    {64, 2, 0, 0},
    {58, 1, 0, 0},
    {48, 0, 0, 0},
    {26, 0, 2, 5},
}};

bool Tgk_SceneCtrl::InDayCycleMaps(int32_t map) {
  for (const auto& [first, last] : kDayCycleMaps)
    if (map >= first && map <= last) return true;
  return false;
}

void Tgk_SceneCtrl::SetWorldClock(uint32_t value) {
  const uint32_t b = value % 4;
  WorldClock = value - b;
  ClockBase = FrameNow - b * kStepMs;
  UpdateClock();
}

void Tgk_SceneCtrl::SetWorldClockExact(uint32_t value) {
  WorldClock = value;
  ClockBase = FrameNow;
}

uint32_t Tgk_SceneCtrl::ClockCounter() const {
  return WorldClock + std::min<uint32_t>((FrameNow - ClockBase) / kStepMs, 3);
}

void Tgk_SceneCtrl::UpdateClock() {
  const uint32_t e = FrameNow - ClockBase;
  const uint32_t c = std::min<uint32_t>(e / kStepMs, 3);
  const uint32_t v = ClockCounter();
  const uint8_t oldHour = ClockHour, oldEighth = ClockEighth;
  ClockYear = static_cast<uint16_t>(v / 34560);
  ClockMonth = static_cast<uint8_t>((v % 34560) / 2880);
  ClockDay = static_cast<uint8_t>((v % 2880) / 96);
  ClockHour = static_cast<uint8_t>((v % 96) / 8);
  ClockEighth = static_cast<uint8_t>(v % 8);
  if (ClockEighth == 0) PeriodEdge = ClockBase + c * kStepMs;
  if (ClockEighth == 7) PeriodEdge = ClockBase + (c + 1) * kStepMs;
  if (ClockHour != oldHour && NpcList) NpcList->OnHourChanged(ClockHour);
  if (ClockEighth != oldEighth && NpcList &&
      (MapNumber == 3313 || MapNumber == 3324 || MapNumber == 3501 || MapNumber == 9113))
    NpcList->OnQuarterChanged();
}

uint32_t Tgk_SceneCtrl::GameMinuteOfDay() const { return (WorldClock % 96) * 15 + (FrameNow - ClockBase) / 5000; }

bool Tgk_SceneCtrl::LightUnchanged() const {
  const int32_t map = MapNumber;
  if (!InDayCycleMaps(map) && SceneKind != 0) return true;
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 5) return true;
  if (ShipyardModel != nullptr && SceneKind == 5) return true;
  if (map >= 9601 && map <= 9613) return true;
  return SceneKind == 4 || SceneKind == 7;
}

void Tgk_SceneCtrl::UpdateLight() {
  const uint32_t now = FrameNow;
  if (ThunderOn && ThunderTick != 0) {
    const uint32_t since = now - ThunderTick;
    if (ThunderCount >= 30) {
      if (since > 38000) {
        PlayEffectSound("lighten", true);
        ThunderTick = now;
        ThunderCount = 0;
      }
    } else if (since > RandomBelow(300) + 1) {
      if (since >= 301) ThunderTick = now;
      Brightness = 78;
      return;
    } else {
      ThunderTick = now;
      ++ThunderCount;
    }
  }
  if (LightUnchanged()) {
    Brightness = 64;
    TintColour = 0;
    return;
  }
  const size_t h = ClockHour % 12;
  const DayNightRow& cur = DayNightTable[h];
  if (ClockEighth != 0 && ClockEighth != 7) {
    Brightness = cur.Brightness;
    TintColour = static_cast<uint16_t>((cur.Red << 11) + (cur.Green << 5) + cur.Blue);
    return;
  }
  // The hour's first or last step blends with its neighbour over 75 s:
  // weights of 150,000 in all, the nearer hour never below half.
  const DayNightRow* from;
  const DayNightRow* to;
  uint32_t wFrom, wTo;
  if (ClockEighth == 0) {
    const uint32_t t = std::min<uint32_t>(now - PeriodEdge, kStepMs);
    from = &DayNightTable[(h + 11) % 12];
    to = &cur;
    wFrom = kStepMs - t;
    wTo = t + kStepMs;
  } else {
    const int32_t ahead = static_cast<int32_t>(PeriodEdge - now);
    const uint32_t t = std::min<uint32_t>(ahead > 0 ? static_cast<uint32_t>(ahead) : 0, kStepMs);
    from = &cur;
    to = &DayNightTable[(h + 1) % 12];
    wFrom = t + kStepMs;
    wTo = kStepMs - t;
  }
  auto blend = [wFrom, wTo](int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) * wFrom + static_cast<int64_t>(b) * wTo) / (2 * kStepMs));
  };
  Brightness = blend(from->Brightness, to->Brightness);
  const int32_t r = blend(from->Red, to->Red) & 0xFF;
  const int32_t g = blend(from->Green, to->Green) & 0xFF;
  const int32_t b = blend(from->Blue, to->Blue) & 0xFF;
  TintColour = static_cast<uint16_t>((r << 11) + (g << 5) + b);
}

bool Tgk_SceneCtrl::FullLightMask() const {
  if (SceneKind == 3 || SceneKind == 10 || SceneKind == 11) return true;
  if (SceneKind != 2 || CurrentFight == nullptr) return false;
  const int32_t k = CurrentFight->BattleKind;
  if (k == 11 || k == 13 || k == 15 || k == 19) return true;
  return k == 12 && CurrentFight->BattleNumber >= 9601 && CurrentFight->BattleNumber <= 9603;
}

bool Tgk_SceneCtrl::DrawsWholeFramePic() const {
  // Of the kinds that reach DrawMapFrame only the ground map covers the
  // whole picture (the map view knows which); nothing before it draws into
  // or reads FramePic.
  return MapView != nullptr && MapView->FrameWritesWholeFramePic();
}

void Tgk_SceneCtrl::DrawScene() {
  if (ItemEffects != nullptr) ItemEffects->Tick();
  if (FramePic2 != nullptr && FramePic2->Pixels != nullptr) {
    // The record refills only what the light writers changed since the last
    // frame when the fill is the same.
    if (FullLightMask())
      FramePic2Record.Fill(*FramePic2, LightFill::Rows, 64);
    else if (OwnRole != nullptr && OwnRole->InjuryValue != 0)
      FramePic2Record.Fill(*FramePic2, LightFill::Diagonal, Brightness);
    else
      FramePic2Record.Fill(*FramePic2, LightFill::Rows, static_cast<uint16_t>(Brightness));
  }
  switch (SceneKind) {
    case 0:
    case 1:
    case 6:
    case 8:
    case 12:
      if (MapView) MapView->DrawMapFrame();
      // Snowballs and the headquarters' shots fly over the map (not in the
      // editor's kind 12).
      if (ShotManager != nullptr && SceneKind != 12 && MapView != nullptr) {
        ShotManager->DrawShots(MapView->OriginX, MapView->OriginY);
        ShotManager->UpdateExplosions(MapView->OriginX, MapView->OriginY);
      }
      if (SeasonWeather != nullptr) SeasonWeather->TickAndDraw();
      if (BallDrawWeather != nullptr) BallDrawWeather->TickAndDraw();
      // A playing cut-scene is a window: the window manager draws it over the
      // finished scene, once a frame, so this pass leaves it alone.
      if (FramePic != nullptr && FramePic->Pixels != nullptr) DrawMovingPictures(*FramePic);
      break;
    case 2:
      // The battle screen draws its scene map, fighters and layers.
      if (BattleScreen != nullptr && CurrentFight != nullptr) BattleScreen->DrawBattle();
      if (ForcedWeather != 0 && SeasonWeather != nullptr) SeasonWeather->TickAndDraw();
      // The fog of its special battle, while the battle screen shows it (the
      // battle start makes it, the battle's end frees it).
      if (BattleScreen != nullptr && BattleScreen->FogShown != 0 && BattleFog != nullptr && FramePic != nullptr &&
          FramePic->Pixels != nullptr)
        BattleFog->Draw(*FramePic);
      break;
    case 3:
      // The hosted game draws into the frame picture under the full light.
      if (FramePic != nullptr && FramePic->Pixels != nullptr) DrawActivity(*FramePic);
      break;
    case 5:
      // The shipyard replaces the map.
      if (ShipyardModel != nullptr) ShipyardModel->Draw();
      break;
    case 7:
      // Building: the editor scrolls its own view.
      if (HqLayout != nullptr) HqLayout->DrawEditScene(HqLayout->ViewX, HqLayout->ViewY);
      break;
    case 9:
      // Furnishing: the editor scrolls its own view.
      if (HomeLayout != nullptr) HomeLayout->DrawEditScene(HomeLayout->ViewX, HomeLayout->ViewY);
      break;
    case 10:
      // The preview of an own art: drawn, then advanced.
      if (LightPreviewData != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr) {
        LightPreviewData->Draw(*FramePic);
        LightPreviewData->Tick();
      }
      break;
    case 11:
      if (LightChoiceData != nullptr && FramePic != nullptr) LightChoiceData->Draw(*FramePic);
      break;
    default:
      break;
  }
  // A combined attack's light runs over whatever the frame shows.
  DrawCooperationLight();
}

namespace {

// The name of the ground item or corpse under the mouse, on the back
// surface above the whole map.
void DrawHoveredGroundName(Surface& back) {
  if (MapView == nullptr || GameHover.hovered == nullptr) return;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    if (e.Object == nullptr) continue;
    if (e.Kind == Tgk_MapCtrl::DrawGroundItem) {
      const auto* item = static_cast<const Tgk_GroundItem*>(e.Object);
      if (GameHover.hovered != static_cast<const void*>(static_cast<const HoverObject*>(item))) continue;
      item->DrawHoverName(back);
      return;
    }
    if (e.Kind == Tgk_MapCtrl::DrawCorpse) {
      const auto* body = static_cast<const Tgk_Body*>(e.Object);
      if (GameHover.hovered != static_cast<const void*>(static_cast<const HoverObject*>(body))) continue;
      body->DrawHoverName(back);
      return;
    }
  }
}

}  // namespace

void Tgk_SceneCtrl::DrawBattlePanels(Surface& back) {
  if (SceneKind != 2 || BattleScreen == nullptr || CurrentFight == nullptr) return;
  Tgk_Man::OverlaySurface = &back;
  PanelSurface = &back;
  DrawPanels(*BattleScreen, *CurrentFight);
  if (CurrentFight != nullptr) DrawTalkPanel(*BattleScreen, *CurrentFight);
  PanelSurface = nullptr;
  Tgk_Man::OverlaySurface = nullptr;
}

void Tgk_SceneCtrl::DrawSceneTop(Surface& back) {
  // A game's overlay and the dice table draw over the finished frame.
  if (SceneKind == 3) {
    DrawActivityOverlay(back);
    return;
  }
  if (SceneKind == 4) {
    DrawDice(back);
    return;
  }
  // The battle's panels are the main loop's, over the windows.
  if (SceneKind == 2) return;
  if (SceneKind != 0 && SceneKind != 1 && SceneKind != 6 && SceneKind != 8) return;
  if (MapView) {
    // The characters' overlays draw onto the back surface.
    Tgk_Man::OverlaySurface = &back;
    MapView->DrawOverlays(&back);
    MapView->DrawTopMarks();
    if (MapCharacters != nullptr) MapCharacters->DrawHoveredLabel();
    if (NpcList != nullptr) NpcList->DrawHoveredLabel();
    if (CreatureList != nullptr) CreatureList->DrawHoveredLabel();
    // A child under the mouse shows its name, the riding variant for one
    // standing by while the own character rides a line vehicle.
    if (auto* child = dynamic_cast<TMir_ChildMan*>(static_cast<HoverObject*>(GameHover.hovered))) {
      if (CartLines != nullptr && CartLines->InsideView != 0 && child->State == 0)
        child->DrawRidingLabel();
      else
        child->DrawLabel();
    }
    DrawHoveredGroundName(back);
    if (const auto* object = dynamic_cast<const TMir_ItemNpc*>(static_cast<HoverObject*>(GameHover.hovered)))
      object->DrawHint(back, MapView->OriginX, MapView->OriginY);
    if (SceneKind == 8)
      if (const auto* furniture = dynamic_cast<const TDOV_NPCModule*>(static_cast<HoverObject*>(GameHover.hovered)))
        DrawHomeObjectLabel(*furniture, back);
    if (SceneKind == 6)
      if (const auto* building = dynamic_cast<const TTev_NPCModule*>(static_cast<HoverObject*>(GameHover.hovered)))
        DrawGuardianLabel(*building, back);
    if (WishLights != nullptr) {
      if (const Tqel_WishLight* light = WishLights->Hovered()) light->DrawWisherHint(back, MapView->OriginX, MapView->OriginY);
    }
    if (LanternRiddles != nullptr) {
      if (const TMir_GuessLight* lantern = LanternRiddles->Hovered()) lantern->DrawLabel(back, MapView->OriginX, MapView->OriginY);
    }
    if (CartLines != nullptr) {
      if (const TMir_Cart* vehicle = CartLines->Hovered()) vehicle->DrawLabel(back, MapView->OriginX, MapView->OriginY);
    }
    if (HouseState != nullptr && HouseState->OnHousingMap) {
      HouseState->DrawSoldPlots(back, MapView->OriginX, MapView->OriginY);
      HouseState->DrawSigns(back, MapView->OriginX, MapView->OriginY);
      HouseState->DrawHoveredHouseLabel(back, MapView->OriginX, MapView->OriginY);
    }
    Tgk_Man::OverlaySurface = nullptr;
  }
  // The map-event hover test sets it again while the mouse stays on a door.
  if (HouseState != nullptr) HouseState->DoorHovered = false;
}
