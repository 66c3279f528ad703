/*
 * Builds the system menu and carries out its commands. A click goes through RunCommand to one
 * method, which works on shared globals such as the settings, the message log, the stage or
 * another window. Leaving the game takes two steps: AskLeaveGame puts the question, and
 * OnLeaveAnswer acts on the reply. OpenSystemMenu shows a menu that already exists and puts the
 * other main windows away.
 */
#include "windows/gk_sysform.h"

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "net/gk_commute.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"
#include "windows/gk_channelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_infoform2.h"
#include "windows/gk_itemform.h"
#include "windows/gk_newinfoform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_settingforms.h"
#include "windows/gk_wugonform.h"

Tgk_SysForm* SystemWindow = nullptr;

namespace {

void SysNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Per row: the left column's pictures, then the right column's, simplified
// first.
struct SysButtonPics {
  const char* leftSimplified;
  const char* leftTraditional;
  const char* rightSimplified;
  const char* rightTraditional;
};
// The row and column of a picture fix its button's tag, so the order here has to match the cases
// in RunCommand.
constexpr SysButtonPics kSysPics[5] = {{"add031s", "sys002", "add037s", "sys008"},
                                       {"add033s", "sys004", "add039s", "sys010"},
                                       {"add035s", "sys006", "add036s", "sys007"},
                                       {"add032s", "sys003", "add040s", "sys011"},
                                       {"add034s", "sys005", "add038s", "sys009"}};

}  // namespace

std::string OnlineTimeText(int32_t units) {
  // Widened before multiplying, since 32 bits would overflow above 28,633,115 units. 100 units
  // make 7500 seconds, shown as 2 hours and 5 minutes; leftover seconds are dropped.
  const int64_t seconds = static_cast<int64_t>(units) * 75;
  return "累计上线时间：" + std::to_string(seconds / 3600) + "小时" + std::to_string((seconds % 3600) / 60) + "分";
}

Tgk_SysForm::Tgk_SysForm() {
  SetBounds(150, 30, 523, 458);
  Background = WidgetPicIndex("sys001");
  // Read once while building, so the buttons keep their pictures for the life of the form.
  const bool simplified = IsSimplifiedChinese(0);
  for (int32_t row = 0; row < 5; ++row) {
    const SysButtonPics& p = kSysPics[row];
    for (int32_t column = 0; column < 2; ++column) {
      const int32_t tag = 2 * row + column;
      auto* b = new Tgk_DoCloseButton(this);
      // Row 3, right column gives tag 7, placed at x 282 and y 274, and runs the special settings.
      b->Tag = tag;
      b->SetBounds(column == 0 ? 100 : 282, 103 + 57 * row, 140, 30);
      if (column == 0)
        b->SetPicture(simplified ? p.leftSimplified : p.leftTraditional);
      else
        b->SetPicture(simplified ? p.rightSimplified : p.rightTraditional);
      // The tag is captured by value because the loop variable is gone when the click comes.
      b->OnClick = [this, tag] { RunCommand(tag); };
      Buttons[static_cast<size_t>(tag)] = b;
    }
  }
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { AfterAction(); };
  SetVisible(false);
}

void Tgk_SysForm::RunCommand(int32_t tag) {
  switch (tag) {
    case 0: ShowOnlineTime(); break;
    case 1: OpenPasswordChange(); break;
    case 2: OpenNews(); break;
    case 3: ToggleMusic(); break;
    case 4: OpenChannelSettings(); break;
    case 5: ToggleSoundEffects(); break;
    case 6: ClearScreenTalk(); break;
    case 7: OpenSpecialSettings(); break;
    case 8: ToggleScreenTalk(); break;
    case 9: AskLeaveGame(); break;
    default: break;
  }
}

void Tgk_SysForm::ShowOnlineTime() {
  // Without a stage the box reports a time of zero.
  const int32_t units = GameStage != nullptr ? GameStage->OnlineTime : 0;
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(OnlineTimeText(units));
  AfterAction();
}

