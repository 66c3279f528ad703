#include "features/family/family_windows.h"

std::unique_ptr<TMir_ViewChild> ChildViewWindow;
std::unique_ptr<TMir_ChildMenu> ChildMenuWindow;
std::unique_ptr<TMir_BookWedding> WeddingBookWindow;
std::unique_ptr<TMir_WedGift> WeddingGiftWindow;
std::unique_ptr<TMir_RcvInvit> InvitationWindow;
std::unique_ptr<TMir_ReadInvit> InvitationReadWindow;
std::unique_ptr<TMir_AskMarry> ProposalWindow;
std::unique_ptr<TMir_StopListen> StopListenWindow;

void CloseFamilyWindows() {
  ChildViewWindow.reset();
  ChildMenuWindow.reset();
  WeddingBookWindow.reset();
  WeddingGiftWindow.reset();
  InvitationWindow.reset();
  InvitationReadWindow.reset();
  ProposalWindow.reset();
  StopListenWindow.reset();
}
