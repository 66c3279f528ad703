// From start-up to the game stage, headless, against the demo test server in
// the same process: a new account sets its passwords and creates a
// character; a known account enters at once. Frames advance a fake clock by
// 20 ms; polls wait for socket events only.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <typeinfo>
#include <vector>

#include "res/gk_file.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_textinputform.h"
#include "app/gk_game.h"
#include "autopanel/tform3.h"
#include "demo_advanced_skills.h"
#include "demo_advanced_skill_answers.h"
#include "demo_choices.h"
#include "demo_life_skills.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_gunbulletloaded.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/arts/qel_permitworkerform.h"
#include "features/arts/qel_radar.h"
#include "features/events/mir_stitchqa.h"
#include "games/lotto/lottery_windows.h"
#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "res/frame_now.h"
#include "ui/mir_form.h"
#include "ui/mir_grid.h"
#include "windows/item_use.h"
#include "demo_autopanel.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "battle/bx_fighter_draw.h"
#include "battle/battle_grid.h"
#include "battle_panels.h"
#include "demo_battle.h"
#include "demo_famous_answers.h"
#include "world/map/vrn_scenehandle.h"
#include "net/ping.h"
#include "chars/gk_man.h"
#include "chars/mainrole.h"
#include "demo.h"
#include "demo_labels.h"
#include "demo_npcs.h"
#include "demo_districts.h"
#include "demo_holy_forge.h"
#include "demo_home_door.h"
#include "building_files.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "demo_stall_trade.h"
#include "features/housing/trade/vrn_playertradehandle.h"
#include "demo_scene.h"
#include "demo_teleport.h"
#include "scene_map.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "chars/gk_role.h"
#include "chars/recording_blitter.h"
#include "res/const_texts.h"
#include "ui/gk_menuhandler.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/pets/vy_petforms.h"
#include "features/pets/vy_petstoreform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_monthcardform3.h"
#include "windows/vrn_gmform.h"
#include "ui/gk_editor.h"
#include "net/key_schedule.h"
#include "net/race_course_table.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/display.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "platform/termination.h"
#include "res/filelog.h"
#include "script.h"
#include "demo_item_answers.h"
#include "world/map/gk_gditemmanager.h"
#include "art_files.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_mapctrl.h"
#include "demo_lying_things.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/vy_pet.h"
#include "demo_life.h"
#include "demo_cross_server.h"
#include "demo_cross_server_answers.h"
#include "features/events/dov_pxq.h"
#include "features/events/pxq_tables.h"
#include "features/events/dov_pop5.h"
#include "demo_games.h"
#include "demo_pets.h"
#include "demo_pet_merchant.h"
#include "demo_pet_window.h"
#include "demo_pet_answers.h"
#include "demo_pet_store_answers.h"
#include "demo_npcs.h"
#include "games/hitlight.h"
#include "games/vrn_catchmanhandle.h"
#include "games/tz_flapfly.h"
#include "demo_action_games.h"
#include "stage/scene_input.h"
#include "windows/gk_talkform.h"
#include "features/family/mir_childmanager.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "demo_bank_mall.h"
#include "ui/gk_textinputform.h"
#include "games/vrn_dicehandle.h"
#include "windows/gk_commandform.h"
#include "windows/wyl_store.h"
#include "windows/wyl_itemimage.h"
#include "ui/wyl_tabbutton.h"
#include "ui/wyl_addbutton.h"
#include "ui/wyl_showbar.h"
#include "chars/gk_player.h"
#include "ui/vy_textinputform.h"
#include "windows/vy_giveflowerform.h"
#include "windows/tev_store.h"
#include "windows/tev_store_form.h"
#include "world/map/tev_eventpack.h"
#include "world/map/tev_objarray.h"
#include "res/hover_slot.h"
#include "windows/gk_noteform.h"
#include "demo_items.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_itemimage.h"
#include "windows/gk_sysbutton.h"
#include "windows/gk_infoform.h"
#include "windows/gk_wugonform.h"
#include "res/const_texts.h"
#include "ui/gk_label.h"
#include "demo_role.h"
#include "windows/gk_noteform.h"
#include "stage/gk_darkcodeform.h"
#include "stage/gk_loginform.h"
#include "stage/gk_newroleform.h"
#include "stage/gk_stagectrl.h"
#include "support/bmp_file.h"
#include "event_files.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "support/walk_document.h"
#include "features/ships/ship_windows.h"
#include "request_layouts.h"
#include "windows/mir_cartticket.h"
#include "world/overlays/qel_movingpics.h"
#include "games/casino/wyl_sharkmenu.h"
#include "features/housing/trade/vrn_playertradeitemform.h"
#include "test_server.h"
#include "flood.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "res/filelog.h"
#include "res/gk_cachepicdb.h"
#include "ui/gk_addbutton.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_messageform.h"
#include "ui/mir_billboard.h"
#include "ui/widget_pics.h"
#include "world/gk_scenectrl.h"
#include "world/ground/flashpicmanager.h"
#include "world/ground/tev_draw.h"
#include "world/map/vrn_scenehandle.h"
#include "world/map/gk_mapctrl.h"
#include "res/gk_memsur.h"
#include "demo_vexa.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "demo_master.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/mir_buildlight.h"
#include "ui/gk_okcancelform.h"
#include "windows/mir_mainwugon.h"
#include "windows/vrn_kfmanager.h"
#include "demo_families.h"
#include "demo_stable.h"
#include "demo_farm.h"
#include "widget_pictures.h"
#include "features/orgs/race_windows.h"
#include "features/housing/qel_homeattform.h"
#include "features/orgs/org_windows.h"
#include "features/growth/tb_setbackmusicform.h"
#include "features/growth/dov_exchangepoint.h"
#include "features/growth/dov_okcancelform.h"
#include "ui/gk_addbutton.h"
#include "windows/vy_purelistform.h"
#include "windows/wyl_logoutstudy.h"
#include "games/wyl_normalform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/vrn_delskillform.h"
#include "features/family/family_windows.h"
#include "demo_wedding.h"
#include "demo_race_steward.h"
#include "features/pets/gk_horseforms.h"
#include "ui/byte_packers.h"

namespace fs = std::filesystem;

namespace {

// A fake clock that can also move on every reading: the flood test lets each
// look at the clock cost a millisecond, so the work a frame does shows as
// time spent and the frame's budget can be checked without a wall clock.
class WorkClock : public FakeClock {
 public:
  using FakeClock::FakeClock;
  uint64_t PerRead = 0;
  uint64_t MonotonicMs() override {
    const uint64_t now = FakeClock::MonotonicMs();
    SetMonotonic(now + PerRead);
    return now;
  }
  uint64_t Peek() { return FakeClock::MonotonicMs(); }
};

// Whether a player may stand at the map point: its walk cell is open and no
// map object's area holds it.
bool FreeStandingPoint(int32_t x, int32_t y) {
  if (GroundMap == nullptr || GroundMap->IsBlocked(x / 16, y / 16)) return false;
  for (const TTev_Object& o : MapObjects->Slots)
    if (o.Used() && o.Contains(x, y)) return false;
  return true;
}

Tgk_NPC* NpcHere(uint16_t id);
void ClickThroughTheWindow(int32_t x, int32_t y);
bool CloseControlOf(const Tgk_GrBasic& w, int32_t& x, int32_t& y);

// The map object of that name on the current map, or null.
const TTev_Object* MapObjectNamed(const std::string& name) {
  for (const TTev_Object& o : MapObjects->Slots)
    if (o.Used() && o.Name == name) return &o;
  return nullptr;
}

class LoginToGameTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kPack1 = kDemoPack1Size;
  static constexpr uint64_t kPack2 = kDemoPack2Size;

  void SetUp() override {
    // Each run starts as a fresh program does, on the zero key.
    savedKey_ = KeyScheduleOutputs;
    KeyScheduleOutputs = KeyScheduleState{};
    CopyDemoFolder(dir_.path() / "data", kPack1, kPack2);
    savedCwd_ = fs::current_path();
    fs::current_path(dir_.path());
    savedLocale_ = SimplifiedLocaleAtStart;
    SimplifiedLocaleAtStart = true;
    sink_ = std::make_unique<ScopedMessageSink>([this](const std::string& t) { messages_.push_back(t); });
    server_ = std::make_unique<testserver::TestServer>();
    server_->OnLine = [this](const std::string& line) { serverLines_.push_back(line); };
    StartClient();
  }
  void TearDown() override {
    StopClient();
    server_.reset();
    sink_.reset();
    SimplifiedLocaleAtStart = savedLocale_;
    fs::current_path(savedCwd_);
    KeyScheduleOutputs = savedKey_;
  }

  // Starts the client on the data folder and the server, past the splash
  // picture to the login window, as a fresh program does.
  void StartClient() {
    KeyScheduleOutputs = KeyScheduleState{};
    Form1 = new TForm1();
    Form1->OpenDisplay = false;
    Form1->MinPackSize1 = kPack1;
    Form1->MinPackSize2 = kPack2;
    const std::vector<std::string> args = {"-datadir", (dir_.path() / "data").string(), "-lsname", "East",
                                           "-gwsname", "Gate", "-gwsip", "127.0.0.1", "-gwsport",
                                           std::to_string(server_->Port())};
    UnitStart(args, Form1->ProgramFile);
    ASSERT_TRUE(Form1->FormCreate(args)) << (messages_.empty() ? "" : messages_[0]);
    Form1->DXTimer1Timer();
    Form1->ForwardInput({InputKind::KeyDown, 32, 0});  // past the splash
    ASSERT_EQ(GameStage->Stage, 1);
  }
  // Ends the client as closing its window does; the server runs on.
  void StopClient() {
    // A game master's login switches these program-wide bytes on.
    GameMasterMode = 0;
    PrivilegedAccount = 0;
    TestServerFlag = 0;
    if (Form1 != nullptr) {
      Form1->FormDestroy();
      delete Form1;
      Form1 = nullptr;
    }
    UnitEnd();
  }
  // Closes the client and starts it again on the same server, as a player
  // does to log in anew; it waits at the login window.
  void RestartClient() {
    StopClient();
    KeyScheduleOutputs = KeyScheduleState{};
    StartClient();
  }
  // Runs frames (the server answering as the demo does) until pred holds.
  // pollMs is how long each frame waits for the sockets; idle stretches of
  // game time pass with 0 and a short wait afterwards collects what is late.
  // stepMs is the game time a frame advances: long idle stretches take
  // bigger steps so that they do not draw thousands of frames.
  template <class Pred>
  bool RunUntil(Pred pred, int frames = 500, int pollMs = 2, int stepMs = 20) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      server_->Poll(pollMs);
      while (auto r = server_->TakeRequest()) {
        types_.push_back(r->type);
        requests_.push_back(r->message);
        if (r->type == 20) changeRequest_ = r->message;
        testserver::DemoRespond(*server_, *r, demo_);
      }
      testserver::DemoRoleTick(*server_, demo_, clock_.Peek());
      testserver::StepDemoPetErrands(*server_, demo_, clock_.Peek());
      if (life_ != nullptr) life_->Step(*server_, clock_.Peek());
      server_->Poll(0);
      if (GameLink != nullptr) GameLink->PollEvents(pollMs);
      clock_.Advance(stepMs);
      Form1->DXTimer1Timer();
    }
    return pred();
  }
  // Moves the mouse over an NPC's figure (it may stroll, so its place is
  // read again for every try) until the drawn frame finds it under the
  // mouse; the screen point in x, y.
  // An NPC out of view is walked to first: the player stops beside its
  // stand, as a player does.
  bool PointAtNpc(Tgk_NPC& npc, int32_t& x, int32_t& y, bool mayWalk = true) {
    for (int pass = 0; pass < (mayWalk ? 2 : 1); ++pass) {
      for (int32_t up : {30, 45, 15, 60, 5}) {
        x = npc.X - MapView->OriginX;
        y = npc.Y - up - MapView->OriginY;
        Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
        RunUntil([] { return false; }, 1, 0);
        if (GameMenuHandler->Hover() == static_cast<HoverObject*>(&npc)) return true;
      }
      if (pass == 1 || GroundMap == nullptr || MapObjects == nullptr) break;
      bool walked = false;
      for (const auto& [dx, dy] : {std::pair{0, 40}, {0, -40}, {-40, 0}, {40, 0}})
        if (!walked && FreeStandingPoint(npc.HomeX + dx, npc.HomeY + dy)) walked = WalkTo(npc.HomeX + dx, npc.HomeY + dy);
      if (!walked) break;
    }
    return false;
  }
  // Closes the ranking board that greets a player on the demo map, with the
  // mouse on its close button, as a player does.
  void CloseRankingBoard() {
    for (const InputEvent& e : {InputEvent{InputKind::MouseMove, 0, 0, 0, 674, 121, 0},
                                InputEvent{InputKind::MouseDown, 0, 0, 0, 674, 121, 0},
                                InputEvent{InputKind::MouseUp, 0, 0, 0, 674, 121, 0}}) {
      Form1->ForwardInput(e);
      RunUntil([] { return false; }, 2, 0);
    }
  }
  // Moves the mouse over the first cell, in the order of the steps from the
  // own fighter, that is marked for moving and has no window over it; row
  // stays -1 when there is none.
  void HoverFreeMarkedCell(TBX_Fight& f, std::initializer_list<std::pair<int32_t, int32_t>> steps, int32_t& row,
                           int32_t& column, int32_t& x, int32_t& y) {
    const Human& own = f.Own();
    for (const auto& [dr, dc] : steps) {
      const int32_t r = own.Row + dr, c = own.Column + dc;
      if (r < 0 || c < 0 || r > f.GridExtent || c > f.GridExtent || f.Cell(r, c).MoveMark == 0) continue;
      CellToScreen(r, c, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, x, y);
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
      RunUntil([] { return false; }, 1, 0);
      if (GameMenuHandler->Hover() != nullptr || f.HoverRow != r || f.HoverColumn != c) continue;
      row = r;
      column = c;
      return;
    }
  }
  // The request types in the server's own output lines, in order.
  // The requests up to the role request; the game stage's own requests
  // follow it.
  std::vector<int> UpToRoleRequest(std::vector<int> types) const {
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] == 25) {
        types.resize(i + 1);
        break;
      }
    return types;
  }
  std::vector<int> ServerOutputTypes() const {
    std::vector<int> types;
    for (const auto& line : serverLines_) {
      const size_t at = line.find("recv type=");
      if (at != std::string::npos) types.push_back(std::stoi(line.substr(at + 10)));
    }
    return types;
  }

  // Runs a frame, noting every object the own character stood in.
  void WatchedFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      RunUntil([] { return false; }, 1, 0);
      Note();
    }
  }
  void Note() {
    for (int32_t slot : GameScene->TouchedSlots) {
      const TTev_Object& o = MapObjects->Slots[static_cast<size_t>(slot)];
      const Tgk_Man& own = MapCharacters->OwnCharacter();
      stoodIn_.insert(o.Name + " at " + std::to_string(own.X) + "," + std::to_string(own.Y));
    }
  }
  // Walks to the map point as a player does, in clicks within the view: the
  // free walk cells from here to there are searched, and each click goes at
  // most 240 pixels along that way; true on arrival.
  bool WalkTo(int32_t x, int32_t y) {
    Tgk_Man& own = MapCharacters->OwnCharacter();
    if (GroundMap == nullptr || GroundMap->Width <= 0) return false;
    const int32_t cols = GroundMap->Width * 3, rows = GroundMap->Height * 3;
    std::vector<const TTev_Object*> used;
    for (const TTev_Object& o : MapObjects->Slots)
      if (o.Used()) used.push_back(&o);
    std::vector<int8_t> open_(static_cast<size_t>(cols) * rows, -1);
    const auto free = [&](int32_t c, int32_t r) {
      if (c < 0 || r < 0 || c >= cols || r >= rows) return false;
      int8_t& known = open_[static_cast<size_t>(r) * cols + c];
      if (known < 0) {
        known = GroundMap->IsBlocked(c, r) ? 0 : 1;
        for (const TTev_Object* o : used)
          if (known == 1 && o->Contains(c * 16 + 8, r * 16 + 8)) known = 0;
      }
      return known == 1;
    };
    for (int leg = 0; leg < 60; ++leg) {
      if (own.X == x && own.Y == y) return true;
      // The way back from the goal, cell by cell.
      std::vector<int32_t> from(static_cast<size_t>(cols) * rows, -1);
      const int32_t start = (own.Y / 16) * cols + own.X / 16, goal = (y / 16) * cols + x / 16;
      std::vector<int32_t> open{goal};
      from[static_cast<size_t>(goal)] = goal;
      for (size_t i = 0; i < open.size() && from[static_cast<size_t>(start)] < 0; ++i) {
        const int32_t c = open[i] % cols, r = open[i] / cols;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int32_t n = (r + dr) * cols + c + dc;
          if (!free(c + dc, r + dr) && n != start) continue;
          if (from[static_cast<size_t>(n)] >= 0) continue;
          from[static_cast<size_t>(n)] = open[i];
          open.push_back(n);
        }
      }
      if (from[static_cast<size_t>(start)] < 0) return false;
      // The furthest point of the way within reach of one click and in a
      // straight line over free cells from here (a diagonal step past a
      // blocked corner stops the walker).
      const auto straight = [&](int32_t tx, int32_t ty) {
        const int32_t steps = std::max(std::abs(tx - own.X), std::abs(ty - own.Y)) / 4 + 1;
        int32_t pc = own.X / 16, pr = own.Y / 16;
        for (int32_t k = 1; k <= steps; ++k) {
          const int32_t px = own.X + (tx - own.X) * k / steps, py = own.Y + (ty - own.Y) * k / steps;
          const int32_t c = px / 16, r = py / 16;
          if (r * cols + c != start && !free(c, r)) return false;
          if (c != pc && r != pr && (!free(pc, r) || !free(c, pr))) return false;
          pc = c;
          pr = r;
        }
        return true;
      };
      int32_t gx = -1, gy = -1;
      for (int32_t at = from[static_cast<size_t>(start)];; at = from[static_cast<size_t>(at)]) {
        const int32_t cx = at == goal ? x : (at % cols) * 16 + 8, cy = at == goal ? y : (at / cols) * 16 + 8;
        if (std::abs(cx - own.X) > 240 || std::abs(cy - own.Y) > 240) break;
        if (straight(cx, cy)) {
          gx = cx;
          gy = cy;
        }
        if (at == goal) break;
      }
      if (gx < 0) {
        const int32_t next = from[static_cast<size_t>(start)];
        gx = next == goal ? x : (next % cols) * 16 + 8;
        gy = next == goal ? y : (next / cols) * 16 + 8;
      }
      MapCharacters->ClickWalkGroundMap(gx, gy);
      if (std::getenv("QZ_WALK_TRACE") != nullptr)
        std::fprintf(stderr, "walk leg %d: at %d,%d click %d,%d\n", leg, own.X, own.Y, gx, gy);
      for (int i = 0; i < 400; ++i) {
        RunUntil([] { return false; }, 1, 0);
        Note();
        if (MapCharacters->PathState == -1 && own.Action == 0 && own.X == gx && own.Y == gy) break;
        if (MapCharacters->PathState == -1 && own.Action == 0 && i > 30) break;
      }
    }
    return own.X == x && own.Y == y;
  }
  // Walks through the door at the cell into the map behind it, as a player
  // does: up to the cell below it, then one step onto the door.
  bool ThroughDoor(int32_t cx, int32_t cy, uint16_t to) {
    if (!WalkTo(cx * 48 + 24, (cy + 1) * 48 + 24)) return false;
    RunUntil([] { return false; }, 5, 0);
    MapCharacters->ClickWalkGroundMap(cx * 48 + 24, cy * 48 + 24);
    return RunUntil([to] { return GameScene->MapNumber == to && GameScene->AwaitSceneReady == 0; }, 400, 1);
  }
  // Takes the player from the village or a district to the demo map the
  // service stands on, through the doors; true when there (a map the demo
  // world does not hold is left to the caller).
  bool EnterMapOf(const databuilder::DemoPlace& place) {
    if (place.Map == 0 || GameScene == nullptr || GameScene->MapNumber == place.Map) return true;
    if (GameScene->MapNumber != 1000 && !testserver::IsDemoTownMap(GameScene->MapNumber)) return false;
    if (GameScene->MapNumber != 1000 &&
        !ThroughDoor(databuilder::kDemoDistrictBackX, databuilder::kDemoDistrictBackY, 1000))
      return false;
    for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts())
      if (d.Map == place.Map) return ThroughDoor(d.DoorX, d.DoorY, d.Map);
    return place.Map == 1000;
  }
  // Walks up beside the NPC's stand (a free point of a few around it, the
  // next one where the own figure hides the NPC's) and clicks it, after the
  // NPC's double-click guard; false when no way or no point at its figure
  // is found.
  bool ClickNpcFromBeside(uint16_t id) {
    Tgk_NPC* npc = DemoNpc(id);
    return npc != nullptr && ClickNpcFromBeside(*npc);
  }
  // The same for an NPC of the current map (two may share an id).
  bool ClickNpcFromBeside(Tgk_NPC& person) {
    Tgk_NPC* npc = &person;
    for (const auto& [dx, dy] : {std::pair{0, 40}, {0, -40}, {-40, 0}, {40, 0}, {0, 88}, {-88, 0}, {88, 0}}) {
      if (!FreeStandingPoint(npc->HomeX + dx, npc->HomeY + dy) || !WalkTo(npc->HomeX + dx, npc->HomeY + dy)) continue;
      RunUntil([] { return false; }, 45, 0);
      int32_t x = 0, y = 0;
      if (!PointAtNpc(*npc, x, y, false)) continue;
      ClickThroughTheWindow(x, y);
      return true;
    }
    return false;
  }
  // The service of that name, on its own map, clicked from beside it.
  bool ClickNamedFromBeside(const char* name) {
    if (!EnterMapOf(databuilder::DemoPlaceOf(name))) return false;
    const TTev_Object* o = MapObjectNamed(name);
    return o != nullptr && ClickNpcFromBeside(static_cast<uint16_t>(o->Id));
  }
  // Puts away the top shown window not in `before` as a player does: a
  // press on its close control, on a text page without one (it pages on);
  // any other window without one is hidden.
  void PutAwayTopWindow(const std::set<Tgk_GrBasic*>& before) {
    for (int32_t i = GameMenuHandler->Forms.Count() - 1; i >= 0; --i) {
      Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i);
      // The talk window may have been shown before by a late word of the
      // server: its pages go on all the same.
      const bool talk = f == static_cast<Tgk_GrBasic*>(TalkWindow);
      if (f == nullptr || f->Visible == 0 || (before.count(f) != 0 && !talk)) continue;
      int32_t x = 0, y = 0;
      if (f == static_cast<Tgk_GrBasic*>(TalkWindow)) {
        // Its pages go on (and end) at the arrow shown.
        Tgk_Button* arrow = TalkWindow->UpperArrow != nullptr && TalkWindow->UpperArrow->Visible != 0
                                ? TalkWindow->UpperArrow
                                : TalkWindow->LowerArrow;
        if (arrow == nullptr || arrow->Visible == 0) return;
        const Rect r = arrow->ScreenRect();
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
      } else if (!CloseControlOf(*f, x, y)) {
        GameMenuHandler->ShowForm(dynamic_cast<Tgk_Form*>(f), false);
        return;
      }
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
      RunUntil([] { return false; }, 1, 0);
      ClickThroughTheWindow(x, y);
      // A button acts at its release, a quarter of a second on.
      RunUntil([f] { return f->Visible == 0; }, 20, 0);
      return;
    }
  }
  // Presses the answer of those words of the question shown, with the mouse.
  bool AnswerWith(const char* words) {
    if (!RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; }, 300, 1))
      return false;
    for (int32_t k = 0; k < TalkWindow->AnswerCount; ++k)
      if (TalkWindow->Answers[static_cast<size_t>(k)] == words) {
        RunUntil([] { return false; }, 2, 0);
        const Rect r = TalkWindow->AnswerAreas[static_cast<size_t>(k)];
        const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
        RunUntil([] { return false; }, 1, 0);
        ClickThroughTheWindow(x, y);
        return true;
      }
    return false;
  }
  // The demo NPC with that id, on its own map: the player goes there first.
  Tgk_NPC* DemoNpc(uint16_t id) {
    if (!EnterMapOf(databuilder::DemoPlaceOfId(id))) return nullptr;
    return NpcHere(id);
  }
  int CountOf(uint8_t type, size_t from) const {
    int n = 0;
    for (size_t i = from; i < types_.size(); ++i) n += types_[i] == type ? 1 : 0;
    return n;
  }


  KeyScheduleState savedKey_;
  WorkClock clock_{5000000};
  ScopedClock scoped_{clock_};
  TempDir dir_;
  fs::path savedCwd_;
  bool savedLocale_ = false;
  std::vector<std::string> messages_;
  std::unique_ptr<ScopedMessageSink> sink_;
  std::unique_ptr<testserver::TestServer> server_;
  testserver::DemoState demo_;
  std::vector<std::string> serverLines_;
  std::vector<int> types_;
  std::vector<std::string> requests_;  // whole messages, type byte first
  std::string changeRequest_;
  // The demo's timed life (walkers, party, children) when a test lets it run.
  std::unique_ptr<testserver::DemoLife> life_;
  // The objects the own character stood in while a walk was watched.
  std::set<std::string> stoodIn_;
  std::vector<uint64_t> keepAliveAt_;  // clock of each keep-alive the server read
};

// What the login window's button does with typed texts.
void TypeAndPressLogin(const std::string& account, const std::string& password) {
  Tgk_LoginForm& login = *GameStage->LoginWindow;
  login.AccountEditor->Text = account;
  login.PasswordEditor->Text = password;
  login.Login();
}

TEST_F(LoginToGameTest, ANewAccountSetsItsPasswordsCreatesACharacterAndEntersTheGame) {
  TypeAndPressLogin("newhero", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->DarkCodeWindow != nullptr && GameStage->DarkCodeWindow->Visible; }));
  EXPECT_EQ(GameStage->FirstPasswordMode, 1);
  Tgk_DarkCodeForm& codes = *GameStage->DarkCodeWindow;
  codes.Editors[0]->Text = "newpass1";
  codes.Editors[1]->Text = "newpass1";
  codes.Editors[2]->Text = "darkcode";
  codes.Editors[3]->Text = "darkcode";
  codes.Confirm();
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageCharacter; }));
  ASSERT_NE(GameStage->NewRoleWindow, nullptr);
  Tgk_NewRoleForm& role = *GameStage->NewRoleWindow;
  // Everything through the input hooks, as a player does it: the map, the
  // name, Tab, the nickname, the plus buttons, the sex and create.
  auto click = [this](int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1);  // a drawn frame finds the hover
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 14);  // past the push buttons' pressed look
  };
  auto clickOn = [&click](const Tgk_GrBasic* w) {
    const Rect r = w->ScreenRect();
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  auto type = [](const std::string& text) {
    for (char c : text) Form1->ForwardInput({InputKind::KeyPress, 0, 0, 0, 0, 0, static_cast<uint8_t>(c)});
  };
  RunUntil([] { return false; }, 2);
  click(742, 87);
  EXPECT_EQ(role.MapMode, 0);
  EXPECT_EQ(role.Birthplace, 2802);
  type("hero");
  Form1->ForwardInput({InputKind::KeyDown, 9, 0, 0, 0, 0, 0});  // Tab
  type("brave");
  EXPECT_EQ(role.Name(), "hero");
  EXPECT_EQ(role.Nickname(), "brave");
  for (int i = 0; i < 100 && role.FreePoints > 0; ++i) clickOn(role.PlusButtons[role.FreePoints % 7]);
  EXPECT_EQ(role.FreePoints, 0);
  clickOn(role.FemaleButton);
  EXPECT_EQ(role.FigureA, 128);
  clickOn(role.CreateButton);
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(UpToRoleRequest(types_), (std::vector<int>{1, 88, 20, 32, 24, 25}));
  EXPECT_EQ(ServerOutputTypes(), types_);
  // The password change carries the login password, then the new texts.
  EXPECT_EQ(changeRequest_.substr(0, 10), std::string("\x14\x07\x00" "secret1", 10));
  ASSERT_NE(MapCharacters, nullptr);
  EXPECT_EQ(MapCharacters->OwnCharacter().GetName(), "hero");
  EXPECT_EQ(MapCharacters->OwnCharacter().Id, testserver::DemoOwnId);
  // The woman created is the figure on the map and in the role.
  ASSERT_NE(OwnRole, nullptr);
  EXPECT_EQ(OwnRole->Figure, 128);
  EXPECT_EQ(OwnRole->Sex, 2);
  EXPECT_EQ(MapCharacters->OwnCharacter().GetFigure(), 128);
  ASSERT_NE(GameScene, nullptr);
  EXPECT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
  EXPECT_TRUE(GameStage->KeptPassword.empty()) << "the login password is wiped once used";
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The creation window shows the demo figure, animated, in its default
// clothing, for either sex.
TEST_F(LoginToGameTest, TheCreationWindowShowsTheDemoFigureInItsClothing) {
  TypeAndPressLogin("newfigure", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->DarkCodeWindow != nullptr && GameStage->DarkCodeWindow->Visible; }));
  Tgk_DarkCodeForm& codes = *GameStage->DarkCodeWindow;
  for (int i = 0; i < 4; ++i) codes.Editors[i]->Text = i < 2 ? "newpass1" : "darkcode";
  codes.Confirm();
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageCharacter; }));
  Tgk_NewRoleForm& role = *GameStage->NewRoleWindow;
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 742, 87, 0});
  RunUntil([] { return false; }, 1);
  Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, 742, 87, 0});
  Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, 742, 87, 0});
  ASSERT_EQ(role.MapMode, 0);
  // The clothing's default colouring (blue) around the figure's place.
  constexpr uint16_t kCloth = (50 >> 3) << 11 | (80 >> 2) << 5 | (170 >> 3);
  auto figure = [] {
    std::vector<uint16_t> px;
    for (int y = Tgk_NewRoleForm::FigureY - 120; y < Tgk_NewRoleForm::FigureY + 20; ++y)
      for (int x = Tgk_NewRoleForm::FigureX - 60; x < Tgk_NewRoleForm::FigureX + 60; ++x)
        px.push_back(Form1->BackSurface->Pixel(x, y));
    return px;
  };
  for (int sex = 0; sex < 2; ++sex) {
    RunUntil([] { return false; }, 2);
    const std::vector<uint16_t> first = figure();
    EXPECT_GT(std::count(first.begin(), first.end(), kCloth), 100) << "sex " << sex;
    bool moved = false;
    for (int i = 0; i < 20 && !moved; ++i) {
      RunUntil([] { return false; }, 5);
      moved = figure() != first;
    }
    EXPECT_TRUE(moved) << "sex " << sex;
    if (const char* path = std::getenv("QZ_NEW_ROLE_BMP")) {
      EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, std::string(path) + (sex == 0 ? "-male.bmp" : "-female.bmp")));
    }
    if (sex == 0) role.ChooseFemale();
  }
}

TEST_F(LoginToGameTest, AKnownAccountGoesStraightIntoTheGame) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }))
      << types_.size() << " requests; " << (serverLines_.empty() ? "" : serverLines_.back()) << " "
      << (server_->FrameErrors().empty() ? "" : server_->FrameErrors()[0]);
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(UpToRoleRequest(types_), (std::vector<int>{1, 116, 116, 24, 25}));
  EXPECT_EQ(ServerOutputTypes(), types_);
  EXPECT_EQ(GameStage->KeepBackgroundOff, 1);
  ASSERT_NE(GameScene, nullptr);
  EXPECT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
  EXPECT_EQ(MapCharacters->OwnCharacter().GetName(), "demo");
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The server runs on between runs of the client: a woman created by a new
// account in the first run leaves a known account of the next its own man of
// figure 1, and she comes back as herself when her account logs in again.
TEST_F(LoginToGameTest, ACreatedWomanStaysHersAndLeavesAKnownAccountItsMan) {
  TypeAndPressLogin("newlady", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->DarkCodeWindow != nullptr && GameStage->DarkCodeWindow->Visible; }));
  Tgk_DarkCodeForm& codes = *GameStage->DarkCodeWindow;
  for (size_t i = 0; i < 4; ++i) codes.Editors[i]->Text = i < 2 ? "newpass1" : "darkcode";
  codes.Confirm();
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageCharacter; }));
  Tgk_NewRoleForm& role = *GameStage->NewRoleWindow;
  role.NameEditor->Text = "lady";
  role.NicknameEditor->Text = "fair";
  for (int i = 0; i < 100 && role.FreePoints > 0; ++i) role.AddPoint(role.FreePoints % 7);
  role.FemaleButton->OnClick();
  role.CreateButton->OnClick();
  const struct {
    const char* account;
    const char* name;
    int figure, sex;
  } runs[] = {{"newlady", "lady", 128, 2}, {"demo1", "demo", 1, 1}, {"newlady", "lady", 128, 2}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.account);
    if (&r != &runs[0]) {
      RestartClient();
      TypeAndPressLogin(r.account, "demo12");
    }
    ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame && GameScene->AwaitSceneReady == 0; }));
    RunUntil([] { return false; }, 5);
    ASSERT_NE(OwnRole, nullptr);
    EXPECT_EQ(OwnRole->Figure, r.figure);
    EXPECT_EQ(OwnRole->Sex, r.sex);
    EXPECT_EQ(MapCharacters->OwnCharacter().GetFigure(), r.figure);
    EXPECT_EQ(MapCharacters->OwnCharacter().GetName(), r.name);
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The small elixir panel of the carried 五行内丹, through the main window:
// each button sends its request, which the server prints, except 修炼,
// whose knowledge points no message gives the demo role. 存蓄 spends the
// study points it stores (the server tells the new count), 聚劲 closes the
// panel and, opened again, 卸劲 releases the gathered elixir.
TEST_F(LoginToGameTest, EachButtonOfTheElixirPanelActsAsItsStateAllows) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame && GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 10);
  CloseRankingBoard();
  const auto open = [this] {
    for (int tab = 1; tab <= 4; ++tab)
      for (int32_t i = 0; i < OwnRole->Pages[static_cast<size_t>(tab - 1)].Length; ++i)
        if (OwnRole->Pages[static_cast<size_t>(tab - 1)].Entries[i].ItemId == 37309) {
          UseInventoryEntry(tab, i, 400, 300);
          return RunUntil([] { return SmallWindow != nullptr && SmallWindow->Visible && SmallWindow->InfoShown; }, 100, 1);
        }
    return false;
  };
  const auto press = [this](int tag) {
    const Rect r = SmallWindow->Buttons[static_cast<size_t>(tag - 1)]->ScreenRect();
    const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 2, 0);
    ClickThroughTheWindow(x, y);
    RunUntil([] { return false; }, 20, 1);
  };
  const struct {
    const char* button;
    int tag;
    const char* amount;  // typed into the prompt the button asks, if any
    const char* sent;    // the server's line, or the notice when refused
    bool stays;          // the panel is still open after it
  } cases[] = {
      {"修炼", 1, nullptr, "学识点数不足", true},
      {"存蓄", 2, "100", "quiz: elixir request 31 AF 4 100", true},
      {"聚劲", 3, nullptr, "quiz: elixir request 31 AF 5", false},
      {"卸劲", 4, nullptr, "quiz: elixir request 31 AF 6", false},
  };
  ASSERT_EQ(OwnRole->LearningPoints, 850);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    if (SmallWindow == nullptr) { ASSERT_TRUE(open()); }
    const size_t lines = serverLines_.size(), notices = MessageLog->Notices.size();
    press(c.tag);
    if (c.amount != nullptr) {
      ASSERT_TRUE(SharedTextPrompt != nullptr && SharedTextPrompt->Visible);
      SharedTextPrompt->TextEditor->SetText(c.amount);
      SharedTextPrompt->OkClick();
    }
    RunUntil([] { return false; }, 20, 1);
    const bool printed = std::find(serverLines_.begin() + static_cast<std::ptrdiff_t>(lines), serverLines_.end(),
                                   c.sent) != serverLines_.end();
    const bool noticed = std::any_of(MessageLog->Notices.begin() + static_cast<std::ptrdiff_t>(notices),
                                     MessageLog->Notices.end(), [&c](const auto& n) { return n.Text == c.sent; });
    EXPECT_TRUE(printed || noticed);
    EXPECT_EQ(SmallWindow != nullptr && SmallWindow->Visible, c.stays);
  }
  EXPECT_EQ(OwnRole->LearningPoints, 750) << "the stored study points are spent";
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// A "gm..." account enters as the game master (id 350): its role record
// switches game-master mode and the privileged account on, F9 opens the
// panel, and a command chosen there reaches the server, which prints it.
TEST_F(LoginToGameTest, AGameMasterAccountOpensThePanelWithF9AndItsCommandsReachTheServer) {
  TypeAndPressLogin("gmhero", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  EXPECT_EQ(GameMasterMode, 1);
  EXPECT_EQ(PrivilegedAccount, 1);
  EXPECT_EQ(MapCharacters->OwnCharacter().Id, testserver::DemoGmId);
  Form1->ForwardInput({InputKind::KeyDown, 120, 0});  // F9
  ASSERT_NE(GmPanel, nullptr);
  EXPECT_TRUE(GmPanel->Visible);
  GmPanel->ChooseCommand(16);  // row 17: sent at once
  serverLines_.clear();
  ASSERT_TRUE(RunUntil([this] {
    return std::any_of(serverLines_.begin(), serverLines_.end(),
                       [](const std::string& l) { return l.find("recv type=115") != std::string::npos; });
  }));
}

// A plain account is no game master.
TEST_F(LoginToGameTest, APlainAccountIsNoGameMaster) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  EXPECT_EQ(GameMasterMode, 0);
  EXPECT_EQ(PrivilegedAccount, 0);
  Form1->ForwardInput({InputKind::KeyDown, 120, 0});
  EXPECT_EQ(GmPanel, nullptr);
}

