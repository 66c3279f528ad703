#include "demo.h"
#include "demo_districts.h"
#include "demo_hero_panel.h"
#include "demo_advanced_skills.h"
#include "vexa_files.h"
#include "demo_growth.h"

#include "demo_cart_lines.h"
#include "demo_dock.h"
#include "demo_escort.h"
#include "demo_event_lists.h"
#include "demo_slot_machines.h"
#include "demo_pet_window.h"
#include "demo_lotto.h"
#include "reward_files.h"
#include "demo_quiz.h"
#include "quiz_files.h"
#include "demo_wedding.h"
#include "demo_mahjong.h"
#include "demo_autopanel.h"
#include "demo_firework_pictures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "child_routes.h"
#include "simulate_file.h"
#include "demo_faction_windows.h"
#include "cursor_writer.h"
#include "demo_news_pages.h"
#include "demo_chat.h"
#include "demo_command_bar.h"
#include "demo_compose_window.h"
#include "demo_game_screen.h"
#include "demo_action_games.h"
#include "demo_rebirth_imp.h"
#include "demo_catch_games.h"
#include "demo_games.h"
#include "demo_puzzle_games.h"
#include "demo_event_fight.h"
#include "demo_contest.h"
#include "building_files.h"
#include "demo_ground_items.h"
#include "demo_npcs.h"
#include "demo_stall_pictures.h"
#include "demo_labels.h"
#include "demo_sprites.h"
#include "demo_sum_files.h"
#include "event_files.h"
#include "demo_logistics.h"
#include "follower_texts.h"
#include "npc_talk_texts.h"
#include "flash_pics.h"
#include "glyph_writer.h"
#include "ground_map.h"
#include "scene_map.h"
#include "items.h"
#include "art_files.h"
#include "demo_items.h"
#include "demo_item_windows.h"
#include "battle_field_files.h"
#include "button_layout.h"
#include "demo_item_services.h"
#include "demo_system_windows.h"
#include "demo_real_name_window.h"
#include "demo_shop_window.h"
#include "battle_rules.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "move_files.h"
#include "own_art_pictures.h"
#include "demo_attribute_windows.h"
#include "demo_weather.h"
#include "pictures.h"
#include "recipe_file.h"
#include "sound_commands.h"
#include "tables.h"
#include "widget_pictures.h"
#include "world_map_file.h"
#include "demo_cart_windows.h"
#include "demo_game_hall.h"
#include "demo_board_dice.h"
#include "demo_card_tables.h"
#include "demo_table_games.h"
#include "demo_gift_windows.h"
#include "res/const_texts.h"
#include "world/gk_scenectrl.h"
#include "demo_world_extras.h"
#include "demo_sea.h"
#include "demo_farm.h"
#include "demo_cross_server.h"
#include "demo_shipyard.h"
#include "demo_task_npc.h"
#include "demo_shark_pictures.h"
#include "demo_sea_hq.h"
#include "demo_holy_forge.h"
#include "demo_famous_battle.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// Blue-green-red bytes of a w x h picture from a colour function.
template <class F>
std::vector<uint8_t> Paint(F colour) {
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 3);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint8_t r = 0, g = 0, b = 0;
      colour(x, y, r, g, b);
      uint8_t* p = &px[(static_cast<size_t>(y) * kW + x) * 3];
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  return px;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const fs::path& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// A file of zero bytes of the given size that takes no room on disk.
void WriteSparse(const fs::path& path, uint64_t size) {
  fs::create_directories(path.parent_path());
  { std::ofstream out(path, std::ios::binary | std::ios::trunc); }
  fs::resize_file(path, size);
}

}  // namespace

