// The 6-of-49 lotto's purchase window: groups of six numbers bought for the
// running period in five ways (an own pick, a computer pick of n groups, a
// full wheel, a smart wheel around priority numbers, a combination wheel of
// two number groups), listed with their count and price before buying.
//
// What callers rely on:
// - The window is made once (by the lotto seller or the lotto messages) and
//   only hidden when closed; FreeLottoPurchaseWindow frees it at stage end.
// - Wheels of 1000 groups or more are listed by the worker thread
//   (TB_AddComposeNums); its groups are handed over in batches that the
//   window drains each frame, so the list is touched only on the main
//   thread. After StopWorker returns no line of that wheel is added.
// - The list keeps six bytes a group (13,983,816 groups for all 49 numbers
//   are about 84 MB) and makes a line's text only when it is drawn.
// - Every cost is compared with the money as a 64-bit number; a wheel or a
//   computer pick whose cost or count does not fit its field is refused as
//   "钱不够". The server checks the money and the period limit again.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "ui/gk_form.h"

class TB_ComboBox;
class TB_Image;
class TB_Label;
class TB_ListBox;
class Tgk_Button;
class Tgk_CloseButton;

inline constexpr uint32_t LottoTicketPrice = 2000;

enum LottoMode : uint8_t { OwnPick = 0, ComputerPick = 1, FullWheel = 2, SmartWheel = 3, ComboWheel = 4 };

using LottoGroup = std::array<uint8_t, 6>;

// A lotto refusal or result on the notice line.
void LottoNotice(const std::string& text);
// A number below 10 with a "0" in front.
std::string LottoTwoDigits(uint8_t n);
// C(n, k) as the lotto counts it: 0 when n = 0, k = 0 or k > n.
uint32_t Combinations(uint8_t n, uint8_t k);
// "03 ,07 ,12 ,25 ,31 ,49".
std::string LottoGroupLine(const LottoGroup& group);
// "3, 7, 12, 25, 31, 49" (the own pick listed before buying).
std::string LottoPickLine(const LottoGroup& group);

// The groups of a wheel in listing order (lexicographic over list
// positions, the innermost fastest): mode 2 every 6-subset of numbers;
// mode 3 the priority numbers (numbers) then every (6 - p)-subset of
// others; mode 4 every u-subset of group 1 (numbers), each followed by every
// (6 - u)-subset of group 2 (others). Emit answers false to stop.
void EnumerateWheel(uint8_t mode, const std::vector<uint8_t>& numbers, const std::vector<uint8_t>& others,
                    uint8_t useCount, const std::function<bool(const LottoGroup&)>& emit);

// The worker listing a large wheel on its own thread.
class TB_AddComposeNums {
 public:
  // The most groups waiting for the window: the worker waits beyond it.
  static constexpr size_t BatchLimit = 1u << 18;
  uint8_t Mode = 2;
  uint8_t UseCount = 0;
  std::vector<uint8_t> Numbers;
  std::vector<uint8_t> Others;

  ~TB_AddComposeNums();
  void Start();
  // Moves the groups made since the last call to the end of out; true once
  // the run has ended and every group has been handed over.
  bool Drain(std::vector<LottoGroup>& out);
  // Asks the run to stop and waits for the thread; nothing is handed over
  // afterwards.
  void Stop();

 private:
  void Execute(std::stop_token stop);
  std::mutex lock_;
  std::condition_variable_any room_;
  std::vector<LottoGroup> batch_;
  bool ended_ = false;
  std::jthread thread_;
};

class TB_SelectNumPop;

class TB_SelectNumForm : public Tgk_Form {
 public:
  TB_SelectNumForm();
  ~TB_SelectNumForm() override;

  uint8_t Mode = OwnPick;
  std::vector<uint8_t> NumList1;
  std::vector<uint8_t> NumList2;
  int32_t EditSlot = -1;
  std::unique_ptr<TB_AddComposeNums> Worker;
  uint16_t CurrentPeriod = 0;
  uint8_t SalesClosed = 0;
  uint16_t OwnPickCount = 0;
  uint16_t ComputerPickCount = 0;

