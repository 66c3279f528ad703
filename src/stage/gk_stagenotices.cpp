// The result notices of message 26: a fixed notice by sub-code on the
// message log, and for some sub-codes the clean-up of the window or job the
// request came from. Sub-codes without a row are ignored.
#include <string>

#include "battle/bx_fight.h"
#include "autopanel/tform3.h"
#include "chars/gk_role.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_talkform.h"
#include "windows/tev_comchooseform2.h"
#include "windows/tev_store.h"
#include "windows/vrn_postofficehandle.h"
#include "world/gk_scenectrl.h"

namespace {

// Handles the result notices in three stages: sub-codes 101 and 102 are finished early, the fixed
// text is looked up in kResultRows, and a switch does the clean-up before the shared notice at the
// end. A sub-code without a row returns before the switch, so a new clean-up case also needs a row
// in the table. The escort, post office, shop, auto panel and own role are reached through globals
// that may be null, and most cases test for that.
constexpr uint16_t kLotteryWordItem = 40322;

// The notice of each sub-code; sub-codes 3, 4, 8 and 100..106 append the
// payload's name or text.
struct ResultRow {
  uint8_t Code;
  const char* Text;
};

// An empty text is still a row: for 100, 104, 105 and 106 the notice is the payload's text alone.
constexpr ResultRow kResultRows[] = {
    {3, "信件已成功寄给："},
    {4, "对方信箱已满,无法寄信给："},
    {5, "没有新信件"},
    {7, "钱不够,无法发信"},
    {8, "寄件失败,查无以下玩家："},
    {9, "Server空间已满,寄件失败"},
    {10, "已有驿站信件"},
    {11, "您送错地方了"},
    {12, "无法领取"},
    {14, "托镖成功"},
    {15, "托镖失败,对方镖物满"},
    {16, "您没有任何物品"},
    {17, "托镖失败,您的钱不够"},
    {18, "托镖失败,没有这个玩家"},
    {19, "托镖失败,Server储存槽已满"},
    {20, "您的身上已经有打工物品"},
    {21, "您送错镖局了"},
    {22, "您的押金不够喔"},
    {23, "没有举荐值"},
    {24, "创立组织失败"},
    {25, "非帮主"},
    {26, "非帮众"},
    {27, "组织位阶已满"},
    {28, "钱不够"},
    {29, "不在线上"},
    {31, "订立组规成功"},
    {32, "订立组规失败"},
    {33, "本身的组织位阶不够高"},
    {34, "组织人数满额"},
    {35, "已经是其他组织的成员"},
    {36, "组织领导人不能对自己下脱离"},
    {37, "已经撤销罢免权"},
    {38, "7日内不能加入任何组织"},
    {39, "空间或负重不足"},
    {40, "对方未开启参战开关"},
    {41, "等级或原料不够,无法合成"},
    {42, "可以学习的特殊武功已经满了"},
    {43, "无法学习"},
    {44, "此内功无特殊附属能力"},
    {46, "对方无PK值"},
    {47, "没有这个玩家"},
    {48, "条件不合无法修练内力"},
    {49, "参战人数已满"},
    {50, "导师人数满"},
    {51, "推举导师失败"},
    {52, "设定成为导师"},
    {53, "不再当导师"},
    {54, "此人目前未担任导师"},
    {55, "组织名称已经有人用过"},
    {56, "字花张数已达最大值"},
    {57, "此时刻不可买字花"},
    {58, "字花已过期"},
    {59, "此期字花尚未开奖"},
    {60, "本字花摊尚在筹备中"},
    {61, "救援成功，被救出的玩家已送到狱卒那里"},
    {62, "离商人太远"},
    {63, "掷骰中,没有办法删人"},
    {64, "没有这个组织"},
    {65, "宣战的条件不足"},
    {66, "求援的条件不足"},
    {67, "一日游戏时间只能宣战一次"},
    {68, "组织钱不够"},
    {69, "被宣战的组织或在战争中才能求援"},
    {70, "组织战中的宣战者不能求援"},
    {71, "已经设定求援的对象"},
    {72, "双方非同盟的组织"},
    {73, "组织帮主不在线上"},
    {74, "战争中的组织不能向其他组织要求同盟"},
    {75, "只能预约一场婚礼"},
    {76, "已婚者不能预约婚礼"},
    {77, "没有预约任何婚礼或婚礼已经结束,所以就没有礼品"},
    {78, "要有二枚结婚戒指才能预约时间"},
    {79, "进入结婚礼堂缴交礼金200元"},
    {80, "商人说：每位玩家最多只能卖十件，请过一会儿再来"},
    {100, ""},
    {103, "刊登失败"},
    {104, ""},
    {105, ""},
    {106, ""},
};

// Null means no row and differs from an empty text, which still leads to a notice.
const char* ResultText(uint8_t code) {
  for (const ResultRow& row : kResultRows)
    if (row.Code == code) return row.Text;
  return nullptr;
}

bool TakesTail(uint8_t code) { return code == 3 || code == 4 || code == 8 || (code >= 100 && code <= 106); }

void HideResultTalk() {
  if (TalkWindow != nullptr) TalkWindow->SetVisible(false);
}

// The escort dialogue: the NPC dialogue hidden, then the escort job closed.
void CloseEscortDialogue() {
  HideResultTalk();
  FreeCurrentEscort();
}

}  // namespace