std::vector<uint8_t> DemoSplashJpeg(const std::string& fontFile) {
  // The title and the hint, in the game's own font, on the pale band: the
  // first picture a player sees says what it is and what to do.
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  const LabelPainter painter(*glyphs);
  NamedPicture words = Filled("splash words", kW, kH, 0);
  painter.DrawCentred(words, Rect{150, 205, 650, 225}, "演武村  武侠世界的演示", Rgb(120, 30, 20));
  painter.DrawCentred(words, Rect{150, 235, 650, 255}, "按任意键或点一下滑鼠继续", Rgb(40, 40, 90));
  // A night-blue sky over a dark ridge, with a pale band where a title goes.
  return EncodeJpeg(kW, kH, 3, Paint([&words](int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) {
    const uint16_t ink = words.pixels[static_cast<size_t>(y) * kW + x];
    if (ink != 0) {
      r = static_cast<uint8_t>((ink >> 11) << 3);
      g = static_cast<uint8_t>(((ink >> 5) & 0x3F) << 2);
      b = static_cast<uint8_t>((ink & 0x1F) << 3);
      return;
    }
    const int ridge = 430 + static_cast<int>(40.0 * ((x % 200) < 100 ? (x % 100) : (100 - x % 100)) / 100);
    if (y > ridge) {
      r = 20; g = 30; b = 25;
    } else {
      r = static_cast<uint8_t>(10 + y / 12);
      g = static_cast<uint8_t>(20 + y / 8);
      b = static_cast<uint8_t>(70 + y / 4);
    }
    if (y >= 200 && y < 260 && x >= 150 && x < 650) {
      r = 220; g = 200; b = 150;
    }
  }));
}

std::vector<uint8_t> DemoLoginBackgroundJpeg(bool traditional) {
  // A warm paper tone with a darker frame; the traditional one is greener.
  return EncodeJpeg(kW, kH, 3, Paint([traditional](int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) {
    const bool frame = x < 24 || y < 24 || x >= kW - 24 || y >= kH - 24;
    const int shade = (x + y) * 40 / (kW + kH);
    if (frame) {
      r = 90; g = 60; b = 30;
    } else if (traditional) {
      r = static_cast<uint8_t>(150 + shade); g = static_cast<uint8_t>(190 + shade / 2); b = 140;
    } else {
      r = static_cast<uint8_t>(200 + shade); g = static_cast<uint8_t>(180 + shade / 2); b = 130;
    }
  }));
}

