// The pet imp's status window: its name, hunger, growth stage, special
// attack and skill, health and experience, an animated figure, and a grid of
// the food items the imp eats at its stage. From it the player feeds,
// renames or discards the imp. The server keeps the imp and sends its values
// (183/50, 183/51); the window is created hidden by the first of them or by
// the imp item, and stays registered until the imp dies, is discarded, or
// its first naming is abandoned. The close button only hides it.
//
// What callers rely on:
// - Growth g is staged by g div 6: below 24 stage 0, below 72 stage 1, below
//   101 stage 2; above that only the animation restarts.
// - Hunger 0 or health 0 ends the imp on this side too (hunger 0 also sends
//   the release 151/41); PetImpWindow is null afterwards.
// - A typed name is sent only when it has 1..10 bytes and passes the text
//   gate.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class TB_Image;
class TB_ItemGrid;
class TMir_ScrollBar;

class TB_DevilForm : public Tgk_Form {
 public:
  static constexpr uint16_t kFirstSprite = 10550;
  static constexpr int32_t kHungerBarWidth = 167;
  static constexpr size_t kMaxName = 10;

  // At (150, 50), 500 x 379, background "sghost01".
  TB_DevilForm();

  uint8_t Unnamed = 1;
  uint8_t NamePending = 0;
  std::string Name;
  int32_t MaxHp = 0, Hp = 0;
  int32_t Exp = 0;
  uint8_t Hunger = 0;
  uint16_t Growth = 0;
  uint16_t Sprite = kFirstSprite;
  uint8_t Frame = 0;
  uint32_t FrameTick = 0;
  uint8_t Stage = 0;
  uint8_t Skill = 0;

  // The texts of the labels.
  std::string NameText;
  int32_t NameX = 350;
  std::string StageText;
  std::string AttackText = "特殊攻击:";
  std::string SkillText = "特殊技能:";
  std::string HealthText = "HP:";
  std::string ExpText = "经验值:";
  // The shown part of the hunger bar, in pixels.
  int32_t HungerWidth = 0;

  Tgk_Button* DiscardButton = nullptr;
  Tgk_Button* RenameButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  TB_ItemGrid* FoodGrid = nullptr;
  TMir_ScrollBar* ScrollBar = nullptr;
  int32_t Background = -1;
  int32_t HungerPic = -1;
  int32_t FramePic = -1;
  int32_t PortraitPic = -1;
  int32_t GridPic = -1;

  // Creates and registers the window (hidden) unless one exists.
  static TB_DevilForm& OpenForm();
  // Shows it focused and modal.
  static void ShowForm();
  // Gives up the modal state, unregisters and frees it; nothing without one.
  static void CloseForm();
  // The imp item used outside battles: with no window or an unnamed imp,
  // the poison level test and the name prompt; with a named imp the food
  // grid and the window.
  static void UseImpItem();

  // The food item of a stage (46012, 46011, 46010).
  static uint16_t FoodOf(uint8_t stage);
  // The hunger bar's width of a hunger value (rounded, halves to even).
  static int32_t HungerBarWidth(uint8_t hunger);

  void SetGrowth(uint16_t growth);
  void SetHealth(int32_t hp);
  void SetMaxHealth(int32_t hp);
  void SetHunger(uint8_t hunger);
  void SetSkill(uint8_t skill);
  void SetExperience(int32_t exp);
  void SetName(const std::string& text);

  // The food entries of the first inventory page for the current stage.
  void FillFeedGrid();
  // The rename button and the item's first naming.
  void AskName();
  void NameAnswered(bool ok, const std::string& text);
  void AskDiscard();
  // A press on grid item i: the item leaves the inventory and is fed.
  void Feed(int32_t index);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  void ShowHealth();
  void SetFoodLines();
};

// The imp's window; null while there is none.
extern TB_DevilForm* PetImpWindow;
