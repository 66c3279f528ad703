// Cases for the fixed id rules, the NPC merge, the constant vocabularies and
// the bit-field writer, taken from what each must do rather
// than from how it is built.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "res/const_texts.h"
#include "res/gk_cachearray.h"
#include "res/identity_check.h"
#include "res/item_groups.h"
#include "res/npc_table.h"
#include "support/bytes.h"

namespace {

// Only the mask's 16 bits and the value's 8 bits take part once shifted.
TEST(BitFieldCases, ShiftedMaskAndValueStayWithinTheWord) {
  // In the first case the mask becomes 0xFFF0 and the value 0x0FF0, so the little-endian word
  // 0xFFFF turns into 0x0FFF, stored as FF 0F, and byte 2 is not touched. In the second, offset 9
  // means byte 1 with a shift of 1: the mask becomes 6 and the value 4.
  struct Case {
    const char* what;
    std::array<uint8_t, 3> before;
    uint16_t mask;
    int offset;
    uint8_t value;
    std::array<uint8_t, 3> after;
  } cases[] = {
      {"mask bits shifted out of the word are lost", {0xFF, 0xFF, 0xFF}, 0xFFFF, 4, 0xFF, {0xFF, 0x0F, 0xFF}},
      {"offset 9 starts in byte 1", {0, 0, 0}, 0x3, 9, 0x2, {0x00, 0x04, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<uint8_t, 3> buffer = c.before;
    SetBitField(buffer, c.mask, c.offset, c.value);
    EXPECT_EQ(buffer, c.after);
  }
}

// Every range of the treasure-book map, checked at both ends and just beyond
// them, so that a mistyped row shows.
TEST(ItemGroupCases, EverySecretBookRange) {
  // Within a range the book number rises with the id, so only the first book is given: 33557 is
  // the fifth id of its range and needs 57237 + 4 = 57241.
  struct Range {
    uint16_t first, last, book;
  } ranges[] = {
      {33553, 33557, 57237}, {33624, 33635, 57242}, {33742, 33742, 57254}, {33788, 33813, 57255},
      {57701, 57701, 57001}, {57702, 57702, 57004}, {57703, 57714, 57007}, {57715, 57720, 57021},
      {57721, 57721, 57040}, {57722, 57722, 57043}, {57723, 57724, 57045}, {57725, 57726, 57048},
      {57727, 57729, 57051}, {57730, 57730, 57062}, {57731, 57732, 57065}, {57733, 57734, 57068},
      {57735, 57735, 57071}, {57736, 57736, 57074}, {57737, 57737, 57169}, {57738, 57745, 57075},
      {57746, 57748, 57084}, {57749, 57750, 57094}, {57751, 57752, 57097}, {57753, 57754, 57101},
      {57755, 57759, 57104}, {57760, 57761, 57111}, {57762, 57765, 57114}, {57766, 57768, 57119},
      {57769, 57769, 57123}, {57770, 57772, 57170}, {57773, 57777, 57124}, {57778, 57781, 57131},
      {57782, 57782, 57136}, {57783, 57783, 57138}, {57784, 57785, 57140}, {57786, 57791, 57143},
      {57792, 57792, 57150}, {57793, 57797, 57152}, {57798, 57798, 57158}, {57799, 57800, 57161},
      {57801, 57802, 57164}, {57803, 57803, 57168}, {57804, 57804, 57002}, {57805, 57806, 57005},
      {57807, 57808, 57019}, {57809, 57811, 57028}, {57812, 57812, 57033}, {57813, 57813, 57036},
      {57814, 57815, 57041}, {57816, 57816, 57044}, {57817, 57817, 57047}, {57818, 57818, 57050},
      {57819, 57819, 57064}, {57820, 57820, 57067}, {57821, 57821, 57070}, {57822, 57823, 57072},
      {57824, 57825, 57090}, {57826, 57826, 57173}, {57827, 57827, 57096}, {57828, 57828, 57103},
      {57829, 57830, 57109}, {57831, 57835, 57174}, {57836, 57836, 57129}, {57837, 57837, 57139},
      {57838, 57838, 57142}, {57839, 57839, 57149}, {57840, 57854, 57179}, {57855, 57855, 57151},
      {57856, 57856, 57157}, {57858, 57860, 57194}, {57862, 57900, 57198}
  };
  int mapped = 0;
  for (const auto& r : ranges) {
    for (uint32_t id = r.first; id <= r.last; ++id) {
      EXPECT_EQ(RequiredSecretBook(static_cast<uint16_t>(id)), r.book + (id - r.first)) << id;
      ++mapped;
    }
  }
  // This is the sum of the range lengths, so dropping a row or moving an end in the list above
  // fails even where the mapping still agrees with what is left.
  EXPECT_EQ(mapped, 242);
  // These ids lie just outside the ranges and need no book, which is answered as 0. 57857 and
  // 57861 are single-id holes between neighbouring ranges.
  for (uint16_t id : {33552, 33558, 33623, 33636, 33741, 33743, 33787, 33814, 57700, 57857, 57861, 57901})
    EXPECT_EQ(RequiredSecretBook(id), 0) << id;
}

TEST(ItemGroupCases, FactionSlotsRefusedBooksAndConventionRows) {
  // Slots count from 1 while this array counts from 0, so slot 1 is code 25 and slot 17 is code
  // 101. The lookup by code and the table by slot are both checked, as they must stay inverse to
  // each other.
  const int codes[] = {25, 36, 32, 26, 33, 21, 22, 10, 11, 12, 15, 19, 23, 27, 14, 13, 101};
  for (int slot = 1; slot <= 17; ++slot) {
    EXPECT_EQ(FactionSlotOfCode(codes[slot - 1]), slot) << codes[slot - 1];
    EXPECT_EQ(FactionCodes[static_cast<size_t>(slot)], codes[slot - 1]) << slot;
  }

  const std::set<uint16_t> refused = {57003, 57027, 57031, 57032, 57034, 57035, 57037, 57038, 57039,
                                      57055, 57056, 57057, 57058, 57059, 57060, 57087, 57088, 57089,
                                      57092, 57093, 57113, 57122, 57130, 57137, 57159, 57160, 57163};
  // The counter is wider than an id because a 16-bit one would wrap from 65535 to 0 and the loop
  // would never end.
  for (uint32_t id = 0; id <= 65535; ++id)
    EXPECT_EQ(IsFragmentExchangeRefused(static_cast<uint16_t>(id)), refused.count(static_cast<uint16_t>(id)) == 1)
        << id;

  // The rows are filled at run time, so this call must come before they are read.
  InitConventionBarredItems();
  // The empty first entry lets a row number index this array directly. Rows 17 to 19 are expected
  // to be empty, and the order of ids within a row counts in the comparison.
  const std::vector<uint16_t> rows[] = {
      {},
      {24064, 24116}, {24067, 24119}, {24069, 24121}, {24070, 24122, 24127}, {24068, 24120}, {24108, 24123},
      {24109, 24124}, {24060, 24112}, {24061, 24113}, {24062, 24114}, {24065, 24117}, {24066, 24118},
      {24063, 24115}, {24110, 24125}, {24111, 24126}, {24128, 24129}, {}, {}, {}};
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(ConventionBarredItems[static_cast<size_t>(row)], rows[row]) << row;
}

// The NPC table keeps the file order of the base list; an NPC of the second
// file takes the first place whose id is greater than its own.
TEST(NpcTableCases, MergeScansTheBaseListInFileOrder) {
  NpcRecord header;
  // The header gets arbitrary non-zero bytes, since the loader has to skip it whatever it holds.
  for (size_t i = 0; i < kNpcRecordSize; ++i) header.bytes[i] = static_cast<uint8_t>(i * 5 + 3);
  auto file = [&](std::vector<uint16_t> ids) {
    std::vector<uint8_t> bytes(header.bytes.begin(), header.bytes.end());
    for (uint16_t id : ids) {
      NpcRecord r;
      r.SetId(id);
      // The name has two bytes so that one is left even in the second file, where loading drops
      // the first.
      r.SetName("nn");
      ScrambleNpcRecord(r);
      bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    }
    return bytes;
  };
  NpcTableFiles files;
  // The base list is deliberately out of order. NPC 4 meets 5 first, which is already greater, and
  // so lands in slot 1; the 3 behind it is not considered, and the table reads 4, 5, 3.
  files.npc3 = file({5, 3});
  files.npc4 = file({4});
  LoadNpcTableFrom(files);
  ASSERT_EQ(NpcCount, 3);
  EXPECT_EQ(NpcTable[1].Id(), 4);
  EXPECT_EQ(NpcTable[2].Id(), 5);
  EXPECT_EQ(NpcTable[3].Id(), 3);
  // A search by halving would look at 5 in the middle, turn left and miss 3, so a lookup in a
  // table this small must not rely on sorted ids.
  EXPECT_EQ(FindNpcIndex(3), 3);
  EXPECT_EQ(NpcIdIndex[3], 3);
  EXPECT_EQ(FindNpcIndex(9), 0);
  // Loading with both files absent empties the global table, so these NPCs do not leak into later
  // tests.
  LoadNpcTableFrom({});
}

// The vocabularies whose every entry is fixed, entry by entry.
TEST(ConstTextCases, FixedVocabularies) {
  using Texts = std::vector<std::string>;
  struct Case {
    const char* what;
    Texts got;
    Texts want;
  };
  // Copies a table of any type or length into a vector of strings. Comparing vectors also compares
  // their lengths, so a surplus entry fails as well as a changed one.
  auto all = [](const auto& table) { return Texts(table.begin(), table.end()); };
  const Case cases[] = {
      {"life skills", all(LifeSkillNames),
       {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "炼铁", "铸剑", "农夫", "捕鱼", "厨师"}},
      {"basic skills", all(BasicSkillNames),
       {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法", "基本毒术",
        "基本医术", "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"}},
      {"ship classes", all(ShipClassNames),
       {"小艇", "快艇", "虎级战船", "龙级战船", "加差", "铁甲大战船", "幽灵快艇", "爆炸船"}},
      {"resistances", all(ResistanceNames), {"抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"}},
      {"skill marks", all(SkillMarks), {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"}},
      {"skill ranks", all(SkillRankTitles),
       {"新手", "初学者", "见习生", "学徒", "好手", "高手", "专家", "名人", "大师", "宗师"}},
      {"bonus labels", all(BonusLabels), {"攻加", "防加", "闪避加", "反击加", "爆击加"}},
      {"tokens", all(TokenNames), {"根骨令牌", "胆识令牌"}},
      {"experience tiers", all(ExperienceTierTexts),
       {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家", "适合实战5千万玩家", "适合实战1亿玩家",
        "适合实战1亿5千万玩家"}},
      {"monster kinds", all(MonsterKindNames), {"盗贼", "妖物", "黄金猪", "鬼怪"}},
      {"earthly branches", all(DoubleHourNames),
       {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"}},
      {"numerals", all(ChineseNumerals), {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"}},
      {"time units", all(TimeUnitWords), {"天", "小时", "分", "秒", "无"}},
      {"symbols", all(SymbolCharacters),
       {"，", "。", "！", "：", "；", "X", "？", "＃", "％", "＆", "＊", "※", "《", "》", "『", "』", "【", "】", "＜",
        "＞", "←", "≥"}},
      {"chat channels", all(ChatChannelNames),
       {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "客服中心"}},
      {"sect management", all(SectManagementOptions), {"位阶封号", "门派发信", "门派特赦", "物品管理"}},
      {"sect rules", all(SectRuleNames), {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"}},
      {"child menu", all(ChildMenuOptions),
       {"小孩状况", "装备物品", "贩卖物品", "练习技能", "放置物品", "更改名字", "技能列表", "购买物品", "战斗辅助",
        "保留资源", "取出物品", "更换保姆"}},
      {"pet errands", all(PetErrandSkillNames),
       {"贩卖物品技能", "购买物品技能", "寄放物品技能", "修复物品技能", "送东西技能", "寻人技能"}},
      {"storage boxes", all(StorageBoxNames), {"小型置物箱", "大型置物箱", "特大型置物箱"}},
      {"weapon crafting", all(WeaponCraftOptions),
       {"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器", "制作『剑』类武器", "制作『鞭』类武器",
        "制作『棍』类武器"}},
      {"house prices", all(HousePriceLabels), {"房屋总价", "房屋头款"}},
      {"offline practice", all(OfflinePracticeLabels), {"离线练功", "武功名称", "等级/熟练度", "※请选择一套武功"}},
      {"ancient weapons", all(AncientWeaponNotices), {"尚未装备上古武器", "尚未设定武器属性", "该属性等级已达上限"}},
      {"kill notices", all(KillNoticeNames), {"被杀公告", "杀人公告"}},
      {"past results", all(PastResultsQuery), {"查询历届成绩"}},
      {"reward words", all(RewardWords), {"恭喜获得", "个"}},
      {"confession results", all(ConfessionResults), {"删除成功", "删除失败", "加油成功", "您今日已经加油过了。"}},
      {"siege slots", all(SiegeTimeSlots),
       {"00:00°01:30", "16:00°17:30", "18:00°19:30", "20:00°21:30", "22:00°23:30"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // The fifteen basic skills take indexes 0 to 14, so index 15 is the first entry after them.
  EXPECT_EQ(BasicSkillAndAttributeNames[15], "读书识字");
  // The first currency carries a name of our own; only its ending is fixed.
  EXPECT_EQ(CurrencyNames[1], "娱乐币");
  // The ending takes two bytes in the encoding used here, so a size above 2 means that something
  // stands in front of it.
  EXPECT_TRUE(CurrencyNames[0].size() > 2 && CurrencyNames[0].ends_with("币")) << CurrencyNames[0];
  // The menu opens with the first seven chat channels in the same order. The eighth channel is not
  // among them; five menu commands follow at indexes 7 to 11.
  EXPECT_EQ(Texts(ChatMenuEntries.begin(), ChatMenuEntries.begin() + 7),
            Texts(ChatChannelNames.begin(), ChatChannelNames.begin() + 7));
  EXPECT_EQ(Texts(ChatMenuEntries.begin() + 7, ChatMenuEntries.begin() + 12),
            (Texts{"拒听名单", "设定好友名单", "查看线上好友", "切换频道", "设定切换频道"}));
}

TEST(ConstTextCases, HouseStyles) {
  struct Kind {
    const char* name;
    uint8_t size;
    // The four amounts are, in order, down payment, total price, house tax and loan instalment.
    int32_t a, b, c, d;
  };
  const Kind villageLarge{"村庄大房子", 2, 4000000, 9000000, 20000, 1000000};
  const Kind villageSmall{"村庄小房子", 1, 3600000, 6000000, 12500, 500000};
  const Kind townLarge{"城镇大房子", 2, 6000000, 20000000, 40000, 2600000};
  const Kind townSmall{"城镇小房子", 1, 5000000, 12000000, 25000, 1400000};
  // Twenty styles share four kinds of house: 1 to 11 are village houses and 12 to 20 town houses.
  // Index 0 is null so that a style number can be used as the index, and the loop therefore starts
  // at 1.
  const Kind* byStyle[21] = {nullptr,      &villageLarge, &villageLarge, &villageSmall, &villageSmall,
                             &villageSmall, &villageSmall, &villageLarge, &villageLarge, &villageSmall,
                             &villageSmall, &villageSmall, &townLarge,    &townLarge,    &townSmall,
                             &townSmall,    &townSmall,    &townLarge,    &townLarge,    &townSmall,
                             &townSmall};
  for (int style = 1; style <= 20; ++style) {
    // The table under test counts from 0, so style 1 is its entry 0.
    const Rqel_HomeStyle& h = HomeStyleTable[static_cast<size_t>(style - 1)];
    const Kind& k = *byStyle[style];
    EXPECT_EQ(h.StyleNumber, style);
    EXPECT_EQ(h.Name, k.name) << style;
    EXPECT_EQ(h.SizeClass, k.size) << style;
    EXPECT_EQ((std::array<int32_t, 4>{h.DownPayment, h.TotalPrice, h.HouseTax, h.LoanInstalment}),
              (std::array<int32_t, 4>{k.a, k.b, k.c, k.d}))
        << style;
  }
}

// Over a run of moves in every direction, each kept cell lands where the
// origin change puts it, entering cells are not loaded, and the set of
// attached objects never loses or doubles one.
TEST(CellCacheCases, ScrollsInEveryDirectionKeepEveryObjectOnce) {
  constexpr int kRows = 4, kCols = 5;
  struct Piece : Tgk_CahPic {
    int id = 0;
  };
  // Declared before the grid, which holds plain pointers to these objects, so that they are
  // destroyed after it.
  std::array<Piece, kRows * kCols> pieces;
  Tgk_CacheArray grid;
  grid.SetSize(kRows, kCols);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      Piece& p = pieces[static_cast<size_t>(r * kCols + c)];
      p.id = r * kCols + c;
      grid.SetObject(r, c, &p);
    }
  grid.ResetDeep(10, 10);
  // Each move is a change of rows and columns, and every one leaves some overlap with the old
  // window. The tightest is -3, 4, which keeps a single cell: the old row 0, column 4 ends up at
  // row 3, column 0.
  const std::pair<int, int> moves[] = {{0, 1},  {0, -1}, {1, 0},  {-1, 0}, {2, -3}, {-3, 4},
                                       {1, 1},  {-1, -1}, {0, 0}, {3, 0},  {0, -4}, {-2, 2}};
  int r0 = 10, c0 = 10;
  for (const auto& [dr, dc] : moves) {
    SCOPED_TRACE(::testing::Message() << "move " << dr << "," << dc);
    // Mark every cell loaded with a value naming its old position.
    std::array<void*, kRows * kCols> before{};
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        // Flags run from 1 to 20, so they are unique and never 0, which is left to mean a cell
        // that is not loaded.
        grid.SetFlag(r, c, static_cast<uint8_t>(1 + r * kCols + c));
        static_cast<Piece*>(grid.GetCell(r, c).object)->SetAllReady(1);
        // Taken again before each move, because earlier scrolls have already changed which object
        // sits in which cell.
        before[static_cast<size_t>(r * kCols + c)] = grid.GetCell(r, c).object;
      }
    // The target is an absolute origin and not a distance, hence the running r0 and c0, which are
    // updated only afterwards.
    grid.ScrollToDeep(r0 + dr, c0 + dc);
    r0 += dr;
    c0 += dc;
    EXPECT_EQ(grid.OriginRow(), r0);
    EXPECT_EQ(grid.OriginColumn(), c0);
    std::set<void*> seen;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const CacheCell cell = grid.GetCell(r, c);
        seen.insert(cell.object);
        const Piece* p = static_cast<const Piece*>(cell.object);
        // When the origin moves by dr and dc, a cell shows what used to be that far along. After
        // the move 0, 1 the cell at 0, 0 holds the old 0, 1 with flag 2, and column 4 has no
        // source inside the old window, so its cells are entering ones.
        const int fr = r + dr, fc = c + dc;
        if (fr >= 0 && fr < kRows && fc >= 0 && fc < kCols) {
          EXPECT_EQ(cell.object, before[static_cast<size_t>(fr * kCols + fc)]) << r << "," << c;
          EXPECT_EQ(cell.flag, 1 + fr * kCols + fc) << r << "," << c;
          EXPECT_EQ(p->FrameReady[2], 1) << r << "," << c;
        } else {
          // An entering cell still has an object, reused from a cell that left the window. Its
          // flag and ready marks must be cleared, or the old content would pass for the new
          // cell's.
          EXPECT_EQ(cell.flag, 0) << r << "," << c;
          EXPECT_EQ(p->FrameReady[0] | p->FrameReady[1] | p->FrameReady[2], 0) << r << "," << c;
        }
      }
    // Twenty different pointers must remain; an object attached to two cells would make the set
    // smaller.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kRows * kCols));
  }
}

}  // namespace
