/*
 * Runs the character-creation window: a full-screen map for choosing the birthplace, and a form
 * for the names, seven attributes, sex, two figure sliders and birth date. Handlers change the
 * state (Attributes, FreePoints, FigureA, FigureB and the enabled flags) and then let SyncWidgets
 * copy it to the buttons and thumbs; figure changes reach it through UpdateArrows. Render stores
 * the mouse position and Paint draws from it, also advancing the animated preview. While MapMode
 * is set, the map takes over painting and mouse presses. Submit checks the input, sets Busy and
 * requests the name check, and BuildCreationData packs the choices into bytes.
 */
#include "stage/gk_newroleform.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "chars/mainrole.h"
#include "requests/gk_msgsender.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/game_tick.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_button.h"
#include "ui/gk_datepop.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_monthpop.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

// A round area of the map with the birthplace it selects and the picture shown while the mouse is
// over it. All coordinates are screen coordinates, not window ones, because the map is drawn at
// (0, 0).
struct Circle {
  int32_t x, y, radius, birthplace;
  const char* highlight;
  int32_t highlightX, highlightY;
};
// The circles do not overlap, so the first match in CircleAt is the only one.
constexpr Circle kCircles[4] = {
    {125, 121, 30, 1305, "map008", 94, 100},
    {120, 522, 30, 3304, "map009", 86, 502},
    {742, 87, 50, 2802, "map007", 679, 44},
    {747, 457, 50, 8105, "home18", 685, 428},
};

// The variant ending in s for simplified characters.
int32_t PicIndex(const char* name) { return WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1; }

Tgk_Button* NewButton(Tgk_NewRoleForm* form, int32_t left, int32_t top, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(left, top, w, h);
  b->SetPicture(pic);
  return b;
}

// Keeps one-digit and two-digit numbers equally wide: 7 gives " 7" and 12 gives "12".
std::string Padded(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, v < 10 ? " %d" : "%d", v);
  return buf;
}

void DrawLabel(Surface& target, int32_t x, int32_t y, const std::string& text) {
  DrawWidgetText(target, {0, x, y, 1, Tgk_NewRoleForm::TextColour, 0, 8 * static_cast<int32_t>(text.size()) + 8,
                          15, text, true});
}

// Not empty, and no byte of 32 or less outside double-byte characters.
bool PlainText(const std::string& t) {
  // This makes both the name and the nickname mandatory in Submit.
  if (t.empty()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto b = static_cast<uint8_t>(t[i]);
    if (b >= 0x80)
      ++i;
    else if (b <= 32)
      return false;
  }
  return true;
}

std::string Trim(const std::string& t) {
  const size_t a = t.find_first_not_of(' ');
  // A text of spaces only must leave here, since substr throws for a start of npos.
  if (a == std::string::npos) return {};
  const size_t b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

}  // namespace

Tgk_NewRoleForm::SliderThumb::SliderThumb(Tgk_NewRoleForm* form, bool figureB)
    : Tgk_GrBasic(form), FigureB(figureB), form_(form) {
  Enabled = 1;
  PicId = PicIndex("new009");
}

// Remembers where inside the thumb it was gripped, so it does not jump under the pointer. Pressed
// at 410 with its left edge at 400, the offset is 10; moving to 430 puts the edge at 420.
void Tgk_NewRoleForm::SliderThumb::MouseDown(uint8_t, int32_t x, int32_t) { GrabOffset = x - ScreenPos().x; }

void Tgk_NewRoleForm::SliderThumb::MouseDrag(uint8_t, int32_t x, int32_t) {
  const int32_t t0 = FigureB ? TrackB0 : TrackA0, t1 = FigureB ? TrackB1 : TrackA1;
  const int32_t left = std::clamp(x - GrabOffset - ParentOrigin().x, t0, t1);
  form_->DragThumb(FigureB, left);
  // Has to come after DragThumb, which ends in SyncWidgets and moves the thumb to the exact place
  // of the chosen value.
  Left = left;  // follows the mouse until the release
}

// On release the thumb snaps to the place that belongs to the value.
void Tgk_NewRoleForm::SliderThumb::MouseUp(uint8_t, int32_t, int32_t) { Left = form_->ThumbX(FigureB); }

