#include "stage/gk_stagectrl.h"
#include "features/arts/mir_recordwugon.h"
#include "windows/qel_learnrestriction.h"
#include "windows/qel_wugontrain.h"
#include "windows/qel_wugontraininfo.h"
#include "windows/wyl_logoutstudy.h"
#include "features/arts/dov_kfdemo.h"
#include "features/events/vexa_store.h"
#include "features/events/dov_pxq.h"
#include "windows/mir_mainwugon.h"
#include "windows/qel_viservices.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_stonemaker.h"
#include "features/growth/dov_drillwugon.h"
#include "features/growth/dov_god_angel.h"
#include "features/growth/dov_holygrowitem.h"
#include "features/growth/dov_weappoweradd.h"
#include "features/growth/dov_zonecompound.h"
#include "features/growth/dov_zonecompound_pop.h"
#include "features/growth/inputeditform.h"
#include "features/growth/tb_setbackmusicform.h"
#include "features/pets/gk_horseforms.h"
#include "ui/form_closing.h"
#include "windows/compose_kind_form.h"
#include "windows/compose_window_form.h"
#include "windows/dov_faceoffform.h"
#include "windows/dov_inputeditform_money.h"
#include "windows/mir_cartticket.h"
#include "windows/org_name_entry.h"
#include "windows/qel_castrateinfo.h"
#include "windows/qel_cutbbinfoform.h"
#include "windows/tb_practiceskillform.h"
#include "windows/vrn_transmigration.h"
#include "windows/vy_airlightform.h"
#include "windows/vy_giveflowerform.h"
#include "features/growth/dov_exchangepoint.h"
#include "features/growth/dov_okcancelform.h"
#include "features/growth/dov_repairbox.h"
#include "features/growth/dov_threeturnrolewugon.h"
#include "features/growth/mir_useforce.h"
#include "windows/mir_drillwugon.h"
#include "windows/vrn_delskillform.h"
#include "windows/mir_studywugon.h"
#include "windows/qel_strongbox.h"
#include "features/events/mir_eventwindows.h"
#include "features/events/mir_treasure.h"
#include "features/events/dov_showbmp.h"
#include "features/events/day_login.h"
#include "features/events/item_exchange.h"
#include "features/events/card_system.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "features/events/mir_letcashgift.h"
#include "features/fireworks/mir_letcharfire.h"
#include "games/casino/mir_casino.h"
#include "autopanel/tform3.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/qz_kingbox.h"
#include "features/events/qz_kingform.h"
#include "games/wyl_normalform.h"
#include "features/pets/dov_newholy.h"
#include "games/wyl_ballform.h"
#include "games/wyl_selballform.h"
#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_stitchqa.h"
#include "games/vrn_dicehandle.h"

#include "features/events/dov_pop5.h"
#include "features/events/dov_readbeatifycard.h"
#include "features/events/dov_showmap.h"
#include "features/events/mir_bonus.h"
#include "features/events/slot_machine_messages.h"

#include <exception>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/jpeg_decoder.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/blit_kernels.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"
#include "res/screen_cover.h"
#include "res/soundform.h"
#include "res/table_file.h"
#include "stage/gk_darkcodeform.h"
#include "ui/b_combobox.h"
#include "ui/gk_datepop.h"
#include "ui/gk_editor.h"
#include "stage/gk_gameset.h"
#include "stage/gk_loginform.h"
#include "ui/gk_monthpop.h"
#include "stage/gk_newroleform.h"
#include "stage/main_window.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_billboard.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/qel_jewelbox.h"
#include "windows/wyl_inlay.h"
#include "windows/vrn_bankhandle.h"
#include "windows/vrn_gmform.h"
#include "windows/vrn_sellshandle.h"
#include "windows/wyl_store.h"
#include "features/housing/mail/tev_mail.h"
#include "features/housing/trade/vrn_bodygaurdhandle.h"
#include "windows/vrn_postofficehandle.h"
#include "windows/gk_itemform.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_wugonform.h"
#include "windows/gk_selecttalkerform.h"
#include "windows/gk_talkerpop.h"
#include "windows/gk_talkform.h"
#include "windows/vy_faceoffform.h"
#include "features/orgs/gk_joinraceform.h"
#include "features/orgs/race_windows.h"
#include "features/orgs/org_windows.h"
#include "windows/vy_purelistform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_noteform2.h"
#include "windows/gk_talkerpop.h"
#include "windows/gk_sysbutton.h"
#include "platform/errors.h"
#include "windows/tev_grouppicform.h"
#include "windows/tev_mapform.h"
#include "windows/gk_sysform.h"
#include "windows/vrn_backhandle.h"
#include "windows/tev_store.h"
#include "windows/tev_store_form.h"
#include "windows/tev_zonestoreresform.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/b_jpganim.h"
#include "world/overlays/qel_importantmes.h"
#include "world/overlays/qel_wishlight.h"
#include "world/overlays/wyl_mapform.h"

