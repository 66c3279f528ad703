// Scene change, the pending scene request and the per-frame time-outs.
#include <string>

#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_npcmanager.h"
#include "features/fireworks/particlesystem.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/dov_kdraw.h"
#include "net/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/soundform.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

Tgk_Man* Own() { return MapCharacters ? &MapCharacters->OwnCharacter() : nullptr; }

bool HouseMap(int32_t n) { return n / 1000 == 21 || n / 1000 == 22; }

}  // namespace

void Tgk_SceneCtrl::PlaceOwn(int32_t x, int32_t y) {
  Tgk_Man* own = Own();
  if (own == nullptr || (own->X == x && own->Y == y)) return;
  own->SetPosition(x, y);
  if (GameSender) {
    GameSender->SendGroupFollow(3);
    GameSender->SendPosition(x, y, own->Direction);
  }
}

void Tgk_SceneCtrl::ChangeScene(uint16_t n) {
  InHouseMap = HouseMap(n) ? 1 : 0;
  if (HouseState) HouseState->HouseMap = InHouseMap != 0;
  if (Fireworks) Fireworks->Clear();
  if (GameStage) GameStage->ClearPendingWalk();
  ChangePending = 0;
  SceneKind = SceneKindOf(n);
  AwaitSceneReady = 1;
  SceneChangeTick = FrameNow;
  if (GameCursor) GameCursor->SetMode(11);
  if (n >= 9000 && n <= 9135 && MessageLog) MessageLog->ShowNotice("咻~你哇的一声跌入洞内", 0);
  MapNumber = n;
  if (SceneKind == 0) LastTargetMap = n;
  LookUpWorldOffset();
  const int32_t music = MusicKind();
  if (GameSettings && GameSettings->MusicChosen)
    PlayMusic(GameSettings->MusicName);
  else if (music != MusicKindNow)
    PlayMusic(MusicName(music));
  MusicKindNow = music;
  if (GroundMap) GroundMap->FreeTextures();

  Tgk_Man* own = Own();
  const std::string mapText = std::to_string(n);
  switch (SceneKind) {
    case 0:
      if (n == 9902 || n == 9903) {
        LoadSeaScene(n);
        return;
      }
      if (GroundMap) {
        GroundMap->LoadMap(mapText);
        if (own && GroundMap->IsBlocked(own->X / 16, own->Y / 16)) {
          int32_t x = own->X, y = own->Y;
          GroundMap->SnapToArrivalPoint(n, x, y);
          PlaceOwn(x, y);
        }
        if (MapView) MapView->SetMapSize(GroundMap->Width * 48, GroundMap->Height * 48);
      }
      if (MapView && own) MapView->CenterOn(own->X, own->Y);
      break;
    case 1:
      if (SceneMap) {
        SceneMap->LoadScene(mapText);
        if (own) {
          int32_t x = own->X, y = own->Y;
          SceneMap->FindFreeCell(x, y);
          PlaceOwn(x, y);
        }
        if (MapView) MapView->SetMapSize(SceneMap->Width, SceneMap->Height);
      }
      if (MapView && own) MapView->CenterOn(own->X, own->Y);
      break;
    case 6:
      if (HqLayout) HqLayout->LoadedMap = n;
      if (MapView && own) MapView->CenterOn(own->X, own->Y);
      break;
    case 8:
      // The home path; its layout and object placing grow with housing.
      InHome = 1;
      if (MapView && own) MapView->CenterOn(own->X, own->Y);
      return;
    default:
      break;
  }
  if (MapObjects) {
    if (InHouseMap) {
      InHome = 0;
      MapObjects->Load(n);
    } else if (n / 1000 != 23 && n / 1000 != 24) {
      MapObjects->Load(n);
    }
  }
  if (SceneKind != 6 && SceneKind != 8) {
    if (NpcList) {
      NpcList->Clear();
      NpcList->LoadMapNpcs(n);
    }
    if (CreatureList) {
      CreatureList->Clear();
      CreatureList->LoadMapCreatures(n);
    }
  }
}

void Tgk_SceneCtrl::LoadSeaScene(uint16_t n) {
  if (SceneMap == nullptr) return;
  SceneMap->LoadScene(std::to_string(n));
  Tgk_Man* own = Own();
  if (MapView) MapView->SetMapSize(SceneMap->Width, SceneMap->Height);
  if (own == nullptr) return;
  int32_t x = own->SeaX, y = own->SeaY;
  SceneMap->FindFreeCell(x, y);
  // The sea position is the client's own: nothing is sent.
  own->SeaX = x;
  own->SeaY = y;
  if (MapView) MapView->CenterOn(x, y);
}

void Tgk_SceneCtrl::LeaveScene() {
  if (GameCursor) {
    if (GameCursor->Mode == 20 || GameCursor->Mode == 23) GameCursor->FireClickAction(0, 0, 0, 0);
    GameCursor->CancelHeld();
  }
  ClearEffectQueue();
  if (GameMenuHandler) GameMenuHandler->Reset();
}

void Tgk_SceneCtrl::ClearEffectQueue() {
  EffectQueue.clear();
  EffectRunning = false;
}

void Tgk_SceneCtrl::ResetBattleScreen() { BattleMode = false; }

void Tgk_SceneCtrl::MarkChangePending(uint16_t map, int16_t x, uint16_t y, uint8_t dir) {
  PendingMap = map;
  PendingX = x;
  PendingY = y;
  PendingDir = dir;
  PendingSince = FrameNow;
  ChangePending = 1;
}

void Tgk_SceneCtrl::RechangeScene() {
  Tgk_Man* own = Own();
  const int32_t ownMap = own ? own->MapNumber : MapNumber;
  const bool sameZone = SameZone(PendingMap, ownMap);
  const std::string account = GameStage ? GameStage->KeptAccount : std::string();
  if (RunLog)
    RunLog->WriteLine(std::string("Tgk_SceneCtrl.RechangeScene(") + (sameZone ? "ChangeScene" : "Sd_ChangeScene") +
                      ")! map=" + std::to_string(PendingMap) + ", account=" + account);
  // Marked first: a refused request is not repeated every frame.
  PendingSince = FrameNow;
  if (GameSender == nullptr) return;
  GameSender->SendInteractionState(2);
  if (sameZone)
    GameSender->SendEnterScene(PendingMap, PendingX, PendingY, PendingDir);
  else if (GameStage)
    GameStage->SendEnterScene(PendingMap, PendingX, PendingDir, PendingY);
}

void Tgk_SceneCtrl::UpdateFrame() {
  if (Fireworks) Fireworks->Step();
  if (ChangePending && FrameNow - PendingSince > SceneWaitMs) RechangeScene();
  if (AwaitSceneReady && FrameNow - SceneChangeTick > SceneWaitMs && GameStage) GameStage->HandleSceneReady({});
  if (AwaitSceneReady || ChangePending) return;
  if (FightPending && FrameNow - FightPendingSince > SceneWaitMs) FightPending = 0;
}
