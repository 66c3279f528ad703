#include "features/growth/growth_windows.h"

#include "features/growth/dov_threeturnrolewugon.h"
#include "features/growth/mir_useforce.h"
#include "windows/mir_drillwugon.h"

bool OpenGrowthWindow(const std::string& name, int32_t arg) {
  if (name == "TMir_DrillWugon") {
    OpenPracticeWindow(static_cast<uint16_t>(arg));
    return true;
  }
  if (name == "TMir_UseForce") {
    OpenInnerForceWindow();
    return true;
  }
  if (name == "TDov_ThreeTurnRoleWugon") {
    OpenThirdTurnWindow();
    return true;
  }
  return false;
}
