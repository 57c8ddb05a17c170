#include "ui/dialog_units.h"

#include <QFontMetricsF>
#include <QWidget>
#include <cmath>

namespace kalvor {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetricsF metrics(font);
  // The average over the Latin letters, as the dialog units were defined.
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  charWidth_ = metrics.horizontalAdvance(letters) / letters.size();
  lineHeight_ = metrics.height();
}

int DialogUnits::X(int units) const {
  return static_cast<int>(std::lround(units * charWidth_ / 4.0));
}

int DialogUnits::Y(int units) const {
  return static_cast<int>(std::lround(units * lineHeight_ / 8.0));
}

QSize DialogUnits::Size(int width, int height) const {
  return QSize(X(width), Y(height));
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  // Right and bottom edges are converted on their own so that neighbours meet exactly.
  const int left = X(x);
  const int top = Y(y);
  return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

void DialogUnits::Place(QWidget* widget, int x, int y, int width, int height) const {
  widget->setGeometry(Rect(x, y, width, height));
}

}  // namespace kalvor

namespace kalvor {

void DialogUnits::PlaceText(QWidget* widget, int x, int y, int width, int height) const {
  QRect r = Rect(x, y, width, height);
  const QSize hint = widget->sizeHint();
  if (hint.width() > r.width()) r.setWidth(hint.width());
  if (hint.height() > r.height()) {
    const int centre = r.center().y();
    r.setHeight(hint.height());
    r.moveTop(centre - (hint.height() - 1) / 2);
  }
  widget->setGeometry(r);
}

}  // namespace kalvor
