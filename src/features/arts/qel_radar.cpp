#include "features/arts/qel_radar.h"

#include "features/housing/service_text_form.h"
#include "ui/form_closing.h"

Tqel_Radar* RadarWindow = nullptr;

Tqel_Radar::Tqel_Radar() { SetBounds(620, 80, 160, 160); }

void Tqel_Radar::ShowDirection(uint8_t direction) {
  Direction = direction >= 1 && direction <= 8 ? direction : 0;
  SetFormShown(this, true);
}

void Tqel_Radar::CloseForm() { CloseHeldForm(RadarWindow); }

void Tqel_Radar::Paint(Surface& target) {
  // Directions 1..8 clockwise from north.
  static constexpr const char* kDirections[9] = {"", "北", "东北", "东", "东南", "南", "西南", "西", "西北"};
  PaintTextPanel(target, *this, "资源探勘",
                 {"资源区 " + std::to_string(AreaNumber), "讯号 " + std::to_string(Signal),
                  std::string("方向 ") + kDirections[Direction <= 8 ? Direction : 0]});
}

void Tqel_Radar::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
