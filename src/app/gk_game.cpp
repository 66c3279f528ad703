#include "app/gk_game.h"
#include "autopanel/panel_view.h"
#include "autopanel/tform3.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "net/ping.h"
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/mainrole.h"
#include "net/gk_commute.h"
#include "net/race_course_table.h"
#include "requests/gk_msgsender.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/data_path.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/random.h"
#include "platform/save_file.h"
#include "platform/show_message.h"
#include "platform/surface.h"
#include "platform/system_info.h"
#include "res/const_texts.h"
#include "res/day_login_items.h"
#include "res/dgl_dirtyword.h"
#include "res/drag_icon.h"
#include "res/effect_table.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "res/scramble_keys.h"
#include "res/soundform.h"
#include "res/table_file.h"
#include "res/text_helpers.h"
#include "stage/game_hooks.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "text/code_tables.h"
#include "text/gbbig5_convert.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mini_menu.h"
#include "ui/menu_pic_source.h"
#include "ui/shared_dialogs.h"
#include "ui/widget_pics.h"
#include "windows/gk_cachepictures.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_settingforms.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/effectmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/vrn_scenehandle.h"

namespace fs = std::filesystem;

TForm1* Form1 = nullptr;

namespace {

template <class T>
void FreeGlobal(T*& object) {
  T* o = object;
  object = nullptr;
  delete o;
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The language type of the version file (0 and 1 simplified, 2 traditional):
// a file that cannot give it is named in the error log, and the type is what
// the settings reader makes of it (0 when the value is missing or no number).
int ReadLanguageType(const fs::path& path) {
  constexpr const char* kName = "version\\QZVLVer.ini";
  std::ifstream in(path, std::ios::binary);
  std::string text(kIniLayoutMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  const IniFile ini(path);
  const int value = ini.ReadInteger("LanguageType", "Type", 0);
  std::string fault;
  if (!in.good() && !in.eof())
    fault = "it cannot be read";
  else if (const std::string layout = IniLayoutFault(text); !layout.empty())
    fault = "it is not a settings file (" + layout + ")";
  else if (!ini.ValueExists("LanguageType", "Type"))
    fault = text.empty() ? "it is empty" : "it holds no [LanguageType] Type";
  else if (const std::string raw = ini.ReadString("LanguageType", "Type", "");
           ini.ReadInteger("LanguageType", "Type", -1) != ini.ReadInteger("LanguageType", "Type", -2))
    fault = "its Type \"" + raw + "\" is no number";
  else if (value < 0 || value > 2)
    fault = "its Type " + std::to_string(value) + " is none of 0, 1, 2";
  if (!fault.empty())
    WriteErrorLog(std::string(kName) + " is damaged: " + fault + "; the language type is " + std::to_string(value));
  return value;
}

void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

std::string FolderOf(const std::string& file) {
  if (file.empty()) return std::string();
  std::string folder = fs::path(file).parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// The value of the option "-datadir", or empty.
std::string DataFolderOption(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (Lower(args[i]) == "-datadir") return args[i + 1];
  }
  return std::string();
}

// The byte budgets by main-memory class.
struct MemoryBudgets {
  int32_t sprite[3];
  int32_t moves;
};
constexpr int32_t MB = 1048576;
constexpr MemoryBudgets kBudgets[4] = {
    {{4 * MB, 4 * MB, 4 * MB}, 8 * MB},
    {{5 * MB, 5 * MB, 4 * MB}, 10 * MB},
    {{6 * MB, 5 * MB, 5 * MB}, 16 * MB},
    {{10 * MB, 10 * MB, 10 * MB}, 30 * MB},
};

void LogError(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(text);
}

// The fields of a line split the way the platform's delimited text splits:
// at commas and blanks; empty fields between two commas are kept.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool any = false;
  for (char c : line) {
    if (c == ',' || c == ' ') {
      fields.push_back(field);
      field.clear();
      any = true;
    } else {
      field.push_back(c);
      any = true;
    }
  }
  if (any) fields.push_back(field);
  return fields;
}

// A decimal number, or nothing for another text.
bool DecimalValue(const std::string& text, int32_t& value) {
  if (text.empty() || text.size() > 10) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Loads one patch file; add stores an entry, addName names it in the log.
void LoadPatchFile(const char* name, bool (*add)(int32_t, int32_t), const char* addName) {
  const auto bytes = table_file::Read(name);
  if (!bytes) return;
  const std::vector<std::string> lines = table_file::ScrambledLines(*bytes, scramble::kFontPatchLine);
  char text[256];
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> fields = SplitFields(lines[n]);
    if (fields.size() < 2) {
      std::snprintf(text, sizeof text, "BX_Read(%s) SpitCount > 2", name);
      LogError(text);
      continue;
    }
    int32_t index = 0;
    const bool numeric = DecimalValue(fields[0], index);
    const int32_t code = HexToInt(Upper(fields[1]));
    if (!numeric || !add(index, code)) {
      std::snprintf(text, sizeof text, "BX_Read(%s) %s is Error!(fileindex=%d, GBOrder[%d]=%d)", name,
                    addName, static_cast<int>(n), static_cast<int>(index), static_cast<int>(code));
      LogError(text);
    }
  }
}

}  // namespace

// ---- unit start and end ----------------------------------------------------------

void UnitStart(const std::vector<std::string>& args, const std::string& programFile) {
  CommandLineAccount.clear();
  Wipe(CommandLinePassword);
  const std::string option = DataFolderOption(args);
  SetDataFolders(option.empty() ? FolderOf(programFile) : option);
  if (DirtyWords == nullptr) DirtyWords = new DGL_DirtyWord();
  // A mistyped data folder leaves nothing behind: the logs (and their
  // folder) are made only for a data folder that exists.
  std::error_code ec;
  if (!DataDir.empty() && fs::is_directory(DataDir, ec)) CreateGameLogs("log");
  if (KeepAlive == nullptr) KeepAlive = new TPing();
  if (FramePic == nullptr) CreateFramePictures();
}

void UnitEnd() {
  FreeFramePictures();
  FreeGlobal(KeepAlive);
  FreeGlobal(DirtyWords);
  FreeGameLogs();
}

bool LoadFontPatches() {
  const char* gbName = "dat\\FontAr.dat";
  const char* big5Name = "dat\\FontAr_BIG5.dat";
  const fs::path root = DataDir.empty() ? fs::path(".") : fs::path(DataDir);
  if (!DataPath::Find(root, gbName) || !DataPath::Find(root, big5Name)) {
    char text[128];
    std::snprintf(text, sizeof text, "BX_Read(%s) -> Do Not Find File!", gbName);
    LogError(text);
    return false;
  }
  try {
    LoadPatchFile(gbName, SetGbToBig5Entry, "AddGBOrder");
    LoadPatchFile(big5Name, SetBig5ToGbEntry, "AddBID5Order");
  } catch (const std::exception& e) {
    LogError(e.what());
    return false;
  }
  return true;
}

// ---- the main window ---------------------------------------------------------------

TForm1::TForm1() {
  MainWindow = this;
  startMs_ = CurrentClock().MonotonicMs();
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) ProgramFile = self.string();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
  if (MainWindow == this) MainWindow = nullptr;
  FreeGlobal(GameStage);
  FreePanelView();
  FreeGlobal(AutoPanel);
  DXDraw1FinalizeSurface();
  // The shared dialogs, the window manager and the cursor, in their order.
  FreeMiniMenu();
  FreeSharedDialogs();
  RemoveGameHooks();
  FreeGlobal(MessageLog);
  FreeGlobal(ControlBar);
  FreeGlobal(CommandBar);
  FreeGlobal(GameScene);
  FreeGlobal(GameSender);
  FreeGlobal(GameLink);
  FreeGlobal(KFAnimCache);
  FreeGlobal(KFData);
  FreeGlobal(GameSound);
  FreeGlobal(SpriteEngine);
  FreeGlobal(GameSettings);
  FreeGlobal(ItemEffects);
  FreeGlobal(SpareEffectOperator);
  FreeGlobal(DayLoginItems);
  FreeGlobal(EffectTable);
  FreeGlobal(BattleScreen);
  BackSurface.reset();
  if (WidgetPics == &ProgramMenuPics) WidgetPics = nullptr;
  Screen.reset();
}

