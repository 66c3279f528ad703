// The message log. Its notice line is how windows and request builders tell
// the player something. Grown as the log window is built.
#pragma once

#include <string>
#include <utility>
#include <vector>

class Tgk_NoteForm {
 public:
  // Puts a notice (GBK text; kind 0..4, 0 white on black) on the notice line.
  void ShowNotice(const std::string& text, int kind) { Notices.emplace_back(text, kind); }
  // The notices shown, oldest first.
  std::vector<std::pair<std::string, int>> Notices;
  // Appends a line (GBK text) of a kind (12: system) to the log.
  void AddChatLine(const std::string& text, int kind) { ChatLines.emplace_back(text, kind); }
  // The lines appended, oldest first.
  std::vector<std::pair<std::string, int>> ChatLines;
  // The item-link records (5 bytes each, at most 5) the log keeps; a chat
  // text may show only these.
  std::vector<std::string> ItemLinks;
  bool IsKnownItemLink(const std::string& record) const {
    for (const auto& link : ItemLinks)
      if (link == record) return true;
    return false;
  }
};

// The message log; null outside the game.
extern Tgk_NoteForm* MessageLog;
