// The cursor's armed and timed actions with the game behind them: what a
// fired, cancelled or restored mode does, the skill work's start and stop
// requests, the end of timed actions with the practice notices, the command
// bar's pickers of modes 61 and 101, and the presses the input routing
// leaves to the scene while a timed action or resource work runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/tev_work.h"
#include "features/ships/crew_windows.h"
#include "features/ships/sea_objects.h"
#include "net/key_schedule.h"
#include "res/item_table.h"
#include "stage/click_actions.h"
#include "stage/cursor_game.h"
#include "stage/scene_input.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/choice_answers.h"
#include "windows/item_use.h"
#include "windows/mir_drillwugon.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

using Strings = std::vector<std::string>;

class CursorActionsTest : public ChatWorld {
 protected:
  CursorActionsTest() {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {11, 22, 33, 44};
    KeySchedule(seed);
    stage->Stage = Tgk_StageCtrl::StageGame;
    GameCursor = &cursor;
    MapView = &view;
    confirm = std::make_unique<Tgk_OKCancelForm>();
    SharedConfirmBox = confirm.get();
    InstallCursorGameHooks();
    Tgk_Cursor::ModeClickAction = FireModeClickAction;
    savedInput = SceneInput;
    SceneInput = &SceneInputOfGame;
    ItemUseState.PendingItem = PendingItemRecord{};
  }
  ~CursorActionsTest() override {
    SceneInput = savedInput;
    Tgk_Cursor::ModeClickAction = nullptr;
    RemoveCursorGameHooks();
    SharedConfirmBox = nullptr;
    MapView = nullptr;
    AdvancedSkillState = nullptr;
    KeyScheduleOutputs = savedKey;
    ItemUseState.PendingItem = PendingItemRecord{};
  }
  // The type and sub-code bytes of each request sent since the last call.
  Strings Heads() {
    Strings out;
    for (const std::string& m : Sent()) out.push_back(m.substr(0, 2));
    return out;
  }
  static std::string Head(int type, int sub) { return {static_cast<char>(type), static_cast<char>(sub)}; }

  KeyScheduleState savedKey;
  Tgk_Cursor cursor;
  Tgk_MapCtrl view;
  std::unique_ptr<Tgk_OKCancelForm> confirm;
  Tgk_SceneInput* savedInput = nullptr;
};

