#include "demo_item_services.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

const uint16_t kSvcInk = Rgb(250, 240, 210);
const uint16_t kSvcPanel = Rgb(52, 60, 88);
const uint16_t kSvcWell = Rgb(24, 28, 44);
const uint16_t kSvcPaper = Rgb(240, 234, 212);
const uint16_t kSvcGold = Rgb(120, 96, 40);
const uint16_t kListWell = Rgb(10, 12, 26);
const uint16_t kListBand = Rgb(18, 22, 40);
// Under the trade window's red (0xF800) numbers: near black, on which that
// red reads best.
const uint16_t kTradeNumberWell = Rgb(8, 8, 12);

void AddSvcPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  // Archive names compare without case ("Saf001" is "saf001").
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture ServicePanel(const std::string& name, int32_t w, int32_t h, const char* title, const LabelPainter& painter) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, kSvcPanel, false);
  if (title != nullptr) painter.Draw(p, 24, 12, title, kSvcInk);
  return p;
}

// A 2-frame strip (normal, pressed) with a word centred in each frame.
NamedPicture SvcWordStrip(const std::string& name, int32_t w, int32_t h, const std::string& word,
                       const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kSvcGold : kSvcWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kSvcInk);
  }
  return p;
}

void Wells(NamedPicture& p, int32_t x, int32_t y, int32_t columns, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      Bevel(p, x + 40 * c, y + 40 * r, x + 40 * c + 38, y + 40 * r + 38, kSvcWell, true);
}

}  // namespace

NamedPicture ListPanelPicture() {
  NamedPicture p = Filled("get003", 411, 368, 0);
  Bevel(p, 0, 0, 411, 368, kSvcPanel, false);
  // The heading band, the rows' well (with the page and scroll buttons'
  // column on its right) and the buttons' band.
  Bevel(p, 10, 10, 401, 42, kListBand, true);
  Bevel(p, 10, 42, 401, 322, kListWell, true);
  Bevel(p, 10, 322, 401, 358, kListBand, true);
  return p;
}