void Tgk_NewRoleForm::SliderThumb::Paint(Surface& target) {
  if (PicId < 0 || WidgetPics == nullptr) return;
  const WidgetPoint p = ScreenPos();
  WidgetPics->DrawPicRect(PicId, target, p.x, p.y, Rect{0, 0, Width, Height}, true);
}

bool Tgk_NewRoleForm::SliderThumb::HitTest(int32_t mx, int32_t my) {
  if (PicId < 0 || WidgetPics == nullptr) return false;
  const WidgetPoint p = ScreenPos();
  const int32_t rx = mx - p.x, ry = my - p.y;
  // The bounds test comes first so that IsOpaqueAt is asked only about points inside the thumb.
  // Transparent pixels of the picture do not count as a hit.
  if (rx < 0 || ry < 0 || rx >= Width || ry >= Height) return false;
  return WidgetPics->IsOpaqueAt(PicId, rx, ry);
}

Tgk_NewRoleForm::Tgk_NewRoleForm() {
  SetBounds(46, 10, 707, 579);
  Enabled = 1;
  MapPic = PicIndex(ByScript("map006", "map006s"));
  for (int i = 0; i < 4; ++i) HighlightPics[i] = PicIndex(kCircles[i].highlight);
  BackgroundPic = PicIndex(ByScript("frm016", "frm016s"));
  AnimTick = FrameNow;

  // Row i starts at 191 + 34 * i, so row 6 is at 395; Paint writes the values with the same step
  // of 34. Tag carries the attribute index to AddPoint and RemovePoint.
  for (int32_t i = 0; i < 7; ++i) {
    for (bool plus : {true, false}) {
      auto* b = new Tgk_AddButton(this);
      b->SetBounds(plus ? 234 : 265, 191 + 34 * i, 15, 15);
      b->SetPicture(plus ? "new005" : "new006");
      b->Tag = i;
      if (plus) {
        b->OnAdd = [this](int32_t tag) { AddPoint(tag); };
        PlusButtons[i] = b;
      } else {
        b->OnAdd = [this](int32_t tag) { RemovePoint(tag); };
        MinusButtons[i] = b;
      }
    }
  }
  MaleButton = NewButton(this, 313, 378, 40, 40, ByScript("add021", "new001s"));
  MaleButton->OnClick = [this] { ChooseMale(); };
  FemaleButton = NewButton(this, 400, 378, 40, 40, ByScript("add022", "new002s"));
  FemaleButton->OnClick = [this] { ChooseFemale(); };
  CreateButton = NewButton(this, 522, 457, 80, 28, ByScript("add024", "new004s"));
  CreateButton->OnClick = [this] { Submit(); };
  SwitchButton = NewButton(this, 154, 468, 52, 28, ByScript("add023", "new003s"));
  SwitchButton->OnClick = [this] { SendSwitch(); };

  auto editor = [this](int32_t top) {
    auto* e = new Tgk_Editor(this);
    e->SetBounds(177, top, 150, 20);
    e->SetCaretPicture("crt007");
    e->SetMaxLength(EditorMaxBytes);
    e->SetFontColor(EditorColour);
    e->Relayout();
    return e;
  };
  NameEditor = editor(85);
  NicknameEditor = editor(119);
  // Enter and Tab just switch between the two editors; neither submits the form.
  NameEditor->OnEnter = NameEditor->OnTab = [this](uint16_t, uint8_t) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NicknameEditor);
  };
  NicknameEditor->OnEnter = NicknameEditor->OnTab = [this](uint16_t, uint8_t) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
  };

  BMinusButton = NewButton(this, 474, 374, 20, 18, "new007");
  BMinusButton->OnClick = [this] { StepFigureB(-1); };
  BPlusButton = NewButton(this, 577, 374, 20, 16, "new008");
  BPlusButton->OnClick = [this] { StepFigureB(+1); };
  BThumb = new SliderThumb(this, true);
  BThumb->SetBounds(TrackB0, 373, 24, 20);
  AMinusButton = NewButton(this, 313, 343, 20, 18, "new007");
  AMinusButton->OnClick = [this] { StepFigureA(-1); };
  APlusButton = NewButton(this, 416, 343, 20, 18, "new008");
  APlusButton->OnClick = [this] { StepFigureA(+1); };
  AThumb = new SliderThumb(this, false);
  AThumb->SetBounds(TrackA0, 342, 24, 20);

  MonthButton = NewButton(this, 190, 157, 18, 20, "new010");
  // The pop-ups belong to the stage machine, so the pointer is looked up at each click and not
  // captured here.
  MonthButton->OnClick = [] {
    if (GameStage != nullptr && GameStage->MonthPop != nullptr) Tgk_PopForm::PopupAt(GameStage->MonthPop, 0, 0);
  };
  DayButton = NewButton(this, 309, 157, 18, 20, "new010");
  DayButton->OnClick = [] {
    if (GameStage != nullptr && GameStage->DatePop != nullptr) Tgk_PopForm::PopupAt(GameStage->DatePop, 0, 0);
  };

  // Comes after all widgets are made, because SyncWidgets uses the arrow buttons and thumbs.
  ResetAttributes();
  SyncWidgets();
  SetVisible(false);
}