// Modes 47, 65 and 67 show a notice every 5 s: the plain one, and on every
// fourth (47) or twelfth step a stage text; past the table the last stage of
// the mode's own sequence stays instead of reading beyond the six texts.
TEST_F(CursorActionsTest, PracticeNoticesStepThroughTheStagesAndStayInsideTheTable) {
  const struct {
    int32_t mode, step, stage;
  } cases[] = {
      {47, 1, 0},  {47, 4, -1},  {47, 8, -1},  {47, 12, 1}, {47, 16, 1}, {47, 24, 2}, {47, 72, 6},
      {47, 84, 6}, {47, 900, 6}, {65, 11, 0},  {65, 12, 1}, {65, 48, 1}, {65, 60, 2}, {65, 240, 5},
      {65, 252, 5}, {67, 36, 1}, {67, 48, 2},  {67, 180, 5}, {67, 192, 5}, {30, 12, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Tgk_Cursor::PracticeStageOfStep(c.mode, c.step), c.stage) << c.mode << " step " << c.step;
  EXPECT_STREQ(Tgk_Cursor::PracticeStageText(6), "元神归一，大功告成...");
  EXPECT_STREQ(Tgk_Cursor::PracticeStageText(7), "");

  cursor.SetMode(47);
  cursor.Countdown = 11;
  cursor.LastNoticeTime = FrameNow;
  cursor.PracticeNotice();
  EXPECT_EQ(Notices(), Strings{}) << "5000 ms must pass first";
  FrameNow += 5001;
  cursor.PracticeNotice();
  EXPECT_EQ(Notices(), Strings{"收敛心神，研读秘笈..."});
  EXPECT_EQ(cursor.Countdown, 12);
  FrameNow += 5001;
  cursor.PracticeNotice();
  EXPECT_EQ(Notices(), Strings{"修练中........"});
  cursor.SetMode(0);
  FrameNow += 5001;
  cursor.PracticeNotice();
  EXPECT_EQ(Notices(), Strings{}) << "other modes show nothing";
}

// The end of a timed action by mode: the NPC requests of 40, 41, 60, 66 and
// 78, the last practice stage with the game-table request, and the busy
// state that ends unless the work goes on.
TEST_F(CursorActionsTest, ATimedActionsEndSendsItsModesRequestAndEndsTheBusyState) {
  const struct {
    int32_t mode;
    Strings heads;
    Strings notices;
  } cases[] = {
      {40, {Head(148, 11)}, {}},
      {41, {Head(148, 22)}, {}},
      {60, {Head(148, 7)}, {}},
      {66, {Head(148, 5)}, {}},
      {78, {Head(148, 3)}, {}},
      {47, {Head(152, 6)}, {"元神归一，大功告成..."}},
      {65, {Head(152, 6)}, {"元神归一，大功告成..."}},
      {99, {}, {}},
  };
  for (const auto& c : cases) {
    command.PendingValue = 58204;
    scene.WorkRunning = 1;
    cursor.Busy = 1;
    cursor.SetMode(c.mode);
    cursor.PracticeActive = 1;
    cursor.EndBusy();
    EXPECT_EQ(Heads(), c.heads) << "mode " << c.mode;
    EXPECT_EQ(Notices(), c.notices) << "mode " << c.mode;
    EXPECT_EQ(cursor.Busy, 0) << "mode " << c.mode;
    EXPECT_EQ(cursor.Mode, 0) << "mode " << c.mode;
    EXPECT_EQ(scene.WorkRunning, 0) << "mode " << c.mode;
    if (c.mode == 78) {
      EXPECT_EQ(command.PendingValue, 0) << "mode 78 used the pending value";
    }
  }
  // A running work (WorkStart 1) keeps the busy state.
  cursor.Busy = 1;
  cursor.SetMode(40);
  cursor.WorkStart = 1;
  cursor.EndBusy();
  EXPECT_EQ(cursor.Busy, 1);
  Sent();
}

TEST_F(CursorActionsTest, TheServersRefusalOfATimedActionSaysWhy) {
  cursor.Busy = 1;
  cursor.SetMode(65);
  cursor.PracticeActive = 1;
  cursor.Countdown = 30;
  cursor.EndBusyRefused(1);
  EXPECT_EQ(Notices(), Strings{"黄金PK时间不能使用"});
  EXPECT_EQ(cursor.PracticeActive, 0);
  EXPECT_EQ(cursor.Countdown, 0);
  EXPECT_EQ(cursor.Busy, 0);
  cursor.Busy = 1;
  cursor.SetMode(40);
  cursor.EndBusyRefused(1);
  EXPECT_EQ(Notices(), Strings{}) << "reason 1 speaks only for the practice modes";
  cursor.Busy = 1;
  cursor.EndBusyRefused(2);
  EXPECT_EQ(Notices(), Strings{"条件不符，使用失败"});
}

// The skill work on a resource: a world object under the pointer (or a
// pending action of kind 4) is the target; the start report is work
// command 1, a restart 2, and without a target the work stops with 3.
TEST_F(CursorActionsTest, StartingSkillWorkReportsItsCommandOrStopsWithANotice) {
  Tqel_HighLevelSkill skill;
  AdvancedSkillState = &skill;
  role.Essence = 30;  // enough energy for the work
  role.WorkItemId = 45010;
  role.WorkItemKey = 7;
  role.WorkItemExtra = 3;
  TMir_ItemNpc tree;
  tree.Kind = 1;
  tree.Id = 0x1205;
  handler.SetHover(&tree);
  EXPECT_TRUE(cursor.StartWork(true));
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), Head(160, 32));
  EXPECT_EQ(sent[0].substr(6, 2), std::string("\x01\x01", 2)) << "command 1, work kind 1";
  EXPECT_EQ(sent[0].substr(8, 6), std::string("\x05\x00\xd2\xaf\x07\x00", 6)) << "value, tool, second key";
  EXPECT_EQ(sent[0][14], 3) << "extra byte";
  EXPECT_EQ(cursor.Mode, 22);
  EXPECT_EQ(cursor.WorkStart, 1);
  EXPECT_EQ(scene.ActionFlag, 1);
  EXPECT_TRUE(cursor.StartWork(false));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][6], 2) << "a restart reports 2";

  handler.SetHover(nullptr);
  cursor.PendingActionKind = 4;
  cursor.PendingActionArg = 9;
  EXPECT_TRUE(cursor.StartWork(false));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(6, 4), std::string("\x02\x04\x09\x00", 4)) << "kind 4 sends no tool";
  EXPECT_EQ(sent[0].substr(10, 4), std::string(4, '\0'));

  cursor.PendingActionKind = 0;
  cursor.SetMode(22);
  EXPECT_FALSE(cursor.StartWork(true));
  EXPECT_EQ(Notices(), Strings{"取消做技能"});
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][6], 3) << "the stop report";
  EXPECT_EQ(cursor.WorkKind, 0);
  EXPECT_EQ(cursor.Mode, 0);
  EXPECT_EQ(cursor.WorkStart, 0);

  // Without the energy the work stops with its own notice, target or not.
  handler.SetHover(&tree);
  role.Essence = 29 - (role.Strength + role.Constitution) / 8;
  EXPECT_FALSE(cursor.StartWork(true));
  EXPECT_EQ(Notices(), Strings{"(精力不足)无法工作"});
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][6], 3) << "the stop report";
  EXPECT_EQ(cursor.WorkStart, 0);
}

