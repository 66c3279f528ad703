/*
 * Lays out a list of texts as lines, tracks the one under the mouse and reports it once through a
 * callback. ShowChoices resets the state and takes the modal role, Render updates Chosen on each
 * pass while the chooser is shown, and MouseDown acts on the Chosen that Render left behind, not
 * on its own coordinates.
 */
#include "ui/wyl_selectform.h"

#include <algorithm>

#include "ui/dialog_text.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_SelectForm* SharedLineChooser = nullptr;

TWyl_SelectForm::TWyl_SelectForm() {
  SetBounds(300, 200, 194, 195);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add001") : -1;
  Enabled = 1;
  SetVisible(false);
}

void TWyl_SelectForm::ShowChoices(const std::vector<std::string>& texts, ChoiceAnswer callback,
                                  DialogContext context) {
  Shown = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, this);
    GameMenuHandler->SetFocus(this);
  }
  Chosen = 0;
  OnChoose = std::move(callback);
  Context = context;
  Entries.clear();
  int32_t extra = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    ChoiceLine line;
    line.Text = texts[i];
    line.Y = 40 + 20 * static_cast<int32_t>(i) + extra;
    // Width is reckoned at 8 pixels a byte: in a window 194 wide, 25 bytes need 200, so that line
    // becomes 170 wide and 40 high and pushes the later ones down by 20.
    const int32_t w = 8 * static_cast<int32_t>(texts[i].size());
    if (w > Width) {
      line.X = 12;
      line.Width = Width - 24;
      line.Height = 40;
      extra += 20;
    } else {
      line.X = (Width - w) / 2;
      line.Width = w;
      line.Height = 20;
    }
    Entries.push_back(std::move(line));
  }
  if (!Entries.empty()) Entries[0].Color = 0x001F;
}

void TWyl_SelectForm::Paint(Surface& target) {
  DrawDialogBack(target, *this);
  for (size_t i = 0; i < Entries.size(); ++i) {
    const ChoiceLine& e = Entries[i];
    const bool chosen = Chosen != 0 && i == Chosen;
    DrawWidgetText(target, {0, Left + e.X, Top + e.Y, 0, chosen ? 0x07E0 : e.Color, chosen ? 0xF800 : 0,
                            e.Width, 20, e.Text, !chosen});
  }
}

void TWyl_SelectForm::Render(Tgk_MenuHandler& h) {
  if (!Shown) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  const int32_t mx = h.MouseX - Left, my = h.MouseY - Top;
  // Chosen is one byte, so lines from 256 on cannot be picked. It is not cleared when the mouse
  // leaves a line, so the last one touched stays chosen.
  for (size_t i = 1; i < Entries.size() && i < 256; ++i) {
    const ChoiceLine& e = Entries[i];
    if (mx >= e.X && mx < e.X + e.Width && my >= e.Y && my < e.Y + e.Height) Chosen = static_cast<uint8_t>(i);
  }
  Tgk_Form::Render(h);
}

void TWyl_SelectForm::MouseDown(uint8_t, int32_t, int32_t) {
  if (Chosen == 0) return;
  Shown = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
  // The copy keeps the running callback alive if it calls ShowChoices, which replaces OnChoose.
  // The modal state is given up first, so a window the callback opens keeps its own.
  ChoiceAnswer cb = OnChoose;
  if (cb) cb(Context, true, Chosen);
}
