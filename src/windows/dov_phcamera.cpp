#include "windows/dov_phcamera.h"

#include <cstdio>
#include <fstream>

bool DOV_PhCamera::WriteRecord(const std::filesystem::path& picture, uint8_t kind, const LocalDateTime& moment) {
  std::filesystem::path record = picture;
  record.replace_extension(".psf");
  std::ofstream f(record, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  char line[64];
  std::snprintf(line, sizeof line, "%u\r\n%04d-%02d-%02d %02d:%02d:%02d\r\n", static_cast<unsigned>(kind),
                moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second);
  f << line;
  return static_cast<bool>(f);
}
