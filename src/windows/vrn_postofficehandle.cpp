/*
 * Runs the post office's odd-job visit, from the menu entry to a picked job or a hand-in.
 * OpenPostOfficeService creates the single service object, whose constructor makes the hidden list
 * window. ReceiveJobList decodes the rewards and ShowJobs adds one line for each in the same
 * order, so OnJobPicked can use the line's index to find the amount to send. EndPostOfficeVisit
 * deletes the service, and the destructor takes the window down with it, so code that may end the
 * visit must not touch either afterwards.
 */
#include "windows/vrn_postofficehandle.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"

VRN_PostOfficeHandle* PostOfficeService = nullptr;
VRN_PostOfficeWorkForm* JobListWindow = nullptr;

namespace {

void PostNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

// ---- the list ----

VRN_PostOfficeListBox::VRN_PostOfficeListBox(Tgk_GrBasic* parent) : Tgk_GrBasic(parent) {}

void VRN_PostOfficeListBox::AddLine(const std::string& text) {
  Lines.push_back(text);
  ++LineCount;
}

// LineCount and Marks are left alone, so ShowJobs resets both itself. LineAt and Render also stop
// at Lines.size(), so a larger LineCount can't make them read past the vector.
void VRN_PostOfficeListBox::Clear() {
  Lines.clear();
  SelectedLine = -1;
}

void VRN_PostOfficeListBox::SetFontSize(uint8_t size) {
  FontSize = size > 2 ? 2 : size;
  static constexpr int32_t kPostCells[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  CharWidth = kPostCells[FontSize][0];
  LineHeight = kPostCells[FontSize][1];
}

int32_t VRN_PostOfficeListBox::LineAt(int32_t x, int32_t y) const {
  const WidgetPoint at = ScreenPos();
  const int32_t last = std::min<int32_t>({LineCount, FirstLine + kShownLines, static_cast<int32_t>(Lines.size())});
  for (int32_t k = std::max(FirstLine, 0); k < last; ++k) {
    const int32_t top = at.y + 10 + (k - FirstLine) * LineHeight;
    const int32_t left = at.x + 20;
    const int32_t right = left + 8 * static_cast<int32_t>(Lines[static_cast<size_t>(k)].size());
    if (x >= left && x < right && y >= top && y < top + LineHeight) return k;
  }
  return -1;
}

void VRN_PostOfficeListBox::Paint(Surface& /*target*/) {}

void VRN_PostOfficeListBox::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  const WidgetPoint at = ScreenPos();
  if (handler.Target != nullptr) {
    Surface& target = *handler.Target;
    target.FillRect(Rect{at.x, at.y, at.x + Width, at.y + Height}, 0x31E0);
    const int32_t hovered = LineAt(handler.MouseX, handler.MouseY);
    const int32_t last = std::min<int32_t>({LineCount, FirstLine + kShownLines, static_cast<int32_t>(Lines.size())});
    for (int32_t k = std::max(FirstLine, 0); k < last; ++k) {
      const int32_t y = at.y + 10 + (k - FirstLine) * LineHeight;
      const std::string& text = Lines[static_cast<size_t>(k)];
      DrawWidgetText(target, {0, at.x + 20, y, 0, k == hovered ? 0x07E0 : 0xFFFF, 0, Width, LineHeight, text, true});
      if (k < kMarks && Marks[static_cast<size_t>(k)] != 0)
        DrawWidgetText(target, {0, at.x + 20, y, 0, 0xFFE0, 0, Width, LineHeight, text, true});
    }
  }
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
}

void VRN_PostOfficeListBox::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  if (line >= 0) {
    SelectedLine = line;
    if (line < kMarks) Marks[static_cast<size_t>(line)] = 1;
  }
  // Runs for a press beside the text too, with the earlier selection or -1. It comes last because
  // OnJobPicked may end the visit, which gives up the window holding this list.
  if (OnSelect) OnSelect(SelectedLine);
}

void VRN_PostOfficeListBox::RightMouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  const int32_t line = LineAt(x, y);
  if (line >= 0 && line < kMarks) Marks[static_cast<size_t>(line)] = 0;
}

// ---- the window ----

VRN_PostOfficeWorkForm::VRN_PostOfficeWorkForm() {
  SetBounds(250, 100, 411, 368);
  Background = WidgetPicIndex("get003");
  List = new VRN_PostOfficeListBox(this);
  List->SetBounds(38, 44, 320, 280);
  List->OnSelect = [this](int32_t line) { OnJobPicked(line); };
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(378, 17, 16, 20);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [] { EndPostOfficeVisit(); };
  SetVisible(false);
}

