#include "npc_talk_texts.h"

#include <array>
#include <stdexcept>

#include "demo_npcs.h"
#include "demo_task_npc.h"
#include "items.h"

namespace databuilder {

namespace {

// A '|' byte (also the second byte of some GBK characters) or a line break
// would split the text when it is read back.
const std::string& Clean(const std::string& text) {
  if (text.find_first_of("|\r\n") != std::string::npos)
    throw std::invalid_argument("NpcTalk text holds a '|' or a line break byte: " + text);
  return text;
}

// Line counts of the stories 17..40 (39 and 40 read event texts).
constexpr int32_t kStoryLines[24] = {5, 7, 10, 9, 7, 9, 11, 8, 4, 3, 3, 4, 11, 2, 4, 4, 5, 6, 3, 4, 4, 7, 7, 5};

struct DemoEncounter {
  const char* situation;
  std::array<const char*, 4> reactions;
  std::array<const char*, 4> outcomes;
};

// Row 0's second outcome is the passer-by who picks a fight.
const DemoEncounter kEncounters[11] = {
    {"路边一个醉汉拦住了你的去路。",
     {"好言相劝", "绕道而行", "给他几文钱", "瞪他一眼"},
     {"醉汉嘟囔几句，让开了路。", "醉汉恼羞成怒，挥拳向你打来！", "醉汉接过钱，笑着走了。", "醉汉打了个嗝，倒头睡了。"}},
    {"一位老婆婆提着竹篮，走得很吃力。",
     {"帮她提篮子", "问她去哪里", "默默跟在后面", "走开"},
     {"老婆婆送你一个热馒头。", "老婆婆说她去看孙子。", "老婆婆平安到了家门。", "老婆婆叹了口气。"}},
    {"树下坐着一个哭泣的孩子。",
     {"问他为什么哭", "给他一颗糖", "帮他找爹娘", "逗他笑"},
     {"孩子说他的风筝挂在树上了。", "孩子破涕为笑。", "孩子的娘亲正好寻来。", "孩子笑得前仰后合。"}},
    {"一个书生在路边摆摊卖字画。",
     {"买一幅画", "和他谈诗", "看看就走", "请他写字"},
     {"你得了一幅山水画。", "书生引你为知己。", "书生继续吆喝。", "书生写下“侠”字送你。"}},
    {"河边有人在钓鱼，一动不动。",
     {"坐下一起钓", "问钓到几条", "扔块石头", "安静走过"},
     {"你们一起钓到一条大鱼。", "他说一条也没有。", "鱼全被吓跑了。", "钓鱼人点头致意。"}},
    {"一匹无主的马在路边吃草。",
     {"牵去官府", "摸摸马头", "四处找主人", "不理它"},
     {"官差谢过你的好意。", "马亲昵地蹭了蹭你。", "主人找到了，连声道谢。", "马自己跑开了。"}},
    {"山道上两个商人为一袋米争吵。",
     {"劝他们和好", "评个公道", "买下这袋米", "看热闹"},
     {"两人握手言和。", "你把米分成了两半。", "两人高兴地分了钱。", "两人越吵越凶。"}},
    {"一只受伤的小鸟落在你脚边。",
     {"替它包扎", "喂它些米粒", "放回树上", "带去城里"},
     {"小鸟扑着翅膀飞走了。", "小鸟吃得很开心。", "小鸟在枝头唱歌。", "药铺掌柜收留了它。"}},
    {"路口有个算命先生向你招手。",
     {"算一卦", "问问前程", "摇头拒绝", "反问他的命"},
     {"先生说你今日有贵人。", "先生说你前程远大。", "先生摸着胡子笑了。", "先生一时语塞。"}},
    {"破庙里传出奇怪的声响。",
     {"进去看看", "大声喝问", "在门外等", "赶快离开"},
     {"原来是几只野猫。", "一个乞丐探出头来。", "声响渐渐停了。", "你走得飞快。"}},
    {"一位镖师的车轮陷进了泥里。",
     {"帮忙推车", "递上木板", "找人来帮", "指点方法"},
     {"车子出来了，镖师抱拳道谢。", "木板垫好，车子动了。", "乡亲们一起把车推了出来。", "镖师照你说的脱了困。"}},
};

// Each story is told in the same arc around its own place.
const char* const kStoryPlaces[22] = {"古井", "竹林", "断桥", "荒村", "石窟", "渡口", "旧塔", "深谷", "茶楼", "破庙", "梅园",
                                      "雪山", "古宅", "柳堤", "药田", "铁坊", "草堂", "寒潭", "酒肆", "松岗", "渔村", "烽台"};

std::vector<std::string> StoryLines(const std::string& place, int32_t count) {
  const std::string arc[11] = {"今天讲一段" + place + "的故事。",
                               "相传" + place + "一带，常有怪事发生。",
                               "有位少侠听说了，决意去" + place + "看看。",
                               "他一路打听，终于找到了" + place + "。",
                               place + "里静悄悄的，只有风声。",
                               "忽然，暗处闪出一个人影。",
                               "少侠拔剑相向，那人却笑了。",
                               "原来那人守着" + place + "已有多年。",
                               "他把一件旧物交给了少侠。",
                               "少侠谢过他，转身离去。",
                               "后来的事，就要你亲自去看了。"};
  std::vector<std::string> lines(arc, arc + count);
  if (count > 1) lines.back() = arc[10];
  return lines;
}

}  // namespace

std::string NpcTalkTextFile(const NpcTalkTextTable& table) {
  std::string out;
  out += "Q " + Clean(table.EventQuestion) + "\r\n";
  out += "J " + Clean(table.EventJoin) + "\r\n";
  out += "W " + Clean(table.EventWarning) + "\r\n";
  for (size_t row = 0; row < table.Encounters.size(); ++row) {
    const NpcTalkTextTable::Encounter& e = table.Encounters[row];
    out += "E " + std::to_string(row) + " " + Clean(e.Situation);
    for (const std::string& r : e.Reactions) out += "|" + Clean(r);
    for (const std::string& o : e.Outcomes) out += "|" + Clean(o);
    out += "\r\n";
  }
  for (size_t row = 0; row < table.Stories.size(); ++row) {
    const NpcTalkTextTable::Story& s = table.Stories[row];
    out += "S " + std::to_string(row) + " ";
    for (size_t i = 0; i < s.Speakers.size(); ++i) out += (i == 0 ? "" : ",") + std::to_string(s.Speakers[i]);
    for (const std::string& line : s.Lines) out += "|" + Clean(line);
    out += "\r\n";
  }
  return out;
}

NpcTalkTextTable DemoNpcTalkTexts() {
  NpcTalkTextTable t;
  t.EventQuestion = "城外的战场正在厮杀，你要怎么做？";
  t.EventJoin = "加入战斗";
  t.EventWarning = "战场凶险，没有通行令牌不得入内。";
  for (size_t row = 0; row < 11; ++row) {
    const DemoEncounter& d = kEncounters[row];
    t.Encounters[row].Situation = d.situation;
    for (size_t i = 0; i < 4; ++i) {
      t.Encounters[row].Reactions[i] = d.reactions[i];
      t.Encounters[row].Outcomes[i] = d.outcomes[i];
    }
  }
  // The storyteller tells the odd lines, the player answers on the even
  // ones; the closing line is narration (65535).
  for (size_t row = 0; row < 24; ++row) {
    NpcTalkTextTable::Story& s = t.Stories[row];
    if (row < 22) s.Lines = StoryLines(kStoryPlaces[row], kStoryLines[row]);
    for (int32_t i = 0; i < kStoryLines[row]; ++i)
      s.Speakers[static_cast<size_t>(i)] = i + 1 == kStoryLines[row] ? 65535 : i % 2 == 0 ? kDemoStorytellerId : 0;
  }
  // The task NPC's story, whose end opens its task; speaker 0 is the
  // player's own character.
  NpcTalkTextTable::Story& task = t.Stories[kDemoTaskTalkKind - 17];
  task.Lines = {"少侠来得正好，村北的山道上来了一伙强盗。", "强盗？他们在哪里？",
                "就在北边的林子里，官府人手不够，只好请少侠帮忙。", "这件事交给我吧。",
                "此去凶险，请少侠在时限内决定是否接下这个任务。"};
  task.Speakers = {kDemoTaskNpcId, 0, kDemoTaskNpcId, 0, kDemoTaskNpcId};
  return t;
}

std::vector<std::pair<int32_t, std::string>> DemoStoryEventTexts() {
  std::vector<std::pair<int32_t, std::string>> texts;
  const std::vector<std::string> first = StoryLines("海边", 7), second = StoryLines("岛上", 5);
  for (size_t i = 0; i < first.size(); ++i) texts.push_back({kStory39FirstText + static_cast<int32_t>(i), first[i]});
  for (size_t i = 0; i < second.size(); ++i) texts.push_back({kStory40FirstText + static_cast<int32_t>(i), second[i]});
  return texts;
}

void WriteDemoNpcTalkTexts(const std::filesystem::path& dir) {
  const std::string file = NpcTalkTextFile(DemoNpcTalkTexts());
  WriteItemTableFile(dir, kNpcTalkTextFile, std::vector<uint8_t>(file.begin(), file.end()));
}

}  // namespace databuilder
