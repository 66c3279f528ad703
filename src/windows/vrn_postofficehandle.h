// The post office's odd jobs: the player asks for the list of jobs, the
// server answers with each job's reward, the player picks one and gets a
// job item to deliver; handing the item in completes the job.
//
// What callers rely on:
// - A visit (PostOfficeService) lasts from the NPC menu entry until a job is
//   picked, the list is closed, or a hand-in finds no job item.
// - The job list is read as whole 4-byte rewards; a trailing partial
//   reward is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class VRN_PostOfficeListBox : public Tgk_GrBasic {
 public:
  static constexpr int32_t kShownLines = 14;
  static constexpr int32_t kMarks = 240;
  explicit VRN_PostOfficeListBox(Tgk_GrBasic* parent = nullptr);

  uint8_t Unused = 0;
  int32_t SelectedLine = -1;
  uint8_t FontSize = 0;
  std::vector<std::string> Lines;
  std::function<void(int32_t line)> OnSelect;
  int32_t LineCount = 0;
  int32_t FirstLine = 0;
  std::array<uint8_t, kMarks> Marks{};
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;

  void AddLine(const std::string& text);
  virtual void Clear();
  void SetFontSize(uint8_t size);
  int32_t LineAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class VRN_PostOfficeWorkForm : public Tgk_Form {
 public:
  VRN_PostOfficeWorkForm();
  int32_t Background = -1;
  VRN_PostOfficeListBox* List = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  void OnJobPicked(int32_t line);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class VRN_PostOfficeHandle {
 public:
  // Makes the job list window (registered only when the list is shown).
  VRN_PostOfficeHandle();
  ~VRN_PostOfficeHandle();

  uint16_t JobItemId = 0;
  uint16_t JobItemKey = 0;
  uint8_t JobItemExtra = 0;
  std::vector<int32_t> Rewards;

  static bool IsJobItem(uint16_t id);
  bool HasJobItem();
  void ShowJobs();
  void HandInJob();
};

extern VRN_PostOfficeHandle* PostOfficeService;
extern VRN_PostOfficeWorkForm* JobListWindow;

VRN_PostOfficeHandle* GetPostOffice();
// Frees the service object (and with it the window); both globals cleared.
void EndPostOfficeVisit();
// The job-list line of a reward: "报酬", a blank for rewards up to 1000, the
// reward, " 元的工作".
std::string JobLine(int32_t reward);
// Message 77 sub-code 1, the bytes after the sub-code: the rewards for the
// open visit. Without a visit the list has nowhere to go and is dropped.
void ReceiveJobList(const std::string& rest);
// The NPC menu's post-office entries by service name.
bool OpenPostOfficeService(const std::string& name);
