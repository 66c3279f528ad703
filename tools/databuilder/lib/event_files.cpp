#include "event_files.h"
#include "demo_districts.h"

#include "demo_cart_lines.h"
#include "demo_dock.h"
#include "demo_escort.h"
#include "demo_champion_king.h"
#include "demo_cross_server.h"
#include "demo_vexa.h"
#include "demo_logistics.h"
#include "demo_lotto.h"
#include "demo_quiz.h"
#include "demo_org_steward.h"
#include "demo_daily_login.h"
#include "demo_prize_clerk.h"
#include "demo_growth.h"
#include "demo_stable.h"
#include "demo_event_lists.h"
#include "demo_slot_machines.h"
#include "demo_jailer.h"
#include "demo_task_npc.h"
#include "demo_wayfarer.h"
#include "demo_shark_keeper.h"
#include "demo_holy_forge.h"
#include "building_files.h"
#include "demo_wedding.h"
#include "demo_house_purse.h"
#include "demo_farm.h"
#include "demo_mahjong.h"
#include "demo_families.h"
#include "demo_action_games.h"
#include "demo_game_hall.h"
#include "demo_sea.h"
#include "demo_board_dice.h"
#include "demo_table_games.h"
#include "demo_catch_games.h"
#include "demo_master.h"
#include "demo_district.h"
#include "demo_games.h"
#include "demo_pets.h"
#include "demo_puzzle_games.h"
#include "demo_popup_npcs.h"
#include "demo_tool_exchange.h"
#include "demo_npcs.h"
#include "demo_pet_window.h"
#include "demo_home_door.h"
#include "demo_hq_guard.h"
#include "demo_hq_door.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "lzss_encoder.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "world/map/tev_eventfile.h"
#include "demo_sea_hq.h"
#include "demo_shipyard.h"
#include "demo_element_sage.h"
#include "demo_pet_merchant.h"
#include "demo_famous_battle.h"
#include "demo_race_steward.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

class EventBytes {
 public:
  void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) U8(u >> (8 * i));
  }
  // A length byte and the text in a field of `field` bytes.
  void Text(const std::string& s, size_t field) {
    const size_t n = std::min(s.size(), field - 1);
    U8(static_cast<uint32_t>(n));
    for (size_t i = 0; i < field - 1; ++i) U8(i < n ? static_cast<uint8_t>(s[i]) : 0);
  }
  void Ids(const std::vector<int32_t>& ids) {
    I32(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) I32(id);
  }
  void KeyValues(const std::vector<TTev_KeyValue>& list) {
    I32(static_cast<int32_t>(list.size()));
    for (const auto& e : list) {
      U16(e.Key);
      I32(e.Value);
    }
  }
  void KeyPairs(const std::vector<TTev_KeyPair>& list) {
    I32(static_cast<int32_t>(list.size()));
    for (const auto& e : list) {
      U16(e.Key);
      I32(e.A);
      I32(e.B);
    }
  }
  // The tagged lists: only non-empty lists are written, then tag 255.
  void Tagged(const std::vector<TTev_KeyValue>& tag0, const std::vector<TTev_KeyPair>& tag1,
              const std::vector<TTev_KeyValue>& tag2) {
    if (!tag0.empty()) {
      U8(0);
      KeyValues(tag0);
    }
    if (!tag1.empty()) {
      U8(1);
      KeyPairs(tag1);
    }
    if (!tag2.empty()) {
      U8(2);
      KeyValues(tag2);
    }
    U8(255);
  }
  void StatusList(const std::vector<TTev_StatusEntry>& list) {
    I32(static_cast<int32_t>(list.size()));
    for (const auto& e : list) {
      U8(e.B);
      U16(static_cast<uint16_t>(e.W));
      I32(e.V1);
      I32(e.V2);
      I32(e.V3);
    }
  }
  std::vector<uint8_t> bytes;
};

void WriteCondition(EventBytes& b, const TTev_Condition& c) {
  b.U8(c.Type);
  switch (c.Type) {
    case 1: case 2: case 3: case 4: case 11: case 12: case 13: case 14:
      b.U8(c.Mode);
      b.Tagged(c.ItemList, c.PairList, c.AttrList);
      break;
    case 5:
      b.U8(c.Mode);
      for (int16_t w : c.Worn) b.U16(static_cast<uint16_t>(w));
      break;
    case 6:
      for (uint8_t v : c.Low) b.U8(v);
      for (uint8_t v : c.High) b.U8(v);
      break;
    case 7:
      for (int32_t v : {c.CompareOp, c.SubKind, c.CompareOp2, c.Value1, c.CompareOp3, c.Value2}) b.I32(v);
      break;
    case 8:
      b.U8(c.Mode);
      b.KeyValues(c.AttrList);
      break;
    case 9:
      b.U8(c.Mode);
      break;
    case 10: case 20:
      b.I32(c.SubKind);
      break;
    case 15:
      for (int32_t v : {c.SubKind, c.Value1, c.Value2}) b.I32(v);
      break;
    case 16: case 17: case 18: case 19: case 21: case 27: case 28:
      b.I32(c.Value1);
      b.I32(c.Value2);
      break;
    case 22:
      for (int32_t v : {c.SubKind, c.CompareOp, c.Value1}) b.I32(v);
      break;
    case 23: case 24: case 25: case 26:
      b.KeyValues(c.AttrList);
      break;
    case 31:
      for (int32_t v : {c.SubKind, c.CompareOp2, c.Value1}) b.I32(v);
      break;
    case 32:
      for (int32_t v : {c.SubKind, c.CompareOp2, c.Value1, c.CompareOp3, c.Value2}) b.I32(v);
      break;
    default:
      break;
  }
}

