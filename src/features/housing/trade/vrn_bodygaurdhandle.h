// The escort agency: jobs (boss, parcel, cart, guard) with their rewards,
// the job item carried, and goods that players consign to each other. One
// handler at a time, made by the agency's NPC menu with its job kind before
// the server is asked, held by BodyGuardHandle. Least form, grown in place
// with its windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/service_text_form.h"

struct ConsignedGoods {
  std::string Sender;
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint8_t Extra = 0;
};

// The escort job list.
class VRN_BodyGaurdJobForm : public ServiceTextForm {
 public:
  VRN_BodyGaurdJobForm();
};

// The consignment of goods to another player (receiver, item, fee).
class VRN_BodyGaurdConsignForm : public ServiceTextForm {
 public:
  VRN_BodyGaurdConsignForm();
};

// The goods consigned to the player, one line each.
class VRN_BodyGaurdReciveObjForm : public ServiceTextForm {
 public:
  VRN_BodyGaurdReciveObjForm();
  bool Active = false;
};

class VRN_BodyGaurdHandle {
 public:
  // Kind 1 boss, 2 parcel, 3 cart, 4 guard.
  explicit VRN_BodyGaurdHandle(int32_t jobKind = 0) : JobKind(jobKind) {}

  int32_t JobKind = 0;
  // 1 while goods are being received.
  int32_t Mode = 0;
  std::vector<int32_t> Rewards;
  std::vector<ConsignedGoods> Goods;
  uint16_t JobItemId = 0;
  uint16_t JobItemKey = 0;
  uint8_t JobItemExtra = 0;

  // Makes (once), fills and opens the escort job window, modal.
  void ShowJobWindow();
  // Empties the goods list and opens the consignment window, modal.
  void OpenConsignForm();
  // Asks the server for the goods consigned to the player (62); its answer
  // fills the receive window.
  void RequestJobs();
};

extern VRN_BodyGaurdHandle* BodyGuardHandle;
extern VRN_BodyGaurdJobForm* BodyGuardJobWindow;
extern VRN_BodyGaurdReciveObjForm* BodyGuardReceiveWindow;
extern VRN_BodyGaurdConsignForm* BodyGuardConsignWindow;

VRN_BodyGaurdHandle* GetBodyGuardHandle(int32_t jobKind = 0);
// Frees the handler (its global cleared).
void FreeBodyGuardHandle();
// A fresh receive window in place of the old one (closed and freed).
VRN_BodyGaurdReciveObjForm* ReplaceBodyGuardReceiveWindow();
// Frees the handler and both windows (leaving the game).
void FreeBodyGuardObjects();
