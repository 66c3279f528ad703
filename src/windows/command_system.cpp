// The system commands of the command bar's tab 6 and the four lists that
// fill the option list: tips, light effects, timed effects and (through the
// coin list) the coin exchange.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "battle/bx_fight.h"
#include "autopanel/tform3.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/events/mir_bonus.h"
#include "games/wyl_normalform.h"
#include "features/orgs/gk_factionmanager.h"
#include "net/gk_commute.h"
#include "platform/data_path.h"
#include "res/effect_table.h"
#include "res/gk_file.h"
#include "res/vrn_time.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "text/glyph_files.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/choice_answers.h"
#include "windows/command_lists.h"
#include "windows/gk_commandform.h"
#include "windows/world_click_callbacks.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_deleteroleform.h"
#include "windows/gk_newinfoform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "windows/option_list_answers.h"
#include "windows/vrn_backhandle.h"
#include "windows/vrn_sellshandle.h"
#include "windows/wyl_store.h"
#include "world/effectmanager.h"
#include "world/gk_scenectrl.h"
#include "world/ground/flashpicmanager.h"

namespace {

// The most bytes LoadTips reads: four bytes plus 65,535 records. Anything beyond that in the file
// is ignored.
constexpr size_t kTipFileMaxBytes = 4 + 0xFFFF * TipRecord::kSize;

void SysCmdNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The character list is asked first; the role's id serves when there is no list, and 0 when there
// is neither.
int32_t SysCmdOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0); }

const Tgk_Player* SysCmdOwnPlayer() { return PlayerRoster != nullptr ? PlayerRoster->GetById(SysCmdOwnId()) : nullptr; }

int32_t SysCmdOwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

bool SysCmdSecondServer() { return GameLink != nullptr && GameLink->OnSecondServer; }

// The auction look-up prompt (look-up kind 4), one at a time.
void AskAuctionWatch() {
  // The old prompt is closed before the pointer is overwritten, since afterwards nothing here
  // would lead back to it.
  if (LookupPrompt != nullptr) LookupPrompt->Close();
  auto* prompt = new TMir_TextInputForm(4);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
  LookupPrompt = prompt;
  prompt->AskText(
      "请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，费用一万。输入0取消上次查询，不收费)",
      [](DialogContext, bool ok, const std::string& text) { AuctionWatchEntered(ok, text); }, nullptr);
}

void SysCmdOpen(const char* name) {
  if (CommandHooks.OpenWindow) CommandHooks.OpenWindow(name);
}

// Asks for a line of text and hands it to a member of the command bar. The bar travels as the
// untyped context and is cast back in the answer, so the context must be a Tgk_CommandForm.
void AskSysText(const char* prompt, void (Tgk_CommandForm::*answer)(bool, const std::string&), Tgk_CommandForm* bar) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      prompt, [answer](DialogContext c, bool ok, const std::string& t) { (static_cast<Tgk_CommandForm*>(c)->*answer)(ok, t); },
      bar);
}

// Cuts spaces from both ends and keeps those inside. Text of nothing but spaces comes back empty,
// and this case must return early because the search below relies on finding a character. For two
// spaces, ab and one space, a is 2 and the last hit 3, so two characters are kept.
std::string SysTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void ToggleCharacterForm() {
  const bool wasTraditional = ChineseTypeSetting == 1;
  const int next = wasTraditional ? 0 : 1;
  // Stored before the glyph files are changed, so the setting stays switched even when
  // SetChineseType throws.
  ChineseTypeSetting = next;
  if (MessageLog != nullptr)
    MessageLog->AddChatLine(wasTraditional ? "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"
                                           : "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！",
                            12);
  try {
    SetChineseType(next);
  } catch (const std::exception&) {
    // Without the other form's glyph files the current ones stay in use.
  }
}

}  // namespace

// ---- tab 6 ----

