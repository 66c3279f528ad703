/*
 * Holds the game's word lists as global string arrays and fills the world-text ones from a
 * scrambled file. Defs ties each of those arrays to its name, size and program-given rows;
 * resetting, loading and the public table list all work from it. ResetWorldTexts runs once during
 * static initialisation, so the given rows can be read before any load. A load resets again and
 * then applies the file line by line, writing straight into the global arrays. No lock guards
 * them, so a load must not overlap with readers on other threads.
 */
#include "res/const_texts.h"

#include "res/scramble_keys.h"
#include "res/table_file.h"

// ---- Fixed tables ----

const TextTable<11> SkillMasterNames = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                        "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
const TextTable<11> LifeSkillNames = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                      "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
const TextTable<11> LifeSkillNames2 = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                       "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const TextTable<11> LifeSkillNames3 = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                       "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
// Entries 0..14 follow the order of BasicSkillNames; reading, the attributes, fame and experience
// come after them. An index can therefore serve both tables only below 15.
const TextTable<26> BasicSkillAndAttributeNames = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术",
    "基本身法", "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力",
    "基本暗器", "读书识字", "臂力",     "胆识",     "悟性",     "福缘",     "定力",
    "机敏",     "根骨",     "名声",     "江湖历练", "实战经验"};
const TextTable<15> BasicSkillNames = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法",
    "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
// Each slot lasts 90 minutes: one starts at midnight, the others every two hours from 16:00 to
// 22:00.
const TextTable<5> SiegeTimeSlots = {"00:00°01:30", "16:00°17:30", "18:00°19:30",
                                     "20:00°21:30", "22:00°23:30"};
const TextTable<8> ShipClassNames = {"小艇", "快艇",       "虎级战船", "龙级战船",
                                     "加差", "铁甲大战船", "幽灵快艇", "爆炸船"};
const TextTable<5> ResistanceNames = {"抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};
const TextTable<11> SkillMarks = {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};
const TextTable<10> SkillRankTitles = {"新手", "初学者", "见习生", "学徒", "好手",
                                       "高手", "专家",   "名人",   "大师", "宗师"};
const TextTable<5> BonusLabels = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
const TextTable<2> TokenNames = {"根骨令牌", "胆识令牌"};
const TextTable<6> ExperienceTierTexts = {"适合实战10万玩家",  "适合实战500万玩家",
                                          "适合实战1千万玩家", "适合实战5千万玩家",
                                          "适合实战1亿玩家",   "适合实战1亿5千万玩家"};
const TextTable<4> MonsterKindNames = {"盗贼", "妖物", "黄金猪", "鬼怪"};
const TextTable<12> DoubleHourNames = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};
// Entry i is the numeral for i + 1, so a number n is read at n - 1: 10 is at index 9. Zero has no
// entry.
const TextTable<10> ChineseNumerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
const TextTable<10> ChineseNumerals2 = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
const TextTable<5> TimeUnitWords = {"天", "小时", "分", "秒", "无"};
const TextTable<22> SymbolCharacters = {"，", "。", "！", "：", "；", "X", "？", "＃",
                                        "％", "＆", "＊", "※", "《", "》", "『", "』",
                                        "【", "】", "＜", "＞", "←", "≥"};
// The first entry is the point currency of the item mall.
const TextTable<2> CurrencyNames = {"商城币", "娱乐币"};
// Entries 0..6 have the same texts as rows 0..6 of ChatMenuEntries, but row 7 differs: here it is
// the service centre, there the list of refused speakers.
const TextTable<8> ChatChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                       "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
const TextTable<4> SectManagementOptions = {"位阶封号", "门派发信", "门派特赦", "物品管理"};
const TextTable<5> SectRuleNames = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};
const TextTable<12> ChildMenuOptions = {"小孩状况", "装备物品", "贩卖物品", "练习技能",
                                        "放置物品", "更改名字", "技能列表", "购买物品",
                                        "战斗辅助", "保留资源", "取出物品", "更换保姆"};
const TextTable<6> PetErrandSkillNames = {"贩卖物品技能", "购买物品技能", "寄放物品技能",
                                          "修复物品技能", "送东西技能",   "寻人技能"};
