#include "ui/picture_export_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <cmath>

#include "canvas_qt/pdf_canvas.h"
#include "canvas_qt/picture_export.h"
#include "canvas_qt/qt_canvas.h"
#include "i18n/language.h"
#include "model/readouts.h"
#include "picture/picture_pass.h"
#include "settings_file/atomic_file.h"
#include "ui/mode_texts.h"
#include "ui/picture_view.h"
#include "ui/ui_services.h"

namespace kalvor {

namespace {

// The name the export dialog offers first.
const QString ExportFileName = QStringLiteral("kalvor.png");

const char* Extension(ExportFormat format) {
  switch (format) {
    case ExportFormat::Png:
      return ".png";
    case ExportFormat::Svg:
      return ".svg";
    case ExportFormat::Svgz:
      return ".svgz";
    case ExportFormat::Pdf:
      return ".pdf";
  }
  return "";
}

// In the program's language: the default locale follows it.
QString Number(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 4);
}

// The page image of the print preview. Units: dots per inch
constexpr int PreviewResolution = 200;

}  // namespace

QString GuideDataLine(const SimulationState& state) {
  const GuideParams& g = state.Guide;
  QStringList parts{ModeText(g.WaveType == 0 ? 0 : 1, g.m, g.n),
                    QStringLiteral("a = %1 mm").arg(Number(g.a * 1000.0)),
                    QStringLiteral("b = %1 mm").arg(Number(g.b * 1000.0)),
                    QStringLiteral("c = %1 mm").arg(Number(g.c * 1000.0)),
                    QStringLiteral("z0 = %1 mm").arg(Number(g.z0 * 1000.0)),
                    QStringLiteral("kz = %1 rad/m").arg(Number(g.kz))};
  if (g.FreeWavelength > 0.0) {
    parts << QStringLiteral("f = %1 GHz").arg(Number(SpeedOfLight / g.FreeWavelength / 1e9));
    parts << QStringLiteral("λ0 = %1 mm").arg(Number(g.FreeWavelength * 1000.0));
  }
  if (state.Derived.GuideWavelength > 0.0)
    parts << QStringLiteral("λg = %1 mm").arg(Number(state.Derived.GuideWavelength * 1000.0));
  // λc as the free wavelength at cut-off, to compare with λ0, as the readouts show it.
  if (state.Derived.CutoffWavelength > 0.0)
    parts << QStringLiteral("λc = %1 mm").arg(Number(state.Derived.CutoffWavelength * std::sqrt(g.EpsilonR) * 1000.0));
  if (g.EpsilonR != 1.0) parts << QStringLiteral("εr = %1").arg(Number(g.EpsilonR));
  return parts.join(QStringLiteral("   "));
}

// The smaller of the two ratios wins. With an area of 1000 × 700, a footer of 100 and a picture of
// 400 × 300, the ratios are 2.5 and 2, so the picture becomes 800 × 600, starts 100 from the left
// edge and has the footer directly beneath it.
void PaintPrintPage(QPainter& painter, const QRect& area, const SimulationState& state, int32_t width, int32_t height) {
  if (width < 1 || height < 1 || area.isEmpty()) return;
  QFont footerFont = PictureFont();
  footerFont.setStyleStrategy(QFont::PreferDefault);
  footerFont.setPointSizeF(9.0);
  painter.setFont(footerFont);
  // Measured after setFont, in the units of the painter's device, so the footer follows the
  // printer's resolution. Two line heights are reserved for one line of text, which leaves a gap
  // under the picture.
  const int footerHeight = painter.fontMetrics().height() * 2;
  // At least 1, so that the scale stays positive on an area lower than the footer.
  const double room = std::max(1, area.height() - footerHeight);
  const double scale = std::min(area.width() / static_cast<double>(width), room / static_cast<double>(height));
  const double pictureWidth = width * scale;
  const double pictureHeight = height * scale;

  painter.save();
  painter.translate(area.left() + (area.width() - pictureWidth) / 2.0, area.top());
  painter.scale(scale, scale);
  // Set after translate and scale, so the clip is in picture pixels. The restore below removes it
  // together with the transform; otherwise the footer would be clipped away.
  painter.setClipRect(QRectF(0, 0, width, height));
  PaintVectorPicture(painter, state, width, height, TranslatedPictureTexts());
  painter.restore();

  // Without a waveguide there are no guide data to name.
  if (state.Guide.Type != 1) return;
  painter.setFont(footerFont);
  painter.setPen(Qt::black);
  const QRectF footer(area.left() + (area.width() - pictureWidth) / 2.0, area.top() + pictureHeight, pictureWidth,
                      footerHeight);
  painter.drawText(
      footer, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
      painter.fontMetrics().elidedText(GuideDataLine(state), Qt::ElideRight, static_cast<int>(pictureWidth)));
}