const std::string& Tgk_NewRoleForm::Name() const { return NameEditor->Text; }
const std::string& Tgk_NewRoleForm::Nickname() const { return NicknameEditor->Text; }

// The pop-up keeps the chosen month in its Tag, and BirthMonth only serves while there is no
// pop-up. Paint and BuildCreationData both read it through here, so the month shown is the month
// packed.
uint8_t Tgk_NewRoleForm::ChosenMonth() const {
  if (GameStage != nullptr && GameStage->MonthPop != nullptr) return static_cast<uint8_t>(GameStage->MonthPop->Tag);
  return BirthMonth;
}

uint8_t Tgk_NewRoleForm::ChosenDay() const {
  if (GameStage != nullptr && GameStage->DatePop != nullptr) return static_cast<uint8_t>(GameStage->DatePop->Tag);
  return BirthDay;
}

void Tgk_NewRoleForm::FocusNameEditor() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(NameEditor);
}

void Tgk_NewRoleForm::SendSwitch() {
  // One request is allowed until ResetAttributes clears the flag again.
  if (SwitchSent) return;
  SwitchSent = 1;
  if (GameSender != nullptr) GameSender->SendOnOffSwitch(3);
}

void Tgk_NewRoleForm::SyncWidgets() {
  for (int i = 0; i < 7; ++i) {
    // SetActive is called only where the button's state differs from the flag.
    if (PlusButtons[i] != nullptr && (PlusButtons[i]->Enabled != 0) != PlusEnabled[i])
      PlusButtons[i]->SetActive(PlusEnabled[i]);
    if (MinusButtons[i] != nullptr && (MinusButtons[i]->Enabled != 0) != MinusEnabled[i])
      MinusButtons[i]->SetActive(MinusEnabled[i]);
  }
  // One null test stands for all six arrow and thumb widgets, which the constructor makes
  // together.
  if (AMinusButton == nullptr) return;
  AMinusButton->SetEnabled(AMinusEnabled);
  APlusButton->SetEnabled(APlusEnabled);
  BMinusButton->SetEnabled(BMinusEnabled);
  BPlusButton->SetEnabled(BPlusEnabled);
  AThumb->Left = ThumbX(false);
  BThumb->Left = ThumbX(true);
}

void Tgk_NewRoleForm::ResetAttributes() {
  FreePoints = 5;
  if (GameStage != nullptr) {
    // Later tests win over v[1], and among the others the lowest index wins: v[1] with v[4] gives
    // 15, v[2] with v[3] gives 12, and no flag leaves 5.
    const auto& v = GameStage->ServerVariant;
    if (v[1]) FreePoints = 12;
    if (v[2])
      FreePoints = 12;
    else if (v[3])
      FreePoints = 32;
    else if (v[4])
      FreePoints = 15;
    // These values are also the floor below which RemovePoint does not go. Without a stage machine
    // the previous base stays.
    BaseAttributes = GameStage->InitialAttributes;
  }
  Attributes = BaseAttributes;
  MinusEnabled.fill(false);
  PlusEnabled.fill(true);
  SwitchSent = 0;
  // Every minus shows disabled and every plus enabled, whatever they showed.
  for (int i = 0; i < 7; ++i) {
    if (PlusButtons[i] != nullptr) PlusButtons[i]->SetActive(true);
    if (MinusButtons[i] != nullptr) MinusButtons[i]->SetActive(false);
  }
}

