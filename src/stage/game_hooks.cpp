#include "stage/game_hooks.h"

#include "windows/gk_settingforms.h"
#include "windows/command_services.h"

#include <string>

#include "battle/bx_siege.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "features/events/vexa_store.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/pets/vy_petforms.h"
#include "features/ships/mir_boatmanager.h"
#include "games/vrn_dicehandle.h"
#include "net/check_byte.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/game_hooks.h"
#include "ui/gk_editor.h"
#include "stage/click_actions.h"
#include "stage/cursor_game.h"
#include "stage/scene_input.h"
#include "ui/gk_cursor.h"
#include "windows/compose_window_form.h"
#include "windows/game_screen_keys.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/mir_studywugon.h"
#include "windows/named_windows.h"
#include "windows/tev_store_form.h"
#include "windows/mir_cartticket.h"
#include "windows/vrn_bankhandle.h"
#include "ui/vy_textinputform.h"
#include "windows/notice_message.h"
#include "windows/org_name_entry.h"
#include "features/family/family_windows.h"
#include "features/ships/ship_windows.h"
#include "windows/vrn_backhandle.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/vrn_postofficehandle.h"
#include "world/npc_services.h"
#include "features/events/dov_pop5.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "windows/tev_comchooseform2.h"
#include "windows/world_click_callbacks.h"
#include "features/events/dov_pxq.h"
#include "features/events/famous_spoils.h"
#include "world/overlays/wyl_mapform.h"
#include "windows/tev_mapform.h"
#include "windows/qel_strongbox.h"
#include "world/gk_scenectrl.h"

namespace {

// The window manager's view of GameStage, whichever stage machine is current.
class GameStageGate final : public Tgk_StageGate {
 public:
  bool StageRunning() const override { return GameStage != nullptr; }
  bool SwitchingServer() const override { return GameStage->SwitchingServer != 0; }
  bool AtOpeningStage() const override { return GameStage->Stage == Tgk_StageCtrl::StageSplash; }
  void LeaveOpeningStage() override { GameStage->LeaveStage(); }
};

GameStageGate stageGate;

// On map 15049 of the second server the tournament NPCs answer with the
// request "1a" (type 49, byte 97); on the lobby map 15044 NPC 41246 opens
// the cross-server lobby and NPC 41247 the result queries of the event
// list. Nothing opens while a cross-server window is up.
void TournamentNpcRequest(int32_t npcId) {
  if (MapCharacters == nullptr || GameLink == nullptr || !GameLink->OnSecondServer) return;
  if (PXQLobby != nullptr || PXQSidesWindow != nullptr || PXQRankWindow != nullptr) return;
  const int32_t map = MapCharacters->OwnCharacter().MapNumber;
  if (map == 15049) GameLink->QueueMessage(std::string("\x31\x61", 2));
  if (map == 15044 && npcId == 41246) OpenPXQLobby();
  if (map == 15044 && npcId == 41247 && EventListPopup == nullptr) OpenEventListPopup(5, 255);
}

// The basic skill whose lantern slot holds the inner art the player chose
// ("基本内功", the sixth).
constexpr int kInnerForceSkill = 5;

// What the command bar's commands read of the role, the ships, the dice
// tables and the scene.
void InstallCommandBarHooks() {
  CommandHooks.ChosenInnerArt = []() -> int32_t {
    return OwnRole != nullptr ? OwnRole->PreparedArts[kInnerForceSkill] : 0;
  };
  CommandHooks.HasBasicInnerForce = [] {
    if (OwnRole == nullptr) return false;
    const BasicSkillEntry& s = OwnRole->BasicSkills[kInnerForceSkill];
    return s.Level != 0 || s.Exp != 0;
  };
  CommandHooks.OwnSect = []() -> uint8_t {
    return OwnRole != nullptr ? static_cast<uint8_t>(OwnRole->GetFactionId()) : 0;
  };
  CommandHooks.OnGhostShip = [] { return SeaShips != nullptr && SeaShips->OwnHullKind() == 7; };
  CommandHooks.DiceTableOpen = [] { return DiceGame != nullptr || TeamDiceGame != nullptr; };
  CommandHooks.TalismanAimed = [](uint32_t now) {
    if (GameScene == nullptr) return;
    GameScene->TalismanAimTime = now;
    GameScene->TalismanAiming = 1;
  };
}

bool RefuseDuringMiniGame() {
  if (GameScene == nullptr || GameScene->SceneKind != 3) return false;
  if (MessageLog != nullptr) MessageLog->ShowNotice("请先离开小游戏", 0);
  return true;
}

}  // namespace

