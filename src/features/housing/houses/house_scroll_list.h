// The list part the permission list and the game board share: rows of
// text of which at most 12 show, an up and a down button and a vertical
// thumb on a track from 78 to the list's track end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_ScrollButton;

class HouseScrollList : public Tgk_Form {
 public:
  static constexpr int32_t kShownRows = 12;
  static constexpr int32_t kTrackStart = 78;

  std::vector<std::string> Rows;
  int32_t ListCount = 0;
  int32_t TopRow = 0;
  int32_t VisibleRows = 0;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  // Counts the rows and sets the rows shown (the count while it is below
  // top + 12, else 12).
  void CountRows();
  void ListUp();
  void ListDown();
  // The thumb was dragged: the top row follows it (only above 12 rows).
  void ThumbDragged();
  // The thumb follows the top row.
  void SyncThumb();
  int32_t TrackEnd() const { return trackEnd_; }

 protected:
  // Makes the buttons (down button at downY) and the thumb.
  void MakeScrollControls(int32_t downY, int32_t trackEnd);
  // The two parts of the "scr004" track.
  void PaintTrack(Surface& target) const;

 private:
  int32_t trackEnd_ = 300;
};
