#include "windows/gk_controlform.h"

#include "ui/gk_editor.h"

Tgk_ControlForm* ControlBar = nullptr;

std::string Tgk_ControlForm::BuildItemLinkPayload() const {
  if (ChatEditor != nullptr) return ::BuildItemLinkPayload(*ChatEditor);
  std::string links;
  size_t count = 0;
  for (const std::string& link : ChatLinks) {
    if (count == MaxChatLinks) break;
    if (link.size() != 5) continue;
    links += link;
    ++count;
  }
  return std::string(1, static_cast<char>(count)) + links;
}
