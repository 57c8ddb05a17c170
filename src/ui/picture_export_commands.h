// The picture taken out of the window: "Bild exportieren…" (PNG, SVG, SVGZ, PDF), "Bild
// kopieren" (image and SVG on the clipboard), "Drucken…" and "Druckvorschau…". Each draws the
// picture anew at the size the window shows it, from the window's state.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <thread>

#include "model/simulation_state.h"
#include "picture/work_budget.h"

class QAction;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class QProgressDialog;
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

// The largest SVG "Bild kopieren" puts on the clipboard beside the image; a larger one is left
// out, the image always goes. Units: bytes
inline constexpr size_t MaxClipboardSvgBytes = size_t{20} << 20;

// How long an output may take before its progress dialog shows. Units: milliseconds
inline constexpr int OutputProgressDelay = 300;

// Each command draws on a worker thread, from a copy of the state on screen, while the window
// goes on answering; a window-modal progress dialog follows the pass's counted work, and its
// Cancel or Esc (in the window too) stops it at the next step. A cancelled export writes
// nothing, a cancelled copy leaves the clipboard as it was. One output runs at a time: a
// command given meanwhile is ignored.
class PictureExportCommands : public QObject {
  Q_OBJECT

 public:
  PictureExportCommands(QWidget& window, SimulationState& state, PictureView& view, UiServices& services);
  ~PictureExportCommands() override;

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

  // True while an output is drawn on the worker.
  bool Busy() const { return running_; }
  // Stops the running output; true when there was one.
  bool CancelOutput();
  // The progress dialog of the running output, or null.
  QProgressDialog* Progress() const { return progress_; }

 signals:
  // An output ended, done or cancelled, and its result is in place.
  void OutputFinished();

 private:

  QSize PictureSize() const;
  void SetUpPrinter(QPrinter& printer) const;
  // Runs work on the worker with the progress dialog; then done on this thread, unless the
  // output was cancelled.
  void Run(const QString& label, double planned, std::function<void(PassControl&)> work, std::function<void()> done);
  void Finish();

  QWidget& window_;
  SimulationState& state_;
  PictureView& view_;
  UiServices& services_;
  QAction* export_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* print_ = nullptr;
  QAction* preview_ = nullptr;

  bool running_ = false;
  std::thread worker_;
  std::shared_ptr<PassControl> control_;
  std::function<void()> done_;
  double planned_ = 0;
  QProgressDialog* progress_ = nullptr;
  QTimer progressTimer_;
};

}  // namespace kalvor
