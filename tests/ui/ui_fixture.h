// A headless game screen for widget tests: the stage machine in game, the
// window manager, the cursor (no cursor files), pictures held in memory, and
// a frame step that moves the frame tick by 20 ms, runs the deferred lists
// and draws every window onto an 800x600 surface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

// A window that paints a filled rectangle (when it has a colour), is hit in
// its rectangle and records its paints and presses.
class TestForm : public Tgk_Form {
 public:
  explicit TestForm(std::string name = "form", uint16_t fill = 0) : name_(std::move(name)), fill_(fill) {}
  void Paint(Surface& target) override {
    ++paints;
    if (fill_ != 0) target.FillRect(ScreenRect(), fill_);
  }
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
  void MouseDown(uint8_t, int32_t, int32_t) override { ++presses; }
  void ModalReplaced() override {
    ++replaced;
    if (onReplaced) onReplaced();
  }
  int paints = 0;
  int presses = 0;
  int replaced = 0;
  std::function<void()> onReplaced;
  std::string name_;
  uint16_t fill_;
};

// A widget that records what reaches it.
class Probe : public Tgk_GrBasic {
 public:
  explicit Probe(Tgk_GrBasic* parent, std::vector<std::string>* log = nullptr, std::string name = "probe")
      : Tgk_GrBasic(parent), log_(log), name_(std::move(name)) {}
  ~Probe() override {
    if (destroyed != nullptr) ++*destroyed;
  }
  void Paint(Surface&) override {
    painted = ScreenPos();
    Note("paint");
  }
  void MouseDown(uint8_t, int32_t, int32_t) override { Note("down"); }
  void MouseUp(uint8_t, int32_t, int32_t) override { Note("up"); }
  void RightMouseDown(uint8_t, int32_t, int32_t) override { Note("rdown"); }
  void RightMouseUp(uint8_t, int32_t, int32_t) override { Note("rup"); }
  void MouseDrag(uint8_t, int32_t x, int32_t y) override { Note("drag " + std::to_string(x) + "," + std::to_string(y)); }
  void KeyDown(uint16_t& key, uint8_t) override { Note("key " + std::to_string(key)); }
  void KeyUp(uint16_t& key, uint8_t) override { Note("keyup " + std::to_string(key)); }
  void DblClick() override { Note("dbl"); }
  void MouseEnter(int32_t, int32_t) override { Note("enter"); }
  void MouseLeave(int32_t, int32_t) override { Note("leave"); }
  void Note(const std::string& what) {
    if (log_ != nullptr) log_->push_back(name_ + " " + what);
  }
  WidgetPoint painted{-1, -1};
  int* destroyed = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameNow = 500000;
    GameHover.hovered = nullptr;
    stage_ = std::make_unique<Tgk_StageCtrl>();
    stage_->Stage = 3;
    GameStage = stage_.get();
    scene_ = std::make_unique<Tgk_SceneCtrl>();
    GameScene = scene_.get();
    GameMenuHandler = new Tgk_MenuHandler();
    GameCursor = new Tgk_Cursor();
    WidgetPics = &pics;
  }
  void TearDown() override {
    delete GameCursor;
    GameCursor = nullptr;
    // Forms still listed belong to the test; free them while the manager lives.
    for (auto* f : owned_) delete f;
    owned_.clear();
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    GameStage = nullptr;
    GameScene = nullptr;
    WidgetPics = nullptr;
    WidgetTextObserver = nullptr;
  }

  Tgk_MenuHandler& M() { return *GameMenuHandler; }

  // A listed, visible window owned by the fixture (freed at the end unless
  // the manager frees it first).
  TestForm* AddForm(int32_t left, int32_t top, int32_t width, int32_t height, std::string name = "form",
                    uint16_t fill = 0) {
    auto* f = new TestForm(std::move(name), fill);
    f->SetBounds(left, top, width, height);
    f->SetVisible(true);
    M().AddForm(f);
    owned_.push_back(f);
    return f;
  }
  // Hands a fixture form over to the manager's free list.
  void Release(Tgk_Form* f) { std::erase(owned_, f); }

  // One frame: the tick moves by ms, the deferred lists run, the hover step
  // and the drawing.
  void Frame(uint32_t ms = 20) {
    FrameNow += ms;
    M().ApplyDeferred();
    M().BeginFrame();
    M().Draw(screen);
    GameCursor->Update();
  }
  void MoveTo(int32_t x, int32_t y) { M().MouseMove(0, x, y); }
  // Moves the mouse and draws a frame so that the hover is found.
  void Point(int32_t x, int32_t y) {
    MoveTo(x, y);
    Frame();
  }

  MemoryPicSource pics;
  Surface screen{800, 600};
  std::vector<Tgk_Form*> owned_;

 private:
  std::unique_ptr<Tgk_StageCtrl> stage_;
  std::unique_ptr<Tgk_SceneCtrl> scene_;
};

// A solid picture.
inline std::vector<uint16_t> Solid(int32_t w, int32_t h, uint16_t c) {
  return std::vector<uint16_t>(static_cast<size_t>(w) * h, c);
}
