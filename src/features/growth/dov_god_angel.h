// The guardian-god windows. TDov_God_Angel shows the god of the stage's
// selected slot (its kind, level, effects, experience and piety, animated)
// and offers seven actions: offer an item, offer flowers, follow, stop
// following, call the possession, end it, and distribute the god's free
// points in TDov_God_Angel_Point. With no god selected (slot 253, 254, or a
// record without a god) every action does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stage/guardian_gods.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

// The effect rows 1..6: name and shown value of an effect byte ("0%" for 0
// in the rate rows).
const char* GodEffectName(int32_t row);
std::string GodEffectText(int32_t row, uint8_t value);

class TDov_God_Angel : public Tgk_Form {
 public:
  // At (250, 60), 445 x 410.
  TDov_God_Angel();

  std::array<Tgk_Button*, 7> ActionButtons{};
  Tgk_CloseButton* CloseButton = nullptr;
  uint32_t LastFrameTick = 0;
  int32_t Frame = 0;
  int32_t BarPic = -1;

  void Open();
  void Close();

  void OfferClick();
  void FlowerClick();
  void FollowClick();
  void UnfollowClick();
  void PossessClick();
  void EndPossessionClick();
  void PointsClick();

  // The experience bar's width: experience x 152 div 100.
  static int32_t ExperienceBar(uint8_t experience) { return experience * 152 / 100; }

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class TDov_God_Angel_Point : public Tgk_Form {
 public:
  // At (300, 60), 298 x 354; the free points of the selected record.
  TDov_God_Angel_Point();

  Tgk_Button* OkButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  std::array<int32_t, 6> Pending{};
  int32_t FreePoints = 0;
  int32_t BarPic = -1;
  std::array<Tgk_AddButton*, 6> PlusButtons{};
  std::array<Tgk_AddButton*, 6> MinusButtons{};

  void Open();
  void Close();
  // Effect i (1..6): refused at 69 with the pending points; else one free
  // point moves to it.
  void AddPoint(int32_t i);
  void RemovePoint(int32_t i);
  // Nothing pending: close. Else hidden while the confirmation asks; OK
  // sends 0x31 0x93 slot + the six pending points.
  void OkClick();
  void Confirmed(bool ok, const std::string& request);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// Creates and registers the god window when there is none, then opens it.
void OpenGodWindow();

// The open windows; null while none.
extern TDov_God_Angel* GodWindow;
extern TDov_God_Angel_Point* GodPointWindow;
