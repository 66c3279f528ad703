/*
 * Moves points among seven attributes under rules that depend on a mode, then sends the outcome.
 * OpenTransmigration shows the single window and Fill loads it; the plus and minus buttons run
 * Raise and Lower, which shift points between Values and FreePoints. FirstValues keeps the opening
 * state, so CanChange can measure how far a value has moved and Reset can return to it. Confirm
 * sends Values once no free point is left, and closing is a separate step.
 */
#include "windows/vrn_transmigration.h"

#include "requests/gk_msgsender.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

VRNTransmigration* TransmigrationWindow = nullptr;

namespace {

constexpr int32_t kNumberX = 175;
constexpr int32_t kRowTop = 68;
constexpr int32_t kRowPitch = 34;

bool ModeIn(uint8_t mode, std::initializer_list<uint8_t> modes) {
  for (uint8_t m : modes)
    if (m == mode) return true;
  return false;
}

}  // namespace

VRNTransmigration::VRNTransmigration() {
  SetBounds(250, 50, 411, 368);
  Background = WidgetPicIndex("bne001");
  for (int i = 0; i < kAttributes; ++i) {
    const int32_t y = kRowTop + kRowPitch * i;
    auto* plus = new Tgk_Button(this);
    plus->SetBounds(216, y, 15, 15);
    plus->SetPicture("new005");
    // The index is captured by value, so the button keeps its own row after the loop has moved on.
    plus->OnClick = [this, i] { Raise(i); };
    PlusButtons[static_cast<size_t>(i)] = plus;
    auto* minus = new Tgk_Button(this);
    minus->SetBounds(247, y, 15, 15);
    minus->SetPicture("new006");
    minus->OnClick = [this, i] { Lower(i); };
    MinusButtons[static_cast<size_t>(i)] = minus;
  }
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(88, 347, 56, 30);
  ConfirmButton->SetPicture("Saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  ResetButton = new Tgk_Button(this);
  ResetButton->SetBounds(185, 347, 56, 30);
  ResetButton->SetPicture("Saf002");
  ResetButton->OnClick = [this] { Reset(); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(300, 20, 20, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { CloseTransmigration(); };
}

void VRNTransmigration::SetValues(const std::string& seven) {
  // The cast to uint8_t keeps bytes above 127 positive, so 200 does not become -56. A short string
  // changes just the leading entries; the rest keep their earlier values.
  for (size_t i = 0; i < Values.size() && i < seven.size(); ++i) Values[i] = static_cast<uint8_t>(seven[i]);
  FirstValues = Values;
}

void VRNTransmigration::Fill(const std::string& seven, uint8_t mode, int32_t freePoints) {
  SetValues(seven);
  Mode = mode;
  FreePoints = freePoints;
  ShowChangeButtons(true);
}

bool VRNTransmigration::CanChange(int i, bool raise) const {
  if (i < 0 || i >= kAttributes) return false;
  const int32_t o = FirstValues[static_cast<size_t>(i)];
  const int32_t c = Values[static_cast<size_t>(i)];
  // Integer division truncates: o = 20 gives r = 8, so raising stops at 28; o = 30 gives r = 6, a
  // range of 24 to 36. The step down comes after 25, where r is 10, while 26 gives 5.
  const int32_t r = o <= 25 ? (2 * o) / 5 : o / 5;
  if (raise) return c + 1 <= o + r;
  // The tests against 15 put a floor under the range: with o = 20 the arithmetic alone would
  // permit 12, but lowering ends at 15.
  return o > 15 && c > 15 && c - 1 >= o - r;
}

void VRNTransmigration::Raise(int i) {
  if (i < 0 || i >= kAttributes) return;
  int32_t& c = Values[static_cast<size_t>(i)];
  if (Mode == 7 && c >= 90) return;
  if (Mode != 11 && !CanChange(i, true)) return;
  if (FreePoints <= 0 || c >= 100) return;
  if (Mode == 3) {
    // Mode 3 handles one point: Lower takes FreePoints from 0 to 1, and this branch spends it on a
    // value below 60.
    if (c < 60 && FreePoints == 1) {
      ++c;
      FreePoints = 0;
      // The one point has moved: nothing more until a reset.
      ShowChangeButtons(false);
    }
  } else if (Mode == 11) {
    // CanChange is bypassed in this mode, so these bounds are the limit: raising from 15..29 and
    // lowering from 16..30 keep a value within 15..30.
    if (c >= 15 && c < 30) {
      ++c;
      --FreePoints;
    }
  } else if (ModeIn(Mode, {1, 2, 4, 5, 6, 7, 8, 9, 10, 12})) {
    ++c;
    --FreePoints;
  }
}

void VRNTransmigration::Lower(int i) {
  if (i < 0 || i >= kAttributes) return;
  int32_t& c = Values[static_cast<size_t>(i)];
  if (Mode != 11 && !CanChange(i, false)) return;
  if (ModeIn(Mode, {5, 6, 7, 9})) {
    // These modes only add points.
    if (MessageLog != nullptr) MessageLog->ShowNotice("无法使用", 0);
    return;
  }
  if (Mode == 3) {
    if (c > 15 && FreePoints == 0) {
      --c;
      FreePoints = 1;
    }
  } else if (ModeIn(Mode, {4, 8, 10})) {
    if (c > 15) {
      --c;
      ++FreePoints;
    }
  } else if (Mode == 11) {
    if (c > 15 && c <= 30) {
      --c;
      ++FreePoints;
    }
  } else if (ModeIn(Mode, {1, 2, 12})) {
    --c;
    ++FreePoints;
  }
}

void VRNTransmigration::Reset() {
  Values = FirstValues;
  // The modes that only add a point get it back, and so does mode 10.
  FreePoints = Mode == 5 || Mode == 6 || Mode == 7 || Mode == 9 || Mode == 10 ? 1 : 0;
  // Mode 3 hides the buttons after its move, so they have to be shown again here.
  ShowChangeButtons(true);
}

void VRNTransmigration::Confirm() {
  if (FreePoints > 0) {
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage("属性点未分配完毕");
    return;
  }
  // The window stays open until the server's result.
  if (GameSender != nullptr) GameSender->SendRebirth(Mode, Values);
}

void VRNTransmigration::ShowForm() { ShowModalForm(this); }

void VRNTransmigration::ShowChangeButtons(bool shown) {
  for (int i = 0; i < kAttributes; ++i) {
    PlusButtons[static_cast<size_t>(i)]->SetVisible(shown);
    MinusButtons[static_cast<size_t>(i)]->SetVisible(shown);
  }
}

void VRNTransmigration::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  // Runs one step past the attributes: the eighth row, at 68 + 34 * 7 = 306 below Top, shows
  // FreePoints.
  for (int i = 0; i <= kAttributes; ++i) {
    const int32_t value = i < kAttributes ? Values[static_cast<size_t>(i)] : FreePoints;
    DrawWidgetText(target,
                   {0, Left + kNumberX, Top + kRowTop + kRowPitch * i, 0, 0x0841, 0, 40, 16, std::to_string(value), true});
  }
}

void VRNTransmigration::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

VRNTransmigration& OpenTransmigration(const std::string& seven, uint8_t mode, int32_t freePoints) {
  if (TransmigrationWindow == nullptr) {
    TransmigrationWindow = new VRNTransmigration();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(TransmigrationWindow);
  }
  // An open window is reused and refilled, which drops unconfirmed changes and takes the new
  // values as the opening ones.
  TransmigrationWindow->ShowForm();
  TransmigrationWindow->Fill(seven, mode, freePoints);
  return *TransmigrationWindow;
}

void CloseTransmigration() { CloseModalHeldForm(TransmigrationWindow); }
