// The list of the players authorised to use the house or one of its
// furniture objects, with the line that tells whether the owner's
// organisation is authorised too. At most 12 names show at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/houses/house_scroll_list.h"

class Tgk_CloseButton;

class Tqel_PermitFriListForm : public HouseScrollList {
 public:
  // At (290, 85), 260 x 350, the second border set.
  Tqel_PermitFriListForm();
  // Rows: the names received, in order.
  uint8_t OrgAuthorised = 0;
  // The organisation line the window shows.
  const char* OrgLine() const { return OrgAuthorised != 0 ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~"; }
  Tgk_CloseButton* CloseButton = nullptr;
  // Counts the names, sets the rows shown, focuses the window and makes it
  // modal.
  void ShowList();
  // The close button: frees the window and clears its global.
  static void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while it is not open.
extern Tqel_PermitFriListForm* HousePermitList;
