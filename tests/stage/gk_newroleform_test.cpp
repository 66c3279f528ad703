// The character-creation window's rules: free points, attributes, the
// birthplace map, sex and appearance, and the local checks of create.
#include "stage/gk_newroleform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "stage/gk_stagectrl.h"
#include "support/fake_socket.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"

namespace {

// Tests construct the window on the stack and call its rule methods directly; no mouse or frames
// are involved. The fixture supplies the globals the window's code reaches for: the link, the
// sender, the menu handler, the message box and the stage.
class NewRoleFormTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so the clock exists before the scope that installs
  // it, and both outlive the link and the stage.
  NewRoleFormTest() : clock(432000), scoped(clock) {
    link = std::make_unique<Tgk_Commute>(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>());
    GameLink = link.get();
    GameSender = new Tgk_MsgSender();
    GameMenuHandler = new Tgk_MenuHandler();
    SharedMessageBox = new Tgk_MessageForm();
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
    // Six attributes start at 3, and the seventh at 29, one below the limit of 30, so a single
    // point is enough to test the ceiling.
    stage->InitialAttributes = {3, 3, 3, 3, 3, 3, 29};
  }
  ~NewRoleFormTest() override {
    // The stage goes first, while the handler, the sender and the message box still exist. The
    // link is freed after this body as a member, when GameLink is already null.
    stage.reset();
    GameStage = nullptr;
    delete SharedMessageBox;
    SharedMessageBox = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    delete GameSender;
    GameSender = nullptr;
    GameLink = nullptr;
  }
  FakeClock clock;
  ScopedClock scoped;
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> stage;
};

// The window takes its free points and its attributes from the stage while it is constructed, so
// the variant has to be set before the window is made.
TEST_F(NewRoleFormTest, FreePointsFollowTheServerVariant) {
  const struct {
    int variant;
    int32_t points;
  } cases[] = {{0, 5}, {1, 12}, {2, 12}, {3, 32}, {4, 15}};
  for (const auto& c : cases) {
    // Clears the previous row's flag, so at most one variant is set; row 0 sets none and expects 5
    // points.
    stage->ServerVariant = {};
    if (c.variant) stage->ServerVariant[c.variant] = true;
    Tgk_NewRoleForm w;
    EXPECT_EQ(w.FreePoints, c.points) << c.variant;
    EXPECT_EQ(w.Attributes, stage->InitialAttributes);
  }
}

// The five points go as one to attribute 6 (29 to 30) and four to attribute 0 (3 to 7). Taking
// them back from attribute 0 then shows which buttons return.
TEST_F(NewRoleFormTest, PlusStopsAtZeroPointsAndAtThirtyAndMinusAtTheBase) {
  Tgk_NewRoleForm w;  // 5 points
  w.AddPoint(6);      // 29 -> 30
  EXPECT_EQ(w.Attributes[6], 30);
  EXPECT_FALSE(w.PlusEnabled[6]);
  EXPECT_TRUE(w.MinusEnabled[6]);
  w.AddPoint(6);  // disabled: nothing
  EXPECT_EQ(w.Attributes[6], 30);
  EXPECT_EQ(w.FreePoints, 4);
  for (int i = 0; i < 4; ++i) w.AddPoint(0);
  EXPECT_EQ(w.FreePoints, 0);
  // With no points left the plus buttons go dark at any value, although six of the seven
  // attributes are still below 30.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(w.PlusEnabled[i]) << i;
  w.AddPoint(1);
  EXPECT_EQ(w.Attributes[1], 3);
  // One point is free again (attribute 0 goes from 7 to 6). That enables plus for attributes below
  // 30, so attribute 6 stays disabled.
  w.RemovePoint(0);
  EXPECT_EQ(w.FreePoints, 1);
  EXPECT_TRUE(w.PlusEnabled[1]);
  EXPECT_FALSE(w.PlusEnabled[6]) << "still at 30";
  w.RemovePoint(2);  // at its base: disabled
  EXPECT_EQ(w.Attributes[2], 3);
  // Three more steps bring attribute 0 from 6 to its base of 3, where minus is disabled.
  for (int i = 0; i < 3; ++i) w.RemovePoint(0);
  EXPECT_FALSE(w.MinusEnabled[0]);
  EXPECT_EQ(w.Attributes[0], 3);
}

