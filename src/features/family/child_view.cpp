// The view of the own children that the nursery's list asks for: visit mode
// shows one child under the grown stage at a time, its data and a small
// scene in which it spins, walks, asks for things and talks; take-back mode
// hands the grown children to the list window and closes at once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/family/family_windows.h"
#include "platform/clock.h"
#include "res/soundform.h"
#include "ui/calendar_directions.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"

namespace {

void ViewNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// A length byte and up to 16 bytes of text; clamping the length keeps a bad one from reading into
// the next field.
std::string ViewName17(const uint8_t* p) {
  const size_t n = p[0] <= 16 ? p[0] : 16;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

constexpr const char* kNoMinor = "目前没有未成年小孩可以探视";
constexpr const char* kNoGrown = "目前没有成年小孩可以领回";

}  // namespace

// Reads fixed offsets without a length check, so the caller must provide a whole record. The three
// names take 17 bytes each from 10, 27 and 44, which puts the closeness bytes at 61 and 62.
ChildInfoRecord ChildInfoRecord::Read(const uint8_t* p) {
  ChildInfoRecord r;
  r.Key = static_cast<uint16_t>(p[0] | p[1] << 8);
  r.GuardianFlag = p[2];
  r.Sex = p[3];
  r.Stage = p[4];
  r.Taken = p[5];
  // Each byte is widened to unsigned before the shift, so a top byte of 128 or more does not run
  // into the sign of an int.
  r.Birth = static_cast<uint32_t>(p[6]) | static_cast<uint32_t>(p[7]) << 8 | static_cast<uint32_t>(p[8]) << 16 |
            static_cast<uint32_t>(p[9]) << 24;
  r.Name = ViewName17(p + 10);
  r.FatherName = ViewName17(p + 27);
  r.MotherName = ViewName17(p + 44);
  r.FatherCloseness = p[61];
  r.MotherCloseness = p[62];
  return r;
}

// The window must be in its slot before ShowChildren runs: that may call Close at once, and Close
// acts only on the window in the slot. A request while a view is open is ignored.
void OpenChildView(uint8_t mode, const std::string& payload) {
  if (ChildViewWindow) return;
  ChildViewWindow = std::make_unique<TMir_ViewChild>();
  RegisterFamilyForm(ChildViewWindow.get());
  ChildViewWindow->ShowChildren(mode, payload);
}

TMir_ViewChild::TMir_ViewChild() {
  SetBounds(180, 70, 500, 399);
  BackPicId = WidgetPicIndex("clrball3");
  FramePicId = WidgetPicIndex("clrball4");
  LotPicId = WidgetPicIndex("lote02");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(474, 9, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  PrevButton = new Tgk_Button(this);
  PrevButton->SetBounds(50, 320, 25, 25);
  PrevButton->SetPicture("map011");
  PrevButton->OnClick = [this] { Previous(); };
  NextButton = new Tgk_Button(this);
  NextButton->SetBounds(160, 320, 25, 25);
  NextButton->SetPicture("map012");
  NextButton->OnClick = [this] { Next(); };
  // The seed is fixed, so each new window draws the same sequence. Random(k) gives 0 to k - 1, and
  // 0 for k of zero or less; copies of the callable share one engine.
  auto engine = std::make_shared<std::mt19937>(20261217u);
  Random = [engine](int32_t k) { return k <= 0 ? 0 : static_cast<int32_t>((*engine)() % static_cast<uint32_t>(k)); };
}

void TMir_ViewChild::Close() {
  if (ChildViewWindow.get() == this) CloseFamilyWindow(ChildViewWindow);
}

// Each way out through Close returns at once, as the window is then given up and must not be set
// up further.
void TMir_ViewChild::ShowChildren(uint8_t mode, const std::string& payload) {
  Mode = mode;
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  if (payload.empty()) return Close();
  const size_t n = p[0];
  // Makes sure that all n records are present before the first is read; extra bytes at the end are
  // tolerated.
  if (payload.size() < 1 + n * ChildInfoRecord::Size) return Close();
  std::vector<ChildInfoRecord> all;
  for (size_t i = 0; i < n; ++i) all.push_back(ChildInfoRecord::Read(p + 1 + i * ChildInfoRecord::Size));
  if (n == 0) {
    ViewNotice(mode == 2 ? kNoGrown : kNoMinor);
    return Close();
  }
  if (mode == 2) {
    std::string text;
    // Each child adds its taken flag, key and name, each behind the separator: key 7, already
    // taken, gives "@#@1@#@7@#@" and the name.
    for (const ChildInfoRecord& r : all)
      if (r.Stage == 5) text += "@#@" + std::string(r.Taken == 1 ? "1" : "0") + "@#@" + std::to_string(r.Key) + "@#@" + r.Name;
    if (text.empty()) {
      ViewNotice(kNoGrown);
      return Close();
    }
    // The popup text is a local string, so it outlives the closing of this window.
    Close();
    ShowListPopupByCode(255, 117, text);
    return;
  }
  Children.clear();
  // Copied by value because the stage may be rewritten. A stage 5 child is left out when both
  // closeness values are above 15; with 16 and 12 it stays and is shown as stage 4.
  for (ChildInfoRecord r : all) {
    if (r.Stage == 5) {
      if (r.FatherCloseness > 15 && r.MotherCloseness > 15) continue;
      r.Stage = 4;
    }
    if (r.Stage >= 1 && r.Stage <= 4) Children.push_back(r);
  }
  if (Children.empty()) {
    ViewNotice(kNoMinor);
    return Close();
  }
  Index = 0;
  // Fills the sprite, texts and scene before the form becomes visible, so the first paint finds
  // them ready.
  ShowChild();
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  PrevButton->SetVisible(false);
  if (Children.size() == 1) NextButton->SetVisible(false);
}

// An empty payload keeps the visits already held and only refreshes the texts. Otherwise the old
// visits are replaced, and a count larger than the data stops at the last whole record.
void TMir_ViewChild::ShowVisits(const std::string& payload) {
  if (!payload.empty()) {
    const size_t m = static_cast<uint8_t>(payload[0]);
    Visits.clear();
    for (size_t i = 0; i < m && 1 + (i + 1) * ChildVisitRecord::Size <= payload.size(); ++i) {
      const char* q = payload.data() + 1 + i * ChildVisitRecord::Size;
      ChildVisitRecord v;
      v.Key = static_cast<int16_t>(static_cast<uint8_t>(q[0]) | static_cast<uint8_t>(q[1]) << 8);
      // Copied bytewise because the doubles lie unaligned in the payload; they are taken in the
      // machine's own byte order.
      std::memcpy(&v.FatherVisit, q + 2, 8);
      std::memcpy(&v.MotherVisit, q + 10, 8);
      Visits.push_back(v);
    }
  }
  UpdateVisitTexts();
}

// The date counts days, with the time of day as its fraction: .75 becomes 64800000 ms and prints
// as 18:00. Values that are not finite or lie below 1 mean no visit, and very large ones give an
// empty text.
std::string TMir_ViewChild::VisitText(double date) {
  if (!std::isfinite(date) || date < 1.0) return "没有探视过";
  if (date >= 2958466.0) return std::string();
  const double days = std::trunc(date);
  auto ms = static_cast<int64_t>(std::llround((date - days) * 86400000.0));
  // Rounding can turn a fraction just below 1 into a full day; the clamp keeps such a time on its
  // own date.
  if (ms >= 86400000) ms = 86399999;
  const LocalDateTime t = LocalDateTime::FromMsSinceOrigin(static_cast<int64_t>(days) * 86400000 + ms);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d/%d/%d,%02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buf;
}

std::string TMir_ViewChild::ClosenessText(uint8_t sixteenths) {
  // 16 gives 100 %, and 5 gives 31.25 and so 31 %. Under the default rounding mode a half goes to
  // the even number: 10 gives 62.5 and shows 62 %.
  return std::to_string(static_cast<int32_t>(std::nearbyint(sixteenths / 16.0 * 100.0))) + " %";
}

void TMir_ViewChild::UpdateVisitTexts() {
  FatherVisitText.clear();
  MotherVisitText.clear();
  if (Children.empty()) return;
  const auto key = static_cast<int16_t>(Children.front().Key);
  for (const ChildVisitRecord& v : Visits)
    if (v.Key == key) {
      FatherVisitText = VisitText(v.FatherVisit);
      MotherVisitText = VisitText(v.MotherVisit);
      return;
    }
}

std::string TMir_ViewChild::CallText() const {
  return OwnRole != nullptr && OwnRole->Sex == 1 ? "Pa..Pa.." : "Ma..Ma..";
}

// Sets up the scene from the child at Index. The later steps branch on Sprite instead of the
// stage, so the numbers chosen here also decide the behaviour.
void TMir_ViewChild::ShowChild() {
  if (Index >= Children.size()) return;
  const ChildInfoRecord& c = Children[Index];
  const uint8_t stage = c.Stage;
  // Sex 1 maps stages 1 to 4 to 10590 to 10593. Otherwise stage 1 shares 10590 and stages 2 to 4
  // give 10594 to 10596.
  if (c.Sex == 1)
    Sprite = 10589 + stage;
  else
    Sprite = stage == 1 ? 10590 : 10592 + stage;
  X = stage == 1 ? 120 : 115;
  Y = stage == 2 ? 270 : 260;
  SexText = c.Sex == 1 ? "男" : (c.Sex == 2 ? "女" : "");
  if (stage == 1) {
    const uint16_t pts[6][2] = {{50, 175}, {181, 175}, {50, 252}, {181, 252}, {50, 326}, {181, 326}};
    // Slots 1 to 6 are the wander points and 7 to 9 the flight points; slot 0 is not filled, as
    // LastPoint 0 means that none was picked yet.
    for (int i = 0; i < 6; ++i) Points[static_cast<size_t>(i + 1)] = {pts[i][0], pts[i][1]};
  } else if (stage == 2) {
    for (int i = 1; i <= 6; ++i) Points[static_cast<size_t>(i)] = {static_cast<uint16_t>(55 + Random(430)), 417};
  }
  Speech = CallText();
  Action = 1;
  Hidden = 0;
  if (stage <= 2) SpinLimit = static_cast<uint8_t>(1 + Random(3));
  if (stage == 3) SpinLimit = static_cast<uint8_t>(1 + Random(5));
  // No spin limit is drawn for stage 4: its sprites 10593 and 10596 match no branch of Animate's
  // state 1, so the figure goes on turning on the spot.
  if (stage == 4) {
    Action = 2;
    Speech = c.Sex == 1 ? "我要做一位大侠" : "我是一个乖乖女";
  }
  GuardianText = c.GuardianFlag == 1 ? c.MotherName : c.FatherName;
  BirthdayText = GameDateText(c.Birth);
  FatherClosenessText = ClosenessText(c.FatherCloseness);
  MotherClosenessText = ClosenessText(c.MotherCloseness);
  UpdateVisitTexts();
  SpinsDone = 0;
  ChooseFlightPoints();
  Spins = 0;
  AnimFrame = 0;
  SceneState = 1;
  LastPoint = 0;
}

// Picks one of two flight paths with even odds, as five of the ten draws are odd. PickTarget takes
// the three points in order.
void TMir_ViewChild::ChooseFlightPoints() {
  const int32_t r = 1 + Random(10);
  if (r % 2 == 1) {
    Points[7] = {480, 0};
    Points[8] = {0, 0};
    Points[9] = {0, 589};
  } else {
    Points[7] = {30, 0};
    Points[8] = {500, 0};
    Points[9] = {550, 589};
  }
}

void TMir_ViewChild::Previous() {
  if (Index > 0) {
    --Index;
    ShowChild();
  }
  NextButton->SetVisible(true);
  if (Index == 0) PrevButton->SetVisible(false);
}

void TMir_ViewChild::Next() {
  if (Index + 1u < Children.size()) {
    ++Index;
    ShowChild();
  }
  PrevButton->SetVisible(true);
  if (Index + 1u >= Children.size()) NextButton->SetVisible(false);
}

void TMir_ViewChild::Say(const std::string& text, uint32_t now) {
  Speech = text;
  Speaking = 1;
  SpeechTick = now;
}

void TMir_ViewChild::AskForSomething(uint32_t now) {
  SceneState = 2;
  Action = 2;
  Asking = 1;
  AskTick = now;
  if (Sprite == 10590) Speech = "我要喝Ne..Ne..";
  if (Sprite == 10591 || Sprite == 10594) Speech = "我要学英文";
}

void TMir_ViewChild::PickTarget(uint32_t now) {
  auto randomPoint = [this] {
    // After ShowChild LastPoint is 0, so the first draw accepts any of the six; later draws repeat
    // until the point differs, so that the figure really moves.
    uint8_t p = LastPoint;
    // A point among 1..6 other than the last one picked.
    while (p == LastPoint) p = static_cast<uint8_t>(1 + Random(6));
    LastPoint = p;
    TargetX = Points[p].first;
    TargetY = Points[p].second;
  };
  if (Sprite == 10590) {
    // Sprite 10590 goes through phases, one target a call: five wander points, five free hops,
    // then the flight over points 7, 8 and 9. The fourth flight step hides the figure and starts
    // the rest. Wanders is not reset after the rest, so the hops then follow at once.
    if (Wanders < 5) {
      randomPoint();
      ++Wanders;
    } else if (Throwing != 0) {
      ++ThrowStep;
      if (ThrowStep == 4) {
        Throwing = 0;
        Hidden = 1;
        RestTick = now;
        SceneState = 4;
        // Leaves before a new leg is set up; the arrival code in Animate does not touch SceneState
        // after this call, so the resting state stands.
        return;
      }
      if (ThrowStep == 3) {
        Speed = 1500;
        PlayEffectSound("sg09", true);
      } else {
        Speed = 100;
      }
      const auto& pt = Points[static_cast<size_t>(6 + ThrowStep)];
      TargetX = pt.first;
      TargetY = pt.second + 50;
    } else {
      TargetX = 11 + Random(480);
      TargetY = 61 + Random(379);
      if (++Hops >= 5) {
        Throwing = 1;
        Hops = 0;
      }
    }
  } else if (Sprite == 10591 || Sprite == 10594) {
    randomPoint();
  } else {
    Pose = static_cast<uint8_t>(DirectionBetween(X, Y, TargetX, TargetY));
    Action = 1;
    Asking = 0;
    MoveTick = now;
    return;
  }
  // Animate computes the position from the start point and MoveTick, so both must be renewed
  // together with each target.
  StartX = X;
  StartY = Y;
  Pose = static_cast<uint8_t>(DirectionBetween(X, Y, TargetX, TargetY));
  Action = 1;
  Asking = 0;
  MoveTick = now;
}

// Moves the scene on by one frame. State 1 spins, 2 waits after a wish, 3 walks to the target, 4
// rests hidden, and state 5 stands still through the default branch. The unsigned tick differences
// stay right when the counter wraps.
void TMir_ViewChild::Animate(uint32_t now) {
  if (now - AnimTick > 80) {
    AnimFrame = static_cast<uint8_t>((AnimFrame + 1) % 8);
    AnimTick = now;
  }
  if (Speaking != 0 && now - SpeechTick > 3000) Speaking = 0;
  switch (SceneState) {
    case 1: {
      // One pose each time more than 800 ms have passed; eight poses make a spin, so a full turn
      // takes over 6.4 seconds.
      if (now - PoseTick <= 800) return;
      PoseTick = now;
      Pose = static_cast<uint8_t>(Pose + 1);
      if (Pose < 8) return;
      Pose = 0;
      if (Sprite == 10590 || Sprite == 10591 || Sprite == 10594) {
        if (SpinsDone != 0) return;
        if (++Spins >= SpinLimit) {
          SpinsDone = 1;
          PickTarget(now);
          SceneState = 3;
        }
      } else if (Sprite == 10592 || Sprite == 10595) {
        if (++Spins >= SpinLimit) {
          Action = 2;
          SceneState = 5;
          Pose = 4;
          Say("转得好累，不想转啦！", now);
        }
      }
      return;
    }
    case 2:
      if (now - AskTick <= 3000) return;
      Pose = static_cast<uint8_t>(3 + Random(3));
      PickTarget(now);
      SceneState = 3;
      Speech = CallText();
      return;
    case 3: {
      const double dx = TargetX - StartX, dy = TargetY - StartY;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 0) {
        const double t = static_cast<double>(now - MoveTick), v = Speed;
        // Speed 100 covers 50 pixels a second and 1500 covers 750. The place is worked out from
        // the start of the leg each time, so rounding does not add up and the frame rate does not
        // change the pace.
        int32_t x = static_cast<int32_t>(std::nearbyint(StartX + dx * v * t / (2000 * d)));
        const int32_t y = static_cast<int32_t>(std::nearbyint(StartY + dy * v * t / (2000 * d)));
        if ((x + y) % 2 != 0) ++x;
        // Each coordinate stops at the target.
        X = dx > 0 ? std::min(x, TargetX) : (dx < 0 ? std::max(x, TargetX) : TargetX);
        Y = dy > 0 ? std::min(y, TargetY) : (dy < 0 ? std::max(y, TargetY) : TargetY);
      } else {
        X = TargetX;
        Y = TargetY;
      }
      if (X != TargetX || Y != TargetY) return;
      const int32_t r = 1 + Random(10);
      // 3, 6 and 9 out of ten draws lead to a wish; never during the flight, which would otherwise
      // be interrupted.
      if (r % 3 == 0 && Throwing == 0)
        AskForSomething(now);
      else
        PickTarget(now);
      return;
    }
    case 4:
      if (now - RestTick <= 5000) return;
      ThrowStep = Hops = Hidden = Throwing = 0;
      X = 120;
      Y = 260;
      Speed = 100;
      ChooseFlightPoints();
      PickTarget(now);
      SceneState = 3;
      Say("好好玩...", now);
      return;
    default:
      return;
  }
}

// The scene advances here, so it moves only while the window is painted.
void TMir_ViewChild::Paint(Surface& target) {
  Animate(FrameNow);
  if (WidgetPics != nullptr) {
    if (BackPicId >= 0) WidgetPics->DrawPic(BackPicId, target, Left, Top, true);
    if (FramePicId >= 0) WidgetPics->DrawPic(FramePicId, target, Left + 28, Top + 100, true);
    if (LotPicId >= 0) WidgetPics->DrawPic(LotPicId, target, Left + 225, Top + 45, true);
  }
  auto text = [&](int32_t x, int32_t y, int32_t colour, const std::string& s) {
    DrawWidgetText(target, {0, Left + x, Top + y, 1, colour, 0, 300, 20, s, true});
  };
  static const char* const kLabels[10] = {"姓名:",    "性别:",   "生日:",
                                          "父亲名字:", "母亲名字:", "监护人:",
                                          "父亲对小孩的亲密度:", "母亲对小孩的亲密度:", "父亲上次探视时间:",
                                          "母亲上次探视时间:"};
  for (int32_t i = 0; i < 10; ++i) text(234, 60 + 25 * i, 0x001F, kLabels[i]);
  if (Index >= Children.size()) return;
  const ChildInfoRecord& c = Children[Index];
  // Each value at its column, or right after its label where the outlined
  // label (9 pixels a half-width unit) runs past that column: the columns
  // were laid out for 8-pixel text and would cover the labels' last glyphs.
  auto value = [&](int32_t row, int32_t x, const std::string& s) {
    const int32_t labelEnd = 234 + MeasureWidgetText(kLabels[row], 0, 1);
    text(std::max(x, labelEnd), 60 + 25 * row, 0xFFFF, s);
  };
  value(0, 276, c.Name);
  value(1, 276, SexText);
  value(2, 276, BirthdayText);
  value(3, 310, c.FatherName);
  value(4, 310, c.MotherName);
  value(5, 298, GuardianText);
  value(6, 394, FatherClosenessText);
  value(7, 394, MotherClosenessText);
  value(8, 370, FatherVisitText);
  value(9, 370, MotherVisitText);
}

void TMir_ViewChild::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // The form and its children come first, so the figure and its speech lie on top of them.
  RenderSelfAndChildren(h);
  if (Hidden != 0 || h.Target == nullptr) return;
  if (SpriteEngine != nullptr)
    SpriteEngine->DrawSpriteOnSurface(Left + X, Top + Y, 0, Rect{}, *h.Target, AnimFrame, Pose, Action, Sprite, nullptr);
  if (Speaking != 0) DrawWidgetText(*h.Target, {0, X + 160, Y - 30, 1, 0xFFFF, 0, 192, 16, Speech, true});
}

void TMir_ViewChild::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  if (x >= X + 130 && x <= X + 198 && y >= Y && y <= Y + 45) {
    // A click restarts the three seconds of speech with the text the child has at that moment; the
    // scene goes on undisturbed.
    Speaking = 1;
    SpeechTick = FrameNow;
  }
}