void WriteEffect(EventBytes& b, const TTev_Effect& e) {
  b.U8(e.Type);
  switch (e.Type) {
    case 1: case 21:
      b.Ids(e.Numbers);
      break;
    case 2:
      b.I32(e.War.Scenario);
      b.I32(e.War.WinEvent);
      b.I32(e.War.LoseEvent);
      b.U8(e.War.WarByte1);
      b.U8(e.War.WarByte2);
      b.I32(static_cast<int32_t>(e.War.Records.size()));
      for (const auto& r : e.War.Records) {
        b.U16(static_cast<uint16_t>(r.Number));
        b.Text(r.Name, 21);
        for (uint8_t v : r.Bytes) b.U8(v);
      }
      b.U8(e.War.Status.Kind);
      b.I32(e.War.Status.Value);
      b.StatusList(e.War.Status.First);
      b.StatusList(e.War.Status.Second);
      break;
    case 3:
      b.I32(e.TargetMap);
      b.I32(e.TargetX);
      b.I32(e.TargetY);
      b.U8(e.TargetDir);
      break;
    case 4: case 5:
      b.U8(e.B1);
      b.U8(e.B2);
      b.Tagged(e.ListA, e.ListB, e.ListC);
      break;
    case 9:
      b.I32(e.Code);
      b.I32(static_cast<int32_t>(e.Pairs.size()));
      for (const auto& [x, y] : e.Pairs) {
        b.I32(x);
        b.I32(y);
      }
      break;
    case 10: case 14: case 18: case 19: case 20: case 22: case 23:
      b.I32(e.Code);
      break;
    case 11: case 36:
      b.I32(e.Arg);
      break;
    case 13:
      b.I32(e.Extra1);
      b.I32(e.Extra2);
      b.U8(e.ExtraFlag == 1 ? 0 : 1);
      break;
    case 16:
      b.Ids(e.Numbers2);
      break;
    case 25: case 26:
      b.I32(e.Code);
      b.I32(e.War.WinEvent);
      b.I32(e.War.LoseEvent);
      break;
    case 27: case 34:
      b.I32(e.Code);
      b.I32(e.Arg);
      break;
    case 28:
      b.KeyValues(e.ListC);
      break;
    case 29: case 30: case 31: case 35:
      b.I32(e.Arg);
      b.I32(e.Code);
      break;
    case 32:
      b.I32(e.Code);
      b.Ids(e.Numbers2);
      break;
    default:
      break;
  }
}

std::vector<uint8_t> Gzip(const std::string& plain) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: cannot start");
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(plain.size())) + 32);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  const size_t produced = static_cast<size_t>(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END || produced > out.size()) throw std::runtime_error("gzip: stream not finished");
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(produced), out.end());
  return out;
}

}  // namespace

std::vector<uint8_t> MapObjectFileRaw(const std::string& headerName, const std::vector<TTev_Object>& objects) {
  EventBytes b;
  b.Text(headerName, 30);
  b.I32(static_cast<int32_t>(objects.size()));
  for (const TTev_Object& o : objects) {
    b.U16(static_cast<uint32_t>(o.Index));
    b.I32(o.X);
    b.I32(o.Y);
    b.U8(o.Dir);
    b.U16(static_cast<uint32_t>(o.Id));
    b.Text(o.Name, 20);
    b.U16(static_cast<uint32_t>(o.Tag));
    b.U8(o.ObjType);
    b.I32(o.Width);
    b.I32(o.Height);
    b.U8(o.Pose);
    b.I32(o.Point2X);
    b.I32(o.Point2Y);
    b.U8(o.EncounterRate);
    b.I32(o.Extra);
    for (uint8_t v : o.Looks1) b.U8(v);
    for (uint8_t v : o.Looks2) b.U8(v);
    b.U8(o.Flag);
    b.Ids(o.Events);
    if (o.ObjType == MapCreatureObject) {
      b.U8(o.Req1Code);
      b.U8(o.Req1Op);
      b.I32(o.Req1Value);
      b.U8(o.Req2Code);
      b.U8(o.Req2Op);
      b.I32(o.Req2Value);
    }
  }
  return b.bytes;
}

std::vector<uint8_t> EventPackFileRaw(const EventPackSpec& pack) {
  EventBytes b;
  b.I32(static_cast<int32_t>(pack.Events.size()));
  for (const TTev_Event& e : pack.Events) {
    for (int i = 0; i < 20; ++i) b.U8(0);
    b.U8(e.Status);
    b.Ids(e.Conditions);
    b.Ids(e.Effects);
  }
  b.I32(static_cast<int32_t>(pack.Conditions.size()));
  for (const TTev_Condition& c : pack.Conditions) WriteCondition(b, c);
  b.I32(static_cast<int32_t>(pack.Effects.size()));
  for (const TTev_Effect& e : pack.Effects) WriteEffect(b, e);
  return b.bytes;
}

