// The child and wedding windows that the stage's messages open and fill
// (least forms, grown in place). Each is a singleton held by its global;
// null while closed.
#pragma once

#include <memory>
#include <string>

#include "features/feature_window.h"

struct TMir_ViewChild : FeatureWindow {};
// Page 3 lists the own child's equipment lines.
struct TMir_ChildMenu : FeatureWindow {
  int32_t Page = 0;
};
struct TMir_BookWedding : FeatureWindow {};
struct TMir_WedGift : FeatureWindow {};
struct TMir_RcvInvit : FeatureWindow {};
struct TMir_ReadInvit : FeatureWindow {};
// The proposal: the proposer's id and the question.
struct TMir_AskMarry : FeatureWindow {
  int32_t ProposerId = 0;
  std::string Question;
};
// The social name lists: kind 1 the refused listeners, 2 the friends (both
// from their list files once the window is built), 3 the refused mail
// senders from the server's data.
struct TMir_StopListen : FeatureWindow {
  bool Shown = false;
  // Sets the kind, takes the data and shows the window, modal.
  void ShowList(uint8_t kind, const std::string& data) {
    Fill(kind, data);
    Shown = true;
  }
};

extern std::unique_ptr<TMir_ViewChild> ChildViewWindow;
extern std::unique_ptr<TMir_ChildMenu> ChildMenuWindow;
extern std::unique_ptr<TMir_BookWedding> WeddingBookWindow;
extern std::unique_ptr<TMir_WedGift> WeddingGiftWindow;
extern std::unique_ptr<TMir_RcvInvit> InvitationWindow;
extern std::unique_ptr<TMir_ReadInvit> InvitationReadWindow;
extern std::unique_ptr<TMir_AskMarry> ProposalWindow;
extern std::unique_ptr<TMir_StopListen> StopListenWindow;

// Closes every window above (the game stage's teardown).
void CloseFamilyWindows();
