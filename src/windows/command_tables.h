// The command bar's fixed tables: per tab the picture name and the hint of
// each position, the tab bases, and the translation of tab positions into
// the commands' own codes. Shared by the bar and the data builder, which
// draws the pictures with their hint words.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace command_tables {

// Length of the per-tab arrays; a tab numbered t from 1 has its data at index t - 1 in them.
inline constexpr int32_t kTabs = 6;
// The sum of kPositions, 13 + 31 + 12 + 26 + 29 + 25, so it counts empty positions and repeated
// pictures too. It has to change together with kPositions.
inline constexpr int32_t kPictureCount = 136;
// Positions per tab (tab 1 without the channel-8 command has 12).
inline constexpr std::array<int32_t, kTabs> kPositions = {13, 31, 12, 26, 29, 25};
// The last base breaks the step of 1000: tab 6 starts at 8000, so a base has to be looked up and
// cannot be worked out as tab x 1000.
inline constexpr std::array<int32_t, kTabs> kBases = {1000, 2000, 3000, 4000, 5000, 8000};
// Tab pictures, traditional and simplified.
inline constexpr std::array<const char*, kTabs> kTabPictures = {"tab006", "tab005", "tab007",
                                                                "tab008", "tab021", "tab009"};
// Same order as kTabPictures, so one tab index serves both scripts.
inline constexpr std::array<const char*, kTabs> kTabPicturesSimplified = {"tab006s", "tab005s", "tab007s",
                                                                          "tab008s", "tab021s", "tab009s"};
// The word each tab is labelled with.
inline constexpr std::array<const char*, kTabs> kTabWords = {"交谈", "动作", "内功", "表情", "组织", "系统"};

// Points at string literals, so an entry owns nothing. Picture and hint are null together at an
// empty position; test the picture before using either as text.
struct Entry {
  const char* picture;  // nullptr: an empty position
  const char* hint;
};

// The channel-8 command has to stay last: a count of 12 then drops exactly this entry and the
// other indices stay as they are.
inline constexpr Entry kTab1[13] = {
    {"btn003", "千里传音"}, {"btn004", "传音入密"},     {"btn005", "轻声细语"},     {"btn006", "门派交谈"},
    {"btn007", "组织交谈"}, {"btn008", "队伍交谈"},     {"btn151", "好友交谈"},     {"btn121", "拒听名单"},
    {"btn127", "设定好友名单"}, {"btn128", "查看线上好友"}, {"btn147", "切换频道"}, {"btn148", "设定切换频道"},
    {"btn010", "第八频道"}};
// Index i pairs with kT2[i]. An entry moved here needs the same move there, and an added one also
// needs a larger count in kPositions. Index 21, for example, has offset 24 and so the code 2000 +
// 24 = 2024.
inline constexpr Entry kTab2[31] = {
    {"btn015", "PK战斗"},         {"btn016", "评估"},         {"btn017", "求救"},
    {"btn019", "叫战"},           {"btn026", "切磋"},         {"btn139", "多方参战"},
    {"btn028", "参战"},           {"btn131", "观战"},         {"btn021", "组织队伍"},
    {"btn022", "招募队员"},       {"btn023", "逐出队伍"},     {"btn024", "脱离队伍"},
    {"btn025", "解散队伍"},       {"btn027", "威吓"},         {"btn138", "捉拿公敌"},
    {"btn142", "乞讨"},           {"btn137", "小队康乐活动之一"}, {"btn158", "Q宝状态"},
    {"btn157", "Q宝交易"},        {"btn146", "佣兵属性"},     {"btn159", "化缘"},
    {"btn169", "娱乐场"},         {"btn121", "拒收名单"},     {"btn179", "恩爱"},
    {"btn185", "雇用脚夫(仆人)"}, {"btn186", "取消雇用脚夫(仆人)"}, {"btn191", "雇用书僮"},
    {"btn192", "取消雇用书僮"},   {"btn187", "镶嵌"},         {"btn161", "家的状态"},
    {"btn162", "缴房屋税"}};
// A picture name does not identify a command: btn155 and btn156 each stand here twice, and only
// the index tells the positions apart.
inline constexpr Entry kTab3[12] = {
    {"btn030", "修炼内力1"}, {"btn031", "练习武功"}, {"btn032", "设定内力成数"}, {"btn033", "施展内功"},
    {"btn133", "建立默契"},  {"btn134", "取消默契"}, {"btn135", "培养感情"},     {"btn155", "制作符咒一"},
    {"btn156", "解除符咒一"}, {"btn155", "制作符咒二"}, {"btn156", "解除符咒二"}, {"btn166", "自宫"}};
