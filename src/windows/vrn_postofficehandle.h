// The post office's odd jobs: the rewards of the jobs on offer and the job
// item the player carries to its place. One handler at a time, made by the
// post-office NPC menu before the job list is asked, held by
// PostOfficeHandle. Least form, grown in place with its job window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/service_text_form.h"

// The line of a job in the job windows: "报酬" + a blank below 1001 +
// reward + " 元的工作".
std::string JobRewardLine(int32_t reward);

class VRN_PostOfficeJobForm : public ServiceTextForm {
 public:
  VRN_PostOfficeJobForm();
};

class VRN_PostOfficeHandle {
 public:
  std::vector<int32_t> Rewards;
  uint16_t JobItemId = 0;
  uint16_t JobItemKey = 0;
  uint8_t JobItemExtra = 0;

  bool CarriesJobItem() const { return JobItemId != 0; }
  // Shows the job window with the rewards, or "您的身上已经有打工物品"
  // when the player already carries a job item.
  void ShowJobWindow();
};

extern VRN_PostOfficeHandle* PostOfficeHandle;
extern VRN_PostOfficeJobForm* PostOfficeJobWindow;

VRN_PostOfficeHandle* GetPostOfficeHandle();
// Frees the handler (its global cleared); the window stays for the next.
void FreePostOfficeHandle();
// Frees the handler and its window (leaving the game).
void FreePostOfficeObjects();
