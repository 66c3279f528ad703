// The martial-art practice window ("练习武功"): lists the own role's arts,
// checks the practice rules for the pressed one on the client's copy of the
// role and sends the practice request. While the window practises, the
// practising cursor presses the same row again every 5 seconds, so practice
// goes on by itself; the automatic refill ("自动补精") uses energy items of
// the shortcut bar whenever energy runs low.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

// The arts a castrated role can neither practise nor choose.
bool IsCastrationBarredArt(int32_t artId);

class TMir_DrillWugon : public Tgk_Form {
 public:
  TMir_DrillWugon();
  ~TMir_DrillWugon() override;

  static constexpr int32_t kRows = 9;
  static constexpr int32_t kThumbTop = 78;
  // Milliseconds between two practice requests.
  static constexpr uint32_t kRepeatMs = 5000;

  int32_t ArtCount = 0;
  int32_t Selected = -1;
  int32_t VisibleRows = 0;
  int32_t ScrollPos = 0;
  std::vector<std::string> Names;
  std::vector<uint16_t> ArtIds;
  std::vector<uint16_t> Levels;
  std::vector<int32_t> Proficiencies;
  // Game tick of the last practice request (or pair-practice start).
  uint32_t LastRequestTime = 0;
  std::string RefillCaption = "自动补精";
  // The last special art (practice kinds 1 and 2) that passed its checks:
  // it goes again without them; 0 none.
  uint16_t LastPractisedArt = 0;
  // Screen position of the last press on a row: the practising cursor and
  // the lobby press there again.
  int32_t LastClickX = 0;
  int32_t LastClickY = 0;
  // 1 while no practice runs, 0 after a request was sent.
  uint8_t Idle = 1;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  // The automatic energy refill is on.
  uint8_t AutoRefill = 0;
  // The practice item that opened the window (0 none): the request carries
  // it and the window closes after that one request.
  uint16_t CloseCode = 0;

  void ShowArtList();
  // Idle, refill off on the role, the cursor emptied, no resume pending;
  // the window leaves the window manager and is freed between frames (a
  // press handler of its own may be running), the global cleared.
  void CloseButtonClick();
  // After a reconnect: refill on, the saved scroll and the saved press.
  void ResumeAutoRefill(uint8_t flag);
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void PlaceThumb();
  // The pair practice of art 2501 and its partner pick.
  void StartPairPractice();
  static void PairPartnerPicked();
  // The refill message box's OK.
  static void RefillStartedNotice();

  // The practice rules (on the client's copy of the own role).
  static bool IsBarredForCastrated(int32_t artId) { return IsCastrationBarredArt(artId); }
  bool CheckStoneWallCopy(uint16_t artId);
  bool CheckSpecialArtConditions(uint8_t kind, uint16_t artId);
  static bool CheckPracticeCeiling(uint16_t artId, uint16_t level);
  // The practice check for list entry `index`: -1 refused (its notice
  // shown) or the kind byte the request carries.
  int32_t PracticeKind(int32_t index);
  // The practised art's new level and proficiency (the practice result).
  void UpdateArt(uint16_t artId, uint16_t level, int32_t proficiency);

 private:
  void ToggleRefill();
  void SendRequest(uint16_t artId, uint8_t kind);
  int32_t RowAt(int32_t x, int32_t y) const;
  int32_t background_ = -1;
  int32_t track_ = -1;
  int32_t mouseX_ = -1;
  int32_t mouseY_ = -1;
};

// Index of the first entry of the own role's inventory page 3 holding the
// item, -1 when none.
int32_t FindPage3ItemIndex(uint16_t itemId);

// The practice window (owned through this global); null while it is not open.
extern TMir_DrillWugon* DrillWugonForm;
// Opens the practice window when it is not open and lists the arts.
void OpenPracticeWindow(uint16_t practiceItem = 0);
