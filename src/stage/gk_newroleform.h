// The character-creation window of the character stage: the birthplace map,
// then name and nickname, sex and two appearance codes, the birthday and the
// free attribute points. Create tests everything locally and asks the server
// whether the name is free; the answer builds the creation data. The stage
// machine creates it with the month and day pops and frees it with its stage.
//
// Every operation of the model below keeps the widgets in step (the plus and
// minus buttons, the arrows and the slider thumbs), so calling it directly
// and pressing its widget through the window manager do the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_AddButton;
class Tgk_Button;
class Tgk_Editor;

class Tgk_NewRoleForm : public Tgk_Form {
 public:
  // A slider thumb: dragging it sideways along its track sets the figure
  // value through DragThumb; released, it snaps to the value's place.
  class SliderThumb : public Tgk_GrBasic {
   public:
    SliderThumb(Tgk_NewRoleForm* form, bool figureB);
    bool FigureB;
    int32_t PicId = -1;
    // Mouse x minus the thumb's left edge at the press.
    int32_t GrabOffset = 0;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void Paint(Surface& target) override;

   protected:
    bool HitTest(int32_t mx, int32_t my) override;

   private:
    Tgk_NewRoleForm* form_;
  };

  // The preview figure steps every more than PreviewStepMs.
  static constexpr uint32_t PreviewStepMs = 100;
  static constexpr int32_t FigureX = 580, FigureY = 310;
  static constexpr uint16_t TextColour = 0x0841;
  static constexpr uint16_t EditorColour = 0xFFE0;
  static constexpr int32_t EditorMaxBytes = 16;
  static constexpr int32_t AttributeMax = 30;
  static constexpr int32_t DefaultBirthplace = 1305;
  // Appearance codes: male values start at 1, female at 128.
  static constexpr uint8_t FemaleLow = 128;
  static constexpr uint8_t MaleBoundA = 4, MaleBoundB = 8, FemaleBoundA = 132, FemaleBoundB = 134;
  // The slider tracks of figure A and figure B (thumb x range on screen).
  static constexpr int32_t TrackA0 = 338, TrackA1 = 390, TrackB0 = 499, TrackB1 = 551;

  Tgk_NewRoleForm();

  // The birthplace map shows until the first press.
  uint8_t MapMode = 1;
  int32_t Birthplace = DefaultBirthplace;
  // Set while the name check is awaited.
  uint8_t Busy = 0;
  int32_t FreePoints = 0;
  std::array<uint8_t, 7> Attributes{};
  std::array<uint8_t, 7> BaseAttributes{};
  // The plus and minus buttons of each attribute: enabled or not.
  std::array<bool, 7> PlusEnabled{};
  std::array<bool, 7> MinusEnabled{};
  uint8_t SwitchSent = 0;
  // Figure A (portrait) and B (body) with the values kept for the other sex.
  uint8_t FigureA = 1;
  uint8_t FigureB = 1;
  uint8_t OtherSexA = FemaleLow;
  uint8_t OtherSexB = FemaleLow;
  // The arrow buttons: A minus, A plus, B minus, B plus.
  bool AMinusEnabled = false, APlusEnabled = true, BMinusEnabled = false, BPlusEnabled = true;
  // Name and nickname are the two editors' texts.
  Tgk_Editor* NameEditor = nullptr;
  Tgk_Editor* NicknameEditor = nullptr;
  uint8_t BirthMonth = 1;
  uint8_t BirthDay = 1;
  // The message the last refused create showed (empty when none).
  std::string LastRefusal;

  // The widgets, as the layout places them.
  std::array<Tgk_AddButton*, 7> PlusButtons{};
  std::array<Tgk_AddButton*, 7> MinusButtons{};
  Tgk_Button* MaleButton = nullptr;
  Tgk_Button* FemaleButton = nullptr;
  Tgk_Button* CreateButton = nullptr;
  Tgk_Button* SwitchButton = nullptr;
  Tgk_Button* BMinusButton = nullptr;
  Tgk_Button* BPlusButton = nullptr;
  SliderThumb* BThumb = nullptr;
  Tgk_Button* AMinusButton = nullptr;
  Tgk_Button* APlusButton = nullptr;
  SliderThumb* AThumb = nullptr;
  Tgk_Button* MonthButton = nullptr;
  Tgk_Button* DayButton = nullptr;

  // Pictures: the map, the four circle highlights, the background.
  int32_t MapPic = -1;
  std::array<int32_t, 4> HighlightPics{-1, -1, -1, -1};
  int32_t BackgroundPic = -1;
  // The preview: FrameNow of its last step, the action (2 stand, 3, 4..6)
  // and the steps since the action began.
  uint32_t AnimTick = 0;
  uint8_t PreviewAction = 2;
  uint8_t PreviewFrame = 0;

  const std::string& Name() const;
  const std::string& Nickname() const;
  // The birthday the pops hold (the fields above without them).
  uint8_t ChosenMonth() const;
  uint8_t ChosenDay() const;
  // Gives the focus to the name editor (which shows the window).
  void FocusNameEditor();
  // The switch button: type 118 kind 3, sent once.
  void SendSwitch();
  // Steps the preview action when more than PreviewStepMs passed.
  void StepPreview();

  // Free points by the server variant (5; 12, 12, 32, 15 for variants 1..4),
  // base and current values from the stage's initial attributes, every minus
  // off and every plus on.
  void ResetAttributes();
  // The plus and minus of attribute i (0..6); a disabled button does nothing.
  void AddPoint(int32_t i);
  void RemovePoint(int32_t i);
  // A press on the birthplace map: leaves the map, taking the birthplace of
  // the circle pressed (1305 outside them all).
  void MapPress(int32_t x, int32_t y);
  // The circle (1..4) under a screen point of the map, 0 for none.
  static int32_t CircleAt(int32_t x, int32_t y);
  bool IsMale() const { return FigureA < FemaleLow; }
  // The sex buttons: each acts only when the other sex is chosen.
  void ChooseMale();
  void ChooseFemale();
  // The arrows; figure B skips 5 and 131.
  void StepFigureA(int32_t delta);
  void StepFigureB(int32_t delta);
  // The slider thumbs: where a value puts the thumb, and the value a thumb
  // dragged to x gives (kept inside the track).
  int32_t ThumbX(bool figureB) const;
  void DragThumb(bool figureB, int32_t x);
  // The create button: refuses with a message, or asks for the name check
  // and blocks all input until the answer.
  void Submit();
  // Birthplace (16-bit), name and nickname each with a length byte, the
  // seven attributes, figure A, figure B, birth month and day.
  void BuildCreationData(std::string& data) const;

  // The map with the highlight of the circle under the mouse, or the
  // background, the preview figure, the portrait and the texts.
  void Paint(Surface& target) override;
  // In map mode the whole screen is the window's (cursor mode 4 over a
  // circle, else 0) and its children are neither drawn nor hit; otherwise
  // it paints, is hit in its rectangle and renders its children.
  void Render(Tgk_MenuHandler& h) override;
  // A press in map mode picks the birthplace and leaves the map.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void UpdateArrows();
  // The buttons and thumbs from the model's flags and values.
  void SyncWidgets();
  int32_t mouseX_ = -1, mouseY_ = -1;
};
