// The list of the players authorised to use the own house, with the line
// that tells whether the own organisation is authorised. Least window: the
// organisation line over the rows shown, and a close button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_CloseButton;

class Tqel_PermitFriListForm : public Tgk_Form {
 public:
  static constexpr int32_t VisibleRows = 12;
  static constexpr int32_t ScrollSpan = 222;
  Tqel_PermitFriListForm();
  std::vector<std::string> Names;
  uint8_t OrgAuthorised = 0;
  // The organisation line the window shows.
  const char* OrgLine() const { return OrgAuthorised != 0 ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~"; }
  // Rows shown and the scroll step that ShowList computed.
  int32_t RowsShown = 0;
  int32_t ScrollStep = ScrollSpan;
  Tgk_CloseButton* CloseButton = nullptr;
  // Counts the names, shows at most 12 rows (the scroll step is 222 / (count
  // - 12) above 12 names, else 222), focuses the window and makes it modal.
  void ShowList();
  // The close button: frees the window and clears its global.
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while it is not open.
extern Tqel_PermitFriListForm* PermitListWindow;