void WriteDemoData(const fs::path& dir, const DemoOptions& options) {
  fs::create_directories(dir);
  // Builders that fill one archive in turn keep each other's entries.
  ArchiveLedger ownLedger;
  const ArchiveLedgerScope ledger(options.ledger != nullptr ? *options.ledger : ownLedger);
  // Text: glyphs of both forms and the two patch files.
  if (!options.fontFile.empty()) {
    WriteFontData(dir, options.fontFile);
  } else {
    for (int form = 0; form < 2; ++form) {
      PatternGlyphSource source(form);
      WriteGlyphFiles(dir, form, source);
    }
    WriteFile(dir / "dat" / "FontAr.dat", BuildFontPatchFile({{13000, 0xC2C8}}));
    WriteFile(dir / "dat" / "FontAr_BIG5.dat", BuildFontPatchFile({}));
  }
  // Tables.
  WriteEmptyItemTables(dir);
  {
    const SuitStoneRecord stones[] = {DemoSuitStoneRecord()};
    WriteItemTableFile(dir, "Dat\\SuitStone.dat", BuildSuitStoneFile(stones, true));
  }
  WriteTableFile(dir, "dat\\Effect.dat", EffectFile({}));
  {
    // The daily-login streak of a week: a pill more each day, a firework
    // on the seventh (the clerk's window lists them, the claim needs today's).
    std::vector<DayLoginItemRecord> days;
    for (int32_t d = 1; d <= 7; ++d) {
      DayLoginItemRecord r;
      r.Day = d;
      r.Rewards[0] = {DemoPillItem, static_cast<uint16_t>(d)};
      if (d == 7) r.Rewards[1] = {DemoFireworkItem, 1};
      days.push_back(r);
    }
    WriteTableFile(dir, "dat\\DayLoginItem.dat", DayLoginItemFile(days));
  }
  WriteDemoVexaFiles(dir);
  WriteDemoVexaTips(dir);
  WriteDemoMoveMap(dir);
  WriteTableFile(dir, "Dat\\DirtyWord.Dat", DirtyWordFile({}));
  // The agreement shown with "-showcontract" (both language forms).
  WriteFile(dir / "agrees.dat", AgreementFile(DemoAgreementLines()));
  WriteFile(dir / "agrees_gat.dat", AgreementFile(DemoAgreementLines()));
  WriteTableFile(dir, kWorldTextFile, DemoWorldTextFile());
  WriteDemoRaceCourses(dir);
  WriteArtFiles(dir, DemoArts(), DemoLearnRecords());
  // Before the moves: they write KongFu.mrg again with these strips in it.
  WriteEffectArchives(dir);
  WriteDemoMoves(dir);
  WriteDemoChildRoutes(dir);
  WriteLimArchive(dir, DemoEndRules());
  WriteDemoBattleField(dir, options.fontFile);
  WriteDemoButtonLayouts(dir);
  // The demo's maps: the ground map 1000 is a row the program knows; the
  // demo role starts on 1305, placed beside 1300 for the demo.
  WriteTableFile(dir, kWorldOffsetFile, WorldOffsetFile({{1305, 0, 2400}}));
  std::vector<WorldOffsetEntry> nameRows = {{1000, 1000, 12}, {1300, 1308, 12}, {kDemoFarmMap, kDemoFarmMap, 13}};
  for (const DemoDistrict& d : DemoDistricts()) nameRows.push_back({d.Map, d.Map, d.NameEntry});
  for (const DemoPlaceName& p : DemoPlaceNames()) nameRows.push_back({p.Map, p.Map, p.Entry});
  WriteTableFile(dir, kMapNameRowFile, MapNameRowFile(nameRows));
  WriteDemoGroundMap(dir, options.fontFile);
  WriteDemoGroundDressing(dir);
  WriteDemoSea(dir);
  WriteDemoDock(dir);
  WriteDemoShipyard(dir, options.fontFile);
  WriteDemoEvents(dir);
  WriteDemoRecipes(dir);
  WriteDemoWorldMap(dir);
  WriteDemoSceneMap(dir, options.fontFile);
  // Pictures: the interface archives, the widgets' and the login stage's
  // windows' pictures as pic\menu.mrg, the screens, item pictures and the
  // login backgrounds.
  WriteInterfaceArchives(dir);
  WriteWidgetPictureArchive(dir / "pic" / "menu.mrg", true, [&options](std::vector<NamedPicture>& pictures) {
    WriteDemoLabels(pictures, options.fontFile);
    AddGameScreenPictures(pictures, options.fontFile);
    AddChatPictures(pictures);
    AddCommandBarPictures(pictures, options.fontFile);
    AddItemWindowPictures(pictures, options.fontFile);
    AddShopWindowPictures(pictures, options.fontFile);
    AddRealNameWindowPictures(pictures, options.fontFile);
    AddItemServicePictures(pictures, options.fontFile);
    AddSystemWindowPictures(pictures, options.fontFile);
    AddAttributeWindowPictures(pictures, options.fontFile);
    AddComposeWindowPictures(pictures, options.fontFile);
    AddWorldMapPictures(pictures, options.fontFile);
    AddCartWindowPictures(pictures, options.fontFile);
    AddGiftWindowPictures(pictures, options.fontFile);
    AddWorldExtrasPictures(pictures, options.fontFile);
    AddGameHallPictures(pictures, options.fontFile);
    AddFireworkPictures(pictures);
    AddSeaPictures(pictures);
    AddDockWindowPictures(pictures, options.fontFile);
    AddWeddingWindowPictures(pictures, options.fontFile);
    AddSlotMachinePictures(pictures, options.fontFile);
    AddPetWindowPictures(pictures, options.fontFile);
    AddEventListPictures(pictures);
    AddTableGamePictures(pictures, options.fontFile);
    AddFactionWindowPictures(pictures);
    AddQuizPictures(pictures, options.fontFile);
    AddLottoPictures(pictures, options.fontFile);
    AddGrowthWindowPictures(pictures, options.fontFile);
    AddRewardWindowPictures(pictures, options.fontFile);
    AddCrossServerPictures(pictures, options.fontFile);
    AddAdvancedSkillWindowPictures(pictures, options.fontFile);
    AddShipyardPictures(pictures, options.fontFile);
    AddSharkWindowPictures(pictures, options.fontFile);
    AddStallBubblePictures(pictures);
    AddSeaHqPictures(pictures, options.fontFile);
    AddHolyForgeWindowPictures(pictures, options.fontFile);
    AddRebirthImpWindowPictures(pictures, options.fontFile);
    AddFamousBattlePictures(pictures, options.fontFile);
    AddHeroPanelPictures(pictures, options.fontFile);
    AddOwnArtWindowPictures(pictures, options.fontFile);
  });
  MrgWriter screens;
  const std::vector<uint8_t> splash = DemoSplashJpeg(options.fontFile);
  screens.Add("ver001", splash);
  screens.Add("ver001s", splash);
  // The news window's labelled pages.
  AddDemoNewsPages(screens, options.fontFile);
  WriteGameArchive(dir, "pic\\newinfo.mrg", screens);
  WriteItemArchives(dir, {1});
  WriteDemoItemPictures(dir, options.fontFile);
  WriteSlotPrizePictures(dir, DemoItemRecords(), options.fontFile);
  WriteDemoGroundItems(dir, options.fontFile);
  WriteDemoWeather(dir);
  WriteDemoCutScenes(dir, options.fontFile);
  // After the battle ground: it writes pic\Twelve.mrg again with the zodiac.
  WriteDemoWeatherExtras(dir, options.fontFile);
  WriteDemoSchoolTexts(dir);
  WriteDemoCharacters(dir);
  WriteDemoNpcs(dir);
  WriteDemoMallBulletin(dir);
  WriteDemoTips(dir);
  WriteText(dir / "dat" / "lottery.txt", LotteryTextsFile());
  WriteDemoFollowerTexts(dir);
  WriteDemoNpcTalkTexts(dir);
  WriteFile(dir / "backpic.jpg", DemoLoginBackgroundJpeg(false));
  WriteFile(dir / "backpic_gat.jpg", DemoLoginBackgroundJpeg(true));
  // Sounds and cursors.
  WriteSoundArchives(dir);
  WriteGameCursors(dir);
  WriteDemoEventCursor(dir);
  WriteDemoReadingCursor(dir);
  WriteDemoPracticeCursor(dir);
  WriteDemoItemUseCursors(dir);
  WriteDemoGames(dir);
  WritePuzzleGames(dir);
  WriteContestFiles(dir);
  WriteRewardFiles(dir);
  WriteQuizFiles(dir);
  WriteEventNpcSpotFile(dir);
  WriteBuildingFiles(dir);
  WriteDemoSimulateFile(dir);
  // After the archives whose entries they add to.
  WriteDemoCatchGames(dir, options.fontFile);
  WriteDemoActionGames(dir, options.fontFile);
  WriteDemoSongs(dir);
  WriteDemoTableGames(dir, options.fontFile);
  WriteDemoTableGamePictures(dir, options.fontFile);
  WriteDemoBoardDicePictures(dir, options.fontFile);
  WriteDemoCardTablePictures(dir, options.fontFile);
  WriteDemoSharkPictures(dir);
  WriteDemoFamousCast(dir);
  WriteDemoFarm(dir);
  WriteDemoMailFriends(dir);
  WriteDemoCartLines(dir, options.fontFile);
  WriteDemoStallPictures(dir, options.fontFile);
  WriteEventFightFiles(dir);
  // After the moves, the farm and the interface: it adds to their archives.
  WriteOwnArtPictures(dir, options.fontFile);
  // The two large character-picture archives.
  WriteSparse(dir / "role" / "npc31.mrg", options.pack1Size);
  WriteSparse(dir / "role" / "npc32.mrg", options.pack2Size);
  // Settings: windowed, simplified, the local test server.
  WriteFile(dir / "Other.dat", {0, 0});
  WriteText(dir / "version" / "QZVLVer.ini", "[LanguageType]\r\nType=0\r\n");
  WriteText(dir / "GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n");
  // The demo server's own line, then the battle servers' names the
  // cross-server ranking lists (a name between two stars).
  std::string servers = "Demo*127.0.0.1\r\n";
  for (const char* name : kDemoBattleServers) servers += std::string(name) + "*" + name + "*\r\n";
  WriteText(dir / "server.ini", servers);
  // The writers name the table folder "Dat" or "dat" as the game does; an
  // installation has one folder, so the two are merged.
  if (fs::is_directory(dir / "Dat")) {
    for (const auto& entry : fs::directory_iterator(dir / "Dat")) {
      fs::rename(entry.path(), dir / "dat" / entry.path().filename());
    }
    fs::remove(dir / "Dat");
  }
  WriteMissingSumFiles(dir);
}

Command DemoCommand() {
  return {"demo", "demo OUTDIR [FONTFILE]  (a small data folder the client starts on; glyphs from FONTFILE or the Debian CJK font)",
          [](int argc, char** argv) {
            if (argc < 1 || argc > 2) {
              std::fputs("usage: databuilder demo OUTDIR [FONTFILE]\n", stderr);
              return 2;
            }
            DemoOptions options;
            options.fontFile = argc == 2 ? argv[1] : DefaultCjkFontFile();
            WriteDemoData(argv[0], options);
            return 0;
          }};
}

}  // namespace databuilder