// The rows probe both sides of the edges: x 125 is inside the first circle and 155 is not, and x
// 792 is inside the last one while 797 is outside.
TEST_F(NewRoleFormTest, BirthplaceByCircle) {
  const struct {
    int32_t x, y, birthplace;
  } cases[] = {
      {125, 121, 1305}, {120, 522, 3304}, {742, 87, 2802}, {747, 457, 8105},
      {155, 121, 1305},  // on the rim: outside, the default stays
      {400, 300, 1305},  {120, 495, 3304}, {792, 457, 8105}, {797, 457, 1305},
  };
  for (const auto& c : cases) {
    Tgk_NewRoleForm w;
    w.Birthplace = 1305;
    w.MapPress(c.x, c.y);
    // A press ends the map mode whether or not it hits a circle, hence a new window for each row.
    EXPECT_EQ(w.MapMode, 0);
    EXPECT_EQ(w.Birthplace, c.birthplace) << c.x << "," << c.y;
  }
}

// Male bodies run from 1 to 8 without 5, female ones from 128 to 134 without 131. Stepping has to
// jump the gap, and dragging must not land on it.
TEST_F(NewRoleFormTest, FigureBNeverTakesFiveOr131) {
  Tgk_NewRoleForm w;
  // Six steps lead from 1 to 8 (2, 3, 4, 6, 7, 8). The other four meet the disabled end and change
  // nothing.
  for (int i = 0; i < 10; ++i) {
    w.StepFigureB(+1);
    EXPECT_NE(w.FigureB, 5);
  }
  EXPECT_EQ(w.FigureB, 8);
  EXPECT_FALSE(w.BPlusEnabled);
  // Two steps down give 7 and 6; the next one skips 5 and gives 4.
  w.StepFigureB(-1);
  w.StepFigureB(-1);
  EXPECT_EQ(w.FigureB, 6);
  w.StepFigureB(-1);
  EXPECT_EQ(w.FigureB, 4);
  // The range runs five pixels past both ends of the track, so positions off the track are covered
  // as well. The flag true picks the slider of figure B.
  for (int x = Tgk_NewRoleForm::TrackB0 - 5; x <= Tgk_NewRoleForm::TrackB1 + 5; ++x) {
    w.DragThumb(true, x);
    EXPECT_NE(w.FigureB, 5) << x;
  }
  w.ChooseFemale();
  for (int i = 0; i < 10; ++i) {
    w.StepFigureB(+1);
    EXPECT_NE(w.FigureB, 131);
  }
  EXPECT_EQ(w.FigureB, 134);
  for (int i = 0; i < 10; ++i) {
    w.StepFigureB(-1);
    EXPECT_NE(w.FigureB, 131);
  }
  EXPECT_EQ(w.FigureB, 128);
  for (int x = Tgk_NewRoleForm::TrackB0; x <= Tgk_NewRoleForm::TrackB1; ++x) {
    w.DragThumb(true, x);
    EXPECT_NE(w.FigureB, 131) << x;
  }
}

// Both sexes keep their own pair of figures. A switch shows the stored pair of the other sex and
// leaves the current one to be found again.
TEST_F(NewRoleFormTest, SwitchingSexAndBackRestoresTheAppearance) {
  Tgk_NewRoleForm w;
  w.StepFigureA(+1);
  w.StepFigureB(+1);
  // Choosing the current sex again must not reset or swap anything, so figure A stays at the 2
  // just stepped to.
  w.ChooseMale();  // already male: nothing
  EXPECT_EQ(w.FigureA, 2);
  w.ChooseFemale();
  EXPECT_EQ(w.FigureA, 128);
  EXPECT_EQ(w.FigureB, 128);
  EXPECT_FALSE(w.AMinusEnabled);
  w.StepFigureA(+1);
  w.ChooseMale();
  EXPECT_EQ(w.FigureA, 2);
  EXPECT_EQ(w.FigureB, 2);
  w.ChooseFemale();
  // The step made before the switch back to male was kept: 129, not the starting 128.
  EXPECT_EQ(w.FigureA, 129);
  // The thumb follows the restored figure: one step above the lowest value stands 13 pixels from
  // the start of the track.
  EXPECT_EQ(w.ThumbX(false), Tgk_NewRoleForm::TrackA0 + 13);
}

