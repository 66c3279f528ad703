#include "demo_quiz.h"

#include "demo_labels.h"
#include "glyph_writer.h"

namespace databuilder {

namespace {

ItemRecord ElixirItem(uint16_t id, const char* name, const char* description) {
  ItemRecord r{};
  r.SetPrice(100);
  r.SetName(name);
  r.SetId(id);
  r.SetKind(20);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription(description);
  return r;
}

NamedPicture QuizPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w - 1, h - 1, face, false);
  return p;
}

}  // namespace

namespace {

void AddQuizPicturesWith(std::vector<NamedPicture>& pictures, const LabelPainter& painter) {
  const uint16_t paper = 0xEF5B, night = 0x18E6, gold = 0xFE60, button = 0x5B9A, red = 0xB8A3, ink = 0xFFFF;
  std::vector<NamedPicture> mine = {QuizPanel("ash006", 500, 400, paper), QuizPanel("Back001", 401, 260, night),
                                    QuizPanel("Back002", 450, 300, night), QuizPanel("Band", 800, 101, red),
                                    QuizPanel("Ball_Luc", 100, 50, gold), QuizPanel("Ball_Bac", 100, 50, paper)};
  // The sign chooser's OK and cancel, and the elixir panel's six buttons,
  // each with its word.
  const auto labelled = [&](const char* name, int32_t w, int32_t h, const char* word) {
    NamedPicture p = QuizPanel(name, w, h, button);
    painter.DrawCentred(p, Rect{0, 0, w, h}, word, ink);
    mine.push_back(std::move(p));
  };
  labelled("org007", 48, 20, "确定");
  labelled("org008", 48, 20, "取消");
  static const char* const kElixir[6][2] = {{"Btn201", "修炼"}, {"Btn202", "存蓄"}, {"Btn203", "聚劲"},
                                            {"Btn204", "卸劲"}, {"Btn209", "定性珠"}, {"Btn210", "菩提珠"}};
  for (const auto& [name, word] : kElixir) labelled(name, 77, 29, word);
  // The level pips: a dark cell, then a lit one.
  NamedPicture pips = Filled("Suit002", 38, 20, night);
  Box(pips, 19, 0, 37, 19, gold);
  mine.push_back(std::move(pips));
  for (int i = 1; i <= 12; ++i)
    mine.push_back(QuizPanel("Year_" + std::to_string(i), 60, 60, static_cast<uint16_t>(0x8000 | (i * 2500 & 0x7FFF))));
  for (NamedPicture& p : mine) {
    bool taken = false;
    for (const NamedPicture& q : pictures) taken = taken || q.name == p.name;
    if (!taken) pictures.push_back(std::move(p));
  }
}

}  // namespace

void AddQuizPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddQuizPicturesWith(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddQuizPicturesWith(pictures, LabelPainter(glyphs));
  }
}

void AddElixirItems(std::vector<ItemRecord>& items) {
  items.push_back(ElixirItem(37309, "五行内丹", "使用后打开内丹面板，修炼、存蓄、聚劲、卸劲"));
  items.push_back(ElixirItem(37534, "定性珠", "卸劲状态下强化内丹"));
}

void AddElixirCarried(std::vector<DemoCarried>& carried) {
  carried.push_back({37309, 0, 1});
  carried.push_back({37534, 0, 1});
}

void AddDemoQuizMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  // The client reports the event and the server asks.
  AddDemoServerEvent(pack, kDemoQuizMasterEvent, kDemoQuizMasterText);
  objects.push_back(DemoDistrictPost(kDemoQuizMasterSlot, "问答先生",
                               {kDemoQuizMasterEvent}));
  texts.push_back({kDemoQuizMasterText, "问答先生：十道题，每题十五秒，答对一题才能看下一题。"});

  // The zodiac stall: a question, then service 51 with 1 or 2.
  const int32_t t = kDemoZodiacStallText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  question.Pairs.push_back({t + 1, kDemoZodiacStallEvent + 1});
  question.Pairs.push_back({t + 2, kDemoZodiacStallEvent + 2});
  AddDemoEffectEvent(pack, question);
  for (int32_t choice : {1, 2}) {
    TTev_Effect service;
    service.Type = 27;
    service.Code = 51;
    service.Arg = choice;
    AddDemoEffectEvent(pack, service);
  }
  objects.push_back(DemoDistrictPost(kDemoZodiacStallSlot, "生肖摊", {kDemoZodiacStallEvent}));
  texts.push_back({t, "生肖摊：元宵生肖猜猜乐，签一个生肖(两万两)，一分钟后开奖！"});
  texts.push_back({t + 1, "猜生肖"});
  texts.push_back({t + 2, "查签注"});

  // The question board: reported to the server, which shows a question.
  AddDemoServerEvent(pack, kDemoQuestionBoardEvent, kDemoQuestionBoardText);
  objects.push_back(DemoDistrictPost(kDemoQuestionBoardSlot, "题目牌", {kDemoQuestionBoardEvent}));
  texts.push_back({kDemoQuestionBoardText, "题目牌：抢答第26题，奖励加倍！"});
}

}  // namespace databuilder
