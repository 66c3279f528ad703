// The server's layouts of the later request families: command bar and
// social, work and NPC commands, pets, game tables and lotteries, carts and
// teleports, ships and stalls, housing and services, jail and horses, and the
// type-193 requests.
#include "net/protocol_profile.h"
#include "request_layouts.h"
#include "request_layout_fields.h"

namespace testserver {

namespace {

using namespace layout_fields;

// The result goes into Check's extra, which Decode adds to the selector. CheckSelectorOf itself
// gets the type, the named values and the serial, not the sub-code.
uint32_t SubOffset(int sub) { return protocol_profile::CheckSubOffset(static_cast<uint8_t>(sub)); }
// A complete field list of 5 bytes; a request made of it has exactly 7 bytes with its type and
// sub-code.
std::vector<FieldSpec> ItemRef() { return {U16("item"), U16("slot"), U8("page")}; }

// Each group function appends its rows to l. A row without a fixed sub-code serves the sub-codes
// that have no row of their own, and also those whose own row did not fit the message.
void Social(std::vector<RequestLayout>& l) {
  // Ids come before links here, the reverse of "list chat" in the base table. The two cannot be
  // mixed up: the base row would read the 255 as a link count and refuse it as more than 5.
  l.push_back({4, 255, "friends chat", {F("ids", K::CountedIds), F("links", K::Links), Rest("text")}});
  l.push_back({84, -1, "org mail start", {}});
  l.push_back({85, -1, "org mail", {Rest("mail")}});
  l.push_back({116, -1, "data sums", {U8("kind"), Rest("data")}});
  l.push_back({118, -1, "on/off switch", {U8("kind")}});
  l.push_back({119, -1, "bar request 119", {}});
  l.push_back({122, -1, "world map open", {}});
  l.push_back({128, -1, "flower gift", {U16("flower"), U16("zero"), U8("value"), U32("id")}});
  // These ids are 2 bytes each and run to the end without a count, unlike the counted 4-byte ids
  // of the friends chat and the firework.
  l.push_back({130, -1, "creature action 130", {F("ids", K::Words)}});
  l.push_back({131, -1, "creature action 131", {F("ids", K::Words)}});
  l.push_back({136, -1, "org diplomacy", {U8("kind"), Rest("org")}});
  l.push_back({137, -1, "org diplomacy answer", {U8("kind"), U8("answer"), Rest("org")}});
  l.push_back({138, 6, "propose marriage", {U32("id")}});
  l.push_back({138, 10, "marriage item use", ItemRef()});
  l.push_back({138, 11, "marriage request 11", {U32("id")}});
  l.push_back({138, 12, "marriage answer", {U32("id"), U8("answer")}});
  l.push_back({138, 14, "marriage request 14", {U32("id")}});
  l.push_back({138, 2, "wedding booking", {U32("tick"), Rest("rest")}});
  // Fits 6 bytes without an answer and 7 with one.
  l.push_back({138, 7, "proposal answer", {U32("id"), F("answer", K::OptU8)}});
  // This row takes over when a fixed one fails. 138/12 with an id but no answer byte is short for
  // "marriage answer" and comes back from here with sub = 12 and the 4 id bytes in data, with no
  // error set.
  l.push_back({138, -1, "marriage command", {U8("sub"), Rest("data")}});
  l.push_back({140, -1, "org request 140", {}});
  // The check names shape before rnd although rnd comes first in the message; the selector gets
  // the values in the order written here. The shortest firework has 19 bytes: the type, 17 bytes
  // up to and including the check byte, and an id count of 0.
  l.push_back({142, -1, "firework",
               {U8("kind"), U16("item"), U16("slot"), U8("page"), U32("x"), U32("y"), U8("rnd"), U8("shape"),
                Check({"x", "y", "shape", "rnd"}), F("ids", K::CountedIds), Rest("text")}});
  l.push_back({143, -1, "npc request 143", {U32("npc")}});
  // Type 146 has no row without a sub-code, so a wrong length is reported as an error and does not
  // turn into a general command.
  l.push_back({146, 1, "org money", {U8("value")}});
  l.push_back({146, 2, "org money amount", {U8("level"), F("amount", K::U64)}});
  l.push_back({154, -1, "npc request 154", {U32("npc")}});
}

void WorkAndEvents(std::vector<RequestLayout>& l) {
  // No field is named, so the selector comes from the type, the serial and the sub-code's offset.
  // Sub-codes 1 and 2 stand in the base table without an offset.
  for (int sub = 3; sub <= 6; ++sub) l.push_back({87, sub, "event confirm", {Serial(), Check({}, SubOffset(sub))}});
  // The check byte stands before total, which works because Decode computes the selector after the
  // last field; totalSign is not part of it. Conditions carry a count because effects follow them
  // and run to the end.
  l.push_back({107, -1, "map event report",
               {F("sum", K::Sum), U16("map"), Serial(), U16("event"), Check({"total"}), U8("totalSign"),
                U32("total"), F("conditions", K::CountedWords), F("effects", K::Words)}});
  // With nothing named and no offset, the selector depends on the type and the serial alone.
  l.push_back({111, -1, "map event effect",
               {F("sum", K::Sum), U16("map"), Serial(), U16("event"), Check({}), U16("effect")}});
  // kind comes after the check byte and may be absent, so 8 and 9 bytes both fit.
  l.push_back({145, -1, "face-off", {U8("a"), U8("b"), Serial(), Check({"a", "b"}), F("kind", K::OptU8)}});
  // The 147 rows cover the kinds 1 to 15 once each. A row with no fields demands exactly 2 bytes.
  for (int kind : {1, 7}) l.push_back({147, kind, "work command", {}});
  for (int kind : {2, 9, 10, 13, 14, 15}) l.push_back({147, kind, "work command", {Rest("data")}});
  // The one work command with a serial and a check byte: 2 + 2 + 4 + 1 = 9 bytes.
  l.push_back({147, 3, "work command (guarded)", {U16("value"), Serial(), Check({"value"}, SubOffset(3))}});
  for (int kind : {4, 6}) l.push_back({147, kind, "work command", {U16("value")}});
  for (int kind : {5, 8}) l.push_back({147, kind, "work command", {U16("value"), Rest("data")}});
  for (int kind : {11, 12}) l.push_back({147, kind, "work command", {U8("mode"), Rest("data")}});
  // Reads only a lone type byte and is no catch-all: 147/16 ranks here by its type, but its
  // sub-code is left over and the request ends with an error.
  l.push_back({147, -1, "work command (type alone)", {}});
  // The 148 rows cover the kinds 1 to 23 once each, and no row takes the type alone, so 148/24 is
  // an unknown type. A kind put in two of these lists would be tried with the earlier row first.
  for (int kind : {1, 3, 12, 23}) l.push_back({148, kind, "npc command", {U32("value")}});
  l.push_back({148, 2, "npc command", {U32("value"), U8("b")}});
  for (int kind : {4, 5, 6, 7, 8, 9, 11, 13, 19, 20, 21, 22}) l.push_back({148, kind, "npc command", {}});
  for (int kind : {10, 15}) l.push_back({148, kind, "npc command", {U8("b")}});
  for (int kind : {14, 17, 18}) l.push_back({148, kind, "npc command", {Rest("data")}});
  l.push_back({148, 16, "npc command", {U8("b"), Rest("data")}});
  l.push_back({155, 20, "solo spar request", {U32("opponent")}});
  l.push_back({155, 21, "solo spar answer", {U32("inviter"), U8("answer")}});
  l.push_back({155, 22, "solo spar withdrawal", {}});
  l.push_back({155, 23, "group spar request", {U32("opponent")}});
  l.push_back({155, 24, "group spar answer", {U32("inviter"), U8("answer")}});
  l.push_back({155, 25, "group spar withdrawal", {}});
  l.push_back({155, 56, "reward choice", {U8("choice")}});
  l.push_back({155, 29, "repair box", {U16("box"), U16("key"), U8("uses"), Rest("entries")}});
  l.push_back({155, 63, "battle options", {U8("reinforce"), U8("active")}});
  l.push_back({155, 34, "beast feeding", {U16("item"), U16("count")}});
  // The tournament steward's requests.
  l.push_back({155, 6, "prize choice", {U16("first"), U16("second"), U16("third")}});
  // The name may be empty, so 5 bytes are enough. Anything shorter falls to "contest command"
  // below.
  l.push_back({155, 7, "faction query", {U16("faction"), U8("query"), Rest("name")}});
  l.push_back({155, 8, "faction history", {U16("faction"), U16("edition"), Rest("rest")}});
  l.push_back({155, 13, "team members", {U8("list"), Rest("rest")}});
  l.push_back({155, 15, "role choice", {U8("role")}});
  // Also the fallback for the race rows 43 to 45 of the base table: 155/43 with extra bytes
  // arrives here as kind = 43.
  l.push_back({155, -1, "contest command", {U8("kind"), Rest("data")}});
}

// Type 151 has no row for the type alone, so a sub-code without a row, such as 36, is an unknown
// type.
void Pets(std::vector<RequestLayout>& l) {
  // The three helpers differ in the lengths they accept: bare takes exactly 2 bytes, one exactly
  // 3, data 2 or more.
  auto bare = [&](int sub, const char* name) { l.push_back({151, sub, name, {}}); };
  auto one = [&](int sub, const char* name) { l.push_back({151, sub, name, {U8("value")}}); };
  auto data = [&](int sub, const char* name) { l.push_back({151, sub, name, {Rest("data")}}); };
  l.push_back({151, 1, "hire mercenary", {U8("index"), Rest("name")}});
  bare(2, "pet request 2");
  bare(3, "pet request 3");
  // The 2 at the end is a second sub-code, which ranks this row above "collect mercenary". The
  // bytes 151, 4, 2, 7, 0 give value = 7 here; 151, 4, 2 alone is too short and is read by the
  // next row as value = 2.
  l.push_back({151, 4, "pet list choice (form 0)", {U16("value"), Rest("data")}, 2});
  one(4, "collect mercenary");
  one(5, "dismiss mercenary");
  one(6, "pet list choice");
  // The third byte is matched, not stored: 1 must be followed by a choice, 2 by nothing.
  l.push_back({151, 7, "pet store", {U8("choice")}, 1});
  l.push_back({151, 7, "pet store (scene)", {}, 2});
  data(8, "rename pet");
  bare(9, "take out pet");
  bare(10, "deposit pet");
  one(11, "collect pet");
  one(12, "abandon pet");
  l.push_back({151, 13, "pet feed", {U16("item")}});
  bare(14, "pet item use 14");
  l.push_back({151, 15, "pet item use 15", {U16("item")}});
  bare(16, "punish pet");
  bare(17, "scold pet");
  data(18, "pet points");
  bare(19, "heal pet");
  bare(20, "rest pet");
  l.push_back({151, 21, "pet request 21", {U32("value")}});
  one(22, "pet request 22");
  l.push_back({151, 23, "pet trade", {U8("kind"), Rest("data")}});
  l.push_back({151, 24, "pet trade amount", {U32("amount")}});
  bare(25, "pet request 25");
  bare(26, "mercenary list");
  data(27, "pet skill develop");
  data(28, "pet bank text");
  data(29, "pet bank text");
  l.push_back({151, 31, "pet bank money", {U32("value")}});
  l.push_back({151, 32, "pet bank money", {U32("value")}});
  // The third bytes 5 and 6 have their own shapes and are not stored as kind. The general row
  // below does store it, and it also takes a 5 or 6 whose length does not fit here, so a reader
  // has to allow for both forms.
  l.push_back({151, 30, "pet life skill", {U32("value"), Rest("data")}, 5});
  l.push_back({151, 30, "pet life skill", {U32("value")}, 6});
  l.push_back({151, 30, "pet life skill", {U8("kind"), Rest("data")}});
  bare(33, "pet request 33");
  bare(34, "pet request 34");
  bare(35, "pet request 35");
  data(40, "imp name");
  data(42, "imp name");
  bare(41, "imp release");
  l.push_back({151, 43, "imp feed", ItemRef()});
  bare(44, "imp command");
  bare(46, "imp command");
  // Everything after the sub-code stays in one text, and no length is checked, not even for the
  // two bytes the name speaks of.
  l.push_back({151, 45, "imp battle action", {Rest("dataAndTwoBytes")}});
}

void GameTables(std::vector<RequestLayout>& l) {
  // The signature is kept as 8 raw bytes, zeros included. The request has exactly 16 bytes.
  l.push_back({152, 1, "sky lantern", {U32("id"), U16("lantern"), F("signature", K::Fixed, 8)}});
  // Each text has its own 1-byte count, so two empty texts still take 2 bytes.
  l.push_back({152, 13, "password confirm", {T1("password"), T1("darkCode")}});
  l.push_back({152, 14, "waist pack put", {U16("item"), U16("key"), U8("flag")}});
  l.push_back({152, 15, "waist pack take", {U16("item"), U16("key"), U8("flag")}});
  l.push_back({152, 41, "mahjong", {U8("fixed"), U8("table")}});
  // Unlike 41, these accept more bytes after the table. 42 has no row and goes to "game table".
  for (int k = 43; k <= 53; ++k) l.push_back({152, k, "mahjong", {U8("fixed"), U8("table"), Rest("data")}});
  for (int k : {60, 61, 62, 63, 65, 66}) l.push_back({152, k, "chess", {Rest("data")}});
  // Two sub-codes share one shape here, as they do in the 82/111 and 83/112 rows; layout->sub
  // tells them apart.
  for (int k : {80, 110}) l.push_back({152, k, "board move", {U8("table"), U8("seat"), U8("stone"), U8("v"), U8("u")}});
  l.push_back({152, 81, "board request", {U8("table"), U8("seat")}});
  for (int k : {82, 111}) l.push_back({152, k, "board request", {U8("table"), U8("seat"), U8("c"), U8("d")}});
  for (int k : {83, 112}) l.push_back({152, k, "board answer", {U8("table"), U8("answer")}});
  // The board move's fields with w added between stone and v, so 8 bytes in place of 7.
  l.push_back({152, 113, "board line",
               {U8("table"), U8("seat"), U8("stone"), U8("w"), U8("v"), U8("u")}});
  l.push_back({152, 163, "catching result", {U8("key"), U16("count")}});
  l.push_back({152, 160, "snowball", {U16("x"), U16("y")}});
  // The campfire's grill and the sand castle (each may carry more bytes after).
  l.push_back({152, 18, "grill open", {U32("owner"), Rest("rest")}});
  for (int k : {20, 21}) l.push_back({152, k, "grill item", {U32("owner"), U16("item"), Rest("rest")}});
  l.push_back({152, 91, "sand castle work", {U32("castle"), Rest("rest")}});
  l.push_back({152, 170, "study request 170", {}});
  // A costume entry worn (the own one, a child's).
  for (int k : {150, 176}) l.push_back({152, k, "costume", {U8("category"), U8("entry"), U8("extra")}});
  // Has to stay below the costume row, which ranks equally for 176. Exactly three bytes after the
  // sub-code are read as a costume, any other number lands here. In the reverse order Rest would
  // take every message and the costume row would not be reached for 176.
  l.push_back({152, 176, "baby command", {Rest("data")}});
  for (int k : {4, 5, 6}) l.push_back({152, k, "game table (bare)", {}});
  // This row does not hide fixed rows added after it: 152/153 from Housing ranks higher by its
  // sub-code.
  l.push_back({152, -1, "game table", {U8("kind"), Rest("data")}});
  l.push_back({162, 3, "lottery word choice", {U8("word")}});
  l.push_back({162, 5, "lottery request 5", {U32("value"), F("flag", K::OptU8)}});
  l.push_back({162, 11, "lottery number", {U32("number")}});
  l.push_back({162, 22, "lottery value", {U16("value")}});
  l.push_back({162, 26, "lottery range", {U16("first"), U16("last")}});
  l.push_back({162, 27, "lottery period", {U16("period")}});
  l.push_back({162, 29, "lottery value", {U16("period")}});
  // Type 162 has no catch-all: 162/10 is an unknown type, and a 162 row that does not fit reports
  // its own error.
  for (int k : {2, 6, 21, 23, 24, 25}) l.push_back({162, k, "lottery data", {Rest("data")}});
  for (int k : {1, 7, 8, 9}) l.push_back({162, k, "lottery kind", {}});
}

void Carts(std::vector<RequestLayout>& l) {
  l.push_back({153, 15, "teacher register", {}});
  // count is read but stays out of the check. The request has 15 bytes, the check byte last.
  l.push_back({153, 18, "study art",
               {U32("id"), U16("art"), U16("count"), Serial(), Check({"id", "art"}, SubOffset(18))}});
  l.push_back({153, 19, "password confirm", {T1("password"), T1("darkCode")}});
  // What a teleport carries depends on its sub-code: 30 needs both bytes, 31 to 33 the place only,
  // 34 a value and perhaps a place, 43 nothing. Asking for value gives the caller's default for 31
  // to 33 and 43.
  l.push_back({153, 30, "teleport", {U8("value"), U8("place")}});
  for (int k : {31, 32, 33}) l.push_back({153, k, "teleport", {U8("place")}});
  l.push_back({153, 34, "teleport", {U8("value"), F("place", K::OptU8)}});
  l.push_back({153, 43, "teleport", {}});
  // The count has to match the rest of the message exactly, otherwise "escort command" takes the
  // request.
  for (int k : {36, 44}) l.push_back({153, k, "strong box text", {T1("text")}});
  l.push_back({153, 39, "strong box item", ItemRef()});
  // Rest accepts whatever length comes, so these sub-codes do not reach the catch-all below, and
  // their number is found in layout->sub instead of a sub field.
  for (int k : {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 20, 37, 38, 40})
    l.push_back({153, k, "cart data", {Rest("data")}});
  l.push_back({153, -1, "escort command", {U8("sub"), Rest("data")}});
}

void Ships(std::vector<RequestLayout>& l) {
  // Both rows add the offset of sub-code 4; the loop variable sets only the row's own sub. w2, w3
  // and b are read but stay out of the check.
  for (int sub : {4, 32})
    l.push_back({160, sub, "skill practice",
                 {Serial(), U8("kind"), U8("skill"), U16("w1"), U16("w2"), U16("w3"), U8("b"),
                  Check({"kind", "skill", "w1"}, SubOffset(4))}});
  l.push_back({160, 29, "gold stove", {U16("value")}});
  l.push_back({160, 7, "resource area workers", {U16("area"), Rest("rest")}});
  for (int k : {30, 31}) l.push_back({160, k, "skill request", {}});
  // The ships at sea (each may carry more bytes after).
  l.push_back({156, 16, "steer", {U16("heading"), U16("x"), U16("y"), U8("direction"), Rest("rest")}});
  // The steer fields again, with the ship's id in front.
  l.push_back({156, 60, "npc ship move",
               {U32("ship"), U16("heading"), U16("x"), U16("y"), U8("direction"), Rest("rest")}});
  l.push_back({156, 62, "npc ship fire",
               {U32("ship"), U16("x"), U16("y"), U8("elevation"), U8("three"), Rest("rest")}});
  l.push_back({156, 63, "npc pursuit", {U32("ship"), U8("takes"), Rest("rest")}});
  // ids is taken with Rest and not with Ids, so its length is not tested for whole entries.
  l.push_back({156, 64, "shot landing", {U16("shot"), U16("x"), U16("y"), U8("offset"), Rest("ids")}});
  // The shipyard.
  l.push_back({156, 1, "new ship", {U8("hull"), Rest("name")}});
  l.push_back({156, 2, "part to make", {U32("maker"), U8("ship"), U8("part"), U32("wage")}});
  for (int s : {4, 20}) l.push_back({156, s, "ship slot", {U8("ship"), U8("slot")}});
  for (int s : {5, 6}) l.push_back({156, s, "ship part", {U8("ship"), U8("slot"), U8("part"), U8("durability")}});
  for (int s : {10, 12}) l.push_back({156, s, "ship chosen", {U8("choice")}});
  l.push_back({156, 45, "ship to repair", {U8("slot")}});
  // The dock: set sail, the anchor, the sails, the oars; a market row; a shot.
  for (int s : {18, 40, 41, 42}) l.push_back({156, s, "ship switch", {U8("on")}});
  l.push_back({156, 67, "market ship bought", {U8("row"), Rest("rest")}});
  // There is no Rest here: exactly 13 bytes fit, and any other length passes to "ship command".
  l.push_back({156, 31, "cannon shot",
               {U32("ship"), U8("cannon"), U16("x"), U16("y"), U8("angle"), U8("class")}});
  l.push_back({156, -1, "ship command", {U8("kind"), Rest("data")}});
  // The portable stall's requests of both sets (first set 20..27, second 41..50).
  for (int s : {20, 41}) l.push_back({160, s, "stall put in", {U16("item"), U16("key"), U8("extra"), U16("count")}});
  // Taking out names no extra byte, while putting in does, so the count stands at a different
  // offset in the two requests.
  for (int s : {21, 42}) l.push_back({160, s, "stall take out", {U16("item"), U16("key"), U16("count")}});
  for (int s : {22, 43})
    l.push_back({160, s, "stall price", {U16("item"), U16("key"), U16("payItem"), U16("payCount"), U32("money")}});
  for (int s : {23, 44}) l.push_back({160, s, "stall hawking line", {U8("line"), Rest("text")}});
  for (int s : {24, 25, 46}) l.push_back({160, s, "stall set up or pack up", {}});
  l.push_back({160, 45, "stall set up with styles", {U8("carpet"), U8("figure")}});
  l.push_back({160, 47, "stall look", {U32("owner"), U8("slot")}});
  for (int s : {27, 48}) l.push_back({160, s, "stall buy", {U32("owner"), U8("slot"), U16("count")}});
  l.push_back({160, 50, "stall money", {U32("amount")}});
  // Sub-codes 26 and 49 of the two stall sets have no row and arrive here as kind.
  l.push_back({160, -1, "stall command", {U8("kind"), Rest("data")}});
  l.push_back({161, 18, "faction warehouse take",
               {U16("item"), U16("key"), U8("extra"), U16("count"), Rest("rest")}});
  l.push_back({161, -1, "faction command", {U8("kind"), Rest("data")}});
  l.push_back({163, 14, "finder", {U32("id"), U8("extra")}});
  l.push_back({163, -1, "role command", {U8("kind"), Rest("data")}});
  // The child's orders the demo reads (each may carry more bytes after).
  l.push_back({164, 7, "child take back", {U16("child"), Rest("rest")}});
  l.push_back({164, 10, "child equip", {U16("item"), U16("key"), U8("extra"), U8("slot"), Rest("rest")}});
  l.push_back({164, 11, "child take off", {U16("item"), U16("key"), U8("extra"), U8("slot"), Rest("rest")}});
  // count is not compared with the length of records, so a reader that walks the records has to
  // check both.
  l.push_back({164, 14, "child shopping", {U16("route"), U8("count"), Rest("records")}});
  l.push_back({164, 15, "child to market", {U16("leg"), U8("items"), Rest("rest")}});
  l.push_back({164, 16, "child work", {U8("work"), U8("zone"), U16("with"), Rest("rest")}});
  for (int s : {25, 26}) l.push_back({164, s, "child list choice", {U8("all"), Rest("rest")}});
  l.push_back({164, 28, "child report", {U16("leg"), Rest("rest")}});
  l.push_back({164, -1, "child command", {U8("kind"), Rest("data")}});
}

void Housing(std::vector<RequestLayout>& l) {
  // Type 49 also has the base row "challenge answer", whose byte 1 is the answer. The fixed rows
  // are tried before it, even at its own length of 6 bytes, as with 197. The bytes 49, 170, 2
  // alone are too short here and are read by the next row as value = 2.
  l.push_back({49, 170, "mail notice before sending", {U8("value")}, 2});
  l.push_back({49, 170, "mail notice", {U8("value")}});
  l.push_back({49, 59, "rename", {U16("item"), Rest("name")}});
  l.push_back({49, 197, "coin prize", {U16("prize"), U16("quantity")}});
  // Fits exactly 6 bytes; other lengths go to the "game table" row of GameTables.
  l.push_back({152, 153, "medicine take", {U16("item"), U16("count")}});
  l.push_back({157, 1, "storage open", {}});
  l.push_back({157, 4, "storage open", {}});
  l.push_back({157, 3, "storage kind", {}});
  for (int k : {5, 6, 14}) l.push_back({157, k, "storage view", {U8("value")}});
  for (int k : {7, 8}) l.push_back({157, k, "storage item", {U8("value"), U16("x"), U16("y"), U8("z")}});
  l.push_back({157, -1, "storage data", {U8("sub"), Rest("data")}});
  // Both rows have the same name and no fields, so the difference is kept only in layout->sub2. A
  // third byte other than 1 or 2 goes to "servant command".
  l.push_back({158, 8, "service 8", {}, 1});
  l.push_back({158, 8, "service 8", {}, 2});
  l.push_back({158, 38, "porter cancel", {}});
  l.push_back({158, 43, "centre user rights", {Rest("name")}, 1});
  l.push_back({158, 43, "centre user rights", {Rest("name")}, 2});
  l.push_back({158, 70, "hq war entry", {}});
  l.push_back({158, 71, "hq war attackers", {Rest("data")}});
  // A plot looked at or bought, a house built on it.
  l.push_back({158, 1, "plot", {U16("map"), U8("plot"), Rest("rest")}});
  l.push_back({158, 1, "service 1", {Rest("data")}});
  l.push_back({158, 2, "house build", {U16("map"), U8("plot"), U8("style"), Rest("rest")}});
  l.push_back({158, 2, "service 2", {Rest("data")}});
  // A row with Rest alone reads any length, so these sub-codes do not come out as "servant
  // command".
  l.push_back({158, 4, "service 4", {Rest("data")}});
  l.push_back({158, 5, "service 5", {Rest("data")}});
  l.push_back({158, 9, "service 9", {Rest("data")}});
  l.push_back({158, 10, "service 10", {Rest("data")}});
  l.push_back({158, 11, "service 11", {Rest("data")}});
  l.push_back({158, 12, "service 12", {Rest("data")}});
  l.push_back({158, 15, "service 15", {Rest("data")}});
  // entry stays 5 raw bytes. At least 11 bytes are needed, otherwise "service 17" reads the
  // request.
  l.push_back({158, 17, "buying order", {F("entry", K::Fixed, 5), U32("amount"), Rest("rest")}});
  l.push_back({158, 17, "service 17", {Rest("data")}});
  l.push_back({158, 18, "service 18", {Rest("data")}});
  l.push_back({158, 19, "service 19", {Rest("data")}});
  l.push_back({158, 21, "service 21", {Rest("data")}});
  l.push_back({158, 22, "service 22", {Rest("data")}});
  l.push_back({158, 23, "service 23", {Rest("data")}});
  l.push_back({158, 25, "service 25", {Rest("data")}});
  l.push_back({158, 26, "service 26", {Rest("data")}});
  l.push_back({158, 27, "service 27", {Rest("data")}});
  l.push_back({158, 30, "service 30", {Rest("data")}});
  l.push_back({158, 31, "service 31", {Rest("data")}});
  l.push_back({158, 32, "service 32", {Rest("data")}});
  l.push_back({158, 41, "bank deposit", {U16("item"), U16("key"), U16("amount")}});
  l.push_back({158, 45, "service 45", {Rest("data")}});
  // The bank deposit's fields with the owner's id in front, 12 bytes against 8.
  l.push_back({158, 46, "centre deposit", {U32("owner"), U16("item"), U16("key"), U16("amount")}});
  l.push_back({158, 48, "service 48", {Rest("data")}});
  l.push_back({158, 49, "service 49", {Rest("data")}});
  l.push_back({158, 58, "service 58", {Rest("data")}});
  l.push_back({158, 59, "service 59", {Rest("data")}});
  l.push_back({158, 60, "service 60", {Rest("data")}});
  l.push_back({158, 62, "service 62", {Rest("data")}});
  l.push_back({158, 63, "service 63", {Rest("data")}});
  l.push_back({158, 65, "service 65", {Rest("data")}});
  l.push_back({158, 66, "service 66", {Rest("data")}});
  // Exactly 8 bytes; a longer request is read by "service 67", with owner and fort still inside
  // data.
  l.push_back({158, 67, "sea fort", {U32("owner"), U16("fort")}});
  l.push_back({158, 67, "service 67", {Rest("data")}});
  l.push_back({158, 68, "service 68", {Rest("data")}});
  l.push_back({158, 69, "service 69", {Rest("data")}});
  l.push_back({158, 73, "service 73", {Rest("data")}});
  l.push_back({158, 74, "service 74", {Rest("data")}});
  l.push_back({158, 75, "service 75", {Rest("data")}});
  // All three slots have to be sent: 158/78 with two of them becomes a "servant command" with kind
  // = 78.
  l.push_back({158, 78, "furnace items", {U16("slot1"), U16("slot2"), U16("slot3")}});
  l.push_back({158, 79, "service 79", {Rest("data")}});
  l.push_back({158, 80, "service 80", {Rest("data")}});
  l.push_back({158, 81, "service 81", {Rest("data")}});
  l.push_back({158, 82, "service 82", {Rest("data")}});
  l.push_back({158, 83, "service 83", {Rest("data")}});
  l.push_back({158, 84, "service 84", {Rest("data")}});
  l.push_back({158, 85, "service 85", {Rest("data")}});
  l.push_back({158, 88, "service 88", {Rest("data")}});
  l.push_back({158, 89, "service 89", {Rest("data")}});
  // The rows without fields accept the bare 2 bytes only. With one more byte the request comes
  // back under the name "servant command", the sub-code in kind and the byte in data.
  l.push_back({158, 3, "service 3", {}});
  l.push_back({158, 6, "service 6", {}});
  l.push_back({158, 7, "service 7", {}});
  l.push_back({158, 13, "service 13", {}});
  l.push_back({158, 16, "service 16", {}});
  l.push_back({158, 20, "service 20", {}});
  l.push_back({158, 24, "service 24", {}});
  l.push_back({158, 28, "service 28", {}});
  l.push_back({158, 29, "service 29", {}});
  l.push_back({158, 33, "service 33", {}});
  l.push_back({158, 34, "service 34", {}});
  l.push_back({158, 35, "service 35", {}});
  l.push_back({158, 36, "service 36", {}});
  l.push_back({158, 37, "service 37", {}});
  l.push_back({158, 40, "service 40", {}});
  l.push_back({158, 42, "service 42", {}});
  l.push_back({158, 44, "service 44", {}});
  l.push_back({158, 47, "service 47", {}});
  l.push_back({158, 50, "service 50", {}});
  l.push_back({158, 52, "service 52", {}});
  l.push_back({158, 53, "service 53", {}});
  l.push_back({158, 56, "service 56", {}});
  l.push_back({158, 57, "service 57", {}});
  l.push_back({158, 61, "service 61", {}});
  l.push_back({158, 64, "service 64", {}});
  l.push_back({158, 72, "service 72", {}});
  l.push_back({158, 77, "furnace start", {}});
  // Exactly one byte: 158/39 without it becomes a "servant command" with kind = 39 and empty data.
  l.push_back({158, 39, "service 39", {U8("value")}});
  l.push_back({158, 51, "service 51", {U8("value")}});
  l.push_back({158, 54, "service 54", {U8("value")}});
  l.push_back({158, 55, "service 55", {U8("value")}});
  l.push_back({158, -1, "servant command", {U8("kind"), Rest("data")}});
}

void JailAndSea(std::vector<RequestLayout>& l) {
  // Rest reads every 79/2, so the base row "org decision" does not get to see kind = 2; the same
  // holds for 79/4.
  l.push_back({79, 2, "org request 2", {Rest("data")}});
  l.push_back({79, 4, "org merge", {Rest("name")}});
  l.push_back({79, 5, "org merge password", {U32("value"), Rest("password")}});
  // Has the same 6 bytes as the base "org decision" and is chosen for its fixed sub-code.
  l.push_back({79, 6, "org merge value", {U32("value")}});
  // Exactly 2 bytes: 79/7 followed by a 4-byte value is read by the base "org decision" with kind
  // = 7.
  l.push_back({79, 7, "org member query", {}});
  // Type 139 has no catch-all, so a length that does not fit its row is an error.
  l.push_back({139, 1, "jail rescue", {U16("index")}});
  l.push_back({139, 2, "jail request 2", {U16("index"), U32("value")}});
  l.push_back({139, 3, "jail request 3", {U32("value")}});
  l.push_back({159, 1, "arcade request 1", {Rest("data")}});
  for (int k : {2, 6}) l.push_back({159, k, "horse", {U8("value")}});
  for (int k : {3, 4, 5}) l.push_back({159, k, "horse", {}});
  l.push_back({159, 7, "leap", {U16("fromX"), U16("fromY"), U16("toX"), U16("toY")}});
  l.push_back({159, -1, "arcade command", {U8("sub"), Rest("data")}});
  l.push_back({165, -1, "learning points", {U8("kind"), Rest("data")}});
  // Fewer than 4 bytes of reward turn the request into a "sea base command" with kind = 7.
  l.push_back({166, 7, "feeding reward", {U32("reward"), Rest("rest")}});
  l.push_back({166, -1, "sea base command", {U8("kind"), Rest("data")}});
  l.push_back({199, 3, "bar mail", {Rest("mail")}});
  // Also the service channel's chat line.
  l.push_back({199, 4, "stage data", {Rest("data")}});
}

void TypeOneNinetyThree(std::vector<RequestLayout>& l) {
  // The 193 rows fix both sub-codes and start their fields at byte 3. No looser row exists, so
  // 193/4/1 is an unknown type and a wrong length is an error.
  l.push_back({193, 4, "daily reward", {}, 2});
  // This marker is an ordinary 4-byte number that is stored without a comparison, not a field of
  // the Marker kind. The request has 14 bytes.
  l.push_back({193, 3, "auto compose",
               {U32("marker"), U16("value"), Serial(), Check({"value"}, SubOffset(3))}, 3});
  // x and y take 4 bytes each here, against 2 in the base table's walk and enter scene rows, which
  // makes 21 bytes in all.
  l.push_back({193, 3, "map move", {U32("marker"), U32("position"), U16("map"), U32("x"), U32("y")}, 2});
  l.push_back({193, 7, "duel challenge", {U32("target")}, 1});
  l.push_back({193, 7, "duel answer", {U32("target"), U8("answer")}, 2});
  l.push_back({193, 6, "exchange list", {}, 1});
  l.push_back({193, 6, "mall catalogue", {}, 2});
  // The item mall tells the server it opened ("1w").
  l.push_back({49, 119, "mall opened", {}});
}

void HeroBattleShop(std::vector<RequestLayout>& l) {
  l.push_back({209, 3, "hero shop purchase", {U16("item")}});
  l.push_back({209, 13, "hero shop sale", {U8("cell"), U16("item")}});
  // The hero display's requests.
  l.push_back({209, 11, "hero learn", {U8("skill")}});
  // The key "own id" contains a space, and DecodedNumber finds the field only in that spelling.
  l.push_back({209, 6, "hero item use", {U8("cell"), U16("item"), U32("own id")}});
  l.push_back({209, 5, "hero item drop", {U8("cell"), U16("item"), U16("row"), U16("column")}});
}

}  // namespace

// The order of these calls has no effect on decoding as long as no two groups hold the same type
// and sub-code. Types 49 and 152 do occur in two groups, but with different sub-codes. Inside a
// group the order of rows of equal rank does count, as with the costume row.
std::vector<RequestLayout> LaterFamilyLayouts() {
  std::vector<RequestLayout> l;
  Social(l);
  WorkAndEvents(l);
  Pets(l);
  GameTables(l);
  Carts(l);
  Ships(l);
  Housing(l);
  JailAndSea(l);
  TypeOneNinetyThree(l);
  HeroBattleShop(l);
  return l;
}

}  // namespace testserver