PictureExportCommands::PictureExportCommands(QWidget& window, SimulationState& state, PictureView& view,
                                             UiServices& services)
    : QObject(&window), window_(window), state_(state), view_(view), services_(services) {
  progressTimer_.setInterval(50);
  connect(&progressTimer_, &QTimer::timeout, this, [this] {
    if (progress_ == nullptr || control_ == nullptr) return;
    const double share = planned_ > 0 ? control_->Done.load() / planned_ : 0.0;
    progress_->setValue(static_cast<int>(std::clamp(share, 0.0, 0.99) * 1000));
  });
}

PictureExportCommands::~PictureExportCommands() {
  if (control_) control_->Cancel.store(true);
  if (worker_.joinable()) worker_.join();
}

void PictureExportCommands::AddTo(QMenuBar& bar, QMenu& fileMenu) {
  export_ = new QAction(tr("Bild &exportieren…"), this);
  print_ = new QAction(tr("&Drucken…"), this);
  print_->setShortcut(QKeySequence::Print);
  preview_ = new QAction(tr("Druck&vorschau…"), this);
  QAction* before = nullptr;
  for (QAction* action : fileMenu.actions()) {
    if (action->isSeparator()) before = action;
  }
  QAction* separator = new QAction(this);
  separator->setSeparator(true);
  fileMenu.insertActions(before, {separator, export_, print_, preview_});
  connect(export_, &QAction::triggered, this, &PictureExportCommands::ExportPicture);
  connect(print_, &QAction::triggered, this, &PictureExportCommands::PrintPicture);
  connect(preview_, &QAction::triggered, this, &PictureExportCommands::PreviewPicture);

  auto* edit = new QMenu(tr("&Bearbeiten"), &bar);
  copy_ = edit->addAction(tr("&Bild kopieren"));
  copy_->setShortcut(QKeySequence::Copy);
  connect(copy_, &QAction::triggered, this, &PictureExportCommands::CopyPicture);
  const QList<QAction*> menus = bar.actions();
  const qsizetype file = menus.indexOf(fileMenu.menuAction());
  bar.insertMenu(file >= 0 && file + 1 < menus.size() ? menus[file + 1] : nullptr, edit);
  // The shortcuts work wherever the focus is in the window.
  window_.addAction(copy_);
  window_.addAction(print_);
}

// Logical pixels, not the device pixels of the view's own passes: a 480 × 320 view on a screen
// with ratio 2 still gives 480 × 320.
QSize PictureExportCommands::PictureSize() const {
  return view_.size();
}

void PictureExportCommands::Run(const QString& label, double planned, std::function<void(PassControl&)> work,
                                std::function<void()> done) {
  running_ = true;
  planned_ = planned;
  done_ = std::move(done);
  control_ = std::make_shared<PassControl>();
  progress_ = new QProgressDialog(label, tr("Abbrechen"), 0, 1000, &window_);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(OutputProgressDelay);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setValue(0);
  connect(progress_, &QProgressDialog::canceled, this, &PictureExportCommands::CancelOutput);
  connect(progress_, &QDialog::rejected, this, &PictureExportCommands::CancelOutput);
  progressTimer_.start();
  // The worker holds only copies and the control; it tells this object through the event
  // loop, which drops the call if this object is gone.
  worker_ = std::thread([this, control = control_, work = std::move(work)] {
    {
      const ScopedPassControl scope(*control);
      work(*control);
    }
    QMetaObject::invokeMethod(this, &PictureExportCommands::Finish, Qt::QueuedConnection);
  });
}

