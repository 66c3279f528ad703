// The background music choice: previews, confirming, declining and
// cancelling against an earlier choice, and the default entry.
#include <gtest/gtest.h>

#include "chars/chars_fixture.h"
#include "features/growth/tb_setbackmusicform.h"
#include "res/soundform.h"
#include "stage/gk_gameset.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_okcancelform.h"

namespace {

class BackgroundMusicTest : public CharsTest {
 protected:
  BackgroundMusicTest() {
    savedSound = GameSound;
    // No sound device: the music names are kept as if they played.
    GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames(), [](std::string* error) {
      *error = "no device here";
      return std::unique_ptr<AudioDevice>();
    });
    GameSound->ToggleMusic();
    CurrentMusicName.clear();
    GameSettings = &settings;
    SharedConfirmBox = &confirm;
    scene.MusicKindNow = 2;  // "SCENE1"
  }
  ~BackgroundMusicTest() override {
    TB_SetBackMusicForm::CloseForm();
    delete GameSound;
    GameSound = savedSound;
    CurrentMusicName.clear();
    GameSettings = nullptr;
    SharedConfirmBox = nullptr;
  }
  TB_SetBackMusicForm& Open() {
    TB_SetBackMusicForm& w = TB_SetBackMusicForm::OpenForm();
    TB_SetBackMusicForm::ShowForm();
    return w;
  }
  // A press on entry i, where the window draws it.
  void Press(TB_SetBackMusicForm& w, int i) { w.MouseDown(0, 300 + 75, 80 + 80 + 25 * i); }
  TsoundForm* savedSound = nullptr;
  Tgk_GameSet settings;
  Tgk_OKCancelForm confirm;
};

TEST_F(BackgroundMusicTest, PreviewAndConfirm) {
  TB_SetBackMusicForm& w = Open();
  Press(w, 1);
  EXPECT_EQ(CurrentMusicName, "sea");
  Press(w, 4);
  EXPECT_EQ(CurrentMusicName, "fight3");
  w.Confirm();
  // The last entry pressed is asked for.
  EXPECT_EQ(confirm.Question, "现在选择的是《刀光剑影》");
  confirm.OkClick();
  EXPECT_EQ(BackMusicWindow, nullptr);
  EXPECT_EQ(settings.MusicChoiceSet, 1);
  EXPECT_EQ(settings.MusicChoiceName, "fight3");
  EXPECT_EQ(CurrentMusicName, "fight3");
}

// Cancel and close give back the earlier choice; declining the question
// sets the choice to the answer, so the scene's own music plays.
TEST_F(BackgroundMusicTest, CancellingKeepsTheEarlierChoiceAndDecliningClearsIt) {
  const struct {
    const char* name;
    std::function<void(TB_SetBackMusicForm&, Tgk_OKCancelForm&)> leave;
    bool keeps;
  } cases[] = {
      {"declined", [](TB_SetBackMusicForm& w, Tgk_OKCancelForm& c) { w.Confirm(), c.CancelClick(); }, false},
      {"cancel", [](TB_SetBackMusicForm& w, Tgk_OKCancelForm&) { w.CancelButton->OnClick(); }, true},
      {"close", [](TB_SetBackMusicForm& w, Tgk_OKCancelForm&) { w.CloseButton->OnClick(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.MusicChoiceSet = 1;
    settings.MusicChoiceName = "bak001";
    TB_SetBackMusicForm& w = Open();
    EXPECT_EQ(w.CloseButton->CursorMode, 9) << "the close button's hover cursor";
    Press(w, 0);
    EXPECT_EQ(CurrentMusicName, "scene1");
    c.leave(w, confirm);
    EXPECT_EQ(BackMusicWindow, nullptr);
    EXPECT_EQ(settings.MusicChoiceSet, c.keeps ? 1 : 0);
    EXPECT_EQ(CurrentMusicName, c.keeps ? std::string("bak001") : TB_SetBackMusicForm::SceneMusic());
  }
}

TEST_F(BackgroundMusicTest, TheDefaultEntryClearsTheChoice) {
  for (int pressed : {-1, 6}) {
    SCOPED_TRACE(pressed);
    settings.MusicChoiceSet = 1;
    settings.MusicChoiceName = "sea";
    PlayMusic("sea");
    TB_SetBackMusicForm& w = Open();
    if (pressed >= 0) Press(w, pressed);
    w.Confirm();
    EXPECT_EQ(settings.MusicChoiceSet, 0);
    EXPECT_EQ(CurrentMusicName, "SCENE1");
    EXPECT_EQ(BackMusicWindow, nullptr);
  }
  // A scene without music of its own: the default entry plays nothing.
  scene.MusicKindNow = 0;
  Press(Open(), 6);
  EXPECT_EQ(CurrentMusicName, "");
}

}  // namespace