// The rows with a bad name spend all five points, so their refusal can come from the name alone.
// The row with four points has good names, so its refusal comes from the points.
TEST_F(NewRoleFormTest, CreateChecksLocallyBeforeTheNameCheck) {
  const char* kBadName = "请输入正确玩家姓名及外号";
  const char* kPoints = "创建角色前,需要把属性点全部分配！";
  const struct {
    std::string name, nickname;
    int spend;
    const char* refusal;
  } cases[] = {
      {"", "nick", 5, kBadName},
      {"hero", "", 5, kBadName},
      {"he ro", "nick", 5, kBadName},
      {"系统", "nick", 5, kBadName},
      {"hero", "nick", 4, kPoints},
      {"hero", "nick", 5, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.nickname);
    // The link is shared by the rows, so a request left from an earlier row would spoil the counts
    // below.
    link->NormalQueue.clear();
    Tgk_NewRoleForm w;
    w.NameEditor->SetText(c.name);
    w.NicknameEditor->SetText(c.nickname);
    // The points go one each to attributes 0 to 4. Attribute 6, which can take a single point, is
    // kept out by the modulus.
    for (int i = 0; i < c.spend; ++i) w.AddPoint(i % 6);
    w.Submit();
    if (c.refusal) {
      EXPECT_EQ(w.LastRefusal, c.refusal);
      EXPECT_EQ(SharedMessageBox->Caption, c.refusal);
      EXPECT_EQ(w.Busy, 0);
      EXPECT_TRUE(link->NormalQueue.empty());
    } else {
      EXPECT_EQ(w.Busy, 1);
      ASSERT_EQ(link->NormalQueue.size(), 1u);
      // The length is given explicitly: two leading bytes and the four letters of the name. The
      // nickname is checked here but is not part of this request.
      EXPECT_EQ(link->NormalQueue.front(), std::string("\x20\x01" "hero", 6));
      // While the answer is awaited the modal state is on without a form behind it.
      EXPECT_EQ(GameMenuHandler->ModalActive, 1);
      EXPECT_EQ(GameMenuHandler->ModalForm, nullptr);
      // With Busy at 1 a second submit returns without queueing another request.
      w.Submit();  // busy
      EXPECT_EQ(link->NormalQueue.size(), 1u);
    }
    // The handler outlives the row's window, so the modal state is ended before the next row
    // starts.
    GameMenuHandler->SetModal(false, nullptr);
  }
}

}  // namespace

// ---- the window through the window manager's input path ---------------------

#include "chars/mainrole.h"
#include "res/dgl_dirtyword.h"
#include "res/frame_now.h"
#include "ui/game_tick.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_datepop.h"
#include "ui/gk_monthpop.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

namespace {

// Records the figures the window asks the sprite engine to draw.
class FigureRecorder : public Tmainrole {
 public:
  struct Call {
    uint8_t figure, action, frame, direction;
    int32_t x, y;
  };
  std::vector<Call> calls;
  // Nothing is painted; the call is stored, so tests can look at what was asked for instead of
  // comparing pixels.
  void DrawFigureOnSurface(int32_t x, int32_t y, uint8_t, int32_t, const Rect&, Surface&, std::array<uint16_t, 3>&,
                           int32_t frame, int32_t direction, int32_t action, uint8_t figure, HoverObject*) override {
    // The values are matched to the fields by position, and their order differs from the
    // parameters': figure and action come first here. Reordering the fields would mix them up
    // silently where the types agree.
    calls.push_back({figure, static_cast<uint8_t>(action), static_cast<uint8_t>(frame),
                     static_cast<uint8_t>(direction), x, y});
  }
};

// Here the stage makes the window, and the tests reach it through the window manager with mouse
// moves, presses, keys and painted frames, so hover, focus and button states take part.
class NewRoleWindowTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kLeft = 0;

