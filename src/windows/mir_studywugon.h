// The martial-art study window. Grown as the martial-art windows are built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TMir_StudyWugon : public Tgk_Form {
 public:
  // The arts an NPC offers: name, art id and value, in slot order.
  struct Offer {
    std::string Name;
    uint16_t Art = 0;
    int32_t Value = 0;
  };
  std::vector<Offer> Offers;
  // The teaching NPC's kind and the name of the own role's master NPC.
  int32_t NpcKind = 0;
  std::string MasterName;
  // The page shown (0 the learned arts); -1 before it is shown.
  int32_t ShownPage = -1;
  void AddArt(const std::string& name, uint16_t art, int32_t value) { Offers.push_back({name, art, value}); }
  // The last study step the server reported: skill id, level, proficiency,
  // study points and energy, each followed by "@".
  std::string StudyResult;
  void ApplyStudyResult(const std::string& text) { StudyResult = text; }
  void ShowLearned(int32_t page) {
    ShownPage = page;
    Visible = true;
  }
};

// The study window; null while it is not open.
extern TMir_StudyWugon* StudyWugonForm;