// An account the demo server wants registered gets the real-name window;
// a valid name and number enter the game.
TEST_F(LoginToGameTest, ARealNameAccountRegistersAndEntersTheGame) {
  TypeAndPressLogin("realhero", "secret1");
  ASSERT_TRUE(RunUntil([] { return RealNameWindow != nullptr && RealNameWindow->Visible; }));
  RealNameWindow->NameEditor->SetText("Li Si");
  RealNameWindow->NumberEditor->SetText("110105198001010016");
  RealNameWindow->Submit();
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  EXPECT_EQ(RealNameWindow, nullptr);
  bool printed = false;
  for (const auto& line : serverLines_) printed = printed || line.find("real-name registration (1/1) answered 50") != std::string::npos;
  EXPECT_TRUE(printed);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The demo character arrives with what the server sent: its items on their
// pages, the robe and the spear worn, the record's values; every 10 s the
// server's attribute list and recovery tick move them on.
TEST_F(LoginToGameTest, TheDemoRoleIsWhatTheServerSentAndFollowsItsTicks) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_NE(OwnRole, nullptr);
  const Tgk_Role& role = *OwnRole;
  EXPECT_EQ(role.EssenceMax, testserver::DemoEssenceMax);
  EXPECT_EQ(role.Money, 5000u);
  EXPECT_EQ(role.Strength, 20);
  EXPECT_EQ(role.Morality, 120);
  EXPECT_EQ(role.CountItem(databuilder::DemoSwordItem), 1);
  EXPECT_EQ(role.CountFreeItem(databuilder::DemoPillItem), 3);
  EXPECT_EQ(role.CountItem(databuilder::DemoRobeItem), 0) << "the worn robe left its page";
  EXPECT_EQ(role.WornSlots[2].ItemId, databuilder::DemoRobeItem);
  EXPECT_EQ(role.ItemCount, static_cast<int32_t>(databuilder::DemoCarriedItems().size()) - 1);
  EXPECT_EQ(role.CountItem(34901), 2) << "raw materials on the fourth page";
  EXPECT_EQ(role.MartialArtCount, databuilder::DemoArts().size());
  EXPECT_EQ(role.GetMartialArtLevel(6302), 60);
  EXPECT_EQ(role.PreparedArts[2], 6301) << "the active sword art";
  // The side buttons open the two windows: the inventory on its first tab
  // with the sword in the first slot, the martial arts with every category.
  ASSERT_NE(SideButtons[2], nullptr);
  SideButtons[2]->OnClickTag(2);
  ASSERT_NE(InventoryWindow, nullptr);
  EXPECT_TRUE(InventoryWindow->Visible);
  EXPECT_EQ(InventoryWindow->Layout, 1) << "the waist pack is carried";
  EXPECT_EQ(InventoryWindow->Slots[0]->GetSlotEntry(0).ItemId, databuilder::DemoSwordItem);
  // The worn spear's two stones: the window shows its sun and moon attack.
  EXPECT_EQ(role.WornSlots[5].ItemId, databuilder::DemoSpearItem);
  ASSERT_NE(AdvancedSkillState, nullptr);
  EXPECT_EQ(AdvancedSkillState->SunAttack, databuilder::DemoWornSunAttack);
  EXPECT_EQ(AdvancedSkillState->MoonAttack, databuilder::DemoWornMoonAttack);
  EXPECT_EQ(AdvancedSkillState->StarAttack, 0);
  SideButtons[0]->OnClickTag(0);
  ASSERT_NE(WugonWindow, nullptr);
  EXPECT_TRUE(WugonWindow->Visible);
  EXPECT_FALSE(InventoryWindow->Visible);
  EXPECT_EQ(WugonWindow->CategoryCount, 17);
  EXPECT_EQ(WugonWindow->SelectedList(), 0);
  EXPECT_EQ(WugonWindow->Rows[0]->Text, "刀法6101 30级");
  // Side button 1: the attribute window with the record's values and its
  // one condition, the health map turned "unwell". The sword-casting mastery
  // adds the tenth page, which takes the ninth page's condition lines.
  SideButtons[1]->OnClickTag(1);
  ASSERT_NE(InfoWindow, nullptr);
  EXPECT_TRUE(InfoWindow->Visible);
  EXPECT_FALSE(WugonWindow->Visible);
  EXPECT_EQ(InfoWindow->NameLabel->Caption, "demo");
  EXPECT_EQ(InfoWindow->ValueOf("金钱")->Caption, std::to_string(role.Money));
  EXPECT_EQ(InfoWindow->ValueOf("臂力")->Caption, "20");
  EXPECT_EQ(InfoWindow->ValueOf("善恶度")->Caption, "120");
  EXPECT_EQ(InfoWindow->ValueOf("生日")->Caption, "3月15日");
  EXPECT_EQ(InfoWindow->StatusList, std::vector<int32_t>{testserver::DemoCondition});
  EXPECT_EQ(InfoWindow->LastPage, 10);
  EXPECT_EQ(InfoWindow->StatusLines[0]->Caption, "");
  EXPECT_EQ(InfoWindow->ThirdTierRows[7].caption->Caption, "铸剑");
  EXPECT_EQ(InfoWindow->ThirdTierRows[7].level->Caption, std::to_string(testserver::DemoMasteryLevel[7]));
  EXPECT_EQ(InfoWindow->ThirdTierRows[0].caption->Caption, "") << "experience without a level is not listed";
  InfoWindow->CurrentPage = 9;
  InfoWindow->NextPage();
  EXPECT_EQ(InfoWindow->CurrentPage, 10);
  EXPECT_EQ(role.CountItem(databuilder::DemoBookItem), 1);
  EXPECT_EQ(role.GetBestCommonSkillCode(), 23) << "the third craft at level 35";
  EXPECT_EQ(MapCharacters->OwnCharacter().EvilValue, 120);
  const uint32_t experience = role.Experience;
  ASSERT_TRUE(RunUntil([&role, experience] { return role.Experience != experience; }, 700));
  EXPECT_EQ(role.Experience, experience + 250);
  // The tick's money stands still; nothing is given unasked (a pill every
  // tick would fill the bag).
  ASSERT_TRUE(RunUntil([&role] { return role.Money == testserver::DemoMoneyAt(1); }, 50));
  EXPECT_EQ(role.Money, 5000u);
  EXPECT_EQ(role.CountFreeItem(databuilder::DemoPillItem), 3);
  EXPECT_EQ(std::count_if(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                          [](const auto& n) { return n.Text.rfind("乞讨成功", 0) == 0; }),
            0);
  EXPECT_EQ(std::count_if(serverLines_.begin(), serverLines_.end(),
                          [](const std::string& l) { return l.rfind("sent type=123", 0) == 0; }),
            1);
  EXPECT_EQ(std::count_if(serverLines_.begin(), serverLines_.end(),
                          [](const std::string& l) { return l.rfind("sent type=138 sub=2", 0) == 0; }),
            1);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// A right click on the demo's kill pill in the inventory uses it: the use
// request goes out, the demo server prints it and takes the unit, and the
// pill's effect notice shows. A pill dragged onto a shortcut slot is used by
// a right click there (the same as Alt+1).
TEST_F(LoginToGameTest, ThePillsAreUsedFromTheInventoryAndFromAShortcutSlot) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_NE(OwnRole, nullptr);
  Tgk_Role& role = *OwnRole;
  ASSERT_EQ(role.CountItem(databuilder::DemoKillPillItem), 2);
  SideButtons[2]->OnClickTag(2);
  ASSERT_NE(InventoryWindow, nullptr);
  InventoryWindow->Tag = 3;
  InventoryWindow->RefreshScroll();
  Tgk_ItemImage* pillSlot = nullptr;
  for (Tgk_ItemImage* s : InventoryWindow->Slots)
    if (pillSlot == nullptr && s->GetSlotEntry(s->Tag).ItemId == databuilder::DemoKillPillItem) pillSlot = s;
  ASSERT_NE(pillSlot, nullptr);
  pillSlot->RightMouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return role.CountItem(databuilder::DemoKillPillItem) == 1; }, 100));
  EXPECT_TRUE(MessageLog->IsNoticeQueued("「杀气不减丹」药效开始"));
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(),
                      "demo: use (11): item " + std::to_string(databuilder::DemoKillPillItem) + ", key 0, one unit taken"),
            serverLines_.end());

  // The essence pill dragged onto the first shortcut slot, then used there.
  const int32_t pills = role.CountItem(databuilder::DemoPillItem);
  int32_t at = -1;
  for (int32_t i = 0; i < role.Pages[2].Length; ++i)
    if (role.Pages[2].Entries[i].ItemId == databuilder::DemoPillItem && role.Pages[2].Entries[i].State == 0) at = i;
  ASSERT_GE(at, 0);
  ASSERT_NE(ControlBar, nullptr);
  role.SetQuickSlot(0, 3, at);
  EXPECT_EQ(role.QuickSlots[0].ItemId, databuilder::DemoPillItem);
  ControlBar->ShortcutImageRow[0]->RightMouseDown(0, 0, 0);
  EXPECT_EQ(role.QuickSlots[0].ItemId, 0);
  const std::string used = "demo: use (11): item " + std::to_string(databuilder::DemoPillItem) + ", key 0, one unit taken";
  ASSERT_TRUE(RunUntil([&] { return std::find(serverLines_.begin(), serverLines_.end(), used) != serverLines_.end(); }, 100));
  RunUntil([] { return false; }, 3);
  EXPECT_LE(role.CountItem(databuilder::DemoPillItem), pills) << "the unit taken";
  EXPECT_EQ(std::count(types_.begin(), types_.end(), 11), 2);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The demo book studied from the role goes out as a study request; the demo
// server prints it and answers with the art's next level, which the role
// shows, with the essence left on the notice line.
TEST_F(LoginToGameTest, StudyingTheDemoBookRaisesItsArtLevelByLevel) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_NE(OwnRole, nullptr);
  Tgk_Role& role = *OwnRole;
  ASSERT_EQ(role.CountItem(databuilder::DemoBookItem), 1);
  const auto level = [&role] {
    for (const MartialArtSlot& s : role.MartialArts)
      if (s.ArtId == databuilder::DemoBookArt) return static_cast<int>(s.Level);
    return 0;
  };
  for (int expected = 1; expected <= 2; ++expected) {
    role.StudyBook(databuilder::DemoBookItem, 0, 1);
    ASSERT_TRUE(RunUntil([&] { return level() == expected; }, 100)) << expected;
    EXPECT_EQ(role.LearningPoints, 850 - expected);
    EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(),
                        "study (96): book 35901, art 1001 now at level " + std::to_string(expected)),
              serverLines_.end());
    // The demo names the book's art (罗汉拳).
    const std::string notice = "研读罗汉拳后，目前的精：" + std::to_string(role.Essence);
    EXPECT_TRUE(MessageLog->IsNoticeQueued(notice)) << expected;
  }
  EXPECT_EQ(std::count(types_.begin(), types_.end(), 96), 2);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The same book right-clicked in the inventory window: each click studies
// once (the book stays), and the level the server answers shows.
TEST_F(LoginToGameTest, TheDemoBookIsStudiedFromTheInventoryWindow) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_NE(OwnRole, nullptr);
  Tgk_Role& role = *OwnRole;
  SideButtons[2]->OnClickTag(2);
  ASSERT_NE(InventoryWindow, nullptr);
  InventoryWindow->Tag = 3;
  InventoryWindow->RefreshScroll();
  Tgk_ItemImage* bookSlot = nullptr;
  for (Tgk_ItemImage* s : InventoryWindow->Slots)
    if (bookSlot == nullptr && s->GetSlotEntry(s->Tag).ItemId == databuilder::DemoBookItem) bookSlot = s;
  ASSERT_NE(bookSlot, nullptr);
  const auto level = [&role] {
    for (const MartialArtSlot& s : role.MartialArts)
      if (s.ArtId == databuilder::DemoBookArt) return static_cast<int>(s.Level);
    return 0;
  };
  for (int expected = 1; expected <= 2; ++expected) {
    bookSlot->RightMouseDown(0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return level() == expected; }, 100)) << expected;
  }
  EXPECT_EQ(std::count(types_.begin(), types_.end(), 96), 2);
  EXPECT_EQ(std::count(types_.begin(), types_.end(), 11), 0) << "studying is no use of the book";
  EXPECT_EQ(role.CountItem(databuilder::DemoBookItem), 1);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The own teleport against the demo server: the chosen destination goes
// out as the list kind (153, 34), the server starts the effect (153, 33),
// the ring, the figure and its caption are drawn, and when the burst has
// played the destination goes out once (153, 30); 10 s after the start the
// character is the player's again.
TEST_F(LoginToGameTest, TheOwnTeleportPlaysItsEffectAndSendsItsDestinationOnce) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_NE(OwnRole, nullptr);
  ASSERT_EQ(TravelDestinationNames[4], "传送点5");
  RecordingBlitter rec;
  const size_t from = requests_.size();
  Tgk_Role::OnArtDestinationChosen(OwnRole, true, "传送点5");
  Tgk_Man& own = MapCharacters->OwnCharacter();
  ASSERT_TRUE(RunUntil([&] { return own.ActionState == 5; }, 100));
  EXPECT_EQ(GameMenuHandler->ModalActive, 1);
  ASSERT_TRUE(RunUntil([&] { return OwnRole->TeleportRequestSent != 0; }, 400));
  RunUntil([] { return false; }, 20);
  std::vector<std::string> teleport;
  for (size_t i = from; i < requests_.size(); ++i)
    if (static_cast<uint8_t>(requests_[i][0]) == 153) teleport.push_back(requests_[i]);
  EXPECT_EQ(teleport, (std::vector<std::string>{std::string("\x99\x22\x01", 3), std::string("\x99\x1e\x05\x00", 4)}));
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), "teleport (153): to destination 5"), serverLines_.end());
  const auto texts = rec.Of("text");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].Text, "传送术");
  EXPECT_FALSE(rec.Of("add").empty());
  EXPECT_FALSE(rec.Of("figure").empty());
  // The landing's scene change makes the own character anew.
  ASSERT_TRUE(RunUntil([] { return MapCharacters->OwnCharacter().ActionState == 0; }, 600));
  EXPECT_EQ(MapCharacters->OwnCharacter().Teleport.Active, 0);
  EXPECT_EQ(GameMenuHandler->ModalActive, 0)
      << (GameMenuHandler->ModalForm != nullptr ? typeid(*GameMenuHandler->ModalForm).name() : "none");
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The demo's teleport item right-clicked in the inventory window lists the
// destinations; the chosen one starts the teleport against the server.
TEST_F(LoginToGameTest, TheTeleportItemListsTheDestinationsAndTeleports) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_NE(OwnRole, nullptr);
  SideButtons[2]->OnClickTag(2);
  ASSERT_NE(InventoryWindow, nullptr);
  InventoryWindow->Tag = 3;
  Tgk_ItemImage* slot = nullptr;
  // The item may lie past the first rows: scroll until it shows.
  for (int32_t row = 0; slot == nullptr && row < 20; ++row) {
    InventoryWindow->FirstRow[2] = row;
    for (Tgk_ItemImage* s : InventoryWindow->Slots)
      if (slot == nullptr && s->GetSlotEntry(s->Tag).ItemId == databuilder::DemoTeleportItem) slot = s;
  }
  ASSERT_NE(slot, nullptr);
  const size_t from = requests_.size();
  slot->RightMouseDown(0, 0, 0);
  ASSERT_NE(LookupPrompt, nullptr);
  EXPECT_EQ(LookupPrompt->Prompt, "请选择欲到达之地点");
  LookupPrompt->Editor->SetText("传送点5");
  LookupPrompt->OkClick();
  Tgk_Man& own = MapCharacters->OwnCharacter();
  ASSERT_TRUE(RunUntil([&] { return own.ActionState == 5; }, 100));
  ASSERT_TRUE(RunUntil([&] { return OwnRole->TeleportRequestSent != 0; }, 400));
  RunUntil([] { return false; }, 20);
  std::vector<std::string> teleport;
  for (size_t i = from; i < requests_.size(); ++i)
    if (static_cast<uint8_t>(requests_[i][0]) == 153) teleport.push_back(requests_[i]);
  EXPECT_EQ(teleport, (std::vector<std::string>{std::string("\x99\x22\x01", 3), std::string("\x99\x1e\x05\x00", 4)}));
  EXPECT_EQ(std::count(types_.begin(), types_.end(), 11), 0) << "opening the list uses nothing";
  ASSERT_TRUE(RunUntil([] { return MapCharacters->OwnCharacter().ActionState == 0; }, 600));
  // It lands elsewhere on the map, where the player sees it.
  const int32_t startX = testserver::DemoX, startY = testserver::DemoY;
  // (The scene change makes the own character anew.)
  ASSERT_TRUE(RunUntil([] {
    const Tgk_Man& landed = MapCharacters->OwnCharacter();
    return landed.X == testserver::DemoTeleportX && landed.Y == testserver::DemoTeleportY;
  }, 300)) << MapCharacters->OwnCharacter().X << "," << MapCharacters->OwnCharacter().Y;
  const Tgk_Man& landed = MapCharacters->OwnCharacter();
  EXPECT_NE(std::pair(landed.X, landed.Y), std::pair(startX, startY));
  EXPECT_EQ(landed.Teleport.Active, 0);
  EXPECT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), "teleport (153): lands at 432,288"), serverLines_.end());
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Entering the demo shows its ranking board: its pictures come from the demo
// folder, the names from the server, and its close button closes it.
TEST_F(LoginToGameTest, TheDemoShowsARankingBoardThatClosesAtItsButton) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return RankingBoardWindow != nullptr; }));
  TMir_TenBoard* board = RankingBoardWindow;
  EXPECT_EQ(board->Title, "十大高手");
  EXPECT_GE(board->PicId, 0);
  EXPECT_GE(board->CloseButton->PicId, 0);
  RunUntil([] { return false; }, 2);
  EXPECT_EQ(board->Labels[0]->Caption, "demo");
  EXPECT_EQ(board->Labels[9]->Caption, "小青");
  const Rect r = board->CloseButton->ScreenRect();
  const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(GameMenuHandler->Hover(), static_cast<HoverObject*>(board->CloseButton))
      << (GameMenuHandler->Hover() != nullptr ? typeid(*GameMenuHandler->Hover()).name() : "nothing") << " modal "
      << int(GameMenuHandler->ModalActive);
  Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
  Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
  EXPECT_TRUE(RunUntil([] { return RankingBoardWindow == nullptr; }, 5));
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The program points the widgets at its picture cache, and the demo folder
// holds a picture for every name the login stage's windows look up: without
// them the windows are transparent and no click reaches them.
TEST_F(LoginToGameTest, TheDemoFolderHoldsEveryPictureOfTheLoginWindows) {
  ASSERT_NE(WidgetPics, nullptr);
  ASSERT_NE(MenuPicCache, nullptr);
  for (const char* name :
       {"log010", "log010s", "log011", "log011s", "log012", "log012s", "log013", "log013s", "crt003",
        "crt007", "xchgps", "xchgpss", "pserr", "pserrs", "dpserr", "dpserrs", "psscope", "psscopes",
        "dpsscope", "dpsscops", "add004", "yes001", "frm016", "frm016s", "map006", "map006s", "map007",
        "map008", "map009", "home18", "add021", "add022", "add023", "add024", "new001s", "new002s", "new003s",
        "new004s", "new005", "new006", "new007", "new008", "new009", "new010", "xq012", "xq013", "Btn211",
        "Btn212", "ctg006", "ctg007"}) {
    EXPECT_GE(WidgetPics->IndexOfPic(name), 0) << name;
  }
  // The side buttons in both variants, each a strip of nine frames.
  for (int32_t n = 31; n <= 40; ++n) {
    const std::string name = "xq0" + std::to_string(n);
    const int32_t id = WidgetPics->IndexOfPic(name);
    ASSERT_GE(id, 0) << name;
    EXPECT_EQ(WidgetPics->PicBounds(id).right, 9 * 44) << name;
  }
  // The creation window's portraits: male looks 1..4, female looks 128..132.
  for (int32_t piece = 1; piece <= 5; ++piece) {
    if (piece <= 4) {
      EXPECT_GE(MenuPicCache->GetFramePicId(0, 0, piece), 0) << piece;
    }
    EXPECT_GE(MenuPicCache->GetFramePicId(1, 0, piece), 0) << piece;
  }
  Tgk_LoginForm& login = *GameStage->LoginWindow;
  EXPECT_GE(login.BackgroundPic, 0);
  EXPECT_GE(login.AccountEditor->CaretPicture, 0);
  EXPECT_GE(SharedMessageBox->PicId, 0);
  // The window and its buttons are opaque where a click lands (once drawn).
  RunUntil([] { return false; }, 2);
  EXPECT_TRUE(WidgetPics->IsOpaqueAt(login.BackgroundPic, 10, 10));
  for (Tgk_Button* b : {login.LoginButton, login.ResetButton, static_cast<Tgk_Button*>(login.CloseButton)}) {
    EXPECT_TRUE(WidgetPics->IsOpaqueAt(b->PicId, b->Width / 2, b->Height / 2));
  }
}

// By hand: a click into each editor, typed characters (as the window's text
// events deliver them) and a click on the login button reach the server.
TEST_F(LoginToGameTest, ClicksAndTypedCharactersThroughTheInputHooksLogIn) {
  Tgk_LoginForm& login = *GameStage->LoginWindow;
  login.AccountEditor->SetText("");
  login.PasswordEditor->SetText("");
  auto click = [this](int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y});
    RunUntil([] { return false; }, 1);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y});
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y});
    RunUntil([] { return false; }, 1);
  };
  auto type = [](const std::string& text) {
    for (char c : text) Form1->ForwardInput({InputKind::KeyPress, 0, 0, 0, 0, 0, static_cast<uint8_t>(c)});
  };
  auto centre = [](const Tgk_GrBasic& w) {
    const WidgetPoint p = w.ScreenPos();
    return WidgetPoint{p.x + w.Width / 2, p.y + w.Height / 2};
  };
  WidgetPoint at = centre(*login.AccountEditor);
  click(at.x, at.y);
  type("demo");
  at = centre(*login.PasswordEditor);
  click(at.x, at.y);
  type("secret1");
  EXPECT_EQ(login.AccountEditor->Text, "demo");
  EXPECT_EQ(login.PasswordEditor->Text, "secret1");
  at = centre(*login.LoginButton);
  click(at.x, at.y);
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  ASSERT_FALSE(types_.empty());
  EXPECT_EQ(types_[0], 1);
  EXPECT_EQ(MapCharacters->OwnCharacter().GetName(), "demo");
}

// The whole road through the demo server: type 30 builds the game stage,
// the demo scene follows, and the client reports the scene entered; the
// keep-alive runs on game time; every scene change from the server leaves
// the old map for the new one; shutdown in the game stage frees the world.
TEST_F(LoginToGameTest, TheDemoSceneIsEnteredKeptAliveAndChangedOnTheServersWord) {
  // The scene-ready answers among the requests from index `from` on.
  auto readyAnswers = [this](size_t from) {
    int n = 0;
    for (size_t i = from; i + 1 < requests_.size(); ++i)
      if (requests_[i] == std::string("\x24\x05\x01", 3) && requests_[i + 1] == std::string("\x72", 1)) ++n;
    return n;
  };
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0 && readyAnswers(0) == 1; }));
  EXPECT_EQ(GameScene->SceneKind, 0);
  EXPECT_EQ(GroundMap->LoadedMap, testserver::DemoSceneMap);
  EXPECT_EQ(MapCharacters->OwnCharacter().X, testserver::DemoX);

  // Sixty seconds of game time bring two keep-alives.
  const size_t before = types_.size();
  auto keepAlives = [&] {
    return std::count(types_.begin() + static_cast<std::ptrdiff_t>(before), types_.end(), TPing::KeepAliveType);
  };
  RunUntil([] { return false; }, 60000 / 250, 0, 250);
  RunUntil([&] { return keepAlives() >= 2; }, 25);  // at most half a second more: the next is due at 90 s
  EXPECT_EQ(keepAlives(), 2);

  // An arrival on a blocked cell of a world map (the trees along the top of
  // the demo's districts) goes to the map's arrival point; an open one stays.
  const struct {
    uint16_t map, x, y;
    int32_t kind;
    int32_t arrivedX, arrivedY;
  } maps[] = {{2000, 96, 72, 0, 27 * 48, 21 * 48},  {1305, 200, 140, 1, 200, 140}, {9360, 60, 80, 1, 60, 80},
              {3000, 480, 72, 0, 11 * 48, 20 * 48}, {1306, 20, 20, 1, 20, 20},     {1000, 480, 480, 0, 480, 480},
              {9364, 48, 48, 0, 48, 48},            {1307, 300, 300, 1, 300, 300}, {4000, 288, 64, 0, 20 * 48, 20 * 48},
              {5000, 480, 480, 0, 480, 480},        {1308, 40, 40, 1, 40, 40}};
  // The own character's speed and its slot 0 survive every scene change;
  // the other characters of the old map do not.
  MapCharacters->OwnCharacter().SetSpeed(30);
  for (const auto& m : maps) {
    MapCharacters->AddMan(999);
    const size_t from = requests_.size();
    server_->Send(8, Tgk_MsgSender::WordToBytes(m.map) + Tgk_MsgSender::WordToBytes(m.x) +
                         Tgk_MsgSender::WordToBytes(m.y) + std::string(1, '\x02'));
    ASSERT_TRUE(RunUntil([&] { return GameScene->MapNumber == m.map; })) << m.map;
    EXPECT_EQ(GameScene->SceneKind, m.kind) << m.map;
    EXPECT_EQ(GameScene->AwaitSceneReady, 1);
    EXPECT_EQ(m.kind == 0 ? GroundMap->LoadedMap : SceneMap->LoadedMap, m.map);
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    EXPECT_EQ(own.MapNumber, m.map);
    EXPECT_EQ(own.X, m.arrivedX) << m.map;
    EXPECT_EQ(own.Y, m.arrivedY) << m.map;
    EXPECT_EQ(&own, MapCharacters->GetByIndex(0));
    EXPECT_EQ(MapCharacters->IndexOfId(OwnRole->Id), 0);
    EXPECT_EQ(own.GetSpeed(), 400) << m.map;
    EXPECT_EQ(MapCharacters->IndexOfId(999), -1) << m.map;
    server_->Send(49, "");
    ASSERT_TRUE(RunUntil([&] { return readyAnswers(from) == 1; })) << m.map;
    EXPECT_EQ(GameScene->AwaitSceneReady, 0);
  }
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});

  // Shutdown frees the standing game stage and the world with it.
  Form1->FormDestroy();
  delete Form1;
  Form1 = nullptr;
  EXPECT_EQ(GameStage, nullptr);
  EXPECT_EQ(GameScene, nullptr);
  EXPECT_EQ(MapCharacters, nullptr);
  EXPECT_EQ(OwnRole, nullptr);
  EXPECT_EQ(SceneMap, nullptr);
  EXPECT_EQ(FlashPics, nullptr);
}

// A hostile server floods the game stage with data-sum requests (each asking
// for one of four kinds) and scene changes too short to read, 10,000 a
// second: the frames stay within their share, the keep-alive leaves on time,
// the answers do not pile up, memory stays bounded, the error log holds a
// few lines, and a termination signal still ends the client cleanly.
TEST_F(LoginToGameTest, AFloodOfRequestsAndBadMessagesNeitherStallsTheFramesNorStarvesTheKeepAlive) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  RunUntil([] { return false; }, 50);
  ASSERT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
  const int32_t ownId = MapCharacters->OwnCharacter().Id;

  // One frame as the main loop runs it; answers its cost in clock time and
  // the received messages it handled.
  auto frame = [&](size_t& handled) {
    server_->Poll(0);
    while (auto r = server_->TakeRequest()) {
      types_.push_back(r->type);
      requests_.push_back(r->message);
      if (r->type == TPing::KeepAliveType) keepAliveAt_.push_back(clock_.Peek());
    }
    GameLink->PollEvents(1);
    clock_.Advance(20);
    const size_t before = GameLink->ReceivedTypes.size();
    const uint64_t start = clock_.Peek();
    Form1->DXTimer1Timer();
    handled = before - GameLink->ReceivedTypes.size();
    return clock_.Peek() - start;
  };
  clock_.PerRead = 1;
  size_t handled = 0;
  uint64_t quiet = 0;  // what a frame costs without messages
  for (int i = 0; i < 10; ++i) quiet = std::max(quiet, frame(handled));

  // The next keep-alive is due one second into the flood.
  KeepAlive->LastTick = TPing::TickCount() - (TPing::KeepAliveInterval - 1000);
  const uint64_t due = clock_.Peek() + 1000;
  keepAliveAt_.clear();
  const size_t answersBefore = std::count(types_.begin(), types_.end(), 116);
  size_t mostWaiting = 0, mostQueued = 0, totalHandled = 0;
  const uint64_t floodStart = clock_.Peek();
  for (int f = 0; f < 150; ++f) {
    for (int i = 0; i < 100; ++i) {
      server_->Send(142, std::string(1, static_cast<char>(i % 4)));
      server_->Send(8, std::string(1, '\x01'));
    }
    const uint64_t cost = frame(handled);
    totalHandled += handled;
    ASSERT_LE(handled, static_cast<size_t>(Tgk_StageCtrl::MaxMessagesPerFrame)) << f;
    ASSERT_LE(cost, quiet + Tgk_StageCtrl::DispatchBudgetMs + 1) << f;
    mostWaiting = std::max(mostWaiting, GameLink->ReceivedTypes.size());
    mostQueued = std::max(mostQueued, GameLink->NormalQueue.size());
  }
  EXPECT_GT(totalHandled, 150u);  // the flood was handled, a share a frame
  // Bounded: the receive queue stops reading at its limit (plus one read),
  // and each distinct answer waits at most once.
  EXPECT_LE(mostWaiting, Tgk_Commute::ReceiveBacklogLimit + ClientSocket::MaxReadPerPoll / 4);
  EXPECT_LE(mostQueued, 4u + 2u);
  const size_t answers = std::count(types_.begin(), types_.end(), 116) - answersBefore;
  // No more than the send budget lets out (a burst of six, then one every
  // 180 ms), the keep-alive among them.
  EXPECT_LE(answers, (clock_.Peek() - floodStart) / 180 + 6);
  EXPECT_GE(answers, 4u);
  ASSERT_FALSE(keepAliveAt_.empty()) << "no keep-alive left during the flood";
  EXPECT_LE(keepAliveAt_.front(), due + 1000);

  // Each malformed message is logged, but a repeated line only a few times.
  clock_.PerRead = 0;
  {
    std::ifstream in(ErrorLog->FileName(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t lines = 0;
    for (size_t at = text.find("type=8, length=1"); at != std::string::npos; at = text.find("type=8", at + 1))
      ++lines;
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, static_cast<size_t>(TFileLog::RepeatLinesWritten));
  }

  // A termination signal in the middle of it: the main loop sees it between
  // frames, and shutdown saves the settings and closes the connection.
  InstallTerminationHandlers();
  std::raise(SIGTERM);
  EXPECT_TRUE(TerminationRequested());
  ClearTerminationRequest();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, SIG_DFL);
  Form1->FormDestroy();
  delete Form1;
  Form1 = nullptr;
  for (int i = 0; i < 200 && !server_->ClientClosed(); ++i) server_->Poll(5);
  EXPECT_TRUE(server_->ClientClosed());
  char name[64];
  std::snprintf(name, sizeof name, "zr3%.10d.prl", static_cast<int>(ownId));
  EXPECT_TRUE(fs::exists(dir_.path() / "data" / "prlfile" / name));
}

// A hostile server floods the game stage with random messages, 200 a frame
// (10,000 a second of game time), and probes it four times a second (137/1
// with a number, 137/2, answered by 26 with the number): the client answers
// every probe within a second, its keep-alive leaves when it is due, every
// frame it sends is one the server reads, what it holds for the link stays
// bounded, and it is still logged in at the end. One run of random types of
// every kind, one of random sub-codes of the feature families, one of every
// type but the re-key (its seed draws a lone move to the second socket, 50/66,
// in the first second).
TEST_F(LoginToGameTest, UnderAFloodOfRandomMessagesProbesAreAnsweredInTimeAndTheLinkHolds) {
  struct Case {
    testserver::FloodKind kind;
    const char* name;
    uint32_t seed;
  };
  bool first = true;
  for (const Case& c : {Case{testserver::FloodKind::Types, "types", 20261229},
                        Case{testserver::FloodKind::SubCodes, "subcodes", 20261229},
                        Case{testserver::FloodKind::Random, "random", 4}}) {
    SCOPED_TRACE(c.name);
    if (!first) RestartClient();
    first = false;
    TypeAndPressLogin("demo", "secret1");
    ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
    RunUntil([] { return false; }, 50);
    ASSERT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
    const size_t errorsBefore = server_->FrameErrors().size();
    const int acceptedBefore = server_->FramesAccepted();

    testserver::FloodSource flood(c.kind, c.seed);
    testserver::FloodProbe probe;
    // The next keep-alive is due one second into the flood.
    KeepAlive->LastTick = TPing::TickCount() - (TPing::KeepAliveInterval - 1000);
    const uint64_t due = clock_.Peek() + 1000;
    std::vector<uint64_t> keepAlives;
    size_t mostReceived = 0, mostBuffered = 0;
    constexpr int kFloodFrames = 150;  // three seconds of game time
    for (int f = 0; f < kFloodFrames + 25; ++f) {
      if (f < kFloodFrames) {
        flood.Send(*server_, 200);
        if (f % 12 == 0) probe.Send(*server_, clock_.Peek());
      }
      server_->Poll(0);
      while (auto r = server_->TakeRequest()) {
        if (r->type == TPing::KeepAliveType) keepAlives.push_back(clock_.Peek());
        probe.Take(*r, clock_.Peek());
      }
      ASSERT_LE(probe.OldestAge(clock_.Peek()), 1000u) << "frame " << f;
      GameLink->PollEvents(1);
      clock_.Advance(20);
      Form1->DXTimer1Timer();
      ASSERT_NE(GameLink, nullptr);
      mostReceived = std::max(mostReceived, GameLink->ReceivedTypes.size());
      size_t held = GameLink->PartialSend.size() + GameLink->RawBuffer.size() + GameLink->PlainBuffer.size();
      for (const auto* q : {&GameLink->UrgentQueue, &GameLink->NormalQueue})
        for (const std::string& m : *q) held += m.size();
      mostBuffered = std::max(mostBuffered, held);
    }
    EXPECT_EQ(probe.Waiting(), 0u);
    EXPECT_EQ(static_cast<int>(probe.RoundTrips.size()), probe.Sent);
    for (uint64_t rtt : probe.RoundTrips) EXPECT_LE(rtt, 1000u);
    ASSERT_EQ(keepAlives.size(), 1u);
    EXPECT_LE(keepAlives[0], due + 300);
    EXPECT_EQ(std::vector<std::string>(server_->FrameErrors().begin() + static_cast<std::ptrdiff_t>(errorsBefore),
                                       server_->FrameErrors().end()),
              std::vector<std::string>{});
    EXPECT_GT(server_->FramesAccepted(), acceptedBefore + probe.Sent);
    // The flood is handled as it comes, and the requests it asks for stay few.
    EXPECT_LE(mostReceived, 1000u);
    EXPECT_LE(mostBuffered, 64u * 1024u);
    EXPECT_TRUE(GameLink->Connected);
    EXPECT_FALSE(GameLink->OnSecondServer);
    EXPECT_TRUE(GameLink->ActiveSocket().Active());
    EXPECT_FALSE(server_->ClientClosed());
    EXPECT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
    EXPECT_EQ(GameStage->LoggedIn, 1);
    EXPECT_FALSE(Form1->CloseRequested);
  }
}