std::vector<uint8_t> PackEventEntry(const std::vector<uint8_t>& raw) { return LzssEncode(raw, true); }

std::vector<uint8_t> EventTextFile(const std::vector<std::pair<int32_t, std::string>>& texts) {
  std::string plain;
  EventBytes index;
  for (const auto& [number, text] : texts) {
    if (text.size() > 0xFFFF) throw std::runtime_error("event text longer than 65535 bytes");
    index.I32(number);
    index.U16(static_cast<uint32_t>(text.size()));
    index.I32(static_cast<int32_t>(plain.size()));
    std::string stored = text;
    ScrambleEventText(stored);
    plain += stored;
  }
  const std::vector<uint8_t> packed = Gzip(plain);
  EventBytes b;
  b.I32(static_cast<int32_t>(plain.size()));
  b.I32(static_cast<int32_t>(packed.size()));
  b.I32(static_cast<int32_t>(texts.size()));
  b.bytes.insert(b.bytes.end(), index.bytes.begin(), index.bytes.end());
  b.bytes.insert(b.bytes.end(), packed.begin(), packed.end());
  return b.bytes;
}

TTev_Object DemoObject(int32_t slot, uint8_t kind, int32_t x, int32_t y, int32_t id, const std::string& name,
                       std::vector<int32_t> events) {
  TTev_Object o;
  o.Index = slot;
  o.ObjType = kind;
  o.X = x;
  o.Y = y;
  o.Id = id;
  o.Name = name;
  o.Tag = 0;
  o.Width = 48;
  o.Height = 48;
  o.Dir = 4;
  o.Flag = 1;
  o.Events = std::move(events);
  return o;
}

TTev_Object DemoServicePost(int32_t slot, int32_t x, int32_t y, const std::string& name,
                            std::vector<int32_t> events) {
  return DemoObject(slot, MapNpcObject, x, y, kDemoPostIdBase + slot, name, std::move(events));
}

TTev_Object DemoDistrictObject(int32_t slot, uint8_t kind, int32_t id, const std::string& name,
                               std::vector<int32_t> events) {
  return DemoObject(slot, kind, kDemoNoCell, kDemoNoCell, id, name, std::move(events));
}

TTev_Object DemoDistrictPost(int32_t slot, const std::string& name, std::vector<int32_t> events) {
  return DemoServicePost(slot, kDemoNoCell, kDemoNoCell, name, std::move(events));
}

void PadDemoEvents(EventPackSpec& pack, int32_t firstEvent) {
  while (pack.Events.size() < static_cast<size_t>(firstEvent)) {
    TTev_Event off;
    off.Status = 0;
    pack.Events.push_back(off);
  }
}

int32_t AddDemoEffect(EventPackSpec& pack, const TTev_Effect& effect) {
  pack.Effects.push_back(effect);
  return static_cast<int32_t>(pack.Effects.size() - 1);
}

TTev_Event DemoEvent(std::vector<int32_t> conditions, std::vector<int32_t> effects, uint8_t status) {
  TTev_Event e;
  e.Conditions = std::move(conditions);
  e.Effects = std::move(effects);
  e.Status = status;
  return e;
}

int32_t AddDemoEffectEvent(EventPackSpec& pack, const TTev_Effect& effect) {
  pack.Events.push_back(DemoEvent({}, {AddDemoEffect(pack, effect)}));
  return static_cast<int32_t>(pack.Events.size() - 1);
}

void AddDemoServerEvent(EventPackSpec& pack, int32_t event, int32_t text) {
  // A builder of higher numbers that ran first left this number switched
  // off in its padding: the event takes that place.
  const bool padded = event >= 0 && pack.Events.size() > static_cast<size_t>(event);
  if (padded && (pack.Events[static_cast<size_t>(event)].Status != 0 ||
                 !pack.Events[static_cast<size_t>(event)].Effects.empty()))
    throw std::logic_error("demo event " + std::to_string(event) + " is taken");
  PadDemoEvents(pack, event);
  TTev_Condition anyTime;
  anyTime.Type = 6;
  pack.Conditions.push_back(anyTime);
  TTev_Effect say;
  say.Type = 14;
  say.Code = text;
  TTev_Event reported;
  reported.Conditions = {static_cast<int32_t>(pack.Conditions.size() - 1)};
  reported.Effects = {AddDemoEffect(pack, say)};
  reported.Status = 1;
  if (padded)
    pack.Events[static_cast<size_t>(event)] = reported;
  else
    pack.Events.push_back(reported);
}

namespace {

TTev_Effect DemoEffect(uint8_t type) {
  TTev_Effect e;
  e.Type = type;
  return e;
}

}  // namespace

