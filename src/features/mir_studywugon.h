// The martial-art study window. Grown as the window is built; the study
// request is built only while the window exists.
#pragma once

class TMir_StudyWugon {};

// The open study window; null while it does not exist.
extern TMir_StudyWugon* StudyWindow;
