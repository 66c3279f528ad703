#include "ui/wyl_functions.h"

#include <algorithm>
#include <memory>

#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"

Tgk_Mem8bit* LoadArchivePicture(std::string_view archive, std::string_view entry) {
  try {
    Tgk_MrgFile file(archive);
    const int32_t index = file.IndexOf(entry);
    if (index < 0) return nullptr;
    file.Seek(index, 0);
    auto pic = std::make_unique<Tgk_Mem8bit>();
    pic->LoadFromMrg(file, index);
    pic->SetTransparent(1);
    pic->SetColorKey(0);
    return pic.release();
  } catch (const FileError&) {  // also a damaged entry (ReadError)
    return nullptr;
  }
}

std::string SecondsToText(uint32_t seconds) {
  const uint32_t parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  const char* const units[4] = {"天", "小时", "分", "秒"};
  std::string out;
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0) out += std::to_string(parts[i]) + units[i];
  return out.empty() ? std::string("无") : out;
}