DemoVillage DemoVillageEvents() {
  // Map 1000 (48-pixel cells; the demo character arrives at cell 10, 10,
  // where the roads cross). The village is laid out in quarters, its people
  // three cells apart on blocked stands (BlockVillageStands): around the
  // arrival square the first steps (the shop keeper, the banker, the
  // storyteller, the sparring square west of the start, the yard door
  // north-east, the lantern and housing doors up the north road); the games
  // and market rows along the north (rows 4 and 7, columns 22..46); the
  // organisations' and contests' rows east (rows 13, 16, 19); the harbour
  // on the lake's west shore (columns 24..30, rows 22..31); the home door
  // and the estate agent in the east (columns 52..56); the wolf and the
  // grass of random fights in the wilds to the south (row 36).
  DemoVillage village;
  std::vector<TTev_Object>& objects = village.Objects;
  EventPackSpec& pack = village.Pack;
  std::vector<std::pair<int32_t, std::string>>& moreTexts = village.Texts;
  objects.push_back(DemoObject(kDemoDoorSlot, MapTriggerArea, 13, 7, 1, "门", {0}));
  // The crier patrols three cells east and back, the guide and the shop
  // keeper stroll (the shop keeper shouting its wares), the wolf roams.
  objects.push_back(DemoObject(1, MapNpcObject, 4, 13, kDemoStorytellerId, "说书人", {1}));
  TTev_Object crier = DemoObject(2, MapNpcObject, 7, 16, kDemoCrierId, "告示官", {2});
  crier.Pose = 1;
  crier.Point2X = 4;
  crier.Point2Y = 16;
  objects.push_back(crier);
  TTev_Object guide = DemoObject(3, MapNpcObject, 7, 12, kDemoGuideId, "问路人", {3});
  guide.Pose = 2;
  objects.push_back(guide);
  TTev_Object merchant = DemoObject(4, MapNpcObject, 7, 7, kDemoMerchantId, "杂货商", {10, 4});
  merchant.Pose = 3;
  objects.push_back(merchant);
  objects.push_back(DemoObject(kDemoFightNpcSlot, MapNpcObject, 13, 12, kDemoFighterId, "武师", {5, 2}));
  objects.push_back(DemoObject(6, MapCreatureObject, 6, 36, kDemoWolfId, "野狼", {6}));
  TTev_Object field = DemoObject(7, MapEncounterArea, 12, 36, 1, "草丛", {9});
  field.Width = 192;
  field.Height = 96;
  field.EncounterRate = 30;
  objects.push_back(field);
  // Slot 8 stays free for the NPC the demo server places.
  objects.push_back(DemoObject(kDemoFortuneSlot, MapNpcObject, 7, 4, kDemoFortuneTellerId, "算命先生", {11}));
  // The drill master asks for a sparring fight; the board keeper shows the
  // notice board; the wooden post north-east of the start is a practice
  // spot (ten seconds of practice under the practice cursor).
  objects.push_back(DemoObject(kDemoDrillSlot, MapNpcObject, 16, 11, kDemoDrillMasterId, "教头", {14}));
  objects.push_back(DemoObject(kDemoBoardSlot, MapNpcObject, 13, 17, kDemoBoardKeeperId, "榜文官", {15}));
  objects.push_back(DemoServicePost(kDemoPracticeSlot, 4, 19, "木人桩", {16}));
  // West of the start an arrow spot sends a volley across the view; north
  // of it a trap NPC springs its trap (type 5) when pressed.
  objects.push_back(DemoServicePost(kDemoArrowSlot, 1, 13, "箭阵", {17}));
  objects.push_back(DemoObject(kDemoTrapSlot, MapNpcObject, 19, 4, kDemoTrapNpcId, "机关", {18}));
  objects.push_back(DemoObject(kDemoBankerSlot, MapNpcObject, 17, 8, kDemoBankerId, "钱庄掌柜", {19}));
  // Up the road north of the start, the lantern spot leads to the lantern
  // square of the wishing lights.
  objects.push_back(DemoObject(kDemoLanternSlot, MapTriggerArea, 10, 3, 1, "灯会", {kDemoLanternEvent}));

  pack.Events = {
      DemoEvent({}, {0}),      // 0 the door
      DemoEvent({}, {1}),      // 1 talk: the storyteller's pages
      DemoEvent({}, {2}),      // 2 notice
      DemoEvent({}, {3}),      // 3 question
      DemoEvent({}, {4}),      // 4 shop
      DemoEvent({0}, {5}),     // 5 fight, judged by the server
      DemoEvent({0}, {6}),     // 6 creature fight
      DemoEvent({}, {7}),      // 7 the server's NPC talks
      DemoEvent({}, {8}),      // 8 after a won fight
      DemoEvent({}, {6}),      // 9 encounter
      DemoEvent({}, {9}, 0),   // 10 the shop keeper's shouts (off: it only shouts)
      DemoEvent({}, {10}),     // 11 the fortune teller draws one of two lots
      DemoEvent({}, {11}),     // 12 a good lot
      DemoEvent({}, {12}),     // 13 a bad lot
      DemoEvent({}, {13}),     // 14 the drill master's sparring fight
      DemoEvent({}, {14}),     // 15 the board keeper's notice board
      DemoEvent({}, {15}),     // 16 practice at the wooden post
      DemoEvent({}, {16}),     // 17 the arrow spot
      DemoEvent({}, {17}),     // 18 the trap
      DemoEvent({}, {18}),     // 19 the banker's question
      DemoEvent({}, {19}),     // 20 bank service 7: deposit
      DemoEvent({}, {20}),     // 21 bank service 8: withdraw money
      DemoEvent({}, {21}),     // 22 bank service 9: store items
      DemoEvent({}, {22}),     // 23 bank service 10: take stored items
      DemoEvent({}, {23}),     // 24 bank service 40: remit
  };
  TTev_Condition anyTime;  // a calendar window without bounds: always holds
  anyTime.Type = 6;
  pack.Conditions = {anyTime};
  TTev_Effect toScene = DemoEffect(3);
  toScene.TargetMap = 1305;
  // A scene map's target is in 20-pixel cells: (210, 310), on the open
  // earth below the yard's sign, left of the way back.
  toScene.TargetX = 10;
  toScene.TargetY = 15;
  toScene.TargetDir = 4;
  // Speech pages alternate between the player (even pages) and the NPC
  // (odd pages): an NPC's lines stand on the odd ones, the player's pages
  // between them left empty, which the talk window passes over.
  TTev_Effect talk = DemoEffect(1);
  talk.Numbers = {-1, 120, -1, 121};
  TTev_Effect notice = DemoEffect(14);
  notice.Code = 102;
  TTev_Effect question = DemoEffect(9);
  question.Code = 103;
  question.Pairs = {{104, 0}, {105, -1}};  // 去古宅 leads through the door into the yard
  TTev_Effect shop = DemoEffect(10);
  shop.Code = 1;
  TTev_Effect fight = DemoEffect(2);
  fight.War.Scenario = 1;
  fight.War.WinEvent = 8;
  TTev_Effect creatureFight = DemoEffect(2);
  creatureFight.War.Scenario = 2;
  TTev_Effect serverTalk = DemoEffect(1);
  serverTalk.Numbers = {-1, 106};
  TTev_Effect won = DemoEffect(14);
  won.Code = 107;
  TTev_Effect wares = DemoEffect(1);
  wares.Numbers = {110};  // the shouts of the shop keeper, whose event is off
  TTev_Effect lots = DemoEffect(16);
  lots.Numbers2 = {12, 13};
  TTev_Effect goodLot = DemoEffect(14);
  goodLot.Code = 108;
  TTev_Effect badLot = DemoEffect(14);
  badLot.Code = 109;
  TTev_Effect sparring = DemoEffect(2);
  sparring.War.WinEvent = 8;
  TTev_Effect board = DemoEffect(19);
  board.Code = 13;
  TTev_Effect practice = DemoEffect(27);
  practice.Code = 12;
  practice.Arg = 10;
  TTev_Effect arrows = DemoEffect(27);
  arrows.Code = 46;
  TTev_Effect trap = DemoEffect(27);
  trap.Code = 47;
  trap.Arg = 7;  // trap type 5
  pack.Effects = {toScene, talk,  notice, question, shop,    fight,   creatureFight, serverTalk,
                  won,     wares, lots,   goodLot,  badLot,  sparring, board,        practice,
                  arrows,  trap};
  TTev_Effect bankQuestion = DemoEffect(9);
  bankQuestion.Code = 130;
  bankQuestion.Pairs = {{131, 20}, {132, 21}, {133, 22}, {134, 23}, {kDemoBankMoreRowText, kDemoBankMoreEvent},
                        {kDemoLeaveText, -1}};
  pack.Effects.push_back(bankQuestion);
  for (int32_t service : {7, 8, 9, 10, 40}) {
    TTev_Effect bank = DemoEffect(19);
    bank.Code = service;
    pack.Effects.push_back(bank);
  }
  // The glowing stone: the staged animation over the own character.
  PadDemoEvents(pack, kDemoGlowStoneEvent);
  TTev_Effect glow = DemoEffect(35);
  glow.Arg = 680;
  pack.Events.push_back(DemoEvent({}, {static_cast<int32_t>(pack.Effects.size())}));
  pack.Effects.push_back(glow);
  objects.push_back(DemoServicePost(kDemoGlowStoneSlot, 13, 4, "灵石", {kDemoGlowStoneEvent}));
  // The lantern spot's scene change onto the lantern square.
  TTev_Effect toLanterns = DemoEffect(3);
  toLanterns.TargetMap = 2808;
  // Cells of 20 pixels: (710, 650), amid the lights, with the square's
  // upper rows in view.
  toLanterns.TargetX = 35;
  toLanterns.TargetY = 32;
  toLanterns.TargetDir = 4;
  pack.Effects.push_back(toLanterns);
  PadDemoEvents(pack, kDemoLanternEvent);
  pack.Events.push_back(DemoEvent({}, {static_cast<int32_t>(pack.Effects.size() - 1)}));

  // The carriage station west of the start (station 1): its ticket office
  // and its timetable, each a spot to press (events 65 and 66; the events
  // between stay unused and off).
  PadDemoEvents(pack, kDemoCartEvent);
  for (int32_t service : {5, 6}) {
    TTev_Effect cart = DemoEffect(27);
    cart.Code = service;
    cart.Arg = 1;
    pack.Events.push_back(DemoEvent({}, {static_cast<int32_t>(pack.Effects.size())}));
    pack.Effects.push_back(cart);
  }
  objects.push_back(DemoServicePost(kDemoCartTicketSlot, 1, 16, "车马行", {kDemoCartEvent}));
  objects.push_back(DemoServicePost(kDemoCartTicketSlot + 1, 1, 19, "时刻表", {kDemoCartEvent + 1}));
  // The tool exchange spot below the timetable (slot 60, event 70): the list
  // of the 27 advanced tool groups (service 33 with 3).
  PadDemoEvents(pack, kDemoToolExchangeEvent);
  TTev_Effect tools = DemoEffect(27);
  tools.Code = 33;
  tools.Arg = 3;
  pack.Events.push_back(DemoEvent({}, {static_cast<int32_t>(pack.Effects.size())}));
  pack.Effects.push_back(tools);
  objects.push_back(
      DemoServicePost(kDemoToolExchangeSlot, 1, 22, "工具兑换", {kDemoToolExchangeEvent}));

  // Each adds its events at fixed numbers past the ones before: keep the
  // calls in the order of their first event (80, 82, 120, 126, 150, 160,
  // 170, 180, 190, 200, 210, 220, 250, 270, 280, 290, 310, 320, 330, 360, 380, 410,
  // ..., 490, then 520..620, 630).
  AddDemoPopupNpcs(objects, pack, moreTexts);
  AddDemoFamilyEvents(objects, pack);
  AddDemoGamesKeeper(objects, pack);
  AddDemoCatchGamesKeeper(pack);
  AddDemoPuzzleGames(pack, moreTexts);
  AddDemoSafeBox(objects, pack, moreTexts, 24);
  AddDemoActionGames(objects, pack);
  AddDemoDistrictSignpost(objects, pack);
  AddDemoPetKeeper(objects, pack, moreTexts);
  AddDemoLotterySeller(objects, pack);
  AddDemoTableGames(pack, moreTexts);
  AddDemoDollsAndAssassins(pack, moreTexts);
  AddDemoFerryman(objects, pack, moreTexts);
  AddDemoMatchmaker(objects, pack, moreTexts);
  AddDemoEstateAgent(objects, pack, moreTexts);
  AddDemoFarmKeeper(objects, pack, moreTexts);
  AddDemoDiceKeeper(objects, pack, moreTexts);
  AddDemoSlotAttendant(objects, pack, moreTexts);
  AddDemoPetBoarding(pack, moreTexts);
  AddDemoEscortAgency(objects, pack, moreTexts);
  AddDemoEventClerk(objects, pack, moreTexts);
  // Events 390..399, before the quiz master's 410.
  AddDemoDockMaster(objects, pack, moreTexts);
  AddDemoQuizMaster(objects, pack, moreTexts);
  AddDemoEventNpc(objects, pack, moreTexts);
  AddDemoConfessionBoard(objects, pack);
  AddDemoLottoSeller(objects, pack, moreTexts);
  AddDemoOrgSteward(objects, pack, moreTexts);
  AddDemoDailyLoginClerk(objects, pack, moreTexts);
  AddDemoHomeDoor(objects, pack, moreTexts);
  AddDemoTeacher(objects, pack);
  AddDemoLottoChoices(pack, moreTexts);
  AddDemoRecordsKeeper(objects, pack, moreTexts);
  AddDemoNursery(objects, pack, moreTexts);
  AddDemoLineMaster(objects, pack, moreTexts);
  AddDemoHqDoor(objects, pack, moreTexts);
  AddDemoPrizeClerk(objects, pack, moreTexts);
  AddDemoEnvoy(objects, pack, moreTexts);
  AddDemoShipwright(objects, pack, moreTexts);
  AddDemoLogistics(objects, pack, moreTexts);
  AddDemoHqGuard(objects, pack, moreTexts);
  AddDemoStableKeeper(objects, pack, moreTexts);
  // Events 540 and 541: the jailer and the fish pond's sign.
  AddDemoJailer(objects, pack, moreTexts);
  // Events 730 and 731: the task NPC and the tournament clerk.
  AddDemoTaskNpcs(objects, pack, moreTexts);
  // Events 650..652: the wayfarer's encounter and story.
  AddDemoWayfarer(objects, pack, moreTexts);
  // Events 750-753: the shark keeper.
  AddDemoSharkKeeper(objects, pack, moreTexts);
  // Events 770-772: the skill eraser, the altar door and its way back.
  AddDemoHolyForge(objects, pack, moreTexts);
  // Events 710-713: the five-element sage (in the padding left before 730).
  AddDemoElementSage(objects, pack, moreTexts);
  // Events 790-792: the teaching elder.
  AddDemoTeachingElder(objects, pack, moreTexts);
  // Event 670: the sea headquarters envoy.
  AddDemoSeaEnvoy(objects, pack);
  // Event 830: the hero battlefield's herald.
  AddDemoHeroHerald(objects, pack, moreTexts);
  // Events 850-856: the famous-clan battle's envoy and the role-battle herald.
  AddDemoFamousEnvoy(objects, pack, moreTexts);
  // Events 870-874: the tournament steward.
  AddDemoRaceSteward(objects, pack, moreTexts);
  // Events 880-882: the pet merchant.
  AddDemoPetMerchant(objects, pack, moreTexts);
  // Event 900: the martial master.
  AddDemoArtMaster(objects, pack, moreTexts);
  // Event 920: the gate onto the hero battle's lane map.
  AddDemoLaneGate(objects, pack, moreTexts);
  // Event 921 (and 523, 524 in the padding): the champion-king envoy.
  AddDemoChampionKing(objects, pack, moreTexts);

  // A question goes only by its answers (Esc folds the control bar): one
  // that has no answer leading nowhere gets 离开 as its last. Its window
  // has six rows: a question whose choices fill them keeps its first four,
  // and 更多 turns to the same question with the rest.
  const size_t questions = pack.Effects.size();
  for (size_t i = 0; i < questions; ++i) {
    if (pack.Effects[i].Type != 9 || pack.Effects[i].Pairs.empty()) continue;
    const auto& pairs = pack.Effects[i].Pairs;
    if (std::any_of(pairs.begin(), pairs.end(), [](const auto& p) { return p.second < 0; })) continue;
    if (pairs.size() >= 6) {
      TTev_Effect rest = pack.Effects[i];
      rest.Pairs.erase(rest.Pairs.begin(), rest.Pairs.begin() + 4);
      rest.Pairs.push_back({kDemoLeaveText, -1});
      const int32_t more = AddDemoEffectEvent(pack, rest);
      pack.Effects[i].Pairs.resize(4);
      pack.Effects[i].Pairs.push_back({kDemoMoreText, more});
    }
    pack.Effects[i].Pairs.push_back({kDemoLeaveText, -1});
  }
  moreTexts.push_back({kDemoMoreText, "更多"});
  return village;
}

