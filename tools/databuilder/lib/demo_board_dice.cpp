/*
 * Paints the go and five-in-a-row boards, the dice house's table and the team dice table, and adds
 * the keeper who leads players to the two dice games. The picture writer fills four archives in
 * memory through one shared painter, and merges them into the game's files only after all are
 * painted. The keeper function is separate and touches no files: it appends events, a map object
 * and texts that refer to each other by number, so their order and numbering must stay in step.
 */
#include "demo_board_dice.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "widget_pictures.h"

namespace databuilder {

namespace {

constexpr uint16_t kBdInk = Rgb(250, 240, 210);
constexpr uint16_t kBdDark = Rgb(20, 20, 24);
constexpr uint16_t kBdWood = Rgb(150, 100, 50);

// Tests each pixel's centre against the circle, so a centre on a half (9.5) gives an odd width and
// a whole one (26) an even width. The loop reaches one pixel beyond the radius to make up for the
// cast's rounding. Nothing is clipped here; the discs drawn below all fit their pictures.
void BdDisc(NamedPicture& p, double cx, double cy, double r, uint16_t c) {
  for (int32_t y = static_cast<int32_t>(cy - r) - 1; y <= static_cast<int32_t>(cy + r) + 1; ++y)
    for (int32_t x = static_cast<int32_t>(cx - r) - 1; x <= static_cast<int32_t>(cx + r) + 1; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) Box(p, x, y, x + 1, y + 1, c);
    }
}

// Keeps an archive and the list of its entry names in step, since the merge at the end takes both.
// New kinds of entry should go through Add too, or their names would be absent from that list.
struct BdArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  void Sheet(const NamedPicture& p) { Add(p.name, PaletteSheetEntry(p.width, p.height, p.pixels)); }
  // JPEG does not keep colours exact, so it suits the fully painted table background; pictures
  // that leave colour 0 around their shape go through Sheet.
  void Jpeg(const NamedPicture& p) { Add(p.name, JpegEntry(p.width, p.height, p.pixels)); }
  void Add(const std::string& name, std::vector<uint8_t> bytes) {
    names.push_back(name);
    writer.Add(name, std::move(bytes));
  }
};

std::unique_ptr<GlyphSource> BdGlyphs(const std::string& fontFile) {
  // An empty path, a missing file and a font that fails to load with a standard exception all end
  // at the pattern glyphs below, so the pictures still get written without a font.
  try {
    if (!fontFile.empty() && std::filesystem::exists(fontFile)) return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  } catch (const std::exception&) {
  }
  return std::make_unique<PatternGlyphSource>(0);
}

// A button of frames side by side (normal, pressed), each with the word.
NamedPicture BdStrip(const std::string& name, int32_t w, int32_t h, int32_t frames, const std::string& word,
                     uint16_t face, const LabelPainter& painter) {
  NamedPicture p = Filled(name, w * frames, h, 0);
  for (int32_t f = 0; f < frames; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, face, f > 0);
    // The word's box moves by the frame number in both directions, so the pressed frame's word
    // sits one pixel lower and further right: with a width of 86 it starts at (87, 1) instead of
    // (86, 0).
    painter.DrawCentred(p, Rect{f * w + f, f, f * w + w + f, h + f}, word, kBdInk);
  }
  return p;
}

// The board drawn at (263, 0): point (x, y) has its centre at
// (32 + 21x, 55 + 21y) of the picture.
NamedPicture Board(const char* name, uint16_t wood, const std::string& title, const LabelPainter& painter) {
  NamedPicture b = Filled(name, 537, 487, Rgb(40, 30, 20));
  Box(b, 12, 35, 433, 456, wood);
  // Nineteen lines each way, 21 pixels apart, from (32, 55) to (410, 433). Box leaves out its
  // right and bottom edges, so the + 1 is what carries the lines onto the last crossing's pixel.
  for (int32_t k = 0; k < 19; ++k) {
    Box(b, 32, 55 + 21 * k, 32 + 21 * 18 + 1, 56 + 21 * k, kBdDark);
    Box(b, 32 + 21 * k, 55, 33 + 21 * k, 55 + 21 * 18 + 1, kBdDark);
  }
  // The nine marked points. The added half puts the disc's centre in the middle of the line's
  // pixel: point 3 is column 95, and the disc covers columns 92 to 98 evenly.
  for (int32_t sx : {3, 9, 15})
    for (int32_t sy : {3, 9, 15}) BdDisc(b, 32.5 + 21 * sx, 55.5 + 21 * sy, 3, kBdDark);
  painter.DrawCentred(b, Rect{12, 5, 433, 30}, title, kBdInk);
  return b;
}

