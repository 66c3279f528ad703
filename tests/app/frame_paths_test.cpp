// The ground copy and the light pass leave alone the pixels that the windows
// promise to write over whatever lies under them. Every frame of a session
// is drawn both ways from the same state: a forked copy of the client draws
// it with the whole passes, this one with the covered pixels left, and the
// two back surfaces (what a display would present) must be equal byte for
// byte. Before each frame the back surface and the frame picture are filled
// with patterns that change every frame, so that a covered pixel nothing
// writes, or a drawing that reads one, shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_manmanager.h"
#include "demo_battle.h"
#include "demo_home.h"
#include "res/gk_memsur.h"
#include "res/screen_cover.h"
#include "support/demo_client.h"
#include "support/scoped_env.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

constexpr size_t kFrameBytes = 800 * 600 * 2;

// What the forked copy hands back: its back surface, whether the windows
// promised any cover in that state, and that it got that far.
struct Shared {
  uint8_t back[kFrameBytes];
  int64_t coverArea;
  uint32_t done;
};

class FramePathsTest : public DemoClientTest {
 protected:
  void SetUp() override {
    shared_ = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared_, MAP_FAILED);
    brokenBefore_ = CoverPromisesBroken;
    DemoClientTest::SetUp();
  }
  void TearDown() override {
    DemoClientTest::TearDown();
    if (shared_ != MAP_FAILED) munmap(shared_, sizeof(Shared));
  }

  void RunFrame() override {
    if (!checking_) {
      Form1->DXTimer1Timer();
      return;
    }
    ++frame_;
    const auto poison = static_cast<uint16_t>(0xF81F ^ (frame_ * 0x0841));
    Surface& back = *Form1->BackSurface;
    back.Fill(poison);
    if (FramePic != nullptr && FramePic->Pixels != nullptr)
      std::fill_n(FramePic->Pixels, static_cast<size_t>(FramePic->Width) * FramePic->Height,
                  static_cast<uint16_t>(~poison));
    shared_->done = 0;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The copy must not reach the server: its sockets are swapped for
      // fresh ones that nobody reads.
      for (int fd = 3; fd < 1024; ++fd) {
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) _exit(2);
        fcntl(pair[0], F_SETFL, fcntl(fd, F_GETFL));
        dup2(pair[0], fd);
      }
      GameStage->LightWholeFrame = true;
      Form1->DXTimer1Timer();
      for (int y = 0; y < 600; ++y) std::memcpy(shared_->back + y * 1600, back.Row(y), 1600);
      ScreenCover cover;
      if (GameMenuHandler != nullptr) GameMenuHandler->CollectCover(cover);
      shared_->coverArea = cover.Area();
      shared_->done = 1;
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && shared_->done == 1) << "frame " << frame_;
    Form1->DXTimer1Timer();
    ++checked_;
    if (shared_->coverArea > 0) ++covered_;
    int64_t differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < 600; ++y) {
      const uint16_t* row = back.Row(y);
      const auto* want = reinterpret_cast<const uint16_t*>(shared_->back + y * 1600);
      for (int x = 0; x < 800; ++x)
        if (row[x] != want[x]) {
          if (differ++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differ, 0) << "frame " << frame_ << " (" << step_ << "): first at " << firstX << "," << firstY;
    if (differ != 0) ++failed_;
  }

  void ClickAt(int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    Frames(2);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Frames(2);
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
    Frames(2);
  }
  void ClickOn(const Tgk_GrBasic* w) {
    ASSERT_NE(w, nullptr) << step_;
    const Rect r = w->ScreenRect();
    ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void Key(uint16_t key, uint8_t shift = 0) {
    Form1->ForwardInput({InputKind::KeyDown, key, shift});
    Form1->ForwardInput({InputKind::KeyUp, key, shift});
    Frames(3);
  }
  // The topmost visible window that is not the control bar.
  Tgk_GrBasic* TopWindow() const {
    for (int32_t i = GameMenuHandler->FormCount() - 1; i >= 0; --i) {
      Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i);
      if (f != nullptr && f->Visible && f != ControlBar && f->Width > 100 && f->Height > 100) return f;
    }
    return nullptr;
  }
  // Drags a window by a point near its top-left corner.
  void Drag(Tgk_GrBasic* w, int32_t dx, int32_t dy) {
    ASSERT_NE(w, nullptr) << step_;
    const Rect r = w->ScreenRect();
    const int32_t x = r.left + 30, y = r.top + 8;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    Frames(1);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x + dx * i / 4, y + dy * i / 4, 0});
      Frames(1);
    }
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x + dx, y + dy, 0});
    Frames(2);
  }

  Shared* shared_ = static_cast<Shared*>(MAP_FAILED);
  // No sound device: a forked copy has no sound thread.
  ScopedEnv noSound_{"SDL_AUDIODRIVER", "none"};
  uint32_t brokenBefore_ = 0;
  bool checking_ = false;
  int frame_ = 0, checked_ = 0, covered_ = 0, failed_ = 0;
  const char* step_ = "";
};

