// The equipment-kind choice of the composing tools at a smithing station.
// Least form: it records the station kind it lists and that it was asked to
// show; the window itself is drawn once the composing service is built.
#pragma once

#include <cstdint>

class TTev_ComChooseForm1 {
 public:
  uint16_t StationKind = 0;
  int32_t ShowCount = 0;
  void FillKindChoices(uint16_t stationKind) { StationKind = stationKind; }
  void QueueShow() { ++ShowCount; }
};

// The choice window, made when first asked for.
TTev_ComChooseForm1& ComposeKindWindow();