const TextTable<3> StorageBoxNames = {"小型置物箱", "大型置物箱", "特大型置物箱"};
const TextTable<6> WeaponCraftOptions = {"制作『爪』类武器", "制作『刀』类武器",
                                         "制作『枪』类武器", "制作『剑』类武器",
                                         "制作『鞭』类武器", "制作『棍』类武器"};
const TextTable<2> HousePriceLabels = {"房屋总价", "房屋头款"};
const TextTable<4> OfflinePracticeLabels = {"离线练功", "武功名称", "等级/熟练度",
                                            "※请选择一套武功"};
const TextTable<3> AncientWeaponNotices = {"尚未装备上古武器", "尚未设定武器属性",
                                           "该属性等级已达上限"};
const TextTable<2> KillNoticeNames = {"被杀公告", "杀人公告"};
const TextTable<1> PastResultsQuery = {"查询历届成绩"};
const TextTable<2> RewardWords = {"恭喜获得", "个"};
const TextTable<4> ConfessionResults = {"删除成功", "删除失败", "加油成功", "您今日已经加油过了。"};

// Errand e in state s (0 under way, 1 done, 2 failed) is at (e - 1) * 3 + s. The repair errand,
// number 4, has its done text at 3 * 3 + 1 = 10.
const TextTable<18> PetErrandTexts = {
    "Q宝帮忙贩卖物品中....", "Q宝卖掉物品带回来",       "Q宝没将物品卖掉！",      "Q宝帮忙购买物品中....",
    "Q宝购买物品回来了。",   "Q宝没买到你要的物品！",   "Q宝帮忙寄放物品中.....", "Q宝帮你把物品寄放好了。",
    "Q宝没帮你寄放物品！",   "Q宝帮忙修复物品中....",   "Q宝帮你把物品修好了。",  "Q宝没修理物品！",
    "Q宝帮忙送东西中....",   "Q宝帮你把物品送出去了。", "Q宝送东西失败！",        "Q宝帮忙寻人中....",
    "Q宝找到",               "Q宝找不到你想找的人！"};

namespace {

// The pet climbing on its owner's back, in the rows of any work and of wood
// cutting; the straight quote is part of the text.
constexpr const char* kPetOnTheBack = "不知道什么时候爬上你的背，好重-_-\"….";

}  // namespace

