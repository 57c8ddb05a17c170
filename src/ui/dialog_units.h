// Dialog units of the resource tables converted to pixels with the dialog's own font:
// x in quarters of the average character width, y in eighths of the line height.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace kalvor {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int X(int units) const;  // Units: pixels
  int Y(int units) const;  // Units: pixels
  QSize Size(int width, int height) const;
  QRect Rect(int x, int y, int width, int height) const;
  // Puts widget at the rectangle given in dialog units.
  void Place(QWidget* widget, int x, int y, int width, int height) const;
  // The same for a control that shows a text (label, radio button, check box): widened to
  // its size hint where Qt's font and indicators need more room than the table gives, so
  // that no text is clipped. The height grows about the centre.
  void PlaceText(QWidget* widget, int x, int y, int width, int height) const;

 private:
  double charWidth_;   // Units: pixels
  double lineHeight_;  // Units: pixels
};

}  // namespace kalvor
