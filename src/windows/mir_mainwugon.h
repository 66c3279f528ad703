// The creation of an own martial art: the creation window in its four modes
// (category, kind, a normal art's settings, a combined art's settings), its
// list pop, the light window that follows the naming step, and the checks
// the client makes before each request. The server's answers (182) drive
// the steps in between; see gk_stagearts.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/mir_popform.h"

class Tgk_Button;
class Tgk_Editor;

// ---- the rules ----

// The kinds in the order of the kind list: label, kind code, basic skill
// tested, item kind of the weapon to wear (0: none or an 18xxx weapon) and
// the weapon class of the self-challenge.
struct OwnArtKind {
  const char* Label;
  uint8_t Code;
  uint8_t BasicSkill;
  uint8_t ItemKind;
  uint8_t WeaponClass;
};
extern const OwnArtKind OwnArtKinds[6];
// The weapon class of a kind code (0 for a code of no kind).
uint8_t OwnArtWeaponClass(uint8_t kind);
// A weapon class back to its kind code: 0 and 18 give 11, 11..15 their
// kinds, every other class 255.
uint8_t OwnArtKindOfWeaponClass(int32_t weaponClass);
// The basic-skill level a tier needs: 80 for tier 2, 100 for tier 3, else 60.
uint16_t OwnArtRequiredLevel(uint8_t tier);
// Whether an art may be the reference of an own art.
bool IsReferenceArtAllowed(int32_t id);
// The 60 two-byte codes an own art's name may not hold (lead byte high).
extern const uint16_t ForbiddenArtNameCodes[60];
// Where the forbidden-word list is not consulted for art names: the server
// bands the name test skips (default 3 and 4, the bands of servers with
// their own word rules). A setting, so other bands can be added.
extern std::vector<int> ArtNameWordListSkipBands;

// ---- the list pop ----

class TMir_WugonPop : public TMir_PopForm {
 public:
  // Kind 1: the creation window's list; kind 2: the light window's sounds.
  explicit TMir_WugonPop(uint8_t kind);
  uint8_t PopKind = 1;
  std::vector<std::string> Rows;
  void BuildScrollButtons() override;
  // The row index (with the scroll offset) under a screen point; -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t background_ = -1;
};

// ---- the creation window ----

class TMir_MainWugon : public Tgk_Form {
 public:
  // mode 1 category (arg -1), 2 kind (arg: category), 3 a normal art (arg:
  // kind code), 4 a combined art (arg: 1 initiator, 2 partner).
  TMir_MainWugon(uint8_t mode, int8_t arg);
  ~TMir_MainWugon() override;

  uint8_t Mode = 1;
  int8_t Arg = -1;
  uint8_t Category = 0;
  uint8_t Kind = 0;
  uint8_t Choice = 0;
  std::string ChoiceText;
  std::vector<uint16_t> RefArtIds;
  std::vector<uint16_t> RefArtLevels;
  uint16_t RefArtId = 0;
  uint16_t RefArtLevel = 0;
  int32_t InitiatorId = 0;
  int32_t PartnerId = 0;
  std::string InitiatorName;
  std::string PartnerName;
  bool Confirmed = false;
  uint16_t PartnerRefArtId = 0;
  std::string PartnerRefArtName;
  std::string ArtName;
  bool HandedOn = false;
  std::string Title;
  std::string RefCaption;
  std::string NameCaption;
  TMir_WugonPop* Pop = nullptr;
  Tgk_Editor* NameEditor = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* DropDownButton = nullptr;
  Tgk_Button* CreateButton = nullptr;
  Tgk_Button* CloseButton = nullptr;

  // Focuses the window and makes it modal; in mode 4 an 8-byte payload
  // gives the initiator's and the partner's ids (names from the roster).
  void ShowParticipants(const std::string& payload);
  void RowChosen(int32_t index);
  void OkClick();
  void DropDownClick();
  void CreateClick();
  void CancelClick() { CloseForm(); }
  // Sends request 10 when a creation is given up here (mode 3, or mode 4 as
  // initiator, not yet handed on), then frees the window.
  void CloseForm();
  void SelfChallengePassed();
  void InviteAnswer(bool ok);
  // The armed press of the partner pick, at the map character under it.
  void PickPartner();
  void ConfirmReferenceAnswer(bool ok);
  // Answer 8: the partner's reference art and, when present, the art name.
  void ApplyPartnerChoice(const std::string& payload);
  // Purpose 1: whether a reference art of level 60 or more exists; purpose
  // 2: fills the rows and both lists. True when one qualifies.
  bool CollectReferenceArts(uint8_t purpose, uint8_t kind);
  static bool IsBadArtName(const std::string& name);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void BuildControls();
  void SetTexts();
  void HandOn(const std::string& name, uint8_t kind, uint8_t lightMode);
  int32_t background_ = -1;
};

// The creation window; null while none exists.
extern TMir_MainWugon* CreateWugonWindow;
// Opens a creation window in the mode and registers it (the one before, if
// any, stays: callers close it first).
TMir_MainWugon* OpenCreateWugonWindow(uint8_t mode, int8_t arg);
// Answer 18: the start of a creation with n own arts already made.
void StartOwnArtCreation(uint8_t made);
// Asks for the partner of a combined art (again).
void AskForOwnArtPartner();

// ---- the light window ----

class TMir_LightForm : public Tgk_Form {
 public:
  TMir_LightForm();
  ~TMir_LightForm() override;

  uint8_t SavedSceneMode = 0;
  int32_t SelectedCell = 0;
  std::vector<std::string> SoundNumbers;
  std::string SoundText;
  uint16_t SoundNumber = 0;
  std::string SoundKey;
  TMir_WugonPop* SoundPop = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Button* DropDownButton = nullptr;
  Tgk_Button* SoundButton = nullptr;
  Tgk_Button* PreviewButton = nullptr;
  Tgk_Button* PageUpButton = nullptr;
  Tgk_Button* PageDownButton = nullptr;

  // Restores the scene mode, leaves the window manager and frees the window.
  void CloseWindow();
  void FinishClick();
  void CancelClick();
  void DropDownClick();
  void PlaySoundClick();
  void PreviewClick();
  void PageUpClick();
  void PageDownClick();
  void SoundChosen(int32_t row);
  void FinishAnswer(bool ok);
  // Draws SoundCount different sounds and lists them sorted as text.
  void FillSounds();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  // Light-window presses belong to its buttons only.
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void MouseUp(uint8_t, int32_t, int32_t) override {}

 private:
  void DrawHighlight(Surface& target, int32_t mouseX, int32_t mouseY);
  int32_t frame_ = -1;
  int32_t highlight_ = -1;
};

// The light window; null while none exists.
extern TMir_LightForm* LightChoiceWindow;
// Opens the light window with its data for a light mode (the data's fields
// are filled by the caller before FillSounds): the window is made and
// registered, the data made; scene mode 11 follows FillSounds.
void OpenLightChoice();
// Ends the light choice without a request: the window closes, the data is
// freed (answers 10 and 11).
void CloseLightChoice();
// Answers 10 and 11: the creation window, the light choice and the preview.
void CloseAllOwnArtWindows();
// The own art whose lights change: the first of the own self-made arts the
// role knows (0 none). Answer 12 carries no art, so the choice is made here
// from the role's own arts, never from a skill level.
uint16_t OwnArtForLightChange();
// Answer 12 with result 1: the light choice in light mode 3, on the art
// above (0 when the role knows none).
void OpenOwnArtLightChange();