  NewRoleWindowTest() : clock(432000), scoped(clock) {
    // Makes a picture of one solid colour. The width is widened to size_t before the
    // multiplication, so the pixel count is not computed in int.
    auto pic = [this](const char* name, int32_t w, int32_t h) {
      pics.Add(name, w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, 0x1234));
    };
    for (const char* n : {"frm016", "frm016s"}) pic(n, 707, 579);
    for (const char* n : {"map006", "map006s"}) pic(n, 800, 600);
    for (const char* n : {"map007", "map008", "map009", "home18"}) pic(n, 60, 60);
    for (const char* n : {"new005", "new006"}) pic(n, 45, 15);
    for (const char* n : {"add021", "new001s", "add022", "new002s"}) pic(n, 80, 40);
    for (const char* n : {"add024", "new004s"}) pic(n, 160, 28);
    for (const char* n : {"add023", "new003s"}) pic(n, 104, 28);
    pic("new007", 40, 18);
    pic("new008", 40, 18);
    pic("new009", 24, 20);
    pic("new010", 36, 20);
    pic("crt007", 2, 32);
    // The picture source has to be in place before the stage builds the window further down.
    WidgetPics = &pics;
    link = std::make_unique<Tgk_Commute>(std::make_unique<FakeSocket>(), std::make_unique<FakeSocket>());
    GameLink = link.get();
    GameSender = new Tgk_MsgSender();
    GameMenuHandler = new Tgk_MenuHandler();
    SharedMessageBox = new Tgk_MessageForm();
    SpriteEngine = &sprites;
    stage = std::make_unique<Tgk_StageCtrl>();
    GameStage = stage.get();
    stage->InitialAttributes = {3, 3, 3, 3, 3, 3, 29};
    // The stage is placed between login and character creation, and LeaveStage carries out the
    // change. NewRoleWindow is read after that; the fixture keeps a plain pointer and does not
    // delete it.
    stage->Stage = Tgk_StageCtrl::StageLogin;
    stage->NextStage = Tgk_StageCtrl::StageCharacter;
    stage->LeaveStage();
    w = stage->NewRoleWindow;
  }
  ~NewRoleWindowTest() override {
    stage.reset();
    GameStage = nullptr;
    SpriteEngine = nullptr;
    delete SharedMessageBox;
    SharedMessageBox = nullptr;
    delete GameMenuHandler;
    GameMenuHandler = nullptr;
    delete GameSender;
    GameSender = nullptr;
    GameLink = nullptr;
    WidgetPics = nullptr;
    // The observer and the word list are set by single tests to things local to their bodies, so
    // they are cleared here and later tests do not find them.
    WidgetTextObserver = nullptr;
    DirtyWords = nullptr;
  }

  Tgk_MenuHandler& M() { return *GameMenuHandler; }
  // Runs one frame. The clock moves first and FrameNow is read from it, so whatever is timed
  // during drawing sees the new time; deferred work is applied before the frame begins.
  void Frame(uint32_t ms = 20) {
    clock.Advance(ms);
    FrameNow = GetGameTick();
    M().ApplyDeferred();
    M().BeginFrame();
    M().Draw(screen);
  }
  // A frame follows the move, so the hover state is up to date before a caller looks at it or
  // presses.
  void Point(int32_t x, int32_t y) {
    M().MouseMove(0, x, y);
    Frame();
  }
  void Press(int32_t x, int32_t y) {
    Point(x, y);
    M().MouseDown(kLeft, 0, x, y);
    M().MouseUp(kLeft, 0, x, y);
  }
  // Presses a widget in its middle; the next press of a push button only
  // counts after its pressed look ended (more than 250 ms).
  void Press(Tgk_GrBasic* widget) {
    // The rectangle is read at the moment of the press, so a widget that has moved, such as a
    // slider thumb, is still hit.
    const Rect r = widget->ScreenRect();
    Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Frame(260);
  }
  // The point lies outside the circles, so the birthplace stays as it was. While the map is up it
  // takes presses meant for the buttons, so most tests call this first.
  void LeaveMap() { Press(400, 300); }
  // Typed key by key; a double-byte text is set directly, since typed
  // characters go through the editor's script conversion.
  void Type(Tgk_Editor* e, const std::string& text) {
    e->Clear();
    M().SetFocus(e);
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and the
    // text would be typed key by key.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; })) {
      e->SetText(text);
      return;
    }
    for (char c : text) M().KeyPress(static_cast<uint8_t>(c));
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> out(link->NormalQueue.begin(), link->NormalQueue.end());
    return out;
  }
  // Ends the modal state so that the next press reaches the window, and clears the caption so that
  // a later check cannot match an old message.
  void CloseMessage() {
    M().SetModal(false, nullptr);
    SharedMessageBox->SetVisible(false);
    SharedMessageBox->Caption.clear();
  }

  FakeClock clock;
  ScopedClock scoped;
  MemoryPicSource pics;
  FigureRecorder sprites;
  Surface screen{800, 600};
  std::unique_ptr<Tgk_Commute> link;
  std::unique_ptr<Tgk_StageCtrl> stage;
  Tgk_NewRoleForm* w = nullptr;
};

