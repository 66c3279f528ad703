#include "features/growth/growth_windows.h"

#include "windows/mir_drillwugon.h"

bool OpenGrowthWindow(const std::string& name, int32_t arg) {
  if (name == "TMir_DrillWugon") {
    OpenPracticeWindow(static_cast<uint16_t>(arg));
    return true;
  }
  return false;
}
