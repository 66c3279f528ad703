// The loot bag: a server-side bag of up to 50 records the player may
// collect. The client asks the server to refill it (at most once a minute
// and only while at least 20 places are free), lists the records and takes
// one with a press; nothing changes locally until the server answers.
//
// What callers rely on:
// - One handler lives through the in-game stage (GetLootBag makes it; the
//   stage frees it with FreeLootBag); its window is registered hidden.
//   Answers arriving without a bag go to the stage's unhandled record.
// - The answers of message 93 sub-code 1 come through ReceiveLootMessage:
//   1 the list (replace flag, then a 16-bit count and 16-byte records), 3 a
//   taken record's key. Cut payloads change nothing.
// - Records beyond the 50 slots are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "res/vrn_time.h"
#include "ui/gk_button.h"
#include "ui/gk_form.h"
#include "windows/vrn_bankhandle.h"

class MessageReader;

// One record, the same 16 bytes in memory and on the wire.
struct LootBagRecord {
  int32_t Key = 0;
  int32_t Second = 0;
  int32_t ItemId = 0;
  int32_t Count = 0;
  bool Free() const { return Key == 0 || ItemId == 0; }
};

// The bank's list with a stopwatch of its own: one take per 2,000 ms. The
// selected line is 1-based here (-1 none).
class VRN_ListBoxBack : public VRN_BankListBox {
 public:
  static constexpr uint32_t kPressSpacingMs = 2000;
  explicit VRN_ListBoxBack(Tgk_GrBasic* parent = nullptr);
  VrnTime_New PressWatch;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class VRN_BackFormReciveObj : public Tgk_Form {
 public:
  static constexpr uint32_t kRefreshButtonSpacingMs = 2000;
  VRN_BackFormReciveObj();
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_Button* DoneButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* RefreshButton = nullptr;
  VRN_ListBoxBack* List = nullptr;
  VrnTime_New RefreshWatch;
  int32_t Background = -1;

  void ScrollUp();
  void ScrollDown();
  void RefreshPressed();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class VRN_BackHandle {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kMinFreeForRefresh = 20;
  static constexpr uint32_t kRefreshSpacingMs = 60000;

  // Makes and registers the window (hidden); the first opening refreshes.
  VRN_BackHandle();
  ~VRN_BackHandle();

  int32_t RecordCount = 0;
  std::array<LootBagRecord, kSlots> Slots{};
  uint8_t FirstOpening = 1;
  VrnTime_New RefreshWatch;
  VRN_BackFormReciveObj* Window = nullptr;

  void ClearSlots();
  void OpenLootBag();
  void Refresh();
  int32_t FreeSlots() const { return kSlots - RecordCount; }
  void SendRefresh(int32_t n);
  void SendTake(int32_t key, int32_t line);
  // The list and the taken answer, the reader placed after the sub-code.
  void ReceiveList(MessageReader& r);
  void ReceiveTaken(MessageReader& r);
  void ShowList();
  void CloseLootBag();
  // The slot index holding the key, -1 none.
  int32_t FindRecord(int32_t key) const;
  void RemoveRecord(int32_t key);
  void CloseGaps();
  // A press on the list line (1-based, -1 none: the earlier selection).
  void TakeLine(int32_t line);
};

extern VRN_BackHandle* LootBag;

// The handler, made when absent.
VRN_BackHandle* GetLootBag();
void FreeLootBag();
// Message 93 sub-code 1 with sub 1 (list) or 3 (taken): the bytes after the
// sub-code, for the bag while one exists (GetLootBag installs this as the
// notices' LootBagMessage). A cut payload raises RangeError from the reader.
void ReceiveLootMessage(uint8_t sub, const std::string& rest);
