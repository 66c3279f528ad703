// What the faction windows share: line cutting on character boundaries,
// the base's modal handling and drawing, and the teardown.
#include "features/orgs/faction_windows_common.h"

#include <algorithm>

#include "features/orgs/org_windows.h"
#include "platform/surface.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

namespace faction_text {

// Lengths are counted in bytes, and a byte of 0x80 or above counts as a two-byte character, so no
// pair is split. The last character may overshoot by one: with whole and take both 5, ten bytes of
// two-byte characters give a line of 6 and a line of 4.
std::vector<std::string> CutLines(const std::string& text, size_t whole, size_t take) {
  std::vector<std::string> lines;
  if (text.size() <= whole) {
    lines.push_back(text);
    return lines;
  }
  std::string rest = text;
  while (rest.size() > take) {
    size_t n = 0;
    while (n < rest.size() && n < take) n += static_cast<uint8_t>(rest[n]) >= 0x80 ? 2 : 1;
    n = std::min(n, rest.size());
    lines.push_back(rest.substr(0, n));
    rest.erase(0, n);
  }
  lines.push_back(rest);
  return lines;
}

std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  // For a text of only spaces both searches find nothing, and substr would throw on that position.
  if (a == std::string::npos) return std::string();
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string Pad(const std::string& text, size_t n) {
  std::string s = text.substr(0, n);
  s.resize(n, ' ');
  return s;
}

std::string ShortString(const std::string& data, size_t at, size_t max) {
  if (at >= data.size()) return std::string();
  // The length byte is read unsigned and capped, so 200 with a max of 16 takes 16 bytes. A field
  // cut off by the end of the data gives what is there.
  const size_t n = std::min<size_t>(static_cast<uint8_t>(data[at]), max);
  return data.substr(at + 1, n);
}

}  // namespace faction_text

void FactionNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Needs n of at most 4, as the result has 32 bits. Bytes 2C 01 give 0x012C, which is 300.
uint32_t LeValue(const std::string& data, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n && at + i < data.size(); ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(data[at + i])) << (8 * i);
  return v;
}

// The shift works on the unsigned value, so negative numbers keep their two's complement bytes: -1
// becomes four FF bytes.
std::string Le32Bytes(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

void FactionWindowBase::ShowModal() {
  Visible = 1;
  Enabled = 1;
  if (GameMenuHandler == nullptr) return;
  // A window may be shown again while still registered; the lookup keeps it from being added
  // twice.
  if (GameMenuHandler->Forms.IndexOf(this) < 0) GameMenuHandler->AddForm(this);
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void FactionWindowBase::ModalAgain() {
  // A window released while its prompt was open has Visible 0 and must not take the modal state
  // back.
  if (GameMenuHandler == nullptr || !Visible) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// Gives up the modal state while still registered, then leaves the manager. It doesn't free the
// window; ReleaseAndFree does that afterwards.
void FactionWindowBase::Release() {
  Visible = 0;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->RemoveForm(this);
}

// Takes a screen point but window-relative bounds. Both edges count, so left 0 and right 10 cover
// 11 pixels.
bool FactionWindowBase::Hit(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  const int32_t rx = x - Left, ry = y - Top;
  return rx >= left && rx <= right && ry >= top && ry <= bottom;
}

void FactionWindowBase::DrawPicKey(Surface& target, const std::string& key, int32_t x, int32_t y) const {
  const int32_t id = WidgetPicIndex(key);
  // An unknown key gives a negative index and draws nothing.
  if (id >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(id, target, Left + x, Top + y, true);
}

void FactionWindowBase::DrawPicPart(Surface& target, const std::string& key, int32_t x, int32_t y, int32_t l,
                                    int32_t t, int32_t r, int32_t b) const {
  const int32_t id = WidgetPicIndex(key);
  if (id >= 0 && WidgetPics != nullptr) WidgetPics->DrawPicRect(id, target, Left + x, Top + y, Rect{l, t, r, b}, true);
}

void FactionWindowBase::Text(Surface& target, int32_t x, int32_t y, const std::string& text, int32_t colour,
                             int32_t width) const {
  if (text.empty()) return;
  DrawWidgetText(target, {0, Left + x, Top + y, 0, colour, 0, width, 20, text, true});
}

// Closed windows have empty slots and are skipped, so calling this twice does no harm.
void CloseFactionWindows() {
  // The rule window frees its kind pop and editor, the notes window its
  // editor, the guide its example pop.
  ReleaseAndFree(FactionRuleWindow);
  ReleaseAndFree(FactionMemberWindow);
  ReleaseAndFree(FactionFeatureWindow);
  ReleaseAndFree(FactionNotesWindow);
  ReleaseAndFree(FactionWindow);
  ReleaseAndFree(FactionGuideWindow);
  ReleaseAndFree(FactionGuideMessageBox);
}
