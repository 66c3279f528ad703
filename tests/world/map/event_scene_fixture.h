// A built world with helpers for the map events: objects and events put in
// from data-builder bytes, the run log captured in a file, a scripted
// random source, and the requests the sender queued.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "event_files.h"
#include "platform/code_page.h"
#include "res/filelog.h"
#include "support/temp_dir.h"
#include "world/map/tev_objarray.h"
#include "world/scene_fixture.h"

class EventSceneTest : public SceneTest {
 protected:
  EventSceneTest() {
    savedRunLog = RunLog;
    runLog.SetFileName((logDir.path() / "Log").string(), "log");
    runLog.Open();
    RunLog = &runLog;
    Events().Random = [this](uint32_t below) {
      ++rolls;
      if (script.empty()) return below - 1;
      const uint32_t r = script.front();
      script.erase(script.begin());
      return r;
    };
    Drain();
  }
  ~EventSceneTest() override { RunLog = savedRunLog; }

  TTev_EventPack& Events() { return MapObjects->Events; }
  // Puts the objects (under a ground-map header unless another name is
  // given) and the events in, as a map load does.
  void Load(const std::vector<TTev_Object>& objects, const databuilder::EventPackSpec& pack,
            const std::string& header = "TestMap") {
    const auto raw = databuilder::MapObjectFileRaw(header, objects);
    ASSERT_EQ(MapObjects->ReadObjects(raw.data(), raw.size()), "");
    const auto events = databuilder::EventPackFileRaw(pack);
    Events().ReadEvents(events.data(), events.size());
    Events().BuildObjectLists();
  }
  static TTev_Object Object(int32_t slot, uint8_t kind, int32_t x, int32_t y, std::vector<int32_t> events = {}) {
    TTev_Object o;
    o.Index = slot;
    o.ObjType = kind;
    o.X = x;
    o.Y = y;
    o.Id = 100 + slot;
    o.Width = 48;
    o.Height = 96;
    o.Events = std::move(events);
    return o;
  }
  static TTev_Event Event(std::vector<int32_t> conditions, std::vector<int32_t> effects) {
    TTev_Event e;
    e.Conditions = std::move(conditions);
    e.Effects = std::move(effects);
    return e;
  }
  static TTev_Effect Effect(uint8_t type, int32_t code = 0) {
    TTev_Effect e;
    e.Type = type;
    e.Code = code;
    return e;
  }
  static TTev_Condition AlwaysHolds() {
    TTev_Condition c;
    c.Type = 6;  // a calendar window without bounds
    return c;
  }
  static TTev_Context At(int32_t slot) {
    TTev_Context c;
    c.Slot = slot;
    c.Number = static_cast<int16_t>(slot);
    return c;
  }
  // The run log's lines so far.
  std::vector<std::string> LogLines() {
    std::ifstream in(runLog.FileName(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // Whether a line of the run log holds `part` (game text, GBK as written).
  bool Logged(const std::string& part) {
    for (const auto& l : LogLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  TempDir logDir;
  TFileLog runLog;
  TFileLog* savedRunLog = nullptr;
  std::vector<uint32_t> script;
  int rolls = 0;
};
