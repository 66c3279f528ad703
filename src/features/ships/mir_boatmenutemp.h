// The ferry panel: while the own role rides a ferry it takes the control
// bar's place with the look of the ship panel but no ship actions (fixed
// numbers, the crew icons, a chat line with its channel button and list,
// and the sea-zone information pop-up).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;
class TMir_ChannelPop;
class TMir_TempDlgButton;
class TMir_WorkerPop;

class TMir_BoatMenuTemp : public Tgk_Form {
 public:
  TMir_BoatMenuTemp();
  ~TMir_BoatMenuTemp() override;
  // The eight buttons of the ship panel's look; a press does nothing.
  std::array<Tgk_Button*, 9> ActionButtons{};
  Tgk_Editor* ChatInput = nullptr;
  TMir_TempDlgButton* ChannelButton = nullptr;
  Tgk_Button* ChannelListButton = nullptr;
  // Made with the panel and freed with it.
  TMir_ChannelPop* ChannelList = nullptr;
  TMir_WorkerPop* InfoPop = nullptr;
  // The pointer's rest on the sea-zone icon: set once, so later rests open
  // the pop-up at once.
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  // The sea zone the pop-up names, taken when it opens.
  std::string SeaZoneText;

  // Made for a ferry ride when none is: the control bar hidden, the panel
  // registered and focused.
  static void OpenForRide();
  void Focus();
  // Unregisters and frees the panel (and its two pop-ups), clears
  // FerryPanel and shows the control bar again.
  static void ClosePanel();
  // The channel list's row: the channel of both buttons, the chat line
  // focused, and the whisper channel's name entry reset.
  void ChooseChannel(int32_t index);
  void SendChat();
  // The history keys of the chat line: the control bar steps its history and
  // the panel's line shows what the bar's line now holds.
  void PreviousChatLine();
  void NextChatLine();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The panel; null while the own role rides no ferry.
extern TMir_BoatMenuTemp* FerryPanel;
