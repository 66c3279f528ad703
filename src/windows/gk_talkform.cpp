/*
 * Runs the dialogue window: text pages, the speaker's name and picture, and a list of answers.
 * Callers set the speaker and answers, and ShowTalk, ShowPages or ShowConversation makes the
 * window modal. The first Paint picks the starting page; after that the arrows lead through
 * NextPage to Close, or a click on an answer reports it through the callback. Both ways finish in
 * EndTalk. ConversationMode decides whether a page's speaker comes from SpeakerIds or from the
 * page number being even or odd.
 */
#include "windows/gk_talkform.h"

#include <algorithm>
#include <cmath>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/mainrole.h"
#include "chars/gk_npc.h"
#include "chars/gk_role.h"
#include "res/gk_cachepicdb.h"
#include "res/npc_table.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "world/gk_scenectrl.h"

Tgk_TalkForm* TalkWindow = nullptr;

namespace {

bool InArea(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void TalkText(Surface& target, int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight,
              const std::string& s) {
  if (s.empty()) return;
  DrawWidgetText(target, {0, x, y, 0, colour, 0, width, lineHeight, s, true});
}

// Roughly centres the name on left + 102 by moving it 3.4 pixels left per byte: a name of 6 bytes
// starts at left + 82.
int32_t SpeakerLineX(int32_t left, const std::string& name) {
  return left + 102 - static_cast<int32_t>(std::trunc(3.4 * static_cast<double>(name.size())));
}

std::string OwnName() {
  return MapCharacters != nullptr ? MapCharacters->OwnCharacter().GetName() : std::string();
}

// The own head portrait: the picture by sex, kind and piece from the own
// base profession; -1 when there is none.
int32_t OwnHeadPortrait() {
  if (MenuPicCache == nullptr || OwnRole == nullptr || MapCharacters == nullptr) return -1;
  const int32_t gender = OwnRole->Sex;
  const int32_t p = MapCharacters->OwnCharacter().GetProfession();
  int32_t kind = 0, piece = 0;
  if (p == 11 || p == 138) {
    kind = 4, piece = 1;
  } else if (p == 12 || p == 139) {
    kind = 4, piece = 3;
  } else if (p >= 13 && p <= 18) {
    // The two profession ranges share their pieces: 14 and 141 both give piece 6.
    kind = 4, piece = p - 8;
  } else if (p >= 140 && p <= 145) {
    kind = 4, piece = p - 135;
  } else {
    // Figures of sex 2 are counted from 127, so figure 130 becomes piece 3.
    piece = OwnRole->Figure - (gender == 2 ? 127 : 0);
  }
  try {
    return MenuPicCache->GetFramePicId(gender - 1, kind, piece);
  } catch (...) {
    // A role whose codes name no portrait piece shows none.
    return -1;
  }
}

}  // namespace

Tgk_TalkForm::Tgk_TalkForm() {
  SetBounds(100, 100, 591, 339);
  Enabled = 1;
  Background = WidgetPicIndex("tlk002");
  UpperArrow = new Tgk_Button(this);
  UpperArrow->SetBounds(490, 190, 36, 20);
  UpperArrow->SetPicture("arr202");
  UpperArrow->OnClick = [this] { NextPage(); };
  LowerArrow = new Tgk_Button(this);
  LowerArrow->SetBounds(490, 300, 36, 20);
  LowerArrow->SetPicture("arr202");
  LowerArrow->OnClick = [this] { NextPage(); };
  for (int32_t i = 0; i < kMaxAnswers; ++i) {
    AnswerAreas[static_cast<size_t>(i)] = Rect{Left + 205, Top + 228 + 17 * i, Left + 400, Top + 245 + 17 * i};
    AnswerColors[static_cast<size_t>(i)] = kAnswerColor;
  }
  SetVisible(false);
}

// The limit counts bytes, not characters.
std::string Tgk_TalkForm::Cut(const std::string& text) { return text.substr(0, std::min(text.size(), kPageBytes)); }

void Tgk_TalkForm::ClearTalk() {
  for (std::string& a : Answers) a.clear();
  SpeakerName.clear();
  // Uses the old page count, so the count may only be reset after this loop.
  for (int32_t i = 0; i < PageCount && i < kMaxPages; ++i) Pages[static_cast<size_t>(i)].clear();
  PageCount = 0;
  AnswersPresent = false;
  // A caller that wants the effect left open has to clear this flag after ClearTalk.
  EndsEffect = true;
}

void Tgk_TalkForm::SetSpeakerName(const std::string& name) {
  SpeakerName = name;
  SpeakerX = SpeakerLineX(Left, name);
  SpeakerY = Top + 211;
}

void Tgk_TalkForm::SetTalkText(const std::string& text) { Pages[0] = Cut(text); }

void Tgk_TalkForm::SetNpc(const Tgk_NPC* npc) {
  SpeakingNpc = npc;
  if (npc == nullptr) {
    Portrait = Sprite = -1;
    return;
  }
  SetNpcById(npc->NpcId);
}

void Tgk_TalkForm::SetPlayerSpeaker() {
  SpeakingNpc = nullptr;
  // -2 marks the own character as speaker, while -1 means no picture. Paint and Render test for
  // the -2.
  Portrait = Sprite = -2;
}

void Tgk_TalkForm::SetNpcById(int32_t id) {
  const NpcRecord& record = NpcTable[FindNpcIndex(static_cast<uint16_t>(id))];
  const uint16_t portrait = record.Portrait();
  // Portrait number 12 names the picture "s12". With number 0 there is none, and Paint falls back
  // to the figure in Sprite.
  Portrait = portrait > 0 ? WidgetPicIndex("s" + std::to_string(portrait)) : -1;
  Sprite = record.Figure();
}

void Tgk_TalkForm::SetAnswer(int32_t i, const std::string& text) {
  if (i < 0 || i >= kMaxAnswers) return;
  // Rounds up to lines of 40 bytes: 41 bytes take 2 lines and 30 pixels. An empty text gets an
  // area of no height, which cannot be clicked.
  const int32_t lines = (static_cast<int32_t>(text.size()) + 39) / 40;
  const int32_t height = 15 * lines;
  // Each area starts 2 pixels below the previous one, so answers must be set in ascending order.
  // With Top at 100, a two-line answer 0 covers 330 to 360 and answer 1 starts at 362.
  const int32_t top = i == 0 ? Top + 230 : AnswerAreas[static_cast<size_t>(i - 1)].bottom + 2;
  AnswerAreas[static_cast<size_t>(i)] = Rect{Left + 205, top, Left + 520, top + height};
  Answers[static_cast<size_t>(i)] = text;
  // Setting a lower index later shortens the list to that index plus one.
  AnswerCount = i + 1;
  AnswersPresent = true;
}

void Tgk_TalkForm::SetAnswerCount(int32_t n) {
  AnswerCount = std::clamp(n, 0, kMaxAnswers);
  AnswersPresent = AnswerCount > 0;
}

void Tgk_TalkForm::SetAnswers(int32_t n, const std::vector<std::string>& texts) {
  const int32_t count = std::min({n, kMaxAnswers, static_cast<int32_t>(texts.size())});
  for (int32_t i = 0; i < count; ++i) SetAnswer(i, texts[static_cast<size_t>(i)]);
}

// Shows the text already stored in page 0 as a single page. It takes focus and becomes visible at
// once, whereas the paged forms queue their showing.
void Tgk_TalkForm::ShowTalk(TalkAnswerCallback callback, void* context) {
  FirstPaint = true;
  PageCount = 1;
  CurrentPage = 0;
  OnAnswer = std::move(callback);
  AnswerContext = context;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, this);
    GameMenuHandler->SetFocus(this);
  }
  SetVisible(true);
}