// The move to the second socket (50/66) alone, with no server switch
// ordered: a login there would make the server read every later frame as
// garbage and the session would end seconds later. It is refused with one
// line in the error log, and the session still answers.
TEST_F(LoginToGameTest, AMoveToTheSecondSocketWithNoSwitchIsRefusedAndTheSessionStillAnswers) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  RunUntil([] { return false; }, 50);
  ASSERT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
  const size_t errorsBefore = server_->FrameErrors().size();
  const size_t requestsBefore = requests_.size();

  server_->Send(50, std::string(1, '\x42'));
  RunUntil([] { return false; }, 400);  // eight seconds of game time
  EXPECT_FALSE(GameLink->OnSecondServer);
  EXPECT_FALSE(GameLink->SecondSocket->Active());

  testserver::FloodProbe probe;
  probe.Send(*server_, clock_.Peek());
  const auto answered = [&] {
    for (size_t i = requestsBefore; i < requests_.size(); ++i) {
      testserver::Request r;
      r.type = types_[i];
      r.message = requests_[i];
      if (probe.Take(r, clock_.Peek())) return true;
    }
    return false;
  };
  EXPECT_TRUE(RunUntil(answered, 50)) << "the probe after the refused move is not answered";
  EXPECT_EQ(std::vector<std::string>(server_->FrameErrors().begin() + static_cast<std::ptrdiff_t>(errorsBefore),
                                     server_->FrameErrors().end()),
            std::vector<std::string>{});
  EXPECT_TRUE(GameLink->Connected);
  EXPECT_FALSE(server_->ClientClosed());
  EXPECT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
  EXPECT_FALSE(Form1->CloseRequested);
  std::ifstream in(ErrorLog->FileName(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t lines = 0;
  for (size_t at = text.find("second server refused"); at != std::string::npos;
       at = text.find("second server refused", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << text;
}

// The demo's ground map after the demo's scene change: map 1000 with its sea
// mask, objects and textures; each frame fills the light mask and copies the
// scene through it; the hour runs from the demo server's clock and follows
// the server's next clock message.
TEST_F(LoginToGameTest, TheDemoGroundMapIsLoadedLitAndOnTheServersClock) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  const TTev_Draw& ground = *GroundMap;
  EXPECT_EQ(ground.LoadError, "");
  EXPECT_EQ(ground.Width, 60);
  EXPECT_EQ(ground.Height, 40);
  EXPECT_EQ(ground.TextureNames,
            (std::vector<std::string>{"Road1", "Grass1", "Water1", "Water2", "Water3", "Dirt1"}));
  EXPECT_EQ(ground.CellAt(40, 26).Terrain, 80);
  EXPECT_TRUE(ground.IsSea(40 * 48, 26 * 48));
  EXPECT_FALSE(ground.IsSea(testserver::DemoX, testserver::DemoY));
  EXPECT_TRUE(ground.IsBlocked(40 * 3, 26 * 3));
  EXPECT_FALSE(ground.IsBlocked(testserver::DemoX / 16, testserver::DemoY / 16));
  EXPECT_EQ(ground.Descriptors[static_cast<size_t>(TTev_Draw::DescriptorIndex(1000))].PictureName, "DemoTree");
  EXPECT_FALSE(ground.Objects[1].empty());
  EXPECT_GT(ground.CoastSheet->Width, 0);
  EXPECT_GT(ground.MaskSheet->Width, 0);
  EXPECT_EQ(MapCharacters->OwnCharacter().X, testserver::DemoX);

  // Day 10, hour 5: every frame draws the map and lights it.
  EXPECT_EQ(GameScene->ClockDay, 10);
  EXPECT_EQ(GameScene->ClockHour, 5);
  const int32_t drawn = MapView->FramesDrawn;
  RunUntil([] { return false; }, 10, 0);
  EXPECT_EQ(MapView->FramesDrawn, drawn + 10);
  EXPECT_EQ(GameScene->Brightness, 68);
  EXPECT_EQ(GameScene->TintColour, 1);
  EXPECT_EQ(FramePic2->Pixels[0], 68);
  EXPECT_EQ(FramePic2->Pixels[800 * 600 - 1], 68);

  // The server's clock message moves the world to hour 8.
  server_->Send(51, Tgk_MsgSender::IntToBytes(96 * 10 + 8 * 8 + 3) + Tgk_MsgSender::IntToBytes(0));
  ASSERT_TRUE(RunUntil([] { return GameScene->ClockHour == 8; }));
  RunUntil([] { return false; }, 1, 0);
  EXPECT_EQ(GameScene->Brightness, 64);
  EXPECT_EQ(GameScene->TintColour, 4096);
  EXPECT_EQ(FramePic2->Pixels[0], 64);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}

// The own character stands on the demo map as figure 1 in its default
// clothing, drawn with the frame; a click walks it over the planned legs,
// each leg asked of the server, never two requests within 600 ms.
TEST_F(LoginToGameTest, TheOwnCharacterIsDrawnAndWalksWhereTheMapIsClicked) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  Tgk_Man& own = MapCharacters->OwnCharacter();
  EXPECT_EQ(OwnRole->Figure, 1);
  EXPECT_NE(own.Player(), nullptr);
  EXPECT_EQ(own.GetFigure(), 1);
  bool collected = false;
  for (int32_t i = 0; i < MapView->DrawCount; ++i)
    collected = collected || MapView->DrawList[static_cast<size_t>(i)].Object == &own;
  EXPECT_TRUE(collected);
  bool bodyLoaded = false;
  for (const BodySlot& slot : SpriteEngine->Bodies().Slots) bodyLoaded = bodyLoaded || slot.Figure == 1;
  EXPECT_TRUE(bodyLoaded) << "the figure was drawn";

  // The walk is what is watched here: the map's event objects are taken
  // away, so that none of them (the village door east of the start, which
  // changes the scene) ends it once the server has answered their events.
  ASSERT_NE(MapObjects, nullptr);
  for (TTev_Object& o : MapObjects->Slots) o.Id = -1;
  // A wall put across the way east makes the walk go around it.
  const int32_t wallColumn = testserver::DemoX / 16 + 5, row = testserver::DemoY / 16;
  for (int32_t r = row - 3; r <= row + 3; ++r) GroundMap->SetWalkBit(wallColumn * 16, r * 16, true);
  const int32_t goalX = testserver::DemoX + 160, goalY = testserver::DemoY + 2;
  const size_t before = requests_.size();
  MapCharacters->ClickWalkGroundMap(goalX, goalY);
  std::vector<std::pair<int32_t, int32_t>> legs{{own.TargetX, own.TargetY}};
  std::vector<uint32_t> sentAt;
  uint32_t lastSent = GameStage->LastWalkTick;
  const auto watch = [&] {
    if (legs.back() != std::pair{own.TargetX, own.TargetY}) legs.emplace_back(own.TargetX, own.TargetY);
    // The client's clock of each walk request it sent.
    if (GameStage->LastWalkTick != lastSent) sentAt.push_back(lastSent = GameStage->LastWalkTick);
    return MapCharacters->PathState == -1 && own.Action == 0 && own.X == goalX && own.Y == goalY;
  };
  ASSERT_TRUE(RunUntil(watch, 600, 0)) << own.X << "," << own.Y << " state " << MapCharacters->PathState << " legs " << legs.size() << " action " << int(own.Action);
  RunUntil([] { return false; }, 40, 1);
  watch();
  EXPECT_EQ(legs.back(), (std::pair{goalX, goalY}));
  EXPECT_GE(legs.size(), 3u) << "around the wall";
  ASSERT_FALSE(sentAt.empty());
  for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_GT(sentAt[i] - sentAt[i - 1], 600u);
  // The last request the server saw asks for the clicked point.
  std::string last;
  for (size_t i = before; i < requests_.size(); ++i)
    if (!requests_[i].empty() && static_cast<uint8_t>(requests_[i][0]) == 6) last = requests_[i];
  ASSERT_GE(last.size(), 9u);
  EXPECT_EQ(static_cast<uint8_t>(last[5]) | static_cast<uint8_t>(last[6]) << 8, goalX);
  EXPECT_EQ(static_cast<uint8_t>(last[7]) | static_cast<uint8_t>(last[8]) << 8, goalY);
}

// What a player does with the mouse and the keys on the map, through the
// main window's input: a click on the ground walks the own character there
// (a point whose coordinates sum to an odd number one pixel further right),
// and the screenshot key writes the next free picture.
TEST_F(LoginToGameTest, AClickOnTheGroundWalksTheOwnCharacterAndAltPSavesThePicture) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  // The ranking board that greets the player is closed first, as a player does.
  CloseRankingBoard();
  Tgk_Man& own = MapCharacters->OwnCharacter();
  // A point 41 pixels east and 2 south of the character: the sum is odd.
  const int32_t sx = own.X + 41 - MapView->OriginX, sy = own.Y + 2 - MapView->OriginY;
  ASSERT_EQ((own.X + 41 + own.Y + 2) % 2, 1);
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
  RunUntil([] { return false; }, 1, 0);
  if (auto* w = GameMenuHandler->HoverWidget()) {
    const Rect r = w->ScreenRect();
    ADD_FAILURE() << "a window lies over the ground point " << sx << "," << sy << ": " << typeid(*w).name() << " "
                  << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    for (int32_t i = 0; i < GameMenuHandler->FormCount(); ++i) {
      Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i);
      if (f != nullptr && f->Visible) {
        const Rect fr = f->ScreenRect();
        ADD_FAILURE() << typeid(*f).name() << " " << fr.left << "," << fr.top << "-" << fr.right << "," << fr.bottom;
      }
    }
    return;
  }
  const int32_t goalX = own.X + 42, goalY = own.Y + 2;
  // A press waits while an event request is on its way; the server answers
  // it within a few frames (loopback delivery may lag on a loaded machine).
  ASSERT_TRUE(RunUntil([] { return MapEvents == nullptr || MapEvents->JustFired == 0; }, 20, 2));
  const size_t before = requests_.size();
  Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, sx, sy, 0});
  Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, sx, sy, 0});
  ASSERT_TRUE(RunUntil([&] { return own.X == goalX && own.Y == goalY && own.Action == 0; }, 300, 0))
      << own.X << "," << own.Y;
  std::string last;
  for (size_t i = before; i < requests_.size(); ++i)
    if (!requests_[i].empty() && static_cast<uint8_t>(requests_[i][0]) == 6) last = requests_[i];
  ASSERT_GE(last.size(), 9u) << "the walk was asked of the server";
  EXPECT_EQ(static_cast<uint8_t>(last[5]) | static_cast<uint8_t>(last[6]) << 8, goalX);
  EXPECT_EQ(static_cast<uint8_t>(last[7]) | static_cast<uint8_t>(last[8]) << 8, goalY);

  // Alt+P twice in the same second: two numbers in a row, past a taken one.
  const fs::path folder = ProgramDir.empty() ? fs::current_path() : fs::path(ProgramDir);
  { std::ofstream(folder / "bmp10001.bmp") << "taken"; }
  Form1->ForwardInput({InputKind::KeyDown, 80, 2, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyDown, 80, 2, 0, 0, 0, 0});
  for (const char* name : {"bmp10002.bmp", "bmp10003.bmp"}) {
    std::ifstream f(folder / name, std::ios::binary);
    ASSERT_TRUE(f) << name;
    std::string head(54, '\0');
    f.read(head.data(), 54);
    EXPECT_EQ(head.substr(0, 2), "BM");
    auto le = [&head](size_t at, int n) {
      uint32_t v = 0;
      for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(head[at + static_cast<size_t>(i)]);
      return v;
    };
    EXPECT_EQ(le(18, 4), 800u);
    EXPECT_EQ(le(22, 4), 600u);
    EXPECT_EQ(le(28, 2), 24u);
    EXPECT_EQ(fs::file_size(folder / name), 54u + 800u * 3u * 600u);
    EXPECT_TRUE(fs::exists(fs::path(folder / name).replace_extension(".psf")));
  }
}

// ---- what a new player meets first ----------------------------------------------------

// The picture a player sees: the back surface presented through a window of
// SDL's dummy driver and read back.
Surface Screenshot() {
  std::string error;
  auto display = Display::Open(false, "screenshot", &error);
  EXPECT_TRUE(display) << error;
  Surface shown(1, 1);
  if (!display) return shown;
  display->Present(*Form1->BackSurface);
  EXPECT_TRUE(display->Capture(shown));
  return shown;
}

// The words of the login window's picture stand beside its editors and on
// its buttons, drawn with the demo's glyphs; every ink pixel of a word is on
// screen where the window's layout puts it.
TEST_F(LoginToGameTest, TheLoginWindowShowsItsWordsWhereItsLayoutPutsThem) {
  RunUntil([] { return false; }, 2);
  const Surface shown = Screenshot();
  ASSERT_EQ(shown.Width(), Display::kWidth);
  const Tgk_LoginForm& login = *GameStage->LoginWindow;
  databuilder::PatternGlyphSource glyphs(0);  // the tests' demo has no font file
  const databuilder::LabelPainter painter(glyphs);
  // Ink where the glyph has a bit, and not everywhere in the word's box.
  auto expectWord = [&](const char* word, int32_t x, int32_t y, uint16_t ink, const char* where) {
    const auto bits = painter.InkOf(word);
    ASSERT_FALSE(bits.empty()) << where;
    int wrong = 0;
    for (const auto& [dx, dy] : bits)
      if (shown.Pixel(x + dx, y + dy) != ink) ++wrong;
    EXPECT_EQ(wrong, 0) << where;
    int inked = 0;
    for (int32_t dy = 0; dy < databuilder::LabelPainter::kCellHeight; ++dy)
      for (int32_t dx = 0; dx < databuilder::LabelPainter::Width(word); ++dx)
        if (shown.Pixel(x + dx, y + dy) == ink) ++inked;
    EXPECT_EQ(inked, static_cast<int>(bits.size())) << where << ": the word's box holds only its ink";
  };
  for (const auto& label : databuilder::LoginWindowLabels())
    expectWord(label.text, login.Left + label.x, login.Top + label.y, label.ink, label.text);
  const struct {
    const Tgk_Button* button;
    const char* word;
  } buttons[] = {{login.LoginButton, "确定"}, {login.ResetButton, "重置"}, {login.CloseButton, "离开"}};
  for (const auto& b : buttons) {
    const Rect r = b.button->ScreenRect();
    const int32_t x = r.left + (r.right - r.left - databuilder::LabelPainter::Width(b.word)) / 2;
    const int32_t y = r.top + (r.bottom - r.top - databuilder::LabelPainter::kCellHeight) / 2;
    const auto [dx, dy] = painter.InkOf(b.word).front();
    expectWord(b.word, x, y, shown.Pixel(x + dx, y + dy), b.word);
    EXPECT_NE(shown.Pixel(x + dx, y + dy), shown.Pixel(r.left + 3, r.top + 3)) << b.word << " on its face";
  }
}

// The message box writes its text below its title stripe, on the panel's
// face, and its OK button stands on that face (the panel carries no well:
// the other windows on it place their buttons elsewhere).
TEST_F(LoginToGameTest, TheMessageBoxTextIsBelowItsTitleAndItsButtonOnItsFace) {
  TypeAndPressLogin("", "secret1");
  RunUntil([] { return false; }, 2);
  ASSERT_TRUE(SharedMessageBox->Visible);
  const Surface shown = Screenshot();
  ASSERT_EQ(shown.Width(), Display::kWidth);
  const Tgk_MessageForm& box = *SharedMessageBox;
  const uint16_t face = shown.Pixel(box.Left + 4, box.Top + 60);
  constexpr uint16_t kTextColor = 0x0841;
  // "账号未填写": 10 bytes, centred in the 160-pixel band, 24 below the top.
  const int32_t x0 = box.Left + 18 + (20 - 10) * 4, y0 = box.Top + 24;
  int ink = 0, other = 0;
  for (int32_t y = y0; y < y0 + 16; ++y)
    for (int32_t x = x0; x < x0 + 80; ++x) {
      const uint16_t p = shown.Pixel(x, y);
      if (p == kTextColor)
        ++ink;
      else if (p != face)
        ++other;
    }
  EXPECT_GT(ink, 10) << "the text is drawn";
  EXPECT_EQ(other, 0) << "nothing but the face under the text";
  EXPECT_NE(shown.Pixel(box.Left + 100, box.Top + 12), face) << "the title stripe above it";
  // The face all round the button, the button's own picture within it.
  const Rect ok = box.OkButton->ScreenRect();
  const int32_t midX = (ok.left + ok.right) / 2, midY = (ok.top + ok.bottom) / 2;
  EXPECT_EQ(shown.Pixel(ok.left - 2, midY), face);
  EXPECT_EQ(shown.Pixel(midX, ok.top - 2), face);
  EXPECT_EQ(shown.Pixel(ok.right + 1, midY), face);
  EXPECT_EQ(shown.Pixel(midX, ok.bottom + 1), face);
  EXPECT_NE(shown.Pixel(ok.left + 3, ok.top + 3), face) << "the button is drawn";
}

// With no server listening a login press is answered at once: the
// broken-connection message, and after its OK the client ends with a
// failure code, well within the connect time-out.
TEST_F(LoginToGameTest, WithNoServerTheLoginEndsWithTheMessageAndAFailureCode) {
  {
    const testserver::TestServer gone;  // a port that nothing listens on once it is closed
    Form1->GatewayPort = gone.Port();
  }
  const uint64_t start = clock_.MonotonicMs();
  TypeAndPressLogin("demo1", "demo12");
  ASSERT_TRUE(RunUntil([] { return SharedMessageBox->Visible; }, 2000)) << "no message";
  EXPECT_LT(clock_.MonotonicMs() - start, uint64_t{Tgk_StageCtrl::ConnectTimeoutMs});
  EXPECT_EQ(SharedMessageBox->Caption, "网路传输中断，游戏即将结束");
  EXPECT_EQ(Form1->CloseRequested, 0) << "the player reads it first";
  SharedMessageBox->OkClick();
  EXPECT_EQ(Form1->CloseRequested, 1);
  EXPECT_NE(Form1->ExitCode, 0);
}

// The demo folder holds every file whose sum the login sends, and the demo
// server's enter-game message carries a whole role: a demo login leaves no
// "missing file" line and no refused role in the error log.
TEST_F(LoginToGameTest, ADemoLoginFindsEveryDataSumFile) {
  TypeAndPressLogin("demo1", "demo12");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  ASSERT_NE(ErrorLog, nullptr);
  std::ifstream in(ErrorLog->FileName());
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(log.find("missing file"), std::string::npos) << log;
  EXPECT_EQ(log.find("data sum"), std::string::npos) << log;
  EXPECT_EQ(log.find("refused"), std::string::npos) << log;
}

// The race course loaded at start-up from the demo data is run from its
// start to its finish on the race map: every checkpoint is reported in
// order, then the finish. The route is given to the own role as the
// contest messages would.
TEST_F(LoginToGameTest, TheDemoRaceIsRunFromItsStartToItsFinish) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  const RacePoint& start = RaceCourses.At(1, 1);
  server_->Send(8, Tgk_MsgSender::WordToBytes(Tgk_MsgSender::RaceMap) +
                       Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(start.X)) +
                       Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(start.Y)) + std::string(1, '\x02'));
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == Tgk_MsgSender::RaceMap; }));
  server_->Send(49, "");
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  ASSERT_NE(OwnRole, nullptr);
  OwnRole->RaceRoute = 1;
  OwnRole->RaceCheckpoint = 1;
  OwnRole->RaceFinishArmed = true;
  const size_t from = requests_.size();
  Tgk_Man& own = MapCharacters->OwnCharacter();
  std::vector<int> kinds;
  for (int p = 1; p <= RaceCourseTable::Points && RaceCourses.At(1, p).Kind != 255; ++p) {
    const RacePoint& point = RaceCourses.At(1, p);
    kinds.push_back(point.Kind);
    // Standing on the point, the character walks on.
    own.X = point.X;
    own.Y = point.Y;
    GameStage->RequestWalk(point.X + 40, point.Y + 40);
    RunUntil([] { return false; }, 35);  // past the walk interval
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
  std::vector<std::string> race;
  for (size_t i = from; i < requests_.size(); ++i) {
    const std::string& m = requests_[i];
    if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 155 && (m[1] == 43 || m[1] == 44)) race.push_back(m);
  }
  std::vector<std::string> expected;
  for (uint16_t p = 1; p <= 12; ++p) expected.push_back(std::string("\x9b\x2c", 2) + Tgk_MsgSender::WordToBytes(p));
  expected.push_back(std::string("\x9b\x2b", 2));
  EXPECT_EQ(race, expected);
  EXPECT_EQ(OwnRole->RaceCheckpoint, 13);
  EXPECT_FALSE(OwnRole->RaceFinishArmed);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The demo character's items, driven through the own role's calls (as the
// inventory window will; the sword takes the worn spear's place): the
// server checks each request's layout, prints it and answers as the game
// server confirms; the role follows the answers.
TEST_F(LoginToGameTest, TheDemoCharacterWearsItsSwordAndDropsAPill) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_NE(OwnRole, nullptr);
  Tgk_Role& role = *OwnRole;
  ASSERT_EQ(role.Pages[0].Entries[0].ItemId, databuilder::DemoSwordItem);
  ASSERT_EQ(role.CountItem(databuilder::DemoPillItem), 3);
  const auto sawRequest = [this](int type) {
    const std::vector<int> seen = ServerOutputTypes();
    return std::find(seen.begin(), seen.end(), type) != seen.end();
  };

  role.Equip(6, 1, 0);
  EXPECT_EQ(role.WornSlots[5].State, 18);
  ASSERT_TRUE(RunUntil([&] { return role.WornSlots[5].State == 0; }));
  EXPECT_TRUE(sawRequest(21));
  EXPECT_EQ(role.WornSlots[5].ItemId, databuilder::DemoSwordItem);
  EXPECT_EQ(MapCharacters->OwnCharacter().Worn[2].ItemId, databuilder::DemoSwordItem);
  EXPECT_EQ(role.CountItem(databuilder::DemoSwordItem), 0);
  // The worn spear it replaced holds its place on the page.
  EXPECT_EQ(role.Pages[0].Entries[0].ItemId, databuilder::DemoSpearItem);

  // The map's own ground items came with the scene; the pill joins them.
  ASSERT_NE(GroundItems, nullptr);
  const int32_t lying = static_cast<int32_t>(testserver::DemoGroundItems().size());
  ASSERT_TRUE(RunUntil([&] { return GameScene->AwaitSceneReady == 0 && GroundItems->LiveCount == lying; }));
  const int32_t potion = role.Pages[2].Entries[0].ItemId == databuilder::DemoPillItem ? 0 : 1;
  role.DropItem(3, potion);
  EXPECT_EQ(role.Pages[2].Entries[potion].State, 19);
  ASSERT_TRUE(RunUntil([&] { return role.CountItem(databuilder::DemoPillItem) == 2; }));
  EXPECT_TRUE(sawRequest(13));
  ASSERT_EQ(GroundItems->LiveCount, lying + 1);
  const Tgk_GroundItem* pill = GroundItems->GetByIndex(lying);
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->ItemId, databuilder::DemoPillItem);
  EXPECT_EQ(pill->State, 0);  // lying where it fell

  // Into the waist pack and back, then used up.
  const int32_t other = potion == 0 ? 1 : 0;
  RunUntil([] { return false; }, 25);  // past the equipment pause
  role.PutIntoWaistPack(0, 3, other);
  ASSERT_TRUE(RunUntil([&] { return role.WaistPack[0].ItemId != 0 && role.WaistPack[0].State == 0; }));
  EXPECT_EQ(role.CountItem(databuilder::DemoPillItem), 1);
  role.TakeFromWaistPack(0);
  EXPECT_EQ(role.CountItem(databuilder::DemoPillItem), 2);
  const auto exchangePending = [&] {
    for (const InventoryEntry& e : role.Pages[2].Entries)
      if (e.ItemId == databuilder::DemoPillItem && (e.State & 0x7F) == 5) return true;
    return false;
  };
  EXPECT_TRUE(exchangePending());
  ASSERT_TRUE(RunUntil([&] { return !exchangePending(); }));
  const InventoryPage& page3 = role.Pages[2];
  int32_t at = -1;
  for (int32_t i = 0; i < page3.Length; ++i)
    if (page3.Entries[i].ItemId == databuilder::DemoPillItem) at = i;
  ASSERT_GE(at, 0);
  role.UseItem(3, at, 0);
  ASSERT_TRUE(RunUntil([&] { return role.CountItem(databuilder::DemoPillItem) == 1; }));

  // The sword comes off again, back onto the first page.
  role.Unequip(6);
  const auto sword = [&]() -> const InventoryEntry* {
    for (int32_t i = 0; i < role.Pages[0].Length; ++i)
      if (role.Pages[0].Entries[i].ItemId == databuilder::DemoSwordItem) return &role.Pages[0].Entries[i];
    return nullptr;
  };
  ASSERT_NE(sword(), nullptr);
  EXPECT_EQ(sword()->State, 2);
  ASSERT_TRUE(RunUntil([&] { return sword()->State == 0; }));
  for (int type : {11, 22, 152}) EXPECT_TRUE(sawRequest(type)) << type;
  for (const auto& line : serverLines_) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Three items and a skeleton lie beside the arrival point of the demo map:
// they reach the map view's draw list, and dragging them onto the own
// character picks them up: the knife comes into the inventory, the stone is
// refused by the server and lies again, the skeleton is not the player's.
TEST_F(LoginToGameTest, TheDemoGroundItemsAndSkeletonLieOnTheMapAndArePickedUpByDragging) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GroundItems->LiveCount == 3 && GroundBodies->LiveCount == 1; }));
  RunUntil([] { return false; }, 3, 0);
  const Tgk_Body* skeleton = GroundBodies->GetByIndex(0);
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->Name, "无名骸骨");
  int32_t items = 0, corpses = 0;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto kind = MapView->DrawList[static_cast<size_t>(i)].Kind;
    items += kind == Tgk_MapCtrl::DrawGroundItem ? 1 : 0;
    corpses += kind == Tgk_MapCtrl::DrawCorpse ? 1 : 0;
  }
  EXPECT_EQ(items, 3);
  EXPECT_EQ(corpses, 1);

  // A press on the thing, the mouse moved onto the own character, released.
  const auto dragOntoOwn = [](auto press, auto release) {
    press();
    GameHover.hovered = MapCharacters->OwnMan;
    release();
  };
  const auto things = testserver::DemoGroundItems();
  const auto find = [](const testserver::DemoGroundThing& t, uint8_t state) {
    return GroundItems->GetByIndex(GroundItems->FindItem(t.id, t.key2, t.x, t.y, 0, state));
  };
  Tgk_GroundItem* knife = find(things[0], 0);
  ASSERT_NE(knife, nullptr);
  dragOntoOwn([&] { knife->MouseDown(); }, [&] { knife->MouseUp(); });
  EXPECT_EQ(knife->State, Tgk_GroundItem::PickUpAsked);
  ASSERT_TRUE(RunUntil([&] { return GroundItems->LiveCount == 2; }));
  EXPECT_EQ(OwnRole->CountItem(things[0].id), 1);

  Tgk_GroundItem* stone = find(things[2], 0);
  ASSERT_NE(stone, nullptr);
  dragOntoOwn([&] { stone->MouseDown(); }, [&] { stone->MouseUp(); });
  ASSERT_EQ(stone->State, Tgk_GroundItem::PickUpAsked);
  ASSERT_TRUE(RunUntil([&] { return stone->State == Tgk_GroundItem::Lying; }));
  EXPECT_EQ(OwnRole->CountItem(things[2].id), 0);

  Tgk_Body* body = GroundBodies->GetByIndex(0);
  dragOntoOwn([&] { body->MouseDown(); }, [&] { body->MouseUp(); });
  ASSERT_EQ(body->Pending, 1);
  ASSERT_TRUE(RunUntil([&] { return body->Pending == 0; }));
  ASSERT_FALSE(MessageLog->Notices.empty());
  EXPECT_EQ(MessageLog->Notices.back().Text, "你无权捡取此尸体");
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The demo's ground map draws its standing objects in one depth order with
// the characters; a scene request for the demo's yard 1305 is answered with
// the change, and the yard shows its layers: the floor under the pillars,
// the roof over them, and the lamp's flame changing with the frames under
// the additive glow.
TEST_F(LoginToGameTest, TheDemoYardIsReachedAndDrawnInItsLayers) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  MapCharacters->OwnCharacter().SetPosition(600, 700);  // among the trees of map 1000
  MapView->CenterOn(600, 700);
  RunUntil([] { return false; }, 2, 0);
  int32_t elements = 0;
  bool own = false;
  for (int32_t i = 0; i < MapView->DrawCount; ++i) {
    const auto& e = MapView->DrawList[static_cast<size_t>(i)];
    if (i > 0) {
      const auto& p = MapView->DrawList[static_cast<size_t>(i - 1)];
      EXPECT_TRUE(p.Y < e.Y || (p.Y == e.Y && p.X <= e.X)) << i;
    }
    elements += e.Object == nullptr ? 1 : 0;
    own = own || e.Object == &MapCharacters->OwnCharacter();
  }
  EXPECT_GT(elements, 0);
  EXPECT_TRUE(own);

  const size_t from = requests_.size();
  GameScene->MarkChangePending(testserver::DemoYardMap, 200, 140, 4);
  GameScene->RechangeScene();
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == testserver::DemoYardMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  EXPECT_TRUE(std::any_of(requests_.begin() + static_cast<std::ptrdiff_t>(from), requests_.end(), [](const std::string& m) {
    return !m.empty() && (static_cast<uint8_t>(m[0]) == 93 || static_cast<uint8_t>(m[0]) == 8);
  }));
  EXPECT_EQ(GameScene->SceneKind, 1);
  EXPECT_EQ(SceneMap->SceneName, "1305");
  // The village's ground items and its skeleton stay behind.
  ASSERT_TRUE(RunUntil([] { return GroundItems->LiveCount == 0 && GroundBodies->LiveCount == 0; }, 20, 1));
  EXPECT_EQ(SceneMap->PixelWidth, 1000);
  EXPECT_EQ(MapCharacters->OwnCharacter().X, 200);
  EXPECT_EQ(MapCharacters->OwnCharacter().Y, 140);
  EXPECT_EQ(MapView->OriginX, 0);
  EXPECT_EQ(MapView->OriginY, 0);
  using Colours = databuilder::DemoSceneColours;
  std::vector<uint16_t> flames;
  for (int frame = 0; frame < 40; ++frame) {
    RunUntil([] { return false; }, 1, 0);
    const uint16_t* px = FramePic->Pixels;
    ASSERT_EQ(px[320 * 800 + 535], Colours::Floor) << frame;   // floor
    ASSERT_EQ(px[260 * 800 + 570], Colours::Pillar) << frame;  // a pillar over the floor
    ASSERT_EQ(px[215 * 800 + 570], Colours::Roof) << frame;
    ASSERT_EQ(px[235 * 800 + 570], Colours::Eave) << frame;    // the roof's eave over the pillar's top
    ASSERT_EQ(px[170 * 800 + 302], Colours::Sign) << frame;
    ASSERT_NE(px[550 * 800 + 250], 0) << frame;                // the yard's ground
    if (flames.empty() || flames.back() != px[303 * 800 + 480]) flames.push_back(px[303 * 800 + 480]);
  }
  if (const char* path = std::getenv("QZ_YARD_BMP")) {
    EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, path));
  }
  // Four flame frames of 150 ms, nine frames of 20 ms each, in turn.
  EXPECT_GE(flames.size(), 5u);
  EXPECT_EQ(flames[0], flames[4]);
  EXPECT_NE(flames[0], flames[1]);
  for (uint16_t f : flames) EXPECT_NE(f, Colours::LampFlames[0]);  // the glow adds to every flame
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The demo battle: a walk into the sparring square starts battle 5609; the
// battle ground's scene map, its sign and the fighters' life bars are drawn,
// and the server prints the thinker's four set-up commands.
TEST_F(LoginToGameTest, TheDemoBattleFieldIsDrawnWithItsFighters) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  MapCharacters->ClickWalkGroundMap((testserver::SparLeft + testserver::SparRight) / 2,
                                    (testserver::SparTop + testserver::SparBottom) / 2);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->GridExtent == 31; }, 800, 0));
  RunUntil([] { return false; }, 5, 0);
  ASSERT_NE(CurrentFight, nullptr);
  const TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(GameScene->SceneKind, 2);
  EXPECT_EQ(SceneMap->SceneName, "1390");
  for (const char* line : {"battle set-up command 217", "battle set-up command 210",
                           "battle set-up command 218 npcs=2 sum ok", "battle set-up command 219"})
    EXPECT_TRUE(std::any_of(serverLines_.begin(), serverLines_.end(),
                            [line](const std::string& l) { return l.rfind(line, 0) == 0; }))
        << line;
  ASSERT_NE(BattleScreen->Pictures.Get("Bar1")->Picture, nullptr);
  const uint16_t* px = FramePic->Pixels;
  // The battle ground under the field, its sign in the scene's place.
  const int32_t sx = 430 - 100 + f.ViewX + 5, sy = 112 - 100 + f.ViewY + 20;
  ASSERT_TRUE(sx >= 0 && sx < 800 && sy >= 0 && sy < 600);
  EXPECT_EQ(px[sy * 800 + sx], databuilder::DemoSceneColours::Sign);
  EXPECT_NE(px[300 * 800 + 400], 0);
  // Each fighter's red life bar, 18 left of and 116 above its status anchor
  // (130 right of and 100 below its position).
  const uint16_t life = static_cast<uint16_t>(((240 >> 3) << 11) | ((60 >> 2) << 5) | (40 >> 3));
  for (const Human* h : {&f.People[0], &f.Npcs[0], &f.Npcs[1]}) {
    ASSERT_EQ(h->InUse, 1);
    const int32_t x = h->PosX + f.ViewX + 130 - 18, y = h->PosY + f.ViewY + 100 - 116;
    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << "," << y;
    EXPECT_EQ(px[y * 800 + x], life) << h->CharId;
  }
  // The own fighter's cell (its diamond 96 pixels wide, the figure on it)
  // lies right of the message log, whose chat rows cover the screen's left.
  ASSERT_NE(MessageLog, nullptr);
  const Human& own = f.People[0];
  EXPECT_GE(own.PosX + f.ViewX + 81, MessageLog->Left + MessageLog->Width)
      << "the message log lies over the own fighter on " << int(own.Row) << "," << int(own.Column);
  if (const char* path = std::getenv("QZ_BATTLE_BMP")) {
    EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, path));
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// ---- the world under the mouse, long after arrival ------------------------------------

// Through the main window's input, as a player clicks: the mouse moves
// there, a drawn frame finds what lies under it, then press and release.
// Whether the talk window shows the NPC's page with that line (the games
// keeper's word after a game).
bool KeeperSays(const std::string& line) {
  const int32_t c = TalkWindow->CurrentPage;
  return c >= 0 && c < TalkWindow->PageCount && !TalkWindow->IsPlayerPage(c) &&
         TalkWindow->Pages[static_cast<size_t>(c)] == line;
}

void ClickThroughTheWindow(int32_t x, int32_t y) {
  Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
  Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
}

// Where a player presses to put the window away: its close box, else its
// cancel button (取消 / 关闭 / 离开); false when it shows neither.
bool CloseControlOf(const Tgk_GrBasic& w, int32_t& x, int32_t& y) {
  std::function<const Tgk_GrBasic*(const Tgk_GrBasic&, bool)> find = [&](const Tgk_GrBasic& p, bool box) -> const Tgk_GrBasic* {
    for (int32_t i = 0; i < p.Children.Count(); ++i) {
      const Tgk_GrBasic* c = p.Children.Items(i);
      if (c == nullptr || c->Visible == 0) continue;
      if (box ? dynamic_cast<const Tgk_CloseButton*>(c) != nullptr
              : dynamic_cast<const Tgk_Button*>(c) != nullptr &&
                    (c->Caption == "取消" || c->Caption == "关闭" || c->Caption == "离开"))
        return c;
      if (const Tgk_GrBasic* below = find(*c, box)) return below;
    }
    return nullptr;
  };
  const Tgk_GrBasic* control = find(w, true);
  if (control == nullptr) control = find(w, false);
  if (control == nullptr) return false;
  const Rect r = control->ScreenRect();
  x = (r.left + r.right) / 2;
  y = (r.top + r.bottom) / 2;
  return true;
}

// The demo NPC with that id on the current map, or null.
Tgk_NPC* NpcHere(uint16_t id) {
  for (int32_t i = 0; NpcList != nullptr && i < NpcList->Count; ++i)
    if (NpcList->At(i)->NpcId == id) return NpcList->At(i);
  return nullptr;
}

