// The sea-headquarters zone editor (scene kind 12) and its building window,
// the depot window and the holy beast's feeding window. What the input
// routing hands them (the mouse position, the press flag and point, the view
// moves by arrow key and the window's right press) and what the messages of
// the sea headquarters fill in (facilities, material counts, the beast's
// state). The editing itself grows here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

// A facility of a facility list: kind, map point and hit points.
struct SeaZoneFacility {
  uint8_t Kind = 0;
  int32_t X = 0, Y = 0;
  int32_t HitPoints = 0;
};

// The facilities of a list text (count (2), then 9-byte records); at most
// 1000, a record cut short ends the list.
std::vector<SeaZoneFacility> ReadSeaZoneFacilities(const std::string& list);

// The material counts of depot records (key (2), 3 bytes, count (2)) by the
// material keys 49053 and on (index key - 49053); other keys are skipped.
struct SeaZoneMaterials {
  static constexpr uint16_t FirstKey = 49053;
  std::array<uint16_t, 16> Counts{};
  void Read(const std::string& records);
};

class TZEL_SeaZoneEdit {
 public:
  virtual ~TZEL_SeaZoneEdit() = default;
  int32_t MouseX = 0, MouseY = 0;
  uint8_t PressFlag = 0;
  int32_t PressX = 0, PressY = 0;
  // The last view move (1 up, 2 down, 3 left, 4 right) and how many.
  int32_t LastViewMove = 0;
  int32_t ViewMoves = 0;
  virtual void MouseMove(int32_t x, int32_t y) {
    MouseX = x;
    MouseY = y;
  }
  virtual void Press(int32_t x, int32_t y) {
    PressX = x;
    PressY = y;
  }
  virtual void MoveView(int32_t direction) {
    LastViewMove = direction;
    ++ViewMoves;
  }
  // The facilities the editor starts from.
  std::vector<SeaZoneFacility> Facilities;
  void LoadFacilities(const std::string& list) { Facilities = ReadSeaZoneFacilities(list); }
};

class TSea_Build {
 public:
  virtual ~TSea_Build() = default;
  int32_t RightPresses = 0;
  virtual void RightMouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { ++RightPresses; }
  SeaZoneMaterials Materials;
  void SetMaterials(const std::string& records) { Materials.Read(records); }
  // Shown and focused (how often the editor was opened).
  int32_t Opened = 0;
  void OpenEditor() { ++Opened; }
};

// The depot window of the sea headquarters.
class TZEL_InquireDepotForm {
 public:
  virtual ~TZEL_InquireDepotForm() = default;
  SeaZoneMaterials Materials;
  uint8_t Modal = 0;
  void SetCounts(const std::string& records) { Materials.Read(records); }
  void ShowModal() { Modal = 1; }
};

// The holy beast's feeding window: the level and the two values it shows.
// Made (hidden) by the option that asks the server for the beast's state;
// the answer fills and shows it.
class TZEL_FeedStBeast : public Tgk_Form {
 public:
  TZEL_FeedStBeast();
  uint8_t Level = 0;
  int32_t Value = 0;
  int32_t Feed = 0;
  uint8_t Modal = 0;
  // Level (1), a value (4), the feed value (4); false when cut short.
  bool ReadState(const std::string& body);
  void ShowModal();
};

// The leader's reward window of the holy beast.
class TZEL_RewardFeedForm : public Tgk_Form {
 public:
  TZEL_RewardFeedForm();
  // Shows the window with the window manager.
  void ShowForm();
};

// The editor and its window; null outside scene kind 12.
inline TZEL_SeaZoneEdit* SeaZoneEditor = nullptr;
inline TSea_Build* SeaZoneBuildWindow = nullptr;
// Null while closed.
inline TZEL_InquireDepotForm* SeaDepotWindow = nullptr;
inline TZEL_FeedStBeast* SeaBeastFeedWindow = nullptr;
// Kept once made.
inline TZEL_RewardFeedForm* SeaBeastRewardWindow = nullptr;