// Eleven cells a row; the cells after a row's texts stay empty.
const TextTable<110> PetWorkReactionTable = {
    // 0 any work
    "在旁边安静地看着，一脸惹人疼爱的样子", "自动自发的帮忙你", "很乖巧的替你□背歇一歇",
    "很高兴的蹦蹦跳跳，吵的你无法专心", "不小心绊倒撞著了你", "在一旁用力的打滚，不知道发什么脾气",
    "在一旁发出扰人的噪音，你听的心烦意乱", kPetOnTheBack, "", "", "",
    // 1 wood cutting
    "在树上跳来跳去，竟然折下不少柴火", "很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了",
    "自动自发的帮忙伐木，竟也有模有样", "一个不小心，把你捆好的柴火弄散了", "拼命摇著旁边的树，你的心思被打乱了",
    kPetOnTheBack, "", "", "", "", "",
    // 2 carpentry
    "自动自发的帮你整理材料，效率变高了", "帮你保养了一下锯子", "把地上的木屑扫干净，你觉得很贴心",
    "把地上剩余的材料打散了，你浪费不少时间整理", "", "", "", "", "", "", "",
    // 3 mining and smelting
    "敲了敲某个石块，没想到掉下了一块矿石O_o", "很认真的帮你寻找矿块，省了你不少力气",
    "在矿区上面跳来跳去，岩石好像产生了些裂痕", "拌了你一跤",
    "的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来", "帮你整理矿铁，意外多了一颗？",
    "很认真的帮你传递工具", "乖巧的帮你拉风箱", "很好奇的盯著打铁炉看，不过却妨碍到了你",
    "在你耳边吵闹，有点没办法专心", "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了",
    // 4 sword forging
    "很认真的拿著水桶帮你冷却剑身", "不知道从哪里拿来一把铁锤也帮你敲敲打打", "一头栽进炉旁的泥堆里",
    "被你开锋时兵刃的反光吓到了…", "不小心打翻了水桶", "", "", "", "", "", "",
    // 5 farming
    "也学著你插秧、耕种", "正努力的施肥，好像很好玩的样子", "拿了顶斗笠给你带，你觉得好多了",
    "差点被你的锄头锄到，吓了一大跳", "在田里面玩耍，踩死了不少农作物…", "很鸡婆的帮你施肥，结果洒太多了….", "",
    "", "", "", "",
    // 6 weaving
    "很乖巧的帮你操作织布机", "很迅速的帮你找到线头", "在织布机底下玩耍，把他拉出来花了你不少时间",
    "很顽皮的抓著线头把玩，却打结了…", "淘气的把你的线轴藏了起来，害你差点找不到", "帮你整理线团，使你能够专心工作",
    "被你的针刺到，吓了一跳", "跟你抢著布匹，害的你都不能专心", "", "", "",
    // 7 fishing
    "帮你保养了一下钓竿", "在旁边打著水，竟打了一条鱼上来@_@", "很自动的帮你作鱼饵",
    "不小心跌进水里，花了你不少精神拉他上来", "发出嘈杂的噪音，把鱼都吓跑了", "", "", "", "", "", "",
    // 8 fur work
    "七手八脚的想要帮忙你", "在一旁帮你整理皮毛，使你可以安心工作", "在一旁发出声响干扰你工作", "在火炉旁睡着了", "",
    "", "", "", "", "", "",
    // 9 cooking
    "丢了一些奇怪的东西到灶里", "添了一些柴火到灶里", "偷尝了一下味道，顺便帮你调味",
    "不知道丢了什么东西到锅里去？", "不小心打翻了锅子", "", "", "", "", "", ""};

namespace {

// The values fill Rqel_HomeStyle by position: name, style number, size class, down payment, total
// price, tax, loan instalment. The four amounts have the same type, so the compiler would not
// notice two of them swapped.
Rqel_HomeStyle VillageLarge(uint8_t n) {
  return {"村庄大房子", n, 2, 4000000, 9000000, 20000, 1000000};
}
// The instalment need not divide what is left after the down payment: 6,000,000 - 3,600,000 =
// 2,400,000 is 4.8 times 500,000. Treat it as a figure of its own, not one to be derived from the
// prices.
Rqel_HomeStyle VillageSmall(uint8_t n) {
  return {"村庄小房子", n, 1, 3600000, 6000000, 12500, 500000};
}
// A large house has size class 2 in town and village alike; only the name and the amounts tell the
// two apart.
Rqel_HomeStyle TownLarge(uint8_t n) {
  return {"城镇大房子", n, 2, 6000000, 20000000, 40000, 2600000};
}
Rqel_HomeStyle TownSmall(uint8_t n) {
  return {"城镇小房子", n, 1, 5000000, 12000000, 25000, 1400000};
}

}  // namespace

