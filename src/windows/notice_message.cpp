#include "windows/notice_message.h"

#include "stage/gk_stagectrl.h"

void HandleNoticeMessage(const std::string& payload) {
  if (GameStage) GameStage->RecordUnhandled(93, "HandleNoticeMessage", payload);
}
