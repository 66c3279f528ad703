#include "windows/gk_talkerpop.h"

#include "ui/gk_editor.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/form_render.h"
#include "windows/gk_selecttalkerform.h"

Tgk_TalkerPop* WhisperPartnersPop = nullptr;

namespace {

constexpr int32_t kTalkerRowPitch = 18;

}  // namespace

Tgk_TalkerPop::Tgk_TalkerPop() {
  SetBounds(341, 222, 106, 200);
  if (WidgetPics != nullptr) backgroundPic_ = WidgetPics->IndexOfPic("ivt006");
}

void Tgk_TalkerPop::AddTalker(int32_t id, std::string_view name) {
  for (int32_t i = 0; i < Count; ++i)
    if (Ids[static_cast<size_t>(i)] == id) return;
  if (Count >= kMaxTalkers) {
    for (size_t i = 1; i < kMaxTalkers; ++i) {
      Names[i - 1] = std::move(Names[i]);
      Ids[i - 1] = Ids[i];
    }
    Count = kMaxTalkers - 1;
  }
  Names[static_cast<size_t>(Count)] = std::string(name);
  Ids[static_cast<size_t>(Count)] = id;
  ++Count;
}

std::string Tgk_TalkerPop::ShownName(std::string_view name) {
  if (name.size() < 12) return std::string(name);
  return std::string(name.substr(0, static_cast<uint8_t>(name[10]) >= 0x80 ? 10 : 11));
}

int32_t Tgk_TalkerPop::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < Count; ++i) {
    const int32_t top = Top + 12 + kTalkerRowPitch * i;
    if (x >= Left + 8 && x < Left + 96 && y >= top && y < top + 16) return i;
  }
  return -1;
}

void Tgk_TalkerPop::Paint(Surface& target) {
  if (WidgetPics != nullptr && backgroundPic_ >= 0) WidgetPics->DrawPic(backgroundPic_, target, Left, Top, true);
  const int32_t hovered = EntryAt(mouseX_, mouseY_);
  for (int32_t i = 0; i < Count; ++i) {
    const bool hot = i == hovered;
    DrawWidgetText(target, {0, Left + 8, Top + 12 + kTalkerRowPitch * i, 0, hot ? 0x07E0 : 0x0841, hot ? 0xF800 : 0,
                            200, 15, ShownName(Names[static_cast<size_t>(i)]), !hot});
  }
}

void Tgk_TalkerPop::Render(Tgk_MenuHandler& h) { RenderUnderMouse(*this, h, mouseX_, mouseY_); }

void Tgk_TalkerPop::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  if (entry < 0 || WhisperTargetWindow == nullptr) return;
  WhisperTargetWindow->Editor->SetText("");
  WhisperTargetWindow->Editor->SetText(Names[static_cast<size_t>(entry)]);
}
