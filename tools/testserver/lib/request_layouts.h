// The server's reading of client requests: a table of layouts, one per
// request (type, and sub-code where the request has a fixed one), each a list
// of fields. Decoding walks the fields and must end exactly at the message's
// end; it collects numbers and texts by field name, the serial, and the
// check-byte selector computed from the named fields.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testserver {

enum class FieldKind {
  U8,
  U16,
  U32,
  Text2,    // 2-byte count, then the bytes
  Text1,    // 1-byte count, then the bytes
  Rest,     // the bytes to the end
  Serial,   // 4 bytes
  Check,    // 1 byte, chosen from the fields named in `over` and the serial
  Marker,   // an optional last byte that must equal `value` when present
  Links,    // count(1) 0..5, then 5 bytes per item link
  Members,  // {id(4), x(2), y(2)} to the end, at most `value` of them
  Ids,      // {id(4)} to the end, at most `value` of them
  U64,      // 8 bytes
  Fixed,    // exactly `value` bytes, kept as a text
  OptU8,    // an optional last byte
  Sum,      // 4 bytes: the sum of every byte that follows, each unsigned
  CountedIds,    // count(1), then that many 4-byte values
  CountedWords,  // count(1), then that many 2-byte values
  Words,    // 2-byte values to the end
};

struct FieldSpec {
  std::string name;
  FieldKind kind = FieldKind::U8;
  std::vector<std::string> over;  // Check only
  int value = 0;                  // Marker, Members, Ids, Fixed; Check: added to the selector
};

struct RequestLayout {
  int type = 0;
  int sub = -1;  // -1: byte 1 is not a fixed sub-code
  std::string name;
  std::vector<FieldSpec> fields;  // after the type (and the sub-codes when fixed)
  int sub2 = -1;  // -1: byte 2 is not a fixed second sub-code (needs sub >= 0)
};

struct DecodedRequest {
  const RequestLayout* layout = nullptr;
  std::map<std::string, int64_t> numbers;
  std::map<std::string, std::string> texts;
  int64_t serial = -1;    // -1: none
  int checkOffset = -1;   // -1: no check byte
  uint32_t selector = 0;
  std::string error;      // empty when the message fits its layout
};

// A number field of a decoded request, or `otherwise` when the message did
// not fit its layout or the layout has no such field.
int64_t DecodedNumber(const DecodedRequest& d, const char* field, int64_t otherwise = 0);
// A text field the same way.
std::string DecodedText(const DecodedRequest& d, const char* field, const std::string& otherwise = {});

// Every layout the server knows.
const std::vector<RequestLayout>& RequestLayouts();

// The layouts of the later request families (their own source file).
std::vector<RequestLayout> LaterFamilyLayouts();

// The message decoded by the layout of its type that matches it best: fixed
// sub-codes that match come before a layout without them, and among layouts
// that match equally the first in the table. When the best layout does not
// read the message, the next one that does is taken; when none does, the
// best one's error is reported. No layout: error "unknown request".
DecodedRequest DecodeRequest(const std::string& message);

}  // namespace testserver
