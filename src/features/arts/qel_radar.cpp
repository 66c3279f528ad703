#include "features/arts/qel_radar.h"

#include "ui/form_closing.h"

Tqel_Radar* RadarWindow = nullptr;

Tqel_Radar::Tqel_Radar() { SetBounds(620, 80, 160, 160); }

void Tqel_Radar::ShowDirection(uint8_t direction) {
  Direction = direction >= 1 && direction <= 8 ? direction : 0;
  SetFormShown(this, true);
}

void Tqel_Radar::CloseForm() { CloseHeldForm(RadarWindow); }
