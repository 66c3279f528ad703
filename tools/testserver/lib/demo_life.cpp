#include "demo_house_services.h"
#include "demo_life.h"

#include "demo_apprentice.h"
#include "demo_campfire_beats.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "demo_children.h"
#include "demo_family_answers.h"
#include "demo_firework_beats.h"
#include "demo_jail_answers.h"
#include "demo_notices.h"
#include "demo_org_party.h"
#include "demo_world_map.h"
#include "demo_scene.h"
#include "demo_trade.h"
#include "demo_life_skills.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The 90-byte character record of the view: place, facing, name, figure
// and walking speed, and the escort cart (0 none) and pet (0 none) that
// follow; nothing worn.
std::string ViewCharacter(uint16_t x, uint16_t y, const std::string& name, uint8_t figure, uint16_t cart = 0,
                          uint16_t pet = 0, const std::string& petName = std::string()) {
  std::string r(90, '\0');
  r.replace(60, 2, Le(cart, 2));
  r.replace(76, 2, Le(pet, 2));
  r[78] = static_cast<char>(petName.size());
  r.replace(79, petName.size(), petName);
  r.replace(0, 2, Le(x, 2));
  r.replace(2, 2, Le(y, 2));
  r[4] = 4;
  r[5] = static_cast<char>(name.size());
  r.replace(6, name.size(), name);
  r[45] = 1;  // profession
  r[46] = static_cast<char>(figure);
  r.replace(53, 2, Le(2000, 2));  // neither good nor evil
  r[89] = 20;                      // walks 130 pixels a second
  return r;
}

// A sky lantern released by a character: sub-code 1, lantern kind, map,
// releaser, place, the text (8 bytes, blank-padded) and the name.
std::string Lantern(int32_t id, int32_t x, int32_t y, const std::string& text, const std::string& name) {
  std::string t = text;
  t.resize(8, ' ');
  return std::string(1, '\x01') + Le(40499, 2) + Le(DemoSceneMap, 2) + Le(id, 4) + Le(x, 4) + Le(y, 4) + t +
         name;
}

std::string Shown(int32_t id, const std::string& record) { return Le(id, 4) + Le(DemoSceneMap, 2) + record; }

std::string Walk(int32_t id, uint16_t sx, uint16_t sy, uint16_t tx, uint16_t ty) {
  return Le(id, 4) + Le(sx, 2) + Le(sy, 2) + Le(tx, 2) + Le(ty, 2);
}

// A chat line: channel, sender, an empty link block, the text.
std::string Say(int channel, int32_t id, const std::string& text) {
  return std::string(1, static_cast<char>(channel)) + Le(id, 4) + std::string(1, '\0') + text;
}

constexpr int kWorld = 1;
constexpr int kNearby = 7;
// The strolls after the visitor has gone: this many rounds, one every
// kStrollMs.
constexpr int kStrolls = 40;
constexpr uint32_t kStrollMs = 8000;

}  // namespace

