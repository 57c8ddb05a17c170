// The words the picture writes itself: the two captions of the legend and the notice of a
// renderer left out. The pass takes them from its caller, so that a translated program draws
// them in its language; the defaults are the German source texts.
#pragma once

#include <string>

#include "model/translatable.h"

namespace kalvor {

// The German sentence shown in the caption band when a renderer was left out or stopped.
inline constexpr const char* TooMuchWorkNotice = KALVOR_TRANSLATE_NOOP(
    "Picture", "Zu viele Berechnungen: bitte Feldlinienanzahl, Schrittgenauigkeit oder Modenindizes verringern.");

struct PictureTexts {
  std::string HFieldLines = KALVOR_TRANSLATE_NOOP("Picture", "H-Feldlinien");
  std::string EFieldLines = KALVOR_TRANSLATE_NOOP("Picture", "E-Feldlinien");
  std::string TooMuchWork = TooMuchWorkNotice;
  // The unrolled walls: their title and the names of the four walls.
  std::string WallViewTitle = KALVOR_TRANSLATE_NOOP("Picture", "Wände, von außen gesehen");
  std::string WallTop = KALVOR_TRANSLATE_NOOP("Picture", "oben");
  std::string WallRight = KALVOR_TRANSLATE_NOOP("Picture", "rechts");
  std::string WallBottom = KALVOR_TRANSLATE_NOOP("Picture", "unten");
  std::string WallLeft = KALVOR_TRANSLATE_NOOP("Picture", "links");
};

}  // namespace kalvor
