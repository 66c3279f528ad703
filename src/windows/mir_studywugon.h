// The study window ("学习"): the player spends study points and energy to
// raise a basic skill, reading and writing, or a martial art a teacher
// offers. The left list holds what the teacher offers (with the highest
// level taught), the right one what the role has learnt. A double click on
// the left studies one point; a right click on an offered row asks for a
// number of points. Three teachers feed it (the mode): an NPC teacher (0),
// the player's master (1) and a transcript of recorded arts (2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

class TMir_StudyWugon : public Tgk_Form {
 public:
  TMir_StudyWugon();
  ~TMir_StudyWugon() override;

  static constexpr int32_t kRows = 8;
  static constexpr int32_t kTrackTop = 177;
  static constexpr int32_t kQuickMinimum = 1000;

  // The own character's position and the scene's map when the window was
  // created: moving away closes it.
  int32_t OpenX = 0;
  int32_t OpenY = 0;
  int32_t OpenMap = 0;
  // What the teacher offers: name, skill id (display numbering) and the
  // highest level taught, in the opener's order.
  struct Offer {
    std::string Name;
    uint16_t Art = 0;
    int32_t Value = 0;
  };
  std::vector<Offer> Offers;
  // What the role has learnt; ids in display numbering.
  std::vector<std::string> LearntNames;
  std::vector<uint16_t> LearntIds;
  std::vector<uint16_t> LearntLevels;
  std::vector<int32_t> LearntProficiencies;
  int32_t OfferedSelection = -1;
  int32_t LearntSelection = -1;
  int32_t OfferedScroll = 0;
  int32_t LearntScroll = 0;
  // 1 while the last press lay in the learning area (the offered side).
  uint8_t InLearningArea = 0;
  // Game tick of the last study request; the creation time at first.
  uint32_t LastRequestTime = 0;
  // Start of the 60-second wait of the delayed-study mode, 0 none.
  uint32_t DelayedStart = 0;
  std::string SectName;
  // The amount of the last typed request, the wait before it goes in the
  // quick point state (ms) and its skill (server numbering).
  int32_t TypedPoints = 0;
  int32_t QuickWait = 0;
  uint16_t PendingSkill = 0;
  uint8_t QuickRequestSent = 0;
  // 0 from a request until its answer.
  uint8_t Idle = 1;
  uint8_t Mode = 0;
  // The teaching NPC's id (mode 0; also the fallback master in mode 1).
  int32_t TeacherId = 0;
  std::string Title;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_ScrollButton* OfferedThumb = nullptr;
  Tgk_ScrollButton* LearntThumb = nullptr;

  void AddArt(const std::string& name, uint16_t art, int32_t value) { Offers.push_back({name, art, value}); }
  // Lists what the role has learnt and makes the window the modal one; mode
  // 1 switches the window to the master's mode.
  void ShowLearned(int32_t mode);
  // The server's answer: skill id, level, proficiency, study points and
  // energy, each ended by "@". A text without five numbers is logged and
  // dropped.
  void ApplyStudyResult(const std::string& text);
  // Ignored while a request is unanswered for less than 5 s.
  void CloseButtonClick();
  void DblClick() override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t button, int32_t x, int32_t y) override;
  // The amount prompt's answer.
  void StudyWithPoints(bool ok, int32_t points);
  // Per frame: the delayed-study wait, the end of the quick point state and
  // the quick study's wait.
  void RunStudyTimers();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void OfferedUp();
  void OfferedDown();
  void LearntUp();
  void LearntDown();
  void OfferedThumbDragged();
  void LearntThumbDragged();
  void PlaceOfferedThumb();
  void PlaceLearntThumb();

  // The server numbers basic skills 14 and 15 the other way round.
  static uint16_t ExchangeSkillId(uint16_t id) { return id == 8014 ? 8015 : id == 8015 ? 8014 : id; }

 private:
  // The common refusals (learning condition, free art slot, energy, level
  // and experience); false after showing the first failing one.
  bool PassesLearnTests(uint16_t skill, int32_t maxLevel, bool checkEnergy);
  int32_t LearntIndexOf(uint16_t id) const;
  bool HasMoved() const;
  void Leave();
  int32_t OfferedCount() const { return static_cast<int32_t>(Offers.size()); }
  int32_t LearntCount() const { return static_cast<int32_t>(LearntIds.size()); }
  int32_t background_ = -1;
  int32_t teacher_ = -1;
};

// The study window; null while it is not open.
extern TMir_StudyWugon* StudyWugonForm;
