/*
 * Shows the own character's portrait, health figure and five special skills, and starts the
 * exchange of study points for a skill point. OpenExchangePoint creates the window once and
 * activates it. Render then activates it again on each frame, which brings the modal state back
 * after the confirm form has gone. A plus button passes its skill number to AddPointClick, which
 * checks the limits and opens the confirm form; no points are changed here. The figures shown are
 * read from OwnRole at each paint, so a change appears on the next frame.
 */
#include "features/growth/dov_exchangepoint.h"

#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/growth/dov_okcancelform.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_label.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_infoform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_randompath.h"

Tdov_ExchangePoint* ExchangePointForm = nullptr;

namespace {

void ExchangeNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The position is the surface's own, not an offset from Left and Top: x 380 lies 230 inside a
// window whose Left is 150.
void ExchangeText(Surface& t, int32_t x, int32_t y, uint8_t style, int32_t colour, const std::string& s) {
  if (!s.empty()) DrawWidgetText(t, {0, x, y, style, colour, 0, 250, 30, s, true});
}

const Tgk_Man* OwnMan() { return MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr; }

}  // namespace

void OpenExchangePoint() {
  if (ExchangePointForm == nullptr) {
    ExchangePointForm = new Tdov_ExchangePoint();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ExchangePointForm);
  }
  ExchangePointForm->Activate();
}

Tdov_ExchangePoint::Tdov_ExchangePoint() {
  SetBounds(150, 30, 523, 458);
  PicId = WidgetPicIndex("inf007");
  // The order matters: Paint takes the background at HealthFigure's number and the matching walker
  // four places later.
  const char* const pics[8] = {"inf001", "inf002", "inf003", "inf008", "inf004", "inf005", "inf006", "inf009"};
  for (size_t i = 0; i < FigurePics.size(); ++i) FigurePics[i] = WidgetPicIndex(pics[i]);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  Walker = std::make_unique<Tgk_RandomPath>();
  Walker->Speed = 0.004f;
  Walker->Start();
  NameLabel = new Tgk_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetFontColor(0xFFFF);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  // The name is read once, at creation; without an own character the label gets no text.
  if (const Tgk_Man* own = OwnMan()) NameLabel->SetText(own->GetName());
  NameLabel->SetVisible(true);
  for (int32_t i = 1; i <= 5; ++i) {
    auto* b = new Tgk_AddButton(this);
    // The button's position is relative to the window, unlike the skill texts. For skill 1, 167
    // plus a Top of 30 gives 197, next to the text that Paint draws at 195.
    b->SetBounds(385, 147 + 20 * i, 11, 11);
    b->SetPicture("lottery2");
    b->Tag = i;
    b->OnAdd = [this](int32_t tag) { AddPointClick(tag); };
    b->SetVisible(true);
    PlusButtons[static_cast<size_t>(i)] = b;
  }
  SetVisible(true);
}