namespace {

void AddServicePictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The list panel: the bank's withdrawal list, the composing window, the
  // tool-group exchange, the storage, medicine-box and faction-store lists
  // and the job lists all stand on this one picture, each with its own
  // texts. Their rows are white, the composing window's products pure red,
  // the headings yellow, orange, teal or green, drawn from the top band
  // down to the bottom band: everything inside the rim is a near-black well,
  // the darkest ground pure red reads on that still carries white.
  AddSvcPicture(out, ListPanelPicture());
  NamedPicture storage = ServicePanel("frm004", 523, 458, "钱庄寄放物品", painter);
  Wells(storage, 79, 162, 5, 4);
  AddSvcPicture(out, storage);
  AddSvcPicture(out, SvcWordStrip("bok002", 48, 20, "确定", painter));
  // The escort agency: the consignment window (its goods cells where the
  // inventory has them), the goods reception window and its button.
  NamedPicture consign = ServicePanel("frm004s", 523, 458, "托镖物品", painter);
  Wells(consign, 79, 162, 5, 4);
  AddSvcPicture(out, consign);
  NamedPicture goods = ServicePanel("get001", 411, 368, "领取托镖物品", painter);
  Bevel(goods, 38, 68, 358, 304, kSvcWell, true);
  AddSvcPicture(out, goods);
  AddSvcPicture(out, SvcWordStrip("get002", 50, 20, "领取", painter));
  // The mail windows: the list, the reading and the composing window (one
  // frame), their buttons, arrows and the sender's picture.
  for (const char* name : {"bok015", "bok015s"}) {
    NamedPicture list = ServicePanel(name, 400, 345, "信件列表", painter);
    // Near black under the red counts (at (77, 29) and (77, 59)) and the
    // list, whose selected row is red.
    Bevel(list, 72, 24, 140, 52, Rgb(12, 12, 16), true);
    Bevel(list, 72, 54, 140, 82, Rgb(12, 12, 16), true);
    Bevel(list, 37, 112, 362, 304, Rgb(12, 12, 16), true);
    AddSvcPicture(out, list);
  }
  for (const char* name : {"bok006", "bok006s"}) {
    NamedPicture letter = ServicePanel(name, 274, 315, nullptr, painter);
    // A pale field behind the title, which the composer and the reader
    // write in blue 0x001F; the first row stays dark for the reader's white
    // sender.
    Bevel(letter, 86, 60, 250, 86, Rgb(225, 215, 185), true);
    Bevel(letter, 30, 99, 248, 256, kSvcWell, true);
    AddSvcPicture(out, letter);
  }
  // The sender's picture: the reader draws it opaque at (27, 30) over its
  // sender and title labels, which start at x 91, so it ends before them.
  for (const char* name : {"bok008", "bok008s"}) {
    NamedPicture face = Filled(name, kLetterPictureWidth, 52, 0);
    Bevel(face, 0, 0, kLetterPictureWidth, 52, kSvcGold, false);
    AddSvcPicture(out, face);
  }
  const std::pair<const char*, const char*> mailWords[] = {
      {"bok001s", "回信"}, {"bok002s", "关闭"}, {"bok007", "寄出"},  {"bok007s", "寄出"}, {"bok009", "回信"},
      {"bok009s", "回信"}, {"bok010", "删除"}, {"bok010s", "删除"}, {"bok011", "写信"}, {"bok011s", "写信"},
      {"bok001", "回信"},  {"rea001", "存档"}, {"rea001s", "存档"}};
  for (const auto& [name, word] : mailWords) AddSvcPicture(out, SvcWordStrip(name, 48, 20, word, painter));
  for (const char* name : {"bok003", "bok004"}) AddSvcPicture(out, SvcWordStrip(name, 12, 12, "", painter));
  AddSvcPicture(out, Filled("bok005", 10, 10, kSvcGold));
  // The auction house and its chooser.
  for (const char* name : {"Frm008", "Frm008s"}) {
    NamedPicture hall = ServicePanel(name, 800, 548, "拍卖场", painter);
    for (int i = 0; i < 4; ++i) {
      Bevel(hall, 105 + 167 * i, 90, 265 + 167 * i, 410, kSvcWell, true);
      painter.Draw(hall, 113 + 167 * i, 60, std::string("第") + (i == 0 ? "一" : i == 1 ? "二" : i == 2 ? "三" : "四") + "频道", kSvcInk);
    }
    AddSvcPicture(out, hall);
  }
  for (const char* name : {"saf003", "saf003s"}) AddSvcPicture(out, SvcWordStrip(name, 60, 24, "喊价", painter));
  for (const char* name : {"saf004", "saf004s"}) AddSvcPicture(out, SvcWordStrip(name, 60, 24, "拍卖", painter));
  AddSvcPicture(out, SvcWordStrip("saf001", 56, 30, "确定", painter));
  AddSvcPicture(out, SvcWordStrip("saf002", 56, 30, "取消", painter));
  NamedPicture chooser = ServicePanel("ivt001", 549, 435, "选择拍卖物品", painter);
  Wells(chooser, 66, 210, 5, 4);
  Wells(chooser, 320, 80, 4, 6);
  AddSvcPicture(out, chooser);
  AddSvcPicture(out, ServicePanel("add012", 330, 180, nullptr, painter));
  // The safe-trade window: the inventory cells (5 x 4 from (56, 134)) and
  // the two offers (2 x 6 from (295, 79) and (404, 79)) on wells; its red
  // money texts (window (162, 341), (305, 335), (415, 335)) and, on the
  // number boxes, the points and coins read on near black.
  for (const char* name : {"frm005", "frm005s"}) {
    NamedPicture trade = ServicePanel(name, 549, 433, "安全交易", painter);
    Wells(trade, 56, 134, 5, 4);
    Wells(trade, 295, 79, 2, 6);
    Wells(trade, 404, 79, 2, 6);
    for (const Rect& box : {Rect{157, 337, 255, 361}, Rect{300, 331, 368, 355}, Rect{410, 331, 500, 355}})
      Bevel(trade, box.left, box.top, box.right, box.bottom, kTradeNumberWell, true);
    AddSvcPicture(out, trade);
  }
  NamedPicture numbers = Filled("NumBx", 66, 24, kTradeNumberWell);
  AddSvcPicture(out, numbers);
  for (const char* name : {"sil001", "sil001s"}) AddSvcPicture(out, SvcWordStrip(name, 38, 23, "金钱", painter));
  for (const char* name : {"TrainP", "TrainP_s"}) AddSvcPicture(out, SvcWordStrip(name, 76, 23, "修练点数", painter));
  for (const char* name : {"Wyl_Coin", "Wyl_Coins"}) AddSvcPicture(out, SvcWordStrip(name, 76, 23, "娱乐币", painter));
  // The item mall.
  NamedPicture mall = ServicePanel("WylF001", 800, 600, "商城", painter);
  Wells(mall, 28, 417, 5, 4);
  // The page count is written in dark purple: on a pale plate.
  Bevel(mall, 316, 535, 388, 560, kSvcPaper, true);
  AddSvcPicture(out, mall);
  AddSvcPicture(out, ServicePanel("WylF002", 350, 360, "公告", painter));
  AddSvcPicture(out, ServicePanel("WylF003", 110, 180, "推荐", painter));
  AddSvcPicture(out, ServicePanel("WylF004", 331, 43, nullptr, painter));
  // The keeper stands right of the bulletin bars, which reach x 645 of the
  // window: the picture's first 45 columns are left clear.
  NamedPicture keeper = Filled("WylSman", 150, 200, 0);
  const NamedPicture keeperPanel = ServicePanel("WylSman", 105, 200, "掌柜", painter);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 105; ++x)
      keeper.pixels[static_cast<size_t>(y) * 150 + 45 + x] = keeperPanel.pixels[static_cast<size_t>(y) * 105 + x];
  AddSvcPicture(out, keeper);
  AddSvcPicture(out, SvcWordStrip("WylB001", 102, 28, "购买", painter));
  AddSvcPicture(out, SvcWordStrip("WylB002", 102, 28, "清除", painter));
  AddSvcPicture(out, SvcWordStrip("WylB003", 74, 23, "公告", painter));
  for (int t = 4; t <= 7; ++t) AddSvcPicture(out, SvcWordStrip("WylB00" + std::to_string(t), 74, 23, "商品", painter));
  AddSvcPicture(out, SvcWordStrip("WylB008", 86, 18, "放入", painter));
  AddSvcPicture(out, SvcWordStrip("WylB009U", 20, 18, "上", painter));
  AddSvcPicture(out, SvcWordStrip("WylB009D", 20, 18, "下", painter));
  AddSvcPicture(out, SvcWordStrip("WylB010L", 20, 18, "左", painter));
  AddSvcPicture(out, SvcWordStrip("WylB010R", 20, 18, "右", painter));
  // The shark window's item scroller buttons.
  AddSvcPicture(out, SvcWordStrip("WylB017U", 20, 18, "上", painter));
  AddSvcPicture(out, SvcWordStrip("WylB017D", 20, 18, "下", painter));
  // The treasure box, which the item-and-stone windows share (the inlay of
  // modes 1 to 3, the weapon attribute upgrade, the necklace upgrade): their
  // two one-cell slots lie at (110, 322) and (204, 322) on it, so its wells
  // are there (the treasure box covers them with its own panel).
  NamedPicture box = ServicePanel("psn001", 383, 460, nullptr, painter);
  Wells(box, 110, 322, 1, 1);
  Wells(box, 204, 322, 1, 1);
  AddSvcPicture(out, box);
  // The stone strengthening's panel (the inlay of mode 4); its slots draw
  // their own cells.
  AddSvcPicture(out, ServicePanel("Suit001", 402, 500, nullptr, painter));
  // The OK button of those windows.
  AddSvcPicture(out, SvcWordStrip("famark24", 70, 30, "确定", painter));
  // The repair window's hint box, whose hint is drawn in blue (31): a pale
  // sheet.
  NamedPicture hintBox = Filled("advskl04", 150, 170, kSvcPaper);
  Bevel(hintBox, 0, 0, 150, 170, kSvcPaper, true);
  AddSvcPicture(out, hintBox);
  // The item grids' ground, shared by grids of 5 columns x 4 rows (the
  // inventory's build) and of 4 x 5 (the bag, the treasure box): one plain
  // sunken sheet under either, since wells drawn for one layout put the
  // other's items beside them.
  NamedPicture grid = Filled("market03", kItemGridGround, kItemGridGround, kSvcWell);
  Bevel(grid, 0, 0, kItemGridGround, kItemGridGround, kSvcWell, true);
  AddSvcPicture(out, grid);
}

}  // namespace

