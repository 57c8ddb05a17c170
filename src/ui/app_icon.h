// The program's icon (a waveguide with field lines), drawn from its SVG source.
#pragma once

#include <QIcon>
#include <QString>

namespace kalvor {

// The desktop id, shared by the .desktop file and the installed icon.
inline const QString DesktopId = QStringLiteral("org.kalvor.Kalvor");

QIcon AppIcon();

}  // namespace kalvor