void VRN_PostOfficeWorkForm::OnJobPicked(int32_t line) {
  if (line < 0 || PostOfficeService == nullptr) return;
  const std::vector<int32_t>& rewards = PostOfficeService->Rewards;
  if (line >= static_cast<int32_t>(rewards.size()) || rewards[static_cast<size_t>(line)] == 0) return;
  if (GameSender != nullptr) GameSender->SendEscortHire(1, rewards[static_cast<size_t>(line)]);
  EndPostOfficeVisit();
}

void VRN_PostOfficeWorkForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(Background, target, Left, Top, true);
}

void VRN_PostOfficeWorkForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  Tgk_Form::Render(handler);
}

// ---- the service ----

VRN_PostOfficeHandle::VRN_PostOfficeHandle() {
  if (JobListWindow == nullptr) JobListWindow = new VRN_PostOfficeWorkForm();
}

VRN_PostOfficeHandle::~VRN_PostOfficeHandle() {
  if (JobListWindow == nullptr) return;
  VRN_PostOfficeWorkForm* w = JobListWindow;
  JobListWindow = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, w);
    GameMenuHandler->Forget(w);
  }
  // The window may be the one whose close button ends the visit: it goes
  // with the window manager's deferred frees when there is one.
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueFree(w);
  else
    delete w;
}

bool VRN_PostOfficeHandle::IsJobItem(uint16_t id) {
  return (id >= 47073 && id <= 47084) || (id >= 47139 && id <= 47146) || id == 47162;
}

// Copies the id, key and extra of the first job item on the page into the JobItem fields, which
// HandInJob sends. When none is found the fields keep their old values, so they count only after a
// true result.
bool VRN_PostOfficeHandle::HasJobItem() {
  if (OwnRole == nullptr) return false;
  const InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = page.Entries[i];
    if (!IsJobItem(e.ItemId)) continue;
    JobItemId = e.ItemId;
    JobItemKey = e.SecondKey;
    JobItemExtra = e.Extra;
    return true;
  }
  return false;
}

std::string JobLine(int32_t reward) {
  return std::string("报酬") + (reward < 1001 ? " " : "") + std::to_string(reward) + " " + "元的工作";
}

void VRN_PostOfficeHandle::ShowJobs() {
  if (HasJobItem()) {
    PostNotice("您的身上已经有打工物品");
    return;
  }
  VRN_PostOfficeListBox& list = *JobListWindow->List;
  list.Clear();
  // AddLine counts up from here, and marks kept from an earlier list would colour the new lines.
  list.LineCount = 0;
  list.Marks.fill(0);
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(JobListWindow);
    GameMenuHandler->ShowForm(JobListWindow, true);
  } else {
    JobListWindow->SetVisible(true);
  }
  for (int32_t r : Rewards) list.AddLine(JobLine(r));
}

void VRN_PostOfficeHandle::HandInJob() {
  if (HasJobItem()) {
    if (GameSender != nullptr) GameSender->SendOddJob(JobItemId, JobItemKey, JobItemExtra);
    return;
  }
  PostNotice("您的身上没有打工物品");
  // Deletes this object, so nothing that uses a member may follow. When an item was found, the
  // visit stays open instead.
  EndPostOfficeVisit();
}

VRN_PostOfficeHandle* GetPostOffice() {
  if (PostOfficeService == nullptr) PostOfficeService = new VRN_PostOfficeHandle();
  return PostOfficeService;
}

void EndPostOfficeVisit() {
  VRN_PostOfficeHandle* s = PostOfficeService;
  PostOfficeService = nullptr;
  delete s;
}

void ReceiveJobList(const std::string& rest) {
  if (PostOfficeService == nullptr) return;
  std::vector<int32_t> rewards;
  for (size_t at = 0; at + 4 <= rest.size(); at += 4) {
    uint32_t v = 0;
    // Lowest byte first: E8 03 00 00 becomes 1000. The cast to uint8_t keeps a byte of 0x80 or
    // more from being sign-extended into the higher bits.
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(rest[at + i])) << (8 * i);
    rewards.push_back(static_cast<int32_t>(v));
  }
  PostOfficeService->Rewards = std::move(rewards);
  PostOfficeService->ShowJobs();
}

bool OpenPostOfficeService(const std::string& name) {
  if (name == "VRN_PostOfficeHandle") {
    GetPostOffice();
    return true;
  }
  if (name == "VRN_PostOfficeHandle.Deliver") {
    // Starts a visit if none is open; with no job item carried, HandInJob ends it again at once.
    // The true result means that the name was known, not that anything was handed in.
    GetPostOffice()->HandInJob();
    return true;
  }
  return false;
}