// The resources a prospecting list offers, in row order: ores sun, moon,
// star; woods sun, moon, star; fish; seeds sun, moon, star. A character the
// font lacks stays as the box the game writes.
const TextTable<300> ProspectResourceNames = {
    "日烁石", "日耀石", "日辉石", "日影石", "日彩石", "日夕石",
    "日雨石", "日云石", "日露石", "日雾石", "日冰石", "日霜石",
    "日雪石", "日电石", "日雷石", "珀日石", "□日石", "□日石",
    "瑜日石", "瑶日石", "玑日石", "璃日石", "璀日石", "璨日石",
    "璐日石", "璞日石", "珞日石", "璇日石", "玲日石", "珑日石",
    "月烁石", "月耀石", "月辉石", "月影石", "月彩石", "月夕石",
    "月雨石", "月云石", "月露石", "月雾石", "月冰石", "月霜石",
    "月雪石", "月电石", "月雷石", "珀月石", "□月石", "□月石",
    "瑜月石", "瑶月石", "玑月石", "璃月石", "璀月石", "璨月石",
    "璐月石", "璞月石", "珞月石", "璇月石", "玲月石", "珑月石",
    "星烁石", "星耀石", "星辉石", "星影石", "星彩石", "星夕石",
    "星雨石", "星云石", "星露石", "星雾石", "星冰石", "星霜石",
    "星雪石", "星电石", "星雷石", "珀星石", "□星石", "□星石",
    "瑜星石", "瑶星石", "玑星石", "璃星石", "璀星石", "璨星石",
    "璐星石", "璞星石", "珞星石", "璇星石", "玲星石", "珑星石",
    "日杨木", "垂日木", "埠日木", "噬日硬木", "三出□日木", "白日木",
    "勾边黑日木", "藏日木", "日桐木", "九节日木", "纯白日木", "盖日榉木",
    "悬日无花木", "无日火刺木", "黄花岁日木", "日澈榆木", "揽日桔木", "接日斑点瑰木",
    "红日桧木", "日果变叶木", "洋日槐木", "刺日木", "盘日樟木", "皱叶日杉木",
    "包花□日木", "破日岑木", "虚日□木", "环日□木", "狩荚莠日柏木", "乌日铁木",
    "月杨木", "垂月木", "埠月木", "噬月硬木", "三出□月木", "白月木",
    "勾边黑月木", "藏月木", "月桐木", "九节月木", "纯白月木", "盖月榉木",
    "悬月无花木", "无月火刺木", "黄花岁月木", "月澈榆木", "揽月桔木", "接月斑点瑰木",
    "红月桧木", "月果变叶木", "洋月槐木", "刺月木", "盘月樟木", "皱叶月杉木",
    "包花□月木", "破月岑木", "虚月□木", "环月□木", "狩荚莠月柏木", "乌月铁木",
    "星杨木", "垂星木", "埠星木", "噬星硬木", "三出□星木", "白星木",
    "勾边黑星木", "藏星木", "星桐木", "九节星木", "纯白星木", "盖星榉木",
    "悬星无花木", "无星火刺木", "黄花岁星木", "星澈榆木", "揽星桔木", "接星斑点瑰木",
    "红星桧木", "星果变叶木", "洋星槐木", "刺星木", "盘星樟木", "皱叶星杉木",
    "包花□星木", "破星岑木", "虚星□木", "环星□木", "狩荚莠星柏木", "乌星铁木",
    "巨鳞甲鱼", "虎斑曳尾雕", "勾尾刺□", "短吻食人鱼", "细骨鳕鱼", "彩面鲶鱼",
    "钳嘴鱼", "披甲旗鱼", "七星电鳗", "泪斑吴郭鱼", "刺皮海马", "八脚鱼",
    "咸水河豚", "虎爪蟹", "棱星牡蛎", "毒鳌龙虾", "长尾硬皮鲨", "扇叶螺",
    "刀鳍鲽鱼", "食虎鲨", "红星狮子鱼", "红眼细尾鳟", "钜鹊蚵", "吻刺背海马",
    "石头鱼", "叩头梭鱼石", "牛角螯蟹", "散樱海星", "坚嘴马林鱼", "褐腹鲭鱼",
    "拨日草种子", "阳日草种子", "麝日香花种子", "阳紫蕨种子", "阳桐树种子", "烈日芙蓉种子",
    "日果茴香种子", "火□桂草种子", "艳日蕨种子", "缺日海棠种子", "百日揽仁种子", "日苋草种子",
    "红日地茯苓种子", "吊阳树种子", "红日羊蹄甲种子", "午日花种子", "归日杨柳种子", "三叶潮日竹荚种子",
    "乌日草种子", "烘日荆棘种子", "拜日草种子", "绝日藤种子", "枯日刺桐种子", "日见毛柿种子",
    "红日火种子", "噬日决明子种子", "千年日杨树种子", "中日榄仁种子", "盗日草种子", "捣阳山毛榉种子",
    "拨月草种子", "阴月树种子", "麝月香花种子", "月紫蕨种子", "月桐树种子", "琴月芙蓉种子",
    "月果茴香种子", "月芽桂草种子", "月型蕨种子", "缺月海棠种子", "六月雪种子", "月苋草种子",
    "冷月地茯苓种子", "勾月树种子", "青月羊蹄甲种子", "白月花种子", "归月杨柳种子", "伞叶潮月竹荚种子",
    "鬼月草种子", "吞月荆棘种子", "圆月草种子", "绝月藤种子", "冷月刺桐种子", "月见毛柿种子",
    "含月杜仲种子", "噬月决明子种子", "千年月杨树种子", "疾月榄仁种子", "断月草种子", "映月山毛榉种子",
    "拨星草种子", "灿星花种子", "麝星香花种子", "星紫荆种子", "星桐树种子", "□星芙蓉种子",
    "星果茴香种子", "星芒桂草种子", "流星蕨种子", "缺星海棠种子", "繁星武竹种子", "星苋草种子",
    "坠星地茯苓种子", "魁星树种子", "星黄羊蹄甲种子", "淡星花种子", "归星杨柳种子", "圆叶潮星竹荚种子",
    "圣星草种子", "吸星荆棘种子", "七星草种子", "绝星藤种子", "星落刺桐种子", "星见毛柿种子",
    "星铁苋种子", "噬星决明子种子", "千年星杨树种子", "缓星榄仁种子", "抽星草种子", "星枝山毛榉种子",
};

