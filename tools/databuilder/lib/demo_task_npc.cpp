/*
 * Builds two district NPCs in two halves: AddDemoTaskNpcs appends their map objects, events and
 * lines, while DemoTaskNpcRecords returns the NPC records. The halves are joined by the shared id
 * constants, so an id or name changed in one must change in the other. NpcTalkCommand stands apart
 * and writes the story talk texts without building either half.
 */
#include "demo_task_npc.h"

#include <cstdio>

#include "mrg_writer.h"
#include "npc_talk_texts.h"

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
  objects.push_back(DemoDistrictObject(kDemoTaskNpcSlot, MapNpcObject, kDemoTaskNpcId, "试炼使者",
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
  // Added first and listed first in the event, so the line comes before the boards.
  const int32_t sayAt = AddDemoEffect(pack, say);
  pack.Events.push_back(DemoEvent({}, {sayAt, AddDemoEffect(pack, boards)}));
  objects.push_back(DemoDistrictObject(kDemoTournamentClerkSlot, MapNpcObject, kDemoTournamentClerkId, "比武司仪", {kDemoTournamentClerkEvent}));
  texts.push_back({kDemoTournamentClerkText, "比武司仪：历届英雄都记在榜上，少侠想看哪一榜？"});
}

Command NpcTalkCommand() {
  return {"npctalk", "npctalk OUTDIR  (dat\\NpcTalk.txt: the demo's story talk texts)", [](int argc, char** argv) {
            // argv starts after the command's name, so argv[0] is OUTDIR. Wrong usage returns 2, a
            // failed write 1.
            if (argc != 1) {
              std::fputs("usage: databuilder npctalk OUTDIR\n", stderr);
              return 2;
            }
            try {
              WriteDemoNpcTalkTexts(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "npctalk: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