// The demo battle played with the mouse and the keys through the main
// window: the command panel opens when the gauge fills, a click on its
// "move" button marks the cells around the own fighter and a click on one
// of them walks there (the server prints the move).
TEST_F(LoginToGameTest, TheDemoBattleIsPlayedThroughTheCommandPanel) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  // The ranking board that greets the player would lie over the field.
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  MapCharacters->ClickWalkGroundMap((testserver::SparLeft + testserver::SparRight) / 2,
                                    (testserver::SparTop + testserver::SparBottom) / 2);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->GridExtent == 31; }, 800, 0));
  ASSERT_TRUE(RunUntil([] { return CurrentFight == nullptr || CurrentFight->CommandState.CommandMenuOpen != 0; }, 800, 0));
  ASSERT_NE(CurrentFight, nullptr);
  TBX_Fight& f = *CurrentFight;
  const TableStructure& move = f.Tables[1];
  ASSERT_EQ(move.Enabled, 1);
  const int32_t bx = move.X + 24, by = move.Y + 24;
  // The drawn panel shows the button's face where the player points.
  RunUntil([] { return false; }, 1, 0);
  EXPECT_EQ(Form1->BackSurface->Pixel(move.X + 4, move.Y + 24), databuilder::DemoButtonFace());
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, bx, by, 0});
  RunUntil([] { return false; }, 1, 0);
  EXPECT_EQ(GameMenuHandler->Hover(), nullptr) << "a window covers the move button";
  EXPECT_EQ(f.CommandState.ChosenCommand, 1);
  if (const char* path = std::getenv("QZ_PANEL_BMP")) {
    RunUntil([] { return false; }, 30, 0);  // the caption shows after half a second
    EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, path));
  }
  ClickThroughTheWindow(bx, by);
  EXPECT_EQ(f.CommandState.OwnActionMode(), 1);
  EXPECT_EQ(f.CommandState.CommandMenuOpen, 0);
  // A marked cell next to the own fighter, away from the panel.
  const Human& own = f.Own();
  int32_t goalRow = -1, goalColumn = -1, cx = 0, cy = 0;
  HoverFreeMarkedCell(f, {{-1, 0}, {0, -1}, {-1, -1}, {1, 0}, {0, 1}}, goalRow, goalColumn, cx, cy);
  ASSERT_GE(goalRow, 0) << "no free marked cell next to " << int(own.Row) << "," << int(own.Column) << " placed "
                        << int(own.Placed) << " pos " << own.PosX << "," << own.PosY << " range " << int(own.Range)
                        << " id " << own.CharId << " mode " << int(f.CommandState.OwnActionMode());
  ClickThroughTheWindow(cx, cy);
  const std::string line = "battle move row=" + std::to_string(goalRow) + " column=" + std::to_string(goalColumn);
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(serverLines_.begin(), serverLines_.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
  }, 300, 0)) << line;
  // The move's check byte, made with the role's month byte, passes the
  // server's check.
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The command panel is drawn after the windows: with the message log's
// panel shown (Alt+Space) over the first buttons of the row, and chat lines
// written across them, the move button still shows its face, not the log.
TEST_F(LoginToGameTest, TheBattleCommandPanelIsDrawnOverTheMessageLog) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  MapCharacters->ClickWalkGroundMap((testserver::SparLeft + testserver::SparRight) / 2,
                                    (testserver::SparTop + testserver::SparBottom) / 2);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->GridExtent == 31; }, 800, 0));
  ASSERT_TRUE(RunUntil([] { return CurrentFight == nullptr || CurrentFight->CommandState.CommandMenuOpen != 0; }, 800, 0));
  ASSERT_NE(CurrentFight, nullptr);
  const TableStructure& move = CurrentFight->Tables[1];
  ASSERT_EQ(move.Enabled, 1);
  ASSERT_NE(MessageLog, nullptr);
  for (int i = 0; i < 25; ++i) MessageLog->AddChatLine(std::string(31, '#'), 1, -1, 0);
  Form1->ForwardInput({InputKind::KeyDown, 32, 2});  // Alt+Space: the log's panel
  Form1->ForwardInput({InputKind::KeyUp, 32, 2});
  ASSERT_EQ(MessageLog->PanelFlag, 1);
  const int32_t x = move.X + 4, y = move.Y + 24;
  const Tgk_NoteForm& log = *MessageLog;
  ASSERT_TRUE(x >= log.Left && x < log.Left + log.Width && y >= log.Top && y < log.Top + log.Height)
      << "the log does not lie over the move button at " << move.X << "," << move.Y;
  RunUntil([] { return false; }, 2, 0);
  ASSERT_EQ(CurrentFight->CommandState.CommandMenuOpen, 1);
  EXPECT_EQ(Form1->BackSurface->Pixel(x, y), databuilder::DemoButtonFace());
}

// What the battle screen writes, kept while it still draws as the game does.
class BattleTextsSeen : public BattleDrawSink {
 public:
  BattleTextsSeen() { SetBattleDrawSink(this); }
  ~BattleTextsSeen() override { SetBattleDrawSink(nullptr); }
  void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour, int32_t background) override {
    Seen.emplace_back(text);
    BattleDrawSink::Text(kind, x, y, text, colour, background);
  }
  bool Shown(std::string_view start) const {
    return std::any_of(Seen.begin(), Seen.end(), [start](const std::string& t) { return t.rfind(start, 0) == 0; });
  }
  std::vector<std::string> Seen;
};

// A letter or function key pressed with Ctrl held, as the keyboard sends it:
// Ctrl goes down first, the letter brings its control character, and both
// come up again.
void PressWithCtrl(uint16_t key) {
  constexpr uint16_t kCtrl = 17;
  constexpr uint8_t kCtrlBit = 4;
  Form1->ForwardInput({InputKind::KeyDown, kCtrl, kCtrlBit, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyDown, key, kCtrlBit, 0, 0, 0, 0});
  if (key >= 'A' && key <= 'Z')
    Form1->ForwardInput({InputKind::KeyPress, 0, 0, 0, 0, 0, static_cast<uint8_t>(key - 'A' + 1)});
  Form1->ForwardInput({InputKind::KeyUp, key, kCtrlBit, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyUp, kCtrl, 0, 0, 0, 0, 0});
}

// The demo battle fought with the keyboard through the main window, as a
// player does: a click on the ground walks into the sparring square, Ctrl+W
// marks the cells to walk to and a click walks there, the NPCs close in and
// strike, Ctrl+A marks them and a click strikes until both have fallen; the
// win board shows, a key leaves and the map comes back. The test server
// prints the whole exchange in order.
TEST_F(LoginToGameTest, TheDemoBattleIsFoughtWithTheHotKeysToTheWinAndBackToTheMap) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  // The ranking board that greets the player is closed first.
  CloseRankingBoard();
  const auto transcript = [this] {
    std::string all;
    for (const std::string& l : serverLines_)
      if (l.rfind("battle", 0) == 0) all += l + "\n";
    return all;
  };
  const auto printedAt = [this](const std::string& start, size_t from = 0) {
    for (size_t i = from; i < serverLines_.size(); ++i)
      if (serverLines_[i].rfind(start, 0) == 0) return i;
    return serverLines_.size();
  };
  const auto printed = [&](const std::string& start) { return printedAt(start) < serverLines_.size(); };
  BattleTextsSeen texts;

  // The walk into the sparring square, clicked on the ground.
  ASSERT_TRUE(RunUntil([] { return MapEvents == nullptr || MapEvents->JustFired == 0; }, 20, 2));
  const int32_t sx = (testserver::SparLeft + testserver::SparRight) / 2 - MapView->OriginX;
  const int32_t sy = (testserver::SparTop + testserver::SparBottom) / 2 - MapView->OriginY;
  ASSERT_TRUE(sx >= 0 && sx < 800 && sy >= 0 && sy < 600) << sx << "," << sy;
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
  RunUntil([] { return false; }, 1, 0);
  ASSERT_EQ(GameMenuHandler->HoverWidget(), nullptr) << "a window covers the sparring square";
  ClickThroughTheWindow(sx, sy);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->GridExtent == 31; }, 800, 0))
      << transcript();
  EXPECT_TRUE(printed("battle start kind=3 number=5609"));
  TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(f.PlayedMusic, "Fight3");
  ASSERT_TRUE(RunUntil([&] { return CurrentFight != &f || f.CommandState.CommandMenuOpen != 0; }, 800, 0))
      << transcript();
  ASSERT_EQ(CurrentFight, &f);

  // Ctrl+W: the move command marks the cells the own fighter may walk to;
  // W alone is no command.
  Form1->ForwardInput({InputKind::KeyDown, 'W', 0, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyUp, 'W', 0, 0, 0, 0, 0});
  EXPECT_EQ(f.CommandState.OwnActionMode(), 0);
  PressWithCtrl('W');
  ASSERT_EQ(f.CommandState.OwnActionMode(), 1) << "Ctrl+W did not reach the battle";
  // A marked cell towards the NPCs (they stand to the right), away from the
  // panel.
  const Human& own = f.Own();
  int32_t goalRow = -1, goalColumn = -1, cx = 0, cy = 0;
  HoverFreeMarkedCell(f, {{0, 1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}}, goalRow, goalColumn, cx, cy);
  ASSERT_GE(goalRow, 0) << "no free marked cell next to " << int(own.Row) << "," << int(own.Column);
  ClickThroughTheWindow(cx, cy);
  const std::string moved = "battle move row=" + std::to_string(goalRow) + " column=" + std::to_string(goalColumn);
  ASSERT_TRUE(RunUntil([&] { return printed(moved); }, 300, 0)) << moved << "\n" << transcript();

  // Each round: once a living NPC stands next to the own fighter and the
  // gauge is full, Ctrl+A marks it and a click on it strikes; the server's
  // answer lowers its life.
  for (int round = 0; round < 8 && CurrentFight == &f && (f.Npcs[0].Down == 0 || f.Npcs[1].Down == 0); ++round) {
    int32_t target = -1;
    ASSERT_TRUE(RunUntil([&] {
      if (CurrentFight != &f) return true;
      const Human& mine = f.Own();
      target = -1;
      for (int32_t s = 0; s < 2; ++s) {
        const Human& n = f.Npcs[s];
        if (n.Down == 0 && n.Arrived != 0 && n.ActionStage == 0 && mine.Arrived != 0 &&
            std::abs(n.Row - mine.Row) + std::abs(n.Column - mine.Column) == 1)
          target = s;
      }
      // The first strike waits until the NPCs have answered the walk with
      // an act of theirs.
      return target >= 0 && f.CommandState.CommandMenuOpen != 0 && mine.ActionCode == 0 && mine.ActionStage == 0 &&
             (round > 0 || printed("battle npc act id="));
    }, 3000, 0)) << "round " << round << "\n" << transcript();
    ASSERT_EQ(CurrentFight, &f) << transcript();
    Human& npc = f.Npcs[target];
    const int32_t lifeBefore = npc.Life;
    CellToScreen(npc.Row, npc.Column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, cx, cy);
    // The dummy is struck where a player sees its feet: the lowest row of
    // its foot planks as drawn in the last frame, not its cell's centre.
    if (npc.Number == databuilder::kDemoDummyKind) {
      // The mouse leaves it first: a figure under the mouse is drawn lit.
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 400, 20, 0});
      int32_t feetY = -1, sumX = 0, count = 0;
      const auto findFeet = [&] {
        const Surface& frame = *Form1->BackSurface;
        feetY = -1, sumX = 0, count = 0;
        for (int32_t y = std::max(0, cy - 140); y < std::min(frame.Height(), cy + 60); ++y)
          for (int32_t x = std::max(0, cx - 70); x < std::min(frame.Width(), cx + 70); ++x)
            if (frame.Pixel(x, y) == databuilder::kDemoDummyFeetColor) {
              if (y > feetY) feetY = y, sumX = 0, count = 0;
              sumX += x, ++count;
            }
        return count > 0;
      };
      ASSERT_TRUE(RunUntil(findFeet, 100, 0)) << "the dummy's feet are not drawn near its cell, round " << round;
      cx = sumX / count;
      cy = feetY - 1;
    }
    PressWithCtrl('A');
    ASSERT_EQ(f.CommandState.OwnActionMode(), 2) << "Ctrl+A did not reach the battle, round " << round;
    ASSERT_NE(f.Cell(npc.Row, npc.Column).TargetMark, 0) << "round " << round;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, cx, cy, 0});
    RunUntil([] { return false; }, 1, 0);
    ASSERT_EQ(GameMenuHandler->Hover(), nullptr) << "a window covers the NPC, round " << round;
    ClickThroughTheWindow(cx, cy);
    ASSERT_TRUE(RunUntil([&] { return CurrentFight != &f || npc.Life < lifeBefore; }, 600, 0))
        << "round " << round << "\n" << transcript();
  }
  ASSERT_EQ(CurrentFight, &f) << transcript();
  EXPECT_EQ(f.Npcs[0].Down, 1);
  EXPECT_EQ(f.Npcs[1].Down, 1);

  // The win shows with its board and the hint to leave; a key leaves.
  ASSERT_TRUE(RunUntil([&] { return CurrentFight != &f || texts.Shown("按键盘任何键离开战场 "); }, 800, 0))
      << transcript();
  ASSERT_EQ(CurrentFight, &f) << "the fight ended before the player left it\n" << transcript();
  EXPECT_EQ(f.ResultCode, 22);
  EXPECT_TRUE(texts.Shown("得到学点: "));
  EXPECT_TRUE(texts.Shown("得到实战经验: "));
  EXPECT_FALSE(printed("battle result"));
  if (const char* path = std::getenv("QZ_WIN_BMP")) { EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, path)); }
  Form1->ForwardInput({InputKind::KeyDown, 32, 0, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyUp, 32, 0, 0, 0, 0, 0});
  ASSERT_TRUE(RunUntil([] { return CurrentFight == nullptr; }, 300, 0)) << transcript();
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind != 2 && GameScene->AwaitSceneReady == 0; }, 300, 0));
  EXPECT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
  // The win leaves the player whole: the next fight starts on the full qi.
  EXPECT_TRUE(RunUntil([] { return OwnRole->Qi == testserver::DemoRoleQi; }, 50, 0)) << OwnRole->Qi;
  // The fight's start cleared the famous-clan spoils; the server tells
  // them again afterwards (the spoils shop showed 0 after a sparring).
  EXPECT_TRUE(RunUntil([] { return OwnRole->BattleSpoils == testserver::DemoFamousSpoils; }, 50, 0))
      << OwnRole->BattleSpoils;

  // The server's account of the fight, in its order.
  size_t at = 0;
  for (const std::string& line :
       {std::string("battle start kind=3 number=5609"), std::string("battle set-up command 217"),
        std::string("battle set-up command 210"), std::string("battle set-up command 218 npcs=2 sum ok"),
        std::string("battle set-up command 219"), moved, std::string("battle own act code="),
        "battle hit 216 attacker=" + std::to_string(testserver::DemoOwnId) + " targets=1",
        std::string("battle result 229 outcome=1"),
        std::string("battle end (result)"), std::string("battle send 8 scene change")}) {
    const size_t next = printedAt(line, at);
    ASSERT_LT(next, serverLines_.size()) << "not printed after line " << at << ": " << line << "\n" << transcript();
    at = next + 1;
  }
  // The NPCs answer: they walk up, act and hit the own fighter.
  EXPECT_TRUE(printed("battle npc move id=")) << transcript();
  EXPECT_TRUE(printed("battle npc act id=")) << transcript();
  // (NPC fighters have ids of 100,000,000 and more.)
  EXPECT_TRUE(std::any_of(serverLines_.begin(), serverLines_.end(), [](const std::string& l) {
    const std::string head = "battle hit 216 attacker=";
    return l.rfind(head, 0) == 0 && std::atoll(l.c_str() + head.size()) >= 100000000;
  })) << transcript();
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The way out of the sparring: the own fighter starts on its camp's line,
// whose cells are flee cells. Away from them Ctrl+E is refused with the
// notice; back on one, it flees, the server grants the flight and the map
// comes back.
TEST_F(LoginToGameTest, TheSparringBattleIsLeftByFleeingFromAFleeCell) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  const auto printed = [this](const std::string& start) {
    return std::any_of(serverLines_.begin(), serverLines_.end(),
                       [&start](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  ASSERT_TRUE(RunUntil([] { return MapEvents == nullptr || MapEvents->JustFired == 0; }, 20, 2));
  MapCharacters->ClickWalkGroundMap((testserver::SparLeft + testserver::SparRight) / 2,
                                    (testserver::SparTop + testserver::SparBottom) / 2);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->GridExtent == 31; }, 800, 0));
  TBX_Fight& f = *CurrentFight;
  const auto commandReady = [&] {
    return CurrentFight != &f ||
           (f.CommandState.CommandMenuOpen != 0 && f.Own().ActionCode == 0 && f.Own().ActionStage == 0);
  };
  ASSERT_TRUE(RunUntil(commandReady, 800, 0));
  ASSERT_EQ(CurrentFight, &f);
  Human& own = f.Own();
  ASSERT_EQ(f.Walk(own.Row, own.Column).FleePoint, 1) << "the own fighter does not start on a flee cell";

  // A step off the line (to a marked cell that is no flee cell): Ctrl+E is
  // refused there and nothing is sent.
  PressWithCtrl('W');
  ASSERT_EQ(f.CommandState.OwnActionMode(), 1);
  int32_t goalRow = -1, goalColumn = -1, cx = 0, cy = 0;
  for (const auto& [dr, dc] : std::vector<std::pair<int, int>>{{0, 1}, {-1, 1}, {1, 1}, {0, 2}, {-1, 0}, {1, 0}}) {
    const int32_t r = own.Row + dr, c = own.Column + dc;
    if (r < 0 || c < 0 || r > 31 || c > 31 || f.Walk(r, c).FleePoint == 1) continue;
    HoverFreeMarkedCell(f, {{dr, dc}}, goalRow, goalColumn, cx, cy);
    if (goalRow >= 0) break;
  }
  ASSERT_GE(goalRow, 0) << "no marked cell off the flee line next to " << int(own.Row) << "," << int(own.Column);
  ClickThroughTheWindow(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return printed("battle move row=" + std::to_string(goalRow)); }, 300, 0));
  ASSERT_TRUE(RunUntil([&] { return commandReady() && (own.Row == goalRow && own.Column == goalColumn); }, 3000, 0));
  ASSERT_EQ(CurrentFight, &f);
  PressWithCtrl('E');
  EXPECT_FALSE(printed("battle flee"));

  // Back on the line, the flight is granted.
  ASSERT_TRUE(RunUntil(commandReady, 3000, 0));
  ASSERT_EQ(CurrentFight, &f);
  PressWithCtrl('W');
  int32_t backRow = -1, backColumn = -1;
  for (const auto& [dr, dc] : std::vector<std::pair<int, int>>{{0, -1}, {1, -1}, {-1, -1}, {-1, 0}, {1, 0}}) {
    const int32_t r = own.Row + dr, c = own.Column + dc;
    if (r < 0 || c < 0 || r > 31 || c > 31 || f.Walk(r, c).FleePoint != 1) continue;
    HoverFreeMarkedCell(f, {{dr, dc}}, backRow, backColumn, cx, cy);
    if (backRow >= 0) break;
  }
  ASSERT_GE(backRow, 0) << "no marked flee cell next to " << int(own.Row) << "," << int(own.Column);
  ClickThroughTheWindow(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return CurrentFight != &f || (commandReady() && own.Row == backRow && own.Column == backColumn); }, 3000, 0));
  ASSERT_EQ(CurrentFight, &f);
  PressWithCtrl('E');
  ASSERT_TRUE(RunUntil([] { return CurrentFight == nullptr; }, 1000, 0));
  EXPECT_TRUE(printed("battle flee"));
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind != 2 && GameScene->AwaitSceneReady == 0; }, 300, 0));
  EXPECT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
  EXPECT_TRUE(printed("battle send 8 scene change"));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Long after arrival the demo's map events have been reported (the wolf
// catches the player and the server judges its event): the server's
// answers end each wait, and a click on the ground still walks.
TEST_F(LoginToGameTest, LongAfterArrivalAndTheWolfsEventAClickOnTheGroundStillWalks) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  // Down the west road into the wilds, where the wolf roams.
  ASSERT_TRUE(WalkTo(336, 1664));
  RunUntil([] { return false; }, 800, 0);
  const auto printed = [this](const std::string& start) {
    return std::any_of(serverLines_.begin(), serverLines_.end(),
                       [&start](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  ASSERT_TRUE(printed("event report (107): map 1000 event 6 ")) << "the wolf caught the player";
  EXPECT_TRUE(printed("event answer (125): event 6 refused"));
  ASSERT_NE(MapEvents, nullptr);
  // The answer clears the request mark within a few frames, long before its
  // 3-second give-up.
  EXPECT_TRUE(RunUntil([] { return MapEvents->JustFired == 0; }, 20, 2));
  CloseRankingBoard();
  // A ground point near the character with nothing over it (the wolf and
  // the strolling people may stand anywhere by now).
  Tgk_Man& own = MapCharacters->OwnCharacter();
  RunUntil([&own] { return own.Action == 0; }, 300, 0);
  int32_t sx = -1, sy = -1, goalX = 0, goalY = 0;
  for (const auto& [dx, dy] : {std::pair{41, 2}, {-41, 2}, {1, 42}, {1, -42}, {61, 30}, {-61, -30}}) {
    const int32_t x = own.X + dx - MapView->OriginX, y = own.Y + dy - MapView->OriginY;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    if (GameMenuHandler->Hover() != nullptr) continue;
    sx = x;
    sy = y;
    GroundPressTarget(x, y, MapView->OriginX, MapView->OriginY, goalX, goalY);
    break;
  }
  ASSERT_GE(sx, 0) << "every point near the character is covered";
  ASSERT_TRUE(RunUntil([] { return MapEvents->JustFired == 0; }, 20, 2));
  ClickThroughTheWindow(sx, sy);
  ASSERT_TRUE(RunUntil([&] { return own.X == goalX && own.Y == goalY && own.Action == 0; }, 300, 0))
      << own.X << "," << own.Y << " to " << goalX << "," << goalY;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// A click on a demo NPC or follower reaches it through the window manager:
// the shop keeper opens its shop, a passer-by's pet barks, the storyteller
// starts its tale.
TEST_F(LoginToGameTest, AClickOnTheShopKeeperOpensItsShopOnAPetItsBarkAndOnTheStorytellerItsTale) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  const auto pointAt = [this](Tgk_NPC& npc, int32_t& x, int32_t& y) { return PointAtNpc(npc, x, y); };
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoMerchantId);
  ASSERT_NE(keeper, nullptr);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(pointAt(*keeper, x, y)) << "the shop keeper at " << keeper->X << "," << keeper->Y;
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return ShopWindow != nullptr && ShopWindow->Visible != 0; }, 200, 1));
  ShopWindow->CloseClick();
  RunUntil([] { return false; }, 3, 1);
  ASSERT_EQ(ShopWindow, nullptr);

  // A passer-by's pet barks at a click (followers take presses too). The
  // demo's passers-by come by the test's clock.
  testserver::DemoLife life;
  life.Start(clock_.Peek());
  Tgk_Man* walker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    life.Step(*server_, clock_.Peek());
    walker = MapCharacters->GetById(testserver::DemoWalkerB);
    return walker != nullptr && walker->Pet != nullptr && walker->X == 600 && walker->Y == 520 &&
           walker->Action == 0;
  }, 400, 1));
  // The pet catches up and sits beside its owner.
  RunUntil([&life, this] { return life.Step(*server_, clock_.Peek()), false; }, 60, 1);
  Tvy_Pet& pet = *walker->Pet;
  bool overPet = false;
  // Its owner (and his horse) stand close by and cover part of it, or all
  // of it while it sits right behind them: a point of the pet's own is
  // looked for around it, and again after a stretch of his strolls.
  for (int round = 0; round < 12 && !overPet; ++round) {
    if (round > 0) RunUntil([&life, this] { return life.Step(*server_, clock_.Peek()), false; }, 25, 1);
    for (int32_t dy = -40; dy <= 20 && !overPet; dy += 6)
      for (int32_t dx = -30; dx <= 30 && !overPet; dx += 6) {
        x = pet.X + dx - MapView->OriginX;
        y = pet.Y + dy - MapView->OriginY;
        Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
        RunUntil([] { return false; }, 1, 0);
        overPet = GameMenuHandler->Hover() == static_cast<HoverObject*>(&pet);
      }
  }
  ASSERT_TRUE(overPet) << "the pet at " << pet.X << "," << pet.Y;
  pet.BubbleText.clear();
  ClickThroughTheWindow(x, y);
  EXPECT_EQ(pet.BubbleText, "汪汪!");

  Tgk_NPC* teller = DemoNpc(databuilder::kDemoStorytellerId);
  ASSERT_NE(teller, nullptr);
  // A second click on an NPC within 800 ms of the first is dropped.
  RunUntil([] { return false; }, 45, 0);
  ASSERT_TRUE(pointAt(*teller, x, y)) << "the storyteller at " << teller->X << "," << teller->Y;
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0; }, 100, 1));
  RunUntil([] { return false; }, 2, 0);
  // The storyteller speaks his first line, with his own name over it (a
  // player page would name and show the player).
  EXPECT_EQ(TalkWindow->SpeakerName, "说书人");
  EXPECT_FALSE(TalkWindow->IsPlayerPage(TalkWindow->CurrentPage));
  EXPECT_EQ(TalkWindow->Pages[static_cast<size_t>(TalkWindow->CurrentPage)], "客官请坐，听我说一段江湖旧事。");
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The shop keeper's shop, opened and closed by a player's clicks through the
// main window: the close button closes it for good (the click that closes
// it does not reach the shop keeper under it and open it again).
TEST_F(LoginToGameTest, TheShopOpensAtAClickOnItsKeeperAndClosesAtItsCloseButton) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoMerchantId);
  ASSERT_NE(keeper, nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    bool over = false;
    int32_t x = 0, y = 0;
    for (int32_t up : {30, 45, 15, 60, 5}) {
      x = keeper->X - MapView->OriginX;
      y = keeper->Y - up - MapView->OriginY;
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
      RunUntil([] { return false; }, 1, 0);
      if ((over = GameMenuHandler->Hover() == static_cast<HoverObject*>(keeper))) break;
    }
    ASSERT_TRUE(over) << "the shop keeper at " << keeper->X << "," << keeper->Y;
    ClickThroughTheWindow(x, y);
    ASSERT_TRUE(RunUntil([] { return ShopWindow != nullptr && ShopWindow->Visible != 0 && ShopModel != nullptr &&
                                      ShopModel->Ready == 1 && ShopModel->Refreshed == 1; },
                         200, 1));
    const Rect close = ShopWindow->CloseButton->ScreenRect();
    const int32_t cx = (close.left + close.right) / 2, cy = (close.top + close.bottom) / 2;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, cx, cy, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(cx, cy);
    // Long enough for any event the click may have started to open it again.
    RunUntil([] { return false; }, 100, 1);
    EXPECT_EQ(ShopWindow, nullptr);
    // The next try waits out the NPC's double-click guard.
    RunUntil([] { return false; }, 45, 0);
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The item mall from the command bar's system tab, clicked as a player
// does: the demo character has game points to spend, the bulletin tab shows
// only the bulletins (no goods rows or their buttons over it), a goods tab
// its goods, and a purchase reaches the server, which lowers the points.
TEST_F(LoginToGameTest, TheMallShowsItsBulletinAloneAndSellsForGamePoints) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->AwaitSceneReady == 0 && OwnRole != nullptr; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  EXPECT_EQ(OwnRole->GamePoints, testserver::DemoGamePoints);
  ASSERT_NE(CommandBar, nullptr);
  // Tab 6, position 14: 商城.
  CommandBar->ExecuteCommand(8014);
  ASSERT_TRUE(RunUntil([] { return MallStore != nullptr && MallStore->Visible != 0 && MallStore->PagesBuilt != 0; },
                       200, 1));
  TWyl_store& mall = *MallStore;
  const auto click = [this](Tgk_GrBasic* w) {
    const Rect r = w->ScreenRect();
    const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(x, y);
    RunUntil([] { return false; }, 2, 0);
  };
  // The bulletin tab, as the mall opens and again after a goods tab.
  const auto bulletinAlone = [&mall] {
    for (int32_t j = 0; j < 10; ++j) {
      SCOPED_TRACE("row " + std::to_string(j));
      EXPECT_EQ(mall.PagePictures[static_cast<size_t>(j)]->Visible, 0);
      EXPECT_EQ(mall.AddButtons[static_cast<size_t>(j)]->Visible, 0);
      EXPECT_EQ(mall.PriceLabels[static_cast<size_t>(j)].Text, "");
    }
    EXPECT_NE(mall.BulletinBars[0]->Visible, 0);
  };
  // Whether the drawn frame finds the bulletin bar under the mouse: a bar
  // that is not drawn is not found.
  const auto barUnderMouse = [this, &mall] {
    const Rect r = mall.BulletinBars[0]->OwnRect();
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0});
    RunUntil([] { return false; }, 1, 0);
    return GameMenuHandler->Hover() == static_cast<HoverObject*>(mall.BulletinBars[0]);
  };
  EXPECT_EQ(mall.Bracket, 0);
  bulletinAlone();
  EXPECT_TRUE(barUnderMouse());
  click(mall.Tabs[1]);
  ASSERT_EQ(mall.Bracket, 1);
  EXPECT_NE(mall.PagePictures[0]->Visible, 0);
  EXPECT_NE(mall.AddButtons[0]->Visible, 0);
  EXPECT_EQ(mall.BulletinBars[0]->Visible, 0);
  EXPECT_FALSE(barUnderMouse()) << "the bulletin is drawn under the goods";
  click(mall.Tabs[0]);
  ASSERT_EQ(mall.Bracket, 0);
  bulletinAlone();
  // One pill (30 points) into the cart and bought.
  click(mall.Tabs[1]);
  click(mall.AddButtons[0]);
  ASSERT_NE(SharedTextPrompt, nullptr);
  ASSERT_NE(SharedTextPrompt->Visible, 0);
  SharedTextPrompt->TextEditor->SetText("1");
  SharedTextPrompt->OkClick();
  RunUntil([] { return false; }, 2, 0);
  EXPECT_EQ(mall.CartCount, 1);
  click(mall.BuyButton);
  const std::string bought = "mall checkout: item " + std::to_string(databuilder::DemoPillItem) + " x 1";
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(serverLines_.begin(), serverLines_.end(), [&](const std::string& l) { return l.rfind(bought, 0) == 0; });
  }, 200, 1)) << bought;
  ASSERT_TRUE(RunUntil([] { return OwnRole->GamePoints == testserver::DemoGamePoints - 30; }, 100, 1));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Whether the bytes are well-formed GBK: ASCII, or a lead byte 81..FE with a
// trail byte 40..FE other than 7F.
bool IsGbk(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b == 0x80 || b == 0xFF || i + 1 >= s.size()) return false;
    const auto t = static_cast<uint8_t>(s[i + 1]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
    i += 2;
  }
  return true;
}

// A demo login and a minute in the village leave nothing in the error and
// warning logs, and every run log holds the game's texts as GBK bytes.
TEST_F(LoginToGameTest, AMinuteInTheDemoVillageLogsNoErrorOrWarningAndTheLogsAreGbk) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->AwaitSceneReady == 0; }));
  // A minute of game time in steps of 200 ms.
  RunUntil([] { return false; }, 300, 0, 200);
  int logs = 0;
  for (const auto& e : fs::directory_iterator(dir_.path() / "log")) {
    const std::string name = e.path().filename().string();
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(name);
    ++logs;
    EXPECT_TRUE(IsGbk(text));
    if (name.rfind("ErrorLog_", 0) == 0 || name.rfind("WarningLog_", 0) == 0) { EXPECT_EQ(text, ""); }
  }
  EXPECT_EQ(logs, 3);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Kept texts change how a frame is made, not what it shows: the village
// with its chat rows, notices, labels and panels is the same frame when
// every text is laid out glyph by glyph.
TEST_F(LoginToGameTest, TheDemoVillageWithKeptTextsIsTheFrameDrawnGlyphByGlyph) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 100);
  const auto frame = [](bool keep) {
    Tgk_Chinese::KeepTexts = keep;
    Surface& back = *Form1->BackSurface;
    GameStage->DrawFrame(back);
    GameMenuHandler->Draw(back);
    std::vector<uint16_t> pixels;
    for (int y = 0; y < back.Height(); ++y) pixels.insert(pixels.end(), back.Row(y), back.Row(y) + back.Width());
    return pixels;
  };
  for (int i = 0; i < 3; ++i) {
    const std::vector<uint16_t> kept = frame(true);
    const std::vector<uint16_t> direct = frame(false);
    Tgk_Chinese::KeepTexts = true;
    ASSERT_EQ(kept.size(), direct.size());
    size_t differing = 0;
    for (size_t p = 0; p < kept.size(); ++p) differing += kept[p] != direct[p] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "frame " << i;
    EXPECT_GT(GameFont->KeptTextCount(), 0u);
    RunUntil([] { return false; }, 30);
  }
}

// The demo flower opens its window from the inventory; given by name to one
// of the demo's characters it goes out as the flower request and the words
// on channel 11, both printed by the demo server, and the own chat log
// echoes the gift.
TEST_F(LoginToGameTest, TheDemoFlowerIsGivenByNameToADemoCharacter) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  // The demo's passers-by come by the test's clock.
  testserver::DemoLife life;
  life.Start(clock_.Peek());
  ASSERT_TRUE(RunUntil([&] {
    life.Step(*server_, clock_.Peek());
    return PlayerRoster != nullptr && PlayerRoster->IndexOfName("柳青") >= 0;
  }, 200, 1));
  SideButtons[2]->OnClickTag(2);
  ASSERT_NE(InventoryWindow, nullptr);
  Tgk_ItemImage* flowerSlot = nullptr;
  for (int32_t tab = 1; tab <= 4 && flowerSlot == nullptr; ++tab) {
    InventoryWindow->Tag = tab;
    InventoryWindow->RefreshScroll();
    for (Tgk_ItemImage* s : InventoryWindow->Slots)
      if (flowerSlot == nullptr && s->GetSlotEntry(s->Tag).ItemId == 40304) flowerSlot = s;
  }
  ASSERT_NE(flowerSlot, nullptr);
  flowerSlot->RightMouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return FlowerWindow != nullptr && FlowerWindow->Visible != 0; }, 50));
  FlowerWindow->PhraseBox->SetText("demo words ");
  FlowerWindow->GiveByName();
  ASSERT_NE(NameEntryPrompt, nullptr);
  NameEntryPrompt->Editor->SetText("柳青");
  NameEntryPrompt->Confirm();
  const auto printed = [this](const std::string& line) {
    return std::find(serverLines_.begin(), serverLines_.end(), line) != serverLines_.end();
  };
  ASSERT_TRUE(RunUntil([&] { return printed("flower words (2/11): to 2001: demo words "); }, 100));
  EXPECT_TRUE(printed("flower (128): item 40304 to 2001"));
  const auto& lines = MessageLog->RawLines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<情>demo: 柳青,demo words "), lines.end());
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The automation panel in the demo, as a player uses it: F12 opens it (the
// demo server allows it), a double click on a saved point moves the
// character there, and a ticked life rule drinks the carried potion in the
// sparring battle.
TEST_F(LoginToGameTest, TheAutomationPanelMovesToSavedPointsAndDrinksInTheSparringBattle) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  ASSERT_NE(AutoPanel, nullptr);
  ASSERT_NE(GameStage->AutoPanelPermission, 0u);
  Form1->ForwardInput({InputKind::KeyDown, 123, 0, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyUp, 123, 0, 0, 0, 0, 0});
  ASSERT_TRUE(AutoPanel->Visible);
  const auto printed = [this](const std::string& line) {
    return std::find(serverLines_.begin(), serverLines_.end(), line) != serverLines_.end();
  };

  // The yard's gate, then back to the village: each a double click.
  ASSERT_EQ(AutoPanel->TreeView1.Nodes.size(), 6u);
  AutoPanel->TreeView1.ItemIndex = 4;
  AutoPanel->TreeView1DblClick();
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == testserver::DemoYardMap && GameScene->AwaitSceneReady == 0; }))
      << (serverLines_.empty() ? "" : serverLines_.back());
  EXPECT_TRUE(printed("demo: map move (193/3/2): point 4 to map 1305 at 160,150"));
  RunUntil([] { return AutoPanel->TreeView1.Enabled; }, 200, 0);
  AutoPanel->TreeView1.ItemIndex = 1;
  AutoPanel->TreeView1DblClick();
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == testserver::DemoSceneMap && GameScene->AwaitSceneReady == 0; }));
  EXPECT_TRUE(printed("demo: map move (193/3/2): point 1 to map 1000 at 480,480"));

  // The life rule with the carried potion, then the walk into the square.
  AutoPanel->ComboBox1.ItemIndex = 0;
  AutoPanel->ItemListChanged(0);
  EXPECT_EQ(AutoPanel->lbl1.Text, "数量:3");
  AutoPanel->CheckBox2.Checked = true;
  AutoPanel->Edit4.Text = "99999";
  const size_t before = requests_.size();
  MapCharacters->ClickWalkGroundMap((testserver::SparLeft + testserver::SparRight) / 2,
                                    (testserver::SparTop + testserver::SparBottom) / 2);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->PeopleHighWater != 0; }, 800, 0));
  const auto drank = [this, before] {
    for (size_t i = before; i < requests_.size(); ++i) {
      const std::string& m = requests_[i];
      if (m.size() >= 3 && static_cast<uint8_t>(m[0]) == 11 && static_cast<uint8_t>(m[1]) == (databuilder::DemoLifePotionItem & 0xFF) &&
          static_cast<uint8_t>(m[2]) == (databuilder::DemoLifePotionItem >> 8))
        return true;
    }
    return false;
  };
  EXPECT_TRUE(RunUntil(drank, 100, 0));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The automation panel's first tab in the demo: every row of its seven