TEST_F(NewRoleWindowTest, TheStageShowsTheWindowWithTheNameEditorFocused) {
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Visible, 1);
  EXPECT_EQ(M().Focus, w->NameEditor);
  EXPECT_EQ(w->MapMode, 1);
}

TEST_F(NewRoleWindowTest, TheMapTakesThePressAndItsCircles) {
  // The last row is the point (287, 208): window corner (46, 10), button offset (234, 191) and 7
  // pixels into the button. Cursor 4 marks a circle, 0 the rest of the map.
  const struct {
    int32_t x, y;
    int32_t cursor, birthplace;
  } cases[] = {
      {400, 300, 0, 1305}, {5, 5, 0, 1305},   {125, 121, 4, 1305}, {120, 522, 4, 3304},
      {742, 87, 4, 2802},  {747, 457, 4, 8105}, {797, 457, 0, 1305},
      {46 + 234 + 7, 10 + 191 + 7, 0, 1305},  // over a plus button: the map still has it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // The press of the previous row ended the map mode and may have changed the birthplace, so
    // both are put back.
    w->MapMode = 1;
    w->Birthplace = 1305;
    Point(c.x, c.y);
    EXPECT_EQ(M().Hover(), static_cast<HoverObject*>(w));
    EXPECT_EQ(w->CursorMode, c.cursor);
    M().MouseDown(kLeft, 0, c.x, c.y);
    M().MouseUp(kLeft, 0, c.x, c.y);
    EXPECT_EQ(w->MapMode, 0);
    EXPECT_EQ(w->Birthplace, c.birthplace);
    EXPECT_EQ(w->FreePoints, 5) << "no button was pressed through the map";
    EXPECT_EQ(M().Focus, w->NameEditor);
  }
}

// The five points go one to attribute 6, three to attribute 0 and one to attribute 1. Create is
// tried with five points left and with one left, and both are refused.
TEST_F(NewRoleWindowTest, CreateWaitsForEveryPointAndPlusButtonsStopAtZeroAndThirty) {
  LeaveMap();
  Type(w->NameEditor, "hero");
  Type(w->NicknameEditor, "nick");
  Press(w->CreateButton);
  EXPECT_EQ(SharedMessageBox->Caption, "创建角色前,需要把属性点全部分配！");
  EXPECT_TRUE(Sent().empty());
  CloseMessage();

  Press(w->PlusButtons[6]);  // 29 -> 30
  EXPECT_EQ(w->Attributes[6], 30);
  EXPECT_EQ(w->PlusButtons[6]->Enabled, 0);
  Press(w->PlusButtons[6]);  // disabled: nothing
  EXPECT_EQ(w->Attributes[6], 30);
  EXPECT_EQ(w->MinusButtons[6]->Enabled, 1);
  for (int i = 0; i < 3; ++i) Press(w->PlusButtons[0]);
  EXPECT_EQ(w->FreePoints, 1);
  Press(w->CreateButton);
  EXPECT_EQ(SharedMessageBox->Caption, "创建角色前,需要把属性点全部分配！");
  CloseMessage();
  Press(w->PlusButtons[1]);
  EXPECT_EQ(w->FreePoints, 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w->PlusButtons[i]->Enabled, 0) << i;
    EXPECT_EQ(w->PlusButtons[i]->Frame, Tgk_AddButton::FrameDisabled) << i;
  }
  Press(w->PlusButtons[2]);
  EXPECT_EQ(w->Attributes[2], 3);
  // The returned point is then spent on attribute 3, so create finds none left and sends the name
  // request.
  Press(w->MinusButtons[1]);  // a point back: the plus buttons below 30 return
  EXPECT_EQ(w->FreePoints, 1);
  EXPECT_EQ(w->PlusButtons[2]->Enabled, 1);
  EXPECT_EQ(w->PlusButtons[6]->Enabled, 0);
  EXPECT_EQ(w->MinusButtons[1]->Enabled, 0) << "back at its base";
  Press(w->PlusButtons[3]);
  Press(w->CreateButton);
  EXPECT_EQ(w->Busy, 1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], std::string("\x20\x01" "hero", 6));
}

