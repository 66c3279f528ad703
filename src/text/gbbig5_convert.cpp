#include "text/gbbig5_convert.h"

#include <cmath>
#include <cstdio>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/show_message.h"
#include "text/char_form_map.h"
#include "text/character_form.h"

namespace {

constexpr std::string_view kGbCodePage = "CP936";
constexpr std::string_view kBig5CodePage = "CP950";

// The platform calls work on zero-terminated strings.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string ConvertCodePage(std::string_view from, std::string_view to, std::string_view text) {
  return CodePage::Convert(from, to, text).value_or(std::string());
}

}  // namespace

std::string TGBBIG5Convert::Big5ToSimplifiedGB(std::string_view big5) {
  const std::string gb = ConvertCodePage(kBig5CodePage, kGbCodePage, UpToNul(big5));
  return MapChineseForm(gb, ChineseForm::Simplified);
}

std::string TGBBIG5Convert::GBToTraditionalBig5(std::string_view gb) {
  const std::string traditional = MapChineseForm(UpToNul(gb), ChineseForm::Traditional);
  return ConvertCodePage(kGbCodePage, kBig5CodePage, traditional);
}

std::string SystemTextToGb(std::string_view big5) { return TGBBIG5Convert::Big5ToSimplifiedGB(big5); }

std::string LocalizeText(std::string_view gb) {
  if (SimplifiedLocaleAtStart) return std::string(gb);
  return TGBBIG5Convert::GBToTraditionalBig5(gb);
}

std::string LocalizeTextZ(std::string_view gb) { return LocalizeText(gb); }

std::string DateTimeToText(double dateTime) {
  // 0001-01-01 and 9999-12-31 23:59:59.999 as day counts.
  constexpr double kFirstDay = -693593.0;
  constexpr double kLastDay = 2958466.0;
  if (!std::isfinite(dateTime) || dateTime < kFirstDay || dateTime >= kLastDay) return {};
  // Before the origin the whole days count back while the fraction is still the
  // time of day forward (-1.25 is 1899-12-29 06:00).
  const double days = std::trunc(dateTime);
  auto timeMs = static_cast<int64_t>(std::llround(std::fabs(dateTime - days) * 86400000.0));
  if (timeMs >= 86400000) timeMs = 86399999;
  const LocalDateTime t =
      LocalDateTime::FromMsSinceOrigin(static_cast<int64_t>(days) * 86400000 + timeMs);
  char buf[48];
  if (timeMs == 0) {
    std::snprintf(buf, sizeof buf, "%d/%d/%d", t.year, t.month, t.day);
  } else {
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
  }
  if (SimplifiedLocaleAtStart) return buf;
  return SystemTextToGb(buf);
}

void ShowLocalizedMessage(std::string_view gb) {
  // The message box speaks UTF-8: show the localised text as the platform's code
  // page would, "?" for what it lacks.
  if (SimplifiedLocaleAtStart) {
    ShowMessage(gb);
    return;
  }
  ShowMessageUtf8(ConvertCodePage(kBig5CodePage, "UTF-8", LocalizeText(gb)));
}