void Tgk_TalkForm::ShowPages(int32_t n, const std::vector<std::string>& texts) {
  FirstPaint = true;
  PageCount = std::clamp(n, 0, kMaxPages);
  CurrentPage = 0;
  // Pages without a text are stored empty, and paging passes over them.
  for (int32_t i = 0; i < PageCount; ++i)
    Pages[static_cast<size_t>(i)] = static_cast<size_t>(i) < texts.size() ? Cut(texts[static_cast<size_t>(i)]) : "";
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->QueueShow(this);
    GameMenuHandler->SetModal(true, this);
  }
}

// Loads the first speaker here; NextPage loads the later ones. ConversationMode is not set here
// and Close clears it, so it has to be on for each conversation that is to follow SpeakerIds.
void Tgk_TalkForm::ShowConversation(int32_t n, const std::vector<int32_t>& speakers,
                                    const std::vector<std::string>& texts) {
  CurrentPage = 0;
  const int32_t first = speakers.empty() ? 0 : speakers[0];
  SetNpcById(first);
  FirstPaint = true;
  PageCount = std::clamp(n, 0, kMaxPages);
  SpeakerIds = speakers;
  ConversationTexts = texts;
  SetSpeakerName(NpcTable[FindNpcIndex(static_cast<uint16_t>(first))].Name());
  for (int32_t i = 0; i < PageCount; ++i)
    Pages[static_cast<size_t>(i)] = static_cast<size_t>(i) < texts.size() ? Cut(texts[static_cast<size_t>(i)]) : "";
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->QueueShow(this);
    GameMenuHandler->SetModal(true, this);
  }
}

