// The picture taken out of the window: "Bild exportieren…" (PNG, SVG, SVGZ, PDF), "Bild
// kopieren" (image and SVG on the clipboard), "Drucken…" and "Druckvorschau…". Each draws the
// picture anew at the size the window shows it, from the window's state.
#pragma once

#include <QObject>
#include <QString>

#include "model/simulation_state.h"

class QAction;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class QWidget;

namespace kalvor {

class PictureView;
class UiServices;

// The guide and wave in one line, the footer of a printed page.
QString GuideDataLine(const SimulationState& state);

// Draws the picture of width × height pixels fitted into area of painter's device, aspect
// kept, centred across and at the top, and with the waveguide selected the guide data line
// as a footer below it.
void PaintPrintPage(QPainter& painter, const QRect& area, const SimulationState& state, int32_t width, int32_t height);

class PictureExportCommands : public QObject {
  Q_OBJECT

 public:
  PictureExportCommands(QWidget& window, SimulationState& state, PictureView& view, UiServices& services);

  // Export, print and preview go into fileMenu before its last separator; a menu
  // "&Bearbeiten" with "Bild kopieren" (Ctrl+C) follows fileMenu in bar.
  void AddTo(QMenuBar& bar, QMenu& fileMenu);

  QAction* ExportAction() const { return export_; }
  QAction* CopyAction() const { return copy_; }
  QAction* PrintAction() const { return print_; }
  QAction* PreviewAction() const { return preview_; }

  void ExportPicture();
  void CopyPicture();
  void PrintPicture();
  void PreviewPicture();

 private:
  QSize PictureSize() const;
  void SetUpPrinter(QPrinter& printer) const;
  void PaintPages(QPrinter* printer);

  QWidget& window_;
  SimulationState& state_;
  PictureView& view_;
  UiServices& services_;
  QAction* export_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* print_ = nullptr;
  QAction* preview_ = nullptr;
};

}  // namespace kalvor