// The automatic work's stop ends an open work command on the server.
TEST_F(CursorActionsTest, StoppingAutomaticWorkStopsAnOpenWorkCommand) {
  for (uint8_t kind : {0, 1, 2, 4}) {
    role.AutoWorkMode = 2;
    role.WorkItemId = 45001;
    cursor.WorkKind = kind;
    role.ContinueAutoWork(0);
    EXPECT_EQ(Notices(), Strings{"取消自动"});
    const std::vector<std::string> sent = Sent();
    if (kind == 1 || kind == 2) {
      ASSERT_EQ(sent.size(), 1u) << int(kind);
      EXPECT_EQ(sent[0].substr(0, 2), Head(160, 32));
      EXPECT_EQ(sent[0][6], 3);
    } else {
      EXPECT_TRUE(sent.empty()) << int(kind);
    }
    EXPECT_EQ(cursor.WorkKind, kind == 1 || kind == 2 ? 0 : kind);
  }
}

// A right press cancels the armed action: the modes' own ends, the quick
// slot given back, and the remembered mode kept only where the mode may be
// taken up again.
TEST_F(CursorActionsTest, CancellingAnArmedActionEndsItsModeAndKeepsWhatMayBeRestored) {
  const struct {
    int32_t mode;
    int32_t remembered;
    Strings heads;
  } cases[] = {
      {20, 20, {}}, {23, 23, {}}, {61, 0, {Head(163, 11)}}, {46, 0, {}}, {64, 0, {}}, {101, 0, {}}, {57, 57, {}},
  };
  for (const auto& c : cases) {
    cursor.SetMode(c.mode);
    cursor.ClickPending = 1;
    handler.MouseDown(1, 0, 300, 200);
    handler.MouseUp(1, 0, 300, 200);
    EXPECT_EQ(cursor.Mode, 0) << c.mode;
    EXPECT_EQ(cursor.RememberedMode, c.remembered) << c.mode;
    EXPECT_EQ(Heads(), c.heads) << c.mode;
  }
  // A pending choice of the option list drops the remembered mode.
  TMir_Form list;
  OptionListForm = &list;
  list.PendingChoice = 3;
  cursor.SetMode(20);
  cursor.CancelClickAction();
  EXPECT_EQ(cursor.RememberedMode, 0);
  OptionListForm = nullptr;
  // A right press on nothing takes the remembered mode up again.
  cursor.SetMode(21);
  cursor.CancelClickAction();
  EXPECT_EQ(cursor.RememberedMode, 21);
  handler.MouseDown(1, 0, 300, 200);
  handler.MouseUp(1, 0, 300, 200);
  EXPECT_EQ(cursor.Mode, 21);
  EXPECT_EQ(cursor.ClickPending, 1);
}

