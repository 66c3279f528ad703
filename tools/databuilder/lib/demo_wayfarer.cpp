/*
 * Builds the wayfarer's question event, the two reported events its answers lead to, his map post
 * and all their texts. Answer texts are numbered upward from the question's, and each is paired
 * with the event it starts.
 */
#include "demo_wayfarer.h"

#include <stdexcept>

#include "npc_talk_texts.h"

namespace databuilder {

void AddDemoWayfarer(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  TTev_Effect question;
  question.Type = 9;
  question.Code = kDemoWayfarerText;
  // Text 6501 leads to event 651 and 6502 to 652; the leaving answer, 6503, carries -1 instead of
  // an event.
  question.Pairs = {{kDemoWayfarerText + 1, kDemoWayfarerEncounterEvent},
                    {kDemoWayfarerText + 2, kDemoWayfarerStoryEvent},
                    {kDemoWayfarerText + 3, -1}};
  TTev_Event ask;
  ask.Effects = {AddDemoEffect(pack, question)};
  ask.Status = 1;
  // Padding to 651 entries makes index 650 valid for the reference below.
  PadDemoEvents(pack, kDemoWayfarerEvent + 1);
  TTev_Event& slot = pack.Events[static_cast<size_t>(kDemoWayfarerEvent)];
  // Only a switched-off event without effects counts as free; otherwise two builders would claim
  // one number.
  if (slot.Status != 0 || !slot.Effects.empty())
    throw std::logic_error("demo event " + std::to_string(kDemoWayfarerEvent) + " is taken");
  // Filled before the next calls, since growing pack.Events could invalidate the reference.
  slot = ask;
  AddDemoServerEvent(pack, kDemoWayfarerEncounterEvent, kDemoWayfarerText + 4);
  AddDemoServerEvent(pack, kDemoWayfarerStoryEvent, kDemoWayfarerText + 5);
  objects.push_back(DemoServicePost(kDemoWayfarerSlot, kDemoWayfarerX, kDemoWayfarerY, "行路人",
                               {kDemoWayfarerEvent}));
  texts.push_back({kDemoWayfarerText, "行路人：这条路上什么事都会遇到。"});
  texts.push_back({kDemoWayfarerText + 1, "上路走走"});
  texts.push_back({kDemoWayfarerText + 2, "听个故事"});
  texts.push_back({kDemoWayfarerText + 3, "离开"});
  texts.push_back({kDemoWayfarerText + 4, "行路人：小心前面的醉汉。"});
  texts.push_back({kDemoWayfarerText + 5, "行路人：说书人就在那边。"});
  for (auto& t : DemoStoryEventTexts()) texts.push_back(std::move(t));
}

}  // namespace databuilder