// The number passed to each helper must equal the position plus one, because the row stores it as
// its StyleNumber: style 12, the first town house, is at index 11. Styles 1..11 are village houses
// and 12..20 town houses.
const std::array<Rqel_HomeStyle, 20> HomeStyleTable = {
    VillageLarge(1),  VillageLarge(2),  VillageSmall(3),  VillageSmall(4),  VillageSmall(5),
    VillageSmall(6),  VillageLarge(7),  VillageLarge(8),  VillageSmall(9),  VillageSmall(10),
    VillageSmall(11), TownLarge(12),    TownLarge(13),    TownSmall(14),    TownSmall(15),
    TownSmall(16),    TownLarge(17),    TownLarge(18),    TownSmall(19),    TownSmall(20)};

// ---- World-text tables ----

TextTable<51> RegionNames;
TextTable<16> VillageNames;
TextTable<462> MapNames;
TextTable<75> TravelDestinationNames;
TextTable<4> TeleportCaptions;
TextTable<9> CaveNames;
TextTable<4> IslandNames;
TextTable<32> SectNames;
TextTable<8> HeadquartersNames;
TextTable<8> HeadquartersShortNames;
TextTable<19> StationNames;
TextTable<10> LineStopNames1;
TextTable<10> LineStopNames2;
TextTable<12> LineStopNames3;
TextTable<12> LineStopNames4;
TextTable<3> LineStopNames5;
TextTable<3> LineStopNames6;
TextTable<6> LineNames;
TextTable<2> CartLineShortNames;
TextTable<52> HeroNames;
TextTable<28> ConditionNames;
TextTable<6> GuardianGodNames;
TextTable<13> ChatMenuEntries;
TextTable<29> OrganisationCommands;
TextTable<17> PlotPlaceNames;
TextTable<6> PetShopOptions;
TextTable<13> SignboardNames;
TextTable<4> FoodEffectNotices;
TextTable<17> EffectEndNotices;
TextTable<2> CareerPathOptions;
TextTable<120> MoveCodes;
TextTable<138> SpecialMoveNames;
TextTable<8> PoisonNames;
TextTable<5> PoisonAttributeNames;
TextTable<6> AttributeWeaponNames;
TextTable<12> ZodiacBlessings;
TextTable<22> LotteryWordCharacters;
TextTable<3> ConfessionNotices;
TextTable<3> CampNames;
TextTable<1> EraWord;
TextTable<17> SectCodeNames;
TextTable<8> VerseLines;

