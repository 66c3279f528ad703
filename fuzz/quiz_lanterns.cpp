// The quiz files and the quiz, lantern, timed-question and elixir messages:
// arbitrary bytes as a question file (read directly and through the quiz
// window), and arbitrary payloads of 181/15..23, 184/96, 97, 174, 182, 184,
// 189/66 and 189/69, fed to the game stage as the server would send them,
// with the quiz window, the lanterns and the small window pressed between
// them. The input is a list of payloads, each a 16-bit little-endian length
// and its bytes; a payload's first byte picks what it is.
#include "family_fuzz.h"

#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_stitchqa.h"
#include "games/wyl_normalform.h"
#include "res/frame_now.h"
#include "res/quiz_file.h"
#include "ui/gk_menuhandler.h"

namespace {

// Plain question files for every kind, so that quizzes can be asked.
void WriteQuizFixtures() {
  std::vector<QuizRecord> records;
  for (int i = 0; i < 64; ++i) {
    QuizRecord r{};
    SetQuizText(r, 0, "q" + std::to_string(i));
    for (size_t f = 1; f <= 4; ++f) SetQuizText(r, f, i % 7 == 0 && f == 4 ? "\xD2\xD4\xC9\xCF\xBD\xD4\xCA\xC7" : "a" + std::to_string(f));
    records.push_back(r);
  }
  for (uint8_t kind : {1, 2, 3, 5, 6, 7})
    fuzzfolder::Put(std::string("dat/") + (QuizFileOf(kind) + 4), WriteQuizRecords(records, QuizKeyOf(kind)));
}

void StepQuiz(uint8_t pick, int32_t x, int32_t y) {
  FrameNow += 211u * (pick + 1u);
  if (TMir_StitchQA* w = StitchQuizWindow) {
    w->MouseDown(0, x, y);
    if (pick & 1) w->Confirm();
    if (w == StitchQuizWindow && (pick & 2) && GameMenuHandler != nullptr) w->Render(*GameMenuHandler);
    if (w == StitchQuizWindow && (pick & 4)) w->GiveUp();
  }
  if (LanternRiddles != nullptr && (pick & 8)) LanternRiddles->Lanterns[pick % 20].Click();
  if (TWyl_NormalForm* s = SmallWindow) {
    if ((pick & 16) && GameMenuHandler != nullptr) s->Render(*GameMenuHandler);
    if (SmallWindow == s && (pick & 32)) s->ButtonClick(1 + pick % 6);
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->ApplyDeferred();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  WriteQuizFixtures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    if (len == 0) continue;
    const uint8_t pick = data[at];
    const std::string payload(reinterpret_cast<const char*>(data) + at + 1, len - 1);
    at += len;
    static constexpr uint8_t k184[] = {96, 97, 174, 182, 184};
    switch (pick % 6) {
      case 0: {
        std::vector<QuizRecord> out;
        std::string error;
        ReadQuizRecords(reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), pick, out, error);
        // Now and then the bytes stand in for a question file.
        if (pick & 8)
          fuzzfolder::Put(std::string("dat/") + (QuizFileOf(pick & 4 ? 1 : 2) + 4),
                          reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
        break;
      }
      case 1:
      case 2: h.Dispatch(181, std::string(1, static_cast<char>(15 + (pick / 6) % 9)) + payload); break;
      case 3: h.Dispatch(184, std::string(1, static_cast<char>(k184[(pick / 6) % 5])) + payload); break;
      case 4: h.Dispatch(189, std::string(1, '\x42') + payload); break;
      default: h.Dispatch(189, std::string(1, '\x45') + payload); break;
    }
    const int32_t x = payload.size() >= 2 ? static_cast<uint8_t>(payload[0]) * 4 : 0;
    const int32_t y = payload.size() >= 2 ? static_cast<uint8_t>(payload[1]) * 3 : 0;
    StepQuiz(pick, x, y);
  }
  return 0;
}
