// The control bar at the bottom of the game screen. Grown as the bar and its
// chat input line are built.
#pragma once

#include <array>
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

  // The eight shortcut slots (the current page of the settings; -1 empty).
  std::array<int16_t, 8> ShortcutSlots{-1, -1, -1, -1, -1, -1, -1, -1};
  // The chat button's mode and label.
  uint8_t ChatMode = 2;
  std::string ChatModeLabel;
  // The two bar toggles, the toggle of the six system buttons and the bar's
  // layout mode, as the settings restore and save them.
  uint8_t BarToggle1 = 0;
  uint8_t BarToggle2 = 0;
  uint8_t SystemButtonsToggle = 0;
  uint8_t LayoutMode = 0;
  // The name of the current map as the bar shows it.
  std::string MapNameText;

  // Whether the bar is shown (war maps hide it).
  bool Shown = true;
  // The war value of the war maps, reset on leaving them.
  int32_t WarValue = 0;
  // FrameNow when map 2496 was entered (0 elsewhere).
  uint32_t Map2496Tick = 0;
  // The second message window's state: shown in state 0, hidden in 1 and 2.
  uint8_t NoteForm2State = 0;
};

// The control bar; null outside the game.
extern Tgk_ControlForm* ControlBar;