// Code 1 reads entry 0 and code 17 entry 16; 0 and 18 give an empty string. The lower bound is
// tested before the subtraction, so code 0 never becomes an index. A valid code also gives an
// empty string while the world-text file has not filled its row. The result is a copy, which a
// later load does not change.
std::string SectNameOfCode(uint8_t code) {
  return code >= 1 && code <= SectCodeNames.size() ? SectCodeNames[code - 1] : std::string();
}
TextTable<16> SpacedSectNames;
TextTable<21> PlaceTownNames;
TextTable<20> PlaceSectSeatNames;
TextTable<7> PlaceHeadquartersNames;
TextTable<8> PlaceCaveNames;
TextTable<14> PlaceFamousNames;
TextTable<53> FlowerPhrases;
TextTable<26> LanternSubjects;
TextTable<102> LanternWishes;
TextTable<10> MercenaryNames;
TextTable<10> MercenaryKindTexts;
TextTable<36> HeroTableNames;
TextTable<36> HeroTableArts;
TextTable<23> ArtNameTable;
TextTable<120> ArtSoundTitles;
TextTable<19> EffectTexts;
TextTable<8> StateLabels;
TextTable<2> SectSkillRefusals;
TextTable<7> BossAnnouncements;
TextTable<3> StorageBoxHeaders;
TextTable<1> JailRescueTexts;
TextTable<53> CostumeNames;

