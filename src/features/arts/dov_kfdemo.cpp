/*
 * Shows the window over a running light preview, with replay and close buttons and the
 * participants' names. It steers the preview through the shared LightPreviewData, which may be
 * null, so the methods that use it test it first. Clicks rewind or move the lights, while
 * ClosePreview ends window and data together and shows the HUD parts again that the TDOV_EditLight
 * constructor hid.
 */
#include "features/arts/dov_kfdemo.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/dov_editlight.h"
#include "res/soundform.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_sysbutton.h"
#include "windows/mir_mainwugon.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_importantmes.h"

TDOV_KFDemo* LightPreviewWindow = nullptr;

namespace {

int32_t DemoWindowOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

std::string NameOnMap(int32_t id) {
  if (id == 0 || MapCharacters == nullptr) return std::string();
  const Tgk_Man* man = MapCharacters->GetById(id);
  return man != nullptr ? man->GetName() : std::string();
}

}  // namespace

TDOV_KFDemo::TDOV_KFDemo() {
  SetBounds(0, 0, 0, 0);
  picture_ = WidgetPicIndex("cwugon5");
  ReplayButton = new Tgk_Button(this);
  ReplayButton->SetBounds(595, 40, 90, 25);
  ReplayButton->SetPicture("cwugon10");
  ReplayButton->SetVisible(true);
  ReplayButton->OnClick = [this] { Replay(); };
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(700, 40, 50, 25);
  CloseButton->SetPicture(IsSimplifiedChinese(0) ? "cwugon20" : "cwugon19");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseClick(); };
  SetVisible(true);
}

TDOV_KFDemo::~TDOV_KFDemo() {
  if (LightPreviewWindow == this) LightPreviewWindow = nullptr;
}

void TDOV_KFDemo::Replay() {
  if (LightPreviewData == nullptr) return;
  // The frames must go back together with Step: LightStep counts on from their current value, so a
  // rewind in mid-light would otherwise start the first light on a later frame.
  LightPreviewData->Step = 0;
  LightPreviewData->FrameA = 0;
  LightPreviewData->FrameB = 0;
  PlayEffectSound(LightPreviewData->SoundKey, true);
}

void TDOV_KFDemo::PressAt(int32_t x, int32_t y, uint8_t button) {
  if (button != 0 || LightPreviewData == nullptr) return;
  if (x < 17 || x >= 780 || y < 95 || y >= 440) return;
  // Half of kLightSize is 175, so the light is centred on the press: (375, 225) gives 200 and 50,
  // the starting position.
  LightPreviewData->LightX = x - 175;
  LightPreviewData->LightY = y - 175;
  Replay();
}

void TDOV_KFDemo::CloseClick() {
  // While the own character is the second participant, the button does nothing; a direct call of
  // ClosePreview still ends the preview.
  if (LightPreviewData != nullptr && DemoWindowOwnId() == LightPreviewData->SecondId) return;
  ClosePreview();
}

void TDOV_KFDemo::ClosePreview() {
  if (TDOV_KFDemo* w = LightPreviewWindow) {
    LightPreviewWindow = nullptr;
    w->SetVisible(false);
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, w);
      GameMenuHandler->RemoveForm(w);
      // The free is queued because the call can come from CloseButton's own click handler, which
      // must not lose its button while it runs.
      GameMenuHandler->QueueFree(w);
    } else {
      delete w;
    }
  }
  // Read before the data is deleted below. The second participant goes back to the saved scene;
  // otherwise the light choice comes up again if its window exists.
  const bool second = LightPreviewData != nullptr && DemoWindowOwnId() == LightPreviewData->SecondId;
  if (GameScene != nullptr) {
    if (second) {
      GameScene->SceneKind = GameScene->SavedSceneKind;
    } else if (LightChoiceWindow != nullptr) {
      GameScene->SceneKind = 11;
      LightChoiceWindow->SetVisible(true);
    } else {
      // Nothing to return to: back to the scene from before the preview.
      GameScene->SceneKind = GameScene->SavedSceneKind;
    }
  }
  delete LightPreviewData;
  LightPreviewData = nullptr;
  if (GameMenuHandler != nullptr) {
    for (Tgk_SysButton* b : SideButtons)
      if (b != nullptr) GameMenuHandler->QueueShow(b);
    if (ImportantNotice != nullptr) GameMenuHandler->QueueShow(ImportantNotice);
  }
}

void TDOV_KFDemo::Paint(Surface& t) {
  if (WidgetPics != nullptr && picture_ >= 0) WidgetPics->DrawPic(picture_, t, 565, 10, true);
  if (LightPreviewData == nullptr) return;
  const auto name = [&t](int32_t x, int32_t y, const std::string& s) {
    if (!s.empty()) DrawWidgetText(t, {0, x, y, 1, 0xFFE0, 0, 200, 20, s, true});
  };
  const TDOV_EditLight& d = *LightPreviewData;
  // The places match TDOV_EditLight::Draw: the lower name is the own character's unless it is the
  // second participant.
  if (DemoWindowOwnId() != d.SecondId) {
    name(585, 266, NameOnMap(DemoWindowOwnId()));
    name(555, 146, NameOnMap(d.SecondId));
  } else {
    name(585, 146, NameOnMap(DemoWindowOwnId()));
    name(585, 266, NameOnMap(d.FirstId));
  }
}

void TDOV_KFDemo::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  Tgk_Form::Render(h);
}