// In a conversation the speaker id 0 stands for the player, and a page beyond the id list counts
// as the NPC's. Otherwise pages 0, 2, 4 are the player's.
bool Tgk_TalkForm::IsPlayerPage(int32_t c) const {
  if (ConversationMode) return c >= 0 && static_cast<size_t>(c) < SpeakerIds.size() && SpeakerIds[static_cast<size_t>(c)] == 0;
  return c % 2 == 0;
}

void Tgk_TalkForm::SetArrows() {
  const bool player = IsPlayerPage(CurrentPage);
  UpperArrow->SetVisible(!player);
  LowerArrow->SetVisible(player);
}

// Skips empty leading pages but stops at the last page even if that is empty. Outside a
// conversation an empty page 0 thus lets the NPC begin, since page 1 is odd.
void Tgk_TalkForm::FirstPage() {
  int32_t c = 0;
  while (c < PageCount - 1 && Pages[static_cast<size_t>(c)].empty()) ++c;
  CurrentPage = c;
  // A talk that starts on its last page with answers offers no arrow; the player has to choose.
  if (c == PageCount - 1 && AnswersPresent) {
    UpperArrow->SetVisible(false);
    LowerArrow->SetVisible(false);
    return;
  }
  SetArrows();
}

void Tgk_TalkForm::Close() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->QueueHide(this);
    GameMenuHandler->SetModal(false, this);
  }
  EndTalk();
  ConversationMode = false;
}

void Tgk_TalkForm::EndTalk() {
  if (MapEvents != nullptr) MapEvents->FightClosed = false;
  // Reports the effect as done to the scene unless the caller has cleared EndsEffect.
  if (GameScene != nullptr && EndsEffect) GameScene->EffectDone();
}

void Tgk_TalkForm::NextPage() {
  if (CurrentPage >= PageCount - 1) {
    Close();
    return;
  }
  // If only empty pages remain, the talk closes instead of showing a blank one.
  int32_t c = CurrentPage + 1;
  while (c < PageCount && Pages[static_cast<size_t>(c)].empty()) ++c;
  if (c >= PageCount) {
    Close();
    return;
  }
  CurrentPage = c;
  // A player page leaves the NPC's name and picture stored; Paint and Render put the own ones in
  // their place.
  if (ConversationMode && static_cast<size_t>(c) < SpeakerIds.size() && SpeakerIds[static_cast<size_t>(c)] != 0) {
    const int32_t id = SpeakerIds[static_cast<size_t>(c)];
    SetNpcById(id);
    SetSpeakerName(NpcTable[FindNpcIndex(static_cast<uint16_t>(id))].Name());
  }
  SetArrows();
}

void Tgk_TalkForm::UpdateHover(int32_t mx, int32_t my) {
  if (!AnswersPresent || CurrentPage != PageCount - 1) return;
  for (int32_t i = 0; i < kMaxAnswers; ++i)
    AnswerColors[static_cast<size_t>(i)] =
        InArea(AnswerAreas[static_cast<size_t>(i)], mx, my) ? kAnswerHoverColor : kAnswerColor;
}

