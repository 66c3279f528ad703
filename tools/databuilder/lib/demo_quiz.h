// The demo's quiz spots, side by side in a district. The quiz master
// (问答先生), event 410: the client reports the event and the test server starts the
// ten-question quiz (181/15). The zodiac stall (生肖摊), event
// 411: a question whose answers run service 51 (1: the sign chooser, 2: the
// registered sign asked for; events 412, 413). The question board (题目牌),
// event 414: reported, the server shows a timed question
// (189/66). The riddle lanterns of the lantern square come with the "灯会"
// spot's scene change (the server lights them).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "items.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr int32_t kDemoQuizMasterEvent = 410;
inline constexpr int32_t kDemoQuizMasterText = 4100;
inline constexpr int32_t kDemoQuizMasterSlot = 300;
inline constexpr int32_t kDemoZodiacStallEvent = 411;
inline constexpr int32_t kDemoZodiacStallText = 4110;
inline constexpr int32_t kDemoZodiacStallSlot = 301;
inline constexpr int32_t kDemoQuestionBoardEvent = 414;
inline constexpr int32_t kDemoQuestionBoardText = 4140;
inline constexpr int32_t kDemoQuestionBoardSlot = 302;

// The elixir item 37309 (its use opens the elixir panel) and the bead 37534
// in the item table, one of each carried.
void AddElixirItems(std::vector<ItemRecord>& items);
void AddElixirCarried(std::vector<DemoCarried>& carried);

// The quiz window's, elixir panels' and zodiac windows' pictures (those no
// other window of the demo made already).
void AddQuizPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile = std::string());

void AddDemoQuizMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
