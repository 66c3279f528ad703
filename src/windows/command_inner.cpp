// Tab 3's inner-force commands (inner force, practice, techniques, rapport,
// talismans, self-castration) and tab 4's emotions.
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/faction_windows.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "res/hover_slot.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/list_popups.h"
#include "windows/master_choices.h"
#include "windows/gk_noteform.h"
#include "windows/world_click_callbacks.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_jpganim.h"
#include "text/character_form.h"
#include "windows/choice_answers.h"

namespace {

// Shows a refusal or hint in the message log and drops it when no log exists. It returns void, so
// the command code can write "return InnerNotice(...)" to refuse and leave in one statement.
void InnerNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Own ids 71 to 400, both ends included, are barred from many commands here, and those commands
// end without a notice. Without an own role the id counts as 0, which is outside the range.
bool InnerReserved() {
  const int32_t id = OwnRole != nullptr ? OwnRole->Id : 0;
  return id >= 71 && id <= 400;
}
// A cursor in any mode but 0 is still occupied, for example by a target pick that an earlier
// command armed. A missing cursor counts as idle.
bool CursorBusy() { return GameCursor != nullptr && GameCursor->Mode != 0; }
bool SceneBusy() { return CommandHooks.SceneBusy && CommandHooks.SceneBusy(); }
// Gives 0 when there is no character list, so the map refusals of command 3001 do not apply then.
int32_t InnerMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }
// 0 stands for no inner art chosen, and an unset hook gives the same answer. Commands 3000 and
// 3003 refuse on it.
int32_t ChosenInnerArt() { return CommandHooks.ChosenInnerArt ? CommandHooks.ChosenInnerArt() : 0; }

// Sends message 144 with the sub-command as its first byte and the data behind it. Sub 1 carries
// the id of the picked character; 3 and 4 go out with no data.
void InnerSendRapport(uint8_t sub, const std::string& data) {
  if (GameSender != nullptr) GameSender->SendTypedMessage(144, std::string(1, static_cast<char>(sub)) + data);
}

// Writes the id as four bytes, lowest first: 1000 is 0x3E8 and becomes E8 03 00 00. The cast to
// unsigned keeps the shift free of sign bits.
std::string InnerIdBytes(int32_t id) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF));
  return s;
}

// The palm arts of the two talismans: either at level 60 or more.
bool KnowsPalmArt(uint16_t a, uint16_t b) {
  return OwnRole != nullptr && (OwnRole->TestMartialArts(a, 60, 2) || OwnRole->TestMartialArts(b, 60, 2));
}

// Our names of the talisman palm arts for the refusal notice.
const char* PalmArtName(int32_t own) { return own <= 3008 ? "天罡掌" : "金刚掌"; }

}  // namespace

