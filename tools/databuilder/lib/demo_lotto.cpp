#include "demo_lotto.h"

#include <memory>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "pictures.h"

namespace databuilder {

namespace {

std::unique_ptr<GlyphSource> LottoGlyphs(const std::string& fontFile) {
  if (fontFile.empty()) return std::make_unique<PatternGlyphSource>(0);
  return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
}

NamedPicture LottoPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w - 1, h - 1, face, false);
  return p;
}

}  // namespace

void AddDemoLottoSeller(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoLottoSellerEvent);
  TTev_Effect say;
  say.Type = 14;
  say.Code = kDemoLottoSellerText;
  pack.Effects.push_back(say);
  // What the player wants: buy, claim or see the draw.
  TTev_Effect question;
  question.Type = 9;
  question.Code = kDemoLottoQuestionText;
  question.Pairs = {{kDemoLottoQuestionText + 1, kDemoLottoBuyEvent},
                    {kDemoLottoQuestionText + 2, kDemoLottoClaimEvent},
                    {kDemoLottoQuestionText + 3, kDemoLottoDrawEvent},
                    {kDemoLottoQuestionText + 4, -1}};
  pack.Effects.push_back(question);
  TTev_Event sell;
  sell.Effects = {static_cast<int32_t>(pack.Effects.size() - 2), static_cast<int32_t>(pack.Effects.size() - 1)};
  sell.Status = 1;
  pack.Events.push_back(sell);
  objects.push_back(DemoDistrictPost(kDemoLottoSellerSlot, "彩票商",
                               {kDemoLottoSellerEvent}));
  texts.push_back({kDemoLottoSellerText, "彩票商：乐透彩第7期开卖了，一组两千两，六个号码中头奖！"});
  texts.push_back({kDemoLottoQuestionText, "彩票商：少侠要做什么？"});
  texts.push_back({kDemoLottoQuestionText + 1, "购买乐透彩"});
  texts.push_back({kDemoLottoQuestionText + 2, "乐透兑奖"});
  texts.push_back({kDemoLottoQuestionText + 3, "现在开奖"});
  texts.push_back({kDemoLottoQuestionText + 4, "离开"});
}

void AddDemoLottoChoices(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts) {
  for (const auto& [event, service] : {std::pair{kDemoLottoBuyEvent, 99}, std::pair{kDemoLottoClaimEvent, 100}}) {
    PadDemoEvents(pack, event);
    // Plain NPC services: the kind that takes a parameter has no lotto.
    TTev_Effect open;
    open.Type = 19;
    open.Code = service;
    TTev_Event e;
    e.Effects = {AddDemoEffect(pack, open)};
    e.Status = 1;
    pack.Events.push_back(e);
  }
  AddDemoServerEvent(pack, kDemoLottoDrawEvent, kDemoLottoDrawText);
  texts.push_back({kDemoLottoDrawText, "彩票商：开奖了！请看乐透机。"});
}

void AddLottoPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  const std::unique_ptr<GlyphSource> glyphs = LottoGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  const uint16_t paper = 0xEF5B, wood = 0x8A22, button = 0x5B9A, ink = 0x0841, light = 0xFFFF;
  // The purchase window writes its count and total in white along its foot,
  // on their "lote03" boxes: a dark band and dark boxes carry them.
  const uint16_t night = 0x2104;
  // The small list sheet shared by the option lists, the timetable and the
  // channel windows carries yellow, cyan and white texts: a dark wood.
  const uint16_t darkWood = Rgb(72, 44, 24);
  NamedPicture purchase = LottoPanel("lote06", 570, 449, paper);
  Bevel(purchase, 8, 398, 562, 428, night, true);
  // The number tabs' labels (优先使用号码, 第一组号码, ..., 全部) are white
  // plates whose letters are cut out of them (the labels' own colours): the
  // sheet shows through the letters, so it is dark behind them. The gun
  // window's blue 剩余弹量 starts at y 178 and the repair hint at x 170.
  Bevel(purchase, 10, 70, 126, 178, night, true);
  Bevel(purchase, 14, 296, 60, 319, night, true);
  std::vector<NamedPicture> mine = {std::move(purchase), Filled("lote03", 110, 20, night),
                                    LottoPanel("add005", 238, 210, darkWood)};
  // The tab: a normal and a selected cell side by side.
  NamedPicture tab = Filled("lote01", 172, 30, button);
  Box(tab, 86, 0, 171, 29, 0xFE60);
  mine.push_back(std::move(tab));
  const std::pair<const char*, const char*> buttons[] = {
      {"lote13", "重选"}, {"lote14", "停止"}, {"lote15", "列出"}, {"lote16", "购买"}};
  for (const auto& [name, word] : buttons)
    for (const std::string suffix : {"", "s"}) {
      NamedPicture b = LottoPanel(name + suffix, 86, 30, button);
      painter.DrawCentred(b, Rect{0, 7, 86, 23}, word, light);
      mine.push_back(std::move(b));
    }
  // The number strip: cell k shows k, cell 0 blank.
  NamedPicture strip = Filled("lote_k1", 50 * 25, 24, light);
  for (int32_t k = 1; k <= 49; ++k) {
    Bevel(strip, 25 * k, 0, 25 * k + 24, 23, light, false);
    painter.DrawCentred(strip, Rect{25 * k, 4, 25 * k + 25, 20}, std::to_string(k), ink);
  }
  mine.push_back(std::move(strip));
  // The prize-claim window and its two buttons.
  NamedPicture claim = LottoPanel("lote04", 317, 449, paper);
  Bevel(claim, 27, 101, 290, 436, light, true);
  mine.push_back(std::move(claim));
  for (const auto& [name, word] : {std::pair{"lote11", "兑奖"}, std::pair{"lote12", "查询"}})
    for (const std::string suffix : {"", "s"}) {
      NamedPicture b = LottoPanel(name + suffix, 86, 30, button);
      painter.DrawCentred(b, Rect{0, 7, 86, 23}, word, light);
      mine.push_back(std::move(b));
    }
  // The draw: the window, the machine's ten frames (a drum whose mark turns),
  // the rolling ball's eight frames and the ball at rest.
  NamedPicture drawBack = LottoPanel("lote10", 199, 172, wood);
  Bevel(drawBack, 4, 130, 194, 164, light, true);
  painter.Draw(drawBack, 100, 20, "乐透开奖", light);
  mine.push_back(std::move(drawBack));
  NamedPicture machine = Filled("lote07", 10 * 84, 63, 0);
  for (int32_t f = 0; f < 10; ++f) {
    Bevel(machine, 84 * f + 8, 4, 84 * f + 75, 58, 0x9CF3, false);
    const int32_t mx = 84 * f + 12 + (f * 53) % 56, my = 8 + (f * 29) % 44;
    Box(machine, mx, my, mx + 6, my + 6, 0xF800);
  }
  mine.push_back(std::move(machine));
  NamedPicture ball = Filled("lote09", 8 * 35, 35, 0);
  for (int32_t f = 0; f < 8; ++f) {
    for (int32_t y = 0; y < 35; ++y)
      for (int32_t x = 0; x < 35; ++x)
        if ((x - 17) * (x - 17) + (y - 17) * (y - 17) <= 16 * 16)
          ball.pixels[static_cast<size_t>(y * ball.width + 35 * f + x)] = 0xFE60;
    const int32_t sx = 35 * f + 13 + (f % 4) * 3, sy = 8 + (f / 4) * 12;
    Box(ball, sx, sy, sx + 4, sy + 4, light);
  }
  mine.push_back(std::move(ball));
  NamedPicture rest = LottoPanel("lote08", 37, 24, 0xFE60);
  mine.push_back(std::move(rest));
  for (NamedPicture& p : mine) {
    bool taken = false;
    for (const NamedPicture& q : pictures) taken = taken || q.name == p.name;
    if (!taken) pictures.push_back(std::move(p));
  }
}

}  // namespace databuilder