void Tgk_TalkForm::Paint(Surface& target) {
  // Waiting for the first paint lets answers set after the Show call still count when FirstPage
  // decides about the arrows.
  if (FirstPaint) {
    FirstPaint = false;
    FirstPage();
  }
  if (WidgetPics == nullptr) return;
  WidgetPics->DrawPic(Background, target, Left, Top, true);
  // Outside a conversation, answers switch off the even and odd rule: the picture is then the
  // NPC's unless the speaker was set to the player.
  const bool own = ConversationMode ? IsPlayerPage(CurrentPage)
                                    : (!AnswersPresent && IsPlayerPage(CurrentPage)) || Portrait == -2;
  const int32_t pic = own ? OwnHeadPortrait() : Portrait;
  if (pic >= 0) {
    WidgetPics->DrawPic(pic, target, Left + 50, Top + 58, false);
  } else if (!own && Sprite >= 0 && SpriteEngine != nullptr) {
    // Without a portrait picture the NPC's figure stands in the box.
    SpriteEngine->DrawSpriteOnSurface(Left + 110, Top + 158, 0, Rect{Left + 50, Top + 58, Left + 170, Top + 178}, target,
                                      0, 5, 2, Sprite, nullptr);
  }
}

void Tgk_TalkForm::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  UpdateHover(h.MouseX, h.MouseY);
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    const bool playerPage = ConversationMode ? IsPlayerPage(CurrentPage)
                                             : !AnswersPresent && IsPlayerPage(CurrentPage);
    const bool ownSpeaks = playerPage || (!ConversationMode && Portrait == -2);
    const std::string name = ownSpeaks ? OwnName() : SpeakerName;
    TalkText(t, SpeakerLineX(Left, name), SpeakerY != 0 ? SpeakerY : Top + 211, 0xFFFF, 200, 20, name);
    if (AnswersPresent) {
      TalkText(t, Left + 205, Top + 48, 0xFFFF, 335, 20, Pages[0]);
    } else if (CurrentPage >= 0 && CurrentPage < kMaxPages) {
      const Rect& lower = AnswerAreas[0];
      // The player's words go into the lower box, where the answers would start, and the NPC's
      // into the upper one.
      TalkText(t, playerPage ? lower.left : Left + 205, playerPage ? lower.top : Top + 48, 0xFFFF, 335, 20,
               Pages[static_cast<size_t>(CurrentPage)]);
    }
    if (AnswersPresent && CurrentPage == PageCount - 1) {
      for (int32_t i = 0; i < AnswerCount; ++i) {
        const Rect& a = AnswerAreas[static_cast<size_t>(i)];
        const uint16_t colour = AnswerColors[static_cast<size_t>(i)];
        // Shown numbers start at 1 but the callback gets an index from 0, so choosing "2." reports
        // 1.
        TalkText(t, a.left, a.top, colour, 335, 17, std::to_string(i + 1) + ".");
        TalkText(t, a.left + 18, a.top, colour, 335, 17, Answers[static_cast<size_t>(i)]);
      }
    }
  }
  // Comes before the base Render, so a hover set there for an arrow replaces that of the window.
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}

// The areas include Left and Top, so x and y must be screen positions, not relative to the window.
// A click outside all answers changes nothing but ChosenAnswer.
void Tgk_TalkForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (!AnswersPresent) return;
  ChosenAnswer = -1;
  for (int32_t i = 0; i < AnswerCount; ++i)
    if (InArea(AnswerAreas[static_cast<size_t>(i)], x, y)) ChosenAnswer = i;
  if (ChosenAnswer == -1) return;
  // Released before the callback, because releasing it afterwards would undo the modal state of a
  // talk that the callback starts in this same window.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  if (OnAnswer) {
    // Runs a copy, since the callback may call ShowTalk and so replace OnAnswer while it is still
    // executing.
    TalkAnswerCallback answer = OnAnswer;
    answer(AnswerContext, ChosenAnswer);
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
  EndTalk();
}
