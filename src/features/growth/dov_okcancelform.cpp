/*
 * Runs one small confirmation form whose question, side effects and message depend on Kind.
 * OpenFeatureConfirm creates or reuses the form and calls SetMode, which stores the mode and takes
 * focus. OkClick queues the message for the kind, Cancel undoes what opening or clicking changed,
 * and both end in Close. Render calls SetMode again with the stored values on each visible frame,
 * so that method must bear repetition.
 */
#include "features/growth/dov_okcancelform.h"

#include "chars/gk_role.h"
#include "features/events/dov_laba.h"
#include "net/gk_commute.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"

Tdov_OkCancelForm* FeatureConfirmForm = nullptr;

namespace {

Tgk_Button* ConfirmButton(Tgk_Form* parent, int32_t x, int32_t y, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, 48, 20);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

void ConfirmText(Surface& t, int32_t x, int32_t y, int32_t colour, int32_t back, const std::string& s) {
  // An empty text draws nothing, which is how a mode without a question stays blank.
  if (!s.empty()) DrawWidgetText(t, {0, x, y, 0, colour, back, 200, 20, s, back == 0});
}

void Queue(const std::string& m) {
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

}  // namespace

void OpenFeatureConfirm(uint8_t kind, uint32_t value) {
  if (FeatureConfirmForm == nullptr) {
    FeatureConfirmForm = new Tdov_OkCancelForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(FeatureConfirmForm);
  }
  // Saved before the form can take a click, because MouseDown changes the bar's own options and
  // Cancel needs the earlier values.
  if (kind == 1 && ControlBar != nullptr) {
    FeatureConfirmForm->SavedReinforcement = ControlBar->ItemOptionA ? 1 : 0;
    FeatureConfirmForm->SavedActionState = ControlBar->ItemOptionB ? 1 : 0;
  }
  FeatureConfirmForm->SetMode(kind, 1, value);
}

// Leaves showing the form to SetMode, which also supplies the kind and value.
Tdov_OkCancelForm::Tdov_OkCancelForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  background_ = WidgetPicIndex("ash002");
  OkButton = ConfirmButton(this, 50, 80, "flw002");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = ConfirmButton(this, 142, 80, "flw003");
  CancelButton->OnClick = [this] { Cancel(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(214, 8, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Cancel(); };
  ButtonsShown = 1;
}

Tdov_OkCancelForm::~Tdov_OkCancelForm() {
  // The global is cleared only if it still points here. Forget then lets the menu handler drop
  // this form before its memory goes.
  if (FeatureConfirmForm == this) FeatureConfirmForm = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

void Tdov_OkCancelForm::SetMode(uint8_t kind, uint8_t layout, uint32_t value) {
  Kind = kind;
  Layout = layout;
  Value = value;
  // Repeated on each frame through Render, so when Cancel shows the machine again, Close must
  // follow at once.
  if (Kind == 2 && ChosenPrizeMachine) ChosenPrizeMachine->Visible = 0;
  SetVisible(true);
  // The check avoids taking focus again on frames where the form is already modal.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm != this) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

int32_t Tdov_OkCancelForm::OptionLineAt(int32_t x, int32_t y) const {
  if (Kind != 1) return -1;
  for (int32_t i = 0; i < 2; ++i)
    if (x >= Left + 26 && x <= Left + 194 && y >= Top + 25 + 20 * i && y <= Top + 41 + 20 * i) return i;
  return -1;
}

std::string Tdov_OkCancelForm::OptionLineText(int32_t line) {
  // Without a control bar both options read as off.
  const bool on = ControlBar != nullptr && (line == 0 ? ControlBar->ItemOptionA : ControlBar->ItemOptionB);
  if (line == 0) return on ? "战斗中(增援)" : "战斗中(不增援)";
  return on ? "行动状态(主动)" : "行动状态(被动)";
}

std::string Tdov_OkCancelForm::QuestionText() const {
  // The range test guards the lookup, as skill 3 reads ResistanceNames[2]. Other values fall
  // through to an empty question.
  if (Kind == 0 && Value >= 1 && Value <= 5)
    return "确定增加「" + ResistanceNames[Value - 1] + "」" + "属性" + "的点数" + "？";
  if (Kind == 2) return "赌大小输了将没收奖励！是否愿意「赌大小」？";
  return std::string();
}

void Tdov_OkCancelForm::MouseDown(uint8_t button, int32_t x, int32_t y) {
  // For kinds 0 and 2 this is -1, so a press there changes no option and simply goes on to the
  // base form.
  const int32_t line = OptionLineAt(x, y);
  if (line == 0 && ControlBar != nullptr) ControlBar->ItemOptionA = !ControlBar->ItemOptionA;
  if (line == 1 && ControlBar != nullptr) ControlBar->ItemOptionB = !ControlBar->ItemOptionB;
  Tgk_Form::MouseDown(button, x, y);
}

void Tdov_OkCancelForm::OkClick() {
  switch (Kind) {
    case 0:
      // Skill 3 is sent as 31 1E 03.
      Queue(std::string{'\x31', '\x1E', static_cast<char>(Value)});
      // The studying cursor shows while the server adds the point; the
      // scene's timed work ends it after 10 s.
      if (GameCursor != nullptr) {
        // The shape is loaded before the cursor is switched to the mode that uses it.
        LoadGameCursorFile(kPointCursor, kPointCursorFile);
        GameCursor->SetMode(kPointCursor);
        GameCursor->SetArmed(true);
      }
      if (GameScene != nullptr) {
        GameScene->WorkStart = FrameNow;
        GameScene->WorkRunning = 1;
      }
      break;
    case 1: {
      const bool a = ControlBar != nullptr && ControlBar->ItemOptionA;
      const bool b = ControlBar != nullptr && ControlBar->ItemOptionB;
      // Sends both options, changed or not: the first on and the second off gives 9B 3F 01 00.
      Queue(std::string{'\x9B', '\x3F', static_cast<char>(a ? 1 : 0), static_cast<char>(b ? 1 : 0)});
      break;
    }
    case 2:
      // The slot machine stays hidden after OK; this form shows it again on Cancel alone.
      Queue(std::string{'\x31', '\x41', static_cast<char>(Value)});
      break;
    default:
      break;
  }
  Close();
}

// The close button leads here as well, so closing the form by its corner restores the options just
// as the cancel button does.
void Tdov_OkCancelForm::Cancel() {
  if (Kind == 1 && ControlBar != nullptr) {
    ControlBar->ItemOptionA = SavedReinforcement != 0;
    ControlBar->ItemOptionB = SavedActionState != 0;
  }
  if (Kind == 2 && ChosenPrizeMachine) ChosenPrizeMachine->Visible = 1;
  Close();
}

void Tdov_OkCancelForm::Close() {
  if (FeatureConfirmForm == this)
    CloseModalHeldForm(FeatureConfirmForm);
  else
    SetVisible(false);
}

void Tdov_OkCancelForm::Paint(Surface& t) {
  if (WidgetPics != nullptr) {
    // Builds a short form from the top and bottom of a taller picture. With a height of 240,
    // source rows 0 to 50 go at Top and rows 160 to 240 at Top + 50, which makes 130 pixels in
    // all.
    WidgetPics->DrawPicRect(background_, t, Left, Top, Rect{0, 0, Width, Height - 190}, true);
    WidgetPics->DrawPicRect(background_, t, Left, Top + 50, Rect{0, Height - 80, Width, Height}, true);
  }
  if (Kind == 1) {
    const int32_t hovered = OptionLineAt(mouseX_, mouseY_);
    for (int32_t i = 0; i < 2; ++i) {
      ConfirmText(t, Left + 26, Top + 25 + 20 * i, 0x0841, 0, OptionLineText(i));
      // The hovered line is drawn a second time over the plain one, with a back colour.
      if (i == hovered) ConfirmText(t, Left + 26, Top + 25 + 20 * i, 0x001F, 0x07E0, OptionLineText(i));
    }
  } else {
    ConfirmText(t, Left + 26, Top + 25, 0x0841, 0, QuestionText());
  }
}

void Tdov_OkCancelForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Stored first because Paint receives no mouse position and needs it to find the hovered line.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  SetMode(Kind, Layout, Value);
  OkButton->SetVisible(ButtonsShown != 0);
  CancelButton->SetVisible(ButtonsShown != 0);
  RenderSelfAndChildren(h);
}
