// The multi-line box of the sky-lantern wish window: the mail memo with
// another way of setting a whole text, cut at its carriage returns.
#pragma once

#include <string_view>

#include "ui/tev_memo.h"

class Tvy_GeneralMemo : public TTev_Memo {
 public:
  using TTev_Memo::TTev_Memo;
  // Each line ends at a carriage return (kept), or after LineBytes bytes;
  // the rest after the last carriage return is the last line.
  void SetText(std::string_view text) override;
  void CaretToEnd() { CaretCol = CurrentLength; }
};