void PictureExportCommands::Finish() {
  if (worker_.joinable()) worker_.join();
  progressTimer_.stop();
  running_ = false;
  const bool cancelled = control_->Cancel.load();
  control_.reset();
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  if (progress_ != nullptr) {
    progress_->disconnect(this);
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  if (!cancelled && done) done();
  emit OutputFinished();
}

bool PictureExportCommands::CancelOutput() {
  if (!running_) return false;
  control_->Cancel.store(true);
  return true;
}

void PictureExportCommands::ExportPicture() {
  if (running_) return;
  const std::optional<UiServices::ExportChoice> choice = services_.ChooseExportFile(&window_, ExportFileName);
  if (!choice) return;
  QString path = choice->Path;
  ExportFormat format = choice->Filter;
  // The file's own extension decides; without a known one the chosen filter's is added.
  if (const std::optional<ExportFormat> named = ExportFormatFromFileName(path)) {
    format = *named;
  } else {
    path += QLatin1String(Extension(format));
  }
  const QSize size = PictureSize();
  const SimulationState shown = view_.ShownState();
  const PictureTexts texts = TranslatedPictureTexts();
  const std::string target = QFile::encodeName(path).toStdString();
  auto result = std::make_shared<FileWriteResult>();
  Run(
      tr("Bild wird exportiert…"), PlannedPassWork(shown, PixelRect{0, 0, size.width(), size.height()}),
      [=](PassControl& control) {
        *result = WriteFileAtomically(target, [&](ByteSink& sink) {
          // A cancelled export refuses the next piece: the temporary file goes, the target stays.
          return WritePictureFile(
                     shown, size.width(), size.height(), format,
                     [&](std::string_view bytes) {
                       if (control.Cancel.load(std::memory_order_relaxed)) return false;
                       sink.Write(bytes);
                       return !sink.Failed();
                     },
                     texts) &&
                 !control.Cancel.load();
        });
      },
      [this, result, path] {
        if (result->Status == FileWriteStatus::Done) return;
        const QString text = result->Status == FileWriteStatus::CannotOpen ? QStringLiteral("Error opening file:")
                                                                           : QStringLiteral("Error writing file:");
        services_.ShowMessage(&window_, ApplicationName, text + path, MessageIcon::None);
      });
}

void PictureExportCommands::CopyPicture() {
  if (running_) return;
  const QSize size = PictureSize();
  if (size.isEmpty()) return;
  // The wave at the instant on screen.
  const SimulationState shown = view_.ShownState();
  const PictureTexts texts = TranslatedPictureTexts();
  struct Copied {
    QImage Image;
    std::string Svg;
    bool SvgFits = true;
  };
  auto copied = std::make_shared<Copied>();
  Run(
      tr("Bild wird kopiert…"), 2 * PlannedPassWork(shown, PixelRect{0, 0, size.width(), size.height()}),
      [=](PassControl& control) {
        copied->Image = PictureImage(shown, size.width(), size.height(), texts);
        if (control.Cancel.load()) return;
        // The SVG's own pass runs under a control of its own, stopped by the user's Cancel
        // or once the text outgrows the clipboard's share; its counted work adds to the image's.
        PassControl svg;
        const double first = control.Done.load();
        {
          const ScopedPassControl scope(svg);
          copied->SvgFits = WritePictureFile(
              shown, size.width(), size.height(), ExportFormat::Svg,
              [&](std::string_view bytes) {
                control.Done.store(first + svg.Done.load(std::memory_order_relaxed), std::memory_order_relaxed);
                if (control.Cancel.load(std::memory_order_relaxed) ||
                    copied->Svg.size() + bytes.size() > MaxClipboardSvgBytes) {
                  svg.Cancel.store(true);
                  return false;
                }
                copied->Svg.append(bytes);
                return true;
              },
              texts);
        }
        if (!copied->SvgFits) std::string().swap(copied->Svg);
      },
      [copied] {
        auto* mime = new QMimeData;
        mime->setImageData(copied->Image);
        if (copied->SvgFits) mime->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(copied->Svg));
        QGuiApplication::clipboard()->setMimeData(mime);
      });
}

