#include "windows/vrn_postofficehandle.h"

#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"

VRN_PostOfficeHandle* PostOfficeHandle = nullptr;
VRN_PostOfficeJobForm* PostOfficeJobWindow = nullptr;

std::string JobRewardLine(int32_t reward) {
  return std::string("报酬") + (reward < 1001 ? " " : "") + std::to_string(reward) + " " + "元的工作";
}

VRN_PostOfficeJobForm::VRN_PostOfficeJobForm() : ServiceTextForm(250, 120, 300, 260) { Caption = "驿站打工"; }

void VRN_PostOfficeHandle::ShowJobWindow() {
  if (CarriesJobItem()) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("您的身上已经有打工物品", 0);
    return;
  }
  if (PostOfficeJobWindow == nullptr) PostOfficeJobWindow = new VRN_PostOfficeJobForm();
  PostOfficeJobWindow->Lines.clear();
  for (const int32_t r : Rewards) PostOfficeJobWindow->Lines.push_back(JobRewardLine(r));
  PostOfficeJobWindow->Open(true);
}

VRN_PostOfficeHandle* GetPostOfficeHandle() {
  if (PostOfficeHandle == nullptr) PostOfficeHandle = new VRN_PostOfficeHandle();
  return PostOfficeHandle;
}

void FreePostOfficeHandle() {
  delete PostOfficeHandle;
  PostOfficeHandle = nullptr;
}

void FreePostOfficeObjects() {
  FreePostOfficeHandle();
  if (PostOfficeJobWindow == nullptr) return;
  PostOfficeJobWindow->OnClosed = nullptr;
  PostOfficeJobWindow->Close();
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(PostOfficeJobWindow);
  delete PostOfficeJobWindow;
  PostOfficeJobWindow = nullptr;
}