// The button is not released in this test: the point counts at the press itself, and the pressed
// look ends by painting, with the second frame.
TEST_F(NewRoleWindowTest, AnAddButtonShowsItsPressedFrameForTwoPaints) {
  LeaveMap();
  Tgk_AddButton* b = w->PlusButtons[0];
  Point(b->ScreenRect().left + 2, b->ScreenRect().top + 2);
  M().MouseDown(kLeft, 0, b->ScreenRect().left + 2, b->ScreenRect().top + 2);
  EXPECT_EQ(b->Frame, Tgk_AddButton::FramePressed);
  Frame();
  EXPECT_EQ(b->Frame, Tgk_AddButton::FramePressed);
  Frame();
  EXPECT_EQ(b->Frame, Tgk_AddButton::FrameNormal);
  EXPECT_EQ(w->Attributes[0], 4);
  EXPECT_EQ(w->MinusButtons[0]->Frame, Tgk_AddButton::FrameNormal);
  EXPECT_EQ(w->MinusButtons[1]->Frame, Tgk_AddButton::FrameDisabled);
}

TEST_F(NewRoleWindowTest, FigureBSkipsFiveAnd131ThroughArrowsAndSlider) {
  LeaveMap();
  for (bool female : {false, true}) {
    SCOPED_TRACE(female ? "female" : "male");
    if (female) Press(w->FemaleButton);
    const int skipped = female ? 131 : 5;
    const int top = female ? 134 : 8, low = female ? 128 : 1;
    // Ten presses are more than either range needs (six steps for male, five for female); the rest
    // land on the disabled arrow.
    for (int i = 0; i < 10; ++i) {
      Press(w->BPlusButton);
      EXPECT_NE(w->FigureB, skipped);
    }
    EXPECT_EQ(w->FigureB, top);
    EXPECT_EQ(w->BPlusButton->Enabled, 0);
    for (int i = 0; i < 10; ++i) {
      Press(w->BMinusButton);
      EXPECT_NE(w->FigureB, skipped);
    }
    EXPECT_EQ(w->FigureB, low);
    EXPECT_EQ(w->BMinusButton->Enabled, 0);
    // Drag the thumb across its whole track and beyond.
    const Rect r = w->BThumb->ScreenRect();
    const int32_t y = (r.top + r.bottom) / 2;
    Point(r.left + 3, y);
    M().MouseDown(kLeft, 0, r.left + 3, y);
    for (int32_t x = r.left - 10; x <= r.left + 70; ++x) {
      M().MouseMove(0, x, y);
      EXPECT_NE(w->FigureB, skipped) << x;
    }
    // The mouse has gone past the end of the track, and the figure stays at its top value.
    EXPECT_EQ(w->FigureB, top);
    M().MouseUp(kLeft, 0, r.left + 70, y);
    EXPECT_EQ(w->BThumb->Left, w->ThumbX(true));
    EXPECT_EQ(w->BThumb->Left, Tgk_NewRoleForm::TrackB1);
  }
}