// The firework cursor (mode 44): a press launches the kept firework at the
// mouse, drawn at once and sent with its map point; at the map's corner it
// is drawn only.
TEST_F(CursorActionsTest, TheFireworkCursorLaunchesTheKeptFireworkAtTheMouse) {
  view.OriginX = 1000;
  view.OriginY = 2000;
  const struct {
    int32_t x, y, originX;
    bool sent;
  } cases[] = {{300, 200, 1000, true}, {0, 200, 0, false}};
  for (const auto& c : cases) {
    view.OriginX = c.originX;
    view.ShowOn = 0;
    cursor.SetCommandArgs(static_cast<int16_t>(37009), 0, 0);
    cursor.SetMode(44);
    cursor.ClickPending = 1;
    handler.MouseX = c.x;
    handler.MouseY = c.y;
    handler.MouseDown(0, 0, c.x, c.y);
    handler.MouseUp(0, 0, c.x, c.y);
    EXPECT_EQ(view.ShowOn, 1) << c.x;
    EXPECT_EQ(cursor.Mode, 0) << c.x;
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.x;
    if (c.sent) {
      EXPECT_EQ(sent[0].substr(0, 4), std::string("\x8e\x01\x91\x90", 4)) << "type 142, kind 1, item 37009";
      EXPECT_EQ(sent[0].substr(7, 8), std::string("\x14\x05\0\0\x98\x08\0\0", 8)) << "map point 1300, 2200";
    }
  }
}

// Mode 101 arms the command bar's summon question; the press picks the
// person: too far, the own character or a waiting answer only end the mode.
TEST_F(CursorActionsTest, TheSummonPickerAsksAPersonCloseBy) {
  Tgk_Man* other = AddPlayer(7000, "Other", true);
  Tgk_Man& own = men.OwnCharacter();
  own.X = 1000;
  own.Y = 1000;
  const struct {
    int32_t dx, dy;
    uint16_t waiting;
    bool sent;
    Strings notices;
  } cases[] = {
      {99, 0, 0, true, {"询问讯息已送出，请耐心等候"}},
      {109, 10, 0, true, {"询问讯息已送出，请耐心等候"}},
      {110, 0, 0, false, {"距离太远"}},
      {10, 0, 23045, false, {}},
  };
  for (const auto& c : cases) {
    other->X = own.X + c.dx;
    other->Y = own.Y + c.dy;
    role.GiftWaitItem = c.waiting;
    cursor.TargetItemRef = 23046;
    cursor.SetMode(101);
    cursor.ClickPending = 1;
    cursor.ClickAction = [this](uint8_t, uint8_t) { command.PickGiftAskTarget(handler.Hover()); };
    handler.SetHover(other);
    handler.MouseDown(0, 0, 300, 200);
    handler.MouseUp(0, 0, 300, 200);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.dx;
    if (c.sent) {
      EXPECT_EQ(sent[0], std::string("\x9b" "3" "\x58\x1b\0\0" "\x06\x5a", 8));
    }
    EXPECT_EQ(Notices(), c.notices) << c.dx;
    EXPECT_EQ(cursor.Mode, 0) << c.dx;
    handler.SetHover(nullptr);
  }
}

