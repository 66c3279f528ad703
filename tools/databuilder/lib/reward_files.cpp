/*
 * Turns exchange recipes, card sets and card milestones into their data files, and supplies the
 * demo content that goes with them: item records, carried items and window pictures. Each writer
 * starts from the same counted header and appends fixed-layout records. The Standard functions are
 * the single source of the demo rows, and AddRewardItems reads the card sets again to make one
 * item for each card. Item ids tie the parts together, so an id changed in a recipe or set must
 * also be followed in the item and carried lists.
 */
#include "reward_files.h"
#include "le_bytes.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"

namespace databuilder {

namespace {

// Two zero bytes, then the record count in 16 bits. The limit is checked first because the cast
// would wrap: 65536 records would be announced as 0.
std::vector<uint8_t> Header(size_t count) {
  if (count > 65535) throw std::invalid_argument("more than 65535 records");
  std::vector<uint8_t> out{0, 0};
  PutU16(out, static_cast<uint16_t>(count));
  return out;
}
// A length byte and the text in a field of size bytes (zero filled).
void PutShortText(uint8_t* rec, size_t at, size_t size, const std::string& text) {
  // One byte of the field goes to the length, so a field of 6 bytes holds at most 5 bytes of text,
  // such as "16101". The size is in bytes, and a Chinese character in UTF-8 takes three. The rest
  // of the field keeps what the caller put there, which is why records start out zeroed.
  if (text.size() + 1 > size) throw std::invalid_argument("text too long for its field: " + text);
  rec[at] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) rec[at + 1 + i] = static_cast<uint8_t>(text[i]);
}

}  // namespace

std::vector<uint8_t> WriteExchangeRecipes(const std::vector<ExchangeRecipe>& recipes) {
  std::vector<uint8_t> out = Header(recipes.size());
  for (const ExchangeRecipe& r : recipes) {
    PutU16(out, r.Id);
    out.push_back(r.Tab);
    // Every condition slot is written, used or not, at 5 bytes each, and no slot count goes with
    // them. A reader finds the reward id only by knowing the number of slots; the 3-byte need
    // slots below work the same way.
    for (const ExchangeCondition& c : r.Conditions) {
      out.push_back(c.Kind);
      PutU32(out, c.Value);
    }
    PutU16(out, r.RewardId);
    out.push_back(r.RewardCount);
    for (const ExchangeNeed& n : r.Needs) {
      PutU16(out, n.ItemId);
      out.push_back(n.Count);
    }
    PutU32(out, r.Price);
  }
  return out;
}

