/*
 * Packs the nine-sentence rows of the face messages into one byte stream and writes it as a table
 * file. KnownFaceTextRows supplies the rows, FaceTextFileBytes encodes them and WriteFaceTexts
 * joins the two.
 */
#include "face_texts.h"

#include <algorithm>

#include "items.h"

namespace databuilder {

std::vector<uint8_t> FaceTextFileBytes(const std::vector<FaceTextRow>& rows) {
  const auto n = static_cast<uint32_t>(rows.size());
  // Counts rows, not sentences, low byte first: five rows give 05 00 00 00, followed by 45 texts.
  std::vector<uint8_t> out = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                              static_cast<uint8_t>(n >> 24)};
  for (const FaceTextRow& row : rows) {
    for (const std::string& text : row) {
      // The length must fit the single byte before the text. An empty sentence still writes its 0,
      // so the later ones keep their places in the row.
      const size_t length = std::min<size_t>(text.size(), 255);
      out.push_back(static_cast<uint8_t>(length));
      out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    }
  }
  return out;
}

std::vector<FaceTextRow> KnownFaceTextRows() {
  std::vector<FaceTextRow> rows(5);
  rows[0] = {"你气的满脸通红，一副怒发冲冠的模样。",
             "气的满脸通红，一副怒发冲冠的模样。",
             "你气愤的注视著",
             "",
             "气愤的注视著",
             "",
             "似乎对你非常的生气，你最好小心一点罗！",
             "你因为自己的愚蠢而气的直跺脚。",
             "不知道为了什么在生自己的气。"};
  rows[4] = {"你感到十分委屈，不由得放声大哭。",
             "一个人坐在路旁嚎啕大哭，好可怜喔！",
             "你趴在",
             "的肩膀上嚎啕大哭",
             "趴在",
             "肩膀上嚎啕大哭，把",
             "趴在你的肩膀上痛哭失声，害你好想抱抱他安慰他。",
             "老天爷呀！为什么！为什么！为什么！！",
             "忽然间对著上天捶胸顿足，看来是遇到什么悲惨遭遇了..."};
  return rows;
}

void WriteFaceTexts(const std::filesystem::path& dir) {
  WriteItemTableFile(dir, "Dat\\FaceText.dat", FaceTextFileBytes(KnownFaceTextRows()));
}

}  // namespace databuilder
