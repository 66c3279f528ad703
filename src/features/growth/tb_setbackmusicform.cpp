/*
 * Plays a song as soon as its entry is pressed and stores it in GameSettings only after a
 * confirmed question. Select records the entry and starts the preview without touching the
 * settings; Confirm asks through the shared box, whose reply comes back to Answered. Restore is
 * the way out for cancelling, closing and declining: it plays what the settings, or else the
 * scene, call for and then closes the window. MusicChoiceSet therefore has to be cleared before
 * Restore runs wherever the earlier choice should end.
 */
#include "features/growth/tb_setbackmusicform.h"

#include "res/soundform.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

TB_SetBackMusicForm* BackMusicWindow = nullptr;

namespace {

constexpr const char* kCaptions[TB_SetBackMusicForm::kEntries] = {
    "《山村晨曲》", "《沧海行舟》", "《江湖夜话》", "《古道西风》", "《刀光剑影》", "《龙争虎斗》", "《预设值》",
};
// Paired by index with the captions above; the seventh caption has no name here, since its song
// depends on the scene.
constexpr const char* kMusic[TB_SetBackMusicForm::kDefaultEntry] = {"scene1", "sea", "bak001", "scene2", "fight3", "fight"};

Tgk_Button* PictureButton(Tgk_Form* form, int32_t x, int32_t y, const char* pic) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, 48, 20);
  b->SetPicture(pic);
  return b;
}

}  // namespace

TB_SetBackMusicForm::TB_SetBackMusicForm() {
  SetBounds(300, 80, 295, 326);
  Background = WidgetPicIndex("Cwugon2");
  for (int i = 0; i < kEntries; ++i) {
    Entry& e = Entries[static_cast<size_t>(i)];
    e.Caption = kCaptions[i];
    // Entries hold screen positions, worked out once from Left and Top, so SetBounds has to come
    // first. With the window at (300, 80), entry 2 lies at (370, 205).
    e.X = Left + 70;
    e.Y = Top + 75 + 25 * i;
  }
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(268, 12, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [] { Restore(); };
  ConfirmButton = PictureButton(this, 50, 260, "yes001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = PictureButton(this, 190, 260, "yes002");
  CancelButton->OnClick = [] { Restore(); };
}

const char* TB_SetBackMusicForm::EntryMusic(int32_t entry) {
  return entry >= 0 && entry < kDefaultEntry ? kMusic[entry] : "";
}

std::string TB_SetBackMusicForm::SceneMusic() {
  // The kind the scene picked when it was entered, so the default entry
  // gives back the song the scene itself plays.
  return GameScene != nullptr ? Tgk_SceneCtrl::MusicName(GameScene->MusicKindNow) : std::string();
}

TB_SetBackMusicForm& TB_SetBackMusicForm::OpenForm() {
  if (BackMusicWindow == nullptr) {
    BackMusicWindow = new TB_SetBackMusicForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BackMusicWindow);
  }
  return *BackMusicWindow;
}

// Does nothing unless OpenForm has made the window first.
void TB_SetBackMusicForm::ShowForm() {
  if (BackMusicWindow != nullptr) ShowModalForm(BackMusicWindow);
}

void TB_SetBackMusicForm::CloseForm() { CloseModalHeldForm(BackMusicWindow); }

void TB_SetBackMusicForm::Select(int32_t entry) {
  if (entry < 0 || entry >= kEntries) return;
  Selected = entry;
  // The default entry in a scene without music of its own plays nothing:
  // the empty name stops the preview.
  PlayMusic(entry < kDefaultEntry ? std::string(EntryMusic(entry)) : SceneMusic());
}

void TB_SetBackMusicForm::Confirm() {
  if (Selected < 0 || Selected >= kDefaultEntry) {
    // Cleared first because Restore reads this flag: left at 1, it would bring the earlier choice
    // back.
    if (GameSettings != nullptr) GameSettings->MusicChoiceSet = 0;
    Restore();
    return;
  }
  // Without the box nothing is stored, and the window stays open with the preview as it is.
  if (SharedConfirmBox == nullptr) return;
  // The entry travels with the question as its tag, so the answer counts for the song asked about
  // even if Selected has changed since. The reply finds the window through the global and is
  // dropped when the window is gone.
  SharedConfirmBox->AskWithTag(
      Selected, "现在选择的是" + Entries[static_cast<size_t>(Selected)].Caption,
      [](DialogContext, bool ok, int32_t entry) {
        if (BackMusicWindow != nullptr) BackMusicWindow->Answered(ok, entry);
      },
      this);
}

void TB_SetBackMusicForm::Answered(bool ok, int32_t entry) {
  if (!ok || entry < 0 || entry >= kDefaultEntry) {
    // The choice follows the answer: declined, the scene's own music plays
    // again, also over an earlier confirmed song.
    if (GameSettings != nullptr) GameSettings->MusicChoiceSet = 0;
    Restore();
    return;
  }
  if (GameSettings != nullptr) {
    GameSettings->MusicChoiceSet = 1;
    GameSettings->MusicChoiceName = EntryMusic(entry);
  }
  // The previewed song keeps playing.
  CloseForm();
}

void TB_SetBackMusicForm::Restore() {
  std::string music;
  if (GameSettings != nullptr && GameSettings->MusicChoiceSet != 0)
    music = GameSettings->MusicChoiceName;
  else
    music = SceneMusic();
  PlayMusic(music);
  CloseForm();
}

void TB_SetBackMusicForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  DrawWidgetText(target, {2, Left + 60, Top + 40, 0, 0x0540, 0, 200, 24, "请选择音乐类别", true});
  // Without a handler the mouse counts as (-1, -1), which lies in none of the entries, so nothing
  // is lit.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  for (const Entry& e : Entries) {
    const bool lit = e.Contains(mx, my);
    DrawWidgetText(target, {0, e.X, e.Y, 0, lit ? 0x0841 : 31, lit ? 0x07E0 : 0, e.Width, e.Height, e.Caption, !lit});
  }
}

void TB_SetBackMusicForm::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }

void TB_SetBackMusicForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  // Entries are 20 pixels high and 25 apart, so a press in the gap hits none and leaves the
  // selection and the music alone.
  for (int i = 0; i < kEntries; ++i)
    if (Entries[static_cast<size_t>(i)].Contains(x, y)) {
      Select(i);
      return;
    }
}
