/*
 * Turns a raw client request into named numbers and texts by matching it against a table of
 * layouts. RequestLayouts builds the table once, from BuildLayouts followed by LaterFamilyLayouts.
 * DecodeRequest ranks the rows with Fit, runs Decode on the candidates from the closest match
 * down, and returns the first result without an error. The result keeps a pointer into the table,
 * which therefore has to stay alive and unchanged. DecodedNumber and DecodedText then read single
 * fields and hide whatever a failed decode left behind.
 */
#include "request_layouts.h"
#include "request_layout_fields.h"

#include "net/protocol_profile.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

using namespace layout_fields;

// Row order counts only between rows that Fit ranks equally for a message. Type 13 shows it: "drop
// item" wants exactly 10 bytes (the type and 9 of fields) and is tried first; any other length
// goes to "drop", whose Rest takes everything. Swapped, "drop" would win each time. The trade rows
// with a second sub-code outrank the plain "trade" row wherever they stand.
std::vector<RequestLayout> BuildLayouts() {
  // Layouts with a fixed sub-code come before a layout of the same type
  // without one, so that they are found first.
  return {
      // login, account and character
      {1, 0, "login", {T2("account"), T2("password"), T2("version")}},
      {1, 1, "real-name registration", {T2("name"), T2("number")}},
      {88, -1, "dark code", {T2("code1"), T2("code2")}},
      {20, -1, "change password", {T2("old"), T2("new"), T2("again")}},
      {32, -1, "create role", {U8("slot"), Rest("record")}},
      {24, -1, "role entry check", {U32("fixedA"), U8("keyByte"), U32("fixedB"), U32("switchValue")}},
      {25, -1, "choose role", {U8("slot"), Rest("record")}},
      {51, 1, "delete role", {T1("password"), Rest("darkCode")}},
      {103, -1, "confirmed action", {Serial(), T1("password"), T1("darkCode")}},
      {106, -1, "delete skill", {U8("skill"), T1("password"), T1("darkCode"), Rest("skillName")}},
      {19, -1, "nickname", {Rest("nickname")}},
      {2, 255, "address report", {Rest("address")}},
      {5, -1, "logout", {}},
      {26, -1, "echo value", {U32("value")}},
      {121, -1, "introducer", {U32("playerId"), U32("valuePlusFive")}},
      // chat, mail and switches
      {2, -1, "channel chat", {U8("channel"), Links(), Rest("text")}},
      {3, -1, "private chat", {U32("target"), Links(), Rest("text")}},
      // Nearby and passenger chat: the listeners' ids counted, then the text.
      {4, -1, "list chat", {Links(), F("ids", K::CountedIds), Rest("text")}},
      // Channels 1..13, each with its state byte.
      {42, -1, "channel switches", {{"switches", K::Fixed, {}, 26}}},
      {36, -1, "switch or state", {U8("kind"), Rest("values")}},
      {109, -1, "value list", {Rest("payload")}},
      {56, -1, "mail check", {}},
      {58, -1, "list choice", {Rest("bytes")}},
      {66, -1, "mail selection", {Rest("bytes")}},
      {55, 255, "archived mail", {Rest("mail")}},
      // movement, scene and group
      {6, -1, "walk",
       {U16("curX"), U16("curY"), U16("tgtX"), U16("tgtY"), U16("distance"), Check({"tgtX", "tgtY"}), Marker(2)}},
      {155, 45, "race walk", {U16("curX"), U16("curY"), U16("tgtX"), U16("tgtY")}},
      {155, 44, "race checkpoint", {U16("point")}},
      {155, 43, "race finish", {}},
      {7, 1, "position", {U16("x"), U16("y"), U8("mode"), Check({"x", "y"})}},
      {7, 2, "group positions", {U16("x"), U16("y"), U8("mode"), Members(6)}},
      {8, -1, "enter scene (marker)",
       {Serial(), U16("map"), U16("x"), U16("y"), U8("mode"), Check({"x", "y"}), Marker(1)}},
      {93, -1, "enter scene", {U16("map"), U16("x"), U16("y"), U8("mode"), Serial(), Check({"x", "y"})}},
      {46, -1, "group move", {Members(6)}},
      {47, -1, "group enter", {Serial(), U16("map"), U8("mode"), Check({"map", "mode"}), Members(6)}},
      {18, -1, "group follow", {U8("kind")}},
      {17, -1, "action to viewers", {U32("target"), U8("kind"), Ids(255)}},
      {114, -1, "placed", {}},
      {43, -1, "scene notice 43", {}},
      {59, -1, "scene notice 59", {}},
      {86, -1, "board choice", {U8("choice")}},
      {133, -1, "scene notice 133", {}},
      // items, storage, trade and shops
      {11, -1, "use item",
       {U16("item"), U16("key"), U8("flag"), U8("amount"), Serial(), Check({"item", "amount"}), Rest("tail")}},
      {13, -1, "drop item", {U16("item"), U16("key"), U8("flag"), U16("x"), U16("y")}},
      {13, -1, "drop", {Rest("entries")}},
      {15, -1, "pick up", {U16("x"), U16("y"), U8("kind"), U16("id"), U16("key"), Check({"x", "id", "key"})}},
      {21, -1, "equip", {U8("slot"), U16("item"), U16("key"), U8("flag")}},
      {22, -1, "unequip", {U8("slot")}},
      {34, -1, "store item",
       {U8("kind"), U16("item"), U16("key"), U8("flag"), U16("count"), Serial(), Check({"count", "kind"})}},
      {33, -1, "bank money", {U8("kind"), U32("amount"), Serial(), Check({"amount", "kind"}), Rest("name")}},
      {35, -1, "open money box", {}},
      {67, -1, "escort hire", {U8("kind"), U32("value"), Serial(), Check({"value", "kind"})}},
      {113, -1, "store check", {U16("a"), U16("b"), U8("c")}},
      {52, -1, "open auction", {}},
      {54, -1, "auction bid", {U8("entry"), U32("price"), Check({"entry", "price"})}},
      {53, -1, "auction offer",
       {U8("a"), U16("b"), U16("c"), U8("d"), U8("e"), U32("price"), Check({"e", "price"})}},
      {28, 1, "trade", {U8("action"), Rest("fields")}},
      {28, 1, "trade request", {U32("partner")}, 1},
      {28, 1, "trade action", {U8("action")}, 2},
      {28, 1, "trade item", {U8("action"), U16("length"), U16("item"), U16("key"), U8("extra"), U8("last")}, 3},
      {28, 1, "trade money", {U32("amount")}, 4},
      {28, 1, "trade coins", {U32("amount")}, 5},
      {28, 1, "trade training points", {U32("amount")}, 6},
      {9, -1, "open service", {U16("service"), Serial(), Check({"service"})}},
      {50, -1, "store request", {Rest("payload")}},
      {10, -1, "zone store request", {Rest("payload")}},
      // combat, martial arts and events
      {48, -1, "attack",
       {U32("target"), U8("kind"), U8("b1"), U8("b2"), U8("b3"), U8("b4"), U8("b5"), U32("i1"), U32("i2"), U16("w1"),
        U16("w2"), Serial(), Check({"target", "kind", "b1", "b3"})}},
      {97, -1, "select martial art", {U8("slot"), U16("art")}},
      {150, 0, "gm inspect", {}},
      {150, 1, "gm inspect", {}},
      {150, 2, "gm inspect", {U32("character")}},
      {150, 3, "gm inspect", {U16("value")}},
      {150, -1, "skill command", {U8("sub"), Rest("payload")}},
      {112, -1, "state report", {U8("kind"), Serial()}},
      {98, -1, "use inner force", {U8("kind"), Serial(), Check({"kind"}), Rest("target")}},
      {83, -1, "inner power choice", {U8("choice")}},
      {96, -1, "study book", {U16("item"), U16("key"), U8("extra")}},
      {94, -1, "study points", {U16("a"), U16("b"), U16("c"), Serial(), Check({"a", "b"})}},
      {99, -1, "drill", {U16("art"), U8("step"), Serial(), Check({"art", "step"}), U16("closeCode")}},
      {87, 1, "event step", {Serial(), Check({})}},
      {87, 2, "event step", {Serial(), Check({})}},
      // party, organisation and social
      {38, -1, "create team", {Rest("name")}},
      {39, -1, "team command 39", {}},
      {40, -1, "join team", {U32("character")}},
      {41, -1, "leave party", {}},
      {44, -1, "invite to team", {U32("character")}},
      {45, -1, "party invite answer", {U8("answer"), U32("inviter")}},
      {49, -1, "challenge answer", {U8("answer"), U32("challenger")}},
      {102, -1, "look at", {U32("target")}},
      {104, -1, "npc query", {U32("npc")}},
      {37, -1, "corpse picker", {U32("character")}},
      {117, -1, "mentor vote", {U32("character")}},
      {68, -1, "nominate", {U32("character")}},
      {69, -1, "org name", {Rest("name")}},
      {71, -1, "abdicate", {U32("character")}},
      {72, -1, "set member rank", {U32("character"), U8("rank"), Rest("name")}},
      {73, -1, "org member command", {U8("kind"), U32("value")}},
      {77, -1, "set member title", {U32("character"), Rest("title")}},
      {78, -1, "recruit", {U32("character")}},
      {79, -1, "org decision", {U8("kind"), U32("value")}},
      {80, -1, "expel org member", {U32("character"), Rest("name")}},
      {81, -1, "org rule request", {U8("kind")}},
      {82, -1, "org leader command", {U8("kind")}},
      {70, -1, "org rules", {Rest("payload")}},
      {144, 1, "partner set", {U32("character")}},
      {144, 2, "partner answer", {U32("value"), U8("answer")}},
      {144, -1, "partner command", {U8("kind")}},
      // work, crafting and escort agency
      {90, -1, "work",
       {Serial(), U8("kind"), U8("b"), U8("c"), U16("d"), U16("e"), U8("f"), Check({"kind", "b", "c"})}},
      {91, -1, "work choice", {U8("a"), U16("value")}},
      {92, -1, "work result", {Serial(), U8("a"), U8("b"), U16("c"), U16("d"), U8("e"), Check({"a", "b"})}},
      {95, -1, "begin work", {U16("tool"), U16("value"), U8("amount")}},
      {60, -1, "odd job", {U16("a"), U16("b"), U8("c"), Serial(), Check({"a"})}},
      {27, -1, "compose", {U16("item"), Serial(), Check({"item"}), U16("b"), U16("c"), U8("d")}},
      {64, -1, "escort job kind", {U8("kind")}},
      {62, -1, "escort job request", {}},
      {65, -1, "escort accept", {U16("a"), U16("b"), U8("c"), Serial(), Check({"a"})}},
      {61, -1, "consignment", {T1("name"), U16("a"), U16("b"), U8("c"), U8("d")}},
      {63, -1, "receive goods", {Check({"restLength"}), Rest("text")}},
      {100, -1, "bounty licence", {T1("text"), U32("value")}},
      {101, -1, "bounty request", {}},
      // game master
      {115, -1, "gm command", {U32("target"), U8("command"), Rest("rest")}},
      {149, -1, "hq scene", {U8("scene"), U16("seconds")}},
      // recreation, lottery and rebirth
      {125, -1, "recreation", {U8("kind")}},
      {126, -1, "dice bet", {Rest("payload")}},
      {135, 1, "team dice", {U32("value")}},
      {135, 5, "team dice", {U32("value")}},
      {135, -1, "team dice command", {U8("kind")}},
      {132, -1, "lottery numbers", {U8("a"), U8("b"), U8("c")}},
      {110, -1, "activity end", {Serial(), U8("kind"), U8("result"), Check({"kind", "result"})}},
      {141, -1, "rebirth",
       {U8("p1"), U8("p2"), U8("p3"), U8("p4"), U8("p5"), U8("p6"), U8("p7"), Rest("mode")}},
  };
}

