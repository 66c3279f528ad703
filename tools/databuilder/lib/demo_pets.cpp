#include "demo_pets.h"

#include "demo_pet_window.h"
#include "features/housing/houses/house_plot_table.h"

#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

struct Row {
  int Index;
  const char* Text;
};

// Row (work kind) x 11 + text number.
const Row kReactions[] = {
      {0, "在旁边安静地看着，一脸惹人疼爱的样子"},
      {1, "自动自发的帮忙你"},
      {2, "很乖巧的替你□背歇一歇"},
      {3, "很高兴的蹦蹦跳跳，吵的你无法专心"},
      {4, "不小心绊倒撞著了你"},
      {5, "在一旁用力的打滚，不知道发什么脾气"},
      {6, "在一旁发出扰人的噪音，你听的心烦意乱"},
      {7, R"(不知道什么时候爬上你的背，好重-_-"….)"},
      {11, "在树上跳来跳去，竟然折下不少柴火"},
      {12, "很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了"},
      {13, "自动自发的帮忙伐木，竟也有模有样"},
      {14, "一个不小心，把你捆好的柴火弄散了"},
      {15, "拼命摇著旁边的树，你的心思被打乱了"},
      {16, R"(不知道什么时候爬上你的背，好重-_-"….)"},
      {22, "自动自发的帮你整理材料，效率变高了"},
      {23, "帮你保养了一下锯子"},
      {24, "把地上的木屑扫干净，你觉得很贴心"},
      {25, "把地上剩余的材料打散了，你浪费不少时间整理"},
      {33, "敲了敲某个石块，没想到掉下了一块矿石O_o"},
      {34, "很认真的帮你寻找矿块，省了你不少力气"},
      {35, "在矿区上面跳来跳去，岩石好像产生了些裂痕"},
      {36, "拌了你一跤"},
      {37, "的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来"},
      {38, "帮你整理矿铁，意外多了一颗？"},
      {39, "很认真的帮你传递工具"},
      {40, "乖巧的帮你拉风箱"},
      {41, "很好奇的盯著打铁炉看，不过却妨碍到了你"},
      {42, "在你耳边吵闹，有点没办法专心"},
      {43, "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
      {44, "很认真的拿著水桶帮你冷却剑身"},
      {45, "不知道从哪里拿来一把铁锤也帮你敲敲打打"},
      {46, "一头栽进炉旁的泥堆里"},
      {47, "被你开锋时兵刃的反光吓到了…"},
      {48, "不小心打翻了水桶"},
      {55, "也学著你插秧、耕种"},
      {56, "正努力的施肥，好像很好玩的样子"},
      {57, "拿了顶斗笠给你带，你觉得好多了"},
      {58, "差点被你的锄头锄到，吓了一大跳"},
      {59, "在田里面玩耍，踩死了不少农作物…"},
      {60, "很鸡婆的帮你施肥，结果洒太多了…."},
      {66, "很乖巧的帮你操作织布机"},
      {67, "很迅速的帮你找到线头"},
      {68, "在织布机底下玩耍，把他拉出来花了你不少时间"},
      {69, "很顽皮的抓著线头把玩，却打结了…"},
      {70, "淘气的把你的线轴藏了起来，害你差点找不到"},
      {71, "帮你整理线团，使你能够专心工作"},
      {72, "被你的针刺到，吓了一跳"},
      {73, "跟你抢著布匹，害的你都不能专心"},
      {77, "帮你保养了一下钓竿"},
      {78, "在旁边打著水，竟打了一条鱼上来@_@"},
      {79, "很自动的帮你作鱼饵"},
      {80, "不小心跌进水里，花了你不少精神拉他上来"},
      {81, "发出嘈杂的噪音，把鱼都吓跑了"},
      {88, "七手八脚的想要帮忙你"},
      {89, "在一旁帮你整理皮毛，使你可以安心工作"},
      {90, "在一旁发出声响干扰你工作"},
      {91, "在火炉旁睡着了"},
      {99, "丢了一些奇怪的东西到灶里"},
      {100, "添了一些柴火到灶里"},
      {101, "偷尝了一下味道，顺便帮你调味"},
      {102, "不知道丢了什么东西到锅里去？"},
      {103, "不小心打翻了锅子"},
};

const char* const kErrands[18] = {
    "Q宝帮忙贩卖物品中....", "Q宝卖掉物品带回来",       "Q宝没将物品卖掉！",      "Q宝帮忙购买物品中....",
    "Q宝购买物品回来了。",   "Q宝没买到你要的物品！",   "Q宝帮忙寄放物品中.....", "Q宝帮你把物品寄放好了。",
    "Q宝没帮你寄放物品！",   "Q宝帮忙修复物品中....",   "Q宝帮你把物品修好了。",  "Q宝没修理物品！",
    "Q宝帮忙送东西中....",   "Q宝帮你把物品送出去了。", "Q宝送东西失败！",        "Q宝帮忙寻人中....",
    "Q宝找到",               "Q宝找不到你想找的人！"};

}  // namespace

std::vector<WorldTextEntry> DemoPetWorldTexts() {
  std::vector<WorldTextEntry> out;
  for (const Row& r : kReactions) out.push_back({"PetWorkReactionTable", r.Index, r.Text});
  for (int i = 0; i < 18; ++i) out.push_back({"PetErrandTexts", i, kErrands[i]});
  for (int i = 0; i < 17; ++i) out.push_back({"PlotPlaceNames", i, HousingPlaceNames[static_cast<size_t>(i)]});
  return out;
}

void AddDemoPetKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoPetKeeperEvent);
  const int32_t t = kDemoPetKeeperText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  for (int32_t k = 0; k < 4; ++k) question.Pairs.push_back({t + 1 + k, kDemoPetFeedEvent + k});
  question.Pairs.push_back({kDemoPetBoardAnswerText, kDemoPetBoardEvent});
  AddDemoEffectEvent(pack, question);
  for (int32_t k = 0; k < 4; ++k) AddDemoServerEvent(pack, kDemoPetFeedEvent + k, t + 5 + k);
  objects.push_back(DemoDistrictObject(kDemoPetKeeperSlot, MapNpcObject, kDemoPetKeeperId,
                               "Q宝管家", {kDemoPetKeeperEvent}));
  texts.push_back({t, "Q宝管家：要替你的Q宝做些什么？"});
  texts.push_back({t + 1, "喂食"});
  texts.push_back({t + 2, "治疗"});
  texts.push_back({t + 3, "休息"});
  texts.push_back({t + 4, "与柳青交易Q宝"});
  texts.push_back({t + 5, "Q宝管家：来，吃点东西吧。"});
  texts.push_back({t + 6, "Q宝管家：我来替它看看病。"});
  texts.push_back({t + 7, "Q宝管家：让它好好睡一觉。"});
  texts.push_back({t + 8, "Q宝管家：我去请柳青过来。"});
}

}  // namespace databuilder