// item lists names its item, each rule's first item is carried (its count
// above 0), and each 使用物品 uses a unit of its timed row's item.
TEST_F(LoginToGameTest, TheAutomationPanelsItemRowsNameTheirItemsAndItsButtonsUseThem) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  ASSERT_NE(AutoPanel, nullptr);
  Form1->ForwardInput({InputKind::KeyDown, 123, 0, 0, 0, 0, 0});
  Form1->ForwardInput({InputKind::KeyUp, 123, 0, 0, 0, 0, 0});
  ASSERT_TRUE(AutoPanel->Visible);
  TForm3& panel = *AutoPanel;
  struct Row {
    PanelControl* list;
    PanelControl* count;
    const char* first;
    const char* counted;
  };
  const Row rows[] = {
      {&panel.ComboBox1, &panel.lbl1, "回血散", "数量:3"}, {&panel.ComboBox2, &panel.lbl2, "回内散", "数量:2"},
      {&panel.ComboBox3, &panel.lbl3, "杀气丹", "数量:1"}, {&panel.ComboBox4, &panel.lbl4, "万灵丹", "数量:2"},
      {&panel.ComboBox5, &panel.lbl5, "万灵丹", "数量:2"}, {&panel.ComboBox6, &panel.lbl6, "正露丸", "数量:2"},
      {&panel.ComboBox7, &panel.lbl7, "正露丸", "数量:2"},
  };
  for (int32_t rule = 0; rule < static_cast<int32_t>(std::size(rows)); ++rule) {
    const Row& r = rows[rule];
    SCOPED_TRACE(r.first);
    for (const std::string& name : r.list->Items) EXPECT_FALSE(name.empty()) << "a row that names no item";
    ASSERT_FALSE(r.list->Items.empty());
    EXPECT_EQ(r.list->Items[0], r.first);
    panel.ItemListChanged(rule);
    EXPECT_EQ(r.count->Text, r.counted);
  }
  // Each button uses one unit of its row's item (request 11), which the
  // server takes: the count drops at once and the bag holds one less.
  const auto used = [this](uint16_t id) {
    return std::any_of(requests_.begin(), requests_.end(), [id](const std::string& m) {
      return m.size() >= 3 && static_cast<uint8_t>(m[0]) == 11 && static_cast<uint8_t>(m[1]) == (id & 0xFF) &&
             static_cast<uint8_t>(m[2]) == (id >> 8);
    });
  };
  requests_.clear();
  panel.Button1Click();
  EXPECT_EQ(panel.lbl6.Text, "数量:1");
  EXPECT_TRUE(RunUntil([&] { return used(databuilder::DemoTimedPillItem); }, 50, 0));
  EXPECT_TRUE(RunUntil([] { return OwnRole->CountItem(databuilder::DemoTimedPillItem) == 1; }, 50, 0));
  ASSERT_EQ(panel.ComboBox7.Items.size(), 2u);
  EXPECT_EQ(panel.ComboBox7.Items[1], "熟练加倍丹");
  panel.ComboBox7.ItemIndex = 1;
  panel.ItemListChanged(6);
  EXPECT_EQ(panel.lbl7.Text, "数量:1");
  panel.Button2Click();
  EXPECT_EQ(panel.lbl7.Text, "数量:0");
  EXPECT_TRUE(RunUntil([&] { return used(databuilder::DemoTimedDoubleItem); }, 50, 0));
  EXPECT_TRUE(RunUntil([] { return OwnRole->CountItem(databuilder::DemoTimedDoubleItem) == 0; }, 50, 0));
  // Nothing left: the button uses nothing more.
  requests_.clear();
  panel.Button2Click();
  RunUntil([] { return false; }, 5, 0);
  EXPECT_FALSE(used(databuilder::DemoTimedDoubleItem));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The games keeper: a click on him asks which game; 拍灯 plays the
// light-hitting game in place of the map, a wrong point fails its first
// stage, the client reports the end (the demo server prints it) and the
// keeper answers the loss.
TEST_F(LoginToGameTest, TheGamesKeeperRunsTheLightHittingGameAndAnswersItsEnd) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoGamesKeeperId);
  ASSERT_NE(keeper, nullptr);
  int32_t x = 0, y = 0;
  const bool over = PointAtNpc(*keeper, x, y);
  ASSERT_TRUE(over) << "the keeper at " << keeper->X << "," << keeper->Y;
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; },
                       300, 1));
  // The first three answers are the keeper's own games; more follow.
  ASSERT_GE(TalkWindow->AnswerCount, 3);
  EXPECT_EQ(TalkWindow->Answers[1], "拍灯");
  const Rect area = TalkWindow->AnswerAreas[1];
  TalkWindow->MouseDown(0, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind == 3; }, 300, 1));
  auto* game = dynamic_cast<THitLight*>(GameScene->ActivityGame.get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(RunUntil([game] { return game->InputEnabled; }, 400, 0));
  // A point that is not the first of the sequence, pressed on the screen.
  int32_t wrong = 0;
  while (wrong == game->Sequence[0]) ++wrong;
  const auto& p = game->Points[static_cast<size_t>(wrong)];
  ClickThroughTheWindow(p.X + 74 + 5, p.Y + 4 + 5);
  ASSERT_TRUE(RunUntil([game] { return game->Lost; }, 5, 0));
  // 4 s later the game ends; the keeper says 再接再厉.
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind != 3; }, 400, 0));
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  ASSERT_TRUE(RunUntil(
      [] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && KeeperSays("再接再厉"); }, 300, 1));
  for (const char* line :
       {"activity state 36/5/2", "activity start 138/15", "activity end 138/19", "activity state 36/5/1"})
    EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), line), serverLines_.end()) << line;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The keeper's second question: 接物(负重) plays the loaded catching game in
// place of the map until the first object hits the ground, the client sends
// the guarded count (the demo server prints it unmasked) and the keeper
// answers the loss.
TEST_F(LoginToGameTest, TheGamesKeeperRunsTheLoadedCatchingGameAndAnswersItsEnd) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoGamesKeeperId);
  ASSERT_NE(keeper, nullptr);
  int32_t x = 0, y = 0;
  const bool over = PointAtNpc(*keeper, x, y);
  ASSERT_TRUE(over);
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; },
                       300, 1));
  // 更多, then 接物捕鱼等: each question is known by an answer of its own.
  Rect area;
  for (const auto& [answer, next] : {std::pair{"更多", "接物捕鱼等"}, std::pair{"接物捕鱼等", "接物"}}) {
    int32_t index = -1;
    for (int32_t i = 0; i < TalkWindow->AnswerCount; ++i)
      if (TalkWindow->Answers[static_cast<size_t>(i)] == answer) index = i;
    ASSERT_GE(index, 0) << answer;
    area = TalkWindow->AnswerAreas[static_cast<size_t>(index)];
    TalkWindow->MouseDown(0, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
    ASSERT_TRUE(RunUntil(
        [next = std::string(next)] {
          return TalkWindow->Visible != 0 && TalkWindow->AnswersPresent && TalkWindow->Answers[0] == next;
        },
        300, 1));
  }
  EXPECT_EQ(TalkWindow->Answers[1], "接物(负重)");
  area = TalkWindow->AnswerAreas[1];
  TalkWindow->MouseDown(0, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind == 3; }, 300, 1));
  auto* game = dynamic_cast<VRN_CatchManHandle*>(GameScene->ActivityGame.get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GameVariant, 1);
  EXPECT_EQ(game->CatcherWidth, 80);  // the demo's pictures
  ASSERT_TRUE(RunUntil([game] { return game->EndFlag; }, 1000, 0));
  // The field runs on for 3 s before the count goes out.
  int32_t caught = 0;
  ASSERT_TRUE(RunUntil(
      [game, &caught] {
        if (GameScene->ActivityGame.get() == game) caught = game->CaughtCount;
        return GameScene->SceneKind != 3;
      },
      400, 0));
  ASSERT_TRUE(RunUntil(
      [] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && KeeperSays("再接再厉"); }, 300, 1));
  // The end messages leave with the next frames.
  RunUntil([] { return false; }, 10, 1);
  for (const std::string& line : {std::string("activity start 138/15"), "catch count " + std::to_string(caught),
                                  std::string("activity end 138/19"), std::string("activity state 36/5/1")})
    EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), line), serverLines_.end()) << line;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The keeper's 动作游戏 answer leads to the action games; 拍蝇 plays the
// fly game in place of the map. Three strikes with the arrow keys through
// the main window, each key released before the next, kill the fifteen
// flies (placed in the struck areas just before each strike); the game
// ends 6 s later and the keeper answers the win.
TEST_F(LoginToGameTest, TheGamesKeeperRunsTheFlyGameToAWinWithScriptedKeys) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoGamesKeeperId);
  ASSERT_NE(keeper, nullptr);
  int32_t x = 0, y = 0;
  const bool over = PointAtNpc(*keeper, x, y);
  ASSERT_TRUE(over) << "the keeper at " << keeper->X << "," << keeper->Y;
  ClickThroughTheWindow(x, y);
  // Answers by their words: 更多, 动作游戏, then 更多, then 拍蝇.
  for (const char* answer : {"更多", "动作游戏", "更多", "拍蝇"}) {
    int32_t index = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (TalkWindow == nullptr || TalkWindow->Visible == 0 || !TalkWindow->AnswersPresent) return false;
          for (int32_t i = 0; i < TalkWindow->AnswerCount; ++i)
            if (TalkWindow->Answers[static_cast<size_t>(i)] == answer) index = i;
          return index >= 0;
        },
        300, 1))
        << answer;
    const Rect area = TalkWindow->AnswerAreas[static_cast<size_t>(index)];
    TalkWindow->MouseDown(0, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
    RunUntil([] { return false; }, 2, 0);
  }
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind == 3; }, 300, 1));
  auto* game = dynamic_cast<Ttz_FlapFly*>(GameScene->ActivityGame.get());
  ASSERT_NE(game, nullptr);
  RunUntil([] { return false; }, 30, 0);
  for (int32_t area = 0; area < 3; ++area) {
    const Rect& r = Ttz_FlapFly::StrikeAreas[static_cast<size_t>(area)];
    // The flies of the later strikes wait in the middle, out of reach.
    for (size_t i = static_cast<size_t>(5 * area); i < game->Flies.size(); ++i) {
      game->Flies[i].X = 300;
      game->Flies[i].Y = 120;
    }
    for (int32_t k = 0; k < 5; ++k) {
      Ttz_Fly& f = game->Flies[static_cast<size_t>(5 * area + k)];
      f.X = r.left + 4 + 6 * k;
      f.Y = r.top + 10;
      f.Resting = true;
      f.ChangeStamp = FrameNow;
    }
    const auto key = static_cast<uint16_t>(37 + area);
    Form1->ForwardInput({InputKind::KeyDown, key, 0});
    RunUntil([] { return false; }, 2, 0);
    Form1->ForwardInput({InputKind::KeyUp, key, 0});
    EXPECT_EQ(game->Remaining, 15 - 5 * (area + 1)) << area;
    RunUntil([] { return false; }, 30, 0);
  }
  ASSERT_EQ(game->Remaining, 0);
  // Six seconds later the game ends; the keeper says 过关.
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind != 3; }, 400, 0));
  EXPECT_EQ(GameScene->ActivityGame, nullptr);
  ASSERT_TRUE(RunUntil(
      [] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && KeeperSays("过关"); }, 300, 1));
  for (const char* line :
       {"activity state 36/5/2", "activity start 138/15", "activity end 138/19", "activity state 36/5/1"})
    EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), line), serverLines_.end()) << line;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The pet keeper: a click on him asks what to do for the pet; 喂食 brings
// the feeding notice, 与柳青交易Q宝 柳青's offer for the following pet (the
// trade opens on the seller's side), his confirmation and his cancel.
TEST_F(LoginToGameTest, ThePetKeeperFeedsThePetAndBringsLiuQingsOffer) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoPetKeeperId);
  ASSERT_NE(keeper, nullptr);
  const auto answer = [&](int32_t k, const char* words) {
    int32_t x = 0, y = 0;
    const bool over = PointAtNpc(*keeper, x, y);
    ASSERT_TRUE(over) << "the keeper at " << keeper->X << "," << keeper->Y;
    ClickThroughTheWindow(x, y);
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; },
                         300, 1))
        << (TalkWindow != nullptr ? std::to_string(TalkWindow->Visible) + " " + TalkWindow->Pages[0] : "none") << " "
        << GameScene->Effects.size();
    ASSERT_EQ(TalkWindow->AnswerCount, 6);
    ASSERT_EQ(TalkWindow->Answers[5], "离开");
    ASSERT_EQ(TalkWindow->Answers[static_cast<size_t>(k)], words);
    const Rect area = TalkWindow->AnswerAreas[static_cast<size_t>(k)];
    TalkWindow->MouseDown(0, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
  };
  answer(0, "喂食");
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("小白吃完食物后,一脸满足的样子"); }, 300, 1));
  // The keeper takes a second click a second after the first.
  RunUntil([] { return false; }, 60, 0);
  answer(3, "与柳青交易Q宝");
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("柳青已经确认交易"); }, 300, 1));
  // 柳青 waits for the owner: the trade stays open until its 确定 (pressed
  // with the mouse) sells him 小白, who leaves the owner's side.
  RunUntil([] { return false; }, 50, 1);
  ASSERT_TRUE(PetTradeWindow);
  EXPECT_EQ(PetTradeWindow->Side, 1);
  ASSERT_NE(PetTradeWindow->Visible, 0);
  const Rect ok = PetTradeWindow->ConfirmButton->ScreenRect();
  const int32_t okX = (ok.left + ok.right) / 2, okY = (ok.top + ok.bottom) / 2;
  for (const InputEvent& e : {InputEvent{InputKind::MouseMove, 0, 0, 0, okX, okY, 0},
                              InputEvent{InputKind::MouseDown, 0, 0, 0, okX, okY, 0},
                              InputEvent{InputKind::MouseUp, 0, 0, 0, okX, okY, 0}}) {
    Form1->ForwardInput(e);
    RunUntil([] { return false; }, 2, 0);
  }
  ASSERT_TRUE(RunUntil([] { return OwnRole->PetSelector == 0 && MapCharacters->OwnCharacter().Pet == nullptr; }, 300, 1));
  EXPECT_EQ(PetTradeWindow->Visible, 0);
  for (const char* line : {"pet keeper: event 194 answered", "pet trade (151/22): confirmed, the trade completes: 小白 goes to 柳青"})
    EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), line), serverLines_.end()) << line;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The pet merchant: while the pet follows, 购买Q宝 is refused; 寄养身上的Q宝
// boards it (151/10) and it leaves the player's side, then 购买Q宝 opens the store, and the fifth goods
// bought sends its code and brings the purchase's success.
TEST_F(LoginToGameTest, ThePetMerchantBoardsThePetAndSellsAPet) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* merchant = DemoNpc(databuilder::kDemoPetMerchantId);
  ASSERT_NE(merchant, nullptr);
  MapCharacters->OwnCharacter().X = merchant->X - 120;
  MapCharacters->OwnCharacter().Y = merchant->Y;
  RunUntil([] { return false; }, 5, 0);
  const auto answer = [&](int32_t k, const char* words) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(PointAtNpc(*merchant, x, y)) << "the merchant at " << merchant->X << "," << merchant->Y;
    ClickThroughTheWindow(x, y);
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; },
                         300, 1));
    ASSERT_EQ(TalkWindow->AnswerCount, 3);
    ASSERT_EQ(TalkWindow->Answers[static_cast<size_t>(k)], words);
    const Rect area = TalkWindow->AnswerAreas[static_cast<size_t>(k)];
    TalkWindow->MouseDown(0, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
  };
  answer(0, "购买Q宝");
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("身上已有一只Q宝,无法再购买,请先寄养"); }, 300, 1));
  EXPECT_TRUE(PetStoreWindow == nullptr || PetStoreWindow->Visible == 0);
  RunUntil([] { return false; }, 60, 0);
  answer(1, "寄养身上的Q宝");
  ASSERT_TRUE(RunUntil([] { return OwnRole->PetSelector == 0 && SharedMessageBox->Visible; }, 300, 1));
  EXPECT_EQ(SharedMessageBox->Caption, "寄养Q宝成功!");
  // The boarded pet no longer follows (a following pet may not board a ship).
  EXPECT_TRUE(RunUntil([] { return MapCharacters->OwnCharacter().Pet == nullptr; }, 20, 1));
  SharedMessageBox->OkClick();
  RunUntil([] { return false; }, 60, 0);
  answer(0, "购买Q宝");
  ASSERT_TRUE(RunUntil([] { return PetStoreWindow != nullptr && PetStoreWindow->Visible != 0; }, 300, 1));
  ASSERT_EQ(PetStoreGoods->Count, 14);
  EXPECT_EQ(PetStoreGoods->Entries[4].Price, databuilder::DemoPetKindPrice(52006));
  PetStoreWindow->Cells[4]->MouseDown(0, 0, 0);
  EXPECT_EQ(PetStoreWindow->PriceLabel->Caption, std::to_string(databuilder::DemoPetKindPrice(52006)));
  PetStoreWindow->Buy();
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("购买Q宝成功!"); }, 300, 1));
  EXPECT_EQ(PetStoreWindow->Visible, 0);
  EXPECT_NE(std::find_if(serverLines_.begin(), serverLines_.end(),
                         [](const std::string& l) { return l.rfind("pet store (151/7): bought 52006", 0) == 0; }),
            serverLines_.end());
  // The bought pet takes the third record, with its kind's name, and
  // follows the character on the map.
  ASSERT_TRUE(RunUntil([] { return OwnRole->PetSelector == 3 && MapCharacters->OwnCharacter().Pet != nullptr; }, 100, 1));
  EXPECT_EQ(OwnRole->Pets[2].Kind, 52006);
  EXPECT_EQ(OwnRole->Pets[2].Name, databuilder::DemoPetKindName(52006));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The pet trade with 柳青: the request for a trade with him (151/21, as
// the pet-trade pick sends it); he offers his 52003 for 500 and confirms, and the own confirm
// (the drawn window's button under the mouse) completes the trade with the
// pet in the inventory.
TEST_F(LoginToGameTest, APetTradeWithLiuQingBringsHisPet) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  // 柳青's player record, as the pet keeper's trade brings it; the pick
  // itself (a press on him with the pet-trade cursor) sends this request.
  const auto keeper = testserver::DemoPetKeeperMessages(databuilder::kDemoPetTradeEvent, 0);
  ASSERT_FALSE(keeper.empty());
  ASSERT_EQ(keeper[0].first, 64);
  server_->Send(64, keeper[0].second);
  ASSERT_TRUE(RunUntil([] { return PlayerRoster->IndexOfName("柳青") >= 0; }, 300, 1));
  const int32_t before = OwnRole->CountItem(testserver::DemoTradePetKind);
  GameSender->SendPetRequest21(testserver::DemoWalkerA);
  ASSERT_TRUE(RunUntil([] { return PetTradeWindow && PetTradeWindow->Visible != 0 && PetTradeWindow->PartnerConfirmed; },
                       300, 1));
  Tvy_PetTradeForm& trade = *PetTradeWindow;
  EXPECT_EQ(trade.Side, 2);
  EXPECT_EQ(trade.PetKind, testserver::DemoTradePetKind);
  ASSERT_EQ(trade.PetOffers.size(), 1u);
  EXPECT_TRUE(trade.ItemOffers.empty()) << "the pet is kept apart from the items";
  EXPECT_EQ(trade.Money, testserver::DemoTradePetPrice);
  // The drawn window's 确定, pressed with the mouse.
  const Rect ok = trade.ConfirmButton->ScreenRect();
  const int32_t okX = (ok.left + ok.right) / 2, okY = (ok.top + ok.bottom) / 2;
  for (const InputEvent& e : {InputEvent{InputKind::MouseMove, 0, 0, 0, okX, okY, 0},
                              InputEvent{InputKind::MouseDown, 0, 0, 0, okX, okY, 0},
                              InputEvent{InputKind::MouseUp, 0, 0, 0, okX, okY, 0}}) {
    Form1->ForwardInput(e);
    RunUntil([] { return false; }, 2, 0);
  }
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("完成Q宝交易!"); }, 300, 1));
  EXPECT_EQ(trade.Visible, 0);
  EXPECT_EQ(OwnRole->CountItem(testserver::DemoTradePetKind), before + 1);
  for (const char* line : {"pet trade (151/21): 柳青 sells his 52003 for 500",
                           "pet trade (151/22): confirmed, the trade completes"})
    EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), line), serverLines_.end()) << line;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The envoy on the village map moves the connection to the battle server
// (the demo server again, which puts the character on the lobby map), the
// lobby keeper opens the lobby with the server's two games, a join seats the
// player at a table with its side window, the table's chat arrives, and the
// record keeper's ranking query opens the ranking.
TEST_F(LoginToGameTest, TheEnvoyTakesThePlayerToTheBattleServerWhereALobbyGameIsJoined) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* envoy = DemoNpc(databuilder::kDemoEnvoyId);
  ASSERT_NE(envoy, nullptr);
  // The player walks up to the envoy (east of the start).
  MapCharacters->OwnCharacter().X = envoy->X - 120;
  MapCharacters->OwnCharacter().Y = envoy->Y;
  RunUntil([] { return false; }, 5, 0);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PointAtNpc(*envoy, x, y)) << "the envoy at " << envoy->X << "," << envoy->Y;
  const size_t before = types_.size();
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return GameLink->OnSecondServer && GameScene->MapNumber == databuilder::kDemoLobbyMap &&
                                   GameScene->AwaitSceneReady == 0; }, 600, 1))
      << (serverLines_.empty() ? "" : serverLines_.back());
  EXPECT_EQ(ControlBar->MapNameText, "跨服战场") << "the map-name band";
  // The second login: the login, the data sums, the entry check and the
  // role request, as on the first server.
  const std::vector<int> after(types_.begin() + static_cast<std::ptrdiff_t>(before), types_.end());
  const std::vector<int> relogin = {1, 116, 116, 24, 25};
  EXPECT_NE(std::search(after.begin(), after.end(), relogin.begin(), relogin.end()), after.end());
  EXPECT_TRUE(GameLink->SecondServerEntered);
  EXPECT_EQ(Form1->ServerSwitchValue, testserver::DemoSwitchValue);
  EXPECT_TRUE(messages_.empty()) << messages_[0];

  // The lobby keeper opens the lobby with the two games.
  Tgk_NPC* keeper = DemoNpc(databuilder::kDemoLobbyKeeperId);
  ASSERT_NE(keeper, nullptr);
  ASSERT_TRUE(PointAtNpc(*keeper, x, y)) << "the keeper at " << keeper->X << "," << keeper->Y;
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return PXQLobby != nullptr && PXQLobby->Visible != 0; }, 100, 1));
  ASSERT_EQ(PXQLobby->Rows.size(), 2u);
  EXPECT_EQ(PXQLobby->Rows[0].Game, "青龙会战");
  EXPECT_EQ(PXQLobby->Rows[0].Player, "萧峰");

  // A press on the first row and the join button: 49 0x21 with the game id,
  // the side window with the two hosts and the own character.
  PXQLobby->Selected = 0;
  PXQLobby->Join();
  ASSERT_TRUE(RunUntil([] { return PXQSidesWindow != nullptr && PXQSidesWindow->Visible != 0; }, 100, 1));
  const auto join = std::find_if(requests_.begin(), requests_.end(), [](const std::string& r) {
    return r.size() == 6 && r[0] == '1' && static_cast<uint8_t>(r[1]) == 0x21;
  });
  ASSERT_NE(join, requests_.end());
  EXPECT_EQ(join->substr(2), std::string("\x35\x08\0\0", 4));  // game 2101
  EXPECT_EQ(PXQSidesWindow->Seats[1].Name, "萧峰");
  EXPECT_EQ(PXQSidesWindow->Seats[3].Name, "demo");
  EXPECT_EQ(PXQLobby->Visible, 0);
  const auto chatted = [](const std::string& line) {
    const auto& lines = MessageLog->RawLines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  ASSERT_TRUE(RunUntil([&] { return chatted("<队>GM:: 跨服战场今晚八点开战。"); }, 50, 1));
  EXPECT_TRUE(chatted("<桌>青龙 : 欢迎入座，准备好了就按确认！"));

  // The own seat's check box confirms and its camp box moves it to camp
  // two, each as the server answers.
  const auto press = [this](int32_t px, int32_t py) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, px, py, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(px, py);
  };
  const int32_t seatTop = PXQSidesWindow->Top + 55 + 40 * 2;
  press(PXQSidesWindow->Left + 35, seatTop + 12);
  ASSERT_TRUE(RunUntil([] { return OwnPXQGame() != nullptr && OwnPXQGame()->SeatConfirmed(3) == 1; }, 100, 1));
  press(PXQSidesWindow->Left + 222, seatTop + 15);
  ASSERT_TRUE(RunUntil([] { return OwnPXQGame()->SeatCamp(3) == 2; }, 100, 1));

  // Leaving the table brings the lobby back, which counts the table
  // without the player again.
  PXQSidesWindow->LeaveOrDisband();
  ASSERT_TRUE(RunUntil([] { return PXQSidesWindow == nullptr && PXQLobby->Visible != 0; }, 100, 1));
  const auto left = [] {
    for (const auto& row : PXQLobby->Rows)
      if (row.GameId == 2101) return static_cast<int32_t>(row.Current);
    return -1;
  };
  EXPECT_TRUE(RunUntil([&] { return left() == 2; }, 50, 1)) << left();
  PXQLobby->Close();
  RunUntil([] { return false; }, 3, 1);

  // The record keeper's first query: the ranking of 150 opens at 100 rows.
  Tgk_NPC* records = DemoNpc(databuilder::kDemoRecordKeeperId);
  ASSERT_NE(records, nullptr);
  ASSERT_TRUE(PointAtNpc(*records, x, y));
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return EventListPopup != nullptr && EventListPopup->Visible != 0; }, 100, 1));
  // The mouse presses the first row where the window draws it.
  bool found = false;
  for (int32_t py = EventListPopup->Top; py < EventListPopup->Top + EventListPopup->Height && !found; py += 2)
    for (int32_t px = EventListPopup->Left; px < EventListPopup->Left + EventListPopup->Width && !found; px += 4)
      if (EventListPopup->RowAt(px, py) == 1) {
        x = px;
        y = py;
        found = true;
      }
  ASSERT_TRUE(found);
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
  RunUntil([] { return false; }, 1, 0);
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return PXQRankWindow != nullptr && PXQRankWindow->Visible != 0; }, 100, 1))
      << serverLines_[serverLines_.size() - 3] << " / " << serverLines_[serverLines_.size() - 2] << " / "
      << serverLines_.back();
  EXPECT_EQ(PXQRankWindow->RowCount, 100);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The herald on the village map starts the hero battle: the hero slots
// fill, the character moves to the battlefield 17001 and its battle starts
// with the own hero placed in people slot 0 with its hero's figure; the
// governor's mansion is attacked (its alarm shows), the own hero reaches a
// shop cell and the shop opens; a purchase there fills an item cell.
TEST_F(LoginToGameTest, TheHeraldStartsTheHeroBattleWhereTheShopSells) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  Tgk_NPC* herald = DemoNpc(databuilder::kDemoHeroHeraldId);
  ASSERT_NE(herald, nullptr);
  MapCharacters->OwnCharacter().X = herald->X - 120;
  MapCharacters->OwnCharacter().Y = herald->Y;
  RunUntil([] { return false; }, 5, 0);
  // A first click may only close what the entry left open: click again,
  // a second later, until the battle starts.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(PointAtNpc(*herald, x, y)) << "the herald at " << herald->X << "," << herald->Y;
    ClickThroughTheWindow(x, y);
    started = RunUntil([] { return CurrentFight != nullptr && CurrentFight->BattleKind == 19; }, 200, 1);
  }
  ASSERT_TRUE(started) << "own " << MapCharacters->OwnCharacter().X << "," << MapCharacters->OwnCharacter().Y
                       << " modal " << (GameMenuHandler->ModalForm != nullptr) << " hover "
                       << (GameMenuHandler->Hover() == static_cast<HoverObject*>(herald));
  EXPECT_EQ(CurrentFight->BattleNumber, 1700100);
  const Human& own = CurrentFight->People[0];
  EXPECT_EQ(own.CharId, MapCharacters->OwnCharacter().Id);
  EXPECT_EQ(own.Figure, HeroFigure(1));
  EXPECT_EQ(own.ShortName.Str(), HeroName(1));
  EXPECT_EQ(VexaSlots[static_cast<size_t>(VexaSlotOf(own.CharId))].HeroNumber(), 1);
  ASSERT_NE(WarKindWindow, nullptr);
  EXPECT_EQ(WarKindWindow->OwnSlot[0], 1);
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("「总督府」遭受攻击！"); }, 300, 1));
  ASSERT_TRUE(RunUntil([] { return VexaStoreWindow != nullptr && VexaStoreWindow->Visible != 0; }, 300, 1));
  EXPECT_EQ(WarKindWindow->ShopState, 2);
  EXPECT_GT(VexaStoreWindow->ShopGrid->CellCount(0), 0);
  VexaStoreWindow->BuyItem(databuilder::DemoPillItem);
  ASSERT_TRUE(RunUntil([] { return VexaSlots[1].CellItem(0) == databuilder::DemoPillItem; }, 300, 1))
      << (serverLines_.empty() ? "" : serverLines_.back());
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(),
                      "hero battle: bought item " + std::to_string(databuilder::DemoPillItem) + " into cell 1"),
            serverLines_.end());
  TDov_VexaStore::CloseShop();
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The demo's advanced equipment for a game-master account, which the demo
// makes a test-server account: the repair tool used on oneself opens the
// repair window on both sides at once, the worn sword and its crystal go
// in and the agreement mends it a tenth; the alchemy furnace crafts an item
// a second; a prospect pick starts the radar, which comes closer to class
// 0, and applying for the area closes it and lists the area's workers.
// A grid cell holds its item id as a signed word: ids above 32767 (the
// sword, the crystal) read back through an unsigned cast.
// The repair tool as a player uses it: a right click in the bag arms the
// cursor (the sword-casting mastery lets the tool be used), a press on the
// own character invites oneself, and the server opens the repair window.
TEST_F(LoginToGameTest, TheRepairToolPressedOnOneselfOpensTheRepairWindow) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  CloseRankingBoard();
  int32_t toolIndex = -1;
  const int32_t page = ItemPage(databuilder::DemoRepairTool);
  for (int32_t i = 0; i < OwnRole->Pages[page - 1].Length; ++i)
    if (OwnRole->Pages[page - 1].Entries[i].ItemId == databuilder::DemoRepairTool) toolIndex = i;
  ASSERT_GE(toolIndex, 0);
  UseInventoryEntry(page, toolIndex, 10, 20);
  EXPECT_EQ(CommandBar->RepairSkillCheck, 1);
  Tgk_Man& own = MapCharacters->OwnCharacter();
  bool pointed = false;
  int32_t x = 0, y = 0;
  for (int32_t up = 0; up < 100 && !pointed; up += 10) {
    x = own.X - MapView->OriginX;
    y = own.Y - up - MapView->OriginY;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    pointed = GameMenuHandler->Hover() == static_cast<HoverObject*>(&own);
  }
  ASSERT_TRUE(pointed) << "the own character at " << own.X << "," << own.Y;
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return RepairWindow != nullptr && RepairWindow->Visible != 0; }));
  EXPECT_EQ(AdvancedSkillState->SelfRepair, 1);
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), "repair (A0 0B): invite"), serverLines_.end());
  RepairWindow->Cancel();
  EXPECT_EQ(RepairWindow, nullptr);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

TEST_F(LoginToGameTest, TheDemoRepairsOnOneselfCraftsAnItemASecondAndSweepsTheRadar) {
  TypeAndPressLogin("gmhero", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameStage->Stage == Tgk_StageCtrl::StageGame; }));
  RunUntil([] { return false; }, 3);
  ASSERT_EQ(TestServerFlag, 1);
  CloseRankingBoard();
  ASSERT_NE(AdvancedSkillState, nullptr);
  const auto entryOf = [](uint16_t id) {
    const int32_t page = ItemPage(id);
    for (int32_t i = 0; i < OwnRole->Pages[page - 1].Length; ++i)
      if (OwnRole->Pages[page - 1].Entries[i].ItemId == id) return std::pair{page, i};
    return std::pair{page, -1};
  };

  // The tool used from the bag, then the press on the own character.
  const auto [toolPage, tool] = entryOf(databuilder::DemoRepairTool);
  ASSERT_GE(tool, 0);
  UseInventoryEntry(toolPage, tool, 10, 20);
  EXPECT_EQ(CommandBar->RepairSkillCheck, 1) << "the sword-casting mastery lets the tool be used";
  // The tool armed the cursor; the press lands on the own character.
  ASSERT_NE(GameCursor, nullptr);
  EXPECT_EQ(GameCursor->Mode, 6);
  GameHover.hovered = static_cast<HoverObject*>(&MapCharacters->OwnCharacter());
  GameCursor->FireClickAction(1, 0, 400, 300);
  ASSERT_TRUE(RunUntil([] { return RepairWindow != nullptr && RepairWindow->Visible != 0; }));
  EXPECT_EQ(AdvancedSkillState->SelfRepair, 1);
  ASSERT_TRUE(RepairWindow->RepairSlot->OnItemDropIn(databuilder::DemoWornAdvancedSword, 0,
                                                     databuilder::DemoAdvancedSwordWorn, 0, 0, std::string()));
  ASSERT_TRUE(RunUntil([] {
    const GridCell* c = RepairWindow->RepairSlot->CellAt(0, 0);
    return c != nullptr && static_cast<uint16_t>(c->ItemId) == databuilder::DemoWornAdvancedSword;
  }));
  EXPECT_EQ(RepairWindow->RepairHint(), "每一颗修复晶能修复1成 修复此物品需日系3级修复晶");
  ASSERT_TRUE(RepairWindow->CrystalGrid->OnItemDropIn(databuilder::DemoRepairCrystal, 0, 1, 0, 0, std::string()));
  ASSERT_TRUE(RunUntil([] {
    const GridCell* c = RepairWindow->CrystalGrid->CellAt(0, 0);
    return c != nullptr && static_cast<uint16_t>(c->ItemId) == databuilder::DemoRepairCrystal;
  }));
  RepairWindow->Confirm();
  EXPECT_EQ(RepairWindow, nullptr);
  const auto mended = [] {
    const InventoryPage& p = OwnRole->Pages[ItemPage(databuilder::DemoWornAdvancedSword) - 1];
    for (int32_t i = 0; i < p.Length; ++i)
      if (p.Entries[i].ItemId == databuilder::DemoWornAdvancedSword) return static_cast<int>(p.Entries[i].Extra);
    return -1;
  };
  ASSERT_TRUE(RunUntil([&] { return mended() == databuilder::DemoAdvancedSwordWorn + 10; })) << mended();
  EXPECT_EQ(OwnRole->CountItem(databuilder::DemoRepairCrystal), 0);
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), "repair (A0 11): answer agreed"), serverLines_.end());

  // The furnace: the third grade of tools from the one additive carried.
  Tqel_ExplainForm::Open();
  ASSERT_NE(FurnaceHelpWindow, nullptr);
  FurnaceHelpWindow->OpenFurnace();
  ASSERT_NE(FurnaceWindow, nullptr);
  FurnaceWindow->ChooseGrade(3);
  EXPECT_EQ(FurnaceWindow->MaxCount, 1);
  FurnaceWindow->AnswerCount(true, "1");
  ASSERT_TRUE(RunUntil([] { return FurnaceWindow->CraftStart != 0; }));
  const uint32_t started = FurnaceWindow->CraftStart;
  const std::string ask{static_cast<char>(0xA0), 0x1E};
  requests_.clear();
  ASSERT_TRUE(RunUntil([&] { return std::find(requests_.begin(), requests_.end(), ask) != requests_.end(); }));
  EXPECT_GE(FrameNow - started, 1000u);
  EXPECT_LT(FrameNow - started, 1100u) << "one item a second";
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(databuilder::DemoAlchemyProduct) == 1; }));
  ASSERT_TRUE(RunUntil([] { return AdvancedSkillState->CraftCount == 0; }));
  Tqel_GoldStoveForm::CloseForm();

  // The radar: a prospect pick starts it at class 3; it comes closer every
  // two seconds to the area, then the application lists its workers.
  // The pick of the hoe's list, as its choice sends it (the hoe, then the picked row's values).
  GameSender->SendSkillWorkRequest(Tgk_MsgSender::WordToBytes(databuilder::DemoProspectingHoe) +
                                   Tgk_MsgSender::WordToBytes(2) + std::string(1, '\x09') +
                                   Tgk_MsgSender::WordToBytes(59303));
  ASSERT_TRUE(RunUntil([] { return RadarWindow != nullptr; }));
  EXPECT_EQ(RadarWindow->Level, testserver::DemoRadarStart);
  ASSERT_TRUE(RunUntil(
      [this] {
        testserver::StepDemoAdvancedSkills(*server_, clock_.Peek());
        return RadarWindow->Level == 0;
      },
      400, 2, 50));
  RadarWindow->ApplyArea();
  ASSERT_TRUE(RunUntil([] { return RadarWindow == nullptr && PermitWindow != nullptr; }));
  Tqel_PermitWorkerForm::CloseForm();

  // A bullet used from the bag lists the guns to load; the musket (one
  // bullet in it) opens its loading window beside the three bullets.
  const auto [bulletPage, bullet] = entryOf(databuilder::DemoBullet);
  ASSERT_GE(bullet, 0);
  UseInventoryEntry(bulletPage, bullet, 10, 20);
  ASSERT_NE(OptionListForm, nullptr);
  ASSERT_TRUE(OptionListForm->Showing);
  EXPECT_EQ(OptionListForm->Caption, "请选择欲装填枪枝");
  ASSERT_EQ(CommandBar->GunRows.size(), 1u);
  EXPECT_EQ(CommandBar->GunRows[0].ItemId, databuilder::DemoMusket);
  EXPECT_EQ(CommandBar->GunRows[0].Loaded, 1);
  OptionListForm->OnChoose(OptionListForm->ChooseContext, 1);
  ASSERT_NE(GunLoadWindow, nullptr);
  EXPECT_TRUE(GunLoadWindow->Visible);
  EXPECT_EQ(GunLoadWindow->BagBullets, databuilder::DemoBulletsCarried);
  // One bullet loaded: the server's answer takes it from the bag and gives
  // the gun its new count.
  GunLoadWindow->LoadOne(0, 200);
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(databuilder::DemoBullet) == databuilder::DemoBulletsCarried - 1; }));
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(),
                      "gun bullet (A3 07): load into " + std::to_string(databuilder::DemoMusket)),
            serverLines_.end());
  EXPECT_TRUE(std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                          [](const auto& n) { return n.Text == "装弹成功 目前剩余弹发2 已装过弹发2"; }));
  Tqel_GunBulletLoaded::CloseForm();
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
  TestServerFlag = 0;
}

