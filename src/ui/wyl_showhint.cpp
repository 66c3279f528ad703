/*
 * Keeps one shared window and refills it for each hint. ShowHintLines creates it if needed, makes
 * it modal, copies the cut lines, centres it on the mouse and sets Shown last; Render draws
 * nothing until then. Close clears Shown and the modal state but keeps the window for the next
 * call.
 */
#include "ui/wyl_showhint.h"

#include <algorithm>

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_ShowHint* SharedHintWindow = nullptr;

namespace {

// The first bytes of a GBK text, at most max, ending on a character's end.
std::string CutWhole(const std::string& s, size_t max) {
  // A byte from 0x80 up starts a two-byte character. With max 5, three such characters are cut to
  // 4 bytes, as the third would end at 6.
  size_t i = 0;
  while (i < s.size()) {
    const size_t w = static_cast<uint8_t>(s[i]) >= 0x80 ? 2 : 1;
    if (i + w > max) break;
    i += w;
  }
  // A lone lead byte at the end of the text moves i one past the size, hence the min.
  return s.substr(0, std::min(i, s.size()));
}

}  // namespace

TWyl_ShowHint::TWyl_ShowHint() {
  SetBounds(242, 112, 316, 288);
  PicId = WidgetPics != nullptr ? WidgetPics->IndexOfPic("add014") : -1;
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(290, 12, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(false);
}

void TWyl_ShowHint::ShowHintLines(const std::vector<std::string>& lines) {
  if (SharedHintWindow == nullptr) {
    SharedHintWindow = new TWyl_ShowHint();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SharedHintWindow);
  }
  TWyl_ShowHint& w = *SharedHintWindow;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, &w);
    GameMenuHandler->SetFocus(&w);
  }
  const size_t n = std::min(lines.size(), kMaxLines);
  // All ten slots are written, so no text of an earlier, longer hint remains.
  for (size_t i = 0; i < kMaxLines; ++i) w.Lines[i] = i < n ? CutWhole(lines[i], kMaxLineBytes) : std::string();
  w.FirstLine = 0;
  // An empty list gives -1, and the loop in Paint then draws no line.
  w.LastLine = static_cast<int32_t>(n) - 1;
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  // Keeps the window within 800x600: with the mouse at x 100 the centred left edge would be 100 -
  // 158 = -58 and becomes 0.
  w.Left = std::clamp(mx - w.Width / 2, 0, 800 - w.Width);
  w.Top = std::clamp(my - w.Height / 2, 0, 600 - w.Height);
  w.Shown = 1;
}

void TWyl_ShowHint::Close() {
  Shown = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
}

void TWyl_ShowHint::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  for (int32_t i = std::max(FirstLine, 0); i <= LastLine && i < static_cast<int32_t>(kMaxLines); ++i)
    DrawWidgetText(target, {0, Left + 20, Top + 30 + 25 * i, 0, 0xFFE0, 0, 360, 20, Lines[i], true});
}

void TWyl_ShowHint::Render(Tgk_MenuHandler& h) {
  if (!Shown) return;
  if (h.Target != nullptr) Paint(*h.Target);
  Tgk_Form::Render(h);
}