// Base rows go first, so they win over a later row of equal rank. A later row with a fixed
// sub-code still beats a base row without one: 79/6 is tried before the base "org decision" of
// type 79.
std::vector<RequestLayout> AllLayouts() {
  std::vector<RequestLayout> all = BuildLayouts();
  // The temporary vector lives until the loop ends, so its rows can be moved out instead of
  // copied.
  for (RequestLayout& l : LaterFamilyLayouts()) all.push_back(std::move(l));
  return all;
}

// Reads m field by field into out, which arrives fresh with its layout set. On a mismatch it sets
// out.error and returns at once, leaving the fields read so far in place. m must have passed Fit
// for this layout, since the sub-code bytes are skipped here without another look.
void Decode(const std::string& m, const RequestLayout& layout, DecodedRequest& out) {
  // A 28/1/2 row starts its fields at byte 3, a 28/1 row at byte 2. With no fixed sub-code the
  // fields start at byte 1, so that byte is read as data.
  size_t at = layout.sub2 >= 0 ? 3 : layout.sub >= 0 ? 2 : 1;
  // The check byte's selector is computed at the end: some requests name
  // fields that follow the check byte.
  const FieldSpec* check = nullptr;
  // Compares n with the bytes left. This depends on at never passing m.size(), as the unsigned
  // subtraction would wrap to a huge count; so every step checks first and advances afterwards.
  auto need = [&](size_t n, const std::string& name) {
    if (m.size() - at < n) {
      out.error = layout.name + ": short at " + name;
      return false;
    }
    return true;
  };
  for (const FieldSpec& f : layout.fields) {
    switch (f.kind) {
      case K::U8:
      case K::U16:
      case K::U32: {
        const int width = f.kind == K::U8 ? 1 : f.kind == K::U16 ? 2 : 4;
        if (!need(width, f.name)) return;
        out.numbers[f.name] = LeAt(m, at, width);
        at += width;
        break;
      }
      case K::Serial:
        if (!need(4, f.name)) return;
        out.serial = LeAt(m, at, 4);
        at += 4;
        break;
      case K::Text1:
      case K::Text2: {
        const int width = f.kind == K::Text1 ? 1 : 2;
        if (!need(width, f.name)) return;
        const size_t n = LeAt(m, at, width);
        at += width;
        // The count is checked before the text is cut, because substr would silently shorten a
        // text that runs past the end. For Text2, 03 00 61 62 63 gives n = 3 and moves at by 5 in
        // total.
        if (!need(n, f.name)) return;
        out.texts[f.name] = m.substr(at, n);
        at += n;
        break;
      }
      case K::Rest:
        // With nothing left, at equals m.size() and substr gives an empty text, so Rest never
        // fails.
        out.texts[f.name] = m.substr(at);
        at = m.size();
        break;
      case K::Check: {
        if (!need(1, f.name)) return;
        // Only the place is noted; Decode does not compare the byte itself with anything. The
        // pointer refers into layout.fields, which outlives this call.
        check = &f;
        out.checkOffset = static_cast<int>(at);
        at += 1;
        break;
      }
      case K::U64: {
        if (!need(8, f.name)) return;
        uint64_t v = 0;
        // The least significant byte comes first in the message, so the loop starts at the top
        // one: 01 02 and six zeros give 0x0201 = 513.
        for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(m[at + i]);
        out.numbers[f.name] = static_cast<int64_t>(v);
        at += 8;
        break;
      }
      case K::Fixed:
        if (!need(static_cast<size_t>(f.value), f.name)) return;
        out.texts[f.name] = m.substr(at, static_cast<size_t>(f.value));
        at += static_cast<size_t>(f.value);
        break;
      case K::OptU8:
        // A missing byte stores nothing, so DecodedNumber then returns the caller's default.
        if (at < m.size()) out.numbers[f.name] = static_cast<uint8_t>(m[at++]);
        break;
      case K::Sum: {
        if (!need(4, f.name)) return;
        const uint32_t sum = LeAt(m, at, 4);
        at += 4;
        uint32_t actual = 0;
        // The cast keeps bytes from 0x80 up positive where char is signed: 01 FF adds up to 256.
        // The loop runs to the end of the message, over the fields still to be read.
        for (size_t i = at; i < m.size(); ++i) actual += static_cast<uint8_t>(m[i]);
        if (sum != actual) {
          out.error = layout.name + ": wrong sum";
          return;
        }
        out.numbers[f.name] = sum;
        break;
      }
      case K::CountedIds:
      case K::CountedWords: {
        const size_t width = f.kind == K::CountedIds ? 4 : 2;
        if (!need(1, f.name)) return;
        const size_t n = static_cast<uint8_t>(m[at]);
        // at still stands on the count byte, hence the 1: two ids need 1 + 4 * 2 = 9 bytes. The
        // count and the raw values are stored under the same name, one in numbers and one in
        // texts.
        if (!need(1 + width * n, f.name)) return;
        out.numbers[f.name] = static_cast<int64_t>(n);
        out.texts[f.name] = m.substr(at + 1, width * n);
        at += 1 + width * n;
        break;
      }
      case K::Words: {
        const size_t left = m.size() - at;
        // An odd byte cannot belong to a 2-byte value. An empty list passes with a count of 0.
        if (left % 2 != 0) {
          out.error = layout.name + ": bad " + f.name + " list";
          return;
        }
        out.numbers[f.name] = static_cast<int64_t>(left / 2);
        out.texts[f.name] = m.substr(at);
        at = m.size();
        break;
      }
      case K::Marker:
        if (at < m.size()) {
          if (static_cast<uint8_t>(m[at]) != f.value) {
            out.error = layout.name + ": wrong marker byte";
            return;
          }
          out.numbers[f.name] = f.value;
          ++at;
        }
        break;
      case K::Links: {
        if (!need(1, f.name)) return;
        const size_t n = static_cast<uint8_t>(m[at]);
        if (n > 5) {
          out.error = layout.name + ": more than 5 item links";
          return;
        }
        if (!need(1 + 5 * n, f.name)) return;
        // The count goes under the fixed name linkCount, while the raw 5-byte entries go under the
        // field's own name.
        out.numbers["linkCount"] = static_cast<int64_t>(n);
        out.texts[f.name] = m.substr(at + 1, 5 * n);
        at += 1 + 5 * n;
        break;
      }
      case K::Members:
      case K::Ids: {
        const size_t width = f.kind == K::Members ? 8 : 4;
        const size_t left = m.size() - at;
        // The list has no count of its own, so the bytes left decide. Members(6) accepts 0 to 48
        // bytes in steps of 8; 56 would be seven members and fails.
        if (left % width != 0 || left / width > static_cast<size_t>(f.value)) {
          out.error = layout.name + ": bad " + f.name + " list";
          return;
        }
        out.numbers[f.name] = static_cast<int64_t>(left / width);
        out.texts[f.name] = m.substr(at);
        at = m.size();
        break;
      }
    }
  }
  // Bytes left over count as a mismatch, which lets DecodeRequest go on to a row that does read
  // the whole message.
  if (at != m.size()) {
    out.error = layout.name + ": " + std::to_string(m.size() - at) + " bytes left over";
    return;
  }
  if (check) {
    // The values are handed on in the order of `over`, not in message order. Each name must be
    // that of a number field, as operator[] yields 0 for one that was not stored. For type 63 with
    // 10 bytes the check byte is at offset 1, so restLength is 10 - 1 - 1 = 8.
    std::vector<uint32_t> values;
    for (const std::string& name : check->over) {
      // "restLength": the length of what follows the check byte.
      values.push_back(name == "restLength" ? static_cast<uint32_t>(m.size() - out.checkOffset - 1)
                                            : static_cast<uint32_t>(out.numbers[name]));
    }
    // A layout without a Serial leaves -1 here, which goes in as 0 and not as 0xFFFFFFFF.
    const uint32_t serial = static_cast<uint32_t>(out.serial < 0 ? 0 : out.serial);
    // `value` holds the extra given to Check, 0 by default; the addition is unsigned and wraps.
    out.selector = protocol_profile::CheckSelectorOf(static_cast<uint8_t>(layout.type), values.data(), values.size(),
                                                     serial) +
                   static_cast<uint32_t>(check->value);
  }
}