// The martial master's own art from his event to the server's success: his
// lesson lifts the demo character to the first tier, the creation starts,
// the kind 剑 passes with the worn spear (the sword kind's item kind), the
// self-challenge is won, 剑法6302 is the reference, the art is named, its
// lights come from the demo's pictures (choice and preview), and the finish
// request carries the reference, kind, lights, sound and name.
TEST_F(LoginToGameTest, TheMartialMastersOwnArtGoesFromKindToLightsAndSucceeds) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(1), 1) << "too little combat experience before the lesson";
  Tgk_NPC* master = DemoNpc(databuilder::kDemoArtMasterId);
  ASSERT_NE(master, nullptr);
  MapCharacters->OwnCharacter().X = master->X - 120;
  MapCharacters->OwnCharacter().Y = master->Y;
  RunUntil([] { return false; }, 5, 0);
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(PointAtNpc(*master, x, y)) << "the master at " << master->X << "," << master->Y;
    ClickThroughTheWindow(x, y);
    started = RunUntil([] { return CreateWugonWindow != nullptr; }, 200, 1);
  }
  ASSERT_TRUE(started);
  EXPECT_EQ(Tgk_CommandForm::CheckSelfMadeArtTier(1), 0);
  EXPECT_EQ(CommandBar->OwnArtTier, 1);
  ASSERT_EQ(CreateWugonWindow->Mode, 1);
  CreateWugonWindow->RowChosen(0);  // 一般武学
  CreateWugonWindow->OkClick();
  ASSERT_NE(CreateWugonWindow, nullptr);
  ASSERT_EQ(CreateWugonWindow->Mode, 2);
  CreateWugonWindow->RowChosen(0);  // 剑
  ASSERT_EQ(CreateWugonWindow->ChoiceText, "剑");
  CreateWugonWindow->OkClick();
  ASSERT_NE(SharedConfirmBox, nullptr);
  SharedConfirmBox->OkClick();  // the self-challenge
  ASSERT_TRUE(RunUntil([] { return CreateWugonWindow != nullptr && CreateWugonWindow->Mode == 3; }, 200, 1));
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), "demo: self-challenge, sent type=182 sub=7 1 1"),
            serverLines_.end());
  TMir_MainWugon& refs = *CreateWugonWindow;
  ASSERT_EQ(refs.RefArtIds, std::vector<uint16_t>{static_cast<uint16_t>(databuilder::kDemoOwnArtReference)})
      << "the strong sword art is no reference";
  refs.RowChosen(0);
  refs.NameEditor->SetText("天剑");
  refs.CreateClick();
  ASSERT_EQ(CreateWugonWindow, nullptr);
  ASSERT_NE(LightChoiceData, nullptr);
  TMir_BuildLight& data = *LightChoiceData;
  const auto ready = [](const Tgk_MemSur& p) { return p.Pixels != nullptr && p.Width > 0; };
  EXPECT_TRUE(ready(data.BackPic));
  EXPECT_EQ(data.TitlePic.Width, 294);
  for (const Tgk_Mem8bit& cell : data.CellPics) EXPECT_EQ(cell.Height, 480) << "80x80 lights, six frames";
  const std::array<int32_t, 4> cells = {5, 2, 16, 3};
  for (int32_t j = 1; j <= 4; ++j) {
    const int32_t cell = cells[static_cast<size_t>(j - 1)];
    data.PressAt(0, TMir_BuildLight::CellLeft(cell), TMir_BuildLight::CellTop(cell));
    data.ReleaseAt(0, 160 * j - 40, 98);
  }
  ASSERT_EQ(data.Slots, cells);
  TMir_LightForm& lights = *LightChoiceWindow;
  lights.SoundChosen(0);
  const uint16_t sound = lights.SoundNumber;
  ASSERT_NE(sound, 0);
  // The preview reads its lights, scene and bars from the demo's archives.
  lights.PreviewClick();
  ASSERT_NE(LightPreviewData, nullptr);
  for (const auto& pic : LightPreviewData->LightPics) {
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width, TDOV_EditLight::kLightSize);
  }
  EXPECT_TRUE(std::any_of(LightPreviewData->SceneBuffer.begin(), LightPreviewData->SceneBuffer.end(),
                          [](uint8_t b) { return b != 0; }))
      << "the scene picture was decoded";
  EXPECT_TRUE(ready(LightPreviewData->BarPic));
  RunUntil([] { return false; }, 5, 0);
  TDOV_KFDemo::ClosePreview();
  ASSERT_NE(LightChoiceWindow, nullptr);
  requests_.clear();
  LightChoiceWindow->FinishClick();
  SharedConfirmBox->OkClick();
  ASSERT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("自创一般武学成功"); }, 200, 1));
  std::vector<std::string> finish;
  for (const std::string& m : requests_)
    if (m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x96 && m[1] == 4) finish.push_back(m);
  EXPECT_EQ(finish, std::vector<std::string>{std::string("\x96\x04", 2) +
                                             Tgk_MsgSender::WordToBytes(databuilder::kDemoOwnArtReference) + "\x02" +
                                             std::string("\x05\x02\x10\x03", 4) + static_cast<char>(sound) + "天剑"});
  ASSERT_FALSE(KFData->SelfMadeArts.empty());
  const SelfMadeArtRecord& made = KFData->SelfMadeArts.back();
  EXPECT_EQ(made.Name, "天剑");
  EXPECT_EQ(made.Sound, sound);
  EXPECT_EQ(made.Parts[2], 16);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The windows a player opens at the village's NPCs and from the command
// bar each close with their own close control, clicked through the main
// window; Esc over each of them folds the control bar and leaves the window
// open, also a question without a leave answer. No question of the NPC
// stays behind a closed window, and each opens again at the next click (the
// NPC's event was answered). Esc with no window open folds the bar too.
TEST_F(LoginToGameTest, EachWindowClosesWithItsCloseControlAndEscFoldsTheBarOverIt) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  const auto centre = [](const Rect& r) { return std::pair<int32_t, int32_t>{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const auto shown = [](const Tgk_Form* w) { return w != nullptr && w->Visible != 0; };
  struct Case {
    const char* name;
    std::function<bool()> open;
    std::function<Tgk_Form*()> window;
    // The close control's screen rectangle, asked while the window shows.
    std::function<std::optional<Rect>()> closeControl;
    // A question has no close control: only Esc or an answer closes it.
    bool escOnly = false;
  };
  const auto optionList = [](const char* title) {
    return [title] {
      return OptionListForm != nullptr && OptionListForm->Showing && OptionListForm->Caption == title
                 ? static_cast<Tgk_Form*>(OptionListForm)
                 : nullptr;
    };
  };
  const std::vector<Case> cases = {
      {"the jail list", [&] { return ClickNamedFromBeside("狱卒"); },
       [] { return static_cast<Tgk_Form*>(PureListWindow); },
       [] { return std::optional<Rect>(PureListWindow->CloseButton->ScreenRect()); }},
      {"the prize list", [&] { return ClickNamedFromBeside("兑奖使者"); }, optionList("请选择要兑换的奖品"),
       [] { return std::optional<Rect>(OptionListForm->CloseButton->ScreenRect()); }},
      {"the music menu",
       [&] {
         CommandBar->ExecuteOwnCommand(8020);
         return true;
       },
       [] { return static_cast<Tgk_Form*>(BackMusicWindow); },
       [] { return std::optional<Rect>(BackMusicWindow->CloseButton->ScreenRect()); }},
      {"the organisation invitation", [&] { return ClickNamedFromBeside("帮会总管"); },
       [] { return static_cast<Tgk_Form*>(AskJoinOrgWindow.get()); },
       [] {
         const Tgk_Form& w = *AskJoinOrgWindow;
         return std::optional<Rect>(Rect{w.Left + 330, w.Top + 383, w.Left + 389, w.Top + 411});
       }},
      {"the tournament steward's prize choice",
       [&] { return ClickNpcFromBeside(databuilder::kDemoRaceStewardId) && AnswerWith("领取比赛奖品"); },
       [] { return static_cast<Tgk_Form*>(PrizeWindow); },
       [] { return std::optional<Rect>(PrizeWindow->CloseButton->ScreenRect()); }},
      {"the logout study", [&] { return ClickNamedFromBeside("传功长老") && AnswerWith("离线练功"); },
       [] { return static_cast<Tgk_Form*>(LogoutStudyWindow); },
       [] {
         const Tgk_Form& w = *LogoutStudyWindow;
         return std::optional<Rect>(Rect{w.Left + 294, w.Top + 3, w.Left + 310, w.Top + 19});
       }},
      {"月老's wedding card", [&] { return ClickNpcFromBeside(databuilder::kDemoMatchmakerId) && AnswerWith("看一张喜帖"); },
       [] { return static_cast<Tgk_Form*>(InvitationReadWindow.get()); },
       [] { return std::optional<Rect>(InvitationReadWindow->ScreenRect()); }},
      {"the herald's prize choice", [&] { return ClickNpcFromBeside(databuilder::kDemoHeraldId); },
       [] { return static_cast<Tgk_Form*>(PrizeWindow); },
       [] { return std::optional<Rect>(PrizeWindow->CloseButton->ScreenRect()); }},
      {"the stable", [&] { return ClickNpcFromBeside(databuilder::kDemoStableKeeperId) && AnswerWith("领取马匹"); },
       [] { return static_cast<Tgk_Form*>(HorseStableWindow); },
       [] { return std::optional<Rect>(HorseStableWindow->CancelButton->ScreenRect()); }},
      {"the games keeper's question", [&] { return ClickNpcFromBeside(databuilder::kDemoGamesKeeperId); },
       [] { return TalkWindow != nullptr && TalkWindow->AnswersPresent ? static_cast<Tgk_Form*>(TalkWindow) : nullptr; },
       [] { return std::optional<Rect>(); }, true},
  };
  for (const Case& c : cases) {
    for (const bool byEsc : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byEsc ? " by Esc" : " by its close control"));
      if (!byEsc && c.escOnly) continue;
      ASSERT_TRUE(c.open()) << "talk " << shown(TalkWindow) << " "
                            << (TalkWindow != nullptr ? TalkWindow->Pages[0] + " / " + TalkWindow->Answers[0] : "")
                            << " modal " << (GameMenuHandler->ModalForm != nullptr);
      ASSERT_TRUE(RunUntil([&] { return shown(c.window()); }, 300, 1));
      // QZ_CLOSE_SHOTS names a folder for a picture of each window open.
      if (const char* shots = std::getenv("QZ_CLOSE_SHOTS"); shots != nullptr && !byEsc) {
        WatchedFrames(2);
        EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, std::string(shots) + "/close_" +
                                                             std::to_string(&c - cases.data()) + ".bmp"));
      }
      const uint8_t folded = ControlBar->Folded;
      if (byEsc) {
        // Esc folds the bar over the window and closes nothing; a second
        // Esc unfolds it.
        Form1->ForwardInput({InputKind::KeyDown, 27, 0});
        Form1->ForwardInput({InputKind::KeyUp, 27, 0});
        RunUntil([] { return false; }, 20, 0);
        EXPECT_TRUE(shown(c.window()));
        EXPECT_NE(ControlBar->Folded, folded);
        Form1->ForwardInput({InputKind::KeyDown, 27, 0});
        Form1->ForwardInput({InputKind::KeyUp, 27, 0});
        RunUntil([] { return false; }, 2, 0);
        if (c.escOnly) {
          // A question goes only by its answers: put away as the test's own.
          TalkWindow->Visible = 0;
          RunUntil([] { return false; }, 20, 0);
          continue;
        }
      }
      {
        const auto [x, y] = centre(*c.closeControl());
        Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
        RunUntil([] { return false; }, 1, 0);
        ClickThroughTheWindow(x, y);
      }
      EXPECT_TRUE(RunUntil([&] { return !shown(c.window()); }, 30, 1));
      // No question of the NPC is left behind the window.
      EXPECT_FALSE(shown(TalkWindow)) << TalkWindow->Pages[0];
      EXPECT_EQ(ControlBar->Folded, folded);
      RunUntil([] { return false; }, 20, 0);
    }
  }
  // With nothing open Esc folds and unfolds the bar.
  ASSERT_FALSE(shown(TalkWindow));
  const uint8_t folded = ControlBar->Folded;
  Form1->ForwardInput({InputKind::KeyDown, 27, 0});
  RunUntil([] { return false; }, 2, 0);
  EXPECT_NE(ControlBar->Folded, folded);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The choice lists, the timed question, the proposal and the skill eraser's
// password confirmation, each opened as a player opens it: each stands on
// the screen whole, and a list's rows lie apart on its panel.
// QZ_WINDOW_SHOTS names a folder for a picture of each.
TEST_F(LoginToGameTest, TheChoiceAndQuestionWindowsStandWholeOnTheScreen) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  const auto useItem = [](uint16_t id) {
    for (int tab = 1; tab <= 4; ++tab)
      for (int32_t i = 0; i < OwnRole->Pages[static_cast<size_t>(tab - 1)].Length; ++i)
        if (OwnRole->Pages[static_cast<size_t>(tab - 1)].Entries[i].ItemId == id) {
          UseInventoryEntry(tab, i, 400, 300);
          return true;
        }
    return false;
  };
  const auto list = [](const char* caption) {
    return [caption]() -> Tgk_Form* {
      return OptionListForm != nullptr && OptionListForm->Visible != 0 && OptionListForm->Showing &&
                     OptionListForm->Caption == caption
                 ? OptionListForm
                 : nullptr;
    };
  };
  struct Case {
    const char* name;
    std::function<bool()> open;
    std::function<Tgk_Form*()> window;
  };
  const std::vector<Case> cases = {
      {"sparring",
       [] {
         CommandBar->ExecuteCommand(2004);
         return true;
       },
       [] { return OptionListForm != nullptr && OptionListForm->Showing ? OptionListForm : nullptr; }},
      {"work_kind_book", [&] { return useItem(databuilder::DemoWorkKindBook); }, list("职业种类")},
      {"binding_thread", [&] { return useItem(databuilder::DemoBindingThread); },
       [] { return OptionListForm != nullptr && OptionListForm->Showing ? OptionListForm : nullptr; }},
      // The question board's question, as the demo server sends it.
      {"timed_question",
       [&] {
         server_->Send(189, std::string("\x42\x1a\x00\x01", 4) + "演武村的村长姓什么？");
         return true;
       },
       [] { return static_cast<Tgk_Form*>(SmallWindow); }},
      {"proposal", [&] { return ClickNamedFromBeside("月老") && AnswerWith("请柳青来求婚"); },
       [] { return static_cast<Tgk_Form*>(ProposalWindow.get()); }},
      {"logout_study", [&] { return ClickNamedFromBeside("传功长老") && AnswerWith("离线练功"); },
       [] { return static_cast<Tgk_Form*>(LogoutStudyWindow); }},
      {"skill_eraser_password",
       [&] {
         if (!ClickNamedFromBeside("技能删除师") || !RunUntil([] { return DeleteSkillWindow != nullptr; }, 200, 1)) return false;
         RunUntil([] { return false; }, 10, 0);
         DeleteSkillWindow->List->SetTick(2, true);
         DeleteSkillWindow->Confirm();
         return true;
       },
       [] { return static_cast<Tgk_Form*>(ConfirmWindow); }},
  };
  const char* shots = std::getenv("QZ_WINDOW_SHOTS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(RunUntil([&] { return c.window() != nullptr && c.window()->Visible != 0; }, 300, 1));
    WatchedFrames(3);
    Tgk_Form& w = *c.window();
    const Rect r = w.ScreenRect();
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 800 && r.bottom <= 600) << "off the screen";
    if (&w == OptionListForm) {
      const TMir_Form& l = *OptionListForm;
      for (size_t i = 0; i + 1 < l.Rows.size() && static_cast<int32_t>(i + 1) < l.RowsOnScreen(); ++i)
        EXPECT_GE(l.PickBox(static_cast<int32_t>(i) + 1).top, l.PickBox(static_cast<int32_t>(i)).bottom)
            << "rows " << i << " and " << i + 1 << " overlap";
      for (int32_t i = 0; i < static_cast<int32_t>(l.Rows.size()) && i < l.RowsOnScreen(); ++i)
        EXPECT_TRUE(r.Contains(l.PickBox(i).left, l.PickBox(i).bottom - 1)) << "row " << i << " is off the panel";
    }
    if (&w == LogoutStudyWindow) {
      // One close button: the panel's face on both sides of it.
      const Surface& back = *Form1->BackSurface;
      const Rect close = LogoutStudyWindow->CloseButton->ScreenRect();
      EXPECT_EQ(back.Pixel(close.right + 2, close.top + 8), back.Pixel(close.left - 4, close.top + 8))
          << "a second close button";
    }
    if (shots != nullptr) {
      EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, std::string(shots) + "/" + c.name + ".bmp"));
    }
    // Put away (the proposal has no way out but its answers).
    int32_t cx = 0, cy = 0;
    if (&w == ProposalWindow.get()) {
      ProposalWindow->Refuse();
    } else if (CloseControlOf(w, cx, cy)) {
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, cx, cy, 0});
      RunUntil([] { return false; }, 1, 0);
      ClickThroughTheWindow(cx, cy);
    } else {
      GameMenuHandler->ShowForm(&w, false);
    }
    RunUntil([&] { return c.window() == nullptr || c.window()->Visible == 0; }, 30, 1);
    if (OptionListForm != nullptr && OptionListForm->Showing) OptionListForm->CloseList();
    RunUntil([] { return false; }, 20, 0);
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The command bar's sparring choice: its two rows stand apart on the
// panel, and the second, by name, sends the invitation (155/20) for the
// named player.
TEST_F(LoginToGameTest, TheSparringChoiceSendsItsInvitation) {
  TypeAndPressLogin("demo", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
  ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  // 石磊 comes by with the demo's passers-by.
  testserver::DemoLife life;
  life.Start(clock_.Peek());
  ASSERT_TRUE(RunUntil([&] {
    life.Step(*server_, clock_.Peek());
    return PlayerRoster->IndexOfName("石磊") >= 0;
  }, 400, 1));
  CommandBar->ExecuteCommand(2004);
  RunUntil([] { return false; }, 2, 0);
  TMir_Form& list = *OptionListForm;
  ASSERT_TRUE(list.Visible != 0 && list.Showing);
  ASSERT_EQ(list.Rows, (std::vector<std::string>{"1.近距离切磋", "2.远距离切磋"}));
  const Rect first = list.PickBox(0), second = list.PickBox(1);
  EXPECT_GE(second.top, first.bottom) << "the rows overlap";
  EXPECT_TRUE(list.ScreenRect().Contains(second.left, second.bottom - 1)) << "the second row is off the panel";
  const int32_t x = (second.left + second.right) / 2, y = (second.top + second.bottom) / 2;
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
  RunUntil([] { return false; }, 1, 0);
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return LookupPrompt != nullptr && LookupPrompt->Visible != 0; }, 20, 0));
  LookupPrompt->Editor->Text = "石磊";
  requests_.clear();
  LookupPrompt->OkClick();
  const Tgk_Player* shi = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName("石磊"));
  ASSERT_NE(shi, nullptr);
  const std::string invitation = std::string("\x9B\x14", 2) + IntToBytes4(shi->Id);
  EXPECT_TRUE(RunUntil([&] { return std::find(requests_.begin(), requests_.end(), invitation) != requests_.end(); }, 100, 1));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

}  // namespace

// ---- the village walked as a new player walks it ---------------------------------------

namespace {

// The error log of the running client, as it is on disk now.
std::string ClientErrorLog(const fs::path& folder) {
  std::string text;
  for (const auto& e : fs::directory_iterator(folder / "log"))
    if (e.path().filename().string().rfind("ErrorLog_", 0) == 0) {
      std::ifstream in(e.path(), std::ios::binary);
      text += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  return text;
}

// Answers built from what the server sent, or from an account that names no
// referrer: the prompt's Cancel, a window that takes the prompt's modal
// place and the divorce box's Cancel send nothing that cannot be formed, say
// so in the error log, and the client plays on (it answers the next probe).
TEST_F(LoginToGameTest, AnAnswerThatCannotBeFormedIsNotSentAndThePlayGoesOn) {
  TypeAndPressLogin("demo1", "secret1");
  ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->AwaitSceneReady == 0; }));
  RunUntil([] { return false; }, 3, 0);
  CloseRankingBoard();
  const auto pressButton = [this](const Tgk_GrBasic* b) {
    const Rect r = b->ScreenRect();
    const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(x, y);
    // The button lets its window go a quarter of a second after the press.
    RunUntil([] { return false; }, 20, 0);
  };
  const auto sentOf = [this](uint8_t type, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < requests_.size(); ++i)
      if (!requests_[i].empty() && static_cast<uint8_t>(requests_[i][0]) == type) out.push_back(requests_[i]);
    return out;
  };
  const std::string referrerPrompt = std::string(4, '\0') + "\x01";
  struct Case {
    const char* what;
    std::function<void()> act;
    uint8_t refused;                // the request type that must not go
    std::vector<std::string> sent;  // what does go, of type sentType
    uint8_t sentType;
    const char* logged;
  };
  const Case cases[] = {
      {"the referrer prompt's Cancel",
       [&] {
         server_->Send(148, referrerPrompt);
         ASSERT_TRUE(RunUntil([] { return SharedTextPrompt != nullptr && SharedTextPrompt->Visible != 0; }, 50, 1));
         pressButton(SharedTextPrompt->CancelButton);
       },
       121, {}, 0, "referrer answer not sent: the account is not a number"},
      {"a box taking the referrer prompt's place",
       [&] {
         server_->Send(148, referrerPrompt);
         ASSERT_TRUE(RunUntil([] { return SharedTextPrompt != nullptr && SharedTextPrompt->Visible != 0; }, 50, 1));
         server_->Send(174, std::string("\x0b\x07\x00\x00\x00", 5));
         ASSERT_TRUE(RunUntil([] { return SharedConfirmBox != nullptr && SharedConfirmBox->Visible != 0; }, 50, 1));
         RunUntil([] { return false; }, 2, 0);
         EXPECT_EQ(SharedTextPrompt->Visible, 0);
         pressButton(SharedConfirmBox->CancelButton);
       },
       121, {std::string("\x8a\x0c\x07\x00\x00\x00\x02", 7)}, 138, "referrer answer not sent: the account is not a number"},
      {"the divorce box of a negative id",
       [&] {
         server_->Send(174, std::string("\x0b\xff\xff\xff\xff", 5));
         RunUntil([] { return false; }, 10, 1);
         if (SharedConfirmBox != nullptr && SharedConfirmBox->Visible != 0) pressButton(SharedConfirmBox->CancelButton);
       },
       138, {}, 0, "DispatchMessage(type=174, length=5): negative id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t from = requests_.size();
    EXPECT_NO_THROW(c.act());
    RunUntil([] { return false; }, 5, 1);
    EXPECT_TRUE(sentOf(c.refused, from).empty());
    if (c.sentType != 0) { EXPECT_EQ(sentOf(c.sentType, from), c.sent); }
    EXPECT_NE(ClientErrorLog(dir_.path()).find(c.logged), std::string::npos) << ClientErrorLog(dir_.path());
    EXPECT_TRUE(SharedConfirmBox == nullptr || SharedConfirmBox->Visible == 0);
    EXPECT_TRUE(SharedTextPrompt == nullptr || SharedTextPrompt->Visible == 0);
    EXPECT_EQ(GameMenuHandler->ModalActive, 0);
    // The next message is answered: the probe's number comes back.
    const size_t probe = requests_.size();
    server_->Send(137, "\x01" + Tgk_MsgSender::IntToBytes(4242));
    server_->Send(137, "\x02");
    EXPECT_TRUE(RunUntil([&] { return !sentOf(26, probe).empty(); }, 50, 1));
    EXPECT_EQ(sentOf(26, probe), std::vector<std::string>{"\x1a" + Tgk_MsgSender::IntToBytes(4242)});
  }
  EXPECT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
}

// A quit is the player's, not a failure: closing the window (the path a
// termination signal takes too), and a server that goes at the moment of
// the signal (Ctrl+C in a terminal reaches both), leave the error log empty
// and raise no message box.
TEST_F(LoginToGameTest, AQuitLeavesTheErrorLogEmptyAndRaisesNoMessageBox) {
  struct sigaction saved[3] = {};
  const int signals[3] = {SIGTERM, SIGINT, SIGHUP};
  for (int i = 0; i < 3; ++i) sigaction(signals[i], nullptr, &saved[i]);
  InstallTerminationHandlers();
  const struct {
    const char* what;
    bool signalled;
  } cases[] = {{"the window closed", false}, {"a termination signal as the server goes", true}};
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) RestartClient();
    first = false;
    TypeAndPressLogin("demo", "secret1");
    ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->AwaitSceneReady == 0; }));
    RunUntil([] { return false; }, 5, 1);
    if (c.signalled) {
      std::raise(SIGTERM);
      EXPECT_TRUE(TerminationRequested());
      server_->Close();
      RunUntil([] { return GameLink == nullptr || !GameLink->Connected; }, 50, 1);
      RunUntil([] { return false; }, 5, 1);
    }
    StopClient();
    EXPECT_EQ(ClientErrorLog(dir_.path()), "");
    EXPECT_TRUE(messages_.empty()) << messages_[0];
    ClearTerminationRequest();
    fs::remove_all(dir_.path() / "log");
  }
  for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
}

class VillageWalkTest : public LoginToGameTest {
 protected:
  void Enter() {
    TypeAndPressLogin("demo", "secret1");
    ASSERT_TRUE(RunUntil([] { return GameScene != nullptr && GameScene->MapNumber == testserver::DemoSceneMap; }));
    ASSERT_TRUE(RunUntil([] { return GameScene->AwaitSceneReady == 0; }));
    RunUntil([] { return false; }, 3, 0);
    CloseRankingBoard();
  }
  // Goes to the map of the service of that name and walks up beside its
  // stand (below it, or above where below is taken); its NPC, or null when
  // the way fails.
  Tgk_NPC* StandBeside(const char* name) {
    if (!EnterMapOf(databuilder::DemoPlaceOf(name))) return nullptr;
    const TTev_Object* o = MapObjectNamed(name);
    if (o == nullptr) return nullptr;
    const int32_t sx = o->X * 48;
    const int32_t sy = FreeStandingPoint(sx, o->Y * 48 + 40) ? o->Y * 48 + 40 : o->Y * 48 - 40;
    if (!WalkTo(sx, sy)) return nullptr;
    return DemoNpc(static_cast<uint16_t>(o->Id));
  }
  // Forms the party as a player does: the command bar's 组织队伍 asks for its
  // name, then 招募队员 and a click on each walker (in view by then)
  // recruits it; true when both have joined.
  bool FormPartyOfTheWalkers() {
    CommandBar->ExecuteOwnCommand(2008);
    if (SharedTextPrompt == nullptr || SharedTextPrompt->Visible == 0) return false;
    SharedTextPrompt->TextEditor->SetText("演武队");
    const Rect ok = SharedTextPrompt->OkButton->ScreenRect();
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, ok.left + 8, ok.top + 8, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(ok.left + 8, ok.top + 8);
    if (!RunUntil([] { return SharedTextPrompt->Visible == 0; }, 30, 1)) return false;
    if (!RunUntil([] { return GroupTable != nullptr && GroupTable->OwnGroup != nullptr; }, 100, 1)) return false;
    for (int32_t id : {testserver::DemoWalkerA, testserver::DemoWalkerB}) {
      CommandBar->ExecuteOwnCommand(2009);
      Tgk_Man* walker = MapCharacters->GetById(id);
      if (walker == nullptr) return false;
      bool over = false;
      for (int32_t up : {30, 45, 15, 60}) {
        const int32_t x = walker->X - MapView->OriginX, y = walker->Y - up - MapView->OriginY;
        Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
        RunUntil([] { return false; }, 1, 0);
        if (GameMenuHandler->Hover() != static_cast<HoverObject*>(walker)) continue;
        ClickThroughTheWindow(x, y);
        over = true;
        break;
      }
      if (!over) return false;
      const size_t members = GroupTable->OwnGroup->Members.size();
      if (!RunUntil([members] { return GroupTable->OwnGroup != nullptr && GroupTable->OwnGroup->Members.size() > members; },
                    100, 1))
        return false;
    }
    return true;
  }
};

// A walk through every row of the village, between its people and past its
// doors, touches no object: nothing opens by walking past.
TEST_F(VillageWalkTest, AWalkThroughEveryRowOfTheVillageStartsNoEvent) {
  Enter();
  const size_t before = types_.size();
  // East along the road, up between the market rows, back west, down
  // between the eastern rows, to the harbour and back to the start.
  const std::pair<int32_t, int32_t> route[] = {
      {1128, 480}, {2136, 480}, {2136, 264}, {1128, 264}, {1128, 696}, {2136, 696}, {2136, 840},
      {1128, 840}, {1128, 984}, {1224, 1128}, {1224, 1416}, {1368, 1272}, {1368, 984}, {760, 984},
      {600, 1100}, {136, 1060}, {136, 560}, {480, 480}};
  // QZ_VILLAGE_SHOTS names a folder for a picture of the screen at each
  // point of the walk (the quarters with their people).
  const char* shots = std::getenv("QZ_VILLAGE_SHOTS");
  int shot = 0;
  for (const auto& [x, y] : route) {
    ASSERT_TRUE(FreeStandingPoint(x, y)) << x << "," << y;
    ASSERT_TRUE(WalkTo(x, y)) << "to " << x << "," << y << " stopped at " << MapCharacters->OwnCharacter().X
                              << "," << MapCharacters->OwnCharacter().Y;
    if (shots != nullptr) {
      WatchedFrames(2);
      EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, std::string(shots) + "/walk" + std::to_string(shot++) + ".bmp"));
    }
  }
  EXPECT_EQ(stoodIn_, std::set<std::string>{});
  EXPECT_EQ(CountOf(107, before), 0) << "an event was reported";
  EXPECT_TRUE(TalkWindow == nullptr || TalkWindow->Visible == 0);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Each district is entered through its door on the village's east road and
// left through its door back at its top, which sets the player below the
// village's door; a walk along every lane of a district, past all its
// services, starts no event.
TEST_F(VillageWalkTest, EachDistrictIsEnteredThroughItsDoorAndLeftThroughItsWayBack) {
  Enter();
  const auto pixel = [](int32_t cell) { return cell * 48 + 24; };
  for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts()) {
    SCOPED_TRACE(d.Name);
    ASSERT_TRUE(ThroughDoor(d.DoorX, d.DoorY, d.Map)) << "at " << MapCharacters->OwnCharacter().X << ","
                                                      << MapCharacters->OwnCharacter().Y;
    EXPECT_EQ(ControlBar->MapNameText, d.Name);
    // The own character is made anew on each map: it is asked for again.
    const auto own = [] { return std::pair(MapCharacters->OwnCharacter().X, MapCharacters->OwnCharacter().Y); };
    EXPECT_EQ(own(),
              std::pair(pixel(databuilder::kDemoDistrictArrivalX), pixel(databuilder::kDemoDistrictArrivalY)));
    // Its people stand on the map with their names.
    for (const std::string& name : d.Services) EXPECT_NE(MapObjectNamed(name), nullptr) << name;
    // QZ_DISTRICT_SHOTS names a folder for a picture of each district from
    // its middle lane.
    if (const char* shots = std::getenv("QZ_DISTRICT_SHOTS"); shots != nullptr) {
      ASSERT_TRUE(WalkTo(pixel(16), pixel(10)));
      WatchedFrames(30);
      // One picture a person in view, the mouse resting on them (a name
      // shows while the mouse is on its person).
      for (const std::string& name : d.Services) {
        const TTev_Object* o = MapObjectNamed(name);
        Tgk_NPC* npc = o != nullptr && o->ObjType == MapNpcObject ? NpcHere(static_cast<uint16_t>(o->Id)) : nullptr;
        if (npc == nullptr || std::abs(npc->X - MapView->OriginX - 400) > 380 || npc->Y - MapView->OriginY < 110 ||
            npc->Y - MapView->OriginY > 420)
          continue;
        int32_t x = 0, y = 0;
        for (int32_t up : {30, 45, 60}) {
          x = npc->X - MapView->OriginX;
          y = npc->Y - up - MapView->OriginY;
          Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
          RunUntil([] { return false; }, 2, 0);
          if (GameMenuHandler->Hover() == static_cast<HoverObject*>(npc)) break;
        }
        WatchedFrames(2);
        EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface,
                                    std::string(shots) + "/district" + std::to_string(d.Map) + "_" + std::to_string(o->X) + "_" +
                                        std::to_string(o->Y) + ".bmp"));
      }
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 400, 300, 0});
    }
    stoodIn_.clear();
    const size_t before = types_.size();
    for (const auto& [x, y] : {std::pair{16, 10}, {3, 10}, {3, 14}, {28, 14}, {28, 18}, {3, 18}, {16, 18}, {16, 6}}) {
      ASSERT_TRUE(FreeStandingPoint(pixel(x), pixel(y))) << x << "," << y;
      ASSERT_TRUE(WalkTo(pixel(x), pixel(y))) << "to " << x << "," << y << " stopped at " << own().first << ","
                                              << own().second;
    }
    EXPECT_EQ(stoodIn_, std::set<std::string>{});
    EXPECT_EQ(CountOf(107, before), 0) << "an event was reported on the walk";
    EXPECT_TRUE(TalkWindow == nullptr || TalkWindow->Visible == 0);
    ASSERT_TRUE(ThroughDoor(databuilder::kDemoDistrictBackX, databuilder::kDemoDistrictBackY, 1000));
    EXPECT_EQ(own(), std::pair(pixel(d.DoorX), pixel(d.DoorY + 1)));
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The own child keeps off the doors: wherever it is put after a door or
// follows the player up to one, it stands on no door's cell and the mouse
// resting on the door finds the door, not the child in front of it.
TEST_F(VillageWalkTest, TheOwnChildStandsOnNoDoorOnTheWayThroughTheDoors) {
  Enter();
  life_ = std::make_unique<testserver::DemoLife>();
  life_->Start(clock_.Peek());
  ASSERT_TRUE(RunUntil([] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }, 100, 1));
  // What of the settled child lies over a door: the door it stands on, or
  // the door under the mouse that the child takes; empty when nothing.
  const auto childOverDoors = [this] {
    RunUntil([] { return false; }, 5, 0);
    RunUntil([] { return ChildTable->OwnChild != nullptr && ChildTable->OwnChild->Action == 0; }, 200, 0);
    RunUntil([] { return false; }, 2, 0);
    const TMir_ChildMan* c = ChildTable->OwnChild;
    if (c == nullptr) return std::string("(no child)");
    std::string found;
    for (const TTev_Object& o : MapObjects->Slots) {
      if (!o.Used() || o.ObjType != MapTriggerArea || o.Events.empty()) continue;
      if (o.Contains(c->X, c->Y)) found += o.Name + " under the child at " + std::to_string(c->X) + "," + std::to_string(c->Y) + "; ";
      const int32_t x = o.X * 48 + 24 - MapView->OriginX, y = o.Y * 48 + 24 - MapView->OriginY;
      if (x < 0 || x >= 800 || y < 0 || y >= 440) continue;
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
      RunUntil([] { return false; }, 1, 0);
      if (GameMenuHandler->Hover() == static_cast<const HoverObject*>(c))
        found += "the child over " + o.Name + " at " + std::to_string(c->X) + "," + std::to_string(c->Y) + "; ";
    }
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 400, 560, 0});
    return found;
  };
  const auto pixel = [](int32_t cell) { return cell * 48 + 24; };
  EXPECT_EQ(childOverDoors(), "") << "at the start";
  for (const databuilder::DemoDistrict& d : databuilder::DemoDistricts()) {
    SCOPED_TRACE(d.Name);
    ASSERT_TRUE(WalkTo(pixel(d.DoorX), pixel(d.DoorY + 1)));
    EXPECT_EQ(childOverDoors(), "") << "below the village's door";
    ASSERT_TRUE(ThroughDoor(d.DoorX, d.DoorY, d.Map));
    EXPECT_EQ(childOverDoors(), "") << "at the district's arrival";
    ASSERT_TRUE(WalkTo(pixel(databuilder::kDemoDistrictBackX), pixel(databuilder::kDemoDistrictBackY + 1)));
    EXPECT_EQ(childOverDoors(), "") << "below the district's way back";
    ASSERT_TRUE(ThroughDoor(databuilder::kDemoDistrictBackX, databuilder::kDemoDistrictBackY, 1000));
    EXPECT_EQ(childOverDoors(), "") << "back in the village";
  }
  for (const databuilder::DemoWayBack& w : databuilder::DemoWayBacks()) {
    SCOPED_TRACE(w.Door);
    const TTev_Object* door = MapObjectNamed(w.Door);
    ASSERT_NE(door, nullptr);
    const int32_t dx = door->X, dy = door->Y;
    ASSERT_TRUE(ThroughDoor(dx, dy, static_cast<uint16_t>(w.Map)));
    EXPECT_EQ(childOverDoors(), "") << "at the side map's arrival";
    const TTev_Object* back = MapObjectNamed("回村");
    ASSERT_NE(back, nullptr);
    const int32_t sx = back->X * 48 + 24 - MapView->OriginX, sy = back->Y * 48 + 24 - MapView->OriginY;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(sx, sy);
    ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == 1000 && GameScene->AwaitSceneReady == 0; }, 400, 1));
    EXPECT_EQ(childOverDoors(), "") << "back in the village";
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// Each service that trapped a player before, walked to and clicked: the
// player stops beside it, its event runs once, a 离开 answer closes its
// question, and no further event comes while the player stays; then the
// player walks away.
TEST_F(VillageWalkTest, AServiceClickedFromBesideItRunsOnceAndLetsThePlayerGo) {
  Enter();
  for (const char* name : {"总坛看守员", "行路人", "物流中心", "育婴婆婆", "马厩教头", "钱庄掌柜", "房产经纪",
                           "活动司仪", "彩票商", "问答先生"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(EnterMapOf(databuilder::DemoPlaceOf(name)));
    const TTev_Object* o = MapObjectNamed(name);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->ObjType, MapNpcObject) << "a service is clicked, not stepped on";
    int32_t sx = o->X * 48, sy = o->Y * 48 + 40;
    if (!FreeStandingPoint(sx, sy)) sy = o->Y * 48 - 40;
    ASSERT_TRUE(FreeStandingPoint(sx, sy));
    ASSERT_TRUE(WalkTo(sx, sy)) << "stopped at " << MapCharacters->OwnCharacter().X << ","
                                << MapCharacters->OwnCharacter().Y;
    Tgk_NPC* npc = DemoNpc(static_cast<uint16_t>(o->Id));
    ASSERT_NE(npc, nullptr);
    RunUntil([] { return MapEvents->JustFired == 0; }, 20, 2);
    RunUntil([] { return false; }, 45, 0);  // a second click on an NPC within 800 ms is dropped
    int32_t x = 0, y = 0;
    ASSERT_TRUE(PointAtNpc(*npc, x, y)) << npc->X << "," << npc->Y;
    std::set<Tgk_GrBasic*> shown;
    for (int32_t i = 0; i < GameMenuHandler->FormCount(); ++i)
      if (Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i); f != nullptr && f->Visible) shown.insert(f);
    const size_t clicked = types_.size();
    ClickThroughTheWindow(x, y);
    WatchedFrames(60);
    // Its question answered with 离开, where it has one.
    if (TalkWindow != nullptr && TalkWindow->Visible != 0) {
      for (int32_t i = 0; i < TalkWindow->AnswerCount; ++i)
        if (TalkWindow->Answers[static_cast<size_t>(i)] == "离开") {
          const Rect r = TalkWindow->AnswerAreas[static_cast<size_t>(i)];
          const int32_t ax = (r.left + r.right) / 2, ay = (r.top + r.bottom) / 2;
          Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, ax, ay, 0});
          RunUntil([] { return false; }, 1, 0);
          ClickThroughTheWindow(ax, ay);
          WatchedFrames(5);
          EXPECT_EQ(TalkWindow->Visible, 0) << "离开 closes the question";
        }
    }
    const size_t answered = types_.size();
    WatchedFrames(150);
    EXPECT_LE(CountOf(107, clicked), 1);
    EXPECT_EQ(CountOf(107, answered), 0) << "the event came again";
    // Walked away. A window without a leave answer is put away first, and
    // its effect with it: how each window closes is the windows' own
    // matter, not the map's.
    for (int32_t i = 0; i < GameMenuHandler->FormCount(); ++i)
      if (Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i); f != nullptr && f->Visible && !shown.count(f)) f->Visible = 0;
    if (TalkWindow != nullptr) TalkWindow->Visible = 0;
    GameScene->ClearEffectQueue();
    GameScene->EffectRunning = false;
    MapEvents->FightClosed = false;
    ASSERT_TRUE(WalkTo(sx, sy + (sy > o->Y * 48 ? 24 : -24))) << "the player walks away";
  }
  EXPECT_EQ(stoodIn_, std::set<std::string>{});
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// What the walk document says of a person's click beyond the event the
// server hears of: the terminal lines it quotes for the click, what comes
// first, how what opened is closed where neither 离开 nor Esc closes it, and
// whether the service takes the player where only a new login brings him
// back.
struct WalkCase {
  const char* name;
  // The stand's x where two persons share the name, else -1.
  int32_t x = -1;
  std::vector<const char*> lines = {};
  std::function<bool()> before = nullptr;
  std::function<void()> close = nullptr;
  bool leaves = false;
};

