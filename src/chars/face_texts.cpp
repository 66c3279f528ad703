#include "chars/face_texts.h"

#include <exception>
#include <memory>

#include "platform/errors.h"
#include "res/filelog.h"
#include "res/table_file.h"

void FaceTexts::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  const std::string name = table_file::DisplayName(kFileName);
  const auto cut = [&name] { throw ReadError(name + ": the face texts are cut short"); };
  if (bytes.size() < 4) cut();
  const int32_t n = static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                         (static_cast<uint32_t>(bytes[3]) << 24));
  if (n < 0 || n > kKinds) throw ReadError(name + ": " + std::to_string(n) + " face kinds");
  // Read into a flat list first so a cut file leaves the old texts whole. (A
  // local nested array of strings crashes clang 14's constant evaluator.)
  std::vector<std::string> texts(static_cast<size_t>(kKinds * kColumns));
  size_t at = 4;
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t c = 0; c < kColumns; ++c) {
      if (at >= bytes.size()) cut();
      const size_t length = bytes[at++];
      if (bytes.size() - at < length) cut();
      texts[static_cast<size_t>(k * kColumns + c)].assign(reinterpret_cast<const char*>(&bytes[at]), length);
      at += length;
    }
  }
  for (int32_t k = 0; k < kKinds; ++k)
    for (int32_t c = 0; c < kColumns; ++c)
      texts_[static_cast<size_t>(k)][static_cast<size_t>(c)] = std::move(texts[static_cast<size_t>(k * kColumns + c)]);
}

void FaceTexts::LoadFromDataFolder() {
  const auto bytes = table_file::Read(kFileName);
  if (!bytes) {
    texts_ = {};
    return;
  }
  LoadFromBytes(*bytes);
}

const std::string& FaceTexts::Text(int32_t kind, int32_t column) const {
  static const std::string kEmpty;
  if (kind < 0 || kind >= kKinds || column < 0 || column >= kColumns) return kEmpty;
  return texts_[static_cast<size_t>(kind)][static_cast<size_t>(column)];
}

namespace {
std::unique_ptr<FaceTexts> loadedFaceTexts;
}  // namespace

FaceTexts& GameFaceTexts() {
  if (!loadedFaceTexts) {
    loadedFaceTexts = std::make_unique<FaceTexts>();
    try {
      loadedFaceTexts->LoadFromDataFolder();
    } catch (const std::exception& e) {
      WriteErrorLog(e.what());
    }
  }
  return *loadedFaceTexts;
}

void ResetGameFaceTexts() { loadedFaceTexts.reset(); }
