// The daily-login reward window: the rewards of the consecutive-login
// streak (the daily-login table) with the current day marked, and a claim
// of today's reward once. The streak word and the last login day are the
// server's, kept in the own role; the window reads them every frame.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_OrderImage;

class TDay_Login : public Tgk_Form {
 public:
  // At (160, 35), 500 x 450, border 8, "cser_1"; the close button and the
  // three fixed item pictures.
  TDay_Login();
  struct ShownDay {
    int32_t Day = 1;
    bool Claimed = false;
  };
  // The streak day shown for today (day number since 1899-12-30), from the
  // stored word and last login day; the role is not changed.
  static ShownDay DisplayedDay(int64_t today, uint16_t streakWord, uint16_t lastLoginDay, int32_t maxDay);
  // The first day of the listed rows (16 rows from there).
  static int32_t FirstListedDay(int32_t shownDay, int32_t maxDay);
  // The claim press: queues C1 04 02 or shows the refusal; the window stays.
  void Claim();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void Close();
};

extern TDay_Login* DailyLoginWindow;

// Opens a new window (one open already is closed first).
void OpenDailyLogin();
