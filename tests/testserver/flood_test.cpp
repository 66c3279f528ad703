// The hostile server's flood kinds: what each draws and what it leaves out.
#include "flood.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>

namespace {

using testserver::FloodKind;
using testserver::FloodSource;

struct Drawn {
  std::bitset<256> types;
  bool move66 = false, switch67 = false, rekey = false;
};

Drawn Draw(FloodKind kind, int n) {
  FloodSource flood(kind, 20261229);
  Drawn d;
  for (int i = 0; i < n; ++i) {
    const auto [type, payload] = flood.NextMessage();
    d.types.set(static_cast<size_t>(type));
    const int first = payload.empty() ? -1 : static_cast<uint8_t>(payload[0]);
    if (type == 50 && first == 66) d.move66 = true;
    if (type == 50 && first == 67) d.switch67 = true;
    if (type == 153 && first == 4) d.rekey = true;
  }
  return d;
}

TEST(FloodTest, EachKindIsNamedAndDrawsItsMessages) {
  FloodKind kind{};
  for (const auto& [name, expected] : {std::pair{"types", FloodKind::Types}, {"subcodes", FloodKind::SubCodes},
                                       {"random", FloodKind::Random}}) {
    ASSERT_TRUE(testserver::FloodKindNamed(name, kind)) << name;
    EXPECT_EQ(kind, expected) << name;
  }
  EXPECT_FALSE(testserver::FloodKindNamed("all", kind));

  // The random kind: every type, the prompts, the probe's type and the
  // server-switch messages among them, but never a re-key.
  const Drawn random = Draw(FloodKind::Random, 400000);
  EXPECT_TRUE(random.types.all()) << random.types.count() << " types";
  EXPECT_TRUE(random.move66);
  EXPECT_TRUE(random.switch67);
  EXPECT_FALSE(random.rekey);

  // The types kind leaves out the probe's type, the prompts and the switch,
  // and follows its re-keys (it draws them).
  const Drawn types = Draw(FloodKind::Types, 400000);
  for (int t : {137, 148, 174}) EXPECT_FALSE(types.types.test(static_cast<size_t>(t))) << t;
  EXPECT_FALSE(types.move66);
  EXPECT_FALSE(types.switch67);
  EXPECT_TRUE(types.rekey);
}

}  // namespace