// Runs before the dialogs open, so the orientation is only their starting value. A square picture
// gets portrait.
void PictureExportCommands::SetUpPrinter(QPrinter& printer) const {
  printer.setDocName(QStringLiteral("Kalvor"));
  const QSize size = PictureSize();
  // The page turned the way the picture is, so it fills the most of it.
  printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PictureExportCommands::PrintPicture() {
  if (running_) return;
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  SetUpPrinter(*printer);
  if (!services_.ChoosePrinter(&window_, *printer)) return;
  const QSize size = PictureSize();
  const SimulationState shown = view_.ShownState();
  // Printed into a file, the page goes to a hidden file beside it first and replaces the file
  // only when done: Qt cannot withdraw a page once it was begun, so a cancelled print into a
  // file leaves the old file as it was. (A printer's queue gets the page with what was drawn
  // up to the cancel.)
  const QString target = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
  QString draft;
  if (!target.isEmpty()) {
    const QFileInfo info(target);
    draft = info.dir().filePath(QStringLiteral(".%1.%2.kalvor-print")
                                    .arg(info.fileName())
                                    .arg(QString::number(QCoreApplication::applicationPid())));
    printer->setOutputFileName(draft);
  }
  // The painter paints on the worker; the printer lives until the worker is done with it.
  Run(
      tr("Bild wird gedruckt…"), PlannedPassWork(shown, PixelRect{0, 0, size.width(), size.height()}),
      [=](PassControl& control) {
        bool painted = false;
        {
          QPainter painter(printer.get());
          if (painter.isActive()) {
            PaintPrintPage(painter, QRect(QPoint(0, 0), QSize(printer->width(), printer->height())), shown,
                           size.width(), size.height());
            painted = painter.end();
          }
        }
        if (draft.isEmpty()) return;
        if (!painted || control.Cancel.load() ||
            std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(target).constData()) != 0) {
          QFile::remove(draft);
        }
      },
      [] {});
}

void PictureExportCommands::PreviewPicture() {
  if (running_) return;
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  SetUpPrinter(*printer);
  const QSize size = PictureSize();
  const SimulationState shown = view_.ShownState();
  // The preview shows, and prints from, an image of the page drawn on the worker: a preview
  // that drew the picture's paths itself would redraw them all on this thread at every zoom.
  const QRect pageRect = printer->pageLayout().paintRectPixels(PreviewResolution);
  auto page = std::make_shared<QImage>();
  Run(
      tr("Druckvorschau wird vorbereitet…"), PlannedPassWork(shown, PixelRect{0, 0, size.width(), size.height()}),
      [=](PassControl&) {
        QImage image(pageRect.size(), QImage::Format_RGB32);
        if (image.isNull()) return;
        image.fill(Qt::white);
        {
          QPainter painter(&image);
          PaintPrintPage(painter, QRect(QPoint(0, 0), pageRect.size()), shown, size.width(), size.height());
        }
        *page = std::move(image);
      },
      [this, printer, page] {
        if (page->isNull()) return;
        services_.ShowPrintPreview(&window_, *printer, [page](QPrinter* target) {
          QPainter painter(target);
          if (!painter.isActive()) return;
          painter.setRenderHint(QPainter::SmoothPixmapTransform);
          painter.drawImage(QRectF(0, 0, target->width(), target->height()), *page);
        });
      });
}

}  // namespace kalvor