uint64_t TForm1::SinceStart() const {
  const uint64_t now = CurrentClock().MonotonicMs();
  return now > startMs_ ? now - startMs_ : 0;
}

bool TForm1::CheckInterfaceArchives() {
  for (const char* name : {"pic\\menu.mrg", "pic\\newinfo.mrg"}) {
    try {
      Tgk_MrgFile archive(name);
    } catch (const std::exception& e) {
      LogError(std::string("interface archive ") + name + ": " + e.what());
      ShowMessageUtf8(std::string("cannot read the interface archive ") + name + " in the data folder \"" +
                      DataDir + "\": " + e.what());
      Halting = 1;
      ExitCode = 1;
      return false;
    }
  }
  return true;
}

bool TForm1::Stop(const std::string& textGbk, int exitCode) {
  // The box tells the player; the error log keeps the reason for whoever
  // looks into the stop later.
  WriteErrorLog("The program stops: " + textGbk);
  ShowMessage(textGbk);
  Halting = 1;
  ExitCode = exitCode;
  return false;
}

void TForm1::ReadCommandLine(const std::vector<std::string>& args) {
  size_t i = 0;
  auto value = [&](std::string& out) {
    out = i + 1 < args.size() ? args[i + 1] : std::string();
    i += 2;
  };
  while (i < args.size()) {
    const std::string option = Lower(args[i]);
    if (option == "-showcontract") {
      ShowContract = true;
      ++i;
    } else if (option == "-gwsip") {
      value(GatewayAddress);
    } else if (option == "-gwsport") {
      std::string text;
      value(text);
      int32_t port = 0;
      GatewayPort = DecimalValue(text, port) ? port : 0;
    } else if (option == "-lsname") {
      value(LoginServerName);
    } else if (option == "-gwsname") {
      value(GatewayName);
    } else if (option == "-account") {
      value(CommandLineAccount);
      AccountPrefix = CommandLineAccount;
    } else if (option == "-password") {
      Wipe(CommandLinePassword);
      value(CommandLinePassword);
    } else if (option == "-datadir") {
      std::string ignored;
      value(ignored);  // taken by UnitStart
    } else {
      ++i;  // "-showlog" and everything else
    }
  }
}

