// The layouts the demo's answers read their fields by: a message of the
// sub-code that fits is read field by field; one that does not is still
// taken by its family's layout, so that the server accepts what it did.
#include <gtest/gtest.h>

#include "request_layouts.h"
#include "support/bytes.h"

using testserver::DecodedNumber;
using testserver::DecodeRequest;

TEST(DemoFieldLayoutsTest, FieldsAndFallBack) {
  struct Case {
    const char* name;
    std::string message;
    const char* layout;
    const char* field;  // nullptr: none checked
    int64_t value;      // -1: the layout has no such field
  } cases[] = {
      {"child equip", B({164, 10, 0x35, 0x08, 1, 0, 0, 3}), "child equip", "slot", 3},
      {"child equip cut short", B({164, 10, 0x35, 0x08}), "child command", "slot", -1},
      {"child work past its word", B({164, 16, 4, 2, 0xD6, 0xAF, 9, 0}), "child work", "with", 45014},
      {"steer", B({156, 16, 1, 0, 0x10, 0x27, 0x20, 0x4E, 3}), "steer", "y", 20000},
      {"npc ship fire", B({156, 62, 7, 0, 0, 0, 1, 0, 2, 0, 45, 3}), "npc ship fire", "elevation", 45},
      {"cannon shot", B({156, 31, 1, 0, 0, 0, 2, 0x64, 0, 0xC8, 0, 30, 1}), "cannon shot", "y", 200},
      {"ship switch of two bytes", B({156, 40, 1, 1}), "ship command", nullptr, 0},
      {"plot", B({158, 1, 0x08, 0x52, 1}), "plot", "map", 21000},
      {"house build", B({158, 2, 0x08, 0x52, 2, 1}), "house build", "style", 1},
      {"sea fort", B({158, 67, 9, 0, 0, 0, 4, 0}), "sea fort", "fort", 4},
      {"sea fort of other bytes", B({158, 67, 9}), "service 67", nullptr, 0},
      {"grill item", B({152, 20, 1, 0, 0, 0, 0x39, 0x30, 0, 0, 1}), "grill item", "item", 12345},
      {"finder", B({163, 14, 0x59, 0x1B, 0, 0, 6}), "finder", "id", 7001},
      {"reward choice", B({155, 56, 9}), "reward choice", "choice", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = DecodeRequest(c.message);
    ASSERT_NE(d.layout, nullptr);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.layout->name, c.layout);
    if (c.field != nullptr) { EXPECT_EQ(DecodedNumber(d, c.field, -1), c.value); }
  }
}