void Tgk_SysForm::OpenNews() {
  OpenNewsWindow();
  AfterAction();
}

void Tgk_SysForm::OpenChannelSettings() {
  // Created and registered on the first call only; later calls reopen the same window, so it is
  // not added to the handler twice.
  if (ChannelWindow == nullptr) {
    ChannelWindow = new Tgk_ChannelForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ChannelWindow);
  }
  ChannelWindow->Open();
  AfterAction();
}

void Tgk_SysForm::ClearScreenTalk() {
  // Cleared before the notice is shown, so the clearing cannot take the notice away.
  if (MessageLog != nullptr) MessageLog->ClearLog();
  SysNotice("荧幕对话清除");
  AfterAction();
}

void Tgk_SysForm::ToggleScreenTalk() {
  // Holds the new state for the notice and for both flags of the log. Without settings it stays 1,
  // and the chat is shown.
  uint8_t on = 1;
  if (GameSettings != nullptr) {
    GameSettings->ScreenTalk = GameSettings->ScreenTalk != 0 ? 0 : 1;
    on = GameSettings->ScreenTalk;
  }
  SysNotice(on != 0 ? "荧幕对话打开" : "荧幕对话关闭");
  if (MessageLog != nullptr) {
    MessageLog->RowsShown = on;
    MessageLog->NoticeLineShown = on;
  }
  AfterAction();
}

void Tgk_SysForm::OpenPasswordChange() {
  // Without characters the map counts as 0, which does not refuse the password window.
  const int32_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  if (map == 1802)
    SysNotice("狱中不能使用任何指令");
  else
    OpenPasswordWindow();
  AfterAction();
}

void Tgk_SysForm::ToggleMusic() {
  if (GameSettings != nullptr) {
    GameSettings->SetMusicOn(GameSettings->MusicOn != 0 ? 0 : 1);
    // The wording follows the value found after the setter has run, not the value asked for.
    SysNotice(GameSettings->MusicOn != 0 ? "音乐打开" : "音乐关闭");
  }
  AfterAction();
}

void Tgk_SysForm::ToggleSoundEffects() {
  if (GameSettings != nullptr) {
    GameSettings->SetSoundOn(GameSettings->SoundOn != 0 ? 0 : 1);
    SysNotice(GameSettings->SoundOn != 0 ? "音效打开" : "音效关闭");
  }
  AfterAction();
}

void Tgk_SysForm::OpenSpecialSettings() {
  OpenSpecialWindow();
  AfterAction();
}

void Tgk_SysForm::AskLeaveGame() {
  // The lambda captures nothing and gets the form back through the context argument. The cast
  // relies on this form being what was passed, and the form has to outlive the question.
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(
        0, "确定要离开游戏？",
        [](DialogContext context, bool ok, int32_t) { static_cast<Tgk_SysForm*>(context)->OnLeaveAnswer(ok); },
        this);
  AfterAction();
}

void Tgk_SysForm::OnLeaveAnswer(bool ok) {
  // Without a stage even OK does nothing.
  if (!ok || GameStage == nullptr) return;
  GameStage->Leaving = 1;
  GameStage->SendLogout();
  // The disconnect writes the queued logout before it closes the socket;
  // the quit then closes the main window without a relogin.
  GameStage->QuitGame();
}

void Tgk_SysForm::AfterAction() {
  // Outside a battle this does nothing; during one, using the menu gives up the current battle
  // selection.
  if (CurrentFight != nullptr) CancelBattleSelection();
}

void Tgk_SysForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void Tgk_SysForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

void OpenSystemMenu() {
  // Unlike the channel window, the menu is not created here; without one the other windows stay as
  // they are.
  if (SystemWindow == nullptr) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(SystemWindow);
  SystemWindow->SetVisible(true);
  SetFormShown(CommandBar, false);
  SetFormShown(InfoWindow, false);
  SetFormShown(InfoWindow2, false);
  SetFormShown(WugonWindow, false);
  SetFormShown(InventoryWindow, false);
}
