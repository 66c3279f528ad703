/*
 * Keeps the follower texts in one flat vector and finds an entry by the sizes of the tables before
 * it. The single instance is created and loaded on first use, a bad file is logged, and a reset
 * makes the next use load again.
 */
#include "chars/follower_texts.h"

#include <exception>
#include <memory>

#include "platform/errors.h"
#include "res/filelog.h"
#include "res/table_file.h"

namespace {
// In the order of the Table enum, 205 texts in all; Offset sums the entries before a table, so
// PassengerLines starts at 84 and its index 25 is text 109.
constexpr int32_t kFollowerTableSizes[FollowerTexts::TableCount] = {36, 24, 20, 4, 30, 16, 12, 4, 1, 49, 9};
}  // namespace

int32_t FollowerTexts::TableSize(int32_t table) {
  return table >= 0 && table < TableCount ? kFollowerTableSizes[table] : 0;
}

int32_t FollowerTexts::TotalTexts() {
  int32_t n = 0;
  for (int32_t s : kFollowerTableSizes) n += s;
  return n;
}

int32_t FollowerTexts::Offset(int32_t table) {
  int32_t n = 0;
  for (int32_t t = 0; t < table; ++t) n += kFollowerTableSizes[t];
  return n;
}

void FollowerTexts::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  const std::string name = table_file::DisplayName(kFileName);
  const auto cut = [&name] { throw ReadError(name + ": the follower texts are cut short"); };
  if (bytes.size() < 4) cut();
  const int32_t n = static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                         (static_cast<uint32_t>(bytes[3]) << 24));
  if (n < 0 || n > TotalTexts()) throw ReadError(name + ": " + std::to_string(n) + " follower texts");
  // Filled apart and moved in at the end, so an error halfway leaves texts_ as it was; entries
  // from n on stay empty.
  std::vector<std::string> texts(static_cast<size_t>(TotalTexts()));
  size_t at = 4;
  for (int32_t i = 0; i < n; ++i) {
    if (at >= bytes.size()) cut();
    const size_t length = bytes[at++];
    // Subtracting cannot wrap, since at is no larger than the size here.
    if (bytes.size() - at < length) cut();
    texts[static_cast<size_t>(i)].assign(reinterpret_cast<const char*>(&bytes[at]), length);
    at += length;
  }
  texts_ = std::move(texts);
}

void FollowerTexts::LoadFromDataFolder() {
  const auto bytes = table_file::Read(kFileName);
  if (!bytes) {
    texts_.assign(static_cast<size_t>(TotalTexts()), std::string());
    return;
  }
  LoadFromBytes(*bytes);
}

const std::string& FollowerTexts::Text(int32_t table, int32_t index) const {
  static const std::string kEmpty;
  if (index < 0 || index >= TableSize(table)) return kEmpty;
  return texts_[static_cast<size_t>(Offset(table) + index)];
}

void FollowerTexts::SetText(int32_t table, int32_t index, const std::string& text) {
  if (index < 0 || index >= TableSize(table)) return;
  texts_[static_cast<size_t>(Offset(table) + index)] = text;
}

namespace {
std::unique_ptr<FollowerTexts> loadedFollowerTexts;
}  // namespace

FollowerTexts& GameFollowerTexts() {
  if (!loadedFollowerTexts) {
    // Stored before loading, so a failed load is not tried again at each call.
    loadedFollowerTexts = std::make_unique<FollowerTexts>();
    try {
      loadedFollowerTexts->LoadFromDataFolder();
    } catch (const std::exception& e) {
      WriteErrorLog(e.what());
    }
  }
  return *loadedFollowerTexts;
}

// References handed out earlier are invalid after this.
void ResetGameFollowerTexts() { loadedFollowerTexts.reset(); }