// Between resets the sum of the attributes and FreePoints stays constant, as each press here or in
// RemovePoint moves exactly one point.
void Tgk_NewRoleForm::AddPoint(int32_t i) {
  if (i < 0 || i > 6 || !PlusEnabled[i]) return;
  ++Attributes[i];
  --FreePoints;
  MinusEnabled[i] = true;
  // All rows are visited because spending the last point closes every plus, while reaching
  // AttributeMax closes only the row concerned.
  for (int k = 0; k < 7; ++k)
    if (Attributes[k] >= AttributeMax || FreePoints <= 0) PlusEnabled[k] = false;
  SyncWidgets();
}

void Tgk_NewRoleForm::RemovePoint(int32_t i) {
  if (i < 0 || i > 6 || !MinusEnabled[i]) return;
  --Attributes[i];
  ++FreePoints;
  PlusEnabled[i] = true;
  // A returned point can be spent anywhere, so the plus reopens in each row below AttributeMax. A
  // minus closes once its row is back at the base value.
  for (int k = 0; k < 7; ++k) {
    if (Attributes[k] == BaseAttributes[k]) MinusEnabled[k] = false;
    if (Attributes[k] < AttributeMax) PlusEnabled[k] = true;
  }
  SyncWidgets();
}

// Answers the circle number 1 to 4, or 0 for none, so callers subtract 1 to index the table.
// Squares are compared to avoid a root: at (150, 121) the first circle gives 625 < 900, a hit,
// while (155, 121) gives 900 and misses, as the rim does not belong to the circle.
int32_t Tgk_NewRoleForm::CircleAt(int32_t x, int32_t y) {
  for (int i = 0; i < 4; ++i) {
    const int64_t dx = x - kCircles[i].x, dy = y - kCircles[i].y;
    const int64_t r = kCircles[i].radius;
    if (dx * dx + dy * dy < r * r) return i + 1;  // distance below the radius
  }
  return 0;
}

void Tgk_NewRoleForm::MapPress(int32_t x, int32_t y) {
  if (!MapMode) return;
  // Any press closes the map; one outside the circles leaves Birthplace as it was.
  MapMode = 0;
  const int32_t c = CircleAt(x, y);
  if (c != 0) Birthplace = kCircles[c - 1].birthplace;
}

// These flags are what keeps the figures between the lowest value and the bound of the sex, since
// the step methods test nothing else. Call it after every change of FigureA or FigureB.
void Tgk_NewRoleForm::UpdateArrows() {
  const uint8_t low = IsMale() ? 1 : FemaleLow;
  AMinusEnabled = FigureA > low;
  APlusEnabled = FigureA < (IsMale() ? MaleBoundA : FemaleBoundA);
  BMinusEnabled = FigureB > low;
  BPlusEnabled = FigureB < (IsMale() ? MaleBoundB : FemaleBoundB);
  SyncWidgets();
}

void Tgk_NewRoleForm::ChooseMale() {
  if (IsMale()) return;
  // The OtherSex pair holds the figures last chosen for the sex not shown, so switching there and
  // back restores both choices.
  std::swap(FigureA, OtherSexA);
  std::swap(FigureB, OtherSexB);
  UpdateArrows();
}

void Tgk_NewRoleForm::ChooseFemale() {
  if (!IsMale()) return;
  std::swap(FigureA, OtherSexA);
  std::swap(FigureB, OtherSexB);
  UpdateArrows();
}

void Tgk_NewRoleForm::StepFigureA(int32_t delta) {
  if ((delta < 0 && !AMinusEnabled) || (delta > 0 && !APlusEnabled) || delta == 0) return;
  // Only the sign of delta counts; each call moves by one.
  FigureA = static_cast<uint8_t>(FigureA + (delta < 0 ? -1 : 1));
  UpdateArrows();
}

void Tgk_NewRoleForm::StepFigureB(int32_t delta) {
  if ((delta < 0 && !BMinusEnabled) || (delta > 0 && !BPlusEnabled) || delta == 0) return;
  const int step = delta < 0 ? -1 : 1;
  int v = FigureB + step;
  // Stepping up from 4 gives 6, and stepping down from 132 gives 130. Neither skipped number may
  // be a bound, or the step would land beyond it.
  if (v == 5 || v == 131) v += step;  // those bodies do not exist
  FigureB = static_cast<uint8_t>(v);
  UpdateArrows();
}

