// The carriage and ferry windows of the demo: the ticket office "ctg001"
// (and "ctg001s"), its list pop "Ctg002", drop button "Ctg003" and the buy
// and cancel buttons "Ctg004"/"Ctg005" with their words, and the world texts
// that name the stations, lines and stops.
#pragma once

#include <string>
#include <vector>

#include "tables.h"
#include "widget_pictures.h"

namespace databuilder {

void AddCartWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// StationNames, LineNames and LineStopNames1..6 (stop names follow the
// station names).
std::vector<WorldTextEntry> CartWorldTexts();

}  // namespace databuilder