namespace {

// One row whose text the program gives. Index counts from 0 and is used without a bounds check
// when the tables are reset, so it must be below the size of its table.
struct FixedRow {
  size_t Index;
  const char* Text;
};

// Describes a world-text table without its size in the type, so that arrays of different lengths
// fit in one list. Entries points at the first string of the global array and owns nothing. The
// pointed-to strings are not const, which lets the loader write through a const TableDef.
struct TableDef {
  // Compared byte for byte with the part of a file line before its first bar, so renaming it here
  // makes existing lines for the table count as skipped.
  std::string_view Name;
  std::string* Entries;
  size_t Size;
  // These rows are written at every reset and refused when a file line names them.
  std::vector<FixedRow> Fixed;
};

// N is deduced from the array, so the stored size can't drift from the declared one. The table is
// taken by reference because its address is kept; a copy would leave Entries pointing at a dead
// array.
template <size_t N>
TableDef Def(std::string_view name, TextTable<N>& table, std::vector<FixedRow> fixed = {}) {
  return {name, table.data(), N, std::move(fixed)};
}

// The list is a function-local static, so it exists as soon as anyone asks, even during static
// initialisation. A world-text table that is not listed here is neither reset nor loaded, and
// WorldTextTables does not show it. A row given as an empty text, such as entry 0 of
// ConditionNames, is still a fixed row: it keeps the file from filling that entry. EffectTexts and
// StateLabels have all their rows given, so no file line can change them.
const std::vector<TableDef>& Defs() {
  static const std::vector<TableDef> defs = {
      Def("RegionNames", RegionNames),
      Def("VillageNames", VillageNames),
      Def("MapNames", MapNames),
      Def("TravelDestinationNames", TravelDestinationNames),
      Def("TeleportCaptions", TeleportCaptions),
      Def("CaveNames", CaveNames),
      Def("IslandNames", IslandNames),
      Def("SectNames", SectNames, {{31, "江湖武学"}}),
      Def("HeadquartersNames", HeadquartersNames),
      Def("HeadquartersShortNames", HeadquartersShortNames),
      Def("StationNames", StationNames),
      Def("LineStopNames1", LineStopNames1),
      Def("LineStopNames2", LineStopNames2),
      Def("LineStopNames3", LineStopNames3),
      Def("LineStopNames4", LineStopNames4),
      Def("LineStopNames5", LineStopNames5),
      Def("LineStopNames6", LineStopNames6),
      Def("LineNames", LineNames),
      Def("CartLineShortNames", CartLineShortNames),
      Def("HeroNames", HeroNames, {{0, "随机英雄"}}),
      Def("ConditionNames", ConditionNames, {{0, ""}}),
      Def("GuardianGodNames", GuardianGodNames),
      Def("ChatMenuEntries", ChatMenuEntries,
           {{0, "千里传音"},
            {1, "传音入密"},
            {2, "轻声细语"},
            {3, "门派交谈"},
            {4, "组织交谈"},
            {5, "队伍交谈"},
            {6, "好友交谈"},
            {7, "拒听名单"},
            {8, "设定好友名单"},
            {9, "查看线上好友"},
            {10, "切换频道"},
            {11, "设定切换频道"}}),
      Def("OrganisationCommands", OrganisationCommands,
           {{0, "推举帮主"}, {1, "创立组织"}, {27, "组织解散"}, {28, "设定收购金额"}}),
      Def("PlotPlaceNames", PlotPlaceNames),
      Def("PetShopOptions", PetShopOptions, {{0, "１.购买Ｑ宝"}, {5, "６.Ｑ宝休息"}}),
      Def("SignboardNames", SignboardNames,
           {{0, "1. 门派招牌"},
            {5, "6. 食堂招牌"},
            {6, "7. 不放置招牌"},
            {7, "门派招牌"},
            {12, "食堂招牌"}}),
      Def("FoodEffectNotices", FoodEffectNotices),
      Def("EffectEndNotices", EffectEndNotices, {{15, ""}, {16, ""}}),
      Def("CareerPathOptions", CareerPathOptions),
      Def("MoveCodes", MoveCodes),
      Def("SpecialMoveNames", SpecialMoveNames),
      Def("PoisonNames", PoisonNames, {{0, "物品毒"}}),
      Def("PoisonAttributeNames", PoisonAttributeNames),
      Def("AttributeWeaponNames", AttributeWeaponNames),
      Def("ZodiacBlessings", ZodiacBlessings, {{0, "『鼠』来珍宝"}}),
      Def("LotteryWordCharacters", LotteryWordCharacters),
      Def("ConfessionNotices", ConfessionNotices),
      Def("CampNames", CampNames),
      Def("EraWord", EraWord),
      Def("SectCodeNames", SectCodeNames),
      Def("VerseLines", VerseLines),
      Def("SpacedSectNames", SpacedSectNames),
      Def("PlaceTownNames", PlaceTownNames),
      Def("PlaceSectSeatNames", PlaceSectSeatNames),
      Def("PlaceHeadquartersNames", PlaceHeadquartersNames),
      Def("PlaceCaveNames", PlaceCaveNames),
      Def("PlaceFamousNames", PlaceFamousNames),
      Def("FlowerPhrases", FlowerPhrases),
      Def("LanternSubjects", LanternSubjects),
      Def("LanternWishes", LanternWishes),
      Def("MercenaryNames", MercenaryNames),
      Def("MercenaryKindTexts", MercenaryKindTexts),
      Def("HeroTableNames", HeroTableNames),
      Def("HeroTableArts", HeroTableArts),
      Def("SectSkillRefusals", SectSkillRefusals),
      Def("BossAnnouncements", BossAnnouncements),
      Def("StorageBoxHeaders", StorageBoxHeaders),
      Def("JailRescueTexts", JailRescueTexts),
      Def("CostumeNames", CostumeNames),
      Def("ArtNameTable", ArtNameTable),
      Def("ArtSoundTitles", ArtSoundTitles),
      Def("EffectTexts", EffectTexts, {{0, "陷阱-封穴"}, {1, "陷阱-流血"}, {2, "陷阱-中毒"}, {3, "陷阱-内伤"}, {4, "无敌"}, {5, "超狂暴"}, {6, "超铁甲"}, {7, "双倍"}, {8, "恢复"}, {9, "隐身"}, {10, "狂暴"}, {11, "铁甲"}, {12, "集体封穴"}, {13, "随机传送"}, {14, "加倍术"}, {15, "强身术"}, {16, "弱甲术"}, {17, "气疗术"}, {18, "定身术"}}),
      Def("StateLabels", StateLabels, {{0, "狂暴"}, {1, "超狂暴"}, {2, "铁甲"}, {3, "超铁甲"}, {4, "无敌"}, {5, "无状态"}, {6, "隐身"}, {7, "恢复"}}),
  };
  return defs;
}

// Sets every entry to its given row or to empty.
void ResetWorldTexts() {
  for (const TableDef& s : Defs()) {
    // Clearing comes before the given rows are written, since the other order would wipe them. It
    // also removes what an earlier load set, so entries missing from a new file end up empty and
    // do not keep their old text.
    for (size_t i = 0; i < s.Size; ++i) s.Entries[i].clear();
    for (const FixedRow& r : s.Fixed) s.Entries[r.Index] = r.Text;
  }
}

// The given rows are in place from program start, before any file is read.
const bool kGivenRowsSet = (ResetWorldTexts(), true);

// Reads a plain decimal number and leaves index untouched on failure. Signs and blanks are
// refused, while leading zeros are accepted: "012" gives 12.
bool ParseIndex(std::string_view text, size_t& index) {
  // Nine digits give at most 999,999,999, which fits even a 32-bit size_t, so the sum below can't
  // overflow.
  if (text.empty() || text.size() > 9) return false;
  size_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // For "31" the value goes from 0 to 3 and then to 3 * 10 + 1 = 31.
    v = v * 10 + static_cast<size_t>(c - '0');
  }
  index = v;
  return true;
}

}  // namespace