// Every person of the walk document's tables, as the document walks them:
// from the arrival point through the doors to the person's map, up beside
// their stand, a click on them. The server hears of the service (the event
// report of an event it judges; a client-side event shows the player
// something) and prints the lines the document quotes; what opened closes
// (离开, Esc, or its own close control) and the player is free: no window of
// the click is left, no question, no wait on the server, no fight, and he
// walks away. The demo's life runs as in ./run.sh (the party forms; no
// window opens unasked).
TEST_F(VillageWalkTest, EveryPersonOfTheWalkDocumentIsWalkedToAndClickedFromBeside) {
  const auto press = [this](int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(x, y);
    RunUntil([] { return false; }, 5, 0);
  };
  const auto pressButton = [&press](const Tgk_GrBasic* b) {
    if (b == nullptr) return;
    const Rect r = b->ScreenRect();
    press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // The demo's life as ./run.sh runs it; the player waits at the arrival
  // point through its first minute, which opens no window unasked (石磊's
  // trade waits to be asked for).
  const auto startLife = [&] {
    life_ = std::make_unique<testserver::DemoLife>();
    life_->Start(clock_.Peek());
    RunUntil([] { return false; }, 1200, 0, 50);
    ASSERT_TRUE(TradeWindow == nullptr || TradeWindow->Visible == 0) << "a trade window opened unasked";
  };
  Enter();
  startLife();
  std::vector<WalkDocumentRow> rows = WalkDocumentRows(std::string(QZ_DOCS_DIR) + "/demo.md");
  ASSERT_FALSE(rows.empty()) << QZ_DOCS_DIR;
  // The envoy's battle server has no way back but a new login; he comes
  // last, after the masters' hall.
  std::stable_partition(rows.begin(), rows.end(), [](const WalkDocumentRow& r) { return r.Name != "跨服使者"; });
  const auto pressAt = [&press](const Tgk_Form* w, int32_t x, int32_t y) {
    if (w != nullptr) press(w->Left + x, w->Top + y);
  };
  const auto disbandParty = [this] {
    if (MapCharacters->OwnCharacter().PartyId == 0) return true;
    CommandBar->ExecuteOwnCommand(2012);  // 解散队伍, the action tab
    return RunUntil([] { return MapCharacters->OwnCharacter().PartyId == 0; }, 100, 1);
  };
  const std::vector<WalkCase> cases = {
      {"杂货商", -1, {"sent type=9 shop goods"}},
      {"武师", -1, {"event answer (125): event 5 runs effects 5", "battle start kind=3 number=5609"}},
      {"教头", -1, {"battle start kind=3 number=5609"}},
      {"稳婆", -1, {"sent type=191 sub=63 pregnancy dates"}},
      {"赏金官", -1, {"sent type=115 bounty list"}},
      {"拜师帖", -1, {"sent type=185 sub=16 柳青's apprentice question"}},
      {"车马行", -1, {}, nullptr, [&] { pressButton(CartTicketWindow != nullptr ? CartTicketWindow->CancelButton : nullptr); }},
      {"时刻表", -1, {}, nullptr, [&] { pressButton(CartScheduleWindow != nullptr ? CartScheduleWindow->CloseButton : nullptr); }},
      {"彩票商", 4, {}, nullptr, [&] { pressButton(NumberLotteryWindow != nullptr ? NumberLotteryWindow->CancelButton : nullptr); }},
      {"兑奖使者", -1, {"demo: the prize list sent"}},
      {"每日登入", -1, {"demo: daily login reward offered"}},
      {"告白榜", -1, {"confession ranking asked: two letters sent"}},
      {"活动使者", -1, {}, [this] { return ClickNamedFromBeside("活动司仪") && AnswerWith("活动告示"); }},
      {"问答先生", -1, {"quiz: ten questions asked (181/15)"}, nullptr,
       [&] { pressButton(StitchQuizWindow != nullptr ? StitchQuizWindow->GiveUpButton : nullptr); }},
      // Its question goes by itself.
      {"题目牌", -1, {"quiz: timed question 26 shown (189/66)"}, nullptr,
       [this] { RunUntil([] { return SmallWindow == nullptr || SmallWindow->Visible == 0; }, 600, 0); }},
      {"车马管事", -1, {"line master: tickets 38001 and 38101, carriage 101 at station 1, ferry 501 at station 14"}},
      // His menu opens outside a party only; its close button.
      {"船坞管事", -1, {}, disbandParty, [&] { pressAt(DockMenu, 307, 12); }},
      {"造船厂管事", -1, {}, disbandParty, [&] { pressAt(DockMenu, 307, 12); }},
      {"物流中心", -1, {"sent type=188 sub=48"}},
      {"帮会总管", -1, {"invitation into 白鹤帮 (84)"}},
      {"比武传令官", -1, {"herald (155/1): signed up, three prizes offered"}},
      {"比武司仪", -1, {}, nullptr, [&] { pressButton(EventListPopup != nullptr ? EventListPopup->CloseButton : nullptr); }},
      // The hero battlefield: the shop's close button; the battle runs on
      // until two casts fell 铁面客 (NewPlayerWaysOutTest), so a new login.
      {"英雄战场使者", -1, {"hero battle: the herald starts the hero battle 1700100 on map 17001"}, nullptr,
       [&] { pressButton(VexaStoreWindow != nullptr ? VexaStoreWindow->CloseButton : nullptr); }, true},
      // The story read to its end with the arrow, then 2. 结束任务.
      {"试炼使者", -1, {"event list request: 9B 1C"}, nullptr,
       [&] {
         for (int k = 0; k < 10 && OrgTalkWindow != nullptr && EventListPopup == nullptr; ++k)
           pressAt(OrgTalkWindow.get(), 505, 198);
         if (RunUntil([] { return EventListPopup != nullptr && EventListPopup->Visible != 0; }, 100, 0))
           pressAt(EventListPopup, 30, 75);
       }},
      {"跨服使者", -1, {"cross-server: entered the lobby map 15044"}, nullptr, nullptr, true},
      {"武功记录员", -1, {"art records asked (0x98 0xB5): 6999"}},
      // The study window opens outside a party only.
      {"武馆教头", -1, {}, disbandParty},
      {"武学宗师", -1, {"demo: the martial master's lesson", "sent type=182 sub=18 0"}, nullptr,
       [&] { pressButton(CreateWugonWindow != nullptr ? CreateWugonWindow->CancelButton : nullptr); }},
      {"狱卒", -1, {"demo: the jail list sent (175/1)"}},
      {"鱼池", -1, {"demo: the fish's values sent (172/22)"}, nullptr, [&] { pressAt(SharkMenu, 513, 21); }},
  };
  std::set<const WalkCase*> used;
  const auto shownForms = [] {
    std::set<Tgk_GrBasic*> shown;
    for (int32_t i = 0; i < GameMenuHandler->FormCount(); ++i)
      if (Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i); f != nullptr && f->Visible) shown.insert(f);
    return shown;
  };
  size_t persons = 0;
  for (const WalkDocumentRow& r : rows) {
    SCOPED_TRACE(r.Line);
    ASSERT_TRUE(EnterMapOf({r.Map, r.X, r.Y})) << "on map " << GameScene->MapNumber;
    const TTev_Object* o = nullptr;
    for (const TTev_Object& m : MapObjects->Slots)
      if (m.Used() && m.Name == r.Name && m.X == r.X && m.Y == r.Y) o = &m;
    ASSERT_NE(o, nullptr);
    if (o->ObjType != MapNpcObject) continue;
    ++persons;
    const WalkCase* c = nullptr;
    for (const WalkCase& k : cases)
      if (r.Name == k.name && (k.x < 0 || k.x == r.X)) c = &k;
    if (c != nullptr) used.insert(c);
    if (c != nullptr && c->before) { ASSERT_TRUE(c->before()); }
    Tgk_NPC* person = nullptr;
    for (int32_t i = 0; NpcList != nullptr && i < NpcList->Count; ++i)
      if (NpcList->At(i)->ObjectIndex == o->Index) person = NpcList->At(i);
    ASSERT_NE(person, nullptr) << "not on the map";
    const int32_t event = o->Events.empty() ? -1 : o->Events[0];
    const TTev_Event* e = MapEvents->EventTable.At(event);
    ASSERT_NE(e, nullptr);
    // (The event table goes with the game stage, which a server switch ends.)
    const bool judged = !e->Conditions.empty();
    const std::set<Tgk_GrBasic*> before = shownForms();
    const size_t requestsFrom = requests_.size(), linesFrom = serverLines_.size();
    ASSERT_TRUE(ClickNpcFromBeside(*person));
    // What the click showed, frame by frame: a question or window, an
    // effect at work, a fight, a notice, arrows or a trap flying, lights
    // over the player.
    bool showed = false;
    const size_t notices = MessageLog->Notices.size();
    for (int i = 0; i < 60; ++i) {
      RunUntil([] { return false; }, 1, 0);
      Note();
      showed = showed || (TalkWindow != nullptr && TalkWindow->Visible != 0) || GameScene->EffectRunning ||
               CurrentFight != nullptr || shownForms() != before || MessageLog->Notices.size() > notices ||
               FlyingArrows != nullptr || TrapAnim != nullptr || MapCharacters->OwnCharacter().TripleActive != 0;
    }
    if (judged) {
      // An event with a server condition is reported and judged there.
      bool reported = false;
      for (size_t i = requestsFrom; i < requests_.size(); ++i)
        if (static_cast<uint8_t>(requests_[i][0]) == 107) {
          const testserver::DecodedRequest d = testserver::DecodeRequest(requests_[i]);
          reported = reported || (d.numbers.count("event") != 0 && d.numbers.at("event") == event &&
                                  d.numbers.count("map") != 0 && d.numbers.at("map") == r.Map);
        }
      EXPECT_TRUE(reported) << "no event report of event " << event;
      // The terminal shows every report, and the server answers it once.
      const std::string head = "event report (107): map " + std::to_string(r.Map) + " event " + std::to_string(event) + " ";
      const std::string answer = "event answer (125): event " + std::to_string(event) + " ";
      const auto from = serverLines_.begin() + static_cast<std::ptrdiff_t>(linesFrom);
      EXPECT_TRUE(std::any_of(from, serverLines_.end(), [&head](const std::string& l) { return l.rfind(head, 0) == 0; }))
          << "the terminal did not show the report";
      EXPECT_LE(std::count_if(from, serverLines_.end(), [&answer](const std::string& l) { return l.rfind(answer, 0) == 0; }), 1)
          << "the report was answered twice";
    } else {
      EXPECT_TRUE(showed) << "the click showed nothing";
    }
    // Closed as a player closes it.
    if (c != nullptr && c->close) c->close();
    for (int k = 0; k < 6; ++k) {
      const bool talk = TalkWindow != nullptr && TalkWindow->Visible != 0;
      bool extra = false;
      for (Tgk_GrBasic* f : shownForms()) extra = extra || !before.count(f);
      if (!talk && !extra) break;
      // A question goes by its leaving answer (one that leads to no event
      // in the demo's questions); the games keeper's full menu by its way
      // on to a question that has one (动作游戏, 更多).
      if (talk && TalkWindow->AnswersPresent) {
        static const std::set<std::string> leaving = [] {
          const databuilder::DemoVillage v = databuilder::DemoVillageEvents();
          const std::map<int32_t, std::string> texts(v.Texts.begin(), v.Texts.end());
          // The first texts of the village are kept apart from its later
          // ones: 随便走走 is the guide's.
          std::set<std::string> words{"动作游戏", "更多", "随便走走"};
          for (const TTev_Effect& e : v.Pack.Effects)
            for (const auto& [text, event] : e.Pairs)
              if (e.Type == 9 && event < 0 && texts.count(text) != 0) words.insert(texts.at(text));
          return words;
        }();
        bool answered = false;
        for (int32_t a = TalkWindow->AnswerCount - 1; a >= 0 && !answered; --a)
          if (leaving.count(TalkWindow->Answers[static_cast<size_t>(a)]) != 0)
            answered = AnswerWith(TalkWindow->Answers[static_cast<size_t>(a)].c_str());
        if (answered) {
          RunUntil([] { return false; }, 5, 0);
          continue;
        }
      }
      PutAwayTopWindow(before);
      RunUntil([] { return false; }, 5, 0);
    }
    // The lines of the click and of its closing.
    if (c != nullptr) {
      for (const char* line : c->lines) {
        EXPECT_TRUE(std::any_of(serverLines_.begin() + static_cast<std::ptrdiff_t>(linesFrom), serverLines_.end(),
                                [line](const std::string& l) { return l.rfind(line, 0) == 0; }))
            << "the terminal did not print " << line;
      }
    }
    if (c != nullptr && c->leaves) {
      // Off the demo's maps for good: the client is closed and a new login
      // enters the village again.
      EXPECT_NE(GameScene->MapNumber, r.Map);
      RestartClient();
      Enter();
      startLife();
      ASSERT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
      continue;
    }
    // A battle the player flees from its first cell, as the demo's
    // fighter may.
    if (TBX_Fight* f = CurrentFight; f != nullptr) {
      RunUntil([f] {
        return CurrentFight != f ||
               (f->CommandState.CommandMenuOpen != 0 && f->Own().ActionCode == 0 && f->Own().ActionStage == 0);
      }, 800, 0);
      if (CurrentFight == f) PressWithCtrl('E');
      EXPECT_TRUE(RunUntil([] { return CurrentFight == nullptr; }, 1000, 0)) << "the battle went on";
      EXPECT_TRUE(RunUntil([] { return GameScene->SceneKind == 0 && GameScene->AwaitSceneReady == 0; }, 300, 0));
    }
    // Timed effects (the practice, the lights over the player) run out.
    EXPECT_TRUE(RunUntil([] { return !GameScene->EffectRunning; }, 800, 0)) << "an effect went on";
    std::string left;
    for (Tgk_GrBasic* f : shownForms())
      if (!before.count(f)) left += std::string(typeid(*f).name()) + " ";
    EXPECT_EQ(left, "") << "a window of the click is left";
    EXPECT_TRUE(TalkWindow == nullptr || TalkWindow->Visible == 0) << "a question is left";
    EXPECT_EQ(GameMenuHandler->ModalForm, nullptr);
    EXPECT_FALSE(MapEvents->WaitingForServer);
    ASSERT_EQ(GameScene->MapNumber, r.Map);
    ASSERT_EQ(GameScene->SceneKind, 0);
    // He walks a step, wherever the battle's way back set him (a step
    // into a sparring square would start its battle).
    const auto inSquare = [](int32_t x, int32_t y) {
      return (x >= testserver::SparLeft && x <= testserver::SparRight && y >= testserver::SparTop &&
              y <= testserver::SparBottom) ||
             (x >= testserver::EventSparLeft && x <= testserver::EventSparRight && y >= testserver::EventSparTop &&
              y <= testserver::EventSparBottom);
    };
    const int32_t hereX = MapCharacters->OwnCharacter().X, hereY = MapCharacters->OwnCharacter().Y;
    bool stepped = false;
    for (const auto& [dx, dy] : {std::pair{0, 24}, {0, -24}, {24, 0}, {-24, 0}})
      if (!stepped && FreeStandingPoint(hereX + dx, hereY + dy) && !inSquare(hereX + dx, hereY + dy)) {
        EXPECT_TRUE(WalkTo(hereX + dx, hereY + dy)) << "the player does not walk from " << hereX << "," << hereY;
        stepped = true;
      }
    EXPECT_TRUE(stepped) << "nowhere to step from " << hereX << "," << hereY;
  }
  EXPECT_GE(persons, 60u);
  for (const WalkCase& c : cases) EXPECT_TRUE(used.count(&c)) << c.name << " is not a person of the tables";
  EXPECT_EQ(stoodIn_, std::set<std::string>{});
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The market street's two lottery sellers, each clicked from beside it: the
// first opens the number lottery; the second asks, and 购买乐透彩 opens the
// lotto purchase window, 乐透兑奖 the prize-claim window.
TEST_F(VillageWalkTest, TheLotterySellersOpenTheirWindows) {
  Enter();
  ASSERT_TRUE(EnterMapOf(databuilder::DemoPlaceOf("彩票商")));
  const auto seller = [](int32_t x) -> const TTev_Object* {
    for (const TTev_Object& o : MapObjects->Slots)
      if (o.Used() && o.Name == "彩票商" && o.X == x) return &o;
    return nullptr;
  };
  const auto shown = [](const Tgk_Form* w) { return w != nullptr && w->Visible != 0; };
  const TTev_Object* first = seller(4);
  const TTev_Object* second = seller(8);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(ClickNpcFromBeside(static_cast<uint16_t>(first->Id)));
  ASSERT_TRUE(RunUntil([&] { return shown(NumberLotteryWindow); }, 100, 1)) << "no number lottery";
  FreeLotteryWindows();
  WatchedFrames(5);
  const struct {
    const char* words;
    std::function<Tgk_Form*()> window;
  } cases[] = {{"购买乐透彩", [] { return static_cast<Tgk_Form*>(LottoPurchaseWindow); }},
               {"乐透兑奖", [] { return static_cast<Tgk_Form*>(LottoPrizeWindow); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    ASSERT_TRUE(ClickNpcFromBeside(static_cast<uint16_t>(second->Id)));
    ASSERT_TRUE(AnswerWith(c.words));
    EXPECT_TRUE(RunUntil([&] { return shown(c.window()); }, 100, 1));
    if (Tgk_Form* w = c.window(); w != nullptr) {
      if (GameMenuHandler->ModalForm == w) GameMenuHandler->SetModal(false, w);
      GameMenuHandler->ShowForm(w, false);
    }
    GameScene->ClearEffectQueue();
    GameScene->EffectRunning = false;
    WatchedFrames(5);
  }
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The quiz master clicked from beside him asks his ten questions once:
// each answered in its right row with the mouse, the tenth ends the quiz,
// and no new quiz comes while the player stays.
TEST_F(VillageWalkTest, TheQuizMastersTenQuestionsEndWithTheTenthAnswer) {
  Enter();
  Tgk_NPC* npc = StandBeside("问答先生");
  ASSERT_NE(npc, nullptr);
  RunUntil([] { return false; }, 45, 0);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PointAtNpc(*npc, x, y));
  const auto asked = [this] {
    return std::count(serverLines_.begin(), serverLines_.end(), std::string("quiz: ten questions asked (181/15)"));
  };
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return StitchQuizWindow != nullptr && StitchQuizWindow->Visible != 0; }, 200, 1));
  for (int q = 0; q < 10; ++q) {
    SCOPED_TRACE(q);
    TMir_StitchQA* w = StitchQuizWindow;
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->QuestionIndex, q) << "quizzes asked: " << asked();
    const int32_t row = w->RightPositions[static_cast<size_t>(q)] - 1;
    // The answer's row, then the confirm button, each pointed at first.
    for (const auto& [px, py] : {std::pair{w->Left + 100, w->Top + 160 + 35 * row},
                                 std::pair{w->Left + 110 + 28, w->Top + 315 + 15}}) {
      Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, px, py, 0});
      WatchedFrames(1);
      ClickThroughTheWindow(px, py);
      WatchedFrames(10);
    }
  }
  EXPECT_TRUE(RunUntil([] { return StitchQuizWindow == nullptr; }, 20, 1));
  EXPECT_TRUE(RunUntil([this] {
    return std::any_of(serverLines_.begin(), serverLines_.end(),
                       [](const std::string& l) { return l.find("-> 10 right") != std::string::npos; });
  }, 50, 1));
  WatchedFrames(150);
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(StitchQuizWindow, nullptr) << "a new quiz began";
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The zodiac stall, clicked after the quiz master three cells away was
// clicked and his quiz given up, asks its own question (猜生肖, 查签注) and
// reports nothing to the server.
TEST_F(VillageWalkTest, TheZodiacStallAsksItsOwnQuestion) {
  Enter();
  ASSERT_TRUE(EnterMapOf(databuilder::DemoPlaceOf("生肖摊")));
  {
    const TTev_Object* m = MapObjectNamed("问答先生");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(WalkTo(m->X * 48, m->Y * 48 + 40));
    Tgk_NPC* master = DemoNpc(static_cast<uint16_t>(m->Id));
    RunUntil([] { return false; }, 45, 0);
    int32_t mx = 0, my = 0;
    ASSERT_TRUE(PointAtNpc(*master, mx, my));
    ClickThroughTheWindow(mx, my);
    ASSERT_TRUE(RunUntil([] { return StitchQuizWindow != nullptr; }, 200, 1));
    StitchQuizWindow->GiveUp();
    WatchedFrames(20);
  }
  Tgk_NPC* npc = StandBeside("生肖摊");
  ASSERT_NE(npc, nullptr);
  RunUntil([] { return false; }, 45, 0);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PointAtNpc(*npc, x, y));
  const size_t before = types_.size();
  ClickThroughTheWindow(x, y);
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; },
                       200, 1));
  ASSERT_GE(TalkWindow->AnswerCount, 2);
  EXPECT_EQ(TalkWindow->Answers[0], "猜生肖");
  EXPECT_EQ(TalkWindow->Answers[1], "查签注");
  WatchedFrames(50);
  EXPECT_EQ(CountOf(107, before), 0);
  EXPECT_EQ(StitchQuizWindow, nullptr);
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The logistics centre clicked six times in a row, its lists put away each
// time: every click is answered with its lists, and the player stays in
// the game.
TEST_F(VillageWalkTest, TheLogisticsCentreClickedSixTimesKeepsThePlayerInTheGame) {
  Enter();
  Tgk_NPC* npc = StandBeside("物流中心");
  ASSERT_NE(npc, nullptr);
  std::set<Tgk_GrBasic*> shownAtStart;
  for (int32_t i = 0; i < GameMenuHandler->Forms.Count(); ++i)
    if (Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i); f != nullptr && f->Visible != 0) shownAtStart.insert(f);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    RunUntil([] { return false; }, 45, 0);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(PointAtNpc(*npc, x, y));
    const size_t before = serverLines_.size();
    ClickThroughTheWindow(x, y);
    ASSERT_TRUE(RunUntil([&] {
      return std::count(serverLines_.begin() + static_cast<std::ptrdiff_t>(before), serverLines_.end(),
                        std::string("sent type=188 sub=48")) == 1;
    }, 200, 1));
    WatchedFrames(20);
    for (int e = 0; e < 3; ++e) {
      PutAwayTopWindow(shownAtStart);
      WatchedFrames(3);
    }
    if (TalkWindow != nullptr) TalkWindow->Visible = 0;
    ASSERT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
  }
  WatchedFrames(200);
  EXPECT_EQ(GameStage->Stage, Tgk_StageCtrl::StageGame);
  EXPECT_TRUE(messages_.empty()) << messages_[0];
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The midwife's 育婴中心 list draws its blue rows on its own panel picture
// (without it they stood on the map's grass).
TEST_F(VillageWalkTest, TheNurseryListStandsOnItsPanel) {
  Enter();
  GameScene->RunParamService(32, 0, TTev_Context{});
  ASSERT_NE(OptionListForm, nullptr);
  TMir_Form& list = *OptionListForm;
  ASSERT_TRUE(list.Showing);
  list.OnChoose(list.ChooseContext, 2);
  ASSERT_TRUE(list.Showing);
  ASSERT_EQ(list.Caption, "育婴中心");
  EXPECT_GE(WidgetPicIndex(list.PictureKey), 0) << list.PictureKey;
  list.CloseList();
}