void AddBoards(BdArchive& game4, const LabelPainter& painter) {
  game4.Sheet(Board("BWBG1", Rgb(220, 180, 110), "围棋", painter));
  game4.Sheet(Board("BWBG2", Rgb(200, 170, 120), "五子棋", painter));
  NamedPicture marker = Filled("BWSel", 24, 24, 0);
  // Two nested outlines, each one pixel thick, make a border of two pixels; the middle keeps
  // colour 0.
  for (int32_t k = 0; k < 2; ++k) {
    Box(marker, k, k, 24 - k, k + 1, Rgb(250, 60, 60));
    Box(marker, k, 23 - k, 24 - k, 24 - k, Rgb(250, 60, 60));
    Box(marker, k, k, k + 1, 24 - k, Rgb(250, 60, 60));
    Box(marker, 23 - k, k, 24 - k, 24 - k, Rgb(250, 60, 60));
  }
  game4.Sheet(marker);
  // Black on the left, white on the right. The black is the board's dark
  // ink: a black of 0 would be the key colour, and only the shine would show.
  NamedPicture stones = Filled("BWChess", 38, 19, 0);
  // Radius 9 about 9.5 fills columns 0 to 18, the whole left frame; the white stone about 28.5
  // fills 19 to 37. A larger radius would spill into the neighbouring stone.
  BdDisc(stones, 9.5, 9.5, 9, kBdDark);
  BdDisc(stones, 7, 7, 2, Rgb(90, 90, 90));
  BdDisc(stones, 28.5, 9.5, 9, Rgb(230, 230, 230));
  BdDisc(stones, 28.5, 9.5, 7, Rgb(250, 250, 250));
  game4.Sheet(stones);
  // The same pixels are stored under both names, here and for the next button.
  for (const char* n : {"BWHand", "BWHands"}) game4.Sheet(BdStrip(n, 86, 48, 2, "虚手", Rgb(60, 90, 140), painter));
  for (const char* n : {"BWStop", "BWStops"}) game4.Sheet(BdStrip(n, 86, 48, 2, "中止", Rgb(120, 90, 40), painter));
}

// One betting place: its rectangle in pixels of the 800 x 600 table, and what a stake of 1 pays.
struct BdArea {
  int32_t l, t, r, b, odds;
};
// The position in this array is the place's number, which BdPlaceName and the colour test at 22
// rely on, so rows must not be reordered. The sums' odds are symmetric: place 1 (sum 4) and place
// 14 (sum 17) both pay 60.
constexpr BdArea kBdAreas[26] = {
    {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60}, {393, 162, 457, 198, 30}, {460, 162, 524, 198, 20},
    {248, 202, 313, 241, 12},  {320, 202, 385, 241, 8},  {395, 202, 460, 241, 7},  {464, 202, 529, 241, 7},
    {242, 245, 313, 287, 7},   {316, 245, 387, 287, 7},  {392, 245, 463, 287, 8},  {466, 245, 537, 287, 12},
    {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30}, {392, 292, 463, 338, 60}, {469, 292, 540, 338, 200},
    {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200}, {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200},
    {472, 342, 543, 390, 200}, {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},  {170, 245, 230, 338, 1},
    {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1},
};

// What a place of the house table pays on, as the demo server throws:
// places 0..15 the sums 3..18, 16..21 three of a face, 22..25 small, odd,
// big and even (no triple).
std::string BdPlaceName(int32_t i) {
  static const char* const kEvenMoney[4] = {"小", "单", "大", "双"};
  if (i < 16) return std::to_string(i + 3) + "点";
  // Places 16 to 21 become the faces 1 to 6.
  if (i < 22) return "豹子" + std::to_string(i - 15);
  // Valid up to place 25 only; a larger number would read past the four words.
  return kEvenMoney[i - 22];
}

