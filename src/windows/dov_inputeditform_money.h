// Stall money and the bounty service.
//
// Tdov_InputEditForm_Money takes money that buyers paid into the player's
// portable stall out into the purse: the purse holds at most 6,000,000 and
// the stall at most the control bar's StallMoney; the server does the transfer.
//
// VRN_PrizeHunterHandle asks for a bounty-hunter licence (the PK value
// must be 0 and no licence may be carried) and posts a bounty on a named
// player for an amount the purse covers.
//
// What callers rely on:
// - Every refusal of the money window leaves it open with the focus in the
//   editor; letters or signs empty the editor without a notice.
// - A bounty amount is only tested against the purse, not for its sign: the
//   number prompt's -1 for an empty or unreadable entry goes out with all 32
//   bits set and the server decides.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"

class Tgk_TextInputForm;

class Tdov_InputEditForm_Money : public Tgk_Form {
 public:
  static constexpr int64_t kPurseLimit = 6000000;
  Tdov_InputEditForm_Money();

  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_Editor* Editor = nullptr;
  int32_t Background = -1;

  void ShowForm();
  void Submit();
  void OnEnter() { Submit(); }
  void CloseWindow();
  static bool IsAllDigits(const std::string& text);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class VRN_PrizeHunterHandle {
 public:
  static constexpr uint16_t kLicence = 40147;
  // Makes and registers BountyAmountPrompt.
  VRN_PrizeHunterHandle();
  ~VRN_PrizeHunterHandle();

  std::string TargetName;
  int32_t Amount = 0;

  void RequestLicence();
  void AskTarget();
  void OnTargetName(bool ok, const std::string& text);
  void OnAmount(bool ok, int32_t number);
};

// The money kept in the portable stall (message 189 sub-code 53 sets it).
extern Tdov_InputEditForm_Money* StallMoneyWindow;
extern VRN_PrizeHunterHandle* BountyService;
extern Tgk_TextInputForm* BountyAmountPrompt;

// The stall window's withdraw button: opens the money window when none is
// open.
void OpenStallMoneyWindow();
VRN_PrizeHunterHandle* GetBountyService();
// The licence answer ends the service object.
void EndBountyService();
// The NPC menu's bounty entries ("VRN_PrizeHunterHandle.AskName",
// "VRN_PrizeHunterHandle.Licence"); false for other names.
bool OpenBountyService(const std::string& name);