TEST_F(NewRoleWindowTest, SwitchingSexAndBackRestoresTheLooks) {
  LeaveMap();
  Press(w->APlusButton);
  Press(w->BPlusButton);
  Press(w->BPlusButton);
  EXPECT_EQ(w->FigureA, 2);
  EXPECT_EQ(w->FigureB, 3);
  Press(w->FemaleButton);
  EXPECT_EQ(w->FigureA, 128);
  Press(w->APlusButton);
  EXPECT_EQ(w->FigureA, 129);
  Press(w->MaleButton);
  EXPECT_EQ(w->FigureA, 2);
  EXPECT_EQ(w->FigureB, 3);
  EXPECT_EQ(w->AThumb->Left, w->ThumbX(false));
  // Figure B was not touched while female, so it comes back as 128, while A comes back as the 129
  // reached above.
  Press(w->FemaleButton);
  EXPECT_EQ(w->FigureA, 129);
  EXPECT_EQ(w->FigureB, 128);
}

TEST_F(NewRoleWindowTest, RefusedNamesAllGiveTheSameMessage) {
  DGL_DirtyWord words;
  words.AddWord("bad");
  DirtyWords = &words;
  const char* kBadName = "请输入正确玩家姓名及外号";
  const struct {
    std::string name, nickname;
    int32_t server;
    bool refused;
  } cases[] = {
      {"he ro", "nick", 1, true},
      {"系统", "nick", 1, true},
      {"a#b", "nick", 1, true},        // a refused code character
      {"a>b", "nick", 1, false},       // the one code character names may hold
      {"\xA3\xBB", "nick", 1, true},   // a forbidden pair
      {"badboy", "nick", 1, true},     // a filtered word in the name
      {"hero", "sobad", 1, true},      // or in the nickname
      {"badboy", "nick", 250, false},  // servers 201..400 do not filter
      {"hero", "nick", 1, false},
  };
  LeaveMap();
  // The points are spent once for all rows, since the same window serves them. Otherwise the good
  // names would be stopped by the points check.
  for (int i = 0; i < 5; ++i) Press(w->PlusButtons[i]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.nickname);
    link->NormalQueue.clear();
    // An accepted row leaves Busy at 1, and the next press of create would be ignored.
    w->Busy = 0;
    stage->ServerNumber = c.server;
    Type(w->NameEditor, c.name);
    Type(w->NicknameEditor, c.nickname);
    // Makes sure the editor holds exactly the intended bytes, so a refusal is due to the name
    // check and not to changed input.
    EXPECT_EQ(w->Name(), c.name);
    Press(w->CreateButton);
    if (c.refused) {
      EXPECT_EQ(SharedMessageBox->Caption, kBadName);
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(w->Busy, 0);
    } else {
      ASSERT_EQ(Sent().size(), 1u);
      EXPECT_EQ(static_cast<uint8_t>(Sent()[0][0]), 32);
    }
    CloseMessage();
  }
}

TEST_F(NewRoleWindowTest, EditorsMoveTheFocusAndTakeSixteenBytes) {
  LeaveMap();
  EXPECT_EQ(w->NameEditor->FontColor, 0xFFE0);
  const struct {
    Tgk_Editor* from;
    uint16_t key;
    Tgk_Editor* to;
  } cases[] = {
      {w->NameEditor, 13, w->NicknameEditor},
      {w->NameEditor, 9, w->NicknameEditor},
      {w->NicknameEditor, 13, w->NameEditor},
      {w->NicknameEditor, 9, w->NameEditor},
  };
  // Enter (13) and Tab (9) both go to the other editor, in either direction.
  for (const auto& c : cases) {
    M().SetFocus(c.from);
    uint16_t key = c.key;
    M().KeyDown(key, 0);
    EXPECT_EQ(M().Focus, c.to) << c.key;
  }
  // Twenty letters are typed and the first sixteen, a to p, are kept.
  Type(w->NameEditor, "abcdefghijklmnopqrst");
  EXPECT_EQ(w->Name(), "abcdefghijklmnop");
}

