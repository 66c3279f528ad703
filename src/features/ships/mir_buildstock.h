// The shipyard bar: while the shipyard scene is shown it takes the control
// bar's place at the bottom of the screen. It carries the chat input with
// the sea channel button and pop-up, the finish button, the arrows that
// scroll the stock tabs, the slot rows and the selected tab's parts, the
// builder places' timer bars, and draws the shipyard's texts, highlight
// frames and hover texts over the scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/ships/mir_ammunition.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;
class TMir_ChannelPop;
class TMir_DlgButton;

class TMir_BuildStock : public Tgk_Form {
 public:
  TMir_BuildStock();
  ~TMir_BuildStock() override;

  Tgk_Button* FinishButton = nullptr;
  Tgk_Editor* ChatInput = nullptr;
  Tgk_Button* ChannelListButton = nullptr;
  TMir_DlgButton* ChannelButton = nullptr;
  Tgk_Button* TabsLeftArrow = nullptr;
  Tgk_Button* TabsRightArrow = nullptr;
  Tgk_Button* Row2LeftArrow = nullptr;
  Tgk_Button* Row2RightArrow = nullptr;
  Tgk_Button* Row3LeftArrow = nullptr;
  Tgk_Button* Row3RightArrow = nullptr;
  Tgk_Button* UpArrow = nullptr;
  Tgk_Button* DownArrow = nullptr;
  TMir_ChannelPop* ChannelPop = nullptr;
  // Per builder place 1..4 (null none), with the screen places they fill.
  std::array<std::unique_ptr<TMir_TimeBar>, 5> TimeBars;
  static constexpr std::array<Rect, 5> TimerPlaces = {
      {{0, 0, 0, 0}, {732, 136, 794, 148}, {732, 241, 794, 253}, {732, 346, 794, 358}, {732, 446, 794, 458}}};
  uint8_t ShownEntry = 1;
  int32_t MouseX = -1, MouseY = -1;

  void StartTimeBar(int32_t place);
  void FreeTimeBar(int32_t place);
  // Frees the bar (queued with the window manager) and clears ShipyardBar.
  static void CloseBar();
  void FocusChat();
  void SendChat();
  void PreviousChatLine();
  void NextChatLine();
  void FinishShip();
  void ChooseChannel(int32_t index);
  void SetChannel(int32_t index);
  void SetTalkTargetByName(const std::string& name);
  // The channel button or pop-up was used: a hull of kind 1 keeps its
  // lower-row arrows hidden.
  void AfterChannelChoice();

  void TabsLeft();
  void TabsRight();
  void PreviousPart();
  void NextPart();
  void Row2Left();
  void Row2Right();
  void Row3Left();
  void Row3Right();
  void ShowUpDownArrows();
  void HideLowerRowArrows();
  static void SetArrow(Tgk_Button* arrow, bool visible);

  // The timer bars of a frame: the captain's client asks once for a part
  // whose bar ran out; a hired builder's asks again every frame until the
  // server's answer ends its shipyard or the place.
  void RunTimeBars(Surface* target);
  // The hover texts of a tab's selected part and of a slot, one line each.
  std::vector<std::string> TabTexts(int32_t tab) const;
  std::vector<std::string> SlotTexts(int32_t place) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The bar; null while no shipyard is shown.
extern TMir_BuildStock* ShipyardBar;
