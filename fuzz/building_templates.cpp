// A part picture file and a template file from arbitrary bytes (the first
// two bytes give the part file's length), read as the home and as the
// headquarters: a refused pair keeps nothing; every template of a taken pair
// reads or is refused without leaving its record, with at most 51 parts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "features/housing/building/building_templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t partLength = data[0] | (static_cast<size_t>(data[1]) << 8);
  if (partLength > size - 2) partLength = size - 2;
  const std::vector<uint8_t> parts(data + 2, data + 2 + partLength);
  const std::vector<uint8_t> templates(data + 2 + partLength, data + size);
  for (const TemplateFileStyle* style : {&kHomeTemplateStyle, &kHqTemplateStyle}) {
    BuildingTemplateFiles files(*style);
    std::string error;
    const bool ok = files.Load(parts, templates, error);
    if (ok != error.empty()) std::abort();
    if (!ok && (files.Loaded() || files.TemplateCount() != 0)) std::abort();
    TemplateRecord r;
    for (int32_t t = -1; t <= static_cast<int32_t>(files.TemplateCount()); ++t)
      if (files.ReadTemplate(t, r) && r.Parts.size() > kMaxTemplateParts) std::abort();
    for (uint32_t key = 0; key < 65536; key += 97) files.PartOf(static_cast<uint16_t>(key));
  }
  return 0;
}