Tgk_StageCtrl* GameStage = nullptr;

namespace {

// The texts of the play-time notices.
const char* const kPlayTimeTexts[6] = {
    "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！",
    "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧",
    "系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔.....",
    "系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了",
    "系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧",
    "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
};

// Takes a window out of the window manager and frees it; the pointer is reset.
template <class T>
void FreeWindow(T*& window) {
  if (window == nullptr) return;
  T* w = window;
  window = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(w);
  delete w;
}

template <class T>
void FreeGlobal(T*& object) {
  T* o = object;
  object = nullptr;
  delete o;
}

template <class T>
T* AddWindow(bool show) {
  T* w = new T();
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(w);
    if (show) GameMenuHandler->ShowForm(w, true);
  }
  return w;
}

// The world map (the big map of Ctrl+M, hidden) with its tables, and the
// team panel (always drawn). A damaged world-map file leaves the map with
// the given tables only and says so in the message log.
void CreateWorldMapWindows() {
  try {
    LoadWorldMapTable();
  } catch (const ReadError& e) {
    WorldMapData = WorldMapTable::Given();
    if (MessageLog != nullptr) MessageLog->ShowNotice(e.what(), 0);
  }
  if (WorldMapWindow == nullptr) WorldMapWindow = AddWindow<TTev_MapForm>(false);
  if (GameMenuHandler != nullptr) GameMenuHandler->BigMapWindow = WorldMapWindow;
  if (TeamPanel == nullptr) TeamPanel = AddWindow<TTev_GroupPicForm>(true);
}

// Registers a widget as a top-level entry of the window manager.
void AddTopWidget(Tgk_GrBasic* w, bool show) {
  if (GameMenuHandler != nullptr) GameMenuHandler->Forms.Add(w);
  w->SetVisible(show);
}

int32_t PicOf(const std::string& name) { return WidgetPics != nullptr ? WidgetPics->IndexOfPic(name) : -1; }

// Whether a tick lies before FrameNow (across the wrap of the count).
bool Before(uint32_t tick) { return static_cast<int32_t>(FrameNow - tick) > 0; }

}  // namespace

std::unique_ptr<Surface> SurfaceFromJpeg(const std::string& bytes) {
  JpegDecoder decoder;
  if (!decoder.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return nullptr;
  const int w = decoder.Width();
  const int h = decoder.Height();
  const int channels = decoder.Channels();
  const size_t rowBytes = JpegDecoder::RowBytes(w, channels);
  std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(h));
  if (decoder.DecodeRect(rows.data(), Rect{0, 0, w, h}) != 0) return nullptr;
  auto surface = std::make_unique<Surface>(w, h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = rows.data() + rowBytes * static_cast<size_t>(y);
    uint16_t* dst = surface->Row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t b, g, r;
      if (channels == 1) {
        b = g = r = src[x];
      } else {
        b = src[3 * x];
        g = src[3 * x + 1];
        r = src[3 * x + 2];
      }
      dst[x] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
  }
  return surface;
}

Tgk_StageCtrl::Tgk_StageCtrl() {
  if (GameMenuHandler != nullptr) {
    Tgk_MenuHandler* h = GameMenuHandler;
    OnKeyDown = [h](uint16_t& key, uint8_t shift) { h->KeyDown(key, shift); };
    OnKeyUp = [h](uint16_t& key, uint8_t shift) { h->KeyUp(key, shift); };
    OnMouseDown = [h](uint8_t b, uint8_t s, int32_t x, int32_t y) { h->MouseDown(b, s, x, y); };
    OnMouseUp = [h](uint8_t b, uint8_t s, int32_t x, int32_t y) { h->MouseUp(b, s, x, y); };
    OnMouseMove = [h](uint8_t s, int32_t x, int32_t y) { h->MouseMove(s, x, y); };
    OnDblClick = [h]() { h->DblClick(); };
    OnKeyPress = [h](uint8_t ch) { h->KeyPress(ch); };
    h->IsBarEditor = [](const Tgk_GrBasic* w) {
      return w != nullptr && ControlBar != nullptr && ControlBar->ChatEditor == w;
    };
    h->DrawNoticeLine = [](Surface& target) {
      if (MessageLog != nullptr) MessageLog->DrawNoticeOverlay(target);
    };
  }
  if (GameLink == nullptr) GameLink = ownLink_ = new Tgk_Commute();
  KeptAccount.clear();
  KeptPassword.clear();
  if (MainWindow != nullptr) {
    GatewayAddress = MainWindow->GatewayAddress;
    GatewayPort = MainWindow->GatewayPort;
  }
  NextStage = StageSplash;
  EnterNextStage();
}

