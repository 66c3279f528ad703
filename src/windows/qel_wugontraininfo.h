// The apprentice's view of a master's offer: the master's name, faction and
// faction features, his introduction, the arts and levels he offers
// (KFData->MasterOffer) and which of them the player could learn now. When
// the master has invited the player, the window also takes the answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TMir_ScrollBar;

class Tqel_WuGonTrainInfo : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 7;
  static constexpr size_t kLearnableCapacity = 31;
  // At (25, 52), 750 x 408; the accept and refuse buttons only while a
  // master's invitation is open.
  Tqel_WuGonTrainInfo();

  std::string MasterName;     // at most 16 bytes
  std::string MasterFaction;  // empty: no faction
  std::string Introduction;   // at most 100 bytes
  struct Learnable {
    std::string Name;
    uint16_t Level = 0;
  };
  std::vector<Learnable> LearnableArts;  // at most 31
  uint8_t Answered = 0;
  uint8_t HasAnswerButtons = 0;
  int32_t OfferItemCount = 0;
  // The two lists' scroll bars (the offered list's at 329, the learnable
  // list's at 658); their positions are the first rows shown.
  TMir_ScrollBar* OfferBar = nullptr;
  TMir_ScrollBar* LearnableBar = nullptr;
  // The offer's entry count, which the offered list's bar takes.
  void SetOfferCount(int32_t count);

  // The picked character's name and faction, the introduction, focused
  // and modal, then the learnable list from the offer.
  void ShowOffer(const std::string& introduction);
  // Whether the role could learn the offered art now, and at which level
  // it stands (adds it to the learnable list).
  void ConsiderOffered(uint16_t artId, const std::string& name);
  void AcceptClick();
  void RefuseClick();
  void CloseClick();
  void ClickAt(int32_t x, int32_t y);
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  std::string OfferRowText(int32_t entry) const;
  std::string LearnableRowText(int32_t entry) const;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

// Creates the window (registered with the window manager) unless it exists.
Tqel_WuGonTrainInfo* OpenApprenticeOfferWindow();

// The window while it exists; null otherwise.
extern Tqel_WuGonTrainInfo* ApprenticeOfferWindow;
