/*
 * Paints one 800 x 600 page for each news topic page and adds it to an archive writer as JPEG. The
 * private page list drives both the painting and the list of names, so the two agree in content
 * and order.
 */
#include "demo_news_pages.h"

#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "pictures.h"
#include "widget_pictures.h"
#include "windows/gk_newinfoform.h"

namespace databuilder {

namespace {

constexpr int32_t kPageW = 800;
constexpr int32_t kPageH = 600;

// The topics' pages in the window's own naming.
struct NewsPage {
  int32_t Topic;
  int32_t Page;
};

std::vector<NewsPage> Pages() {
  std::vector<NewsPage> out;
  for (int32_t topic = 0; topic < Tgk_NewInfoForm::TopicCount; ++topic) {
    // Topic 2 has three pages and the others one, so there are two more pages than topics.
    const int32_t pages = topic == 2 ? 3 : 1;
    for (int32_t page = 0; page < pages; ++page) out.push_back({topic, page});
  }
  return out;
}

// Our own notes for the demo: what each page is about.
const char* const kNotes[Tgk_NewInfoForm::TopicCount] = {
    "请妥善保管帐号与密码", "按空白键进入，点选角色开始游戏", "演武村的门派各有所长",
    "武功介面：勾选要用的武功",   "装备介面：拖放物品穿戴",           "指令介面：六个分页的指令",
    "系统介面：系统选单与设定",   "向师父学习武功",                   "生活技能：采集与制作",
    "安全交易：双方确认后成交",   "商店买卖：右键一次买卖一件",       "物品拍卖：拍卖频道公告",
    "组织说明：创立与管理组织"};

}  // namespace

// Gives the base names alone; the twins ending in "s" that AddDemoNewsPages also stores are not
// listed.
std::vector<std::string> DemoNewsPageNames() {
  std::vector<std::string> out;
  for (const NewsPage& p : Pages()) out.push_back(Tgk_NewInfoForm::PageName(p.Topic, p.Page, false));
  return out;
}

void AddDemoNewsPages(MrgWriter& screens, const std::string& fontFile) {
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  const LabelPainter painter(*glyphs);
  for (const NewsPage& page : Pages()) {
    const std::string name = Tgk_NewInfoForm::PageName(page.Topic, page.Page, false);
    NamedPicture p = Filled(name, kPageW, kPageH, Rgb(235, 225, 195));
    Bevel(p, 20, 20, kPageW - 20, kPageH - 20, Rgb(235, 225, 195), true);
    painter.DrawCentred(p, Rect{0, 60, kPageW, 80}, NewsTopicNames[page.Topic], Rgb(120, 30, 20));
    painter.DrawCentred(p, Rect{0, 140, kPageW, 160}, kNotes[page.Topic], Rgb(20, 20, 20));
    // Pages count from 0 inside and from 1 for the reader, so page 0 shows 第1页.
    const std::string footer = "第" + std::to_string(page.Page + 1) + "页  " + name + "  点一下翻页";
    painter.DrawCentred(p, Rect{0, 520, kPageW, 540}, footer, Rgb(60, 60, 120));
    std::vector<uint8_t> bgr(static_cast<size_t>(p.width) * p.height * 3);
    for (size_t i = 0; i < p.pixels.size(); ++i) {
      const uint16_t c = p.pixels[i];
      // Expands 5-6-5 pixels to blue, green, red bytes, leaving the low bits 0: a full red of 31
      // becomes 248.
      bgr[i * 3 + 0] = static_cast<uint8_t>((c & 0x1F) << 3);
      bgr[i * 3 + 1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
      bgr[i * 3 + 2] = static_cast<uint8_t>(((c >> 11) & 0x1F) << 3);
    }
    const std::vector<uint8_t> jpeg = EncodeJpeg(p.width, p.height, 3, bgr, 70);
    screens.Add(name, jpeg);
    // The same encoded bytes are stored under both names, so the picture is compressed just once.
    screens.Add(name + "s", jpeg);
  }
}

}  // namespace databuilder