void Tgk_StageCtrl::HandleResultNotice(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t code = r.U8();
  if (code == 101) {
    MarkEscortRobbery();
    return;
  }
  // The tail is taken only for the sub-codes that carry text. Sub-code 14 has binary fields in the
  // same place, and they must still be unread when the switch reaches it.
  const std::string tail = TakesTail(code) ? r.Rest() : std::string();
  // 102 has no row in the table, so it has to be handled before the lookup; it goes out as a chat
  // line instead of a notice.
  if (code == 102) {
    if (MessageLog != nullptr) MessageLog->AddChatLine(tail, 10, -1, true);
    return;
  }
  const char* text = ResultText(code);
  if (text == nullptr) return;
  switch (code) {
    case 5:
      if (ControlBar != nullptr && ControlBar->Bird != nullptr) ControlBar->Bird->SetNewMail(false);
      break;
    case 11:
      HideResultTalk();
      // The same refusal serves two jobs: with an escort running that escort is closed, otherwise
      // the post office visit ends.
      if (CurrentEscort != nullptr)
        FreeCurrentEscort();
      else
        EndPostOfficeVisit();
      break;
    case 12:
    case 20:
    case 21:
      FreeCurrentEscort();
      break;
    case 14: {
      // A short payload ends the handling before the notice.
      const uint8_t count = r.U8();
      // The fields are read in payload order, count, id, key, extra, while RemoveItems takes the
      // count last.
      const uint16_t id = r.U16(), key = r.U16();
      const uint8_t extra = r.U8();
      if (OwnRole != nullptr) OwnRole->RemoveItems(id, key, extra, 0, count);
      break;
    }
    case 15:
      if (TalkWindow != nullptr && TalkWindow->Visible) HideResultTalk();
      FreeCurrentEscort();
      break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 22:
      CloseEscortDialogue();
      break;
    case 39:
      if (ShopModel != nullptr) ShopModel->OfferArrived();
      if (OwnRole != nullptr && OwnRole->AutoWorkMode == 1) OwnRole->ContinueAutoWork(1);
      break;
    // Refused for level or materials: composing is also switched off in its window, which 68, 105
    // and 106 leave alone.
    case 41:
      ComposeWindow().AutoOn = 0;
      if (AutoPanel != nullptr) AutoPanel->ComposeRefused();
      break;
    case 68:
    case 105:
    case 106:
      if (AutoPanel != nullptr) AutoPanel->ComposeRefused();
      break;
    case 104:
      if (AutoPanel != nullptr) AutoPanel->ComposeSucceeded();
      break;
    case 58:
      if (OwnRole != nullptr) {
        // ClearEntry empties free entries only: one on the quick bar stays.
        const InventoryPage& page = OwnRole->Pages[2];
        // Bounded by the page's own length and by the array's capacity, so a length beyond the
        // array cannot read past it.
        for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
          if (page.Entries[i].ItemId == kLotteryWordItem) OwnRole->ClearEntry(3, i);
      }
      break;
    case 62:
      if (GameScene != nullptr) GameScene->EffectDone();
      break;
    case 79:
      // The 200 fee stops at zero: 150 becomes 0, 500 becomes 300.
      if (OwnRole != nullptr) OwnRole->Money = OwnRole->Money <= 200 ? 0 : OwnRole->Money - 200;
      break;
    default:
      break;
  }
  // Shared end of the switch, reached after the clean-up; for sub-codes without a tail the
  // appended string is empty.
  if (MessageLog != nullptr) MessageLog->ShowNotice(std::string(text) + tail, 0);
}
