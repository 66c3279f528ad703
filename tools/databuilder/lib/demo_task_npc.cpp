#include "demo_task_npc.h"

#include <cstdio>

#include "mrg_writer.h"

namespace databuilder {

namespace {

NpcRecord TaskNpcRecord(uint16_t id, const char* name) {
  NpcRecord r;
  r.SetId(id);
  r.SetName(name);
  r.SetFigure(10001);
  return r;
}

}  // namespace

std::vector<NpcRecord> DemoTaskNpcRecords() {
  return {TaskNpcRecord(kDemoTaskNpcId, "试炼使者"), TaskNpcRecord(kDemoTournamentClerkId, "比武司仪")};
}

void AddDemoTaskNpcs(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  AddDemoServerEvent(pack, kDemoTaskNpcEvent, kDemoTaskNpcText);
  objects.push_back(DemoObject(kDemoTaskNpcSlot, MapNpcObject, kDemoTaskNpcX, kDemoTaskNpcY, kDemoTaskNpcId, "试炼使者",
                               {kDemoTaskNpcEvent}));
  texts.push_back({kDemoTaskNpcText, "试炼使者：少侠请留步，我有一件要事相托。"});

  // The clerk says her line, then her own service opens the hero boards.
  PadDemoEvents(pack, kDemoTournamentClerkEvent);
  TTev_Effect say;
  say.Type = 14;
  say.Code = kDemoTournamentClerkText;
  TTev_Effect boards;
  boards.Type = 19;
  boards.Code = 52;
  const int32_t sayAt = AddDemoEffect(pack, say);
  pack.Events.push_back(DemoEvent({}, {sayAt, AddDemoEffect(pack, boards)}));
  objects.push_back(DemoObject(kDemoTournamentClerkSlot, MapNpcObject, kDemoTournamentClerkX, kDemoTournamentClerkY,
                               kDemoTournamentClerkId, "比武司仪", {kDemoTournamentClerkEvent}));
  texts.push_back({kDemoTournamentClerkText, "比武司仪：历届英雄都记在榜上，少侠想看哪一榜？"});
}

std::string NpcTalkFileText(const NpcTalkTextTable& table) {
  std::string out;
  const auto line = [&out](char kind, const std::string& rest) { out += std::string(1, kind) + " " + rest + "\r\n"; };
  for (size_t row = 0; row < table.Encounters.size(); ++row) {
    const NpcTalkTextTable::Encounter& e = table.Encounters[row];
    if (e.Situation.empty()) continue;
    std::string rest = std::to_string(row) + " " + e.Situation;
    for (const std::string& r : e.Reactions) rest += "|" + r;
    for (const std::string& o : e.Outcomes) rest += "|" + o;
    line('E', rest);
  }
  for (size_t row = 0; row < table.Stories.size(); ++row) {
    const NpcTalkTextTable::Story& s = table.Stories[row];
    if (s.Lines.empty()) continue;
    std::string speakers;
    for (size_t i = 0; i < s.Lines.size() && i < s.Speakers.size(); ++i)
      speakers += (i == 0 ? "" : ",") + std::to_string(s.Speakers[i]);
    std::string rest = std::to_string(row) + " " + speakers;
    for (const std::string& l : s.Lines) rest += "|" + l;
    line('S', rest);
  }
  if (!table.EventQuestion.empty()) line('Q', table.EventQuestion);
  if (!table.EventJoin.empty()) line('J', table.EventJoin);
  if (!table.EventWarning.empty()) line('W', table.EventWarning);
  return out;
}

NpcTalkTextTable DemoNpcTalkTexts() {
  NpcTalkTextTable table;
  // Speaker 0 is the player's own character.
  NpcTalkTextTable::Story& s = table.Stories[kDemoTaskTalkKind - 17];
  s.Lines = {"少侠来得正好，村北的山道上来了一伙强盗。", "强盗？他们在哪里？",
             "就在北边的林子里，官府人手不够，只好请少侠帮忙。", "这件事交给我吧。",
             "此去凶险，请少侠在时限内决定是否接下这个任务。"};
  s.Speakers = {kDemoTaskNpcId, 0, kDemoTaskNpcId, 0, kDemoTaskNpcId};
  return table;
}

void WriteDemoNpcTalkFile(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  const std::string text = NpcTalkFileText(DemoNpcTalkTexts());
  WriteFileBytes(dir / "dat" / "NpcTalk.txt", std::vector<uint8_t>(text.begin(), text.end()));
}

Command NpcTalkCommand() {
  return {"npctalk", "npctalk OUTDIR  (dat\\NpcTalk.txt: the demo's story talk texts)", [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder npctalk OUTDIR\n", stderr);
              return 2;
            }
            try {
              WriteDemoNpcTalkFile(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "npctalk: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
