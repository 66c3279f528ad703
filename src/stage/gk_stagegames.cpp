// The lottery words: a word bought (164) and the draw that pays the prize
// and takes back every ticket (165).
#include <string>

#include "chars/gk_role.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_noteform.h"

namespace {

constexpr uint16_t kLotteryTicket = 40322;

void GamesNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

}  // namespace

void Tgk_StageCtrl::HandleLotteryWordBought(const std::string& payload) {
  MessageReader r(payload);
  const uint16_t item = r.U16(), key = r.U16();
  const uint8_t extra = r.U8();
  const int32_t money = r.I32(), value = r.I32();
  // Checked before anything is stored, so a rejected message leaves money and inventory unchanged.
  if (money < 0) throw RangeError("negative money");
  if (OwnRole != nullptr) {
    OwnRole->Money = static_cast<uint32_t>(money);
    OwnRole->AddItem(item, key, extra, 0);
  }
  GamesNotice("您已经成功购得字花");
  LotteryWordValue = value;
}

void Tgk_StageCtrl::HandleLotteryWordDraw(const std::string& payload) {
  MessageReader r(payload);
  const int32_t money = r.I32();
  if (money < 0) throw RangeError("negative money");
  if (OwnRole == nullptr) return;
  // The prize is the new total less the old one, so it must be taken before Money is overwritten.
  // In 64 bits a drop stays negative: 1000 held and 1500 received gives 500, while 800 received
  // gives -200 and the losing notice.
  const int64_t prize = static_cast<int64_t>(money) - OwnRole->Money;
  OwnRole->Money = static_cast<uint32_t>(money);
  GamesNotice(prize <= 0 ? std::string("您未中奖") : "本期字花开奖您共赢得" + std::to_string(prize) + "元");
  // Pages counts from 0 but ClearEntry is given 3 for this same page. Tickets go whether or not
  // the draw was won.
  InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < InventoryPage::Capacity; ++i)
    if (page.Entries[i].ItemId == kLotteryTicket) OwnRole->ClearEntry(3, i);
}