// Where the player stands, within the first minute: in no party (so the
// housing district's door lets the player in), until the command bar's
// 组织队伍 forms one and 招募队员 brings 柳青 and 石磊 into it; a walk of its
// leader sends the group move (46) that walks them along; the own child
// 小宝 comes to stand beside the player; no window opens unasked, and 石磊
// trades when asked.
TEST_F(VillageWalkTest, WithinTheFirstMinuteThePartyWalksAlongAndTheOwnChildStandsBeside) {
  Enter();
  // The demo's life runs from the entry, as the demo server runs it.
  life_ = std::make_unique<testserver::DemoLife>();
  const uint64_t entered = clock_.Peek();
  life_->Start(entered);
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // A few seconds of standing: the walkers are in view, nobody is in a party.
  RunUntil([] { return false; }, 250, 0);
  EXPECT_EQ(own.PartyId, 0) << "the demo started the player in a party";
  EXPECT_TRUE(GroupTable == nullptr || GroupTable->OwnGroup == nullptr);
  ASSERT_TRUE(FormPartyOfTheWalkers()) << "the party was not formed by 组织队伍 and 招募队员";
  RunUntil([] { return false; }, 1200, 0);
  const size_t before = types_.size();
  ASSERT_TRUE(WalkTo(own.X + 96, own.Y));
  const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
  ASSERT_NE(group, nullptr) << "the own character leads no group";
  ASSERT_EQ(group->Members.size(), 2u);
  ASSERT_TRUE(RunUntil([this, before] { return CountOf(46, before) > 0; }, 200, 0)) << "no group move";
  const bool moved = std::any_of(serverLines_.begin(), serverLines_.end(), [](const std::string& l) {
    return l.rfind("group move (46): " + std::to_string(testserver::DemoWalkerA) + "@", 0) == 0;
  });
  EXPECT_TRUE(moved) << "柳青 walks along";
  ASSERT_NE(ChildTable, nullptr);
  ASSERT_TRUE(RunUntil([&own] {
    const TMir_ChildMan* c = ChildTable->OwnChild;
    return c != nullptr && c->Action == 0 && std::abs(c->X - own.X) <= 80 && std::abs(c->Y - own.Y) <= 80;
  }, 600, 0)) << "小宝 beside the player";
  EXPECT_EQ(ChildTable->OwnChild->Name, "小宝");
  // The rest of the minute opens no trade window over what the player
  // does; asked for a trade, 石磊 opens it with his pill and money on offer.
  RunUntil([&] { return clock_.Peek() - entered >= 60000u; }, 3000, 0);
  EXPECT_EQ(CurrentTrade, nullptr) << "a trade window opened unasked";
  ASSERT_TRUE(GameSender->SendTradeRequest(testserver::DemoTradePartner));
  ASSERT_TRUE(RunUntil([] { return CurrentTrade != nullptr && CurrentTrade->PartnerMoney > 0; }, 300, 0))
      << "no trade offer";
  EXPECT_EQ(CurrentTrade->PartnerId, testserver::DemoTradePartner);
  EXPECT_EQ(CurrentTrade->PartnerOfferCount, 1);
  EXPECT_EQ(CurrentTrade->PartnerMoney, static_cast<uint32_t>(testserver::DemoTradePartnerMoney));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The resource area's workers: the radar's application lists 柳青 in
// 资源区授权人员; 授权 puts the list away and arms the cursor, and the next
// press on a person (石磊) asks the server to let him work there, which it
// answers with its permit.
TEST_F(VillageWalkTest, TheAreaWorkersListIsFilledAndItsPermitButtonAuthorisesTheNextPersonPressed) {
  Enter();
  // The demo's life runs from the entry: the walkers come into view.
  life_ = std::make_unique<testserver::DemoLife>();
  life_->Start(clock_.Peek());
  ASSERT_TRUE(RunUntil(
      [] {
        return MapCharacters->GetById(testserver::DemoWalkerB) != nullptr && PlayerRoster != nullptr &&
               PlayerRoster->GetById(testserver::DemoWalkerA) != nullptr;
      },
      400, 0));
  GameSender->SendSkillWorkRequest(Tgk_MsgSender::WordToBytes(databuilder::DemoProspectingHoe) +
                                   Tgk_MsgSender::WordToBytes(2) + std::string(1, '\x09') +
                                   Tgk_MsgSender::WordToBytes(59303));
  ASSERT_TRUE(RunUntil([] { return RadarWindow != nullptr; }));
  ASSERT_TRUE(RunUntil(
      [this] {
        testserver::StepDemoAdvancedSkills(*server_, clock_.Peek());
        return RadarWindow->Level == 0;
      },
      400, 2, 50));
  RadarWindow->ApplyArea();
  ASSERT_TRUE(RunUntil([] { return RadarWindow == nullptr && PermitWindow != nullptr; }));
  EXPECT_EQ(PermitWindow->WorkerNames, std::vector<std::string>{"柳青"});
  PermitWindow->PickWorker();
  EXPECT_EQ(PermitWindow, nullptr);
  ASSERT_EQ(GameCursor->Mode, 6);
  GameHover.hovered = static_cast<HoverObject*>(MapCharacters->GetById(testserver::DemoWalkerB));
  requests_.clear();
  GameCursor->FireClickAction(1, 0, 400, 300);
  const std::string permit = std::string{static_cast<char>(0xA0), 0x03} +
                             Tgk_MsgSender::WordToBytes(testserver::DemoRadarArea) +
                             Tgk_MsgSender::IntToBytes(testserver::DemoWalkerB);
  EXPECT_TRUE(RunUntil([&] { return std::find(requests_.begin(), requests_.end(), permit) != requests_.end(); }, 50));
  EXPECT_TRUE(RunUntil([] { return MessageLog->IsNoticeQueued("石磊已被授权使用此资源区"); }, 100));
  EXPECT_NE(std::find(serverLines_.begin(), serverLines_.end(), "worker permit (A0 03): area 7001 character 2002"),
            serverLines_.end());
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The walk document's steps in their order: with the demo's life running
// from the entry, the door 房屋区 takes the player into the housing district
// (the homes' maps refuse a player in a party, "组队中,无法进入玩家的家").
TEST_F(VillageWalkTest, TheHousingDoorLetsInAPlayerJustEntered) {
  Enter();
  life_ = std::make_unique<testserver::DemoLife>();
  life_->Start(clock_.Peek());
  RunUntil([] { return false; }, 150, 0);
  const TTev_Object* door = MapObjectNamed("房屋区");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(ThroughDoor(door->X, door->Y, 21000)) << "still on map " << GameScene->MapNumber;
}

// The dice keeper's team table, played as the leader of the party that
// formed in the village, after a walk through the door into the game hall:
// the stake of 100 is confirmed by 柳青 and 石磊, the leader's throw starts
// the round, both members throw after him and the result shows the win.
TEST_F(VillageWalkTest, TheTeamDiceTablePlaysARoundWithThePartysMembers) {
  Enter();
  life_ = std::make_unique<testserver::DemoLife>();
  life_->Start(clock_.Peek());
  ASSERT_TRUE(RunUntil([] { return MapCharacters->GetById(testserver::DemoWalkerB) != nullptr; }, 400, 0));
  ASSERT_TRUE(FormPartyOfTheWalkers()) << "the party never formed";
  ASSERT_TRUE(ClickNamedFromBeside("骰子庄家"));
  ASSERT_TRUE(AnswerWith("队伍掷骰(跟队友)"));
  ASSERT_TRUE(RunUntil([] { return TeamDiceGame != nullptr; }, 300, 1)) << "no team table";
  VRN_MultiDiceHandle& dice = *TeamDiceGame;
  const auto press = [this](int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(x, y);
    RunUntil([] { return false; }, 2, 0);
  };
  ASSERT_EQ(dice.TeamState, 0) << "the leader sets the stake";
  EXPECT_EQ(dice.MemberIds[1], testserver::DemoWalkerA);
  EXPECT_EQ(dice.MemberIds[2], testserver::DemoWalkerB);
  // 确认赌注, then the stake typed into the prompt and Enter.
  press(209, 421);
  ASSERT_TRUE(RunUntil([] { return SharedTextPrompt != nullptr && SharedTextPrompt->Visible; }, 20, 0));
  for (const char c : std::string("100")) Form1->ForwardInput({InputKind::KeyPress, 0, 0, 0, 0, 0, static_cast<uint8_t>(c)});
  Form1->ForwardInput({InputKind::KeyDown, 13, 0});
  Form1->ForwardInput({InputKind::KeyUp, 13, 0});
  ASSERT_TRUE(RunUntil([&dice] { return dice.Stake == 100 && dice.TeamState == 3; }, 100, 1));
  ASSERT_TRUE(RunUntil([&dice] { return dice.Confirmed[1] != 0 && dice.Confirmed[2] != 0; }, 50, 1))
      << "the members' confirmations found no slot";
  EXPECT_EQ(dice.Pot, 300);
  const uint32_t before = OwnRole->Money;
  // 掷骰子: the leader's throw starts the round.
  press(409, 421);
  ASSERT_TRUE(RunUntil([this] { return std::count(serverLines_.begin(), serverLines_.end(), std::string("team dice throw")) == 1; }, 50, 1));
  ASSERT_TRUE(RunUntil([&dice] { return dice.TeamState == 8; }, 300, 1)) << "no result";
  for (size_t k = 0; k < 3; ++k) EXPECT_GT(dice.Points[k], 0) << k;
  EXPECT_EQ(OwnRole->Money, before + 200);
  EXPECT_EQ(dice.ResultText(), "你赢了200元");
  // Five seconds later the next game waits for the leader's stake.
  ASSERT_TRUE(RunUntil([&dice] { return dice.TeamState == 0 && dice.Stake == 0; }, 400, 0));
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

}  // namespace

// ---- the traps a new player met, each left as a player leaves it --------------------

namespace {

class TrapExitTest : public VillageWalkTest {
 protected:
  bool Printed(const std::string& start) const {
    return std::any_of(serverLines_.begin(), serverLines_.end(),
                       [&start](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  std::string Transcript(const char* head) const {
    std::string all;
    for (const std::string& l : serverLines_)
      if (l.rfind(head, 0) == 0) all += l + "\n";
    return all;
  }
};

// The event sparring south of the pond: down the road to the square's row,
// the view slid with the mouse at the screen's edge, its trodden ground
// shows in the free part of the view and a click on it, nobody standing
// over it, walks the player in. The walk into its square brings the
// own fighter onto the field on a cell of its camp, drawn on the screen.
// Its flee cells are the event's own (none on this field), so Ctrl+E says
// so; the NPCs close in, and Ctrl+A with a click on each strikes until both
// have fallen, when the server ends the battle back onto the village map.
TEST_F(TrapExitTest, TheEventSparringIsFoughtByTheOwnFighterUntilItsNpcsFallAndEndsOnTheMap) {
  // The act timing guard outlives a fight: an earlier test's clock, ahead of
  // this one's, would take the first strike for one too fast.
  AttackClock = -1;
  ActSentTime = 0;
  TooFast = 0;
  Enter();
  const int32_t x = (testserver::EventSparLeft + testserver::EventSparRight) / 2;
  const int32_t y = (testserver::EventSparTop + testserver::EventSparBottom) / 2;
  ASSERT_TRUE(WalkTo(480, y));
  // The view slides while the mouse rests at its edge (down, then right
  // where the square would lie under the buttons at the right).
  const auto slide = [this](int32_t mx, int32_t my) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, mx, my, 0});
    for (int32_t i = 0, last = -1; i < 100 && MapView->OriginX + MapView->OriginY * 10000 != last; ++i) {
      last = MapView->OriginX + MapView->OriginY * 10000;
      RunUntil([] { return false; }, 10, 0);
    }
  };
  slide(400, 599);
  if (x - MapView->OriginX >= 750) slide(799, 380);
  const int32_t sx = x - MapView->OriginX, sy = y - MapView->OriginY;
  ASSERT_TRUE(sx > 290 && sx < 750 && sy > 60 && sy < 415) << sx << "," << sy;
  ASSERT_NE(GroundMap, nullptr);
  EXPECT_EQ(GroundMap->CellAt(x / 48, y / 48).Terrain, 20) << "no trodden ground where the square lies";
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
  RunUntil([] { return false; }, 2, 0);
  ASSERT_EQ(GameMenuHandler->Hover(), nullptr) << "something lies over the square";
  ClickThroughTheWindow(sx, sy);
  ASSERT_TRUE(RunUntil([] { return CurrentFight != nullptr && CurrentFight->CommandState.CommandMenuOpen != 0; }, 800, 0))
      << Transcript("battle");
  TBX_Fight& f = *CurrentFight;
  EXPECT_EQ(f.BattleKind, testserver::DemoEventBattleKind);
  const Human& own = f.Own();
  EXPECT_EQ(own.CharId, OwnRole->Id);
  EXPECT_EQ(own.Row, testserver::DemoEventOwnRow);
  EXPECT_EQ(own.Column, testserver::DemoEventOwnColumn);
  ASSERT_EQ(f.Walk(own.Row, own.Column).Walkable, 1);
  EXPECT_EQ(f.Walk(own.Row, own.Column).AreaCamp, own.Camp);
  EXPECT_GT(own.MaxLife, 0);
  int32_t cx = 0, cy = 0;
  CellToScreen(own.Row, own.Column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, cx, cy);
  EXPECT_TRUE(cx > 280 && cx < 800 && cy > 0 && cy < 600) << cx << "," << cy;
  // Its body is drawn, by its figure and worn items (not only its shadow, as
  // the sprite of a role it has none of would leave it).
  {
    struct Bodies : BattleDrawSink {
      Bodies() { SetBattleDrawSink(this); }
      ~Bodies() override { SetBattleDrawSink(nullptr); }
      void Figure(int32_t x, int32_t y, int32_t shadow, int32_t tint, std::array<uint16_t, 3> worn, int32_t frame,
                  int32_t direction, int32_t action, int32_t figure) override {
        if (shadow != 1) ++drawn;
        BattleDrawSink::Figure(x, y, shadow, tint, worn, frame, direction, action, figure);
      }
      int32_t drawn = 0;
    } bodies;
    RunUntil([] { return false; }, 1, 0);
    EXPECT_EQ(bodies.drawn, 1) << "the own fighter's body is not drawn";
  }
  PressWithCtrl('E');
  RunUntil([] { return false; }, 2, 0);
  EXPECT_FALSE(Printed("battle flee"));
  EXPECT_TRUE(std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                          [](const auto& n) { return n.Text == "此处非逃离点"; }));

  for (int round = 0; round < 12 && CurrentFight == &f; ++round) {
    int32_t target = -1;
    ASSERT_TRUE(RunUntil([&] {
      if (CurrentFight != &f) return true;
      target = -1;
      for (int32_t s = 0; s < 2; ++s) {
        const Human& n = f.Npcs[s];
        if (n.Life > 0 && n.Arrived != 0 && n.ActionStage == 0 && own.Arrived != 0 &&
            std::abs(n.Row - own.Row) + std::abs(n.Column - own.Column) == 1)
          target = s;
      }
      return target >= 0 && f.CommandState.CommandMenuOpen != 0 && own.ActionCode == 0 && own.ActionStage == 0;
    }, 3000, 0)) << "round " << round << "\n" << Transcript("battle");
    if (CurrentFight != &f) break;
    Human& npc = f.Npcs[target];
    const int32_t lifeBefore = npc.Life;
    CellToScreen(npc.Row, npc.Column, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, cx, cy);
    PressWithCtrl('A');
    ASSERT_EQ(f.CommandState.OwnActionMode(), 2) << "Ctrl+A did not reach the battle, round " << round;
    ASSERT_NE(f.Cell(npc.Row, npc.Column).TargetMark, 0) << "round " << round;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, cx, cy, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(cx, cy);
    ASSERT_TRUE(RunUntil([&] { return CurrentFight != &f || npc.Life < lifeBefore; }, 600, 0))
        << "round " << round << "\n" << Transcript("battle");
  }
  ASSERT_TRUE(RunUntil([] { return CurrentFight == nullptr; }, 600, 0)) << Transcript("battle");
  EXPECT_TRUE(Printed("battle end (event won)")) << Transcript("battle");
  ASSERT_TRUE(RunUntil([] { return GameScene->SceneKind != 2 && GameScene->AwaitSceneReady == 0; }, 300, 0));
  EXPECT_EQ(GameScene->MapNumber, testserver::DemoSceneMap);
  // The fight's hits are gone: the next one starts on the full qi.
  EXPECT_TRUE(RunUntil([] { return OwnRole->Qi == testserver::DemoRoleQi; }, 50, 0)) << OwnRole->Qi;
  EXPECT_EQ(server_->FrameErrors(), std::vector<std::string>{});
}

// The preview of an own art's lights (武学宗师 -> 自创武功光影 -> 预览), at
// the screen's top right its replay and close buttons on their panel: a
// press in the scene moves the lights, the replay button plays them again,
// and the close button, clicked through the main window, ends the preview
// and brings the light choice back, which previews again.
TEST_F(TrapExitTest, TheLightPreviewReplaysAndClosesAtItsButtons) {
  Enter();
  Tgk_NPC* master = DemoNpc(databuilder::kDemoArtMasterId);
  ASSERT_NE(master, nullptr);
  ASSERT_TRUE(ClickNpcFromBeside(*master));
  ASSERT_TRUE(RunUntil([] { return CreateWugonWindow != nullptr; }, 200, 1));
  CreateWugonWindow->RowChosen(0);  // 一般武学
  CreateWugonWindow->OkClick();
  CreateWugonWindow->RowChosen(0);  // 剑
  CreateWugonWindow->OkClick();
  ASSERT_NE(SharedConfirmBox, nullptr);
  SharedConfirmBox->OkClick();
  ASSERT_TRUE(RunUntil([] { return CreateWugonWindow != nullptr && CreateWugonWindow->Mode == 3; }, 200, 1));
  CreateWugonWindow->RowChosen(0);
  CreateWugonWindow->NameEditor->SetText("天剑");
  CreateWugonWindow->CreateClick();
  ASSERT_NE(LightChoiceData, nullptr);
  for (int32_t j = 1; j <= 4; ++j) {
    LightChoiceData->PressAt(0, TMir_BuildLight::CellLeft(j), TMir_BuildLight::CellTop(j));
    LightChoiceData->ReleaseAt(0, 160 * j - 40, 98);
  }
  ASSERT_NE(LightChoiceWindow, nullptr);
  LightChoiceWindow->SoundChosen(0);
  const auto click = [this](const Tgk_Button& b) {
    const Rect r = b.ScreenRect();
    const int32_t x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(x, y);
    RunUntil([] { return false; }, 2, 0);
  };
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    LightChoiceWindow->PreviewClick();
    ASSERT_NE(LightPreviewWindow, nullptr);
    RunUntil([] { return false; }, 30, 0);
    ASSERT_EQ(GameScene->SceneKind, 10);
    // A press in the scene moves the lights and keeps the preview.
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 400, 300, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(400, 300);
    RunUntil([] { return false; }, 30, 0);
    ASSERT_NE(LightPreviewWindow, nullptr);
    EXPECT_EQ(LightPreviewData->LightX, 400 - 175);
    ASSERT_GT(LightPreviewData->Step, 0);
    click(*LightPreviewWindow->ReplayButton);
    ASSERT_NE(LightPreviewWindow, nullptr);
    EXPECT_LT(LightPreviewData->Step, 5) << "the replay starts the lights again";
    const Rect close = LightPreviewWindow->CloseButton->ScreenRect();
    EXPECT_EQ(close.left, 700);
    click(*LightPreviewWindow->CloseButton);
    ASSERT_TRUE(RunUntil([] { return LightPreviewWindow == nullptr && LightPreviewData == nullptr; }, 20, 0));
    EXPECT_EQ(GameScene->SceneKind, 11);
    ASSERT_NE(LightChoiceWindow, nullptr);
    EXPECT_NE(LightChoiceWindow->Visible, 0);
  }
  EXPECT_TRUE(messages_.empty()) << messages_[0];
}


// The altar behind the masters' hall's 圣兽坛: the player arrives on map
// 9606 beside its way back 回村, marked by its board as every district's is;
// a click on it through the main window walks onto it, and the player
// stands in the masters' hall again below the door.
TEST_F(TrapExitTest, TheAltarIsLeftThroughItsWayBack) {
  Enter();
  const databuilder::DemoPlace door = databuilder::DemoPlaceOf("圣兽坛");
  ASSERT_TRUE(EnterMapOf(door));
  ASSERT_TRUE(ThroughDoor(door.X, door.Y, databuilder::kDemoAltarMap)) << Transcript("altar");
  RunUntil([] { return false; }, 20, 0);
  const TTev_Object* back = MapObjectNamed("回村");
  ASSERT_NE(back, nullptr) << "no way back on the altar";
  const int32_t sx = back->X * 48 + 24 - MapView->OriginX, sy = back->Y * 48 + 24 - MapView->OriginY;
  ASSERT_TRUE(sx > 280 && sx < 800 && sy > 0 && sy < 440) << sx << "," << sy;
  // Its board's plank shows just above its cell.
  const int32_t bx = sx - 36, by = sy - 24 - databuilder::kDemoWayBackBoardHeight + 8;
  ASSERT_TRUE(bx >= 0 && bx < 800 && by >= 0 && by < 600) << bx << "," << by;
  EXPECT_EQ(FramePic->Pixels[by * 800 + bx], databuilder::DemoSceneColours::Sign) << "no board over the way back";
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
  RunUntil([] { return false; }, 1, 0);
  ASSERT_EQ(GameMenuHandler->Hover(), nullptr) << "a window covers the way back";
  ClickThroughTheWindow(sx, sy);
  ASSERT_TRUE(RunUntil([door] { return GameScene->MapNumber == door.Map && GameScene->AwaitSceneReady == 0; }, 400, 1))
      << Transcript("altar") << GameScene->MapNumber << " waits " << int(GameScene->AwaitSceneReady);
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  EXPECT_EQ(own.X / 48, door.X);
  EXPECT_EQ(own.Y / 48, door.Y + 1);
}

// The farm, reached through the farm keeper's 去演武农场 on the harbour: its
// way back 回码头 stands under its board a few steps from the arrival; a
// click on it walks onto it, and the player stands on the harbour again
// below the keeper.
TEST_F(TrapExitTest, TheFarmIsLeftThroughItsWayBackToTheHarbour) {
  Enter();
  ASSERT_TRUE(ClickNamedFromBeside("农场管事"));
  ASSERT_TRUE(AnswerWith("去演武农场"));
  ASSERT_TRUE(RunUntil(
      [] { return GameScene->MapNumber == databuilder::kDemoFarmMap && GameScene->AwaitSceneReady == 0; }, 400, 1))
      << Transcript("farm");
  RunUntil([] { return false; }, 20, 0);
  if (TalkWindow != nullptr && TalkWindow->Visible != 0) PutAwayTopWindow({});
  const TTev_Object* back = MapObjectNamed(databuilder::kDemoFarmBackName);
  ASSERT_NE(back, nullptr) << "no way back on the farm";
  const int32_t sx = back->X * 48 + 24 - MapView->OriginX, sy = back->Y * 48 + 24 - MapView->OriginY;
  ASSERT_TRUE(sx > 280 && sx < 800 && sy > 0 && sy < 440) << sx << "," << sy;
  // Its board hangs on the cell above it: the dark rim along its top.
  const int32_t bx = sx, by = sy - 72;
  ASSERT_TRUE(bx >= 0 && bx < 800 && by >= 0 && by < 600) << bx << "," << by;
  EXPECT_EQ(FramePic->Pixels[by * 800 + bx], databuilder::Rgb(100, 70, 40)) << "no board over the way back";
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
  RunUntil([] { return false; }, 1, 0);
  ASSERT_EQ(GameMenuHandler->Hover(), nullptr) << "something lies over the way back";
  ClickThroughTheWindow(sx, sy);
  const databuilder::DemoPlace keeper = databuilder::DemoPlaceOf("农场管事");
  ASSERT_TRUE(RunUntil([keeper] { return GameScene->MapNumber == keeper.Map && GameScene->AwaitSceneReady == 0; }, 400, 1))
      << Transcript("farm") << GameScene->MapNumber << " waits " << int(GameScene->AwaitSceneReady);
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  EXPECT_EQ(own.X / 48, keeper.X);
  EXPECT_EQ(own.Y / 48, keeper.Y + 1);
}

// The home behind 我的家: its door 出门 leaves the house (the NPC service 58)
// out to the door of its plot, plot 1 of the housing district, where the
// home stands as the player's own house (the district's list names it).
TEST_F(TrapExitTest, TheHomeIsLeftThroughItsDoorToItsPlot) {
  Enter();
  ASSERT_TRUE(ThroughDoor(databuilder::kDemoHomeDoorX, databuilder::kDemoHomeDoorY, databuilder::kDemoHomeMap))
      << Transcript("home");
  RunUntil([] { return false; }, 20, 0);
  const TTev_Object* out = MapObjectNamed("出门");
  ASSERT_NE(out, nullptr) << "no way out of the home";
  const int32_t sx = out->X * 48 + 24 - MapView->OriginX, sy = out->Y * 48 + 24 - MapView->OriginY;
  ASSERT_TRUE(sx > 0 && sx < 800 && sy > 0 && sy < 440) << sx << "," << sy;
  Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
  RunUntil([] { return false; }, 1, 0);
  ASSERT_EQ(GameMenuHandler->Hover(), nullptr) << "something covers the way out at " << sx << "," << sy;
  ClickThroughTheWindow(sx, sy);
  ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == 21000 && GameScene->AwaitSceneReady == 0; }, 400, 1))
      << Transcript("home") << GameScene->MapNumber << " waits " << int(GameScene->AwaitSceneReady) << ", own at "
      << MapCharacters->OwnCharacter().X << "," << MapCharacters->OwnCharacter().Y;
  // The village door point of plot 1.
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  EXPECT_EQ(own.X, 3058);
  EXPECT_EQ(own.Y, 311);
  ASSERT_TRUE(RunUntil([] { return HouseState != nullptr && HouseState->Houses.size() >= 5; }, 100, 1));
  const auto home = std::find_if(HouseState->Houses.begin(), HouseState->Houses.end(),
                                 [](const Rqel_EmptySpace& h) { return h.PlotNo == 1; });
  ASSERT_NE(home, HouseState->Houses.end()) << "plot 1 is nobody's";
  EXPECT_EQ(home->OwnerId, OwnRole->Id);
  EXPECT_NE(home->Kind, 0) << "an empty plot";
  EXPECT_EQ(home->HouseMaps[0], databuilder::kDemoHomeMap);
  // Its building stands beside the door.
  const TElmHandle& building = SceneMap->Element(3, 0);
  EXPECT_EQ(building.State, 1);
  EXPECT_EQ(building.Name, "2100201");
}

// The yard behind 门, the lantern square behind 灯会 and the housing
// district behind 房屋区: each has its way back 回村 under a board a few steps
// from where the player arrives; a click on it walks there, and the player
// stands in the village below the door again.
TEST_F(TrapExitTest, TheVillagesSideMapsAreLeftThroughTheirWayBack) {
  Enter();
  for (const char* name : {"门", "灯会", "房屋区"}) {
    SCOPED_TRACE(name);
    const TTev_Object* door = MapObjectNamed(name);
    ASSERT_NE(door, nullptr);
    const int32_t dx = door->X, dy = door->Y;
    const uint16_t to = static_cast<uint16_t>(MapEvents->DoorTargetMap(door->Events.front()));
    ASSERT_TRUE(ThroughDoor(dx, dy, to));
    RunUntil([] { return false; }, 20, 0);
    const TTev_Object* back = MapObjectNamed("回村");
    ASSERT_NE(back, nullptr) << "no way back on map " << to;
    const int32_t sx = back->X * 48 + 24 - MapView->OriginX, sy = back->Y * 48 + 24 - MapView->OriginY;
    ASSERT_TRUE(sx > 280 && sx < 800 && sy > 0 && sy < 440) << sx << "," << sy;
    // Its board's plank shows above it.
    const auto way = std::find_if(databuilder::DemoWayBacks().begin(), databuilder::DemoWayBacks().end(),
                                  [to](const databuilder::DemoWayBack& w) { return w.Map == to; });
    ASSERT_NE(way, databuilder::DemoWayBacks().end());
    const int32_t bx = way->BoardX + 4 - MapView->OriginX, by = way->BoardY + 8 - MapView->OriginY;
    ASSERT_TRUE(bx >= 0 && bx < 800 && by >= 0 && by < 600) << bx << "," << by;
    EXPECT_EQ(FramePic->Pixels[by * 800 + bx], databuilder::DemoSceneColours::Sign);
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, sx, sy, 0});
    RunUntil([] { return false; }, 1, 0);
    ASSERT_EQ(GameMenuHandler->Hover(), nullptr) << "something lies over the way back";
    ClickThroughTheWindow(sx, sy);
    ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == 1000 && GameScene->AwaitSceneReady == 0; }, 400, 1));
    RunUntil([] { return false; }, 5, 0);
    EXPECT_EQ(MapCharacters->OwnCharacter().X / 48, dx);
    EXPECT_EQ(MapCharacters->OwnCharacter().Y / 48, dy + 1);
  }
}

// The games keeper's questions in the game hall: his first one, the puzzle
// games', the catching games', the action games' and the table games', each
// with its own 离开, reached by their answers with the mouse; 离开 closes the
// talk, starts no game, and the keeper answers the next click again.
TEST_F(TrapExitTest, EachQuestionOfTheGamesKeeperIsLeftThroughItsLeaveAnswer) {
  Enter();
  // The question shown is the one whose answers hold these words.
  const auto asks = [this](const char* words) {
    return RunUntil(
        [words] {
          if (TalkWindow == nullptr || TalkWindow->Visible == 0 || !TalkWindow->AnswersPresent) return false;
          for (int32_t k = 0; k < TalkWindow->AnswerCount; ++k)
            if (TalkWindow->Answers[static_cast<size_t>(k)] == words) return true;
          return false;
        },
        300, 1);
  };
  const struct {
    std::vector<const char*> way;  // the answers that lead to the question
    const char* shows;             // an answer of that question
  } questions[] = {
      {{}, "捉蜜蜂"},
      {{"益智游戏"}, "毒物"},
      {{"益智游戏", "更多"}, "救人"},
      {{"更多"}, "动作游戏"},
      {{"更多", "接物捕鱼等"}, "接果"},
      {{"更多", "接物捕鱼等", "更多"}, "找烧饼"},
      {{"更多", "动作游戏"}, "刺字"},
      {{"更多", "动作游戏", "更多"}, "拍蝇"},
      {{"更多", "动作游戏", "更多", "桌边游戏"}, "渡河"},
  };
  for (const auto& q : questions) {
    SCOPED_TRACE(CodePage::GbkToUtf8(q.shows));
    ASSERT_TRUE(ClickNamedFromBeside("游戏总管"));
    ASSERT_TRUE(asks("益智游戏")) << "the keeper's first question";
    for (const char* answer : q.way) {
      ASSERT_TRUE(asks(answer));
      ASSERT_TRUE(AnswerWith(answer));
    }
    ASSERT_TRUE(asks(q.shows));
    ASSERT_LE(TalkWindow->AnswerCount, 6);
    EXPECT_EQ(TalkWindow->Answers[static_cast<size_t>(TalkWindow->AnswerCount - 1)], "离开");
    ASSERT_TRUE(AnswerWith("离开"));
    EXPECT_TRUE(RunUntil([] { return TalkWindow->Visible == 0; }, 50, 1));
    RunUntil([] { return false; }, 20, 0);
    EXPECT_EQ(TalkWindow->Visible, 0);
    EXPECT_EQ(GameScene->ActivityGame, nullptr);
    EXPECT_NE(GameScene->SceneKind, 3);
    EXPECT_EQ(GameMenuHandler->ModalActive, 0);
  }
}

}  // namespace

// Buttons and rows of the demo that must act: each is pressed through the
// main window as a player does, and what it asks for comes back.
class ButtonsThatActTest : public TrapExitTest {
 protected:
  // A press on the screen point, the mouse moved there first.
  void PressAt(int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    RunUntil([] { return false; }, 1, 0);
    ClickThroughTheWindow(x, y);
    RunUntil([] { return false; }, 20, 0);
  }
  void Press(const Tgk_GrBasic& w) {
    const Rect r = w.ScreenRect();
    PressAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

// The guide's 去古宅 takes the player through the yard's door.
TEST_F(ButtonsThatActTest, TheGuidesWayToTheOldHouseLeadsIntoTheYard) {
  Enter();
  ASSERT_TRUE(ClickNamedFromBeside("问路人"));
  ASSERT_TRUE(AnswerWith("去古宅"));
  EXPECT_TRUE(RunUntil([] { return GameScene->MapNumber == 1305 && GameScene->AwaitSceneReady == 0; }, 400, 1));
}

// The organisation tab's 查看组织上线人员 asks for the members online (81/4)
// and their list opens.
TEST_F(ButtonsThatActTest, TheMembersOnlineCommandOpensTheirList) {
  Enter();
  // The organisation's record comes a moment after the entry, and the
  // command is paced a second after the last organisation request.
  RunUntil([] { return false; }, 100, 1);
  CommandBar->ExecuteOwnCommand(5019);
  ASSERT_TRUE(RunUntil([] { return OrgOnlineWindow != nullptr && OrgOnlineWindow->Visible != 0; }, 100, 1));
  EXPECT_EQ(OrgOnlineWindow->Names, (std::vector<std::string>{"demo", "柳青", "石磊"}));
}


// The organisation tab's 查看组织干部 asks for the rank view (81/2): it opens
// on its panel with its rules and ranks buttons and its close box drawn
// where a press takes them; its rules button opens the rule window, whose
// ranks and edit buttons, next-page arrow, close box and (the player leads
// 演武堂) row buttons are drawn too; its close box closes it.
TEST_F(ButtonsThatActTest, TheCadreCommandOpensTheRankViewWithItsButtonsDrawn) {
  Enter();
  RunUntil([] { return false; }, 100, 1);
  struct Button {
    const char* what;
    int32_t x, y, width, height;
  };
  // The face's pixels differ from the panel beside the button.
  const auto drawn = [](const Tgk_Form& w, const Button& b) {
    SCOPED_TRACE(b.what);
    const uint16_t panel = FramePic->Pixels[(w.Top + b.y - 3) * (FramePic->Pitch / 2) + w.Left + b.x - 3];
    int32_t face = 0;
    for (int32_t y = w.Top + b.y + 2; y < w.Top + b.y + b.height - 2; ++y)
      for (int32_t x = w.Left + b.x + 2; x < w.Left + b.x + b.width - 2; ++x)
        face += FramePic->Pixels[y * (FramePic->Pitch / 2) + x] != panel;
    EXPECT_GT(face, (b.width - 4) * (b.height - 4) / 2) << "the button is not drawn";
  };
  CommandBar->ExecuteOwnCommand(5021);
  ASSERT_TRUE(RunUntil([] { return OrgRankWindow != nullptr && OrgRankWindow->Visible != 0; }, 100, 1));
  RunUntil([] { return false; }, 2, 0);
  EXPECT_GE(OrgRankWindow->PicId, 0) << "no panel under the rank view";
  for (const Button& b : {Button{"rules", 183, 426, 148, 28}, Button{"ranks", 353, 426, 148, 28},
                          Button{"close", 640, 28, 16, 16}})
    drawn(*OrgRankWindow, b);
  PressAt(OrgRankWindow->Left + 183 + 74, OrgRankWindow->Top + 426 + 14);
  ASSERT_TRUE(RunUntil([] { return OrgRuleWindow != nullptr && OrgRuleWindow->Visible != 0; }, 100, 1));
  RunUntil([] { return false; }, 2, 0);
  for (const Button& b : {Button{"ranks", 183, 426, 148, 28}, Button{"edit", 353, 426, 148, 28},
                          Button{"next page", 406, 390, 36, 20}, Button{"close", 640, 28, 16, 16},
                          Button{"row 1", 60, 117, 48, 20}})
    drawn(*OrgRuleWindow, b);
  PressAt(OrgRuleWindow->Left + 648, OrgRuleWindow->Top + 36);
  EXPECT_TRUE(OrgRuleWindow == nullptr || OrgRuleWindow->Visible == 0);
}

// The home's 家的状态 (the action tab's 2022) opens the house window on its
// panel, every one of its eight buttons drawn from its picture.
TEST_F(ButtonsThatActTest, TheHomesStatusWindowDrawsItsEightButtons) {
  Enter();
  ASSERT_TRUE(ThroughDoor(databuilder::kDemoHomeDoorX, databuilder::kDemoHomeDoorY, databuilder::kDemoHomeMap));
  RunUntil([] { return false; }, 20, 0);
  CommandBar->ExecuteOwnCommand(2022);
  ASSERT_TRUE(RunUntil([] { return HouseInfoWindow != nullptr && HouseInfoWindow->Visible != 0; }, 50, 1))
      << (MessageLog->Notices.empty() ? "" : MessageLog->Notices.back().Text);
  const Tqel_homeAttForm& w = *HouseInfoWindow;
  const std::pair<const char*, const Tgk_Button*> buttons[] = {
      {"rent out", w.RentButton}, {"sell", w.SellButton},       {"authorise", w.AuthoriseButton},
      {"withdraw", w.WithdrawButton}, {"loan", w.LoanButton},    {"sign", w.SignButton},
      {"open the door", w.OpenDoorButton}, {"close the door", w.CloseDoorButton}};
  for (const auto& [what, b] : buttons) {
    ASSERT_NE(b, nullptr) << what;
    EXPECT_GE(b->PicId, 0) << what << " has no picture";
  }
  // The carried furniture stands in its slots.
  RunUntil([] { return false; }, 2, 0);
  ASSERT_EQ(w.FurnitureList.size(), 2u) << "no furniture listed";
  // A press on its first furniture slot starts the furnishing.
  PressAt(w.Left + 58 + 18, w.Top + 225 + 18);
  EXPECT_TRUE(RunUntil([this] { return Printed("home: furnishing starts"); }, 100, 1)) << "no furnishing";
}

// The command bar's rows scroll bar right of its grid is drawn as one on
// every tab: its two arrows stand above and below the thumb (the thumb
// alone read as a blank square).
TEST_F(ButtonsThatActTest, TheCommandBarsScrollBarShowsItsArrowsBesideTheThumb) {
  Enter();
  ASSERT_NE(CommandBar, nullptr);
  GameMenuHandler->ShowForm(CommandBar, true);
  RunUntil([] { return false; }, 2, 0);
  for (int tab : {1, 2, 6}) {
    SCOPED_TRACE(tab);
    Press(*CommandBar->TabButtons[static_cast<size_t>(tab - 1)]);
    ASSERT_EQ(CommandBar->CurrentTab(), tab);
    const int32_t pitch = FramePic->Pitch / 2, left = CommandBar->Left, top = CommandBar->Top;
    // The frame beside the bar, and each arrow's face and its point.
    const uint16_t beside = FramePic->Pixels[(top + 260) * pitch + left + 445];
    for (int32_t y : {177, 315}) {
      EXPECT_NE(FramePic->Pixels[(top + y + 3) * pitch + left + 413], beside) << "no arrow face at " << y;
      EXPECT_NE(FramePic->Pixels[(top + y + 10) * pitch + left + 419], FramePic->Pixels[(top + y + 3) * pitch + left + 413])
          << "no arrow point at " << y;
    }
  }
}

// The kids menu's 小孩状况 of the own child 小宝: his name, his father and
// his guardian, the demo character.
TEST_F(ButtonsThatActTest, TheOwnChildsStatusNamesHisFatherAsGuardian) {
  Enter();
  life_ = std::make_unique<testserver::DemoLife>();
  life_->Start(clock_.Peek());
  ASSERT_TRUE(RunUntil([] { return ChildTable != nullptr && ChildTable->OwnChild != nullptr; }, 100, 1));
  OpenChildMenu(1);
  ASSERT_NE(ChildMenuWindow, nullptr);
  EXPECT_EQ(ChildTable->OwnChild->Name, "小宝");
  EXPECT_EQ(ChildTable->FatherName, "demo");
  EXPECT_EQ(ChildMenuWindow->GuardianText, "demo");
}

// The five-element sage's three rows: each opens its list, and the row
// chosen is answered with what the player sees, the pill granted, the
// conversion done (the client asks for the pill's record again) and the
// time left of the token's effect.
TEST_F(ButtonsThatActTest, TheFiveElementSagesRowsAreAnsweredWithTheirNotices) {
  Enter();
  const struct {
    const char* row;
    const char* caption;
    int32_t chosen;
    const char* notice;
  } cases[] = {{"五行内丹", "选择五行内丹", 2, "获得一颗五行内丹"},
               {"内丹转换", "选择要转换的五行内丹", 1, "转换成功"},
               {"令牌效用", "请点选要查询的物品效用", 1, "根骨令牌效果剩余约2小时15分"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(ClickNamedFromBeside("五行道长"));
    ASSERT_TRUE(AnswerWith(c.row));
    ASSERT_TRUE(RunUntil([&c] { return OptionListForm != nullptr && OptionListForm->Showing && OptionListForm->Caption == c.caption; },
                         200, 1));
    const size_t notices = MessageLog->Notices.size();
    OptionListForm->OnChoose(OptionListForm->ChooseContext, c.chosen);
    EXPECT_TRUE(RunUntil([&] {
      return std::any_of(MessageLog->Notices.begin() + static_cast<std::ptrdiff_t>(std::min(notices, MessageLog->Notices.size())),
                         MessageLog->Notices.end(), [&c](const auto& n) { return n.Text == c.notice; });
    }, 100, 1)) << "no answer";
    if (OptionListForm->Showing) OptionListForm->CloseList();
    RunUntil([] { return TalkWindow == nullptr || TalkWindow->Visible == 0; }, 50, 1);
  }
  EXPECT_TRUE(std::find(requests_.begin(), requests_.end(), std::string("\x31\xAF\x02", 3)) != requests_.end())
      << "the pill's record not asked for after the conversion";
}

// The island ticket 海岛船票, used outside a party, lists the four islands;
// a row asks first, and OK sends the journey (49/72).
TEST_F(ButtonsThatActTest, TheIslandTicketListsTheIslandsAndSendsTheJourney) {
  Enter();
  bool used = false;
  for (int tab = 1; tab <= 4 && !used; ++tab)
    for (int32_t i = 0; i < OwnRole->Pages[static_cast<size_t>(tab - 1)].Length && !used; ++i)
      if (OwnRole->Pages[static_cast<size_t>(tab - 1)].Entries[i].ItemId == 63534) {
        UseInventoryEntry(tab, i, 400, 300);
        used = true;
      }
  ASSERT_TRUE(used) << "no 海岛船票 carried";
  ASSERT_TRUE(RunUntil([] { return OptionListForm != nullptr && OptionListForm->Showing; }, 50, 1));
  ASSERT_EQ(OptionListForm->Caption, "请选择欲前往岛屿");
  ASSERT_EQ(OptionListForm->Rows.size(), 4u);
  for (const auto& row : OptionListForm->Rows) EXPECT_FALSE(row.empty()) << "an island without a name";
  OptionListForm->OnChoose(OptionListForm->ChooseContext, 2);
  ASSERT_TRUE(RunUntil([] { return SharedConfirmBox != nullptr && SharedConfirmBox->Visible != 0; }, 50, 1));
  EXPECT_EQ(SharedConfirmBox->Question, "确定选择「" + OptionListForm->Rows[1] + "」？");
  Press(*SharedConfirmBox->OkButton);
  EXPECT_TRUE(RunUntil([this] { return Printed("island 49/72 island=2"); }, 50, 1));
}

// On the market street, after a gift exchange of the lottery words, 石磊
// proposes a word trade: he comes into view there, and the question shows.
TEST_F(ButtonsThatActTest, TheWordTradeIsProposedOnTheMarketStreet) {
  Enter();
  ASSERT_TRUE(EnterMapOf(databuilder::DemoPlaceOf("彩票商")));
  ASSERT_NE(GameScene->MapNumber, testserver::DemoSceneMap);
  ASSERT_TRUE(GameSender->SendLotteryRequest2(std::string(1, '\x01')));
  EXPECT_TRUE(RunUntil([] {
    return SharedConfirmBox != nullptr && SharedConfirmBox->Visible != 0 &&
           SharedConfirmBox->Question == "石磊想与你换彩球卡，是否同意？";
  }, 100, 1)) << "no question";
}

// The stable instructor's 兑换绝技点数: the exchange window's "+" beside 抗内伤
// (79) asks first and its OK raises it to the top, 80, with the studying
// cursor armed; the next press goes to that cursor (an armed cursor action
// takes a press before the widget under it), and a "+" after it only says
// that the skill is at its top.
TEST_F(ButtonsThatActTest, TheSpecialSkillsPlusAsksAndAtTheTopSaysSo) {
  Enter();
  ASSERT_TRUE(ClickNamedFromBeside("马厩教头"));
  ASSERT_TRUE(AnswerWith("兑换绝技点数"));
  ASSERT_TRUE(RunUntil([] { return ExchangePointForm != nullptr && ExchangePointForm->Visible != 0; }, 200, 1));
  ASSERT_EQ(OwnRole->SpecialSkillPoints[3], 79);
  const auto noticed = [] {
    return std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                       [](const auto& n) { return n.Text == "此绝技点数已达上限！"; });
  };
  Tgk_AddButton& plus = *ExchangePointForm->PlusButtons[4];
  Press(plus);
  ASSERT_NE(FeatureConfirmForm, nullptr) << "the + asks nothing";
  Press(*FeatureConfirmForm->OkButton);
  EXPECT_EQ(FeatureConfirmForm, nullptr);
  ASSERT_TRUE(RunUntil([] { return OwnRole->SpecialSkillPoints[3] == 80; }, 200, 1));
  EXPECT_EQ(GameCursor->ClickPending, 1) << "the studying cursor";
  // Past the studying cursor's ten seconds it stays armed for a press.
  RunUntil([] { return false; }, 520, 1);
  Press(plus);
  EXPECT_EQ(GameCursor->ClickPending, 0);
  EXPECT_FALSE(noticed());
  Press(plus);
  EXPECT_EQ(FeatureConfirmForm, nullptr);
  EXPECT_TRUE(noticed());
}
