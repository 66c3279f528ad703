/*
 * Shows the names in WorkerNames and lets the player pick a further worker by pressing on a
 * character. The button does not choose anyone itself: it arms a click action on the cursor and
 * closes the window, and the later press hands the character to AdvancedSkillState. The names are
 * filled from outside and cleared when the window closes.
 */
#include "features/arts/qel_permitworkerform.h"

#include "chars/gk_man.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/orgs/gk_groupmanager.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

Tqel_PermitWorkerForm* PermitWindow = nullptr;

Tqel_PermitWorkerForm::Tqel_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  Enabled = 1;
  Background = WidgetPicIndex("add003");
  PickButton = new Tgk_Button(this);
  PickButton->SetBounds(88, 158, 48, 20);
  PickButton->SetPicture(IsSimplifiedChinese(0) ? "home03s" : "home03");
  PickButton->OnClick = [this] { PickWorker(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(205, 0, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseForm(); };
}

void Tqel_PermitWorkerForm::ShowForm() { ShowModalForm(this); }

void Tqel_PermitWorkerForm::PickWorker() {
  if (GroupTable != nullptr && GroupTable->OwnGroup != nullptr) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("组队中 无法授权", 0);
  } else if (GameCursor != nullptr) {
    GameCursor->SetMode(6);
    // The action captures nothing because the window is already closed when the press comes. The
    // cast gives null when the pressed object is not a Tgk_Man, and that null is passed on.
    GameCursor->ArmClickAction([](uint8_t, uint8_t) {
      if (AdvancedSkillState != nullptr)
        AdvancedSkillState->AuthoriseWorkerClick(dynamic_cast<const Tgk_Man*>(PressedObject()));
    });
  }
  CloseForm();
}

void Tqel_PermitWorkerForm::CloseForm() {
  // Has to come before the close, which gives up the window; with no window open there is nothing
  // to clear.
  if (PermitWindow != nullptr) PermitWindow->WorkerNames.clear();
  CloseModalHeldForm(PermitWindow);
}

void Tqel_PermitWorkerForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  if (GameFont == nullptr) return;
  GameFont->DrawText(Left + 63, Top + 22, 0, 31, 0, 140, 16, "资源区授权人员", target, true);
  // Rows are 33 apart, so the third name stands at Top + 116.
  for (size_t i = 0; i < WorkerNames.size(); ++i)
    GameFont->DrawText(Left + 30, Top + 50 + 33 * static_cast<int32_t>(i), 0, 0x0841, 0, 200, 16, WorkerNames[i],
                       target, true);
}

void Tqel_PermitWorkerForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
