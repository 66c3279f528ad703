// The visible results of martial-art effects on fighters (239): "Miss", the
// names of arts beside a fighter, the notices of three buffing arts, the
// effect codes the drawing shows, and the capture of horses.
#include <string>

#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_setup.h"
#include "windows/gk_noteform.h"

namespace {

// Code 48 + i.
const char* const kUltimateArtNames[11] = {"降龙十八掌", "独孤九剑", "六脉神剑",   "天山折梅手",
                                           "黯然销魂掌", "打狗棒法", "一阳指",     "乾坤大挪移",
                                           "凌波微步",   "太极拳",   "辟邪剑法"};
// Code 70 + i: the inner art and its effect; 73 names none.
const char* const kInnerArtNames[14] = {
    "九阳神功(内力恢复)", "易筋经(防御提升)",   "吸星大法(吸取内力)", "",
    "紫霞神功(攻击提升)", "北冥神功(内力提升)", "小无相功(招式加强)", "混元功(气血恢复)",
    "太玄经(身法提升)",   "神照经(起死回生)",   "龟息功(百毒不侵)",   "金刚不坏(刀枪不入)",
    "童子功(精神恢复)",   "化功大法(化解内力)"};
const char* const kTwoHandedArtName = "左右互搏";
// Codes 44, 45, 46.
const char* const kBuffNotices[3] = {"九阴真经发动,精气神全部恢复", "金钟罩发动,防御大幅增强",
                                     "狮子吼发动,攻击大幅增强"};

void Miss(Human& h) {
  h.HitText.Set("Miss");
  h.HitTextOn = 1;
  h.HitTextX = h.PosX + 110;
  h.HitTextY = h.PosY - 12;
}

// N is deduced from the text field, so fields of different capacity can share this.
template <size_t N>
void StartText(ShortText<N>& text, uint8_t& phase, int32_t& x, int32_t& y, const char* content, int32_t atX,
               int32_t atY) {
  text.Set(content);
  phase = 1;
  x = atX;
  y = atY;
}

bool In(int32_t c, int32_t low, int32_t high) { return c >= low && c <= high; }

// The tests are independent, not a chain, so one code can have several results: 17 shows "Miss"
// and also sets ShowCodeA, and 44 gives a notice and also sets ShowCodeB.
void PersonEffect(TBX_Fight& f, int32_t slot, uint8_t c, const std::string& payload) {
  Human& h = f.People[slot];
  if (In(c, 1, 19)) Miss(h);
  if (c == 47)
    StartText(h.FloatText2, h.FloatText2Phase, h.FloatText2X, h.FloatText2Y, kTwoHandedArtName, h.PosX + 100,
              h.PosY + 30);
  // The range must match the eleven names: 48 reads entry 0 and 58 reads entry 10, the last.
  if (In(c, 48, 58))
    StartText(h.FloatText3, h.FloatText3Phase, h.FloatText3X, h.FloatText3Y, kUltimateArtNames[c - 48],
              h.PosX + 120, h.PosY + 30);
  // Code 73 is left out because its name is empty, and 71 and 72 use the fourth text below. The
  // index runs to 13 for code 83, the last entry.
  if (c == 70 || In(c, 74, 83))
    StartText(h.FloatText1, h.FloatText1Phase, h.FloatText1X, h.FloatText1Y, kInnerArtNames[c - 70],
              h.PosX + 110, h.PosY - 12);
  if (c == 71 || c == 72)
    StartText(h.FloatText4, h.FloatText4Phase, h.FloatText4X, h.FloatText4Y, kInnerArtNames[c - 70],
              h.PosX + 120, h.PosY);
  // The upper bound 46 keeps the index within the three notices.
  if (In(c, 44, 46) && MessageLog != nullptr) MessageLog->ShowNotice(kBuffNotices[c - 44], 2);
  if (c == 17 || c == 19 || In(c, 21, 33) || In(c, 59, 62)) h.ShowCodeA = c;
  if (c == 18) h.EffectFrameA = 18;
  if (c == 20) {
    h.HitState = 20;
    h.HitToggle = 0;
  }
  if (In(c, 34, 46) || c == 73) h.ShowCodeB = c;
  TurnTowardFighter(f, 0, c, slot, payload);
}

// NPCs get no art names or notices. Code 19 goes to ArtEffect3 here, while for a person it goes to
// ShowCodeA.
void NpcEffect(TBX_Fight& f, int32_t slot, uint8_t c, const std::string& payload) {
  Human& h = f.Npcs[slot];
  if (In(c, 1, 19)) Miss(h);
  if (c == 17) h.ShowCodeA = 17;
  if (c == 18) h.EffectFrameA = 18;
  if (c == 19) h.ArtEffect3 = 19;
  if (c == 20) {
    h.HitState = 20;
    h.HitToggle = 0;
  }
  TurnTowardFighter(f, 1, c, slot, payload);
  CaptureHorse(f, c, slot);
}

}  // namespace

void HandleArtEffects(TBX_Fight& f, MessageReader& whole) {
  // The facing rule reads the next record's id from the whole payload.
  const std::string payload = whole.Rest();
  // Reads from the copy, so the position in the records moves on while payload stays whole for the
  // handlers below.
  MessageReader r(payload);
  r.ReadShortFieldsAsZero();
  // A record is a four-byte id and a one-byte code. Spare bytes at the end are ignored: 12 bytes
  // give two records.
  const size_t n = r.Left() / 5;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t c = r.U8();
    // Both fields are read before this skip, so the next record still starts at the right byte.
    if (c == 0) continue;
    if (IsNpcFighterId(id)) {
      // An id that no fighter in the fight holds gives -1 and is passed over, but an NPC id with a
      // slot above 249 throws and ends the whole message.
      if (const int32_t slot = BattleNpcSlot(f, id); slot >= 0) NpcEffect(f, slot, c, payload);
    } else if (const int32_t slot = BattlePersonSlot(f, id); slot >= 0) {
      PersonEffect(f, slot, c, payload);
    }
  }
}