// The love message goes only to the spouse of the other sex standing in
// the circle.
TEST_F(CursorActionsTest, TheLoveMessageNeedsTheSpouseInsideTheCircle) {
  Tgk_Man* spouse = AddPlayer(7001, "Spouse", true);
  spouse->SetFigure(0x81);
  men.OwnCharacter().SetFigure(0x01);
  role.SpouseId = 7001;
  const struct {
    int32_t dx, dy;
    Strings notices;
    bool sent;
  } cases[] = {
      {85, 0, {"爱的讯息已送出，请耐心等候"}, true},
      {86, 0, {"对方要站在圈圈内"}, false},
      {0, 41, {"对方要站在圈圈内"}, false},
      {80, 80, {"距离太远"}, false},
  };
  for (const auto& c : cases) {
    spouse->X = men.OwnCharacter().X + c.dx;
    spouse->Y = men.OwnCharacter().Y + c.dy;
    command.PickLoveTarget(spouse);
    EXPECT_EQ(Notices(), c.notices) << c.dx << "," << c.dy;
    EXPECT_EQ(Heads(), c.sent ? Strings{Head(163, 9)} : Strings{Head(163, 11)}) << c.dx << "," << c.dy;
  }
  spouse->SetFigure(0x02);
  command.PickLoveTarget(spouse);
  EXPECT_EQ(Notices(), Strings{"请选择适当人选"});
  Sent();
}

// The answers of item use's questions: the doll cart sends the kept item,
// the sacrifice book is used, the restoration doll too (from the bar: the
// doll the bar shows, else the slot is emptied).
TEST_F(CursorActionsTest, ItemQuestionsAnswersUseOrSendTheKeptItem) {
  command.LastItemId = 58526;
  command.LastItemKey = 0x0102;
  command.LastItemExtra = 7;
  command.ConfirmDollCart(false);
  EXPECT_TRUE(Sent().empty());
  command.ConfirmDollCart(true);
  EXPECT_EQ(Sent(), Strings{std::string("\x9e\x52\x9e\xe4\x02\x01\x07", 7)});
  role.QuickSlots[2].ItemId = 37114;
  OnRestoreDollSlotConfirmed(nullptr, true, 2);
  EXPECT_EQ(role.QuickSlots[2].ItemId, 0) << "no doll on the bar: the slot is emptied";
  EXPECT_TRUE(Sent().empty());
}

// While gathering (mode 22) a press elsewhere stops the own character and,
// unless the tool in hand fits the spot under the mouse, the work (whatever
// the running work's kind: a press beside the tree ends the cutting); the
// control bar's buttons and the message log still take their presses.
TEST_F(CursorActionsTest, APressDuringResourceWorkStopsTheWorkUnlessTheToolFitsTheSpot) {
  TTev_Work work;
  TTev_Work* savedWork = GatheringWork;
  GatheringWork = &work;
  TTev_Draw ground;
  TTev_Draw* savedGround = GroundMap;
  GroundMap = &ground;
  const struct {
    int32_t spot;  // the work kind under the mouse (-1 none)
    int32_t tool;
    bool stops;
  } cases[] = {{1, 45010, false}, {2, 45010, true}, {4, 45214, false}, {-1, 45010, true}, {0, 45010, true}};
  for (const auto& c : cases) {
    // The running work is the tool's own: only the spot decides.
    work.ShownKind = c.tool == 45214 ? 4 : 1;
    ground.WorkKindUnderMouse = c.spot;
    role.WorkItemId = c.tool;
    scene.WorkRunning = 1;
    cursor.SetMode(22);
    handler.MouseDown(0, 0, 300, 200);
    handler.MouseUp(0, 0, 300, 200);
    EXPECT_EQ(cursor.Mode, c.stops ? 0 : 22) << c.spot << " " << c.tool;
    EXPECT_EQ(scene.WorkRunning, c.stops ? 0 : 1) << c.spot << " " << c.tool;
  }
  GroundMap = savedGround;
  GatheringWork = savedWork;
}

