// Ranking board payloads and look-up files. The first byte picks the reader:
// even, the rest is a board message; odd, the rest is a look-up file that
// then fills a prompt's list, which is scrolled, picked from and drawn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/surface.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_billboard.h"
#include "ui/mir_textinputform.h"

namespace {

// Whole characters only: a walk by character widths ends at the end.
bool WholeCharacters(const std::string& t) {
  size_t i = 0;
  while (i < t.size()) i += static_cast<uint8_t>(t[i]) >= 0x80 ? 2 : 1;
  return i == t.size();
}

void Board(std::string_view payload, Surface& screen) {
  const auto entries = ParseRankingEntries(payload.empty() ? payload : payload.substr(1));
  for (const auto& e : entries)
    if (e.Name.size() > 255) std::abort();
  if (ShowRankingBoard(payload)) {
    if (RankingBoardWindow == nullptr) std::abort();
    GameMenuHandler->Draw(screen);
    RankingBoardWindow->Close();
  }
  GameMenuHandler->ApplyDeferred();
  if (RankingBoardWindow != nullptr) std::abort();
}

void LookUp(std::string_view bytes, Surface& screen) {
  const auto entries = ParseLookUpItems(bytes);
  for (const auto& e : entries)
    if (e.size() > kLookUpEntryBytes || !WholeCharacters(e)) std::abort();
  auto* prompt = new TMir_TextInputForm(0);
  GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  prompt->LookupList = entries;
  prompt->Pop->SetItemCount(static_cast<int32_t>(entries.size()));
  prompt->AskText("x", nullptr, nullptr);
  prompt->OpenList();
  GameMenuHandler->ApplyDeferred();
  for (size_t i = 0; i < entries.size() && i < 12; ++i) prompt->Pop->LineDown();
  GameMenuHandler->Draw(screen);
  prompt->PickEntry(prompt->Pop->TopLine);
  prompt->PickEntry(static_cast<int32_t>(entries.size()));
  prompt->CancelClick();
  GameMenuHandler->ApplyDeferred();
  if (LookupPrompt != nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Surface screen(800, 600);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) == 0)
    Board(rest, screen);
  else
    LookUp(rest, screen);
  GameMenuHandler = nullptr;
  return 0;
}