std::string TForm1::OtherDatPath() {
  return (ProgramDir.empty() ? std::string("./") : ProgramDir) + "Other.dat";
}

void TForm1::ReadOtherDat() {
  std::ifstream in(OtherDatPath(), std::ios::binary);
  if (!in) return;
  // One byte past the two of the file tells a longer one.
  char bytes[3] = {0, 0, 0};
  in.read(bytes, 3);
  const auto count = in.gcount();
  if (count >= 1 && (bytes[0] == 0 || bytes[0] == 1)) FullScreen = static_cast<uint8_t>(bytes[0]);
  Auto16Bit = count >= 2 ? static_cast<uint8_t>(bytes[1]) : 0;
  // The file is the program's own, two bytes of 0 or 1: anything else is
  // damage, used as far as it goes and named for whoever looks into it.
  std::string faults;
  const auto add = [&faults](const std::string& fault) { faults += (faults.empty() ? "" : "; ") + fault; };
  if (count == 0)
    add("it is empty");
  else if (count != 2)
    add(count == 1 ? std::string("it holds 1 byte, not 2") : std::string("it holds more than 2 bytes"));
  if (count >= 1 && static_cast<uint8_t>(bytes[0]) > 1)
    add("byte 0 is " + std::to_string(static_cast<uint8_t>(bytes[0])) + ", not 0 or 1 (the display mode stays)");
  if (count >= 2 && static_cast<uint8_t>(bytes[1]) > 1)
    add("byte 1 is " + std::to_string(static_cast<uint8_t>(bytes[1])) + ", not 0 or 1");
  if (!faults.empty()) WriteErrorLog("Other.dat is damaged: " + faults);
}

bool TForm1::WriteOtherDat() const {
  const char bytes[2] = {static_cast<char>(FullScreen), static_cast<char>(Auto16Bit)};
  try {
    SaveFileReplacing(OtherDatPath(), std::string_view(bytes, 2));
    return true;
  } catch (const std::exception& e) {
    LogError(std::string("Other.dat not saved: ") + e.what());
    return false;
  }
}

