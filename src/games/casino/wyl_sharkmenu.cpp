#include "games/casino/wyl_sharkmenu.h"

#include "games/fish_record.h"
#include "platform/surface.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_text.h"

TWyl_SharkMenu* SharkMenu = nullptr;

namespace {

// The slots of the values and their places in the menu.
struct ValueSlot {
  int32_t Slot;
  const char* Label;
};
constexpr ValueSlot kSlots[] = {{312, "力量"}, {313, "速度"}, {314, "耐力"}, {315, "爆发"}, {318, "点数"},
                                {405, "训练度"}, {406, "饱食度"}, {407, "剩余点数"}};

}  // namespace

TWyl_SharkMenu::TWyl_SharkMenu() {
  SetBounds(250, 120, 300, 260);
  Visible = 0;
}

void TWyl_SharkMenu::Open() {
  TWyl_SharkMenu* m = EnsureHeldForm(SharkMenu);
  m->ShowAll();
  SetFormShown(m, true);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, m);
}

void TWyl_SharkMenu::CloseMenu() {
  if (SharkMenu == nullptr) return;
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm == SharkMenu) GameMenuHandler->SetModal(false, SharkMenu);
  SetFormShown(SharkMenu, false);
}

void TWyl_SharkMenu::ShowValues() {
  const FishRecord& f = OwnShark;
  Texts[312] = std::to_string(f.Strength());
  Texts[313] = std::to_string(f.Speed());
  Texts[314] = std::to_string(f.Stamina());
  Texts[315] = std::to_string(f.Burst());
  Texts[318] = std::to_string(f.Points());
}

void TWyl_SharkMenu::ShowAll() {
  ShowValues();
  Texts[405] = std::to_string(OwnShark.Training());
  Texts[406] = std::to_string(OwnShark.Fullness());
  Texts[407] = std::to_string(OwnShark.Points());
}

void TWyl_SharkMenu::HandleMessage(uint8_t sub, const std::string& data) { Messages.emplace_back(sub, data); }

void TWyl_SharkMenu::Paint(Surface& target) {
  target.FillRect(GetBoundsRect(), 0x18E3);
  DrawWidgetText(target, {1, Left + 16, Top + 12, 1, 0xFFE0, 0, 268, 18, OwnShark.Name(), true});
  int32_t y = Top + 44;
  for (const ValueSlot& s : kSlots) {
    const auto it = Texts.find(s.Slot);
    DrawWidgetText(target, {0, Left + 24, y, 0, 0xFFFF, 0, 120, 16, s.Label, true});
    DrawWidgetText(target, {0, Left + 160, y, 0, 0x07FF, 0, 100, 16, it != Texts.end() ? it->second : "", true});
    y += 24;
  }
}

void FreeSharkMenu() { FreeHeldForms(SharkMenu); }
