// Type 184, the world objects of events and their windows: campfires and
// the barbecue grill, sand castles, the wish tree, shots and crackers, the
// cash gift, the treasure map and the bonus window, the quizzes and the
// hundred-pocket bag.
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "features/events/mir_bonus.h"
#include "features/events/mir_eventwindows.h"
#include "features/events/mir_treasure.h"
#include "features/events/mir_letcashgift.h"
#include "features/events/mir_stitchqa.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "res/text_helpers.h"
#include "ui/gk_menuhandler.h"
#include "features/ships/mir_ammumanager.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

namespace {

// Applies the messages for world objects, the grill, quizzes, shots and the item bag. Handlers
// read their fields in order from a MessageReader or pass the body on whole, then change shared
// globals such as WorldObjectList, BarbecueWindow, StitchQuizWindow and OwnRole. The local helpers
// hold the steps the handlers share: making the object list on demand, naming an item, taking one
// piece and replacing a quiz. A sub-code that a switch does not list does nothing.
void Notice184o(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The world-object list, made on the first object of a map, with the
// picture set of the kind loaded.
TMir_ItemNpcManager& WorldObjects184(uint8_t kind) {
  // The two checks are separate because the list outlives the first kind: after a campfire, a wish
  // tree reuses the list and loads just its own pictures.
  if (WorldObjectList == nullptr) WorldObjectList = new TMir_ItemNpcManager();
  if (!WorldObjectList->IsLoaded(kind)) WorldObjectList->LoadPictures(kind);
  return *WorldObjectList;
}

// The name of an item in a notice; an item whose table index is above
// 30,000 ends the handling of the message.
std::string NoticeItemName(uint16_t id) {
  const uint16_t index = ItemIdIndex[id];
  // The throw comes before the table is indexed and also skips the caller's later steps. An index
  // of exactly 30,000 still passes.
  if (index > 30000) throw RangeError("item index above 30,000");
  return ItemTable[index].Name();
}

// One piece of the item leaves the inventory: state 0 first, else state 20.
void TakeOnePiece(uint16_t item, uint16_t key, uint8_t extra) {
  if (OwnRole == nullptr) return;
  // The second call runs only when the first reports failure, so one call of this helper never
  // takes a piece from both states.
  if (!OwnRole->RemoveItem(item, key, 0, extra)) OwnRole->RemoveItem(item, key, 20, extra);
}

// A new quiz window of the kind; one still open is closed first.
void StartQuiz184(uint8_t kind, const std::string& data) {
  if (StitchQuizWindow != nullptr) StitchQuizWindow->CloseQuiz();
  OpenStitchQuiz(kind, data);
}

}  // namespace

void Tgk_StageCtrl::HandleEventWindows(uint8_t sub, const std::string& body) {
  switch (sub) {
    case 4: {
      MessageReader r(body);
      const uint8_t value = r.U8();
      // A gift already present stays and the message is dropped; without this check the pointer
      // would be overwritten and the running gift lost.
      if (CashGifts != nullptr) return;
      CashGifts = new TMir_LetCashGift();
      CashGifts->Start(value, r.Rest());
      return;
    }
    case 11:
      OpenTreasurePrompt(body, 0);
      return;
    case 13:
      OpenBonusChooser(3, body);
      return;
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleWorldObjects(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  // These six sub-codes skip the switch. The manager gets the sub-code with the unread body and
  // tells them apart itself.
  if (sub >= 90 && sub <= 95) {
    WorldObjects184(TMir_ItemNpc::SandCastle).HandleSandCastleMessage(sub, body);
    return;
  }
  switch (sub) {
    case 20: {
      TMir_ItemNpcManager& objects = WorldObjects184(TMir_ItemNpc::Campfire);
      // Entries repeat to the end of the body. All five fields are read before the id is looked
      // up, so a campfire already listed is skipped without shifting the next entry.
      while (!r.AtEnd()) {
        const auto id = static_cast<uint32_t>(r.Id());
        const int32_t x = r.U16(), y = r.U16();
        const uint8_t food = r.U8(), size = r.U8();
        // A food byte of 0 is no food.
        if (objects.IndexOfId(id, TMir_ItemNpc::Campfire) == -1)
          objects.AddObject(id, TMir_ItemNpc::Campfire, x, y, food == 0 ? 255 : food, size);
      }
      return;
    }
    case 21: {
      const auto id = static_cast<uint32_t>(r.I32());
      const int32_t x = r.U16(), y = r.U16();
      TMir_ItemNpcManager& objects = WorldObjects184(TMir_ItemNpc::Campfire);
      // A new campfire starts without food (255) and with size 0. A repeated id leaves the
      // existing one as it is, including food and fire set since.
      if (objects.IndexOfId(id, TMir_ItemNpc::Campfire) == -1) objects.AddObject(id, TMir_ItemNpc::Campfire, x, y, 255, 0);
      return;
    }
    case 22:
    case 24: {
      const auto id = static_cast<uint32_t>(r.I32());
      // Sub-code 22 has no food byte and means food 1; only 24 reads the food from the body.
      const uint8_t food = sub == 22 ? 1 : r.U8();
      WorldObjects184(TMir_ItemNpc::Campfire).SetCampfireFood(id, food);
      return;
    }
    case 23: {
      const auto id = static_cast<uint32_t>(r.I32());
      const uint8_t size = r.U8();
      WorldObjects184(TMir_ItemNpc::Campfire).SetCampfireFire(id, size);
      return;
    }
    case 25: {
      const auto id = static_cast<uint32_t>(r.I32());
      WorldObjects184(TMir_ItemNpc::Campfire).RemoveObject(id, TMir_ItemNpc::Campfire);
      return;
    }
    case 98:
      Notice184o("目前组织沙堡总数量：" + std::to_string(r.I32()) + "个");
      return;
    case 99: {
      if (r.U8() != 1) {
        Notice184o("比赛未开始");
        return;
      }
      // The message does not say which object was refused, so the last used item picks the text.
      // Without a command bar, or with another item, no notice appears.
      const uint16_t item = CommandBar != nullptr ? CommandBar->LastUsedItemId : 0;
      if (item == 44232) Notice184o("只能同时种一株南瓜");
      if (item == 58106) Notice184o("只能同时堆一雪人");
      if (item == 63012) Notice184o("只能同时堆一沙堡");
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleBarbecue(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 26: {
      // An open window takes the new list in place. Otherwise one is made and registered with the
      // menu handler before it is opened.
      if (BarbecueWindow != nullptr) {
        BarbecueWindow->SetRoastedList(body);
        return;
      }
      BarbecueWindow = new TMir_Barbecue();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(BarbecueWindow);
      BarbecueWindow->Open(body);
      return;
    }
    case 27:
    case 28: {
      const uint16_t item = r.U16();
      if (BarbecueWindow == nullptr) return;
      if (sub == 27)
        BarbecueWindow->AddRoasted(item);
      else
        BarbecueWindow->RemoveRoasted(item);
      return;
    }
    case 29: {
      const uint16_t item = r.U16(), key = r.U16();
      const uint8_t extra = r.U8();
      // The name is looked up before the piece is taken, so an item with a bad index ends the
      // message with the inventory unchanged.
      Notice184o(CutGbkText(NoticeItemName(item) + "已经置入烤肉架", 78));
      TakeOnePiece(item, key, extra);
      return;
    }
    case 30: {
      const uint16_t item = r.U16(), key = r.U16();
      const uint8_t extra = r.U8();
      // Looked up even when no notice follows, so a bad index stops the message before the item is
      // added.
      const std::string name = NoticeItemName(item);
      // The stored id keeps a run of the same food to one notice: three pieces of one item in a
      // row give one notice and three additions, as long as nothing else changes the id.
      if (CommandBar != nullptr && CommandBar->LastUsedItemId != item) {
        // The inner cut shortens only the opening words and the name, so a long name cannot push
        // out the closing words. Those are ten full-width characters, 20 bytes in GBK, which with
        // 80 make the outer 100.
        Notice184o(CutGbkText(CutGbkText("香喷喷，热腾腾的" + name, 80) + "，好烫哦！趁热吃吧！", 100));
        CommandBar->LastUsedItemId = item;
      }
      if (OwnRole != nullptr) OwnRole->AddItem(item, key, extra, 0);
      return;
    }
    case 31: {
      const uint8_t kind = r.U8(), result = r.U8();
      // Kind 1 is the campfire, kind 2 the grill. The item is used up only on result 1; a refused
      // attempt shows a notice and costs nothing.
      if (kind == 1) {
        if (result == 1)
          TakeOnePiece(45028, 0, 200);
        else
          Notice184o("造营火数量客满，请稍待...");
      } else if (kind == 2) {
        if (result == 1)
          TakeOnePiece(45029, 0, 200);
        else
          Notice184o("放置烤肉架失败");
      }
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleQuizMessage(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 96:
      // This start gives way to an open quiz, while 174, 182 and 184 replace it through
      // StartQuiz184.
      if (StitchQuizWindow != nullptr) return;
      StartQuiz184(3, body);
      return;
    case 174:
      StartQuiz184(5, body);
      return;
    case 182:
      StartQuiz184(6, body);
      return;
    case 184:
      StartQuiz184(7, body);
      return;
    case 97:
      Notice184o(r.U8() == 1 ? "答对了" : "答错了");
      return;
    case 175:
    case 183:
    case 185: {
      const uint8_t result = r.U8();
      static constexpr const char* kTexts[] = {"答对了", "答错了", "有默契喔", "默契有待加强"};
      // Results count from 1. Sub-code 175 may use all four texts, the other two just right and
      // wrong: result 3 shows the third text for 175 and nothing for 183.
      const uint8_t last = sub == 175 ? 4 : 2;
      if (result >= 1 && result <= last) Notice184o(kTexts[result - 1]);
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandlePocketBag(uint8_t sub, const std::string& body) {
  if (OwnRole == nullptr) return;
  Tgk_Role& role = *OwnRole;
  MessageReader r(body);
  switch (sub) {
    case 177: {
      if (!role.CompareItemCount(58276, 0, 1)) return;
      // The option list's choice sets the mode. A choice other than 1 or 2, or no list at all,
      // opens the bag in mode 0; only choice 2 has to pass the load and space checks.
      const int32_t choice = OptionListForm != nullptr ? OptionListForm->Context : 0;
      uint8_t mode = 0;
      if (choice == 1) mode = 1;
      if (choice == 2) {
        // A weight equal to the maximum still passes here, but the item limit below refuses at 300
        // exactly, so 299 is the highest count that goes on.
        if (role.GetMaxLoad() < role.CarriedWeightShown) {
          Notice184o("身上负重已满");
          return;
        }
        if (role.CountCarriedItems(false) >= 300) {
          Notice184o("空间不足");
          return;
        }
        mode = 2;
      }
      // A bag window still open gives way to the new one.
      OpenPocketBag(mode, body);
      return;
    }
    case 178: {
      if (!role.CompareItemCount(58276, 0, 1) || body.empty()) return;
      Notice184o("放置物品成功");
      role.BagHoldsItems = 1;
      // Each entry takes five bytes and stands for one piece, so a ten-byte body removes two.
      while (!r.AtEnd()) {
        const uint16_t item = r.U16(), key = r.U16();
        const uint8_t extra = r.U8();
        TakeOnePiece(item, key, extra);
      }
      return;
    }
    case 179: {
      if (body.empty()) return;
      Notice184o("取出物品成功");
      while (!r.AtEnd()) {
        const uint16_t item = r.U16(), key = r.U16();
        const uint8_t extra = r.U8();
        role.AddItem(item, key, extra, 0);
      }
      return;
    }
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleShotsAndWishes(uint8_t sub, const std::string& body) {
  switch (sub) {
    case 160:
    case 161:
      // Either message can come first, so an impact without an earlier launch also finds a
      // manager.
      if (ShotManager == nullptr) ShotManager = new TMir_AmmuManager();
      if (sub == 160)
        ShotManager->LaunchSnowball(body);
      else
        ShotManager->SnowballImpact(body);
      return;
    case 162:
      WorldObjects184(TMir_ItemNpc::WishTree).AddWishTree(body);
      return;
    case 163:
      WorldObjects184(TMir_ItemNpc::WishTree).AddWish(body);
      return;
    default:
      return;
  }
}