// Maps the range from low to bound linearly onto the track, rounding down. On a track 60 pixels
// long with values 1 to 7, value 3 lies 60 * 2 / 6 = 20 pixels from the start. The bound must
// differ from low, or this divides by zero.
int32_t Tgk_NewRoleForm::ThumbX(bool figureB) const {
  const int32_t t0 = figureB ? TrackB0 : TrackA0, t1 = figureB ? TrackB1 : TrackA1;
  const int32_t low = IsMale() ? 1 : FemaleLow;
  const int32_t bound = figureB ? (IsMale() ? MaleBoundB : FemaleBoundB) : (IsMale() ? MaleBoundA : FemaleBoundA);
  const int32_t value = figureB ? FigureB : FigureA;
  return t0 + (t1 - t0) * (value - low) / (bound - low);
}

void Tgk_NewRoleForm::DragThumb(bool figureB, int32_t x) {
  const int32_t t0 = figureB ? TrackB0 : TrackA0, t1 = figureB ? TrackB1 : TrackA1;
  x = std::clamp(x, t0, t1);
  const int32_t low = IsMale() ? 1 : FemaleLow;
  const int32_t bound = figureB ? (IsMale() ? MaleBoundB : FemaleBoundB) : (IsMale() ? MaleBoundA : FemaleBoundA);
  // The reverse of ThumbX, also rounding down: on the same 60-pixel track with values 1 to 7, 25
  // pixels give 1 + 25 * 6 / 60 = 3, and the release puts the thumb back at 20.
  int32_t value = low + (x - t0) * (bound - low) / (t1 - t0);
  if (figureB) {
    // A drag falls back to the body below the gap, whereas StepFigureB jumps across it.
    if (value == 5) value = 4;
    if (value == 131) value = 130;
    FigureB = static_cast<uint8_t>(value);
  } else {
    FigureA = static_cast<uint8_t>(value);
  }
  UpdateArrows();
}

void Tgk_NewRoleForm::Submit() {
  if (Busy) return;
  const std::string& name = Name();
  const std::string& nickname = Nickname();
  const char* refusal = nullptr;
  // The nickname goes through the plain-text and word-filter tests, but only the name is also held
  // against the reserved word and IsValidNameText. Unspent points are reported only once both
  // texts pass.
  if (!PlainText(name) || !PlainText(nickname) || Trim(name) == "系统" ||
      !Tgk_StageCtrl::IsValidNameText(name) ||
      (GameStage != nullptr && (GameStage->IsFilteredWord(name) || GameStage->IsFilteredWord(nickname))))
    refusal = "请输入正确玩家姓名及外号";
  else if (FreePoints != 0)
    refusal = "创建角色前,需要把属性点全部分配！";
  if (refusal != nullptr) {
    LastRefusal = refusal;
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(refusal);
    return;
  }
  LastRefusal.clear();
  // Stays set on return, so more presses do nothing while the name check is open.
  Busy = 1;
  if (GameStage != nullptr) GameStage->RequestNameCheck(name);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, nullptr);
}

// The fields follow each other without separators, so their order is the format: birthplace, the
// two texts each behind a length byte, attributes, both figures, month, day. The birthplace goes
// low byte first: 1305 is 0x0519 and becomes 19 05.
void Tgk_NewRoleForm::BuildCreationData(std::string& data) const {
  const uint8_t month = ChosenMonth(), day = ChosenDay();
  data.clear();
  data.push_back(static_cast<char>(Birthplace & 0xFF));
  data.push_back(static_cast<char>((Birthplace >> 8) & 0xFF));
  // The editors take at most 16 bytes; a longer text is cut, never misread.
  for (const std::string* t : {&Name(), &Nickname()}) {
    const std::string s = t->substr(0, 16);
    data.push_back(static_cast<char>(s.size()));
    data += s;
  }
  for (uint8_t a : Attributes) data.push_back(static_cast<char>(a));
  data.push_back(static_cast<char>(FigureA));
  data.push_back(static_cast<char>(FigureB));
  data.push_back(static_cast<char>(month));
  data.push_back(static_cast<char>(day));
}

