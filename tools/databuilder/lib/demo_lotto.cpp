#include "demo_lotto.h"

#include <memory>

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
  TTev_Effect service;
  service.Type = 27;
  service.Code = 99;
  pack.Effects.push_back(service);
  TTev_Event sell;
  sell.Effects = {static_cast<int32_t>(pack.Effects.size() - 2), static_cast<int32_t>(pack.Effects.size() - 1)};
  sell.Status = 1;
  pack.Events.push_back(sell);
  objects.push_back(DemoObject(kDemoLottoSellerSlot, MapTriggerArea, kDemoLottoSellerX, kDemoLottoSellerY, 1, "彩票商",
                               {kDemoLottoSellerEvent}));
  texts.push_back({kDemoLottoSellerText, "彩票商：乐透彩第7期开卖了，一组两千两，六个号码中头奖！"});
}

void AddLottoPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  const std::unique_ptr<GlyphSource> glyphs = LottoGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  const uint16_t paper = 0xEF5B, wood = 0x8A22, button = 0x5B9A, ink = 0x0841, light = 0xFFFF;
  std::vector<NamedPicture> mine = {LottoPanel("lote06", 570, 449, paper), LottoPanel("lote03", 110, 20, light),
                                    LottoPanel("add005", 238, 210, wood)};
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
  for (NamedPicture& p : mine) {
    bool taken = false;
    for (const NamedPicture& q : pictures) taken = taken || q.name == p.name;
    if (!taken) pictures.push_back(std::move(p));
  }
}

}  // namespace databuilder
