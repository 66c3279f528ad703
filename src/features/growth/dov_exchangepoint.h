// The special-skill point exchange window: the player's portrait and health
// figure, the five special skills (resistances, 0..80 points each) with
// their points and the points remaining; a "+" beside a skill asks, through
// the feature confirm form, to add one point to it for study points. An
// NPC's dialogue effect opens it while the skills' total is below the cap.
// A singleton held in ExchangePointForm; modal unless the confirm form is
// open; freed by its close button.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/gk_form.h"

class Tgk_AddButton;
class Tgk_CloseButton;
class Tgk_FixedLabel;
class Tgk_RandomPath;

class Tdov_ExchangePoint : public Tgk_Form {
 public:
  // Study points a special-skill point costs at least, and a skill's top.
  static constexpr int32_t kMinStudyPoints = 16300;
  static constexpr uint8_t kSkillTop = 80;

  // At (150, 30), 523 x 458, background "inf007".
  Tdov_ExchangePoint();
  ~Tdov_ExchangePoint() override;

  // The health figure's pictures: backgrounds "inf001", "inf002", "inf003",
  // "inf008", walkers "inf004", "inf005", "inf006", "inf009".
  std::array<int32_t, 8> FigurePics{};
  Tgk_CloseButton* CloseButton = nullptr;
  // Index 1..5 (0 unused).
  std::array<Tgk_AddButton*, 6> PlusButtons{};
  std::unique_ptr<Tgk_RandomPath> Walker;
  Tgk_FixedLabel* NameLabel = nullptr;

  // Focuses the window, modal, unless the confirm form is open.
  void Activate();
  void Close();
  // Refused with "学点不足" or "此绝技点数已达上限！", else the confirm form
  // opens for the skill (none while one is open).
  void AddPointClick(int32_t skill);
  // The portrait's picture of the own character, -1 for none.
  static int32_t PortraitPicture();
  // Which of the four health figures is drawn: 0 wounded (counter 5 or
  // 11..27), 1 unwell (2..4, 6..8), 2 sound, 3 castrated. Indexes the
  // backgrounds; + 4 the walkers.
  static int32_t HealthFigure();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

// The window; null while it is not open.
extern Tdov_ExchangePoint* ExchangePointForm;
// Creates and registers the window when missing, then activates it.
void OpenExchangePoint();
