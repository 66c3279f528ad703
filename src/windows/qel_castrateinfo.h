// The warning shown before the self-castration action: OK hands over to the
// password and dark-code confirmation (kind 4), Cancel only closes. Created
// on demand, held by CastrationWarning, freed when it closes.
#pragma once

#include "ui/gk_form.h"

class Tgk_Button;

class Tqel_CastrateInfo : public Tgk_Form {
 public:
  Tqel_CastrateInfo();
  int32_t Background = -1;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void ShowModal();
  void Close();
  void OkClick();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};

extern Tqel_CastrateInfo* CastrationWarning;
// Creates and registers the warning when absent, then shows it modal.
void OpenCastrationWarning();