std::vector<uint8_t> WriteCardSets(const std::vector<CardSet>& sets) {
  using namespace card_fields;
  std::vector<uint8_t> out = Header(sets.size());
  for (const CardSet& s : sets) {
    // A fresh zeroed record for each set: the fields are placed by offset, so their order here
    // does not matter and gaps stay 0. Numbers are stored as decimal text, not as binary values.
    std::vector<uint8_t> rec(CardSet::kSize, 0);
    PutShortText(rec.data(), kIdAt, kIdSize, std::to_string(s.Id));
    PutShortText(rec.data(), kNameAt, kNameSize, s.Name);
    // Cards are numbered from 1 to 14 and element 0 is not written. An unused slot holding 0
    // becomes the one-character text "0", not an empty field.
    for (int k = 1; k <= 14; ++k)
      PutShortText(rec.data(), CardAt(k), kNumberSize, std::to_string(s.Cards[static_cast<size_t>(k)]));
    PutShortText(rec.data(), kReward1IdAt, kNumberSize, std::to_string(s.Reward1Id));
    PutShortText(rec.data(), kReward1CountAt, kNumberSize, std::to_string(s.Reward1Count));
    PutShortText(rec.data(), kReward2IdAt, kNumberSize, std::to_string(s.Reward2Id));
    PutShortText(rec.data(), kReward2CountAt, kNumberSize, std::to_string(s.Reward2Count));
    PutShortText(rec.data(), kAmountAt, kNumberSize, std::to_string(s.RewardAmount));
    PutShortText(rec.data(), kDescriptionAt, kDescriptionSize, s.Description);
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

std::vector<uint8_t> WriteCardMilestones(const std::vector<CardMilestone>& milestones) {
  std::vector<uint8_t> out = Header(milestones.size());
  for (const CardMilestone& m : milestones) {
    // The record opens with a 16-bit zero; with the fields after it each milestone takes
    // 2+2+1+2+1+2 = 10 bytes.
    PutU16(out, 0);
    PutU16(out, m.SetsNeeded);
    out.push_back(m.Bonus1Attribute);
    PutU16(out, m.Bonus1Amount);
    out.push_back(m.Bonus2Attribute);
    PutU16(out, m.Bonus2Amount);
  }
  return out;
}

// The three recipes feed one another: recipe 1 turns two 37473 into a 37435, and recipe 3 takes a
// 37435 and a 37474 to give a 37473. Recipe 2 sets no need and asks only its price of 5000. All
// three ids have item records in AddRewardItems.
std::vector<ExchangeRecipe> StandardExchangeRecipes() {
  std::vector<ExchangeRecipe> out;
  ExchangeRecipe a;
  a.Id = 1;
  a.Tab = 1;
  a.RewardId = 37435;
  a.RewardCount = 1;
  a.Needs[0] = {37473, 2};
  a.Price = 100;
  out.push_back(a);
  ExchangeRecipe b;
  b.Id = 2;
  b.Tab = 1;
  b.RewardId = 37474;
  b.RewardCount = 2;
  b.Price = 5000;
  out.push_back(b);
  ExchangeRecipe c;
  c.Id = 3;
  c.Tab = 5;
  c.Conditions[0] = {1, 10};
  c.RewardId = 37473;
  c.RewardCount = 1;
  c.Needs[0] = {37435, 1};
  c.Needs[1] = {37474, 1};
  out.push_back(c);
  return out;
}

// Slots are filled from 1 upward without gaps, and the two sets share no card. AddRewardItems adds
// an item for each filled slot, so a card listed in both sets would be added twice.
std::vector<CardSet> StandardCardSets() {
  CardSet a;
  a.Id = 1;
  a.Name = "四季卡";
  a.Cards[1] = 16101;
  a.Cards[2] = 16102;
  a.Cards[3] = 16103;
  a.Cards[4] = 16104;
  a.Reward1Id = 37435;
  a.Reward1Count = 2;
  a.RewardAmount = 10000;
  a.Description = "集齐春夏秋冬四张卡片可领取奖励";
  CardSet b;
  b.Id = 2;
  b.Name = "双星卡";
  b.Cards[1] = 16105;
  b.Cards[2] = 16106;
  b.Reward1Id = 37473;
  b.Reward1Count = 1;
  b.Description = "集齐双星两张卡片可领取奖励";
  return {a, b};
}

std::vector<CardMilestone> StandardCardMilestones() {
  // The values are positional and follow the field order of CardMilestone, so a change to that
  // struct's order changes their meaning.
  return {{1, 13, 10, 0, 0}, {2, 5, 20, 14, 50}};
}

namespace {

ItemRecord RewardItem(uint16_t id, const char* name, uint8_t kind, const char* description) {
  // Price 100, weight 1 and full value 1 are common to all reward items; only id, name, kind and
  // description vary.
  ItemRecord r{};
  r.SetPrice(100);
  r.SetName(name);
  r.SetId(id);
  r.SetKind(kind);
  r.SetWeight(1);
  r.SetFullValue(1);
  r.SetDescription(description);
  return r;
}

}  // namespace

void AddRewardItems(std::vector<ItemRecord>& items) {
  items.push_back(RewardItem(58100, "藏宝图", 20, "标有藏宝地点的地图，到了地点使用即可挖宝"));
  // Card items come from the sets themselves, so a card added to a set gets its item without a
  // change here. The name is the set's name plus the slot number: 16103 becomes "四季卡3" and 16105
  // "双星卡1". Slots holding 0 are passed over.
  for (const CardSet& set : StandardCardSets())
    for (size_t k = 1; k < set.Cards.size(); ++k)
      if (set.Cards[k] != 0)
        items.push_back(RewardItem(set.Cards[k], (set.Name + std::to_string(k)).c_str(), 44, "收集卡片，集齐一套可领取奖励"));
  items.push_back(RewardItem(37435, "红包", 20, "兑换所得的红包"));
  items.push_back(RewardItem(37473, "福袋", 20, "兑换所得的福袋"));
  items.push_back(RewardItem(37474, "宝箱", 20, "兑换所得的宝箱"));
}

namespace {

const uint16_t kCardInk = Rgb(250, 245, 225);
const uint16_t kCardWell = Rgb(20, 24, 36);

// A button's two frames side by side: raised, then pressed.
NamedPicture CardButton(const char* name, int32_t w, int32_t h, const char* word, const LabelPainter& painter) {
  // The sheet is twice the button's width: for an 80 x 30 button it is 160 x 30, with the pressed
  // frame starting at column 80. Both frames carry the same word in the same place.
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? Rgb(150, 110, 50) : kCardWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kCardInk);
  }
  return p;
}

NamedPicture CardMark(const char* name, int32_t w, int32_t h, uint16_t face, bool sunken, const char* word,
                      const LabelPainter& painter) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, face, sunken);
  // An empty word leaves a bare frame, and the painter is not used.
  if (word[0] != '\0') painter.DrawCentred(p, Rect{0, 0, w, h}, word, kCardInk);
  return p;
}

