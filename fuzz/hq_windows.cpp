// The headquarters windows and the NPC talk fed from outside bytes: the
// first byte chooses the message (0 the bid list 180/1, 1 the war news
// 173/10, 2 the attack times 181/9, 3 the booking 181/11, 4 the ranking
// 181/34, 5 the encounter 188/61, 6 the story talk 169/46, 7 the two side
// records of a rol\Lim.mrg entry, 8 the talk texts file), the rest is its
// payload. Each window is worked a little and freed again.
#include <array>

#include "family_fuzz.h"
#include "features/orgs/org_windows.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t kind = data[0] % 9;
  if (kind == 7) {
    std::array<std::array<uint8_t, 26>, 2> sides{};
    Tgk_SceneCtrl::ReadObjectSides(data + 1, size - 1, sides);
    return 0;
  }
  if (kind == 8) {
    NpcTalkTextTable table;
    ReadNpcTalkTexts(rest, table);
    return 0;
  }
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  static const uint8_t kType[7] = {180, 173, 181, 181, 181, 188, 169};
  static const uint8_t kSub[7] = {1, 10, 9, 11, 34, 61, 46};
  h.Dispatch(kType[kind], std::string(1, static_cast<char>(kSub[kind])) + rest);
  for (OrgListWindow* list : {static_cast<OrgListWindow*>(OrgBidWindow.get()),
                              static_cast<OrgListWindow*>(OrgNewsWindow.get()),
                              static_cast<OrgListWindow*>(OrgRankingWindow.get())})
    if (list != nullptr) {
      for (int i = 0; i < 14; ++i) list->ScrollDown();
      list->DragThumb(200);
      list->MouseDown(0, list->Left + 100, list->Top + 115);
    }
  if (ViewSiegeDayWindow) (void)ViewSiegeDayWindow->Rows();
  if (SetSiegeDayWindow) {
    SetSiegeDayWindow->OpenTimes();
    for (int32_t line = 1; line <= 5; ++line) (void)SetSiegeDayWindow->Pop->HoverText();
    SetSiegeDayWindow->Pop->MouseDown(0, SetSiegeDayWindow->Pop->Left + 10, SetSiegeDayWindow->Pop->Top + 30);
    SetSiegeDayWindow->BookClick();
  }
  if (OrgTalkWindow) {
    OrgTalkWindow->MouseDown(0, OrgTalkWindow->Left + 210, OrgTalkWindow->Top + 250);
    for (int i = 0; i < 12 && OrgTalkWindow; ++i) OrgTalkWindow->ArrowClick();
  }
  CloseOrgWindows();
  return 0;
}