void AddHouseTable(BdArchive& background, BdArchive& gamble1, const LabelPainter& painter) {
  // The places of the table, each with what it pays on and its odds.
  for (const char* name : {"DiceBG", "DiceBG1s"}) {
    NamedPicture felt = Filled(name, 800, 600, Rgb(20, 90, 50));
    Box(felt, 0, 0, 800, 40, Rgb(90, 50, 20));
    Box(felt, 0, 560, 800, 600, Rgb(90, 50, 20));
    painter.DrawCentred(felt, Rect{0, 10, 800, 30}, "骰宝  押中者按倍率赔付", kBdInk);
    for (int32_t i = 0; i < 26; ++i) {
      const BdArea& a = kBdAreas[i];
      // The full rectangle in gold, then a smaller one inset by 2 on top, leaves a gold rim; the
      // places from 22 on are red inside.
      Box(felt, a.l, a.t, a.r, a.b, Rgb(200, 180, 90));
      Box(felt, a.l + 2, a.t + 2, a.r - 2, a.b - 2, i >= 22 ? Rgb(120, 30, 30) : Rgb(30, 110, 60));
      // The two label boxes overlap by 8 rows to bring the lines closer. For place 0 (rows 162 to
      // 198, middle 180) the name is centred in 162 to 184 and the odds in 176 to 198, 14 rows
      // apart.
      painter.DrawCentred(felt, Rect{a.l, a.t, a.r, (a.t + a.b) / 2 + 4}, BdPlaceName(i), kBdInk);
      painter.DrawCentred(felt, Rect{a.l, (a.t + a.b) / 2 - 4, a.r, a.b}, "1赔" + std::to_string(a.odds), kBdInk);
    }
    painter.DrawCentred(felt, Rect{640, 225, 780, 250}, "金钱", kBdInk);
    painter.DrawCentred(felt, Rect{640, 314, 780, 339}, "下注", kBdInk);
    background.Jpeg(felt);
  }
  // Pip positions on a 3 x 3 grid; times 7 they give 7, 14 and 21 on the 28-pixel face. Row v - 1
  // lists v pips and the rest are zeros, which the loop never reaches because it stops at v.
  static constexpr int kPips[6][6][2] = {{{2, 2}},
                                         {{1, 1}, {3, 3}},
                                         {{1, 1}, {2, 2}, {3, 3}},
                                         {{1, 1}, {1, 3}, {3, 1}, {3, 3}},
                                         {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}},
                                         {{1, 1}, {1, 2}, {1, 3}, {3, 1}, {3, 2}, {3, 3}}};
  for (int v = 1; v <= 6; ++v) {
    NamedPicture face = Filled("Dice" + std::to_string(v), 28, 28, 0);
    Bevel(face, 0, 0, 28, 28, Rgb(250, 250, 245), false);
    for (int k = 0; k < v; ++k)
      BdDisc(face, 7 * kPips[v - 1][k][0], 7 * kPips[v - 1][k][1], 2.5, v == 1 || v == 4 ? Rgb(200, 30, 30) : kBdDark);
    gamble1.Sheet(face);
  }
  // Draws the cup row by row, widening from a half width of 30 at the top to 59 at the foot. The
  // tilt shifts the top row in full and fades to nothing at the bottom, so the cup leans while its
  // foot stays in place.
  const auto cup = [](const std::string& name, double tilt) {
    NamedPicture c = Filled(name, 130, 110, 0);
    for (int32_t y = 0; y < 110; ++y) {
      const int32_t half = 30 + y * 30 / 110;
      const int32_t mid = 65 + static_cast<int32_t>(tilt * (110 - y) / 110);
      Box(c, mid - half, y, mid + half, y + 1, y < 12 ? Rgb(170, 100, 50) : Rgb(130, 70, 30));
    }
    return c;
  };
  gamble1.Sheet(cup("Cup", 0));
  // Six steps of about 60 degrees make one full swing: the top row moves 10 pixels right in frames
  // 1 and 2, stands upright in 3, moves 10 left in 4 and 5, and is upright again in 6, so the
  // frames can repeat without a jump.
  for (int k = 1; k <= 6; ++k) gamble1.Sheet(cup("Cup" + std::to_string(k), 12 * std::sin(k * 1.05)));
  NamedPicture base = Filled("CupBase", 150, 70, 0);
  BdDisc(base, 75, 35, 34, Rgb(230, 220, 190));
  // The slab covers the disc from row 30 down, leaving only its upper part as a dome.
  Box(base, 0, 30, 150, 70, Rgb(230, 220, 190));
  gamble1.Sheet(base);
  NamedPicture chip = Filled("5o", 52, 40, 0);
  BdDisc(chip, 26, 20, 17, Rgb(230, 190, 40));
  BdDisc(chip, 26, 20, 12, Rgb(200, 40, 40));
  gamble1.Sheet(chip);
  const auto button = [&painter, &gamble1](const char* name, const char* word, bool down) {
    NamedPicture b = Filled(name, 138, 43, 0);
    Bevel(b, 0, 0, 138, 43, down ? Rgb(100, 60, 30) : kBdWood, down);
    // Moving just the left and top edges by 2 shifts the centred word by 1 pixel when the button
    // is down.
    painter.DrawCentred(b, Rect{down ? 2 : 0, down ? 2 : 0, 138, 43}, word, kBdInk);
    gamble1.Sheet(b);
  };
  // The suffixes cross over: "a" and "bs" are the raised faces, "b" and "as" the pressed ones. The
  // team table's buttons differ, with the digit alone deciding.
  button("BtnDice1a", "掷骰子", false);
  button("BtnDice1bs", "掷骰子", false);
  button("BtnDice1b", "掷骰子", true);
  button("BtnDice1as", "掷骰子", true);
  button("BtnDice2a", "重复下注", false);
  button("BtnDice2bs", "重复下注", false);
  button("BtnDice2b", "重复下注", true);
  button("BtnDice2as", "重复下注", true);
}