void Tgk_CommandForm::RunSystemCommand(int32_t own) {
  // Runs one command by its code. Some act at once, some open a window by name through the hook,
  // and others start a prompt or a pick whose answer arrives later in another method.
  switch (own) {
    case 8000: {
      const int32_t id = SysCmdOwnId();
      if (id >= 71 && id <= 400) return;
      const Tgk_Player* p = SysCmdOwnPlayer();
      const int32_t sect = p != nullptr ? p->FactionId : 0;
      if (sect == 0) {
        SysCmdNotice("你不属于任何门派");
      } else if (FactionTable != nullptr && FactionTable->IsMaster(sect, id)) {
        SysCmdNotice("掌门人不能叛派");
      } else {
        AskPasswordConfirm(2);
      }
      return;
    }
    case 8001:
      AskSysText("请输入新的外号", &Tgk_CommandForm::OnNewNicknameEntered, this);
      return;
    case 8002:
      if (GameStage != nullptr && GameStage->ContestFlag != 0) {
        SysCmdNotice("比赛中无法使用本指令");
      } else if (SysCmdOwnMap() == 7110) {
        SysCmdNotice("此地无法拍卖");
      } else if (MapCharacters != nullptr && MapCharacters->OwnCharacter().AboardShip != 0) {
        SysCmdNotice("出海无法使用此指令");
      } else if (AuctionHandle == nullptr) {
        AuctionHandle = new VRN_SellsHandle();
      }
      return;
    case 8003:
      AskPasswordConfirm(1);
      return;
    case 8004:
      if (GameStage != nullptr && GameStage->ContestFlag != 0) {
        SysCmdNotice("比赛中无法使用本指令");
        return;
      }
      if (GameSettings != nullptr && GameSettings->TradeSwitch() == 0) {
        SysCmdNotice("请先打开安全交易开关");
        return;
      }
      if (GameScene != nullptr && GameScene->CommandForbiddenHere(3) != 0) return;
      if (GameCursor != nullptr) {
        // The pick ends in PickTradeTarget. The object is read at the click, and the command bar
        // is tested again then.
        GameCursor->SetMode(6);
        GameCursor->TargetPicking = 1;
        GameCursor->ArmClickAction([](uint8_t, uint8_t) {
          if (CommandBar != nullptr) CommandBar->PickTradeTarget(PressedObject());
        });
      }
      return;
    case 8005:
      AskSysText("请输入授权捡自己尸体的人姓名(取消授权请输入自己名字)", &Tgk_CommandForm::AuthorizeCorpseNamed, this);
      return;
    case 8006:
      OpenNewsWindow();
      return;
    case 8014:
      if (HasWeddingInvitation())
        SysCmdOpen("TMir_SendInvitation");
      else
        SysCmdNotice("身上没有喜帖");
      return;
    case 8026:
      ShowDiscardList();
      return;
    case 8016:
      ShowListPopupByCode(255, 100, std::string());
      return;
    case 8017:
      // The fee named in the prompt is 10,000, and exactly that much passes. It is tested here,
      // not taken.
      if (OwnRole != nullptr && OwnRole->Money > 9999)
        AskAuctionWatch();
      else
        SysCmdNotice("钱不够");
      return;
    case 8018:
      // The lottery-ball cards: the word list goes to the gift exchange.
      BallCardMode = 0;
      if (GameSender != nullptr) GameSender->SendLotteryCardRequest();
      return;
    case 8019:
      // The service route belongs to the window the command opens.
      SysCmdOpen("TTev_EditMailForm:客服中心");
      return;
    case 8020:
      SysCmdOpen("TB_SetBackMusicForm");
      return;
    case 8023:
      if (!SysCmdSecondServer()) OpenMallFromButton();
      return;
    case 8022:
      if (SysCmdSecondServer() || OwnRole == nullptr) return;
      // While the exchange list still has to be fetched, the press sends the request and returns
      // without showing anything; the list is shown from here once no request is needed.
      if (const auto request = OwnRole->SyncInfo.ExchangeListRequestIfNeeded()) {
        if (GameSender != nullptr) GameSender->SendRawMessage(*request);
        return;
      }
      ShowCoinExchangeList();
      return;
    case 8030:
      SysCmdOpen("TDay_Login");
      return;
    case 8029:
      SysCmdOpen("TItem_Exchange");
      return;
    case 8031:
      SysCmdOpen("TCard_System");
      return;
    case 8024:
      // The command bar opens the referral menu even over a chooser: the
      // old one goes first.
      if (BonusChooser != nullptr) BonusChooser->Close();
      OpenBonusChooser(1, std::string());
      return;
    case 8032:
      ShowTipsList();
      return;
    case 8021:
      if (!SysCmdSecondServer()) SysCmdOpen("Tdov_Inquire_QA");
      return;
    case 8033:
      ToggleCharacterForm();
      return;
    case 8034:
      ShowLightEffectList();
      return;
    case 8035:
      GetLootBag()->OpenLootBag();
      return;
    case 8036:
      if (AutoPanel != nullptr) AutoPanel->TogglePanel(true);
      return;
    case 8037:
      ShowTimedEffectList();
      return;
    default:
      return;
  }
}

