#include "ui/gk_menuhandler.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "ui/gk_editor.h"
#include "ui/gk_image.h"
#include "ui_fixture.h"
#include "windows/gk_itemimage.h"

namespace {

using WindowManagerTest = UiFixture;

Probe* Child(Tgk_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h,
             std::vector<std::string>* log = nullptr, std::string name = "probe") {
  auto* p = new Probe(parent, log, std::move(name));
  p->SetBounds(l, t, w, h);
  p->SetVisible(true);
  return p;
}

TEST_F(WindowManagerTest, FormsAreListedOnceAndRemovedWithTheirReferences) {
  TestForm* a = AddForm(0, 0, 100, 100);
  TestForm* b = AddForm(50, 50, 100, 100);
  EXPECT_EQ(M().FormCount(), 2);
  EXPECT_EQ(M().Forms.Items(1), b);
  Probe* inA = Child(a, 0, 0, 10, 10);
  M().SetFocus(inA);
  Point(5, 5);
  EXPECT_EQ(M().Hover(), inA);
  M().RemoveForm(a);
  EXPECT_EQ(M().FormCount(), 1);
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_EQ(M().Hover(), nullptr);
  M().RemoveForm(a);  // not listed: nothing
  EXPECT_EQ(M().FormCount(), 1);
}

TEST_F(WindowManagerTest, DeferredListsRunHidesThenShowsThenFrees) {
  TestForm* reshown = AddForm(0, 0, 10, 10, "reshown");
  TestForm* freed = AddForm(0, 0, 10, 10, "freed");
  Release(freed);
  int destroyed = 0;
  Probe* watch = Child(freed, 0, 0, 1, 1);
  watch->destroyed = &destroyed;
  M().QueueShow(reshown);
  M().QueueHide(reshown);  // queued after the show but applied first
  M().QueueFree(freed);
  M().QueueHide(freed);
  M().QueueFree(freed);  // queued twice: freed once
  M().QueueShow(nullptr);
  M().ApplyDeferred();
  EXPECT_TRUE(reshown->Visible);
  EXPECT_EQ(M().Forms.Items(M().FormCount() - 1), reshown);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(M().FormCount(), 1);
  EXPECT_TRUE(M().ShowQueue.empty() && M().HideQueue.empty() && M().FreeQueue.empty());
}

TEST_F(WindowManagerTest, QueuedShowInsideAHiddenFormShowsAndRaisesIt) {
  TestForm* low = AddForm(0, 0, 10, 10, "low");
  AddForm(0, 0, 10, 10, "high");
  Probe* p = Child(low, 0, 0, 5, 5);
  low->SetVisible(false);
  M().QueueShow(p);
  Frame();
  EXPECT_TRUE(low->Visible);
  EXPECT_TRUE(p->Visible);
  EXPECT_EQ(M().Forms.Items(1), low);
  EXPECT_EQ(M().Focus, p);
  EXPECT_TRUE(p->Focused);
}

TEST_F(WindowManagerTest, SetFocusReturnsTheOldFocus) {
  TestForm* f = AddForm(0, 0, 10, 10);
  Probe* a = Child(f, 0, 0, 5, 5);
  Probe* b = Child(f, 5, 5, 5, 5);
  EXPECT_EQ(M().SetFocus(a), nullptr);
  EXPECT_EQ(M().SetFocus(a), a);  // unchanged
  EXPECT_TRUE(a->Focused);
  EXPECT_EQ(M().SetFocus(b), a);
  EXPECT_FALSE(a->Focused);
  Probe loose(nullptr);  // in no listed form: focused all the same
  EXPECT_EQ(M().SetFocus(&loose), b);
  EXPECT_EQ(M().Focus, &loose);
  M().SetFocus(nullptr);
}

TEST_F(WindowManagerTest, AModalWindowIsDrawnOnTop) {
  // A list that kept the focus from its last showing is shown again while a
  // board raised after it is open: the list, being modal, must come above
  // the board, or the board's close button is covered by nothing pressable.
  TestForm* list = AddForm(100, 100, 100, 100, "list");
  TestForm* board = AddForm(50, 50, 300, 300, "board");
  M().SetFocus(list);
  M().SetFocus(board);
  M().SetModal(true, board);
  M().SetFocus(list);
  M().Forms.BringToFront(M().Forms.IndexOf(board));
  EXPECT_EQ(M().Forms.Items(1), board);
  M().SetFocus(list);  // already focused: nothing is raised
  EXPECT_EQ(M().Forms.Items(1), board);
  M().SetModal(true, list);
  EXPECT_EQ(M().Forms.Items(1), list);
  M().SetModal(false, list);
  EXPECT_EQ(M().Forms.Items(1), list) << "ending the modal state moves nothing";
  // A window that says it is modal every frame is raised when it becomes
  // modal, not again: the pop-up it opened stays over it.
  TestForm* pop = AddForm(120, 120, 50, 50, "pop");
  M().SetModal(true, board);
  EXPECT_EQ(M().Forms.Items(2), board);
  M().SetFocus(pop);
  EXPECT_EQ(M().Forms.Items(2), pop);
  M().SetModal(true, board);
  EXPECT_EQ(M().Forms.Items(2), pop) << "the window kept modal came over its pop-up";
  M().SetModal(false, board);
  M().SetFocus(nullptr);
}

TEST_F(WindowManagerTest, ANewModalWindowCancelsTheOldPrompt) {
  TestForm* prompt = AddForm(0, 0, 10, 10, "prompt");
  TestForm* next = AddForm(0, 0, 10, 10, "next");
  std::vector<std::string> answers;
  prompt->onReplaced = [&] {
    answers.push_back("cancel");
    M().QueueHide(prompt);
  };
  M().SetModal(true, prompt);
  M().SetModal(true, prompt);  // the same window again is no replacement
  EXPECT_EQ(prompt->replaced, 0);
  M().SetModal(true, next);
  EXPECT_EQ(answers, std::vector<std::string>{"cancel"});
  EXPECT_EQ(M().ModalForm, next);
  Frame();
  EXPECT_FALSE(prompt->Visible);
  EXPECT_TRUE(M().ModalActive);
  M().SetModal(false, nullptr);
  EXPECT_FALSE(M().ModalActive);
  EXPECT_EQ(M().ModalForm, nullptr);
  EXPECT_EQ(next->replaced, 0);
}

TEST_F(WindowManagerTest, HidingTheModalOrFocusedWindowEndsItsState) {
  TestForm* f = AddForm(0, 0, 100, 100);
  auto* editor = new Tgk_Editor(f);
  editor->SetBounds(0, 0, 50, 20);
  editor->SetVisible(true);
  M().SetFocus(editor);
  M().SetModal(true, f);
  M().ShowForm(f, false);
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_FALSE(M().ModalActive);
  // Keys then go nowhere.
  M().KeyPress('a');
  EXPECT_EQ(editor->Text, "");
}

TEST_F(WindowManagerTest, FreeingAWindowClearsEveryReferenceToIt) {
  TestForm* f = AddForm(100, 100, 100, 100, "doomed");
  Release(f);
  auto* img = new Tgk_Image(f);
  img->SetBounds(0, 0, 36, 36);
  img->SetVisible(true);
  Point(110, 110);
  M().SetFocus(img);
  M().SetModal(true, f);
  M().SetPopup(f);
  M().SetListPop(f);
  M().Dragged = img;
  M().SetPrevHover(img);
  M().QueueShow(img);
  M().QueueFree(f);
  M().ApplyDeferred();
  EXPECT_EQ(M().Focus, nullptr);
  EXPECT_EQ(M().ModalForm, nullptr);
  EXPECT_FALSE(M().ModalActive);
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_EQ(M().ListPop, nullptr);
  EXPECT_EQ(M().Dragged, nullptr);
  EXPECT_EQ(M().PrevHover(), nullptr);
  EXPECT_EQ(M().Hover(), nullptr);
  EXPECT_EQ(M().FormCount(), 0);
  Frame();  // nothing left that points at the freed window
}

class HintProbe : public Probe {
 public:
  using Probe::Probe;
  void ShowHint(Surface&) override { ++hints; }
  int hints = 0;
};

TEST_F(WindowManagerTest, HintShowsAfterMoreThan400MsAtRest) {
  TestForm* f = AddForm(0, 0, 100, 100);
  auto* w = new HintProbe(f);
  w->SetBounds(0, 0, 50, 50);
  w->SetVisible(true);
  w->HintEnabled = 1;
  MoveTo(10, 10);
  Frame(400);  // exactly 400 ms
  EXPECT_EQ(w->hints, 0);
  Frame(1);
  EXPECT_EQ(w->hints, 1);
  MoveTo(11, 10);  // moving restarts the rest
  Frame(20);
  EXPECT_EQ(w->hints, 1);
  Frame(400);
  EXPECT_EQ(w->hints, 2);
  // Never with a pop-up open or an object held.
  TestForm* pop = AddForm(300, 300, 10, 10, "pop");
  M().SetPopup(pop);
  Frame(500);
  EXPECT_EQ(w->hints, 2);
  M().SetPopup(nullptr);
  GameCursor->Holding = 1;
  Frame(500);
  EXPECT_EQ(w->hints, 2);
  GameCursor->Holding = 0;
  w->HintEnabled = 0;
  Frame(500);
  EXPECT_EQ(w->hints, 2);
}

TEST_F(WindowManagerTest, EnterAndLeaveFollowTheHoverButNotDuringADrag) {
  std::vector<std::string> log;
  TestForm* f = AddForm(0, 0, 200, 100);
  Child(f, 0, 0, 50, 50, &log, "a");
  Child(f, 100, 0, 50, 50, &log, "b");
  auto onlyEvents = [&] {
    std::vector<std::string> out;
    for (auto& s : log)
      if (s.find("paint") == std::string::npos) out.push_back(s);
    log.clear();
    return out;
  };
  Point(10, 10);
  Frame();
  EXPECT_EQ(onlyEvents(), std::vector<std::string>{"a enter"});
  Point(110, 10);
  Frame();
  EXPECT_EQ(onlyEvents(), (std::vector<std::string>{"a leave", "b enter"}));
  M().InputFlags |= Tgk_MenuHandler::kLeftHolds;
  Point(10, 10);
  Frame();
  EXPECT_TRUE(onlyEvents().empty());
}

TEST_F(WindowManagerTest, DraggedItemIconFollowsTheMouse) {
  pics.Add("item501", 36, 36, Solid(36, 36, 0x07E0));
  TestForm* f = AddForm(0, 0, 300, 300);
  auto* img = new Tgk_ItemImage(f);
  img->SetBounds(0, 0, 36, 36);
  img->PicId = 501;
  img->SetVisible(true);
  Point(10, 10);
  M().MouseDown(0, 0, 10, 10);
  EXPECT_EQ(M().Dragged, img);
  EXPECT_TRUE(GameCursor->Holding);
  screen.Fill(0);
  Point(200, 150);
  EXPECT_EQ(screen.Pixel(182, 132), 0x07E0);  // the mouse minus (18, 18)
  EXPECT_EQ(screen.Pixel(181, 132), 0);
  EXPECT_EQ(screen.Pixel(217, 167), 0x07E0);
  EXPECT_EQ(M().DragIconId, 0);
}

// The message log's notice line is drawn after every window and before the
// hint and the dragged icon: a window at the top left lies under it, a hint
// or an icon there over it.
class LoggedHintProbe : public Probe {
 public:
  using Probe::Probe;
  void ShowHint(Surface&) override { Note("hint"); }
};

TEST_F(WindowManagerTest, TheNoticeLineLiesOverTheWindowsAndUnderTheHintAndTheDraggedIcon) {
  std::vector<std::string> log;
  TestForm* f = AddForm(0, 0, 300, 300);
  auto* w = new LoggedHintProbe(f, &log, "window");
  w->SetBounds(0, 0, 50, 50);
  w->SetVisible(true);
  w->HintEnabled = 1;
  M().DrawNoticeLine = [&log](Surface& target) {
    log.push_back("notice line");
    target.FillRect(Rect{0, 0, 300, 300}, 0xF800);
  };
  MoveTo(10, 10);
  Frame(401);
  EXPECT_EQ(log, (std::vector<std::string>{"window paint", "notice line", "window hint"}));

  pics.Add("item501", 36, 36, Solid(36, 36, 0x07E0));
  auto* img = new Tgk_ItemImage(f);
  img->SetBounds(100, 100, 36, 36);
  img->PicId = 501;
  img->SetVisible(true);
  Point(110, 110);
  M().MouseDown(0, 0, 110, 110);
  ASSERT_EQ(M().Dragged, img);
  Point(200, 150);
  EXPECT_EQ(screen.Pixel(182, 132), 0x07E0) << "the icon lies under the notice line";
  EXPECT_EQ(screen.Pixel(181, 132), 0xF800);
}

// A widget whose handlers throw, as an answer built from a value it cannot
// carry does.
class ThrowingProbe : public Probe {
 public:
  using Probe::Probe;
  void MouseDown(uint8_t, int32_t, int32_t) override { throw RangeError("press refused"); }
  void MouseUp(uint8_t, int32_t, int32_t) override { throw RangeError("release refused"); }
  void KeyDown(uint16_t&, uint8_t) override { throw RangeError("key refused"); }
  void DblClick() override { throw RangeError("double click refused"); }
};

// Every event a window's handler throws from is logged with that window and
// ends there; the next event reaches its widget, and a modal change whose
// cancelled window throws still makes the new window modal.
TEST_F(WindowManagerTest, AnExceptionFromAWindowsHandlerIsLoggedWithItsWindowAndTheNextEventIsHandled) {
  TempDir dir;
  TFileLog log;
  log.SetFileName((dir.path() / "ErrorLog").string(), "log");
  log.Open();
  TFileLog* const savedLog = ErrorLog;
  ErrorLog = &log;
  TestForm* box = AddForm(0, 0, 100, 100, "box");
  box->Caption = "Ask";
  std::vector<std::string> seen;
  auto* bad = new ThrowingProbe(box, &seen, "bad");
  bad->SetBounds(0, 0, 40, 40);
  bad->SetVisible(true);
  TestForm* other = AddForm(200, 200, 100, 100, "other");
  Child(other, 0, 0, 40, 40, &seen, "good");

  struct Case {
    const char* event;
    std::function<void()> run;
    std::vector<std::string> lines;
  };
  uint16_t key = 65;
  const Case cases[] = {
      {"click",
       [&] {
         Point(10, 10);
         M().MouseDown(0, 0, 10, 10);
         M().MouseUp(0, 0, 10, 10);
       },
       {"Tgk_MenuHandler.MouseDown(TestForm \"Ask\"): press refused",
        "Tgk_MenuHandler.MouseUp(TestForm \"Ask\"): release refused"}},
      {"key",
       [&] {
         // The key of a modal box goes to its focused widget.
         M().SetModal(true, box);
         M().SetFocus(bad);
         M().KeyDown(key, 0);
         M().SetModal(false, box);
       },
       {"Tgk_MenuHandler.KeyDown(TestForm \"Ask\"): key refused"}},
      {"double click",
       [&] {
         M().SetModal(true, box);
         Point(10, 10);
         M().DblClick();
         M().SetModal(false, box);
       },
       {"Tgk_MenuHandler.DblClick(TestForm \"Ask\"): double click refused"}},
  };
  for (const Case& c : cases) {
    EXPECT_NO_THROW(c.run()) << c.event;
    const std::string text = ReadFileBytes(log.FileName());
    for (const std::string& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << c.event << "\n" << text;
    // The next click, on another window, is routed as usual.
    seen.clear();
    Point(210, 210);
    M().MouseDown(0, 0, 210, 210);
    M().MouseUp(0, 0, 210, 210);
    std::vector<std::string> clicks;
    for (const std::string& e : seen)
      if (e.find(" down") != std::string::npos || e.find(" up") != std::string::npos) clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"good down", "good up"})) << "after the " << c.event;
  }

  // The cancel of the replaced modal window throws: logged, and the new
  // window is modal all the same.
  box->onReplaced = [] { throw RangeError("cancel refused"); };
  M().SetModal(true, box);
  EXPECT_NO_THROW(M().SetModal(true, other));
  EXPECT_EQ(M().ModalForm, other);
  EXPECT_TRUE(M().ModalActive);
  EXPECT_NE(ReadFileBytes(log.FileName()).find("Tgk_MenuHandler.SetModal(TestForm \"Ask\"): cancel refused"),
            std::string::npos);
  M().SetModal(false, nullptr);
  M().SetFocus(nullptr);
  ErrorLog = savedLog;
}

TEST(FindServerNameTest, LinesAndMissingFile) {
  TempDir dir;
  const std::string savedDir = ProgramDir;
  ProgramDir = dir.path().string() + "/";
  std::string name = "kept";
  EXPECT_FALSE(FindServerName("1.2.3.4", name));  // no server.ini: no match
  EXPECT_EQ(name, "kept");
  {
    std::ofstream f(dir.path() / "SERVER.INI", std::ios::binary);
    f << "East*10.0.0.1*7000\r\nWest*10.0.0.2\r\n10.0.0.3\r\nSouth*10.0.0.4*x*y\n";
  }
  struct Case {
    const char* address;
    bool found;
    const char* name;
  };
  const Case cases[] = {
      {"10.0.0.1", true, "East"},  {"10.0.0.2", true, "West"}, {"10.0.0.3", true, ""},
      {"10.0.0.4", true, "South"}, {"7000", false, "kept"},    {"", false, "kept"},
  };
  for (const auto& c : cases) {
    name = "kept";
    EXPECT_EQ(FindServerName(c.address, name), c.found) << c.address;
    EXPECT_EQ(name, c.name) << c.address;
  }
  ProgramDir = savedDir;
}

}  // namespace