void AddTeamTable(BdArchive& gamble2, const LabelPainter& painter) {
  const auto button = [&painter, &gamble2](const char* name, const char* word, bool down) {
    NamedPicture b = Filled(name, 138, 43, 0);
    Bevel(b, 0, 0, 138, 43, down ? Rgb(100, 60, 30) : kBdWood, down);
    painter.DrawCentred(b, Rect{down ? 2 : 0, down ? 2 : 0, 138, 43}, word, kBdInk);
    gamble2.Sheet(b);
  };
  button("Con1", "确认赌注", false);
  button("Con1s", "确认赌注", false);
  button("Con2", "确认赌注", true);
  button("Con2s", "确认赌注", true);
  const char* const labels[3][3] = {{"Bet", "Bets", "赌注"}, {"Total", "Totals", "总额"}, {"Money", "Moneys", "金钱"}};
  // The first two strings are entry names that receive the same picture, the third is the word on
  // it.
  for (const auto& l : labels)
    for (int k = 0; k < 2; ++k) {
      NamedPicture p = Filled(l[k], 120, 26, 0);
      Bevel(p, 0, 0, 120, 26, Rgb(90, 60, 30), false);
      painter.DrawCentred(p, Rect{0, 0, 120, 26}, l[2], kBdInk);
      gamble2.Sheet(p);
    }
  NamedPicture space = Filled("Space", 150, 34, 0);
  Bevel(space, 0, 0, 150, 34, Rgb(30, 30, 30), true);
  gamble2.Sheet(space);
}

}  // namespace

void WriteDemoBoardDicePictures(const std::filesystem::path& dir, const std::string& fontFile) {
  // The glyph source is held here so that it outlives the painter and all the drawing done with
  // it.
  const auto glyphs = BdGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  BdArchive game4, background, gamble1, gamble2;
  AddBoards(game4, painter);
  AddHouseTable(background, gamble1, painter);
  AddTeamTable(gamble2, painter);
  // The action games also write to this archive; merging adds these entries to what the file
  // already holds.
  MergeGameArchive(dir, "pic\\MirGame4.mrg", game4.writer, game4.names);
  MergeGameArchive(dir, "pic\\GambleBG.mrg", background.writer, background.names);
  MergeGameArchive(dir, "pic\\Gamble1.mrg", gamble1.writer, gamble1.names);
  MergeGameArchive(dir, "pic\\Gamble2.mrg", gamble2.writer, gamble2.names);
}

void AddDemoDiceKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  // Events are found by their position in the pack. The padding puts the question at its constant,
  // and the house event is appended right after it without a number of its own, so the calls must
  // keep this order.
  PadDemoEvents(pack, kDemoDiceKeeperEvent);
  const int32_t t = kDemoDiceKeeperText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  // Each pair joins an answer's text to the event it starts: text t + 1 leads to the house table,
  // t + 2 to the team table.
  question.Pairs.push_back({t + 1, kDemoHouseDiceEvent});
  question.Pairs.push_back({t + 2, kDemoTeamDiceEvent});
  AddDemoEffectEvent(pack, question);
  // The house table: the client asks the server for it (7D 01); the effect
  // ends when the table is left.
  TTev_Effect house;
  house.Type = 25;
  AddDemoEffectEvent(pack, house);
  // The team table: a server condition makes the client report the event,
  // and the server forms the group's table.
  AddDemoServerEvent(pack, kDemoTeamDiceEvent, t + 3);
  // Talking to the keeper starts at the question event; the two game events are reached only
  // through its answers here.
  objects.push_back(DemoDistrictObject(kDemoDiceKeeperSlot, MapNpcObject, kDemoDiceKeeperId, "骰子庄家", {kDemoDiceKeeperEvent}));
  // The texts take four numbers in a row from t, which no other demo text may use; t + 3 belongs
  // to the team event, not to the question.
  texts.push_back({t, "骰子庄家：买定离手！跟庄家赌，还是跟队友赌？"});
  texts.push_back({t + 1, "押骰宝(跟庄家)"});
  texts.push_back({t + 2, "队伍掷骰(跟队友)"});
  texts.push_back({t + 3, "骰子庄家：叫上你的队友，开局！"});
}

}  // namespace databuilder