bool TForm1::CheckDataPacks() {
  const fs::path root = DataDir.empty() ? fs::path(".") : fs::path(DataDir);
  const struct {
    const char* name;
    uint64_t minimum;
  } packs[2] = {{"role\\npc31.mrg", MinPackSize1}, {"role\\npc32.mrg", MinPackSize2}};
  for (const auto& pack : packs) {
    const auto path = DataPath::Find(root, pack.name);
    std::error_code ec;
    const uint64_t size = path ? fs::file_size(*path, ec) : 0;
    if (path && !ec && size >= pack.minimum) continue;
    LogError(std::string("data pack ") + pack.name + (path ? " too small" : " missing") + " in " +
             root.string());
    return Stop(IsSimplifiedChinese(0) ? "版本错误，请安装「Brennholt」资料片再进行游戏！"
                                       : "版本错误，请安装「Caldwyn」资料片再进行游戏！",
                1);
  }
  return true;
}

bool TForm1::FormCreate(const std::vector<std::string>& args) {
  // 1. State.
  ServerSwitchValue = NoSwitchValue;
  Halting = AgreementShowing = FirstInit = SwitchDone = ClosedByDestruction = 0;
  FullScreenFlag = FullScreen;
  CloseRequested = 0;
  AppActive = 1;
  ExitCode = 0;
  // Temporary files of a save that was cut off are of no use to anyone
  // (before any check can stop the start).
  RemoveStaleSaveTemporaries(ProgramDir.empty() ? fs::path(".") : fs::path(ProgramDir), false,
                             {"Other.dat", "GameSetting.ini"});
  if (const auto prl = DataPath::Find(DataDir, "prlfile")) RemoveStaleSaveTemporaries(*prl, true);
  // The automation panel's settings files.
  if (const auto panel = DataPath::Find(DataDir, "mainpic")) RemoveStaleSaveTemporaries(*panel, true);
  // 2. The program's version.
  ReadFileVersion(ProgramFile, ClientVersion.FileVersion);
  if (ClientVersion.FileVersion.empty()) {
    ShowLocalizedMessage("请仔细查验执行文件的版本信息！");
    Halting = 1;
    ExitCode = 1;
    return false;
  }
  // 3. The language type.
  LanguageType = 0;
  if (const auto ini = DataPath::Find(DataDir.empty() ? fs::path(".") : fs::path(DataDir),
                                      "version\\QZVLVer.ini")) {
    LanguageType = ReadLanguageType(*ini);
  }
  // 4. The command line.
  ReadCommandLine(args);
  // Every later step reads the data folder.
  std::error_code ec;
  if (DataDir.empty() || !fs::is_directory(DataDir, ec)) {
    ShowMessageUtf8("the data folder \"" + DataDir +
                    "\" does not exist; give one with -datadir DIR");
    Halting = 1;
    ExitCode = 1;
    return false;
  }
  Startup.DataFolderChecked = SinceStart();
  // 5. The character form and its glyph files.
  try {
    ReadGameSettingIni();
    SetChineseType(ChineseTypeSetting);
  } catch (const std::exception& e) {
    WriteErrorLog("The program stops: " + CodePage::Utf8ToGbk(e.what()));
    ShowMessageUtf8(e.what());
    Halting = 1;
    ExitCode = 1;
    return false;
  }
  // 6. The character-table patches.
  LoadFontPatches();
  // 7. The processor.
  if (!HasMmx()) return Stop("Playing the game needs MMX CPU !", 1);
  // 8. The data packs, and the archives the login stage is drawn from.
  if (!CheckDataPacks()) return false;
  if (!CheckInterfaceArchives()) return false;
  // 10. The display file; 11 and 12: the display always takes the 16-bit
  // back surface, so there is no mode to switch or to restore.
  ReadOtherDat();
  // The special-settings window changes the mode for the next start.
  FullScreenFlag = FullScreen;
  // 13. Caption, first initialisation, random numbers.
  Caption = LoginServerName + " " + GatewayName;
  FirstInit = 1;
  RandSeed = static_cast<uint32_t>(CurrentClock().Local().MsSinceOrigin());
  // 14. The agreement window; refusing it stops the program.
  if (ShowContract && !ShowAgreement()) return false;
  // 15. The game clock starts near 432,000.
  ResetGameStart();
  // 17. The battle screen.
  if (BattleScreen == nullptr) BattleScreen = new TBX();
  // 18, 19. The item and NPC tables.
  try {
    LoadItemTable();
  } catch (const std::exception& e) {
    return Stop(e.what(), 1);
  }
  for (const std::string& message : LoadNpcTable()) ShowMessage(message);
  // The automation panel, the program's third window after the main window
  // and the agreement window; hidden until the player opens it. Its lists
  // name items, so it follows the item table.
  if (AutoPanel == nullptr) AutoPanel = new TForm3();
  // 20, 21. The effect and daily-login tables are required.
  try {
    if (EffectTable == nullptr) EffectTable = new TEffectTBManager();
    if (!EffectTable->LoadFromFile("dat\\Effect.dat")) return Stop("do not find <dat\\Effect.dat>", 1);
    if (DayLoginItems == nullptr) DayLoginItems = new TDayLoginItemTBManager();
    if (!DataPath::Find(DataDir, "dat\\DayLoginItem.dat") ||
        !DayLoginItems->LoadFromFile("dat\\DayLoginItem.dat")) {
      return Stop("do not find <dat\\DayLoginItem.dat>", 1);
    }
    // 22. The forbidden words and the item effects.
    ClosedByDestruction = 0;
    if (DirtyWords != nullptr) DirtyWords->LoadFromFile("Dat\\DirtyWord.Dat");
  } catch (const std::exception& e) {
    return Stop(e.what(), 1);
  }
  // The world's names and map offsets: without their files the program's own
  // rows stay; a file that cannot be read is logged and the rows stay too.
  try {
    LoadWorldTexts();
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
  }
  try {
    const Tgk_SceneCtrl::WorldOffsetLoadResult names = Tgk_SceneCtrl::LoadMapNameRows();
    if (names.Skipped > 0)
      WriteErrorLog(std::string(kMapNameRowFile) + ": " + std::to_string(names.Skipped) + " rows skipped");
    else if (names.Found && names.Applied == 0)
      WriteErrorLog(std::string(kMapNameRowFile) + ": the file holds no rows");
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
  }
  try {
    const VRN_SceneHandle::RemapLoadResult remap = VRN_SceneHandle::LoadRemapRows();
    if (remap.Skipped > 0 && ErrorLog != nullptr)
      ErrorLog->WriteError(std::string(kSceneRemapFile) + ": " + std::to_string(remap.Skipped) + " rows skipped");
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
  }
  try {
    const Tgk_SceneCtrl::WorldOffsetLoadResult offsets = Tgk_SceneCtrl::LoadWorldOffsets();
    if (offsets.Skipped > 0 && ErrorLog != nullptr)
      ErrorLog->WriteError(std::string(kWorldOffsetFile) + ": " + std::to_string(offsets.Skipped) +
                           " rows skipped");
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
  }
  // The race courses, which the race walk checks its checkpoints against:
  // the points the game gives, or a file of ours in their place.
  try {
    RaceCourses.LoadFromFile(kRaceCourseFile);
  } catch (const std::exception& e) {
    if (ErrorLog != nullptr) ErrorLog->WriteError(e.what());
  }
  if (ItemEffects == nullptr) ItemEffects = new TEffectManager();
  if (SpareEffectOperator == nullptr) SpareEffectOperator = new TEffectOperator(0);
  Startup.TablesLoaded = SinceStart();
  // 23. The drawing device.
  if (!DXDraw1Initialize()) return false;
  Startup.WindowShown = SinceStart();
  DXDraw1InitializeSurface();
  return true;
}

