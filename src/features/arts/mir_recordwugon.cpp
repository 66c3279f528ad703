#include "features/arts/mir_recordwugon.h"

std::unique_ptr<TMir_RecordWugon> ArtRecordWindow;
