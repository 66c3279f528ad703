/*
 * Lets the player step or drag through face and hair codes and sends the chosen pair on OK. The
 * constructor fixes the code ranges from the own character's profession and rebirth flag, and
 * ShowChooser then loads the current pair and the reply tag. Which range applies is read from the
 * code itself, so a step stays on the male or the female side it started on. The step handlers
 * change Face or Hair, then refresh the arrows and the thumb from the new value, while Paint draws
 * the current pair and runs the figure's animation.
 */
#include "windows/vy_faceoffform.h"


#include <cstdlib>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/mainrole.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/gk_cachepicdb.h"
#include "ui/game_tick.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

Tvy_FaceOffForm* FaceChooserWindow = nullptr;

namespace {

// The same two spans are the male and female hair ranges that the constructor gives merchants.
bool IsMerchantCode(int32_t code) { return (code >= 11 && code <= 18) || (code >= 138 && code <= 145); }

Tgk_Button* StepButton(Tgk_Form* parent, int32_t l, int32_t t, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(l, t, w, h);
  b->SetPicture(pic);
  b->Enabled = 1;
  return b;
}

}  // namespace

Tvy_FaceOffForm::Tvy_FaceOffForm() {
  SetBounds(200, 10, 410, 476);
  Enabled = 1;
  Background = WidgetPicIndex("cfc001");
  const int32_t profession = MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetProfession() : 0;
  Merchant = IsMerchantCode(profession);
  ThirdRebirth = OwnRole != nullptr && OwnRole->ThirdRebirthDone != 0;
  if (Merchant) {
    MaleFaceMax = 14, FemaleFaceMax = 141, MaleHairMax = 18, FemaleHairMax = 145;
    Face = Hair = 11;
  } else {
    MaleFaceMax = 4, FemaleFaceMax = 132;
    // The third rebirth adds six hairs per sex for non-merchants, 9..14 and 135..140, which
    // SentHair translates.
    MaleHairMax = ThirdRebirth ? 14 : 8;
    FemaleHairMax = ThirdRebirth ? 140 : 134;
  }
  FaceSelector.Build(this, 287, 62, 87, 138, 165, 18);
  FaceSelector.Prev->OnClick = [this] { FacePrev(); };
  FaceSelector.Next->OnClick = [this] { FaceNext(); };
  FaceSelector.Thumb->OnMove = [this] { FaceThumbMoved(); };
  // Dragging only changes the code; the release then snaps the thumb to the exact position of that
  // code.
  FaceSelector.Thumb->OnRelease = [this] { UpdateFaceThumb(); };
  HairSelector.Build(this, 318, 223, 248, 299, 326, 16);
  HairSelector.Prev->OnClick = [this] { HairPrev(); };
  HairSelector.Next->OnClick = [this] { HairNext(); };
  HairSelector.Thumb->OnMove = [this] { HairThumbMoved(); };
  HairSelector.Thumb->OnRelease = [this] { UpdateHairThumb(); };
  OkButton = StepButton(this, 100, 376, 56, 30, "Saf001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = StepButton(this, 251, 376, 56, 30, "Saf002");
  CancelButton->OnClick = [this] { Cancel(); };
  SetVisible(true);
}

void Tvy_FaceOffForm::ShowChooser(uint8_t face, uint8_t hair, uint8_t tag) {
  ReplyTag = tag;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  SetVisible(true);
  Face = face;
  Hair = hair;
  // Figures 20..25 and 146..151 lie above the slider's ends of 14 and 140, so they start again at
  // the base code 1 or 128.
  if (ThirdRebirth) {
    if (Hair >= 20 && Hair <= 25) Hair = 1;
    if (Hair >= 146 && Hair <= 151) Hair = 128;
  }
  FaceSelector.SetArrows(Face, Minimum(Face), FaceMax(Face));
  HairSelector.SetArrows(Hair, Minimum(Hair), HairMax(Hair));
  UpdateFaceThumb();
  UpdateHairThumb();
}

void Tvy_FaceOffForm::FaceNext() {
  if (Face < FaceMax(Face)) ++Face;
  FaceSelector.SetArrows(Face, Minimum(Face), FaceMax(Face));
  UpdateFaceThumb();
}

void Tvy_FaceOffForm::FacePrev() {
  if (Face > Minimum(Face)) --Face;
  FaceSelector.SetArrows(Face, Minimum(Face), FaceMax(Face));
  UpdateFaceThumb();
}

void Tvy_FaceOffForm::HairNext() {
  const uint8_t max = HairMax(Hair);
  // A step of two jumps over the hairs that must not be chosen: 4 goes to 6 and 130 to 132. The
  // clamp below also pulls back a loaded code above the range.
  if (Hair < max) Hair = static_cast<uint8_t>(Hair + ((Hair == 4 || Hair == 130) ? 2 : 1));
  if (Hair > max) Hair = max;
  HairSelector.SetArrows(Hair, Minimum(Hair), max);
  UpdateHairThumb();
}

void Tvy_FaceOffForm::HairPrev() {
  const uint8_t min = Minimum(Hair);
  // Mirrors HairNext: 6 goes back to 4 and 132 to 130.
  if (Hair > min) Hair = static_cast<uint8_t>(Hair - ((Hair == 6 || Hair == 132) ? 2 : 1));
  if (Hair < min) Hair = min;
  HairSelector.SetArrows(Hair, min, HairMax(Hair));
  UpdateHairThumb();
}

void Tvy_FaceOffForm::FaceThumbMoved() {
  Face = static_cast<uint8_t>(FaceSelector.ValueAtThumb(Minimum(Face), FaceMax(Face)));
  FaceSelector.SetArrows(Face, Minimum(Face), FaceMax(Face));
}

void Tvy_FaceOffForm::HairThumbMoved() {
  Hair = static_cast<uint8_t>(HairSelector.ValueAtThumb(Minimum(Hair), HairMax(Hair)));
  // A drag can land on a skipped code, which falls back to the one below it.
  if (Hair == 5) Hair = 4;
  if (Hair == 131) Hair = 130;
  HairSelector.SetArrows(Hair, Minimum(Hair), HairMax(Hair));
}

void Tvy_FaceOffForm::UpdateFaceThumb() { FaceSelector.PlaceThumb(Face, Minimum(Face), FaceMax(Face)); }

void Tvy_FaceOffForm::UpdateHairThumb() { HairSelector.PlaceThumb(Hair, Minimum(Hair), HairMax(Hair)); }

uint8_t Tvy_FaceOffForm::SentHair() const {
  // Hair 9 becomes 20 and 140 becomes 151. Merchants are left out because their own codes 11..14
  // fall inside the first span.
  const bool later = (Hair >= 9 && Hair <= 14) || (Hair >= 135 && Hair <= 140);
  return ThirdRebirth && !Merchant && later ? static_cast<uint8_t>(Hair + 11) : Hair;
}

void Tvy_FaceOffForm::Confirm() {
  const uint8_t tag = ReplyTag == 3 ? 1 : ReplyTag;
  if (GameSender != nullptr) GameSender->SendFaceOff(SentHair(), Face, tag);
  Close();
}

void Tvy_FaceOffForm::Cancel() {
  // Giving up the third rebirth's choice takes back the flag in the own role as well.
  if (ReplyTag == 3) {
    if (OwnRole != nullptr) OwnRole->ThirdRebirthDone = 0;
    ReplyTag = 1;
  }
  Close();
}

void Tvy_FaceOffForm::Close() {
  // The global is cleared at once, although the object itself lives on until the queue frees it.
  if (FaceChooserWindow == this) FaceChooserWindow = nullptr;
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetModal(false, this);
  // Freed between frames: the pressed button is still in its handler.
  SetVisible(false);
  GameMenuHandler->QueueFree(this);
}

void Tvy_FaceOffForm::Paint(Surface& target) {
  // The figure cycles through action 2, then 4 (or a random 4..6 for the slow hairs), then 3, then
  // 2 again. An action lasts 7 frames, or 13 to 16 for the slow hairs, and a change restarts Frame
  // at 0.
  if (TicksSince(LastStepTime) > 100) {
    ++Frame;
    const uint8_t before = Action;
    const bool slow = Hair == 1 || Hair == 2 || Hair == 128;
    if (Action == 2 && Frame >= (slow ? 13 : 7)) {
      Action = slow ? static_cast<uint8_t>(4 + std::rand() % 3) : 4;
    } else if (Action == 3 && Frame >= (slow ? 13 : 7)) {
      Action = 2;
    } else if (Action >= 4 && Action <= 6 && Frame >= (slow ? 16 : 7)) {
      Action = 3;
    }
    if (Action != before) Frame = 0;
    LastStepTime = FrameNow;
  }
  if (WidgetPics == nullptr) return;
  WidgetPics->DrawPic(Background, target, Left, Top, true);
  // The figure of the hair code, as it will be sent, without worn parts.
  if (SpriteEngine != nullptr) {
    std::array<uint16_t, 3> worn{};
    SpriteEngine->DrawFigureOnSurface(Left + 285, Top + 238, 0, 0, Rect{}, target, worn, Frame, 4, Action, SentHair(),
                                      nullptr);
  }
  if (MenuPicCache == nullptr) return;
  const bool female = IsFemale(Face);
  // Portrait pieces count from 1 for both sexes: face 128 gives piece 1 and 132 gives 5.
  int32_t kind = 0, piece = female ? Face - 127 : Face;
  if (Merchant) {
    kind = 4;
    // Merchant pieces leave gaps: 11 gives 1, 12 gives 3, 13 gives 5, and for females 140 gives 5
    // and 141 gives 6.
    piece = (Face == 11 || Face == 138) ? 1
            : (Face == 12 || Face == 139) ? 3
            : (Face >= 13 && Face <= 18)   ? Face - 8
                                          : Face - 135;
  }
  try {
    const int32_t pic = MenuPicCache->GetFramePicId(female ? 1 : 0, kind, piece);
    WidgetPics->DrawPic(pic, target, Left + 65, Top + 142, true);
  } catch (...) {
    // A code without a portrait piece draws none.
  }
}

void Tvy_FaceOffForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}