bool TForm1::DXDraw1Initialize() {
  if (!BackSurface) BackSurface = std::make_unique<Surface>(Display::kWidth, Display::kHeight);
  if (OpenDisplay && !Screen) {
    std::string error;
    Screen = Display::Open(FullScreen != 0, CodePage::GbkToUtf8(Caption), &error);
    if (!Screen) {
      WriteErrorLog("The program stops: cannot open the game window: " + CodePage::Utf8ToGbk(error));
      ShowMessageUtf8("cannot open the game window: " + error);
      Halting = 1;
      ExitCode = 1;
      return false;
    }
    if (RunLog != nullptr) RunLog->WriteLog("display: " + Screen->PathDescription(), true);
  }
  TimerEnabled = true;
  if (!FirstInit) return true;
  if (GameSettings == nullptr) GameSettings = new Tgk_GameSet();
  GameSettings->SetMemoryClass();
  if (SpriteEngine == nullptr) {
    try {
      SpriteEngine = Tmainrole::Create().release();
    } catch (const std::exception& e) {
      return Stop(e.what(), 1);
    }
  }
  if (KFData == nullptr) {
    // The martial-arts tables: the attribute file is required, and a missing
    // or short one names itself and ends start-up.
    auto arts = std::make_unique<VRN_KFManager>();
    try {
      arts->LoadFiles();
    } catch (const std::exception& e) {
      return Stop(e.what(), 1);
    }
    KFData = arts.release();
  }
  if (KFAnimCache == nullptr) KFAnimCache = new Tgk_CachePictures();
  const MemoryBudgets& budgets = kBudgets[GameSettings->MemoryClass > 3 ? 3 : GameSettings->MemoryClass];
  for (int i = 0; i < 3; ++i) SpriteEngine->FrameCacheBudgets[static_cast<size_t>(i)] = budgets.sprite[i];
  KFAnimCache->SetBudget(budgets.moves);
  ChatAllowed = true;
  PublicChatAllowed = true;
  return true;
}