std::vector<std::pair<int32_t, std::string>> DemoVillageTexts(const DemoVillage& village) {
  // The storyteller's lines 120..129: it tells them as its shouts too.
  std::vector<std::pair<int32_t, std::string>> textList = {{120, "客官请坐，听我说一段江湖旧事。"},
                                    {121, "话说当年，此城东门外有一座古宅……"},
                                    {122, "宅中住着一位隐世的剑客。"},
                                    {123, "每逢月圆，宅里便传出剑鸣。"},
                                    {124, "有人说，那是剑客在等他的传人。"},
                                    {125, "也有人说，宅里藏着一本秘籍。"},
                                    {126, "多少少年进去，都空手而回。"},
                                    {127, "只有一人，出来时背了一把旧剑。"},
                                    {128, "那人后来名动江湖……"},
                                    {129, "欲知后事如何，且听下回分解！"},
                                    {102, "城中告示：东门古宅今日开放。"},
                                    {103, "少侠要去哪里？"},
                                    {104, "去古宅"},
                                    {105, "随便走走"},
                                    {106, "这是旧的台词。"},
                                    {107, "好身手！"},
                                    {108, "上上签：今日宜出行。"},
                                    {109, "下下签：今日不宜远行。"},
                                    {110, "新到的草药，便宜卖了！"},
                                    {111, "上好的绸缎，快来看看！"},
                                    {112, "客官，买点干粮路上吃？"},
                                    {113, "刀剑暗器，样样都有！"},
                                    {114, "走过路过，不要错过！"},
                                    {115, "新到的草药，便宜卖了！"},
                                    {116, "上好的绸缎，快来看看！"},
                                    {117, "客官，买点干粮路上吃？"},
                                    {118, "刀剑暗器，样样都有！"},
                                    {119, "走过路过，不要错过！"},
                                    {130, "钱庄掌柜：客官要办什么事？"},
                                    {131, "存钱"},
                                    {132, "提钱"},
                                    {133, "寄放物品"},
                                    {134, "领取物品"},
                                    {135, "汇款"}};
  textList.insert(textList.end(), village.Texts.begin(), village.Texts.end());
  return WithDemoFamilyTexts(WithActionGamesTexts(WithCatchGamesTexts(WithGamesKeeperTexts(std::move(textList)))));
}

