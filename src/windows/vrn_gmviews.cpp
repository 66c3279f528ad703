/*
 * Keeps one record view and one lock-list view in globals: each is made on first request, emptied
 * on every request, and freed through FreeServiceWindow.
 */
#include "windows/vrn_gmviews.h"

VRN_ShowAtrForm* PlayerRecordView = nullptr;
VRN_LockForm* LockListView = nullptr;

namespace {

template <class W>
W& FreshView(W*& global) {
  if (global == nullptr) global = new W();
  global->Clear();
  return *global;
}

}  // namespace

VRN_ShowAtrForm& FreshPlayerRecordView() { return FreshView(PlayerRecordView); }
VRN_LockForm& FreshLockListView() { return FreshView(LockListView); }

void FreeGmViews() {
  FreeServiceWindow(PlayerRecordView);
  FreeServiceWindow(LockListView);
}
