// The dialogue text the server replaces.
#include "stage/gk_stagectrl.h"
#include "windows/gk_talkform.h"

void Tgk_StageCtrl::HandleTalkText(const std::string& payload) {
  if (TalkWindow != nullptr) TalkWindow->SetTalkText(payload);
}