std::string MallBulletinFileText(const std::vector<MallBulletinSpec>& bulletins) {
  std::string text = "公告项目\r\n";
  for (const MallBulletinSpec& b : bulletins) text += "1\t" + b.title + "\t" + b.text + "\r\n";
  return text;
}

std::vector<MallBulletinSpec> DemoMallBulletins() {
  return {{"商城开张", "本商城今日开张，各式丹药与兵器一律以游戏点数购买，欢迎各位少侠光临。"},
          {"八折优待", "身上带有商城八折优待卷者，结帐时可选择使用，即享八折优惠。"}};
}

void WriteDemoMallBulletin(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  std::ofstream out(dir / "dat" / "WylBulletin.dat", std::ios::binary);
  out << MallBulletinFileText(DemoMallBulletins());
}

Command MallBulletinCommand() {
  return {"bulletin", "bulletin OUTFILE TITLE TEXT [TITLE TEXT...]  (the item mall's bulletin file; texts as GBK bytes)",
          [](int argc, char** argv) {
            if (argc < 3 || argc % 2 == 0) {
              std::fputs("usage: databuilder bulletin OUTFILE TITLE TEXT [TITLE TEXT...]\n", stderr);
              return 2;
            }
            std::vector<MallBulletinSpec> bulletins;
            for (int i = 1; i + 1 < argc; i += 2) bulletins.push_back({argv[i], argv[i + 1]});
            std::ofstream out(argv[0], std::ios::binary);
            out << MallBulletinFileText(bulletins);
            if (!out) {
              std::fprintf(stderr, "bulletin: cannot write %s\n", argv[0]);
              return 1;
            }
            return 0;
          }};
}

void AddItemServicePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddServicePictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddServicePictures(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