void TForm1::DXDraw1InitializeSurface() {
  if (GameSettings == nullptr) GameSettings = new Tgk_GameSet();
  GameSettings->SetVideoMemoryClass();
  CreateGameFont(GameSettings->VideoMemoryClass);
  CreateDragIconSurface();
  CreateMenuPicCache(GameSettings->MemoryClass, GameSettings->VideoMemoryClass);
  // The battle screen's random table and pictures live with the surface; at
  // start-up the pictures wait until the first frame is shown.
  if (BattleScreen != nullptr) {
    BattleScreen->DataDir = DataDir;
    BattleScreen->LoadRandomTable();
    if (FirstInit) {
      battlePicturesPending_ = true;
    } else {
      BattleScreen->LoadBattlePictures();
      battlePicturesPending_ = false;
    }
  }
  // The widgets look their pictures up when they are made, so the source is
  // in place before the shared dialogs and the stage's windows.
  if (WidgetPics == nullptr) WidgetPics = &ProgramMenuPics;
  if (FirstInit) {
    InstallGameHooks();
    CreateSharedDialogs();
    CreateMiniMenu();
    if (GameStage == nullptr) GameStage = new Tgk_StageCtrl();
    FirstInit = 0;
    return;
  }
  if (GameStage == nullptr) return;
  if (GameStage->Stage == Tgk_StageCtrl::StageLogin || GameStage->Stage == Tgk_StageCtrl::StageCharacter) {
    GameStage->ReloadBackground();
  } else if (GameStage->Stage == Tgk_StageCtrl::StageGame) {
    GameStage->CreateItemIcons();
  }
}

void TForm1::DXDraw1FinalizeSurface() {
  if (GameStage != nullptr) {
    if (GameStage->Stage == Tgk_StageCtrl::StageLogin || GameStage->Stage == Tgk_StageCtrl::StageCharacter) {
      GameStage->Background.reset();
    } else if (GameStage->Stage == Tgk_StageCtrl::StageGame) {
      FreeItemIcons();
    }
  }
  FreeMenuPicCache();
  battlePicturesPending_ = false;
  if (BattleScreen != nullptr) BattleScreen->FreeBattlePictures();
  FreeGameFont();
  FreeDragIconSurface();
}

// ---- the frame -----------------------------------------------------------------------

