// The game masters' two line views: the queried player's record
// (VRN_ShowAtrForm, also the battle counts of message 140) and the locked
// accounts (VRN_LockForm). Each is a list of lines with a line count, shown
// focused and modal; a press anywhere closes it (the panel's own buttons
// come with the game-master tools).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/service_text_form.h"

class VRN_LineView : public ServiceTextForm {
 public:
  VRN_LineView() : ServiceTextForm(150, 80, 500, 400) {}
  static constexpr int32_t VisibleLines = 12;
  int32_t LineCount = 0;
  void Clear() {
    Lines.clear();
    LineCount = 0;
  }
  void Add(const std::string& line) { Lines.push_back(line); }
  // Shows the lines focused and modal.
  void ShowLines() { Open(true); }
};

class VRN_ShowAtrForm : public VRN_LineView {};
class VRN_LockForm : public VRN_LineView {};

extern VRN_ShowAtrForm* PlayerRecordView;
extern VRN_LockForm* LockListView;

// Created (and registered with the window manager) when missing, emptied.
VRN_ShowAtrForm& FreshPlayerRecordView();
VRN_LockForm& FreshLockListView();
// The game stage's end frees both.
void FreeGmViews();
