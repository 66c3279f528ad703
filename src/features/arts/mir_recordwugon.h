// The martial-art record window: the list of the own character's recorded
// arts as the server sends it (least form: the list text it was filled
// with; the drawing grows in place).
#pragma once

#include <memory>
#include <string>

#include "features/feature_window.h"

struct TMir_RecordWugon : FeatureWindow {
  void FillRecords(const std::string& list) { Fill(1, list); }
};

// The open record window; null while none.
extern std::unique_ptr<TMir_RecordWugon> ArtRecordWindow;
