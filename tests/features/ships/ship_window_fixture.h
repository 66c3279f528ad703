// The sea map with the windows the ship features talk through: the message
// log, the player roster, the shared confirm box and text prompt and the
// command bar, with helpers that read the notices and the sent ship
// commands. ShipPanelWorld also holds the ship panel open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_player.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/ship_tables.h"
#include "ship_fixture.h"
#include "ui/form_closing.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

class ShipWindowWorld : public SeaTest {
 protected:
  ShipWindowWorld() {
    MessageLog = &log;
    PlayerRoster = &players;
    SharedConfirmBox = &confirm;
    SharedTextPrompt = &prompt;
    CommandBar = &commands;
  }
  ~ShipWindowWorld() override {
    CommandBar = nullptr;
    SharedTextPrompt = nullptr;
    SharedConfirmBox = nullptr;
    PlayerRoster = nullptr;
    MessageLog = nullptr;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.Text);
    log.Notices.clear();
    return out;
  }
  std::string LastNotice() {
    const auto n = Notices();
    return n.empty() ? std::string() : n.back();
  }
  void AddPlayer(int32_t id, const std::string& name) {
    if (Tgk_Player* p = players.GetByIndex(players.AddPlayer(id))) p->SetName(name);
  }
  // Sent ship commands without the type byte.
  std::vector<std::string> Commands() {
    std::vector<std::string> out;
    for (const std::string& m : Sent())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 156) out.push_back(m.substr(1));
    return out;
  }

  Tgk_NoteForm log;
  Tgk_PlayerManager players;
  Tgk_OKCancelForm confirm;
  Tgk_TextInputForm prompt;
  Tgk_CommandForm commands;
};

// The same with the ship panel held open, and helpers that write its event
// bytes and make part records.
class ShipPanelWorld : public ShipWindowWorld {
 protected:
  static std::string I4(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
  }
  static std::string W2(int32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
  static std::string By(int32_t v) { return std::string(1, static_cast<char>(v)); }

  ShipPanelWorld() { EnsureHeldForm(ShipPanel); }
  ~ShipPanelWorld() override { CloseHeldForm(ShipPanel); }
  ShipItemRecord Item(uint8_t code, int8_t power, uint8_t capacity = 0) {
    ShipItemRecord r;
    r.PartId = code;
    r.Power = power;
    r.Capacity = capacity;
    r.Name = "part" + std::to_string(code);
    return r;
  }
};
