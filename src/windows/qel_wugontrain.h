// The windows of teaching between a master and an apprentice: the master's
// teaching window (Tqel_WuGonTrain) with the arts the server listed, and
// the offer window (Tqel_WuGonTrainInfo) that shows what a teacher offers
// or what a master who offers to take the player wrote. Both grow their
// widgets with the martial-art windows; the handlers rely on these fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/feature_window.h"

struct Tqel_WuGonTrain : FeatureWindow {
  // The rows its scroll bar reaches.
  int32_t ScrollCount = 0;
  uint8_t Shown = 0;
  // Shows the teaching list the server fills.
  void ShowTeaching() {
    Shown = 1;
    ++Fills;
  }
};

// The learning conditions a master sets for one art it teaches.
struct Tqel_LearnRestriction : FeatureWindow {
  uint16_t ArtId = 0;
  std::string ArtName;
  uint8_t Shown = 0;
  void ShowForArt(uint16_t art, const std::string& name) {
    ArtId = art;
    ArtName = name;
    Shown = 1;
    ++Fills;
  }
};

struct Tqel_WuGonTrainInfo : FeatureWindow {
  int32_t ScrollCount = 0;
  std::string OfferText;
  // The command bar's target player shown with the text.
  std::string TargetName;
  std::string TargetFaction;
  uint8_t Focused = 0;
  uint8_t Modal = 0;
  // Shows the text with the target's name and faction, focused and modal.
  void SetOfferText(const std::string& text, const std::string& name, const std::string& faction) {
    OfferText = text;
    TargetName = name;
    TargetFaction = faction;
    Focused = 1;
    Modal = 1;
    ++Fills;
  }
};

// The windows while they exist; empty otherwise.
extern std::unique_ptr<Tqel_WuGonTrain> TeachingWindow;
extern std::unique_ptr<Tqel_WuGonTrainInfo> ApprenticeOfferWindow;
extern std::unique_ptr<Tqel_LearnRestriction> LearnConditionsWindow;