// Filtered words are tested only when the stage exists; the test for printable characters applies
// in either case.
void Tgk_CommandForm::OnNewNicknameEntered(bool ok, const std::string& text) {
  if (!ok) return;
  if ((GameStage != nullptr && GameStage->IsFilteredWord(text)) || !IsPrintableName(text)) {
    SysCmdNotice("不正确的新外号");
    return;
  }
  if (GameSender != nullptr) GameSender->SendNickname(text);
}

void Tgk_CommandForm::OnNewNameEntered(bool ok, const std::string& text) {
  if (!ok) return;
  if (text.empty() || (GameStage != nullptr && GameStage->IsFilteredWord(text)) || !IsPrintableName(text)) {
    SysCmdNotice("不正确的新名称");
    return;
  }
  // The braces give the two bytes 49 and 59, not 49 copies of a character. The name goes last, as
  // raw bytes with no length or end mark added here.
  if (GameLink != nullptr) GameLink->QueueMessage(std::string{49, 59} + Tgk_MsgSender::WordToBytes(37750) + text);
}

void Tgk_CommandForm::AuthorizeCorpseNamed(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string name = SysTrim(text);
  if (name.empty()) {
    SysCmdNotice("姓名不能空白");
    return;
  }
  // The name is turned into an index and then a player, so only someone in the roster can be
  // authorised.
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (p == nullptr) {
    SysCmdNotice("此人目前不在线上");
    return;
  }
  // One's own name sends 0, which is how the prompt's promise to cancel is kept.
  if (GameSender != nullptr) GameSender->SendCorpsePicker(p->Id == SysCmdOwnId() ? 0 : p->Id);
}

void Tgk_CommandForm::PickTradeTarget(HoverObject* hit) {
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  // A click id of -1 means there is nobody to trade with, so no request is sent.
  if (man == nullptr || man->GetClickId() == -1) return;
  if (GameSender != nullptr) GameSender->SendTradeRequest(man->GetClickId());
}

// ---- the tips ----

int32_t Tgk_CommandForm::LoadTips() {
  // The file is read once and kept. While the list is empty, because the file is missing or gave
  // no tips, the next call tries again.
  if (Tips.empty()) {
    const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
    if (const auto path = DataPath::Find(root, "dat\\tip.dat")) {
      std::ifstream in(*path, std::ios::binary);
      std::string bytes(kTipFileMaxBytes, '\0');
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // A file shorter than the buffer is normal, so the bytes are cut to the number really read
      // before they are parsed.
      bytes.resize(static_cast<size_t>(in.gcount()));
      Tips = ReadTipFile(bytes);
    }
  }
  return static_cast<int32_t>(Tips.size());
}