// An invitation waiting for its answer refuses presses on the ground.
TEST_F(CursorActionsTest, AWaitingInvitationRefusesGroundPresses) {
  role.AwaitingPartner = 1;
  SceneInputOfGame.WorldPress(0, 300, 200);
  EXPECT_EQ(Notices(), Strings{"稍待对方回应"});
  EXPECT_TRUE(Sent().empty());
}

// A press during a timed action: the message log takes it; in the plain
// case the advanced skill's pending work is dropped and the action goes on
// (only mode 88 ends by a press).
TEST_F(CursorActionsTest, APressDuringATimedActionEndsItOnlyWhereTheActionAllows) {
  Tqel_HighLevelSkill skill;
  AdvancedSkillState = &skill;
  scene.WorkRunning = 1;
  for (int32_t mode : {40, 88}) {
    skill.PendingWorkValue = 5;
    cursor.Busy = 1;
    cursor.Mode = mode;
    handler.MouseDown(0, 0, 300, 200);
    handler.MouseUp(0, 0, 300, 200);
    EXPECT_EQ(skill.PendingWorkValue, 0) << mode;
    EXPECT_EQ(cursor.Busy, mode == 88 ? 0 : 1) << mode;
  }
  // Nothing here ends it by time: the press does.
  scene.WorkRunning = 0;
  cursor.Busy = 1;
  cursor.Mode = 40;
  handler.MouseDown(0, 0, 300, 200);
  handler.MouseUp(0, 0, 300, 200);
  EXPECT_EQ(cursor.Busy, 0);
  // A pending server confirmation: the press answers the box.
  cursor.Busy = 1;
  cursor.Locked = 1;
  bool answered = false;
  confirm->AskWithTag(0, "?", [&](DialogContext, bool ok, int32_t) { answered = ok; }, nullptr);
  confirm->Visible = 1;
  handler.MouseDown(0, 0, 300, 200);
  handler.MouseUp(0, 0, 300, 200);
  EXPECT_TRUE(answered);
  cursor.Locked = 0;
}

// Taking a remembered mode up again empties its quick slot only when the
// slot belongs to the shortcut page shown; cancelling the boarding cursor
// shows the invitation again.
TEST_F(CursorActionsTest, RestoringAModeEmptiesOnlyTheShownPagesSlotAndBoardingComesBack) {
  const struct {
    uint8_t page;
    int16_t shown;
    bool emptied;
  } cases[] = {{3, 3, true}, {2, 3, false}, {1, 1, true}};
  for (const auto& c : cases) {
    role.QuickSlots[2] = QuickItemSlot{};
    role.QuickSlots[2].ItemId = 45007;
    role.QuickSlots[2].Page = c.page;
    settings.ShortcutPageNumber = c.shown;
    cursor.SetMode(0);
    cursor.RememberedMode = 20;
    cursor.QuickSlot = 2;
    cursor.RestoreMode();
    EXPECT_EQ(cursor.Mode, 20);
    EXPECT_EQ(role.QuickSlots[2].ItemId == 0, c.emptied) << "page " << int(c.page) << " shown " << c.shown;
  }
  cursor.QuickSlot = 255;
  cursor.SetMode(0);
  TMir_InvitManGetOnShip invite;
  InviteAboardWindow = &invite;
  handler.AddForm(&invite);
  cursor.SetMode(6);
  cursor.CancelClickAction();
  handler.ApplyDeferred();
  EXPECT_EQ(invite.Visible, 1);
  EXPECT_EQ(cursor.Mode, 0);
  handler.RemoveForm(&invite);
  InviteAboardWindow = nullptr;
}

}  // namespace
