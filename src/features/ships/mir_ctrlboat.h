// The ship control window (the ship panel) of the sailing own ship. The
// ship messages create it, hand it their events and the launched ship's
// boarding data; what it draws and does with them is the sea's own (grown
// in place): for now it keeps what it was given.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TMir_CtrlBoat : public Tgk_Form {
 public:
  uint8_t Flag = 0;
  // The deck mode that chooses the deck elements shown (2..6).
  uint8_t DeckMode = 0;
  // The crew characters the panel holds (ids).
  std::array<int32_t, 8> Crew{};
  // The panel's own whisper partner, set while the panel shows instead of
  // the control bar's (by id from a log row, or by a typed name).
  int32_t TalkTarget = 0;
  std::string TalkTargetName;
  // The panel's chat channel button (the command bar's talk commands choose
  // it while the panel shows).
  uint8_t Channel = 0;
  void SelectChannel(int32_t channel) { Channel = static_cast<uint8_t>(channel); }
  void SetChannel(int32_t channel) { Channel = static_cast<uint8_t>(channel); }
  void SetTalkTarget(int32_t id) { TalkTarget = id; }
  void SetTalkTargetByName(const std::string& name) { TalkTargetName = name; }
  // The launched ship's kind and the cannon armed by the player (0 none).
  uint8_t ShipKind = 0;
  uint8_t ArmedCannon = 0;
  // The last cannon state byte of the current ship's shot.
  uint8_t CannonState = 0;
  // The boarding data of the launched ship, the ship events handed over
  // (whole payloads, the last ones) and the crew value of sub-code 80.
  std::string BoardingData;
  std::vector<std::string> Events;
  int32_t CrewValueId = 0;
  int32_t CrewValue = 0;
  void HandleShipEvent(const std::string& payload);
  void ReadBoardingData(const std::string& data) { BoardingData = data; }
  void ReleaseCannon() { ArmedCannon = 0; }
  void SetCannonState(uint8_t state) { CannonState = state; }
  void SetCrewValue(int32_t id, int32_t value) {
    CrewValueId = id;
    CrewValue = value;
  }
  // The cannon: set while the cursor aims it (mode 46); the weapon byte
  // (10 and up) and the two fire settings go with the shot.
  uint8_t Aiming = 0;
  uint8_t WeaponByte = 10;
  std::array<uint8_t, 2> FireSettings{};
  // What the ship manager reads and sets of the panel's state: the own
  // ship's picture direction frame (1..8), the anchor flag and its button's
  // hint, the reload flag while a cannon reload bar runs, the sail-crew
  // request data of the set-sail question, the own ship's durability pair,
  // the return-requested flag (a scripted map event asked to return), the
  // last steering point, and the panel's seven crew posts (0 standby, 1..3
  // masts, 10..16 cannon, 20..26 repair rooms).
  uint8_t DirectionFrame = 1;
  uint8_t AnchorFlag = 0;
  std::string AnchorHint;
  uint8_t ReloadFlag = 0;
  std::string SailCrewData;
  int32_t Durability = 0;
  int32_t MaxDurability = 0;
  uint8_t ReturnRequested = 0;
  int32_t SteerPointX = 0, SteerPointY = 0;
  std::array<uint8_t, 8> CrewPosts{};
  // The captain steered: the anchor is up ("停泊" lets it down again).
  void SetAnchorDown() {
    AnchorFlag = 1;
    AnchorHint = "停泊";
  }
  // Whether the character stands at a mast, cannon or repair post.
  bool IsAtPost(int32_t id) const;
  // The panel's leave operation when the player leaves the ship.
  uint8_t Left = 0;
  void Leave() { Left = 1; }
  // Releases the crew, hides, unregisters and frees the window and clears
  // ShipPanel.
  static void Close();
};

// The window; null while it is not open.
extern TMir_CtrlBoat* ShipPanel;
