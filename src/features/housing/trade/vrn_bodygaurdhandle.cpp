#include "features/housing/trade/vrn_bodygaurdhandle.h"

#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "windows/vrn_postofficehandle.h"

VRN_BodyGaurdHandle* BodyGuardHandle = nullptr;
VRN_BodyGaurdJobForm* BodyGuardJobWindow = nullptr;
VRN_BodyGaurdReciveObjForm* BodyGuardReceiveWindow = nullptr;
VRN_BodyGaurdConsignForm* BodyGuardConsignWindow = nullptr;

VRN_BodyGaurdConsignForm::VRN_BodyGaurdConsignForm() : ServiceTextForm(200, 120, 400, 300) { Caption = "托镖"; }

VRN_BodyGaurdJobForm::VRN_BodyGaurdJobForm() : ServiceTextForm(250, 120, 300, 260) { Caption = "镖局工作"; }

VRN_BodyGaurdReciveObjForm::VRN_BodyGaurdReciveObjForm() : ServiceTextForm(200, 120, 400, 300) {
  Caption = "领取托镖物品";
}

void VRN_BodyGaurdHandle::ShowJobWindow() {
  if (BodyGuardJobWindow == nullptr) BodyGuardJobWindow = new VRN_BodyGaurdJobForm();
  BodyGuardJobWindow->Lines.clear();
  for (const int32_t r : Rewards) BodyGuardJobWindow->Lines.push_back(JobLine(r));
  BodyGuardJobWindow->Open(true);
}

void VRN_BodyGaurdHandle::OpenConsignForm() {
  Goods.clear();
  if (BodyGuardConsignWindow == nullptr) BodyGuardConsignWindow = new VRN_BodyGaurdConsignForm();
  BodyGuardConsignWindow->Open(true);
}

void VRN_BodyGaurdHandle::RequestJobs() {
  JobKind = 2;
  if (GameSender != nullptr) GameSender->SendEscortJobRequest();
}

VRN_BodyGaurdHandle* GetBodyGuardHandle(int32_t jobKind) {
  if (BodyGuardHandle == nullptr) BodyGuardHandle = new VRN_BodyGaurdHandle(jobKind);
  return BodyGuardHandle;
}

void FreeBodyGuardHandle() {
  delete BodyGuardHandle;
  BodyGuardHandle = nullptr;
}

VRN_BodyGaurdReciveObjForm* ReplaceBodyGuardReceiveWindow() {
  FreeServiceWindow(BodyGuardReceiveWindow);
  BodyGuardReceiveWindow = new VRN_BodyGaurdReciveObjForm();
  return BodyGuardReceiveWindow;
}

void FreeBodyGuardObjects() {
  FreeBodyGuardHandle();
  FreeServiceWindow(BodyGuardJobWindow);
  FreeServiceWindow(BodyGuardReceiveWindow);
  FreeServiceWindow(BodyGuardConsignWindow);
}