inline constexpr Entry kTab4[26] = {
    {"btn040", "生气"},     {"btn041", "脸红"},     {"btn042", "大家再见"}, {"btn043", "掌声鼓励"},
    {"btn044", "哭天喊地"}, {"btn045", "昏倒"},     {"btn046", "安安"},     {"btn047", "欢天喜地"},
    {"btn048", "照过来"},   {"btn049", "不怀好意"}, {"btn050", "踹一脚"},   {"btn051", "征求男友"},
    {"btn052", "征求女友"}, {"btn053", "猪头"},     {"btn054", "嘟嘴"},     {"btn055", "想吐"},
    {"btn056", "非常痛苦"}, {"btn057", "害羞"},     {"btn058", "叹气"},     {"btn059", "偷笑"},
    {"btn060", "伤心啜泣"}, {"btn061", "含情脉脉"}, {"btn062", "哈哈大笑"}, {"btn063", "耍狠"},
    {"btn064", "想睡觉"},   {"btn164", "恭喜"}};
inline constexpr Entry kTab5[29] = {
    {"btn068", "推举帮主"},     {"btn069", "创立组织"},     {"btn070", "订立组织规定"}, {"btn071", "让位给其他人"},
    {"btn072", "宣战"},         {"btn141", "求援"},         {"btn073", "谈和"},         {"btn074", "缔结同盟"},
    {"btn075", "解除同盟"},     {"btn076", "指定位阶"},     {"btn077", "提钱"},         {"btn126", "寄信给全组织人员"},
    {"btn081", "赠与封号"},     {"btn082", "招收帮众"},     {"btn083", "开除帮众"},     {"btn084", "捐钱"},
    {"btn085", "脱离组织"},     {"btn086", "罢免现任帮主"}, {"btn087", "取消罢免帮主"}, {"btn088", "查看组织上线人员"},
    {"btnN153", "查询组织所有名单"}, {"btn089", "查看组织干部"}, {"btn143", "组织情报"}, {"btn145", "捐献物资"},
    {"btn144", "总坛布置"},     {"btn149", "查询总坛物品"}, {"btnN154", "组织合并"},    {"btnN152", "组织解散"},
    {"ptbm", "设定收购金额"}};
// The null entries at indices 7 and 8 hold their places, so that the later entries still line up
// with kT6, which has -1 at the same two indices.
inline constexpr Entry kTab6[25] = {
    {"btn067", "背叛师门"},     {"btn090", "更改外号"},       {"btn091", "拍卖"},       {"btn092", "删除角色"},
    {"btn114", "安全交易"},     {"btn110", "授权捡取尸体物品"}, {"btn112", "新手说明"},   {nullptr, nullptr},
    {nullptr, nullptr},         {"btn140", "寄喜帖"},         {"btn168", "查询死亡公告"}, {"btn079", "查询拍卖物品"},
    {"btn178", "寄信给客服中心"}, {"btn184", "音乐选单"},     {"kbtn001", "商城交易"},  {"ExBonus", "娱乐币兑换"},
    {"btn145", "每日登入好礼"}, {"outfort", "兑换选单"},      {"btn190", "贴心提醒"},   {"btn193", "积分兑奖"},
    {"move457", "简/繁转换"},   {"btn167", "光影信息"},       {"btn145", "系统背包"},   {"btn122", "内挂"},
    {"btn167", "丹药时效显示"}};

// The entries of tab 1..6 (nullptr and 0 outside).
inline const Entry* TabEntries(int32_t tab, int32_t& count) {
  static constexpr const Entry* kAll[kTabs] = {kTab1, kTab2, kTab3, kTab4, kTab5, kTab6};
  // Has to come before the subscripts: tab 0 would become index -1, and tab 7 would read past the
  // six rows.
  if (tab < 1 || tab > kTabs) {
    // Set on this path too, so a caller that loops up to count does nothing for a tab out of
    // range.
    count = 0;
    return nullptr;
  }
  // Taken from kPositions and not from the array lengths, so the two must agree or a caller runs
  // past the end. Tab 1 gives 13, with the channel-8 entry included.
  count = kPositions[static_cast<size_t>(tab - 1)];
  return kAll[tab - 1];
}

// Own codes of tab 2, 3 and 6 positions (offset from the base; -1 empty).
inline constexpr int32_t kT2[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                    16, 17, 18, 19, 20, 24, 25, 27, 33, 34, 36, 37, 35, 22, 23};
// Equal to the index, so the positions that share a picture still differ: indices 7 and 9 give
// 3007 and 3009.
inline constexpr int32_t kT3[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Test for -1 before adding the base, since 8000 - 1 would pass for a code. Offsets do not rise
// with the index: index 14 has 23, index 15 has 22 and index 19 has 21.
inline constexpr int32_t kT6[25] = {0,  1,  2,  3,  4,  5,  6,  -1, -1, 14, 16, 17, 19,
                                    20, 23, 22, 30, 29, 32, 21, 33, 34, 35, 36, 37};

}  // namespace command_tables
