#include "stage/gk_newroleform.h"

#include <algorithm>

#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_monthpop.h"
#include "ui/gk_datepop.h"

namespace {

struct Circle {
  int32_t x, y, radius, birthplace;
};
constexpr Circle kCircles[4] = {
    {125, 121, 30, 1305},
    {120, 522, 30, 3304},
    {742, 87, 50, 2802},
    {747, 457, 50, 8105},
};

// Not empty, and no byte of 32 or less outside double-byte characters.
bool PlainText(const std::string& t) {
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
  if (a == std::string::npos) return {};
  const size_t b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}

}  // namespace

Tgk_NewRoleForm::Tgk_NewRoleForm() {
  SetBounds(46, 10, 707, 579);
  ResetAttributes();
  SetVisible(false);
}

void Tgk_NewRoleForm::ResetAttributes() {
  FreePoints = 5;
  if (GameStage != nullptr) {
    const auto& v = GameStage->ServerVariant;
    if (v[1]) FreePoints = 12;
    if (v[2])
      FreePoints = 12;
    else if (v[3])
      FreePoints = 32;
    else if (v[4])
      FreePoints = 15;
    BaseAttributes = GameStage->InitialAttributes;
  }
  Attributes = BaseAttributes;
  MinusEnabled.fill(false);
  PlusEnabled.fill(true);
  SwitchSent = 0;
}

void Tgk_NewRoleForm::AddPoint(int32_t i) {
  if (i < 0 || i > 6 || !PlusEnabled[i]) return;
  ++Attributes[i];
  --FreePoints;
  MinusEnabled[i] = true;
  for (int k = 0; k < 7; ++k)
    if (Attributes[k] >= AttributeMax || FreePoints <= 0) PlusEnabled[k] = false;
}

void Tgk_NewRoleForm::RemovePoint(int32_t i) {
  if (i < 0 || i > 6 || !MinusEnabled[i]) return;
  --Attributes[i];
  ++FreePoints;
  PlusEnabled[i] = true;
  for (int k = 0; k < 7; ++k) {
    if (Attributes[k] == BaseAttributes[k]) MinusEnabled[k] = false;
    if (Attributes[k] < AttributeMax) PlusEnabled[k] = true;
  }
}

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
  MapMode = 0;
  const int32_t c = CircleAt(x, y);
  if (c != 0) Birthplace = kCircles[c - 1].birthplace;
}

void Tgk_NewRoleForm::UpdateArrows() {
  const uint8_t low = IsMale() ? 1 : FemaleLow;
  AMinusEnabled = FigureA > low;
  APlusEnabled = FigureA < (IsMale() ? MaleBoundA : FemaleBoundA);
  BMinusEnabled = FigureB > low;
  BPlusEnabled = FigureB < (IsMale() ? MaleBoundB : FemaleBoundB);
}

void Tgk_NewRoleForm::ChooseMale() {
  if (IsMale()) return;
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
  FigureA = static_cast<uint8_t>(FigureA + (delta < 0 ? -1 : 1));
  UpdateArrows();
}

void Tgk_NewRoleForm::StepFigureB(int32_t delta) {
  if ((delta < 0 && !BMinusEnabled) || (delta > 0 && !BPlusEnabled) || delta == 0) return;
  const int step = delta < 0 ? -1 : 1;
  int v = FigureB + step;
  if (v == 5 || v == 131) v += step;  // those bodies do not exist
  FigureB = static_cast<uint8_t>(v);
  UpdateArrows();
}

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
  int32_t value = low + (x - t0) * (bound - low) / (t1 - t0);
  if (figureB) {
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
  const char* refusal = nullptr;
  if (!PlainText(Name) || !PlainText(Nickname) || Trim(Name) == "系统")
    refusal = "请输入正确玩家姓名及外号";
  else if (FreePoints != 0)
    refusal = "创建角色前,需要把属性点全部分配！";
  if (refusal != nullptr) {
    LastRefusal = refusal;
    if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(refusal);
    return;
  }
  LastRefusal.clear();
  Busy = 1;
  if (GameStage != nullptr) GameStage->RequestNameCheck(Name);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, nullptr);
}

void Tgk_NewRoleForm::BuildCreationData(std::string& data) const {
  uint8_t month = BirthMonth, day = BirthDay;
  if (GameStage != nullptr && GameStage->MonthPop != nullptr) month = static_cast<uint8_t>(GameStage->MonthPop->Tag);
  if (GameStage != nullptr && GameStage->DatePop != nullptr) day = static_cast<uint8_t>(GameStage->DatePop->Tag);
  data.clear();
  data.push_back(static_cast<char>(Birthplace & 0xFF));
  data.push_back(static_cast<char>((Birthplace >> 8) & 0xFF));
  // The editors take at most 16 bytes; a longer text is cut, never misread.
  for (const std::string* t : {&Name, &Nickname}) {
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