void WriteDemoEvents(const fs::path& dir) {
  const DemoWorld& world = DemoWorldEvents();
  const DemoVillage& village = world.Village;
  const std::vector<TTev_Object>& objects = village.Objects;
  const EventPackSpec& pack = village.Pack;
  MrgWriter objectArchive;
  objectArchive.Add(MapEntryName(1000), PackEventEntry(MapObjectFileRaw("DemoMap", objects)));
  // The battle server's lobby map: its two keepers answer a press by the
  // map and NPC alone, so they carry no events.
  objectArchive.Add(MapEntryName(kDemoLobbyMap), PackEventEntry(MapObjectFileRaw("Lobby", DemoLobbyObjects())));
  objectArchive.Add(MapEntryName(kDemoAltarMap), PackEventEntry(MapObjectFileRaw("AltarMap", AltarMapObjects())));
  objectArchive.Add(MapEntryName(kDemoHomeMap), PackEventEntry(MapObjectFileRaw("HomeMap", HomeMapObjects())));
  // The districts carry the village's event pack: their services keep
  // their event numbers. A header name ending in "Map" marks objects placed
  // in 48-pixel cells.
  const std::vector<uint8_t> packEntry = PackEventEntry(EventPackFileRaw(pack));
  for (const auto& [map, here] : world.Districts)
    objectArchive.Add(MapEntryName(map), PackEventEntry(MapObjectFileRaw("DistrictMap", here)));
  for (const auto& [map, here] : world.SideMaps)
    objectArchive.Add(MapEntryName(map), PackEventEntry(MapObjectFileRaw("SideMap", here)));
  WriteGameArchive(dir, "pic\\NpcMrg2.mrg", objectArchive);
  MrgWriter eventArchive;
  eventArchive.Add(MapEntryName(1000), packEntry);
  for (const auto& [map, here] : world.Districts) eventArchive.Add(MapEntryName(map), packEntry);
  for (const auto& [map, here] : world.SideMaps) eventArchive.Add(MapEntryName(map), packEntry);
  eventArchive.Add(MapEntryName(kDemoAltarMap), PackEventEntry(EventPackFileRaw(AltarEventPack())));
  eventArchive.Add(MapEntryName(kDemoHomeMap), PackEventEntry(EventPackFileRaw(HomeEventPack())));
  WriteGameArchive(dir, "pic\\EvtMrg2.mrg", eventArchive);

  MrgWriter texts1;
  texts1.Add("Text", EventTextFile(DemoVillageTexts(village)));
  WriteGameArchive(dir, "pic\\TextMrg.mrg", texts1);
  MrgWriter texts2;
  // Table 2 is read first: its text 106 replaces table 1's.
  texts2.Add("Text2", EventTextFile({{106, "我是服务器派来的信使。"}}));
  WriteGameArchive(dir, "pic\\TextMrg2.mrg", texts2);
}