Tdov_ExchangePoint::~Tdov_ExchangePoint() {
  if (ExchangePointForm == this) ExchangePointForm = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

void Tdov_ExchangePoint::Activate() {
  // While the confirm form is open this does nothing at all, so the call from Render cannot take
  // the modal state from it.
  if (FeatureConfirmForm != nullptr) return;
  SetVisible(true);
  // The test keeps the call on each frame from setting the focus again when the window is already
  // modal.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm != this) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void Tdov_ExchangePoint::Close() { CloseModalHeldForm(ExchangePointForm); }

void Tdov_ExchangePoint::AddPointClick(int32_t skill) {
  if (OwnRole == nullptr || skill < 1 || skill > 5) return;
  if (OwnRole->LearningPoints < kMinStudyPoints) return ExchangeNotice("学点不足");
  // Skills are numbered from 1 and the points array from 0. A skill at 79 may still go on, one at
  // 80 is refused.
  if (OwnRole->SpecialSkillPoints[skill - 1] >= kSkillTop) return ExchangeNotice("此绝技点数已达上限！");
  if (FeatureConfirmForm == nullptr) OpenFeatureConfirm(0, static_cast<uint32_t>(skill));
}

int32_t Tdov_ExchangePoint::PortraitPicture() {
  if (OwnRole == nullptr || MenuPicCache == nullptr) return -1;
  const Tgk_Man* own = OwnMan();
  const int32_t profession = own != nullptr ? own->GetProfession() : 0;
  // The merchants' portraits are group 4; everyone else's the face's of
  // group 1.
  int32_t group = 1, number = OwnRole->Profession >= 128 ? OwnRole->Profession - 127 : OwnRole->Profession;
  if (profession == 11 || profession == 138) group = 4, number = 2;
  else if (profession == 12 || profession == 139) group = 4, number = 4;
  else if (profession >= 13 && profession <= 18) group = 4, number = profession - 2;
  else if (profession >= 140 && profession <= 145) group = 4, number = profession - 129;
  try {
    // Sex is counted from 1 and the picture index from 0.
    return MenuPicCache->GetFramePicId(OwnRole->Sex - 1, group, number);
  } catch (const std::exception&) {
    // A role whose codes name no portrait shows none.
    return -1;
  }
}

int32_t Tdov_ExchangePoint::HealthFigure() {
  if (OwnRole == nullptr) return 2;
  const auto& c = OwnRole->StatusCounters;
  const int32_t unwell = c[2] + c[3] + c[4] + c[6] + c[7] + c[8];
  int32_t hurt = c[5];
  for (int32_t n = 11; n <= 27; ++n) hurt += c[n];
  // A wound outranks feeling unwell: with counters 2 and 12 both set the result is 0. Figure 3
  // appears only when all these counters add up to nothing.
  if (unwell != 0 && hurt == 0) return 1;
  if (hurt != 0) return 0;
  if (OwnRole->Castrated == 1) return 3;
  return 2;
}

void Tdov_ExchangePoint::Paint(Surface& t) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, t, Left, Top, true);
    const int32_t portrait = PortraitPicture();
    if (portrait >= 0) WidgetPics->DrawPic(portrait, t, Left + 103, Top + 130, true);
  }
  // The walker moves on only when the window is painted.
  Walker->Update();
  int32_t x = 0, y = 0;
  Walker->GetPos(x, y);
  const auto figure = static_cast<size_t>(HealthFigure());
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(FigurePics[figure], t, Left + 86, Top + 239, true);
    // The steps lie side by side in the picture, 12 pixels each: step 2 is cut from x 24 to 36.
    // Taking 6 off both coordinates centres the step on the walker's position.
    const Rect step{12 * Walker->StepFrame, 0, 12 * Walker->StepFrame + 12, 12};
    WidgetPics->DrawPicRect(FigurePics[figure + 4], t, Left + 86 + x - 6, Top + 239 + y - 6, step, true);
  }
  ExchangeText(t, 370, 170, 1, 0xFFE0, "绝技");
  // Without a role the picture, figure and heading remain, and the numbers are left out.
  if (OwnRole == nullptr) return;
  for (int32_t j = 1; j <= 5; ++j) {
    ExchangeText(t, 380, 175 + 20 * j, 0, 0xFFE0, ResistanceNames[static_cast<size_t>(j - 1)]);
    ExchangeText(t, 510, 175 + 20 * j, 0, 0xFFFF, std::to_string(OwnRole->SpecialSkillPoints[j - 1]));
  }
  ExchangeText(t, 380, 335, 0, 0xFFE0, "-------------------");
  ExchangeText(t, 380, 350, 0, 0xFFE0, "剩余点数");
  ExchangeText(t, 510, 350, 0, 0xFFFF, std::to_string(OwnRole->SpecialSkillRemaining));
  // The third turn raises the skills' total to 250.
  ExchangeText(t, 530, 350, 0, 0xFFE0, Tgk_InfoForm::SpecialPointsCap(OwnRole->ThirdRebirthDone));
}

void Tdov_ExchangePoint::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // Comes before drawing and only for a visible window, so a hidden one never claims the modal
  // state.
  Activate();
  RenderSelfAndChildren(h);
}
