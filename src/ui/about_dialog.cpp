/*
 * Lays out a fixed-size box with icon, version text and a default OK button, placed in dialog
 * units derived from the dialog's font; clicking OK closes it through accept.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/app_icon.h"
#include "ui/dialog_units.h"

namespace kalvor {

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Info über Kalvor"));
  const DialogUnits du(font());
  setFixedSize(du.Size(235, 61));

  auto* icon = new QLabel(this);
  const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
  icon->setPixmap(AppIcon().pixmap(side, side));
  // The side stays in pixels to match the pixmap; only the position scales.
  icon->setGeometry(du.X(11), du.Y(17), side, side);

  auto* text = new QLabel(tr("Kalvor Version 1.05"), this);
  du.PlaceText(text, 40, 25, 130, 10);

  auto* ok = new QPushButton(tr("OK"), this);
  du.Place(ok, 178, 7, 50, 14);
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kalvor
