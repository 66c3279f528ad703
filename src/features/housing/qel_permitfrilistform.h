// The authorisation list of a piece of furniture: the players allowed to
// use it and whether the owner's organisation is. Least form; its rows grow
// in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tqel_PermitFriListForm {
 public:
  std::vector<std::string> Names;
  // Selects the line "~你已经授权给你的组织~" over "~你尚未授权给你的组织~".
  uint8_t OrgAuthorised = 0;
  uint8_t Visible = 0;
  uint8_t Modal = 0;
  int32_t VisibleRows = 0;
  // The organisation line the window shows.
  std::string OrgLine() const { return OrgAuthorised != 0 ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~"; }
  // 12 visible rows, focused and modal.
  void ShowList() {
    VisibleRows = 12;
    Visible = 1;
    Modal = 1;
  }
};

// Null while the window does not exist.
extern std::unique_ptr<Tqel_PermitFriListForm> PermitListWindow;
