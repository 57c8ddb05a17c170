/*
 * Builds the graphics settings dialog and moves its values between the controls and
 * state_.Display. The constructor lays out the controls and ties each colour button to one colour
 * setting by pointer; the other values pass through Exchange, which the base class calls to fill
 * and to read. Colours bypass that exchange: a chosen colour is written to its setting at once,
 * after which the swatches are redrawn and the other controls are read.
 */
#include "ui/graphics_dialog.h"

#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "canvas_qt/qt_canvas.h"
#include "ui/data_exchange.h"
#include "ui/ui_services.h"

namespace kalvor {

CGraphicsDialog::CGraphicsDialog(SimulationState& state, UiServices& services, QWidget* parent)
    : ExchangeDialog(services, parent), state_(state) {
  setWindowTitle(tr("Grafik-Einstellungen"));
  setFixedSize(controls_.Units().Size(285, 229));

  // In keyboard order.
  ControlBuilder& c = controls_;
  QPushButton* ok = c.DefaultButton(1, tr("&OK"), 7, 208, 50, 14);
  QPushButton* cancel = c.Button(2, tr("&Cancel"), 228, 208, 50, 14);
  c.GroupBox(tr("Feldlinienart"), 7, 7, 132, 78);
  QRadioButton* graded = c.Radio(1000, tr("&Farbstufen"), 17, 19, 72, 14);
  QRadioButton* threshold = c.Radio(1001, tr("&Schwellwert"), 17, 39, 56, 16);
  c.Edit(1002, 76, 41, 46, 13);
  c.Label(QStringLiteral("%"), 125, 43, 10, 11);
  QRadioButton* fullColour = c.Radio(1011, tr("&Vollfarbe"), 17, 62, 69, 12);
  c.GroupBox(tr("Farbeinstellungen"), 146, 7, 132, 133);
  c.Label(tr("Hinter&grund:"), 154, 20, 47, 12);
  QPushButton* background = c.Button(1003, tr("Farbe"), 210, 17, 53, 13);
  c.Label(tr("&Leiter:"), 154, 38, 44, 12);
  QPushButton* metal = c.Button(1005, tr("Farbe"), 210, 36, 53, 13);
  c.Label(tr("&H-Feld:"), 154, 60, 43, 12);
  QPushButton* fieldH = c.Button(1004, tr("Farbe"), 210, 57, 53, 13);
  c.Label(tr("&E-Feld:"), 154, 79, 35, 12);
  QPushButton* fieldE = c.Button(1006, tr("Farbe"), 210, 76, 53, 13);
  c.GroupBox(tr("Intensitätsbetrachtung"), 7, 90, 132, 49);
  QRadioButton* single = c.Radio(1020, tr("Einzelbetrachtungen"), 18, 103, 109, 12);
  QRadioButton* overall = c.Radio(1021, tr("Gesamtbetrachtung"), 18, 114, 106, 19);
  QPushButton* intersection = c.Button(1007, tr("Farbe"), 210, 97, 53, 13);
  c.CheckBox(1022, tr("Schnittlinien:"), 154, 98, 53, 11);
  c.GroupBox(tr("Schrittgenauigkeit"), 7, 146, 132, 28);
  c.Edit(1031, 101, 156, 27, 12);
  c.Label(tr("Berechnungen pro Punkt:"), 13, 158, 85, 11);
  QPushButton* legend = c.Button(1008, tr("Farbe"), 210, 117, 53, 13);
  c.CheckBox(1023, tr("Legende:"), 154, 118, 53, 11);
  c.GroupBox(tr("Verzögerungs-Modus"), 146, 145, 132, 28);
  c.Edit(1032, 230, 155, 27, 12);
  c.Label(tr("Pause pro Berechnung:"), 151, 158, 77, 11);
  c.Label(QStringLiteral("ms"), 259, 158, 12, 11);
  // The wall currents and charges: on the side and top views' walls, the unrolled walls, and
  // the colour of the current.
  c.GroupBox(tr("Wandströme"), 7, 176, 271, 28);
  c.CheckBox(1054, tr("Seiten&ansicht"), 14, 188, 60, 11);
  c.CheckBox(1055, tr("&Draufsicht"), 76, 188, 52, 11);
  c.CheckBox(1056, tr("&Wandansicht"), 130, 188, 62, 11);
  c.Label(tr("St&rom:"), 195, 189, 24, 11);
  QPushButton* current = c.Button(1057, tr("Farbe"), 220, 186, 53, 13);

  // Two independent choices; the order of the buttons here matches the numbering Exchange gives
  // them.
  c.RadioGroup({graded, threshold, fullColour});
  c.RadioGroup({single, overall});

  connect(ok, &QPushButton::clicked, this, &CGraphicsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CGraphicsDialog::reject);
  DisplaySettings& d = state_.Display;
  // The entries point straight into state_.Display, so the state must outlive the dialog, and
  // swatches and chooser see the current colour without a copy to keep in step.
  colourButtons_ = {{background, &d.ColorBackground, tr("Farbe des Hintergrunds")},
                    {fieldH, &d.ColorH, tr("Farbe des H-Felds")},
                    {metal, &d.ColorMetal, tr("Farbe des Leiters")},
                    {fieldE, &d.ColorE, tr("Farbe des E-Felds")},
                    {intersection, &d.ColorIntersection, tr("Farbe der Schnittlinien")},
                    {legend, &d.ColorLegend, tr("Farbe der Legende")},
                    {current, &d.ColorCurrent, tr("Farbe der Wandströme")}};
  for (const ColourButton& entry : colourButtons_) {
    entry.Button->setAccessibleName(entry.Name);
    entry.Button->setToolTip(entry.Name);
    // The slot holds its own copy of the pointer, so it depends on the setting alone and not on
    // the vector's element.
    connect(entry.Button, &QPushButton::clicked, this, [this, setting = entry.Setting] { ChooseColor(*setting); });
  }
  UpdateColourButtons();
}

void CGraphicsDialog::UpdateColourButtons() {
  const int height = fontMetrics().height();
  // Whole-number arithmetic: a line height of 16 gives a swatch of 24 by 10 logical pixels.
  const QSize swatch(height * 3 / 2, height * 2 / 3);
  for (const ColourButton& entry : colourButtons_) {
    // The pixmap is sized in physical pixels while painting uses logical ones: at a ratio of 2 a
    // 24 by 10 swatch is stored as 48 by 20 and stays sharp.
    QPixmap pixmap(swatch * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(ToQColor(*entry.Setting));
    {
      // A frame, so that a colour like the button's own still shows as a swatch.
      QPainter painter(&pixmap);
      painter.setPen(palette().color(QPalette::WindowText));
      // Without the inset the right and bottom lines would fall on the pixmap's edge; one physical
      // pixel is 1 logical pixel at a ratio of 1 and 0.5 at a ratio of 2.
      painter.drawRect(
          QRectF(QPointF(0, 0), QSizeF(swatch)).adjusted(0, 0, -1.0 / devicePixelRatioF(), -1.0 / devicePixelRatioF()));
    }
    entry.Button->setIcon(QIcon(pixmap));
    entry.Button->setIconSize(swatch);
    // Gives the colour as text in the form #rrggbb, since the icon alone tells a screen reader
    // nothing.
    entry.Button->setAccessibleDescription(QColor(ToQColor(*entry.Setting)).name());
  }
}

// The colours may have changed since the constructor painted them, and the swatch also depends on
// font and pixel ratio, so it is painted anew at each showing.
void CGraphicsDialog::showEvent(QShowEvent* event) {
  UpdateColourButtons();
  ExchangeDialog::showEvent(event);
}

void CGraphicsDialog::Exchange(DataExchange& dx) {
  DisplaySettings& d = state_.Display;
  auto edit = [this](int32_t number) { return static_cast<QLineEdit*>(Control(number)); };
  auto button = [this](int32_t number) { return static_cast<QAbstractButton*>(Control(number)); };
  // Comes first, so a threshold that is refused stops the whole reading, even when another display
  // type is chosen.
  dx.TextInRange(edit(1002), d.Threshold, limits::Threshold);
  // The value follows this list, not the control numbers: 1000 gives 0, 1001 gives 1 and 1011
  // gives 2.
  dx.Radio({button(1000), button(1001), button(1011)}, d.DisplayType);
  dx.Radio({button(1020), button(1021)}, d.Dependency);
  dx.Check(button(1022), d.Intersection);
  dx.TextInRange(edit(1031), d.Precision, limits::Precision);
  dx.Check(button(1023), d.Legend);
  dx.TextInRange(edit(1032), d.WaitingPeriod, limits::WaitingPeriod);
  dx.Check(button(1054), d.WallCurrentsYZ);
  dx.Check(button(1055), d.WallCurrentsXZ);
  dx.Check(button(1056), d.WallView);
}

// The reference leads into state_.Display, so the new colour counts at once and a later Cancel
// does not take it back.
void CGraphicsDialog::ChooseColor(uint32_t& setting) {
  const std::optional<uint32_t> chosen = services_.ChooseColor(this, setting);
  if (!chosen) return;
  // Keeps the low 24 bits: 0xFF102030 is stored as 0x00102030.
  setting = *chosen & 0x00FFFFFFu;
  UpdateColourButtons();
  // The result is not needed: a failing field reports itself, the dialog stays open either way,
  // and the colour remains taken.
  ReadControls();
}

}  // namespace kalvor
