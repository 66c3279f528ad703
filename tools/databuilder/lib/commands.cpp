/*
 * Assembles the tool's whole command list in one function. Most modules return one finished
 * Command that is pushed here, while the archive and sound modules are handed the list to append
 * to. The order of these statements is the order of the list that Commands() keeps, and nothing
 * here sorts it or looks for duplicate names.
 */
#include "commands.h"
#include "demo_districts.h"

#include "archive_commands.h"
#include "art_files.h"
#include "battle_field_files.h"
#include "button_layout.h"
#include "child_routes.h"
#include "simulate_file.h"
#include "demo_event_lists.h"
#include "demo_task_npc.h"
#include "demo_pet_window.h"
#include "move_files.h"
#include "battle_rules.h"
#include "cursor_writer.h"
#include "demo.h"
#include "demo_game_hall.h"
#include "demo_item_services.h"
#include "demo_puzzle_games.h"
#include "demo_contest.h"
#include "demo_event_fight.h"
#include "building_files.h"
#include "demo_system_windows.h"
#include "event_files.h"
#include "flash_pics.h"
#include "glyph_writer.h"
#include "ground_map.h"
#include "items.h"
#include "list_files.h"
#include "picture_archives.h"
#include "role_sprites.h"
#include "scene_map.h"
#include "ship_tables.h"
#include "reward_files.h"
#include "pictures.h"
#include "recipe_file.h"
#include "world_map_file.h"
#include "quiz_files.h"
#include "sound_commands.h"
#include "tables.h"
#include "widget_pictures.h"
#include "vexa_files.h"

namespace databuilder {

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  // This call receives the list itself, so its module decides how many entries it adds and they
  // land ahead of the rest.
  AddArchiveCommands(commands);
  commands.push_back(ItemTablesCommand());
  commands.push_back(GlyphsCommand());
  // Built in place from a name, a usage text and a handler. TablesCommand has no parentheses
  // because it is the handler itself, stored to be run later; the calls around it run now and
  // return a Command.
  commands.push_back({"tables", "tables OUTDIR  (empty effect, daily-login, map-move, forbidden-word and world-text files, the known race-course points and move timings)", TablesCommand});
  commands.push_back(LimCommand());
  commands.push_back(RandomTableCommand());
  commands.push_back(BattlePicturesCommand());
  commands.push_back(BattleSetCommand());
  commands.push_back(ButtonLayoutCommand());
  commands.push_back(PlainPicCommand());
  commands.push_back(PalettePicCommand());
  commands.push_back(JpegCommand());
  commands.push_back(InterfacePicsCommand());
  commands.push_back(ItemPicsCommand());
  // Appends at this point, so its entries come between the item pictures and the cursors.
  AddSoundCommands(commands);
  commands.push_back(CursorsCommand());
  commands.push_back(WidgetPicturesCommand());
  commands.push_back(SpritesCommand());
  commands.push_back(GroundMapCommand());
  commands.push_back(GroundSeedsCommand());
  commands.push_back(EventsCommand());
  commands.push_back(EventSeedsCommand());
  commands.push_back(DemoPlacesCommand());
  commands.push_back(FlashSeedsCommand());
  commands.push_back(SceneMapCommand());
  commands.push_back(SceneSeedsCommand());
  commands.push_back(ListFilesCommand());
  commands.push_back(ArtsCommand());
  commands.push_back(MovesCommand());
  commands.push_back(ChildRoutesCommand());
  commands.push_back(MallBulletinCommand());
  commands.push_back(TipsCommand());
  commands.push_back(LotteryWordsCommand());
  commands.push_back(TreasuresCommand());
  commands.push_back(RewardFilesCommand());
  commands.push_back(QuizFilesCommand());
  commands.push_back(EventNpcSpotCommand());
  commands.push_back(NpcTalkCommand());
  commands.push_back(BuildingFilesCommand());
  commands.push_back(SimulateCommand());
  commands.push_back(RecipesCommand());
  commands.push_back(WorldMapCommand());
  commands.push_back(ShipItemsCommand());
  commands.push_back(ThrowRangesCommand());
  commands.push_back(SerShipsCommand());
  commands.push_back(VexaFilesCommand());
  commands.push_back(FightSeedsCommand());
  // The demo build calls its writers directly and not through this list, so a command added here
  // does not add its files to the demo folder; that needs a call in WriteDemoData too.
  commands.push_back(DemoCommand());
  return commands;
}

}  // namespace databuilder
