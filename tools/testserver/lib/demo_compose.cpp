/*
 * Prints the command requests 17, 27 and 98 and answers the first two. DemoAnswerCommandRequest
 * starts by asking DemoCommandRequestLine for the text, and an empty text means that the request
 * is not one of these. Once decoded, 17 is shown through message 19, and 27 brings the product
 * (36) and uses up its materials (11).
 */
#include "demo_compose.h"
#include "demo_answers.h"

#include <vector>

#include "recipe_file.h"
#include "request_layouts.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The product of demo recipe n (counted from 1), 0 when none.
uint16_t DemoRecipeProduct(int64_t n) {
  const std::vector<databuilder::RecipeRow> rows = databuilder::DemoRecipes();
  // The range is tested on the signed number before the cast, so 0 or a negative n gives 0 instead
  // of a huge index. Recipe 1 is rows[0].
  return n >= 1 && n <= static_cast<int64_t>(rows.size()) ? rows[static_cast<size_t>(n - 1)].Product : 0;
}

}  // namespace

std::string DemoCommandRequestLine(const std::string& request) {
  if (request.empty()) return {};
  const int type = static_cast<uint8_t>(request[0]);
  if (type != 17 && type != 27 && type != 98) return {};
  const DecodedRequest d = DecodeRequest(request);
  // A request that fails to decode still gets a text, so DemoAnswerCommandRequest does not mistake
  // it for a foreign type.
  if (!d.error.empty()) return "demo: refused request " + std::to_string(type) + ": " + d.error;
  if (type == 17)
    return "demo: emotion (17): " + std::to_string(DecodedNumber(d, "kind")) + " toward " +
           std::to_string(DecodedNumber(d, "target"));
  if (type == 98) return "demo: inner force (98): kind " + std::to_string(DecodedNumber(d, "kind"));
  const int64_t n = DecodedNumber(d, "item");
  return "demo: compose (27): recipe " + std::to_string(n) + ", product " + std::to_string(DemoRecipeProduct(n));
}

bool DemoAnswerCommandRequest(TestServer& server, const std::string& request) {
  const std::string line = DemoCommandRequestLine(request);
  if (line.empty()) return false;
  if (server.OnLine) server.OnLine(line);
  const DecodedRequest d = DecodeRequest(request);
  // Refused requests end here: printed and claimed, with no message sent.
  if (!d.error.empty()) return true;
  const int type = static_cast<uint8_t>(request[0]);
  if (type == 17) {
    // Shown on the own character toward the target.
    server.Send(19, Le(static_cast<uint32_t>(DemoOwnId), 4) +
                        Le(static_cast<uint32_t>(DecodedNumber(d, "target")), 4) +
                        Le(static_cast<uint32_t>(DecodedNumber(d, "kind")), 1));
  } else if (type == 27) {
    const uint16_t product = DemoRecipeProduct(DecodedNumber(d, "item"));
    // Nine leading bytes the handler skips, then the product.
    if (product != 0) server.Send(36, std::string(9, '\0') + Le(product, 2) + Le(0, 2) + Le(1, 1));
    // The materials are used up (11), as the demo character carries them
    // (second key 0, extra byte 1), so that automatic composing stops when
    // they run out.
    const int64_t n = DecodedNumber(d, "item");
    const std::vector<databuilder::RecipeRow> rows = databuilder::DemoRecipes();
    // A nonzero product also proves that n lies within the rows, which makes rows[n - 1] valid.
    // One message goes out per material, with its count in a single byte.
    if (product != 0)
      for (const databuilder::RecipeRow::Material& m : rows[static_cast<size_t>(n - 1)].Materials)
        server.Send(11, Le(m.Id, 2) + Le(0, 2) + Le(1, 1) +
                            Le(static_cast<uint32_t>(m.Count), 1));
  }
  return true;
}

DemoAnswerSet DemoComposeRows() {
  DemoAnswerSet set{"demo_compose.cpp", {}};
  // The result can be dropped because it is true for these three types, whether or not the request
  // decodes.
  const auto commands = +[](DemoCall& c) {
    DemoAnswerCommandRequest(c.server, c.Message());
    return true;
  };
  set.AddTypes("commands", {17, 27, 98}, DemoWhen::Always, commands);
  return set;
}

}  // namespace testserver
