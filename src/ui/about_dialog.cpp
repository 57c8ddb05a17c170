/*
 * Builds a fixed-size box whose layout is given in dialog units of the dialog's own font. The
 * constructor creates every control as a child of the dialog, so Qt deletes them with it, and
 * keeps only the details label, whose text DetailsText reads back. The box is sized last, because
 * that label's extent depends on its text.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QtGlobal>
#include <algorithm>

#include "ui/app_icon.h"
#include "ui/dialog_units.h"
#include "ui/state_link_commands.h"

namespace kalvor {

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Info über Kalvor"));
  const DialogUnits du(font());

  auto* icon = new QLabel(this);
  const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
  icon->setPixmap(AppIcon().pixmap(side, side));
  icon->setGeometry(du.X(11), du.Y(17), side, side);

  auto* text = new QLabel(tr("Kalvor Version 1.05"), this);
  du.PlaceText(text, 40, 25, 130, 10);

  // Below the version: the licence, the Qt the program was built with and runs on, and the
  // page that state links point to, when one has been set.
  QStringList lines{tr("Lizenz: proprietär, alle Rechte vorbehalten"),
                    tr("Qt %1 (beim Bau), Qt %2 (zur Laufzeit)")
                        .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()))};
  const QString page = StoredPageAddress();
  if (!page.isEmpty()) lines << tr("Seite für Links: %1").arg(page);
  details_ = new QLabel(lines.join(QLatin1Char('\n')), this);
  // Left to itself, QLabel would guess the format, and an address that looks like markup would be
  // rendered instead of shown.
  details_->setTextFormat(Qt::PlainText);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  details_->move(du.X(40), du.Y(40));
  details_->adjustSize();

  auto* ok = new QPushButton(tr("OK"), this);
  du.Place(ok, 178, 7, 50, 14);
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  const QSize box = du.Size(235, 61);
  // The label may outgrow the 235 by 61 units, so each side takes the larger of that size and the
  // label's edge plus 7 units.
  setFixedSize(std::max(box.width(), details_->geometry().right() + du.X(7)),
               std::max(box.height(), details_->geometry().bottom() + du.Y(7)));
}

QString CAboutDialog::DetailsText() const {
  return details_->text();
}

}  // namespace kalvor