// How well a layout fits a message: 0 not at all, 1 by type alone, 2 by its
// sub-code, 3 by both sub-codes.
int Fit(const RequestLayout& l, const std::string& m) {
  // The casts matter for types and sub-codes above 127, which a signed char would make negative. m
  // must not be empty; DecodeRequest sees to that.
  if (l.type != static_cast<uint8_t>(m[0])) return 0;
  if (l.sub < 0) return 1;
  // A sub-code that is absent or different rules the row out altogether. A rank above 0 thus
  // promises that the bytes Decode skips exist.
  if (m.size() < 2 || l.sub != static_cast<uint8_t>(m[1])) return 0;
  if (l.sub2 < 0) return 2;
  // The whole && chain is the condition of ?:, so a row with the right sub but another sub2 gets
  // 0, not 2.
  return m.size() >= 3 && l.sub2 == static_cast<uint8_t>(m[2]) ? 3 : 0;
}

}  // namespace

// Built on the first call and not changed after it, so the layout pointers in decoded requests
// stay valid. Returning a copy would leave them dangling.
const std::vector<RequestLayout>& RequestLayouts() {
  static const std::vector<RequestLayout> layouts = AllLayouts();
  return layouts;
}

// The error test comes first because a failed decode may still hold the fields it read before it
// stopped.
int64_t DecodedNumber(const DecodedRequest& d, const char* field, int64_t otherwise) {
  if (!d.error.empty()) return otherwise;
  const auto it = d.numbers.find(field);
  return it == d.numbers.end() ? otherwise : it->second;
}

