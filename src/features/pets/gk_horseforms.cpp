#include "features/pets/gk_horseforms.h"

#include <algorithm>

#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tgk_HorseNameForm* HorseNameWindow = nullptr;
Tgk_HorseForm* HorseStableWindow = nullptr;

namespace {

Tgk_ModalButton* HorseButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture) {
  auto* b = new Tgk_ModalButton(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(picture);
  return b;
}

// Every stabled horse's retrieval fee (the mount table's last column).
constexpr int32_t kStableFee = 1000;

}  // namespace

Tgk_HorseNameForm::Tgk_HorseNameForm() {
  SetBounds(290, 180, 238, 210);
  Background = WidgetPicIndex("add005");
  OkButton = HorseButton(this, 50, 165, 48, 20, "yes001");
  CancelButton = HorseButton(this, 135, 165, 48, 20, "yes002");
  SetVisible(false);
}

void Tgk_HorseNameForm::Open() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(OkButton);
  SetVisible(true);
}

Tgk_HorseForm::Tgk_HorseForm() {
  SetBounds(120, 50, 599, 422);
  SetVisible(false);
}

void Tgk_HorseForm::LoadRecords(std::string_view payload) {
  Count = 0;
  while (payload.size() >= RecordSize && static_cast<size_t>(Count) < MaxRecords) {
    const auto b = [&payload](size_t at) { return static_cast<uint8_t>(payload[at]); };
    HorseRecord& r = Records[static_cast<size_t>(Count)];
    r.Slot = b(0);
    r.Kind = b(1);
    const size_t length = std::min<size_t>(b(2), 14);
    r.Name.assign(payload.substr(3, length));
    r.Stamina = static_cast<uint16_t>(b(17) | b(18) << 8);
    r.StaminaMax = static_cast<uint16_t>(b(19) | b(20) << 8);
    r.Tameness = b(21);
    Fees[static_cast<size_t>(Count)] = r.Kind >= 1 && r.Kind <= 6 ? kStableFee : 0;
    payload.remove_prefix(RecordSize);
    ++Count;
  }
  LastIndex = Count - 1;
}

void Tgk_HorseForm::Open() {
  ShownIndex = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
  SetVisible(true);
}

void OpenHorseNameWindow() {
  if (HorseNameWindow == nullptr) {
    HorseNameWindow = new Tgk_HorseNameForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HorseNameWindow);
  }
  HorseNameWindow->Open();
}

void OpenHorseStable(std::string_view records) {
  if (HorseStableWindow == nullptr) {
    HorseStableWindow = new Tgk_HorseForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(HorseStableWindow);
  }
  HorseStableWindow->LoadRecords(records);
  HorseStableWindow->Open();
}

void FreeHorseWindows() {
  for (Tgk_Form** w : {reinterpret_cast<Tgk_Form**>(&HorseNameWindow), reinterpret_cast<Tgk_Form**>(&HorseStableWindow)}) {
    if (*w == nullptr) continue;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(*w);
    delete *w;
    *w = nullptr;
  }
}