Tgk_StageCtrl::~Tgk_StageCtrl() {
  if (gameStageBuilt_) FreeGameStageObjects();
  FreeCartButtons();
  FreeFirstServerButtons();
  if (GameStage == this) GameStage = nullptr;
  FreeWindow(LoginWindow);
  FreeWindow(DarkCodeWindow);
  FreeWindow(NewRoleWindow);
  FreeWindow(MonthPop);
  FreeWindow(DatePop);
  if (GameLink == ownLink_) GameLink = nullptr;
  delete ownLink_;
  ownLink_ = nullptr;
  Background.reset();
  std::fill(KeptPassword.begin(), KeptPassword.end(), '\0');
}

const char* Tgk_StageCtrl::PlayTimeNoticeText(int32_t shownBefore) {
  if (shownBefore < 0) shownBefore = 0;
  if (shownBefore > 5) shownBefore = 5;
  return kPlayTimeTexts[shownBefore];
}

// ---- stages -------------------------------------------------------------------

std::unique_ptr<Surface> Tgk_StageCtrl::LoadSplash() const {
  try {
    Tgk_MrgFile archive("pic\\newinfo.mrg");
    const int32_t index = archive.IndexOf(IsSimplifiedChinese(0) ? "ver001s" : "ver001");
    if (index < 0) return nullptr;
    const std::vector<uint8_t> bytes = archive.ReadEntryBytes(index);
    return SurfaceFromJpeg(std::string(bytes.begin(), bytes.end()));
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("splash picture: ") + e.what());
    return nullptr;
  }
}

std::unique_ptr<Surface> Tgk_StageCtrl::LoadLoginBackground() const {
  try {
    const char* name = LanguageType == 2 ? "backpic_gat.jpg" : "backpic.jpg";
    const auto bytes = ReadTableFile(ProgramDir.empty() ? "." : ProgramDir, name);
    if (!bytes) return nullptr;
    return SurfaceFromJpeg(std::string(bytes->begin(), bytes->end()));
  } catch (const std::exception&) {
    return nullptr;  // the stage runs without a background
  }
}

void Tgk_StageCtrl::EnterNextStage() {
  Stage = NextStage;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPrevHover(nullptr);
  BuildStage();
}