// Runs one inner-force command by its number. Each case tests its refusals first and changes
// state, arms the cursor or sends only after the last of them, so a refused command leaves nothing
// behind. Unknown numbers do nothing.
void Tgk_CommandForm::RunInnerCommand(int32_t own) {
  Tgk_Role* role = OwnRole;
  switch (own) {
    case 3000: {
      if (InnerReserved()) return;
      if (CursorBusy() || SceneBusy()) return;
      // Repeats within 5000 ms are ignored without a notice: last use at 8000 and now 12000 gives
      // 4000, too early, while 13000 passes. InnerForceUsed lets the first use through, when
      // InnerForceTime holds no real time yet.
      if (InnerForceUsed && FrameNow - InnerForceTime < 5000) return;
      if (ChosenInnerArt() == 0) return InnerNotice("请在武功灯笼先指定使用内功");
      const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : 0;
      if (kind == 2 || kind == 3) return InnerNotice("战斗中不得执行本指令");
      if (role == nullptr) return;
      // At least 12 points of Qi are needed.
      if (role->Qi <= 11) return InnerNotice("气不足");
      // Both halves at least half full; compared without division so that
      // a zero maximum never passes.
      if (2 * static_cast<int32_t>(role->Essence) < role->EssenceMax ||
          2 * static_cast<int32_t>(role->Spirit) < role->SpiritMax || role->EssenceMax == 0 || role->SpiritMax == 0)
        return InnerNotice("精或神比例不足");
      if (!(CommandHooks.HasBasicInnerForce && CommandHooks.HasBasicInnerForce()))
        return InnerNotice("基本内功不足");
      // The wait starts here, after all the checks, so a refused attempt does not cost the player
      // five seconds.
      InnerForceTime = FrameNow;
      InnerForceUsed = true;
      if (GameSender != nullptr) GameSender->SendUseInnerForce(1, 0);
      return;
    }
    case 3001:
      if (InnerMap() == 10718) return InnerNotice("此场景不得执行本指令！");
      if (InnerReserved()) return;
      if (InnerMap() == 1802) return InnerNotice("此处无法修练武功");
      if (CursorBusy() || SceneBusy()) return;
      // The ThirdTurn hook picks the window. If it is unset or answers no, the drill window opens.
      if (CommandHooks.OpenWindow)
        CommandHooks.OpenWindow(CommandHooks.ThirdTurn && CommandHooks.ThirdTurn() ? "TDov_ThreeTurnRoleWugon"
                                                                                 : "TMir_DrillWugon");
      return;
    case 3002:
      if (InnerReserved()) return;
      if (CommandHooks.OpenWindow) CommandHooks.OpenWindow("Tgk_InpowerForm");
      return;
    case 3003:
      if (InnerReserved() || CursorBusy() || SceneBusy()) return;
      // A missing role is refused with the same notice as too little force; 20 is the lowest value
      // that passes.
      if (role == nullptr || role->InnerForce <= 19) return InnerNotice("内力需20点以上");
      if (ChosenInnerArt() == 0) return InnerNotice("请在武功灯笼先指定使用内功");
      if (CommandHooks.OpenWindow) CommandHooks.OpenWindow("TMir_UseForce");
      return;
    case 3004:
      if (InnerReserved() || GameCursor == nullptr) return;
      GameCursor->SetMode(7);
      GameCursor->TargetPicking = 1;
      // The command ends here and the pick happens at a later click. The callback captures nothing
      // and looks up CommandBar at that moment, so it does nothing if the bar is gone by then.
      GameCursor->ArmClickAction([](uint8_t, uint8_t) {
        if (CommandBar != nullptr) CommandBar->PickRapportTarget(PressedObject());
      });
      return;
    case 3005:
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(
            0, "您确定要取消合体对象",
            [](DialogContext, bool ok, int32_t) {
              if (ok) InnerSendRapport(4, std::string());
            },
            this);
      return;
    case 3006:
      if (InnerReserved()) return;
      InnerSendRapport(3, std::string());
      return;
    case 3007:
    case 3009: {
      if (InnerReserved()) return;
      const bool first = own == 3007;
      // The palm art is tested before the inner force, so a player lacking both is told about the
      // level. The force limit is 30 here and 40 for commands 3008 and 3010.
      if (!(first ? KnowsPalmArt(3607, 3616) : KnowsPalmArt(1331, 1337)))
        return InnerNotice(std::string(PalmArtName(own)) + "等级不足");
      if (role == nullptr || role->InnerForce <= 29) return InnerNotice("内力不足");
      if (GameCursor == nullptr) return;
      // Both talismans load the same picture file, so the cursor number alone, 40 or 41, tells
      // afterwards which one is being aimed. The file is loaded under that number before the mode
      // switches to it.
      const int32_t shape = first ? 40 : 41;
      LoadGameCursorFile(shape, "cursor\\cur31_02.ani");
      GameCursor->SetMode(shape);
      GameCursor->SetArmed(true);
      if (CommandHooks.TalismanAimed) CommandHooks.TalismanAimed(FrameNow);
      return;
    }
    case 3008:
    case 3010: {
      const bool first = own == 3008;
      if (!(first ? KnowsPalmArt(3607, 3616) : KnowsPalmArt(1331, 1337)))
        return InnerNotice(std::string(PalmArtName(own)) + "等级不足");
      if (role == nullptr || role->InnerForce <= 39) return InnerNotice("内力不足");
      if (GameCursor == nullptr) return;
      GameCursor->SetMode(6);
      GameCursor->TargetPicking = 1;
      // The flag is captured by value because the click comes after this call has returned. It
      // selects the pick handler for 3008 or for 3010.
      GameCursor->ArmClickAction([first](uint8_t, uint8_t) {
        first ? PickPlayerForNpcCommand12(PressedObject()) : PickPlayerForNpcCommand23(PressedObject());
      });
      return;
    }
    case 3011:
      if (InnerReserved()) return;
      // The simplified texts go straight to the checks; otherwise the
      // cut-scene plays first and its end runs them.
      if (IsSimplifiedChinese(0))
        OnCastrationRequested();
      else
        TB_JPGAnim::Play(0)->OnFinish = [] { OnCastrationRequested(); };
      return;
    case 3012:
    case 3014:
    case 3017:
      // The explanation pages come first; their message box reopens the
      // group.
      GuideGroup = own == 3012 ? 1 : own == 3014 ? 2 : 3;
      OpenFactionGuide();
      return;
    case 3018:
      // The merge invitation has no place on the bar: its own code reaches it.
      ShowMergeFactionList();
      return;
    // The master and apprentice commands have no place on the bar either.
    case 3013:
      ShowFindMasterList();
      return;
    case 3016:
      if (GameCursor == nullptr) return;
      GameCursor->SetMode(6);
      GameCursor->ArmClickAction([](uint8_t, uint8_t) { OnLearnFromMasterClicked(); });
      return;
    case 3019:
      ShowMasterMenu();
      return;
    case 3020:
      OnAskMasterStart();
      return;
    default:
      return;
  }
}