  // The listed groups, six bytes each; an own pick listed before buying is
  // kept with bit 7 of its first byte set (numbers stop at 49).
  std::vector<LottoGroup> Groups;
  TB_ListBox* GroupList = nullptr;
  // The count and total labels' values (the total is count x 2000).
  int64_t ShownCount = 0;
  std::string CountText() const { return std::to_string(ShownCount); }
  std::string TotalText() const { return std::to_string(ShownCount * static_cast<int64_t>(LottoTicketPrice)); }

  std::array<TB_Image*, 5> Tabs{};
  Tgk_Button* ListButton = nullptr;
  Tgk_Button* StopButton = nullptr;
  Tgk_Button* ReselectButton = nullptr;
  Tgk_Button* BuyButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  TB_Label* AllLabel = nullptr;
  TB_Label* PriorityLabel = nullptr;
  TB_Label* ExcludedLabel = nullptr;
  TB_Label* Group1Label = nullptr;
  TB_Label* Group2Label = nullptr;
  TB_Label* UseCountLabel = nullptr;
  TB_ComboBox* UseCountBox = nullptr;
  // Tags 0..48, 50..98 and 100..104.
  std::array<TB_Image*, 49> FirstSlots{};
  std::array<TB_Image*, 49> SecondSlots{};
  std::array<TB_Image*, 5> PrioritySlots{};

  // The number of the slot (blank for 0).
  static void ShowNumber(TB_Image* slot, uint8_t number);

  void ShowForm();
  void CloseForm();
  void CloseClick();
  void SetMode(uint8_t mode);
  void TabClick(uint8_t mode);
  void ComputerPickClick();
  void ComputerPickAnswer(bool ok, int32_t count);
  void SlotClick(int32_t tag);
  void SetSlotNumber(int32_t tag, uint8_t value);
  void SelectAll();
  void ListClick();
  void BuyClick();
  void StopClick();
  void ReselectClick();
  void AddGroup(const LottoGroup& group);
  void BuildFullWheel(const std::vector<uint8_t>& numbers);
  void BuildSmartWheel(const std::vector<uint8_t>& priority, const std::vector<uint8_t>& excluded);
  void BuildComboWheel(const std::vector<uint8_t>& group1, const std::vector<uint8_t>& group2, uint8_t useCount);
  void StopWorker();
  // Takes the worker's groups over; at its end the list button returns.
  void DrainWorker();

  // Message 151 sub-codes 31..35 and 37 (after the sub-code); malformed
  // payloads are logged and dropped.
  void OwnPickBought(const std::string& payload);
  void ComputerPickBought(const std::string& payload);
  void WheelBought(uint8_t sub, const std::string& payload);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  // The list button's checks of modes 2..4 (shared by buying); u is the
  // use count after its clamping. False after the refusal's notice.
  bool WheelChecks(uint8_t& useCount);
  std::vector<uint8_t> SmartOthers() const;
  void ClearList();
  void HandOver(uint8_t mode, const std::vector<uint8_t>& numbers, const std::vector<uint8_t>& others, uint8_t u,
                uint32_t count);
  void LayOutSecondGroup();
  void RemoveAt(std::vector<uint8_t>& list, int32_t base, size_t position);
  std::array<TB_Image*, 49>& SlotsOf(int32_t base) { return base == 50 ? SecondSlots : FirstSlots; }
};

// The number pop-up: 49 numbers and a blank cell.
class TB_SelectNumPop : public Tgk_Form {
 public:
  TB_SelectNumPop();
  std::array<TB_Image*, 50> Cells{};
  Tgk_CloseButton* CloseButton = nullptr;
  void ShowModal();
  void NumberClick(int32_t index);
  void CloseForm();
  void Paint(Surface& target) override;
};

extern TB_SelectNumForm* LottoPurchaseWindow;
extern TB_SelectNumPop* LottoNumberPopup;

// Makes the window and its pop-up when absent (not shown).
TB_SelectNumForm* OpenLottoPurchase();
// The lotto seller: opens and shows the window.
void ShowLottoPurchase();
void FreeLottoPurchaseWindow();
