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
};

struct FieldSpec {
  std::string name;
  FieldKind kind = FieldKind::U8;
  std::vector<std::string> over;  // Check only
  int value = 0;                  // Marker, Members, Ids
};

struct RequestLayout {
  int type = 0;
  int sub = -1;  // -1: byte 1 is not a fixed sub-code
  std::string name;
  std::vector<FieldSpec> fields;  // after the type (and the sub-code when fixed)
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

// Every layout the server knows.
const std::vector<RequestLayout>& RequestLayouts();

// The first layout of the message's type whose fixed sub-code matches, and
// the message decoded by it. No layout: error "unknown request".
DecodedRequest DecodeRequest(const std::string& message);

}  // namespace testserver
