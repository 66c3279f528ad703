// The fish-raising menu of the own fish, and the fish race the scene hosts
// as activity 59.
//
// What callers rely on:
// - The menu shows the own fish's values through numbered text slots
//   (312..315 and 318 the four values and the free points, 405 training,
//   406 fullness, 407 the points); ShowValues refreshes them from OwnShark.
// - Closing hides the menu and takes it off modal; it stays made.
// - The race keeps the messages it was given, in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/mini_game.h"
#include "ui/gk_form.h"

class TWyl_SharkMenu : public Tgk_Form {
 public:
  TWyl_SharkMenu();
  std::map<int32_t, std::string> Texts;
  // The menu's own sub-codes 38..40 as they came (sub-code, data).
  std::vector<std::pair<uint8_t, std::string>> Messages;
  // Makes and registers the menu when missing, fills it and shows it.
  static void Open();
  static void CloseMenu();
  void ShowValues();
  void ShowAll();
  void HandleMessage(uint8_t sub, const std::string& data);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override { RenderSelfAndChildren(handler); }
};
extern TWyl_SharkMenu* SharkMenu;

class TWyl_SharkRace : public TMiniGame {
 public:
  TWyl_SharkRace() : TMiniGame("TWyl_SharkRace") {}
  std::vector<std::pair<uint8_t, std::string>> Messages;
  void HandleMessage(uint8_t sub, const std::string& data) { Messages.emplace_back(sub, data); }
};

void FreeSharkMenu();