void TForm1::DXTimer1Timer() {
  // 1. The frame's time.
  FrameNow = GetGameTick();
  frameStart_ = FrameNow;
  // 2. Keep-alive.
  if (KeepAlive != nullptr) KeepAlive->Tick();
  // 3. The server clock moves in whole seconds; the part of a second stays
  // for the next step.
  if (ServerClock != 0) {
    const uint32_t seconds = (FrameNow - ServerClockTick) / 1000;
    if (seconds >= 1) {
      ServerClockTick += seconds * 1000;
      ServerClock += seconds / 86400.0;
    }
  }
  // 4. Log in again once the connection moved to the second server.
  if (GameLink != nullptr && GameLink->OnSecondServer && !SwitchDone && !GameLink->SecondSocket->Active()) {
    GameLink->ResetForSwitch();
    GameLink->ReceiveErrors = 0;
    GameLink->BudgetUsed = 0;
    GameLink->ClearSendQueues();
    if (GameSender != nullptr) {
      GameSender->Serial = 0;
      GameSender->LastTargetX = 0;
      GameSender->LastTargetY = 0;
      GameSender->WalkCount = 0;
    }
    const int32_t ownId = MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : 0;
    if (GameStage != nullptr) GameStage->ConnectAndLogin(std::to_string(ownId), ReloginPassword);
    SwitchDone = 1;
  }
  // 5. A prepared switch moves the link to the second socket.
  if (GameLink != nullptr && GameLink->SwitchPending) {
    GameLink->OnSecondServer = true;
    GameLink->SwitchPending = false;
  }
  // 7. The stage.
  if (GameStage != nullptr) GameStage->UpdateFrame();
  // The automation panel's own window mirrors the panel and takes the
  // player's acts in it.
  if (OpenDisplay) PumpPanelView();
  // 8. Drawing. A battle whose frame cannot be drawn still plays its
  // attacks and steps its counters.
  const bool canDraw = AppActive && GameStage != nullptr && GameStage->DrawAllowed && BackSurface;
  if (!canDraw && GameScene != nullptr && GameScene->SceneKind == 2 && BattleScreen != nullptr &&
      CurrentFight != nullptr)
    BattleScreen->AnimationTick();
  if (canDraw) {
    // The stage draws every pixel of the back surface (black where it shows
    // nothing): in the game the light pass covers it all but for what the
    // windows drawn next promised to write.
    GameStage->DrawFrame(*BackSurface, GameMenuHandler != nullptr);
    if (GameMenuHandler != nullptr) GameMenuHandler->Draw(*BackSurface);
    if (MenuPicCache != nullptr) MenuPicCache->AgePictures();
    if (GameStage->Stage == Tgk_StageCtrl::StageGame && GameScene != nullptr) GameScene->DrawBattlePanels(*BackSurface);
    if (GameCursor != nullptr) GameCursor->DrawHeldItem(*BackSurface);
    // An open panel of the mini menu set lies above every window.
    if (MiniMenu != nullptr) MiniMenu->Draw(*BackSurface);
    if (Screen) Screen->Present(*BackSurface);
    if (GameCursor != nullptr) GameCursor->Update();
    if (Startup.FirstFrame == 0) {
      Startup.FirstFrame = SinceStart() > 0 ? SinceStart() : 1;
      if (RunLog != nullptr) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "start-up ms: data folder checked %llu, tables loaded %llu, window shown %llu, "
                      "first frame %llu",
                      static_cast<unsigned long long>(Startup.DataFolderChecked),
                      static_cast<unsigned long long>(Startup.TablesLoaded),
                      static_cast<unsigned long long>(Startup.WindowShown),
                      static_cast<unsigned long long>(Startup.FirstFrame));
        RunLog->WriteLog(line, true);
      }
    }
  }
  FinishStartAfterFirstFrame();
}

void TForm1::FinishStartAfterFirstFrame() {
  // Finding the sound device can take a tenth of a second or more (a sound
  // server is looked for first), and nothing sounds before the first frame.
  if (GameSound == nullptr) GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames());
  // No battle comes before the first frame.
  if (battlePicturesPending_) {
    battlePicturesPending_ = false;
    if (BattleScreen != nullptr) BattleScreen->LoadBattlePictures();
  }
}

void TForm1::ApplicationActivated() {
  if (CurrentFight != nullptr) CurrentFight->ReanchorCounter = 1;
}