// Lists come back as undivided raw bytes. A text that was present but empty is returned as empty,
// not as `otherwise`.
std::string DecodedText(const DecodedRequest& d, const char* field, const std::string& otherwise) {
  if (!d.error.empty()) return otherwise;
  const auto it = d.texts.find(field);
  return it == d.texts.end() ? otherwise : it->second;
}

// Take the bytes 28, 1, 3 and nothing more: "trade item" ranks 3 but is short at its first field,
// then "trade" ranks 2 and reads action = 3 with empty fields, so the request comes back as a
// plain trade.
DecodedRequest DecodeRequest(const std::string& message) {
  DecodedRequest out;
  // Fit and the unknown-type error read message[0], so the empty case has to leave first.
  if (message.empty()) {
    out.error = "empty request";
    return out;
  }
  std::vector<const RequestLayout*> candidates;
  // One pass over the table per rank keeps the table's order within a rank.
  for (int fit = 3; fit >= 1; --fit)
    for (const RequestLayout& l : RequestLayouts())
      if (Fit(l, message) == fit) candidates.push_back(&l);
  // Also reached when the type is known but no row takes its sub-code, as with 146/3.
  if (candidates.empty()) {
    out.error = "unknown request type " + std::to_string(static_cast<uint8_t>(message[0]));
    return out;
  }
  for (const RequestLayout* l : candidates) {
    // A new result per candidate keeps a failed row's fields out of the next one.
    DecodedRequest attempt;
    attempt.layout = l;
    Decode(message, *l, attempt);
    if (attempt.error.empty()) return attempt;
    // Filled by the first failure alone, since attempt.layout is set; that is the closest match,
    // whose error is then reported.
    if (!out.layout) out = attempt;
  }
  return out;
}

}  // namespace testserver