void InstallGameHooks() {
  StageGate = &stageGate;
  GameKeys = &ScreenKeys;
  SceneInput = &SceneInputOfGame;
  Tgk_Cursor::ModeClickAction = FireModeClickAction;
  InstallCursorGameHooks();
  BarChatEditor = []() -> Tgk_GrBasic* { return ControlBar != nullptr ? ControlBar->ChatEditor : nullptr; };
  TournamentNpcPressed = TournamentNpcRequest;
  ConfirmRefused = RefuseDuringMiniGame;
  ListChoiceChosen = [](uint8_t index) {
    if (GameSender != nullptr) GameSender->RequestMailRead({index});
  };
  // The study window closes itself in its own close handler.
  FormClosesItself = [](const Tgk_Form& form) {
    return dynamic_cast<const TMir_StudyWugon*>(&form) != nullptr || dynamic_cast<const TTev_Store_Form*>(&form) != nullptr;
  };
  OwnRoleMonthByte = []() -> uint8_t { return OwnRole != nullptr ? OwnRole->DateMonthByte() : 0; };
  FightOrVoyageRunning = [] {
    return CurrentFight != nullptr || (MapCharacters != nullptr && MapCharacters->OwnCharacter().AboardShip != 0);
  };
  // The bank's choices of the NPC services.
  OpenServiceWindow = [](const std::string& window, int32_t a, int32_t b) {
    if (OpenCommandBarService(window, b)) return;
    // The event battlefield's guard sends a pass holder into the arena.
    if (window == "EnterMap6111") {
      EnterMap6111();
      return;
    }
    // The hero battle's shop spot.
    if (window == "TDov_VexaStore") {
      OpenVexaStore(a);
      return;
    }
    if (OpenWorldServiceWindow(window, a, b)) return;
    if (OpenFamousServiceWindow(window, a, b)) return;
    if (OpenDockMenu(window, a, b)) return;
    if (OpenPostOfficeService(window) || OpenBountyService(window) || OpenStorageService(window, a) ||
        OpenNamedService(window, a))
      return;
    if (!OpenBankService(window, a)) OpenCartService(window, a);
  };
  // The world map hands the scene maps of the four regions over to the
  // region map, and hides it again when it closes.
  SceneMapCoversMap = [](uint16_t) { return OpenRegionMap(); };
  HideSceneMapWindow = [] {
    if (RegionMapWindow != nullptr && RegionMapWindow->Visible) HideRegionMap();
  };
  // The special settings' material filter opens the child menu's page of
  // the resources the own gathering keeps (unless a child menu is open).
  OpenResourceFilter = [] { OpenChildMenu(9); };
  InstallToolkitHooks();
  InstallComposeOpeners();
  // The composing window's rank test asks the organisation table, its
  // pouch re-test the medicine box (item 58099's 65 entries), its sea-beast
  // products the stage's sea-beast level.
  ComposeHooks.OwnOrgRank = [] { return OrgTable != nullptr ? OrgTable->GetOwnRank() : -1; };
  ComposeHooks.PouchCount = [](uint16_t item) { return OwnRole != nullptr ? OwnRole->MedicineBoxCount(item) : -1; };
  ComposeHooks.HolyBeastLevel = []() -> int32_t { return GameStage != nullptr ? GameStage->SeaBeastLevel : 0; };
  // Placing a thing on the ground and dropping an item ask the map's world
  // objects (none on the map: nothing is in the way).
  WorldClickHooks.HitsObject = [](int32_t x, int32_t y, int32_t kind) {
    return WorldObjectList != nullptr && WorldObjectList->HitsObject(x, y, static_cast<uint8_t>(kind));
  };
  // The name entry's lists.
  InstallNameEntryHooks();
  NameEntryHooks.LoadFriendWindow = [] { LoadFriendListHidden(); };
  // Windows the command bar opens by name, and the state its commands read.
  InstallNamedWindowHooks();
  InstallCommandBarHooks();
  // Items used in a fight: pointed at a target by the battle, or counted.
  ItemUseHooks.BeginItemCommand = [](uint16_t item, uint16_t key, uint8_t extra) {
    if (CurrentFight != nullptr) UseItemOnTarget(*CurrentFight, item, key, extra);
  };
  ItemUseHooks.NoteSummonItem = [](uint16_t item) {
    if (CurrentFight != nullptr) NoteSpecialItem(*CurrentFight, item);
  };
  // The advanced tools, master tools and advanced seeds ask the
  // advanced-skill state.
  ItemUseHooks.HasToolSkill = [](uint16_t item) {
    return AdvancedSkillState != nullptr && AdvancedSkillState->HasSkillForTool(item);
  };
  ItemUseHooks.HasToolSkill2 = [](uint16_t item) {
    return AdvancedSkillState != nullptr && AdvancedSkillState->HasMasteryForTool(item);
  };
  ItemUseHooks.FarmLevelOk = [](int farm, int seed) {
    return AdvancedSkillState != nullptr && AdvancedSkillState->HasGradeFor(seed, 9, static_cast<uint8_t>(farm));
  };
  // The faction-reserved talisman asks the faction's art levels.
  ItemUseHooks.HasTalismanQualification = HasFactionArtQualification;
}

void RemoveGameHooks() {
  StageGate = nullptr;
  GameKeys = nullptr;
  SceneInput = nullptr;
  Tgk_Cursor::ModeClickAction = nullptr;
  RemoveCursorGameHooks();
  BarChatEditor = nullptr;
  TournamentNpcPressed = nullptr;
  ConfirmRefused = nullptr;
  ListChoiceChosen = nullptr;
  FormClosesItself = nullptr;
  OwnRoleMonthByte = nullptr;
  FightOrVoyageRunning = nullptr;
  OpenServiceWindow = nullptr;
  SceneMapCoversMap = nullptr;
  HideSceneMapWindow = nullptr;
  OpenResourceFilter = nullptr;
  NameEntryHooks = NameEntrySeams{};
  RemoveNamedWindowHooks();
  CommandHooks = CommandSeams{};
  RemoveToolkitHooks();
  ComposeHooks.OwnOrgRank = nullptr;
  ComposeHooks.PouchCount = nullptr;
  ComposeHooks.HolyBeastLevel = nullptr;
  WorldClickHooks.HitsObject = nullptr;
  ItemUseHooks.BeginItemCommand = nullptr;
  ItemUseHooks.NoteSummonItem = nullptr;
  ItemUseHooks.HasToolSkill = nullptr;
  ItemUseHooks.HasToolSkill2 = nullptr;
  ItemUseHooks.FarmLevelOk = nullptr;
  ItemUseHooks.HasTalismanQualification = nullptr;
}
