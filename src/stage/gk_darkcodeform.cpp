/*
 * Runs an entry form whose one decision falls in Confirm: a failed test puts up an error picture
 * for a while, success stores and sends the texts and locks the form through Busy. Render, Paint
 * and HitTest share ErrorShown, which picks the picture drawn, the pixels that count as a hit and
 * whether the child widgets run. Paint also ends the error, so Render calls it before the hit
 * test.
 */
#include "stage/gk_darkcodeform.h"

#include <algorithm>

#include "requests/gk_msgsender.h"
#include "net/request_fields.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

std::string Upper(std::string s) {
  // Only ASCII letters change; the second byte of a double-byte character
  // stays as it is.
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b >= 0x80) {
      ++i;
    } else if (b >= 'a' && b <= 'z') {
      s[i] = static_cast<char>(b - 32);
    }
  }
  return s;
}

}  // namespace

Tgk_DarkCodeForm::Tgk_DarkCodeForm() {
  SetBounds(100, 5, 591, 588);
  // The rows lie 60 apart, with tops at 95, 155, 215 and 275.
  for (int i = 0; i < 4; ++i) {
    auto* e = new Tgk_PasswdEditor(this);
    e->SetBounds(260, 95 + 60 * i, 146, 26);
    e->SetMaxLength(10);
    e->SetFontSize(2);
    e->SetCaretPicture("crt007");
    e->SetFontColor(0xFFE0);
    e->SetBackColor(0);  // no background: the window's well shows through
    e->Relayout();
    Editors[i] = e;
  }
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(482, 507, 48, 20);
  OkButton->SetPicture(ByScript("log011", "log011s"));
  OkButton->OnClick = [this] { Confirm(); };
  for (int i = 0; i < 3; ++i) {
    // The handlers outlive this loop, so each captures its editor pointer by value.
    Tgk_PasswdEditor* next = Editors[i + 1];
    auto focusNext = [next](uint16_t, uint8_t) {
      if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(next);
    };
    Editors[i]->OnEnter = focusNext;
    Editors[i]->OnTab = focusNext;
  }
  Editors[3]->OnEnter = [this](uint16_t, uint8_t) { Confirm(); };
  Tgk_PasswdEditor* first = Editors[0];
  Editors[3]->OnTab = [first](uint16_t, uint8_t) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(first);
  };
  SetVisible(false);
}

bool Tgk_DarkCodeForm::IsValidSecret(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80) {
      ++i;
    } else if (b <= 32) {
      return false;
    }
  }
  return true;
}

void Tgk_DarkCodeForm::FocusFirstEditor() {
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(Editors[0]);
}

void Tgk_DarkCodeForm::Confirm() {
  if (Busy) return;
  // Upper-casing comes before the comparison, so abc123 and ABC123 match.
  std::string pw = Upper(Editors[0]->Text), pw2 = Upper(Editors[1]->Text);
  std::string dc = Upper(Editors[2]->Text), dc2 = Upper(Editors[3]->Text);
  // The length counts bytes, so three double-byte characters already make six.
  auto inRange = [](const std::string& t) { return t.size() >= 6 && t.size() <= 10 && IsValidSecret(t); };
  const char* error = nullptr;
  // Both mismatches are tested before either range, so two different texts that are also too short
  // show the mismatch picture.
  if (pw != pw2)
    error = ByScript("pserr", "pserrs");
  else if (dc != dc2)
    error = ByScript("dpserr", "dpserrs");
  else if (!inRange(pw))
    error = ByScript("psscope", "psscopes");
  else if (!inRange(dc))
    error = ByScript("dpsscope", "dpsscops");
  if (error != nullptr) {
    ErrorShown = 1;
    ErrorStart = GetGameTick();
    ErrorPicName = error;
  } else {
    Busy = 1;
    if (GameStage != nullptr) {
      GameStage->SetNewPassword(pw);
      GameStage->SetDarkCode(dc);
    }
    if (GameSender != nullptr) GameSender->SendDarkCode(pw, dc);
  }
  // Both outcomes must reach this line: a return added after the copies are made would skip the
  // wiping.
  for (std::string* s : {&pw, &pw2, &dc, &dc2}) request_fields::Wipe(*s);
}

void Tgk_DarkCodeForm::Paint(Surface& target) {
  // The comparison is strict: at 2000 ms the picture still shows, at 2001 it goes.
  if (ErrorShown && GetGameTick() - ErrorStart > ErrorShowMs) ErrorShown = 0;
  if (WidgetPics == nullptr) return;
  if (ErrorShown) {
    const int32_t id = WidgetPics->IndexOfPic(ErrorPicName);
    // Centres a 400 by 110 picture. With the constructor's bounds that is 100 + 191 / 2 = 195
    // across and 5 + 478 / 2 = 244 down; HitTest must use the same offsets.
    if (id >= 0) WidgetPics->DrawPic(id, target, Left + (Width - 400) / 2, Top + (Height - 110) / 2, true);
  } else {
    const int32_t id = WidgetPics->IndexOfPic(ByScript("xchgps", "xchgpss"));
    if (id >= 0) WidgetPics->DrawPic(id, target, Left, Top, true);
  }
}

void Tgk_DarkCodeForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  if (!ErrorShown) Tgk_Form::Render(h);
}

bool Tgk_DarkCodeForm::HitTest(int32_t mx, int32_t my) {
  if (WidgetPics == nullptr) return false;
  if (ErrorShown) {
    const int32_t id = WidgetPics->IndexOfPic(ErrorPicName);
    return WidgetPics->IsOpaqueAt(id, mx - (Left + (Width - 400) / 2), my - (Top + (Height - 110) / 2));
  }
  return WidgetPics->IsOpaqueAt(WidgetPics->IndexOfPic(ByScript("xchgps", "xchgpss")), mx - Left, my - Top);
}
