// The carriage and ferry windows: the ticket office (TMir_CartTicket) that
// sells a line's ticket at a station, the destination choice (TMir_CartGoal)
// that picks the ticket for a ride when boarding, and the timetable
// (TMir_CartSchedule). Their line tables are in mir_cart_lines.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_form.h"
#include "ui/mir_popform.h"

class Tgk_Button;
class Tgk_ScrollButton;

// The list pop of the three windows: rows of names, 20 pixels apart (18 in
// the timetable), picked by a press; scrolls when the rows do not fit.
class TMir_CartListPop : public TMir_PopForm {
 public:
  TMir_CartListPop(int32_t left, int32_t top, int32_t width, int32_t height, const char* background,
                   int32_t rowPitch = 20);
  std::vector<std::string> Rows;
  int32_t Selected = -1;
  int32_t RowPitch = 20;
  // Rows on one page (0: all, scrolled by the thumb); the timetable's pop
  // pages ten at a time.
  int32_t PageSize = 0;
  int32_t Page = 0;
  // Called with the row index after a press on a row that holds one.
  std::function<void(int32_t row)> OnPick;

  void SetRows(std::vector<std::string> rows);
  // The row under a screen point; -1 when none holds an entry.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Open();
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  int32_t FirstShown() const { return PageSize > 0 ? Page * PageSize : TopRow; }
  int32_t background_ = -1;
};

class TMir_CartTicket : public Tgk_Form {
 public:
  TMir_CartTicket();
  ~TMir_CartTicket() override;

  int32_t Station = 0;
  std::string Caption;
  int32_t CaptionOffset = 0;
  std::vector<std::string> DestinationNames;
  int32_t Fare = 0;
  // The route index 0..3, or the station number 14..16 at a harbour; -1
  // until a route is chosen.
  int32_t Source = -1;
  TMir_CartListPop* RoutePop = nullptr;
  TMir_CartListPop* DestinationPop = nullptr;
  TMir_CartListPop* KindPop = nullptr;
  Tgk_Button* BuyButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  void OpenAt(int32_t station);
  void SelectRoute(int32_t row);
  void SelectDestination(int32_t row);
  void SelectKind(int32_t row);
  void UpdatePrice();
  void BuyClick();
  void CloseOffice();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  std::vector<int32_t> routeLines_;
  int32_t background_ = -1;
};

class TMir_CartGoal : public Tgk_Form {
 public:
  TMir_CartGoal();
  ~TMir_CartGoal() override;

  int32_t VehicleId = 0;
  int32_t Line = 0;
  int32_t Station = 0;
  int32_t BoardingPosition = 0;
  std::string BoardingName;
  std::vector<std::string> DestinationNames;
  std::vector<int32_t> DestinationPositions;
  TMir_CartListPop* Pop = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Fills the destinations for a vehicle of the line standing at the
  // station; false (nothing opened) when the line does not stop there.
  bool OpenFor(int32_t vehicleId, int32_t line, int32_t station);
  void OkClick();
  void CloseGoal();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  int32_t background_ = -1;
  int32_t frame_ = -1;
};

class TMir_CartSchedule : public Tgk_Form {
 public:
  static constexpr int32_t kVisibleRowsMax = 7;
  static constexpr int32_t kTrackStart = 158;

  TMir_CartSchedule();
  ~TMir_CartSchedule() override;

  int32_t Station = 0;
  int32_t OwnPosition = 0;
  std::string Title;
  std::string Note;
  std::vector<std::string> RowTexts;
  std::vector<std::string> TimeTexts;
  int32_t ScrollPos = 0;
  int32_t VisibleRows = 0;
  int32_t ShownLine = 0;
  TMir_CartListPop* Pop = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  void OpenAt(int32_t station);
  // A pick in the pop: the entry's run.
  void PickEntry(int32_t entry);
  void ShowLoopA(int32_t line, int32_t departure);
  void ShowRun(int32_t line);
  void ResetRows();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void CloseSchedule();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }

 private:
  void PlaceThumb();
  int32_t background_ = -1;
};

// The open windows; null while none is open.
extern TMir_CartTicket* CartTicketWindow;
extern TMir_CartGoal* CartGoalWindow;
extern TMir_CartSchedule* CartScheduleWindow;

// The map effects that open the ticket office ("TMir_CartTicket") and the
// timetable ("TMir_CartSchedule") at a station; false for another window.
bool OpenCartService(const std::string& window, int32_t station);
// The boarding check's part: opens the destination choice for a vehicle of
// the line at the station (made when missing).
void OpenCartGoal(int32_t vehicleId, int32_t line, int32_t station);