// Gives callers a public copy of the definitions, built on the first call. Entries still points at
// the live arrays, so texts loaded later show up through it, and writing through it changes the
// game's tables.
const std::vector<WorldTextTable>& WorldTextTables() {
  static const std::vector<WorldTextTable> tables = [] {
    std::vector<WorldTextTable> out;
    for (const TableDef& s : Defs()) {
      WorldTextTable t{s.Name, s.Entries, s.Size, {}};
      // Only the row numbers are passed on, not their texts: SectNames gets the single number 31.
      for (const FixedRow& r : s.Fixed) t.FixedRows.push_back(r.Index);
      out.push_back(std::move(t));
    }
    return out;
  }();
  return tables;
}

// When the read throws, the exception leaves before any reset and the tables keep their former
// contents. When there is no file, they fall back to the given rows and the result keeps its
// defaults: Found false and both counts 0.
WorldTextLoadResult LoadWorldTexts(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    ResetWorldTexts();
    return {};
  }
  return LoadWorldTextsFromBytes(*bytes);
}

// Replaces the contents of all world-text tables with the given rows plus what the lines set. A
// bad line is counted and passed over, and the lines after it still apply.
WorldTextLoadResult LoadWorldTextsFromBytes(const std::vector<uint8_t>& bytes) {
  (void)kGivenRowsSet;
  // The reset precedes the decoding, so if ScrambledLines throws, the tables are left with the
  // given rows only.
  ResetWorldTexts();
  WorldTextLoadResult result;
  result.Found = true;
  for (const std::string& line : table_file::ScrambledLines(bytes, scramble::kWorldTextKey)) {
    // Blank lines count neither as applied nor as skipped.
    if (line.empty()) continue;
    const size_t bar1 = line.find('|');
    // Only the first two bars separate fields, so the text itself may contain more. In
    // "MapNames|12|a|b" the bars are at 8 and 11, the index is "12" and the text "a|b".
    const size_t bar2 = bar1 == std::string::npos ? std::string::npos : line.find('|', bar1 + 1);
    size_t index = 0;
    const TableDef* def = nullptr;
    if (bar2 != std::string::npos) {
      // A view into the line, without a copy; it is used only while the line is alive.
      const std::string_view name(line.data(), bar1);
      // The search does not stop at a match, so if two definitions shared a name the later one
      // would win. Names in Defs should stay unique.
      for (const TableDef& s : Defs()) {
        if (s.Name == name) def = &s;
      }
    }
    // The order of the tests matters. def is set only when both bars were found, so the bar
    // positions are valid once it is not null, and its size is read only after the index has been
    // parsed. An index equal to the size is refused: MapNames takes 0..461.
    bool ok = def && ParseIndex(std::string_view(line).substr(bar1 + 1, bar2 - bar1 - 1), index) &&
              index < def->Size;
    if (ok) {
      // A given row is refused even when the file repeats its exact text, and the line then counts
      // as skipped: "SectNames|31|..." never reaches the table.
      for (const FixedRow& r : def->Fixed) {
        if (r.Index == index) ok = false;
      }
    }
    if (!ok) {
      ++result.Skipped;
      continue;
    }
    // Nothing after the second bar is valid and sets an empty text, since substr accepts a start
    // equal to the length. If two lines name the same entry, the later one wins and both count, so
    // Applied can exceed the number of entries filled.
    def->Entries[index] = line.substr(bar2 + 1);
    ++result.Applied;
  }
  return result;
}