TEST_F(FramePathsTest, EveryFrameOfASessionIsTheSameWithTheCoveredPixelsLeftAlone) {
  LogInDemo();
  checking_ = true;
  step_ = "standing at entry, the ranking board open";
  Frames(10);
  ClickAt(674, 121);
  step_ = "standing in the snow";
  Frames(20);

  step_ = "side windows opened, dragged and closed";
  for (char n : {'1', '3', '5'}) {
    Key(static_cast<uint16_t>(n), 4);
    Frames(4);
    Drag(TopWindow(), 90, -60);
    Drag(TopWindow(), -200, 150);
    Key(static_cast<uint16_t>(n), 4);
    Frames(2);
  }

  step_ = "the bar folded, its row hidden, the second window stepped";
  ASSERT_NE(ControlBar, nullptr);
  bool folded = false, hidden = false, stepped = false;
  for (Tgk_Button* b : {ControlBar->FoldButton, ControlBar->FoldButton, ControlBar->RowButton, ControlBar->NoteButton,
                        ControlBar->RowButton, ControlBar->NoteButton, ControlBar->NoteButton}) {
    ClickOn(b);
    folded |= ControlBar->Folded != 0;
    hidden |= ControlBar->RowHidden != 0;
    stepped |= ControlBar->NoteCycle != 0;
  }
  EXPECT_TRUE(folded && hidden && stepped) << folded << hidden << stepped;

  step_ = "walking into the sparring square, the view moving";
  const int32_t viewX = MapView->OriginX, viewY = MapView->OriginY;
  MapCharacters->ClickWalkGroundMap((testserver::SparLeft + testserver::SparRight) / 2,
                                    (testserver::SparTop + testserver::SparBottom) / 2);
  step_ = "the fight";
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->GridExtent == 31; }, 800));
  TBX_Fight& f = *CurrentFight;
  ASSERT_TRUE(RunUntil(
      [&] {
        return CurrentFight != &f ||
               (f.CommandState.CommandMenuOpen != 0 && f.Own().ActionCode == 0 && f.Own().ActionStage == 0);
      },
      800));
  ASSERT_EQ(CurrentFight, &f);
  Form1->ForwardInput({InputKind::KeyDown, 17, 4});
  Form1->ForwardInput({InputKind::KeyDown, 'E', 4});
  Form1->ForwardInput({InputKind::KeyPress, 0, 0, 0, 0, 0, 'E' - 'A' + 1});
  Form1->ForwardInput({InputKind::KeyUp, 'E', 4});
  Form1->ForwardInput({InputKind::KeyUp, 17, 0});
  step_ = "fled back to the map";
  ASSERT_TRUE(RunUntil([] { return CurrentFight == nullptr; }, 1000));
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind != 2 && GameScene->AwaitSceneReady == 0; }, 300));
  Frames(10);
  EXPECT_TRUE(MapView->OriginX != viewX || MapView->OriginY != viewY) << "the view did not move";

  step_ = "another map";
  testserver::SendDemoHomeArrival(*server_, testserver::DemoOwnId);
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == testserver::DemoHomeMap && GameScene->AwaitSceneReady == 0; },
                       400));
  Frames(15);

  checking_ = false;
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(CoverPromisesBroken, brokenBefore_) << "a window did not draw the cover it promised";
  // The check means something only where the windows covered pixels.
  EXPECT_GT(covered_, checked_ * 9 / 10) << covered_ << " of " << checked_ << " frames";
  std::printf("%d frames checked, %d with cover\n", checked_, covered_);
}

}  // namespace
