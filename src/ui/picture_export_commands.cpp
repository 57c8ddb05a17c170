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

// Waits with the busy cursor while a large picture is drawn.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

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
  if (state.Derived.CutoffWavelength > 0.0)
    parts << QStringLiteral("λc = %1 mm").arg(Number(state.Derived.CutoffWavelength * 1000.0));
  return parts.join(QStringLiteral("   "));
}

void PaintPrintPage(QPainter& painter, const QRect& area, const SimulationState& state, int32_t width, int32_t height) {
  if (width < 1 || height < 1 || area.isEmpty()) return;
  QFont footerFont = PictureFont();
  footerFont.setStyleStrategy(QFont::PreferDefault);
  footerFont.setPointSizeF(9.0);
  painter.setFont(footerFont);
  const int footerHeight = painter.fontMetrics().height() * 2;
  const double room = std::max(1, area.height() - footerHeight);
  const double scale = std::min(area.width() / static_cast<double>(width), room / static_cast<double>(height));
  const double pictureWidth = width * scale;
  const double pictureHeight = height * scale;

  painter.save();
  painter.translate(area.left() + (area.width() - pictureWidth) / 2.0, area.top());
  painter.scale(scale, scale);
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
    : QObject(&window), window_(window), state_(state), view_(view), services_(services) {}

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

QSize PictureExportCommands::PictureSize() const {
  return view_.size();
}

void PictureExportCommands::ExportPicture() {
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
  const std::string target = QFile::encodeName(path).toStdString();
  FileWriteResult result;
  {
    BusyCursor busy;
    result = WriteFileAtomically(target, [&](ByteSink& sink) {
      return WritePictureFile(
          view_.ShownState(), size.width(), size.height(), format,
          [&sink](std::string_view bytes) {
            sink.Write(bytes);
            return !sink.Failed();
          },
          TranslatedPictureTexts());
    });
  }
  if (result.Status == FileWriteStatus::Done) return;
  const QString text = result.Status == FileWriteStatus::CannotOpen ? QStringLiteral("Error opening file:")
                                                                    : QStringLiteral("Error writing file:");
  services_.ShowMessage(&window_, ApplicationName, text + path, MessageIcon::None);
}

void PictureExportCommands::CopyPicture() {
  const QSize size = PictureSize();
  if (size.isEmpty()) return;
  auto* mime = new QMimeData;
  {
    BusyCursor busy;
    // The wave at the instant on screen.
    const SimulationState shown = view_.ShownState();
    const PictureTexts texts = TranslatedPictureTexts();
    const std::string png = PictureFileBytes(shown, size.width(), size.height(), ExportFormat::Png, texts);
    mime->setImageData(QImage::fromData(QByteArray::fromStdString(png), "PNG"));
    mime->setData(QStringLiteral("image/svg+xml"),
                  QByteArray::fromStdString(PictureSvg(shown, size.width(), size.height(), texts)));
  }
  QGuiApplication::clipboard()->setMimeData(mime);
}

void PictureExportCommands::SetUpPrinter(QPrinter& printer) const {
  printer.setDocName(QStringLiteral("Kalvor"));
  const QSize size = PictureSize();
  // The page turned the way the picture is, so it fills the most of it.
  printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PictureExportCommands::PaintPages(QPrinter* printer) {
  const QSize size = PictureSize();
  QPainter painter(printer);
  if (!painter.isActive()) return;
  BusyCursor busy;
  PaintPrintPage(painter, QRect(QPoint(0, 0), QSize(printer->width(), printer->height())), view_.ShownState(),
                 size.width(), size.height());
}

void PictureExportCommands::PrintPicture() {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  if (!services_.ChoosePrinter(&window_, printer)) return;
  PaintPages(&printer);
}

void PictureExportCommands::PreviewPicture() {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  services_.ShowPrintPreview(&window_, printer, [this](QPrinter* target) { PaintPages(target); });
}

}  // namespace kalvor
