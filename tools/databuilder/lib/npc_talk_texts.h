// dat\NpcTalk.txt: the NPC talk's roadside encounters, its stories and the
// event battlefield's lines (format at ReadNpcTalkTexts). The wording is the
// demo's own: a situation and four reactions and outcomes per encounter,
// the lines and speakers of each story.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "features/orgs/org_windows.h"

namespace databuilder {

inline constexpr const char* kNpcTalkTextFile = "dat\\NpcTalk.txt";
// The event texts the last two stories read their lines from (7 and 5).
inline constexpr int32_t kStory39FirstText = 66796;
inline constexpr int32_t kStory40FirstText = 66803;

// The file of a table: every encounter row, every story row with its
// speakers, and the three event lines. A text holding a '|' byte or a line
// break cannot be read back whole: std::invalid_argument.
std::string NpcTalkTextFile(const NpcTalkTextTable& table);
// The demo's texts: the stories 17..38 in the table, their line counts
// filled; the stories 39 and 40 only with speakers.
NpcTalkTextTable DemoNpcTalkTexts();
// The event texts of the stories 39 and 40 (numbers above).
std::vector<std::pair<int32_t, std::string>> DemoStoryEventTexts();
void WriteDemoNpcTalkTexts(const std::filesystem::path& dir);

}  // namespace databuilder