// Follows up the guide pages by the group that commands 3012, 3014 and 3017 stored. Group 2, from
// 3014, opens nothing here.
void Tgk_CommandForm::ReopenGuideGroup() {
  // The teaching pages end in the master's menu, through the command's own
  // refusals.
  if (GuideGroup == 1) ExecuteCommand(3019);
  if (GuideGroup == 3) OpenFactionWindow();
}

// Sends faction command 33 whichever way the wait ended, then takes down the countdown box if it
// is still visible. The box gives up its modal state before it is hidden.
void Tgk_CommandForm::FoundingWaitEnded(bool /*ok*/) {
  if (GameSender != nullptr) GameSender->SendFactionCommand(33, std::string());
  TMir_OKCancelForm* box = SharedCountdownConfirmBox;
  if (box != nullptr && box->Visible && GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, box);
    GameMenuHandler->ShowForm(box, false);
  }
}

// A yes re-enters through ExecuteCommand instead of calling the castration step directly, so the
// command's own checks run again.
void Tgk_CommandForm::ConfirmCastration(bool yes) {
  if (yes) ExecuteCommand(3011);
}

// Receives the object under the click armed by command 3004. Anything that is not a character, a
// null hit included, fails the cast and sends nothing.
void Tgk_CommandForm::PickRapportTarget(HoverObject* hit) {
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  if (man == nullptr) return;
  // Rapport is built with the clicked character itself: never with a
  // grouped one (whose target id would be its group's).
  const int32_t id = man->GetClickId();
  if (id == -1) return;
  InnerSendRapport(1, InnerIdBytes(id));
}

// Remembers the emotion and arms a click for its target; SendEmotion finishes the job. The number
// must be kept in the bar because the click comes later: command 4005 stores 5. Command 4023 is
// left out.
void Tgk_CommandForm::RunEmotionCommand(int32_t own) {
  if (own == 4023 || GameCursor == nullptr) return;
  Emotion = static_cast<uint8_t>(own - 4000);
  GameCursor->SetMode(7);
  GameCursor->TargetPicking = 1;
  GameCursor->ArmClickAction([](uint8_t, uint8_t) {
    if (CommandBar != nullptr) CommandBar->SendEmotion(PressedObject());
  });
}

// A click on no character still sends the emotion, with target 0. The own face message is shown
// only toward another character, so neither the air nor oneself gets one.
void Tgk_CommandForm::SendEmotion(HoverObject* hit) {
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  const int32_t target = man != nullptr ? man->Id : 0;
  std::vector<int32_t> ids;
  if (MapCharacters != nullptr) MapCharacters->CollectNearbyIds(ids);
  // At most 255 viewers are sent; ids collected beyond that are dropped from the end.
  if (ids.size() > 255) ids.resize(255);
  // An emotion into the air (target 0) is not shown toward anyone.
  const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
  if (target != 0 && target != ownId && MapCharacters != nullptr)
    MapCharacters->OwnCharacter().ShowFaceMessage(Emotion, target);
  if (GameSender != nullptr) GameSender->SendActionToViewers(target, Emotion, ids, static_cast<int>(ids.size()));
}
