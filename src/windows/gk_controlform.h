// The control bar at the bottom of the game screen. Grown as the bar and its
// chat input line are built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tgk_Editor;

class Tgk_ControlForm {
 public:
  static constexpr size_t MaxChatLinks = 5;
  // The item links in the chat input line, 5 bytes each (item id and second
  // key as 16-bit little-endian values, then the extra byte).
  std::vector<std::string> ChatLinks;
  // The chat input line, once the bar has one: its link records are then the
  // links of every chat request (ChatLinks is not read).
  Tgk_Editor* ChatEditor = nullptr;

  // The link block every chat request carries: a count byte, then each link's
  // 5 bytes; at most MaxChatLinks links, a link of another size is skipped.
  std::string BuildItemLinkPayload() const;

  // The number-lottery value last requested (kept when the request goes out).
  int32_t LotteryValue = 0;
};

// The control bar; null outside the game.
extern Tgk_ControlForm* ControlBar;