void Tgk_NewRoleForm::StepPreview() {
  // Paint drives this, so at most one frame passes per paint, and a long pause is not caught up.
  if (TicksSince(AnimTick) <= PreviewStepMs) return;
  AnimTick = FrameNow;
  ++PreviewFrame;
  // Bodies 1, 2 and 128 have a longer cycle with one of three random
  // actions; the others stand, take action 4, then 3, then stand again.
  if (FigureB == 1 || FigureB == 2 || FigureB == 128) {
    // Action 2 shows frames 0 to 11, then a random action from 4 to 6 shows 0 to 14, then action 3
    // shows 0 to 11 before action 2 returns.
    if (PreviewAction == 2 && PreviewFrame >= 12) {
      PreviewAction = static_cast<uint8_t>(4 + RandomBelow(3));
      PreviewFrame = 0;
    } else if (PreviewAction >= 4 && PreviewAction <= 6 && PreviewFrame >= 15) {
      PreviewAction = 3;
      PreviewFrame = 0;
    } else if (PreviewAction == 3 && PreviewFrame >= 12) {
      PreviewAction = 2;
      PreviewFrame = 0;
    }
    return;
  }
  // Each action shows frames 0 to 6 here. An action 5 or 6 left over from one of the longer bodies
  // falls to the last case and becomes 2.
  if (PreviewFrame <= 6) return;
  PreviewAction = PreviewAction == 2 ? 4 : PreviewAction == 4 ? 3 : 2;
  PreviewFrame = 0;
}

void Tgk_NewRoleForm::Paint(Surface& target) {
  if (WidgetPics == nullptr) return;
  if (MapMode) {
    if (MapPic >= 0) WidgetPics->DrawPic(MapPic, target, 0, 0, false);
    // Paint receives no mouse position, so it uses the one Render stored just before.
    const int32_t c = CircleAt(mouseX_, mouseY_);
    if (c != 0 && HighlightPics[c - 1] >= 0)
      WidgetPics->DrawPic(HighlightPics[c - 1], target, kCircles[c - 1].highlightX, kCircles[c - 1].highlightY, true);
    return;
  }
  if (BackgroundPic >= 0) WidgetPics->DrawPic(BackgroundPic, target, Left, Top, true);
  StepPreview();
  if (SpriteEngine != nullptr) {
    // No worn items: the figure shows in its default clothing.
    std::array<uint16_t, 3> worn{0, 0, 0};
    SpriteEngine->DrawFigureOnSurface(FigureX, FigureY, 0, 0, Rect{}, target, worn, PreviewFrame, 4, PreviewAction,
                                      FigureB, this);
  }
  if (MenuPicCache != nullptr) {
    try {
      // Female figure numbers are shifted down by 127 for the portrait set, so 128 asks for
      // picture 1.
      const int32_t id = IsMale() ? MenuPicCache->GetFramePicId(0, 0, FigureA)
                                  : MenuPicCache->GetFramePicId(1, 0, FigureA - 127);
      if (id >= 0) WidgetPics->DrawPic(id, target, Left + 315, Top + 198, true);
    } catch (const std::exception&) {
      // A portrait missing from the set leaves its place empty.
    }
  }
  DrawLabel(target, Left + 159, Top + 158, Padded(ChosenMonth()));
  DrawLabel(target, Left + 278, Top + 158, Padded(ChosenDay()));
  for (int i = 0; i < 7; ++i) DrawLabel(target, Left + 188, Top + 190 + 34 * i, std::to_string(Attributes[i]));
  DrawLabel(target, Left + 196, Top + 428, std::to_string(FreePoints));
}

void Tgk_NewRoleForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  if (MapMode) {
    // The same test as in MapPress, so the cursor changes exactly where a press picks a
    // birthplace.
    SetCursorMode(CircleAt(h.MouseX, h.MouseY) != 0 ? 4 : 0);
    if (h.Target != nullptr) Paint(*h.Target);
    h.SetHover(this);  // the map covers the whole screen
    return;
  }
  RenderSelfAndChildren(h);
}

// Matters only on the map. The cursor is set back here because Render stops doing so once MapMode
// is off.
void Tgk_NewRoleForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!MapMode) return;
  MapPress(x, y);
  SetCursorMode(0);
  // The press took the focus to the window; typing goes to the name again.
  FocusNameEditor();
}
