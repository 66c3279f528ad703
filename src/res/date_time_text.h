// Date values of the server (days since 1899-12-30, the fraction the time
// of day) shown in one fixed form, whatever the system's date settings.
#pragma once

#include <string>

// "yyyy/mm/dd , hh:mm:ss"; "" outside the years 1..9999 or for a value that
// is no number.
std::string DateTimeText(double days);
// "yyyy/mm/dd" of the day the value falls on; "" as above.
std::string ShortDateText(double days);