void Tgk_CommandForm::ShowTipsList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  LoadTips();
  list->CloseList();
  list->SetBounds(260, 150, 353, 217);
  list->CloseButton->SetBounds(315, 20, 16, 16);
  list->CloseButton->SetVisible(true);
  list->PictureKey = "amuse21";
  list->Caption = "贴心提醒";
  list->RowColor = 0x0841;
  // The list stays open when a tip is chosen, so that several can be read one after another.
  list->CloseOnChoose = false;
  list->OnChoose = [](void* context, int32_t row) { static_cast<Tgk_CommandForm*>(context)->ShowTip(row); };
  list->ChooseContext = this;
  for (const TipRecord& t : Tips) {
    char row[128];
    // The title is padded to 35 bytes, not characters. A row longer than the buffer is cut off and
    // still ends properly.
    std::snprintf(row, sizeof row, "%s.%-35s", t.Number.c_str(), t.Title.c_str());
    list->AddRow(row);
  }
  list->ShowList(2);
}

void Tgk_CommandForm::ShowTip(int32_t row) {
  // The previous small window is closed first, even when the row turns out to be invalid or its
  // tip empty.
  if (SmallWindow != nullptr) SmallWindow->CloseForm();
  if (row < 1 || row > static_cast<int32_t>(Tips.size())) return;
  // Rows count from 1 and the tips from 0: row 1 shows Tips[0].
  const TipRecord& tip = Tips[static_cast<size_t>(row - 1)];
  if (tip.Text.empty()) return;
  auto* w = new TWyl_NormalForm(0);
  w->SetBounds(280, 112, 316, 288);
  w->SetBackground("add014");
  w->SetLineGap(10);
  w->CloseButton->SetBounds(292, 8, 16, 16);
  w->SetTextBlock(tip.Text, 0xFFE0, 0, 10, 10);
  SmallWindow = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  w->ShowText(std::string());
}

// ---- light effects ----

void ShowLightEffectList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(290, 85, 260, 300);
  list->PictureKey = "add010";
  list->Caption = "显示光影信息";
  list->CaptionColor = 0x07FF;
  list->BigCaption = true;
  list->Header1 = "光影名称";
  list->Header1Color = 0xFFE0;
  list->Header1Left = 64;
  list->RowColor = 0xFFFF;
  list->RowLeft = 15;
  list->OnChoose = [](void* context, int32_t row) { ConfirmDeleteLightEffect(static_cast<TMir_Form*>(context), row); };
  list->ChooseContext = list;
  // The rows are filled in before the list is shown, because showing lays them out.
  FillLightEffectList(*list);
  list->ShowList(2);
}

void FillLightEffectList(TMir_Form& list) {
  list.ClearRows();
  // Resetting to 0 matters: ConfirmDeleteLightEffect takes 0 as a row without an effect, and keys
  // from an earlier fill would otherwise remain.
  list.RowIds3 = {};
  if (MapCharacters == nullptr) return;
  size_t n = 0;
  for (const TSingleFlashPicDraw& slot : MapCharacters->OwnCharacter().FlashSlots) {
    if (n >= list.RowIds3.size()) break;
    // A slot passed over takes neither a row nor an id, so the two stay in step: if only the
    // second slot is showing, it becomes row 1 and its key goes to RowIds3[0].
    if (!slot.IsShowing() || slot.GetPicture() == nullptr) continue;
    const FlashPicRecord& r = slot.GetPicture()->Record;
    list.AddRow(r.Name + "  " + slot.RemainingTimeText());
    list.RowIds3[n++] = r.Key;
  }
}

void ConfirmDeleteLightEffect(TMir_Form* list, int32_t row) {
  if (list == nullptr || row < 1 || row > 3 || MapCharacters == nullptr) return;
  const int32_t id = list->RowIds3[static_cast<size_t>(row - 1)];
  if (id == 0) return;
  TSingleFlashPicDraw& slot = MapCharacters->OwnCharacter().FlashSlotOf(id);
  // Tested again because the effect may have run out while the list was open.
  if (!slot.IsShowing() || slot.GetPicture() == nullptr) return;
  if (SharedConfirmBox == nullptr) return;
  // The effect's key travels as the tag and the list as the context, so the answer does not depend
  // on the slot still holding the same effect.
  SharedConfirmBox->AskWithTag(id, "是否要删除光影[" + slot.GetPicture()->Record.Name + "]",
                               [](DialogContext c, bool ok, int32_t tag) {
                                 DeleteLightEffect(static_cast<TMir_Form*>(c), ok, tag);
                               },
                               list);
}

