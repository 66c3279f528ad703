/*
 * Draws the radar and sends the player's answers to the server. Paint is the driver: it calls Step
 * with FrameNow, and Step uses OpenTick, StepTick and SoundTick to show the buttons, count the
 * opening steps, turn the sweep and play its sound. Until StepCount reaches OpeningSteps the
 * opening picture is painted; after that Level picks the sweep's strip, speed and sound. The two
 * buttons send AreaId back with a code for apply or cancel.
 */
#include "features/arts/qel_radar.h"

#include <string>

#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/soundform.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"

Tqel_Radar* RadarWindow = nullptr;

namespace {

struct RadarSweep {
  const char* strip;
  uint32_t frameStep;
  const char* sound;
  uint32_t soundStep;
  bool noRepeat;
};

// By distance class 0 (at a free area) .. 5.
constexpr RadarSweep kRadarSweeps[6] = {
    {"radarR", 50, "radars1", 80, false},   {"radarR", 80, "radars1", 400, true},
    {"radarY", 160, "radars2", 800, true},  {"radarY", 200, "radars3", 1000, true},
    {"radarG", 280, "radars4", 1500, true}, {"radarG", 330, "radars5", 2000, true},
};

// Offsets from Left and Top, indexed by Direction - 1: Direction 1 lands at (28, 7).
// ValidDirection must hold before a lookup.
constexpr int32_t kRadarArrowAt[8][2] = {{28, 7}, {55, 5}, {55, 29}, {55, 56}, {30, 54}, {4, 56}, {4, 29}, {4, 5}};

void RadarDrawPart(const char* key, Surface& target, int32_t x, int32_t y, const Rect& part) {
  const int32_t id = WidgetPicIndex(key);
  if (WidgetPics != nullptr && id >= 0) WidgetPics->DrawPicRect(id, target, x, y, part, true);
}

void RadarDrawWhole(const char* key, Surface& target, int32_t x, int32_t y) {
  const int32_t id = WidgetPicIndex(key);
  if (WidgetPics != nullptr && id >= 0) WidgetPics->DrawPic(id, target, x, y, true);
}

// The area goes low byte first: area 0x0102 with answer 1 is sent as 02 01 01.
void SendRadarAnswer(uint16_t area, uint8_t what) {
  std::string data;
  data += static_cast<char>(area & 0xFF);
  data += static_cast<char>(area >> 8);
  data += static_cast<char>(what);
  if (GameSender != nullptr) GameSender->SendRadarRequest(data);
}

}  // namespace

Tqel_Radar::Tqel_Radar() {
  SetBounds(690, 344, 101, 102);
  Enabled = 1;
  const bool simplified = IsSimplifiedChinese(0);
  ApplyButton = new Tgk_Button(this);
  ApplyButton->SetBounds(0, 102, 40, 20);
  ApplyButton->SetPicture(simplified ? "AppRes_s" : "AppRes");
  ApplyButton->OnClick = [this] { ApplyArea(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(60, 102, 40, 20);
  CancelButton->SetPicture(simplified ? "CanSer_s" : "CanSer");
  CancelButton->OnClick = [this] { CancelService(); };
}

void Tqel_Radar::SetDirection(uint8_t direction) {
  // An invalid direction keeps the previous arrow, but the radar is still shown and focused.
  if (ValidDirection(direction)) Direction = direction;
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
  }
  ApplyButton->SetVisible(false);
  CancelButton->SetVisible(false);
}

void Tqel_Radar::ApplyArea() { SendRadarAnswer(AreaId, 1); }
void Tqel_Radar::CancelService() { SendRadarAnswer(AreaId, 2); }

void Tqel_Radar::CloseForm() { CloseModalHeldForm(RadarWindow); }

void Tqel_Radar::Step(uint32_t now) {
  ApplyButton->SetVisible(Level == 0);
  // Hidden while the delay is running and the area is not reached. The unsigned difference stays
  // right when the tick wraps past zero.
  CancelButton->SetVisible(!(now - OpenTick <= CancelDelay && Level != 0));
  // Clamped so that a Level above 5 uses the slowest row instead of reading past the table.
  const RadarSweep& s = kRadarSweeps[Level <= 5 ? Level : 5];
  if (StepCount < OpeningSteps) {
    if (now - StepTick > OpeningStep) {
      // SoundTick moves along, so the first sweep sound waits a full soundStep after the opening.
      StepTick = SoundTick = now;
      ++StepCount;
    }
    return;
  }
  if (now - StepTick > s.frameStep) {
    StepTick = now;
    SweepFrame = SweepFrame >= 5 ? 0 : SweepFrame + 1;
  }
  if (now - SoundTick > s.soundStep) {
    PlayEffectSound(s.sound, s.noRepeat);
    SoundTick = now;
  }
}

void Tqel_Radar::Paint(Surface& target) {
  RadarDrawWhole("radar", target, Left, Top);
  if (Level != 0) RadarDrawWhole("UnApp", target, Left, Top + 102);
  if (FrameNow - OpenTick <= CancelDelay && Level != 0) RadarDrawWhole("UnCan", target, Left + 60, Top + 102);
  // Read before Step, so the pass in which Step counts the twelfth opening step still paints the
  // opening.
  const bool opening = StepCount < OpeningSteps;
  Step(FrameNow);
  if (opening) {
    RadarDrawPart("radar01", target, Left + 29, Top + 31, Rect{0, 0, 41, 41});
    // Step sets StepTick to FrameNow in a pass that advances the opening, so the arrow flashes
    // just then.
    if (StepTick == FrameNow && ValidDirection(Direction)) {
      const int32_t* at = kRadarArrowAt[Direction - 1];
      RadarDrawPart("radar01", target, Left + at[0], Top + at[1], Rect{41 * Direction, 0, 41 * Direction + 41, 41});
    }
    return;
  }
  const RadarSweep& s = kRadarSweeps[Level <= 5 ? Level : 5];
  // Frames are 93 pixels wide: SweepFrame 5 takes columns 465 up to 558.
  RadarDrawPart(s.strip, target, Left + 4, Top + 4, Rect{93 * SweepFrame, 0, 93 * SweepFrame + 93, 94});
  if (ValidDirection(Direction)) {
    const int32_t* at = kRadarArrowAt[Direction - 1];
    RadarDrawPart("radar01", target, Left + at[0], Top + at[1], Rect{41 * Direction, 0, 41 * Direction + 41, 41});
  }
}

void Tqel_Radar::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
