#include "ui/app_icon.h"

// The resources live in a static library, whose initialiser the linker may drop: register
// them explicitly (the macro must be used outside any namespace).
static void InitKalvorResources() {
  Q_INIT_RESOURCE(kalvor);
}

namespace kalvor {

QIcon AppIcon() {
  static const bool registered = (InitKalvorResources(), true);
  (void)registered;
  return QIcon(QStringLiteral(":/kalvor/org.kalvor.Kalvor.svg"));
}

}  // namespace kalvor