std::vector<uint8_t> BattleLayoutFileBytes(const std::vector<LayoutPlacementSpec>& placements) {
  std::vector<uint8_t> bytes(12000, 0);
  for (size_t i = 0; i < placements.size() && i < 3000; ++i) {
    bytes[i * 4] = placements[i].Template;
    bytes[i * 4 + 1] = placements[i].X;
    bytes[i * 4 + 2] = placements[i].Y;
  }
  return bytes;
}

std::vector<uint8_t> SideRecordBytes(const std::array<uint8_t, 26>& first, const std::array<uint8_t, 26>& second) {
  std::vector<uint8_t> bytes(first.begin(), first.end());
  bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

void WriteEventSeeds(const fs::path& dir) {
  fs::create_directories(dir / "battle_layout");
  WriteFileBytes(dir / "battle_layout" / "bomb4.dat", BattleLayoutFileBytes({{3, 10, 11}, {0, 5, 6}, {9, 250, 1}}));
  std::array<uint8_t, 26> first{};
  std::array<uint8_t, 26> second{};
  first[1] = 1;
  first[16] = 1;
  second[0] = 1;
  WriteFileBytes(dir / "battle_layout" / "sides.bin", SideRecordBytes(first, second));
  TTev_Object npc = DemoObject(7, MapNpcObject, 2, 3, 10001, "NPC", {0, 1});
  TTev_Object creature = DemoObject(3199, MapCreatureObject, 4, 5, 20001, "Wolf", {1});
  creature.Req1Code = 3;
  creature.Req1Value = 10;
  fs::create_directories(dir / "map_objects");
  WriteFileBytes(dir / "map_objects" / "two.obj", MapObjectFileRaw("SeedMap", {npc, creature}));
  EventPackSpec pack;
  pack.Events = {DemoEvent({0, 1}, {0, 1, 2}), DemoEvent({}, {3}, 2)};
  TTev_Condition tagged;
  tagged.Type = 2;
  tagged.AttrList = {{5, 10}};
  tagged.ItemList = {{40322, 1}};
  tagged.PairList = {{5500, 3, 0}};
  TTev_Condition worn;
  worn.Type = 5;
  worn.Worn[0] = 1;
  pack.Conditions = {tagged, worn};
  TTev_Effect war = DemoEffect(2);
  war.War.Records = {{1, "Boss", {1, 2, 3}}};
  TTev_Effect pairs = DemoEffect(9);
  pairs.Pairs = {{1, 2}};
  TTev_Effect lists = DemoEffect(5);
  lists.ListA = {{1, 2}};
  lists.ListB = {{3, 4, 5}};
  TTev_Effect extra = DemoEffect(13);
  pack.Effects = {war, pairs, lists, extra};
  fs::create_directories(dir / "event_pack");
  WriteFileBytes(dir / "event_pack" / "small.evt", EventPackFileRaw(pack));
  fs::create_directories(dir / "event_texts");
  WriteFileBytes(dir / "event_texts" / "three.txt", EventTextFile({{1, "a"}, {2, "bc"}, {3, "def"}}));
  // 1 byte, 2 skipped, id, x, y, dir, 2 skipped, name, two events.
  const std::vector<uint8_t> object = {0, 0, 0, 0x11, 0x27, 3, 0, 4, 0, 2, 0, 0, 3, 'N', 'P', 'C', 2, 7, 0, 1, 0};
  fs::create_directories(dir / "server_object");
  WriteFileBytes(dir / "server_object" / "npc.bin", object);
}

Command EventsCommand() {
  return {"events", "events OUTDIR  (the demo's map events: objects and events of map 1000, both text tables)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder events OUTDIR\n", stderr);
              return 2;
            }
            WriteDemoEvents(argv[0]);
            return 0;
          }};
}

Command EventSeedsCommand() {
  return {"event-seeds", "event-seeds DIR  (seeds of the map object, event pack, text table and server object fuzz targets)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder event-seeds DIR\n", stderr);
              return 2;
            }
            WriteEventSeeds(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