void TForm1::ForwardInput(const InputEvent& e) {
  if (GameStage == nullptr) return;
  // The hooks are copied first: a hook may leave the stage and so replace them.
  switch (e.Kind) {
    case InputKind::KeyDown:
      if (auto hook = GameStage->OnKeyDown) {
        uint16_t key = e.Key;
        hook(key, e.Shift);
      }
      break;
    case InputKind::KeyUp:
      if (auto hook = GameStage->OnKeyUp) {
        uint16_t key = e.Key;
        hook(key, e.Shift);
      }
      break;
    case InputKind::KeyPress:
      if (auto hook = GameStage->OnKeyPress) hook(e.Char);
      break;
    case InputKind::MouseDown:
      if (auto hook = GameStage->OnMouseDown) hook(e.Button, e.Shift, e.X, e.Y);
      break;
    case InputKind::MouseUp:
      if (auto hook = GameStage->OnMouseUp) hook(e.Button, e.Shift, e.X, e.Y);
      break;
    case InputKind::MouseMove:
      if (auto hook = GameStage->OnMouseMove) hook(e.Shift, e.X, e.Y);
      break;
    case InputKind::DblClick:
      if (auto hook = GameStage->OnDblClick) hook();
      break;
  }
}

// ---- shutdown ------------------------------------------------------------------------

namespace {

// Moves a list file of the current folder into "prlfile\" under DataDir.
void MoveListFile(const std::string& name) {
  std::error_code ec;
  if (!fs::exists(name, ec)) return;
  const auto target = DataPath::ForWrite(DataDir, "prlfile\\" + name);
  if (!target) return;
  fs::rename(name, *target, ec);
}

}  // namespace

void TForm1::FormDestroy() {
  // The program ends by the player's will (the window closed, a
  // termination signal): the end of the link that follows is the quit's,
  // no failure to log or show.
  if (GameStage != nullptr) GameStage->ClientClosed = true;
  // 1, 2.
  ServerSwitchValue = 0;
  FullScreen = FullScreenFlag;
  // Whether a file of the settings was not saved: the player is told once,
  // before the window goes (the log alone reaches nobody).
  bool saveFailed = !WriteOtherDat();
  // 4. A stopped start-up saves nothing more.
  if (!Halting) {
    // 5.
    saveFailed = !WriteGameSettingIni() || saveFailed;
    // 6. The per-character settings of a running game stage, then the
    // per-account folder.
    if (GameStage != nullptr) GameStage->SaveCharacterSettings();
    if (AutoPanel != nullptr) AutoPanel->SaveSettings();
    try {
      std::error_code ec;
      if (!DataPath::Find(DataDir, "prlfile")) {
        const auto folder = DataPath::ForWrite(DataDir, "prlfile");
        if (!folder || !fs::create_directory(*folder, ec)) {
          throw FileError("Cannot create " + DataDir + "prlfile");
        }
        if (MapCharacters != nullptr) {
          const int32_t id = MapCharacters->OwnCharacter().Id;
          char name[64];
          std::snprintf(name, sizeof name, "qz%.10d.stp", static_cast<int>(id));
          MoveListFile(name);
          std::snprintf(name, sizeof name, "qz%.11d.frd", static_cast<int>(id));
          MoveListFile(name);
        }
      }
    } catch (const std::exception& e) {
      LogError(e.what());
      saveFailed = true;
    }
  }
  const bool toldInGame = GameStage != nullptr && GameStage->SaveFailureTold;
  if (GameStage != nullptr && GameStage->SaveFailureToTell) saveFailed = true;
  if (saveFailed && !toldInGame) ShowMessage(Tgk_StageCtrl::kSaveFailedNotice);
  // 7. A live connection is closed quietly.
  if (GameLink != nullptr && GameLink->Connected) {
    ClosedByDestruction = 1;
    GameLink->Disconnect();
  }
  // 8, 9. Freeing the stage machine frees a game stage still standing; what
  // the world keeps from its first set-up to the end goes with it.
  FreeGlobal(GameStage);
  Tgk_SceneCtrl::FreeLongLivedWorld();
  DXDraw1FinalizeSurface();
  Screen.reset();
}
