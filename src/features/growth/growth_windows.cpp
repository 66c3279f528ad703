#include "features/growth/growth_windows.h"

#include "features/growth/dov_drillwugon.h"
#include "features/growth/dov_exchangepoint.h"
#include "features/growth/dov_god_angel.h"
#include "features/growth/inputeditform.h"
#include "features/growth/dov_okcancelform.h"
#include "features/growth/dov_threeturnrolewugon.h"
#include "features/growth/mir_useforce.h"
#include "features/growth/tb_setbackmusicform.h"
#include "windows/mir_drillwugon.h"

bool OpenGrowthWindow(const std::string& name, int32_t arg) {
  // The command bar's background music choice.
  if (name == "TB_SetBackMusicForm") {
    TB_SetBackMusicForm::OpenForm();
    TB_SetBackMusicForm::ShowForm();
    return true;
  }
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
  // A book or pill used, with its book type.
  if (name == "Tdov_DrillWugon") {
    OpenDrillPoints(static_cast<uint8_t>(arg));
    return true;
  }
  // The special-skill NPC, its cap tested by the dialogue effect.
  if (name == "Tdov_ExchangePoint") {
    OpenExchangePoint();
    return true;
  }
  // Items 63026 and 63027: the battle options (the form reads the control
  // bar's bytes itself).
  if (name == "Tdov_OkCancelForm") {
    OpenFeatureConfirm(1, 0);
    return true;
  }
  // A guardian god's item used: the stage's slot names the god.
  if (name == "TDov_God_Angel") {
    OpenGodWindow();
    return true;
  }
  // The organisation command's beast fee, with the headquarters index.
  if (name.rfind("TInputEditForm:", 0) == 0) {
    OpenFeeInput();
    return true;
  }
  return false;
}