std::vector<DemoBeat> DemoLifeBeats() {
  std::vector<DemoBeat> b;
  b.push_back({1000, 2,
               Shown(DemoWalkerA, ViewCharacter(300, 420, "柳青", 1, DemoEscortCart)) +
                   Shown(DemoWalkerB, ViewCharacter(660, 400, "石磊", 1, 0, DemoPet, "小白")) +
                   Shown(DemoVisitor, ViewCharacter(420, 640, "白鹤", 1))});
  b.push_back({2000, 6, Walk(DemoWalkerA, 300, 420, 420, 440) + Walk(DemoWalkerB, 660, 400, 600, 520)});
  b.push_back({3000, 184, Lantern(DemoWalkerB, 520, 470, "平安", "石磊")});
  b.push_back({3500, 4, Say(kNearby, DemoWalkerA, "少侠，今日天气正好！")});
  // The second walker's horse (172 sub-code 6: id, kind + 1, name) follows
  // it behind the pet; later it rides (sub-code 3: 1 on, 2 off) and gets off.
  b.push_back({4000, 172, std::string(1, '\x06') + Le(DemoWalkerB, 4) + std::string(1, '\x01') + "赤兔"});
  b.push_back({5000, 7, Le(DemoVisitor, 4) + Le(460, 2) + Le(600, 2) + std::string(1, '\x02')});
  b.push_back({6000, 4, Say(kWorld, DemoWalkerB, "有人一起去打猎吗？")});
  b.push_back({7000, 6, Walk(DemoVisitor, 460, 600, 560, 600)});
  b.push_back({8500, 4, Say(kNearby, DemoVisitor, "这把刀留给你们，我先走了。")});
  // A dropped thing: owner, item id, second key, extra byte, x, y. The knife
  // of the demo's item table, with a key of its own.
  b.push_back({9000, 13, Le(DemoVisitor, 4) + Le(DemoDroppedKnife, 2) + Le(7, 2) + std::string(1, '\0') +
                             Le(560, 2) + Le(620, 2)});
  b.push_back({9500, 6, Walk(DemoVisitor, 560, 600, 760, 700)});
  // The visitor teleports away (a destination teleport: kind byte 1) and is
  // taken off the map once its burst has played.
  b.push_back({10200, 153, std::string(1, '\x21') + Le(DemoVisitor, 4) + std::string(1, '\x01')});
  b.push_back({12500, 4, Say(kWorld, DemoWalkerA, "欢迎来到演示地图！")});
  b.push_back({13800, 98, Le(DemoVisitor, 4)});
  for (int i = 0; i < kStrolls; ++i) {
    const uint32_t at = 14000 + kStrollMs * static_cast<uint32_t>(i);
    const bool out = i % 2 == 0;
    b.push_back({at, 6,
                 Walk(DemoWalkerA, out ? 420 : 300, 440, out ? 300 : 420, 440) +
                     Walk(DemoWalkerB, 600, out ? 520 : 360, 600, out ? 360 : 520)});
    // A few remarks, each said once: the same line again and again would
    // only fill the log.
    static const char* const kRemarks[] = {"这里风景不错。", "池塘里的荷花开了。", "东边的院子里有人在练武。"};
    if (i % 4 == 1 && i / 4 < 3) b.push_back({at + 3000, 4, Say(kNearby, DemoWalkerB, kRemarks[i / 4])});
    if (i % 4 == 2 || (i % 4 == 0 && i > 0))
      b.push_back({at + 500, 172, std::string(1, '\x03') + Le(DemoWalkerB, 4) + std::string(1, i % 4 == 2 ? 1 : 2)});
    // A new lantern once the last one has gone.
    if (i % 8 == 7) b.push_back({at + 1000, 184, Lantern(DemoWalkerA, 380, 460, "如意", "柳青")});
  }
  // The server's notices, kept in time order with the rest.
  for (const auto& n : DemoNoticeBeats()) b.push_back(n);
  for (const auto& n : DemoWorldMapBeats()) b.push_back(n);
  for (const auto& n : DemoTradeBeats()) b.push_back(n);
  for (const auto& n : DemoChildBeats()) b.push_back(n);
  for (const auto& n : DemoFamilyBeats()) b.push_back(n);
  for (const auto& n : DemoMasterBeats()) b.push_back(n);
  for (const auto& n : DemoCampfireBeats()) b.push_back(n);
  for (const auto& n : DemoStallBeats()) b.push_back(n);
  for (const auto& n : DemoFireworkBeats()) b.push_back(n);
  for (const auto& n : DemoSkyBeats()) b.push_back(n);
  for (const auto& n : DemoSmallBeats()) b.push_back(n);
  for (const auto& n : DemoTeachingBeats()) b.push_back(n);
  std::stable_sort(b.begin(), b.end(), [](const DemoBeat& x, const DemoBeat& y) { return x.AtMs < y.AtMs; });
  return b;
}

std::string DemoClockTick(uint32_t ticks) {
  return Le(static_cast<int32_t>(DemoWorldClock + ticks), 4) + Le(static_cast<int32_t>(ticks), 4);
}

void DemoLife::Start(uint64_t nowMs) {
  beats_ = DemoLifeBeats();
  next_ = 0;
  waiting_.clear();
  ticks_ = 0;
  start_ = nowMs;
  started_ = true;
  paused_ = false;
}

void DemoLife::Step(TestServer& server, uint64_t nowMs, bool paused) {
  if (!started_) return;
  if (paused) {
    if (!paused_) pausedAt_ = nowMs;
    paused_ = true;
    return;
  }
  if (paused_) {
    paused_ = false;
    if (nowMs > pausedAt_) start_ += nowMs - pausedAt_;
  }
  // The short form carries at most 251 payload bytes.
  const auto send = [&server](const DemoBeat& b) {
    server.Send(b.Type, b.Payload, b.Payload.size() > 251 ? SendOptions{Form::Long} : SendOptions{});
  };
  // Before any scene change the client's map is not known: nothing waits.
  const auto away = [&server](const DemoBeat& b) {
    return b.Map != 0 && server.SceneMap() != 0 && server.SceneMap() != b.Map;
  };
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (away(*it)) {
      ++it;
      continue;
    }
    send(*it);
    it = waiting_.erase(it);
  }
  while (next_ < beats_.size() && start_ + beats_[next_].AtMs <= nowMs) {
    const DemoBeat& b = beats_[next_];
    if (away(b))
      waiting_.push_back(b);
    else
      send(b);
    ++next_;
  }
  while (start_ + static_cast<uint64_t>(ticks_ + 1) * DemoClockStepMs <= nowMs) server.Send(51, DemoClockTick(++ticks_));
}

namespace {

uint64_t LifeSteadyMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

void StartDemoLife(DemoLife& life) { life.Start(LifeSteadyMs()); }

void StopDemoLife(DemoLife& life) { life.Stop(); }

std::string DemoShownCharacter(int32_t id, uint16_t map, uint16_t x, uint16_t y, const std::string& name) {
  return Le(id, 4) + Le(map, 2) + ViewCharacter(x, y, name, 1);
}

void StepDemoLife(TestServer& server, DemoLife& life, bool paused) {
  if (server.HasClient() && !server.ClientClosed()) life.Step(server, LifeSteadyMs(), paused);
}

}  // namespace testserver