void Tgk_StageCtrl::BuildStage() {
  switch (Stage) {
    case StageSplash:
      NextStage = StageLogin;
      Background = LoadSplash();
      break;
    case StageLogin:
      NextStage = StageCharacter;
      if (GameSender == nullptr) GameSender = new Tgk_MsgSender();
      Background = LoadLoginBackground();
      // A window still held from an earlier entry is freed, never leaked.
      FreeWindow(LoginWindow);
      FreeWindow(DarkCodeWindow);
      LoginWindow = AddWindow<Tgk_LoginForm>(true);
      DarkCodeWindow = AddWindow<Tgk_DarkCodeForm>(false);
      LoginWithKeptRecord();
      break;
    case StageCharacter:
      NextStage = StageGame;
      FreeWindow(NewRoleWindow);
      FreeWindow(MonthPop);
      FreeWindow(DatePop);
      NewRoleWindow = AddWindow<Tgk_NewRoleForm>(false);
      MonthPop = AddWindow<Tgk_MonthPop>(false);
      DatePop = AddWindow<Tgk_DatePop>(false);
      // Focusing the name editor shows the window (its birthplace map first).
      NewRoleWindow->FocusNameEditor();
      break;
    case StageGame:
      EnterGameStage();
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::EnterGameStage() {
  PlayTimeBase = FrameNow;
  PlayTimeNotices = 0;
  AddressReportDue = FrameNow + AddressReportDelay + RandomBelow(AddressReportSpread);
  AddressReported = 0;
  CreateItemIcons();
  NextStage = StageQuit;
  // A server switch frees the sender with the old game stage; the new one
  // needs its own before any request is built.
  if (GameSender == nullptr) GameSender = new Tgk_MsgSender();
  if (MessageLog == nullptr) MessageLog = AddWindow<Tgk_NoteForm>(true);
  if (MessageLog2 == nullptr) MessageLog2 = AddWindow<Tgk_NoteForm2>(true);
  if (ControlBar == nullptr) {
    ControlBar = AddWindow<Tgk_ControlForm>(true);
    if (ControlBar->Bird != nullptr) ControlBar->Bird->OnCompose = [] { OpenOrdinaryMail(); };
  }
  if (CommandBar == nullptr) CommandBar = AddWindow<Tgk_CommandForm>(false);
  if (TalkWindow == nullptr) TalkWindow = AddWindow<Tgk_TalkForm>(false);
  if (WhisperPartnersPop == nullptr) WhisperPartnersPop = AddWindow<Tgk_TalkerPop>(false);
  if (WhisperTargetWindow == nullptr) WhisperTargetWindow = AddWindow<Tgk_SelectTalkerForm>(false);
  if (InventoryWindow == nullptr) InventoryWindow = AddWindow<Tgk_ItemForm>(false);
  if (WugonWindow == nullptr) WugonWindow = AddWindow<Tgk_WugonForm>(false);
  if (InfoWindow == nullptr) InfoWindow = AddWindow<Tgk_InfoForm>(false);
  if (InfoWindow2 == nullptr) InfoWindow2 = AddWindow<Tgk_InfoForm2>(false);
  if (ItemInfoPopup == nullptr) ItemInfoPopup = AddWindow<Tgk_ItemInfoForm>(false);
  CreateWorldMapWindows();
  // The system menu (hidden until its side button) and the loot bag.
  if (SystemWindow == nullptr) SystemWindow = AddWindow<Tgk_SysForm>(false);
  GetLootBag();
  // The side and drag buttons belong to the first server: a game stage
  // rebuilt on the second server keeps those it has and makes none.
  if (GameLink == nullptr || !GameLink->OnSecondServer) {
    BuildFirstServerButtons();
    // The notice ticker belongs to the first server as well.
    if (ImportantNotice == nullptr) ImportantNotice = AddWindow<Tqel_ImportantMes>(true);
  }
  BuildCartButtons();
  FirstServerBuilt = true;
  // The world set-up makes the rosters and the own role.
  if (GameScene == nullptr) GameScene = new Tgk_SceneCtrl();
  gameStageBuilt_ = true;
  GameScene->SetUpWorld();
  // The roadside encounters' and the stories' texts of the NPC talk, a
  // file of ours: without it those talks show empty lines, and that is no
  // fault.
  try {
    LoadNpcTalkTexts();
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
  }
  LoadCharacterSettings();
  if (GameLink == nullptr || !GameLink->OnSecondServer) CheckServerListFile();
}

void Tgk_StageCtrl::BuildFirstServerButtons() {
  struct Place {
    int32_t left, top, width, height;
    const char* simplified;
    const char* traditional;
  };
  static constexpr Place kSide[6] = {
      {756, 0, 44, 61, "xq036", "xq031"},   {756, 61, 44, 61, "xq037", "xq032"},
      {756, 122, 44, 61, "xq038", "xq033"}, {756, 183, 44, 61, "xq039", "xq034"},
      {756, 244, 44, 65, "xq040", "xq035"}, {767, 315, 24, 24, "xq013", "xq013"},
  };
  const bool simplified = IsSimplifiedChinese(0);
  for (int32_t tag = 0; tag < 6; ++tag) {
    if (SideButtons[tag] != nullptr) continue;
    const Place& p = kSide[tag];
    auto* b = new Tgk_SysButton();
    b->Tag = tag;
    b->SetBounds(p.left, p.top, p.width, p.height);
    b->SetPicture(simplified ? p.simplified : p.traditional);
    if (tag == 5) b->TabPic = PicOf("xq012");
    if (OnSideButton) {
      b->OnClickTag = OnSideButton;
    } else if (tag == 0) {
      b->OnClickTag = [](int32_t) { OpenMartialArtsWindow(); };
    } else if (tag == 1) {
      b->OnClickTag = [](int32_t) { OpenAttributeWindow(); };
    } else if (tag == 2) {
      b->OnClickTag = [](int32_t) { OpenInventoryWindow(); };
    } else if (tag == 3) {
      // The command bar's side button shows and hides the bar.
      b->OnClickTag = [](int32_t) {
        if (CommandBar != nullptr) CommandBar->Toggle();
      };
    } else if (tag == 4) {
      b->OnClickTag = [](int32_t) { OpenSystemMenu(); };
    }
    SideButtons[tag] = b;
    AddTopWidget(b, true);
  }
  if (!ownMoneyButtons_) {
    for (int32_t i = 0; i < 2; ++i) {
      auto* b = new Tgk_DragButton();
      b->Tag = i;
      b->SetBounds(660 + 50 * i, 5, 44, 44);
      b->PicId = PicOf("Btn21" + std::to_string(i + 1));
      b->OnDrop = [this](uint8_t, HoverObject*) { SaveMoneyButtonsLogged(); };
      // The first is the mall button: the mall opens (made when absent).
      b->OnClick = OnMoneyButton ? OnMoneyButton : &Tgk_StageCtrl::OnMoneyButtonClick;
      MoneyButtons[i] = b;
      AddTopWidget(b, true);
    }
    ownMoneyButtons_ = true;
    try {
      LoadMoneyButtons();
    } catch (const std::exception& e) {
      if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("Tgk_StageCtrl.LoadMoneyButtons: ") + e.what());
    }
  }
}

void Tgk_StageCtrl::SaveMoneyButtonsLogged() {
  try {
    SaveMoneyButtonPositions();
  } catch (const std::exception& e) {
    ReportSaveFailures("drag button positions", {e.what()});
  }
}

void Tgk_StageCtrl::BuildCartButtons() {
  FreeCartButtons();
  struct Place {
    int32_t left;
    const char* picture;
    const char* caption;
  };
  static constexpr Place kCart[2] = {{345, "ctg006", "切换内外"}, {390, "ctg007", "下车"}};
  for (int32_t i = 0; i < 2; ++i) {
    auto* b = new TMir_CartButton();
    b->Tag = i;
    b->SetBounds(kCart[i].left, 20, 36, 36);
    b->SetPicture(kCart[i].picture);
    b->SetHint(kCart[i].caption);
    b->SetShowHint(true);
    b->SetCaption(kCart[i].caption);
    if (i == 0)
      b->OnCartClick = [this](int32_t) { LeaveDeckView(); };
    else
      b->OnCartClick = [this](int32_t) { RideGetOffClick(); };
    CartButtons[i] = b;
    AddTopWidget(b, false);
  }
  ownCartButtons_ = true;
}

void Tgk_StageCtrl::FreeCartButtons() {
  if (!ownCartButtons_) return;
  ownCartButtons_ = false;
  for (Tgk_GrBasic*& b : CartButtons) FreeGlobal(b);
}

void Tgk_StageCtrl::FreeFirstServerButtons() {
  for (Tgk_SysButton*& b : SideButtons) FreeGlobal(b);
  if (!ownMoneyButtons_) return;
  ownMoneyButtons_ = false;
  for (Tgk_GrBasic*& b : MoneyButtons) FreeGlobal(b);
}

void Tgk_StageCtrl::LeaveGameStage() {
  SaveCharacterSettings(true);
  StopMusic();
  // Leaving for a server switch keeps the buttons of the first server.
  FreeGameStageObjects(NextStage != StageGame);
}

void Tgk_StageCtrl::FreeGameStageObjects(bool withFirstServerButtons) {
  gameStageBuilt_ = false;
  // A fight still running (the link dropped in the middle of it) ends with
  // the stage: the next entry into the game must not find its record and
  // take it for a battle of its own.
  if (CurrentFight != nullptr && BattleScreen != nullptr) BattleScreen->EndBattle();
  FreeCartButtons();
  if (withFirstServerButtons) FreeFirstServerButtons();
  FreeGlobal(CommandBar);
  FreeGlobal(TalkWindow);
  // The partners are not kept: each entry into the game starts without.
  FreeGlobal(WhisperPartnersPop);
  FreeGlobal(WhisperTargetWindow);
  if (GameMenuHandler != nullptr && ItemInfoPopup != nullptr) GameMenuHandler->Forget(ItemInfoPopup);
  FreeWindow(ItemInfoPopup);
  FreeWindow(InventoryWindow);
  FreeWindow(MazeMap);
  MazeMapShown = 0;
  FreeWindow(GreetingCard);
  FreeWindow(EventListPopup);
  FreeWindow(BonusChooser);
  // The shared chooser belongs to this stage's windows: kept, a question
  // left open would stand in the next entry's way, outside its window list.
  if (GameMenuHandler != nullptr && SharedChooser != nullptr) GameMenuHandler->SetModal(false, SharedChooser);
  FreeWindow(SharedChooser);
  FreeWindow(WugonWindow);
  FreeWindow(InfoWindow);
  FreeWindow(InfoWindow2);
  FreeGlobal(PureListWindow);
  FreeGlobal(FaceChooserWindow);
  FreeGlobal(ShopWindow);
  FreeShopModel();
  FreeGlobal(ResourceStoreWindow);
  // The bank's window pair, the mall, the auction house and the treasure box.
  FreeLootBag();
  FreeWindow(SystemWindow);
  FreeBankWindows();
  FreeMallStore();
  FreeAuctionWindows();
  FreeWindow(JewelBoxWindow);
  FreeWindow(InlayWindow);
  FreePetAndHomeWindows();
  FreeLifeSkillAndEstateWindows();
  FreeWindow(KingTeamWindow);
  FreeWindow(KingPrizeBox);
  FreeWindow(HolyBeastWindow);
  FreeWindow(ArtRecordWindow);
  FreeWindow(RepairBoxWindow);
  // The special-skill exchange and its question (also the battle options'
  // and the dice gamble's).
  FreeWindow(FeatureConfirmForm);
  FreeWindow(ExchangePointForm);
  // The windows made on first use by a service, an item or a message and
  // held in a global: one left open would outlive the world it shows and
  // stand, drawn or modal, over the next stage. Each goes at once, giving
  // up the modal state; a window with list pop-ups of its own closes
  // through its own close, which takes them along.
  if (FlowerWindow != nullptr) FlowerWindow->Close();
  if (LanternWindow != nullptr) LanternWindow->CloseLists();
  if (CartTicketWindow != nullptr) CartTicketWindow->CloseOffice();
  if (CartScheduleWindow != nullptr) CartScheduleWindow->CloseSchedule();
  if (CartGoalWindow != nullptr) CartGoalWindow->CloseGoal();
  FreeHeldForms(LanternWindow, BackMusicWindow, CastrationWarning, ChildLookChooser, CostumeListForm, DrillPointsForm,
                FeeInputWindow, ForgeMenu, FurnaceWindow, GodPointWindow, GodWindow, HolyFeedingWindow,
                NecklaceUpgradeWindow, PracticeSkillWindow, StallMoneyWindow, StoneMakerWindow, StorageBoxWindow,
                TransmigrationWindow, WeaponAttributeWindow, ComposeKindForm, ComposeWindowForm, WarKindWindow);
  FreeHorseWindows();
  FreeOrgMemberList();
  // The art creation's light choice and its preview give the scene its
  // kind back; the creation window takes its list pop-up along.
  TDOV_KFDemo::ClosePreview();
  if (LightChoiceWindow != nullptr) LightChoiceWindow->CloseWindow();
  if (CreateWugonWindow != nullptr) FreeHeldForms(CreateWugonWindow->Pop, CreateWugonWindow);
  TDov_VexaStore::CloseShop();
  if (PortableBankWindow != nullptr) PortableBankWindow->CloseForm();
  if (PortableLogisticsWindow != nullptr) PortableLogisticsWindow->CloseForm();
  if (PortableEscortWindow != nullptr) PortableEscortWindow->CloseForm();
  // The bounty service with its amount prompt.
  EndBountyService();
  // The board-game lobby opens nothing while a side choice or a ranking
  // stands: none of them may stay for the next entry.
  if (PXQSidesWindow != nullptr) PXQSidesWindow->Close();
  if (PXQRankWindow != nullptr) PXQRankWindow->Close();
  if (PXQLobby != nullptr) PXQLobby->Close();
  CloseRaceWindows();
  FreeWindow(ZodiacDraw);
  FreeWindow(ZodiacChooser);
  if (SmallWindow != nullptr) SmallWindow->CloseForm();
  // The mail holders and windows, the post office and the escort agency.
  FreeMailObjects();
  EndPostOfficeVisit();
  FreeBodyGuardObjects();
  // The game master's panel and lists, the dice tables, the quiz.
  FreeGmWindows();
  FreeDiceTables();
  FreeWindow(StitchQuizWindow);
  if (LanternRiddles != nullptr) LanternRiddles->ClearLights();
  // The master and apprentice windows, the safe box's and the porter's.
  FreeWindow(StudyWugonForm);
  // The practice window, the third-turn settings and the inner-force
  // choice: one left open would come back with the next entry, and an open
  // practice window keeps the command bar quiet. The saved practice state
  // stays for the resume after a reconnect.
  FreeWindow(DrillWugonForm);
  FreeWindow(ThirdTurnWindow);
  FreeWindow(InnerForceWindow);
  FreeWindow(TeachingWindow);
  FreeWindow(ApprenticeOfferWindow);
  FreeWindow(LearnConditionsWindow);
  FreeWindow(LogoutStudyWindow);
  // The skill deletion window, also one a cancelled password left hidden.
  FreeWindow(DeleteSkillWindow);
  FreeWindow(StrongBoxCodeWindow);
  FreeWindow(SafeBoxStoreWindow);
  // The event windows of the world objects and the table lobby.
  FreeWindow(TreasurePrompt);
  FreeWindow(TreasureBoxPicture);
  FreeWindow(DailyLoginWindow);
  FreeWindow(ExchangeWindow);
  FreeWindow(CardWindow);
  FreeWindow(BarbecueWindow);
  FreeSlotMachineWindows();
  FreeWindow(PocketBagWindow);
  FreeGameHallWindows();
  // The race texts go with the window.
  FreeWindow(JoinRaceWindow);
  FreeWindow(ImportantNotice);
  // A ranking board or board menu still open would stay with the next
  // entry, which then never shows the board the server sends.
  FreeWindow(RankingBoardWindow);
  FreeWindow(BoardMenuWindow);
  FreeWishLights();
  FreeWindow(RegionMapWindow);
  FreeWindow(CutScene);
  FreeGlobal(MessageLog);
  FreeGlobal(MessageLog2);
  FreeGlobal(WorldMapWindow);
  FreeGlobal(TeamPanel);
  FreeGlobal(ControlBar);
  if (GameScene != nullptr) GameScene->TearDownWorld();
  FreeGlobal(GameScene);
  FreeGlobal(GameSender);
  FreeGlobal(CashGifts);
  TextFireworkTable.Clear();
  FreeItemIcons();
}

void Tgk_StageCtrl::FreeStage() {
  switch (Stage) {
    case StageSplash:
      Background.reset();
      break;
    case StageLogin:
      FreeWindow(LoginWindow);
      FreeWindow(DarkCodeWindow);
      if (KeepBackgroundOff) Background.reset();
      break;
    case StageCharacter:
      FreeWindow(NewRoleWindow);
      FreeWindow(MonthPop);
      FreeWindow(DatePop);
      Background.reset();
      break;
    case StageGame:
      LeaveGameStage();
      break;
    case StageQuit:
      if (MainWindow != nullptr) MainWindow->Close();
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::LeaveStage() {
  try {
    FreeStage();
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("Tgk_StageCtrl.LeaveStage: ") + e.what());
  }
  DrawAllowed = 0;
  try {
    EnterNextStage();
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("Tgk_StageCtrl.EnterNextStage: ") + e.what());
  }
}

void Tgk_StageCtrl::ReloadBackground() {
  if (Stage == StageSplash) {
    Background = LoadSplash();
  } else if (Stage == StageLogin || Stage == StageCharacter) {
    Background = LoadLoginBackground();
  }
}

void Tgk_StageCtrl::CreateItemIcons() {
  Surface* back = MainWindow != nullptr ? MainWindow->FrameSurface() : nullptr;
  if (back == nullptr) return;
  const uint8_t videoClass = GameSettings != nullptr ? GameSettings->VideoMemoryClass : 0;
  ::CreateItemIcons(videoClass, *back);
}

// ---- the frame ----------------------------------------------------------------

void Tgk_StageCtrl::CountPlayPeriods() {
  if (!PeriodCounterRunning) return;
  const uint32_t passed = FrameNow - LastPeriodTick;
  if (passed < PlayPeriodMs) return;
  const uint32_t periods = passed / PlayPeriodMs;
  PeriodCount += static_cast<int32_t>(periods);
  LastPeriodTick += periods * PlayPeriodMs;
}

void Tgk_StageCtrl::ShowPlayTimeNotice() {
  const uint64_t due = static_cast<uint64_t>(PlayTimeNotices) * PlayTimeNoticeInterval + PlayTimeFirstNotice;
  if (static_cast<uint64_t>(FrameNow - PlayTimeBase) <= due) return;
  const char* text = PlayTimeNoticeText(PlayTimeNotices);
  ++PlayTimeNotices;
  if (MessageLog != nullptr) MessageLog->AddChatLine(text, PlayTimeNoticeKind);
}

void Tgk_StageCtrl::UpdateFrame() {
  DrawAllowed = 1;
  CountPlayPeriods();
  if (GameLink != nullptr) {
    int type = 0;
    std::string payload;
    // A bounded share per frame: what is left waits, in order, for the next
    // frame, so a flooding server cannot stop the frame, the keep-alive or
    // the quit.
    const uint64_t start = CurrentClock().MonotonicMs();
    int handled = 0;
    while (handled < MaxMessagesPerFrame && CurrentClock().MonotonicMs() - start < DispatchBudgetMs &&
           GameLink != nullptr && GameLink->TakeMessage(type, payload)) {
      ++handled;
      try {
        DispatchMessage(type, payload);
      } catch (const std::exception& e) {
        // The message is dropped; the next one follows.
        if (ErrorLog != nullptr) {
          ErrorLog->WriteError("Tgk_StageCtrl.DispatchMessage(type=" + std::to_string(type) +
                               ", length=" + std::to_string(payload.size()) + "): " + e.what());
        }
      }
    }
    if (GameLink != nullptr) {
      GameLink->PumpSendQueues();
      GameLink->FlushPending();
    }
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->ApplyDeferred();
  WatchConnection();
  switch (Stage) {
    case StageGame:
      ShowPlayTimeNotice();
      if (!AddressReported && Before(AddressReportDue)) {
        AddressReported = 1;
        if (GameSender != nullptr) GameSender->SendAddressReport();
      }
      if (GameSound != nullptr) GameSound->UpdateStream();
      FlushPendingWalk();
      TellSaveFailure();
      if (GameScene != nullptr) GameScene->UpdateFrame();
      // The hero battle's display keeps the own hero's attack or skill going
      // every frame, drawn or not.
      if (WarKindWindow != nullptr && WarKindWindow->Visible) WarKindWindow->CommandUpkeep();
      UpdateOwnTeleportHold();
      if (AutoPanel != nullptr) AutoPanel->Tick();
      break;
    case StageQuit:
      LeaveStage();
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::CopyThroughLight(Surface& back, const ScreenCover* skip) {
  if (FramePic == nullptr || FramePic->Pixels == nullptr) {
    back.Fill(0);
    return;
  }
  const bool fullFrame = FramePic->Width == 800 && FramePic->Height >= 600 && FramePic2 != nullptr &&
                         FramePic2->Pixels != nullptr && FramePic2->Width == 800 && FramePic2->Height >= 600 &&
                         back.Width() >= 800 && back.Height() >= 600;
  if (!fullFrame) {
    back.Fill(0);
    DrawToSurface(back, 0, 0, *FramePic, FramePic->Bounds(), false);
    return;
  }
  // The light pass writes every pixel of the top-left 800 x 600 (but those
  // the windows will write next) and reads none: only a larger back surface
  // needs clearing first.
  if (back.Width() != 800 || back.Height() != 600) {
    back.Fill(0);
    skip = nullptr;
  }
  // The light mask holds signed light values in the second work picture;
  // its record knows where it still holds the scene's plain fill.
  uint16_t* target = back.Lock();
  FramePic2Record.ApplyLight(FramePic->Pixels, *FramePic2, target, back.PitchBytes(), GameScene->TintColour,
                             DisplayIs555 != 0, skip);
  back.Unlock();
}

void Tgk_StageCtrl::DrawFrame(Surface& back, bool windowsFollow) {
  if (GameMenuHandler != nullptr) GameMenuHandler->BeginFrame();
  // The ground map writes every pixel of FramePic itself: a clear first
  // would only cost time.
  const bool sceneCoversFrame = Stage == StageGame && GameScene != nullptr && GameScene->DrawsWholeFramePic();
  if (FramePic != nullptr && FramePic->Pixels != nullptr && !sceneCoversFrame) {
    FillRows800(FramePic->Pixels, 0, FramePic->Height < 600 ? FramePic->Height : 600);
  }
  switch (Stage) {
    case StageSplash:
    case StageLogin:
    case StageCharacter:
      back.Fill(0);
      if (Background) back.Blit(0, 0, *Background, Background->Bounds(), false);
      break;
    case StageGame:
      if (GameScene != nullptr) {
        // What the windows promise to write over whatever lies under them
        // is seen by nobody before they do: the ground copy and the light
        // pass leave it (a promise not kept turns this off).
        const bool leaveCovered = windowsFollow && !LightWholeFrame && CoverPromisesBroken == 0 &&
                                  GameMenuHandler != nullptr;
        if (leaveCovered) {
          if (!windowCover_) windowCover_ = std::make_unique<ScreenCover>();
          GameMenuHandler->CollectCover(*windowCover_);
        }
        struct UnseenWhileDrawn {
          explicit UnseenWhileDrawn(const ScreenCover* c) { FrameUnseen = c; }
          ~UnseenWhileDrawn() { FrameUnseen = nullptr; }
        } unseen(leaveCovered ? windowCover_.get() : nullptr);
        GameScene->DrawScene();
        // Clears back itself, and only where the light pass leaves pixels unwritten.
        CopyThroughLight(back, FrameUnseen);
        GameScene->DrawSceneTop(back);
      } else {
        back.Fill(0);
      }
      break;
    default:
      back.Fill(0);
      break;
  }
}
