// The NPC dialogue: the window in which NPCs speak to the player and the
// player picks an answer. It shows the speaker's portrait and name, the text
// of the current page, two arrows that page on, and up to six numbered
// answers. It sends nothing itself: a chosen answer goes, as an index 0..5,
// to the callback the opener installed.
//
// What callers rely on:
// - Question: ClearTalk, SetSpeakerName, SetTalkText, SetNpc/SetNpcById,
//   SetAnswers, ShowTalk. Speech pages: ClearTalk, SetNpc, SetSpeakerName,
//   ShowPages. Conversation: ClearTalk, ConversationMode on,
//   ShowConversation.
// - At most 6 answers and 64 pages of 250 bytes are kept; more are dropped.
// - Closing by an answer or by paging past the last page ends the running
//   scripted effect (unless EndsEffect was cleared) and clears the event
//   pack's talk-open mark; a window that hides the dialogue directly does
//   not.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_form.h"

class Tgk_NPC;

using TalkAnswerCallback = std::function<void(void* context, int32_t answer)>;

class Tgk_TalkForm : public Tgk_Form {
 public:
  static constexpr int32_t kMaxAnswers = 6;
  static constexpr int32_t kMaxPages = 64;
  static constexpr size_t kPageBytes = 250;
  static constexpr uint16_t kAnswerColor = 0xFFFF;
  static constexpr uint16_t kAnswerHoverColor = 0xF800;

  // At (100, 100), 591 x 339, hidden.
  Tgk_TalkForm();

  int32_t Background = -1;
  const Tgk_NPC* SpeakingNpc = nullptr;
  // -1 no portrait (the figure instead), -2 the speaker is a player.
  int32_t Portrait = -1;
  int32_t Sprite = -1;
  bool FirstPaint = false;
  bool AnswersPresent = false;
  std::string SpeakerName;
  std::array<std::string, kMaxAnswers> Answers;
  std::array<Rect, kMaxAnswers> AnswerAreas{};
  std::array<uint16_t, kMaxAnswers> AnswerColors{};
  int32_t AnswerCount = 0;
  int32_t CurrentPage = 0;
  int32_t PageCount = 0;
  TalkAnswerCallback OnAnswer;
  void* AnswerContext = nullptr;
  int32_t SpeakerX = 0;
  int32_t SpeakerY = 0;
  std::array<std::string, kMaxPages> Pages;
  Tgk_Button* UpperArrow = nullptr;
  Tgk_Button* LowerArrow = nullptr;
  int32_t ChosenAnswer = -1;
  bool ConversationMode = false;
  std::vector<int32_t> SpeakerIds;
  std::vector<std::string> ConversationTexts;
  // Whether closing ends the running scripted effect; ClearTalk sets it, a
  // question shown on the server's cue without a running effect clears it.
  bool EndsEffect = true;

  void ClearTalk();
  void SetSpeakerName(const std::string& name);
  void SetTalkText(const std::string& text);
  void SetNpc(const Tgk_NPC* npc);
  // The speaker is a player, not an NPC: the own portrait and name show.
  void SetPlayerSpeaker();
  void SetNpcById(int32_t id);
  void SetAnswer(int32_t i, const std::string& text);
  void SetAnswerCount(int32_t n);
  void SetAnswers(int32_t n, const std::vector<std::string>& texts);
  void ShowTalk(TalkAnswerCallback callback, void* context);
  void ShowPages(int32_t n, const std::vector<std::string>& texts);
  void ShowConversation(int32_t n, const std::vector<int32_t>& speakers, const std::vector<std::string>& texts);
  void FirstPage();
  void NextPage();
  // Whether page c is spoken by the player.
  bool IsPlayerPage(int32_t c) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 private:
  void SetArrows();
  void Close();
  void EndTalk();
  void UpdateHover(int32_t mx, int32_t my);
  static std::string Cut(const std::string& text);
};

// The dialogue window; made by the game stage.
extern Tgk_TalkForm* TalkWindow;