void AddAllRewardPictures(std::vector<NamedPicture>& pictures, const LabelPainter& painter) {
  const uint16_t face = Rgb(96, 78, 52), well = Rgb(30, 24, 18);
  NamedPicture bag = Filled("cwugon3", 520, 361, 0);
  // Drawing order matters on this panel: the face covers the whole picture first, then the wells
  // go over it. The pale strip further down overlaps the right grid, so it has to come after that
  // well or be painted over.
  Bevel(bag, 0, 0, 520, 361, face, false);
  Bevel(bag, 20, 115, 228, 306, well, true);   // the left grid
  Bevel(bag, 261, 115, 469, 306, well, true);  // the right grid
  Bevel(bag, 320, 45, 500, 75, well, true);    // the title
  // The window copies this strip of the right side over its rows at 85
  // and 110, where it writes "剩余空间：" near-black (0x0841): a pale strip
  // (the right grid covers the rest of it).
  Box(bag, 270, 125, 487, 150, Rgb(226, 214, 186));
  pictures.push_back(std::move(bag));
  // Near black: the set list's selected line is red 0xF800, the other
  // texts white and yellow.
  NamedPicture cards = Filled("Card_BG", 700, 500, 0);
  Bevel(cards, 0, 0, 700, 500, Rgb(18, 20, 28), false);
  painter.Draw(cards, 300, 20, "卡片收集", kCardInk);
  pictures.push_back(std::move(cards));
  // The set list's header frame at (82, 123) holds its header whole, to 状态
  // at 346 .. 378; the right frames, drawn after it at 371, leave their
  // first 12 columns see-through, so that the header's end shows.
  pictures.push_back(CardMark("Card_F1", 300, 30, Rgb(40, 50, 80), true, "", painter));
  // Both frames are drawn alike and differ only in name and width; the bevel starts at column 12,
  // so columns 0 to 11 keep the fill value 0.
  for (const auto& [name, width] : {std::pair<const char*, int32_t>{"Card_F2", 300}, {"Card_F3", 250}}) {
    NamedPicture frame = Filled(name, width, 30, 0);
    Bevel(frame, 12, 0, width, 30, Rgb(40, 50, 80), true);
    pictures.push_back(std::move(frame));
  }
  pictures.push_back(CardButton("Card_b3", 80, 30, "套卡浏览", painter));
  pictures.push_back(CardButton("Card_b4", 80, 30, "完成套组", painter));
  pictures.push_back(CardButton("Card_b5", 80, 30, "领取奖励", painter));
  pictures.push_back(CardButton("Card_b1", 34, 34, "搜寻", painter));
  pictures.push_back(CardMark("Card_R1", 40, 40, Rgb(60, 160, 70), false, "", painter));
  pictures.push_back(CardMark("Card_R2", 40, 40, Rgb(70, 70, 70), true, "", painter));
  pictures.push_back(CardMark("Card_R3", 24, 24, Rgb(180, 40, 40), false, "领", painter));
  pictures.push_back(CardMark("Card_Tk", 16, 16, Rgb(40, 140, 60), false, "√", painter));
  pictures.push_back(CardMark("Card_ic1", 36, 36, Rgb(190, 150, 40), false, "两", painter));
  pictures.push_back(CardMark("Card_br3", 70, 24, Rgb(40, 50, 80), true, "", painter));
  pictures.push_back(CardMark("Box001", 40, 40, kCardWell, true, "", painter));
}

}  // namespace

void AddRewardWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  // The two glyph sources are different types, so each branch builds its own and finishes the
  // drawing while that source is still alive.
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllRewardPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllRewardPictures(pictures, LabelPainter(glyphs));
  }
}

void AddRewardCarried(std::vector<DemoCarried>& carried) {
  // The character holds two of the four cards of set 1 and one of the two of set 2, so neither set
  // is complete at the start.
  for (uint16_t id : {58100, 16101, 16102, 16105}) carried.push_back({id, 0, 1});
}

void WriteRewardFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dat");
  // Each file's bytes are built before its write begins, so a text too long for its field throws
  // before that file is touched, though files written earlier in the sequence remain.
  WriteFileBytes(dir / "dat" / "Exchange.dat", WriteExchangeRecipes(StandardExchangeRecipes()));
  WriteFileBytes(dir / "dat" / "Qzcard1.dat", WriteCardSets(StandardCardSets()));
  WriteFileBytes(dir / "dat" / "Qzcard2.dat", WriteCardMilestones(StandardCardMilestones()));
}

Command RewardFilesCommand() {
  return {"rewardfiles",
          "rewardfiles OUTDIR  (dat\\Exchange.dat, dat\\Qzcard1.dat, dat\\Qzcard2.dat: exchange recipes, card sets)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder rewardfiles OUTDIR\n", stderr);
              return 2;
            }
            // Failures that arrive as exceptions end in status 1, and a wrong argument count in
            // status 2.
            try {
              WriteRewardFiles(argv[0]);
            } catch (const std::exception& e) {
              std::fprintf(stderr, "rewardfiles: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}

}  // namespace databuilder
