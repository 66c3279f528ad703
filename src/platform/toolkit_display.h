// The display of the platform's standard windows (the agreement window, the
// settings panel): opened once for the toolkit, with the toolkit's fonts set
// to a family that has Chinese glyphs, since the toolkit draws each text in
// one font and shows empty boxes for the glyphs that font lacks.
#pragma once

#include <string>

// Opens the display for the toolkit unless it is open already, and sets the
// toolkit's fonts the first time. False when there is no display (a display
// that cannot be opened would end the program inside the toolkit, so it is
// tried first).
bool OpenToolkitDisplay();

// The installed font family the standard windows draw Chinese text in (the
// best match for Chinese that holds its glyphs), or empty when none is
// installed; the toolkit's own fonts stay then.
std::string ChineseFontFamily();
