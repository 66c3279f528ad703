/*
 * Holds a fixed table of emote sentences, built once on first use and read by kind and column; the
 * rows not filled here stay empty strings.
 */
#include "chars/face_texts.h"

FaceTexts::FaceTexts() {
  texts_[0] = {"你气的满脸通红，一副怒发冲冠的模样。",
               "气的满脸通红，一副怒发冲冠的模样。",
               "你气愤的注视著",
               "",
               "气愤的注视著",
               "",
               "似乎对你非常的生气，你最好小心一点罗！",
               "你因为自己的愚蠢而气的直跺脚。",
               "不知道为了什么在生自己的气。"};
  texts_[4] = {"你感到十分委屈，不由得放声大哭。",
               "一个人坐在路旁嚎啕大哭，好可怜喔！",
               "你趴在",
               "的肩膀上嚎啕大哭",
               "趴在",
               "肩膀上嚎啕大哭，把",
               "趴在你的肩膀上痛哭失声，害你好想抱抱他安慰他。",
               "老天爷呀！为什么！为什么！为什么！！",
               "忽然间对著上天捶胸顿足，看来是遇到什么悲惨遭遇了..."};
}

const std::string& FaceTexts::Text(int32_t kind, int32_t column) const {
  // Static, so the reference returned for a kind or column outside the table stays valid after the
  // call.
  static const std::string kEmpty;
  if (kind < 0 || kind >= kKinds || column < 0 || column >= kColumns) return kEmpty;
  return texts_[static_cast<size_t>(kind)][static_cast<size_t>(column)];
}

const FaceTexts& GameFaceTexts() {
  static const FaceTexts texts;
  return texts;
}