void DeleteLightEffect(TMir_Form* list, bool ok, int32_t pictureId) {
  if (!ok) return;
  // The key is sent as two bytes, low one first: 300 is 0x012C and goes out as 0x2C, 0x01. Bits
  // above the sixteenth are dropped.
  const std::string payload = std::string{58, 3} + static_cast<char>(pictureId & 0xFF) + static_cast<char>((pictureId >> 8) & 0xFF);
  if (GameSender != nullptr) GameSender->SendArcadeCommand(payload);
  if (list != nullptr) list->CloseList();
}

// ---- timed effects ----

bool AddTimedEffectRow(TMir_Form& list, std::string name, int64_t remainingMs) {
  // Names over 20 bytes get no row at all, and false tells the caller so.
  if (name.size() > 20) return false;
  // Padding lines up the time column: a name of 10 bytes gets 6 spaces, making 16. Names of 15 to
  // 20 bytes go in as they are.
  if (name.size() < 15) name.append(16 - name.size(), ' ');
  list.AddRow(name + VrnTime_New::DurationText(remainingMs));
  return true;
}

// Gives the time left in milliseconds, or -1 when the pill is not running or is used up. The
// duration is in seconds.
int64_t PillRemainingMs(const KTime& pill, int32_t duration) {
  if (pill.Running == 0) return -1;
  // The date difference is taken to whole milliseconds first: a day
  // fraction times 86,400 lands a hair below a whole second as often as
  // not, and a pill would show a second too much.
  const int64_t elapsedMs = std::llround((KTime::NowDate() - pill.StartDate) * 86400000.0);
  // Whole seconds only: after 61.4 seconds of a 1200 second pill, elapsed is 61 and the result
  // 1,139,000. At 1200 seconds the pill counts as over.
  const int64_t elapsed = elapsedMs / 1000;
  if (elapsed >= duration) return -1;
  return (duration - elapsed) * 1000;
}

void FillTimedEffectList(TMir_Form& list) {
  list.ClearRows();
  if (OwnRole != nullptr) {
    struct Pill {
      const KTime* timer;
      const char* name;
      int32_t duration;
    };
    // Durations in seconds: twenty minutes for the first and two hours for the others. The timers
    // are pointers into the role, used only within this call.
    const Pill pills[3] = {{&OwnRole->KillPillTimer, "杀气不减丹", 1200},
                           {&OwnRole->PracticePillTimer, "练功丹", 7200},
                           {&OwnRole->InnerPillTimer, "内力不减丹", 7200}};
    for (const Pill& p : pills) {
      const int64_t left = PillRemainingMs(*p.timer, p.duration);
      if (left > 0) AddTimedEffectRow(list, p.name, left);
    }
  }
  if (ItemEffects != nullptr) {
    // The slots are numbered from 1, so the loop includes Count itself. Empty slots and those
    // without a record are skipped.
    for (int32_t n = 1; n <= ItemEffects->Count(); ++n) {
      const TEffectOperator* e = ItemEffects->SlotAt(n);
      if (e == nullptr || e->GetEffectRecord() == nullptr) continue;
      AddTimedEffectRow(list, e->GetEffectRecord()->Name(), e->RemainingMs());
    }
  }
}

void ShowTimedEffectList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(290, 85, 290, 300);
  list->PictureKey = "add011";
  list->Caption = "效果";
  list->CaptionColor = 0x07FF;
  list->BigCaption = true;
  list->Header1 = "效果名称";
  list->Header1Color = 0xFFE0;
  list->Header1Left = 30;
  list->Header2 = "剩余时间";
  list->Header2Color = 0xFFE0;
  list->Header2Left = 157;
  list->RowColor = 0xFFFF;
  list->RowLeft = 25;
  // The option list is shared, so the handler of an earlier use, such as deleting a light effect,
  // must be removed or a click on these rows would run it.
  list->OnChoose = nullptr;
  FillTimedEffectList(*list);
  list->ShowList(2);
}