TEST_F(NewRoleWindowTest, SwitchSendsOnceAndBirthdayButtonsOpenThePops) {
  LeaveMap();
  Press(w->SwitchButton);
  // The second press comes after the pressed look has ended, so it is a press of its own, and
  // still no second request is queued.
  Press(w->SwitchButton);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x76\x03", 2)});
  // Remembered to show that opening the month window does not move it.
  const int32_t left = stage->MonthPop->Left, top = stage->MonthPop->Top;
  Press(w->MonthButton);
  EXPECT_EQ(M().Popup, stage->MonthPop);
  EXPECT_EQ(stage->MonthPop->Visible, 1);
  EXPECT_EQ(stage->MonthPop->Left, left);
  EXPECT_EQ(stage->MonthPop->Top, top);
  Press(w->DayButton);
  EXPECT_EQ(M().Popup, stage->DatePop);
}

TEST_F(NewRoleWindowTest, PreviewStepsAfterMoreThan100MsAndTextsSitInPlace) {
  std::vector<WidgetTextDraw> texts;
  WidgetTextObserver = [&texts](const WidgetTextDraw& d) { texts.push_back(d); };
  LeaveMap();
  Press(w->BPlusButton);
  Press(w->BPlusButton);  // body 3: the short cycle 2 -> 4 -> 3 -> 2
  ASSERT_EQ(w->FigureB, 3);
  w->PreviewAction = 2;
  w->PreviewFrame = 0;
  // Step timing is counted from here: 100 ms later nothing happens, and the following 101 ms frame
  // makes the first step.
  w->AnimTick = FrameNow;
  Frame(100);
  EXPECT_EQ(w->PreviewFrame, 0) << "exactly 100 ms is no step";
  // One entry per step. Action 2 lasts six more steps, action 4 appears at the seventh and holds
  // for seven, and the fourteenth step brings action 3.
  const uint8_t expected[] = {2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 3};
  for (uint8_t action : expected) {
    Frame(101);
    EXPECT_EQ(w->PreviewAction, action);
  }
  ASSERT_FALSE(sprites.calls.empty());
  const auto& last = sprites.calls.back();
  EXPECT_EQ(last.figure, 3);
  EXPECT_EQ(last.action, 3);
  EXPECT_EQ(last.direction, 4);
  EXPECT_EQ(last.x, 580);
  EXPECT_EQ(last.y, 310);

  texts.clear();
  Frame();
  // Looks a text up by its exact position. The sums below are the window corner (46, 10) plus an
  // offset, with 34 pixels between attribute rows, so row 6 lies at y 404.
  auto drawnAt = [&texts](int32_t x, int32_t y) -> std::string {
    for (const auto& t : texts)
      if (t.X == x && t.Y == y) return t.Text;
    return "<none>";
  };
  EXPECT_EQ(drawnAt(46 + 159, 10 + 158), " 1");
  EXPECT_EQ(drawnAt(46 + 278, 10 + 158), " 1");
  EXPECT_EQ(drawnAt(46 + 188, 10 + 190 + 34 * 6), "29");
  EXPECT_EQ(drawnAt(46 + 196, 10 + 428), "5");
}

// Body 1 holds action 2 for eleven steps and changes at the twelfth. The action drawn from 4 to 6
// lasts until the fifteenth step after that, then 3 follows, and twelve steps later 2 again.
TEST_F(NewRoleWindowTest, SpecialBodiesTakeARandomActionAfterTwelveSteps) {
  LeaveMap();
  ASSERT_EQ(w->FigureB, 1);
  w->PreviewAction = 2;
  w->PreviewFrame = 0;
  w->AnimTick = FrameNow;
  for (int i = 0; i < 11; ++i) Frame(101);
  EXPECT_EQ(w->PreviewAction, 2);
  Frame(101);
  // The choice is random, so the range is checked instead of a value.
  EXPECT_GE(w->PreviewAction, 4);
  EXPECT_LE(w->PreviewAction, 6);
  for (int i = 0; i < 14; ++i) Frame(101);
  EXPECT_GE(w->PreviewAction, 4);
  Frame(101);
  EXPECT_EQ(w->PreviewAction, 3);
  for (int i = 0; i < 12; ++i) Frame(101);
  EXPECT_EQ(w->PreviewAction, 2);
}

}  // namespace
