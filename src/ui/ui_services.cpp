/*
 * Runs the platform's dialogs modally and turns their results into plain values: a path, a packed
 * colour, a format or a yes or no. Each dialog lives on the stack for one call, and an empty
 * optional or false tells the caller that the user cancelled. Loading and saving settings differ
 * in their modes and share one helper for the rest, while the picture export sets up its own
 * dialog because its filters also carry a format.
 */
#include "ui/ui_services.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpacerItem>

#include "canvas_qt/qt_canvas.h"
#include "ui/app_settings.h"

namespace kalvor {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  // Reached for None and for a value outside the enumeration, so the function returns an icon in
  // every case.
  return QMessageBox::NoIcon;
}

// The common end of loading and saving settings. The caller must have set the accept and file
// modes already, as this sets the rest and blocks in exec(). The folder is set before the name, so
// that a bare name is preselected in that folder.
std::optional<QString> RunFileDialog(QFileDialog& dialog, const QString& initialName) {
  dialog.setNameFilters(SettingsFileFilters());
  dialog.setDefaultSuffix(QString());
  dialog.setDirectory(LastFileFolder());
  dialog.selectFile(initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

}  // namespace

// Call it once the caption is set and before the box is shown, since the width is measured from
// the title at that moment.
void WidenForTitle(QMessageBox& box) {
  // A short text makes a narrow box whose title bar cuts its caption: a spacer across the
  // box's grid keeps it as wide as the caption with room for the title bar's buttons.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  // With another kind of layout the box just keeps its natural width.
  if (grid == nullptr) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  // The title bar's own font is not asked for; the box's font in bold stands in for it. A caption
  // 60 pixels wide and a font 16 pixels high give 60 + 12 * 16 = 252 pixels.
  const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 12 * box.fontMetrics().height();
  // A new last row across all columns, with height 0, widens the box without moving its contents.
  // The layout takes ownership of the spacer.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

QStringList SettingsFileFilters() {
  return {QCoreApplication::translate("FileDialogs", "Kalvor-Einstellungen (*.kcf)"),
          QCoreApplication::translate("FileDialogs", "Alle Dateien (*)")};
}

void QtUiServices::ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, parent);
  // Messages can repeat text from a file; never let it be taken for markup.
  box.setTextFormat(Qt::PlainText);
  WidenForTitle(box);
  box.exec();
}

std::optional<uint32_t> QtUiServices::ChooseColor(QWidget* parent, uint32_t initial) {
  // Qt's own chooser always shows its custom colours.
  QColorDialog dialog(ToQColor(initial), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor colour = dialog.selectedColor();
  // Red goes into the lowest byte, unlike in Qt's own QRgb: red 0x12, green 0x34 and blue 0x56
  // give 0x00563412. Alpha is dropped.
  return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
         (static_cast<uint32_t>(colour.blue()) << 16);
}

std::optional<QString> QtUiServices::ChooseFileToLoad(QWidget* parent, const QString& initialName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return RunFileDialog(dialog, initialName);
}

std::optional<QString> QtUiServices::ChooseFileToSave(QWidget* parent, const QString& initialName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A double negative: false keeps the question before overwriting switched on. AnyFile above lets
  // the user type a name that does not exist yet.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  return RunFileDialog(dialog, initialName);
}

std::optional<UiServices::ExportChoice> QtUiServices::ChooseExportFile(QWidget* parent, const QString& initialName) {
  const std::pair<QString, ExportFormat> filters[] = {
      {QCoreApplication::translate("kalvor::QtUiServices", "PNG-Bild (*.png)"), ExportFormat::Png},
      {QCoreApplication::translate("kalvor::QtUiServices", "SVG-Vektorgrafik (*.svg)"), ExportFormat::Svg},
      {QCoreApplication::translate("kalvor::QtUiServices", "SVG-Vektorgrafik, komprimiert (*.svgz)"),
       ExportFormat::Svgz},
      {QCoreApplication::translate("kalvor::QtUiServices", "PDF-Dokument (*.pdf)"), ExportFormat::Pdf}};
  QStringList names;
  for (const auto& filter : filters) names << filter.first;
  QFileDialog dialog(parent, QCoreApplication::translate("kalvor::QtUiServices", "Bild exportieren"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setNameFilters(names);
  // The name's extension preselects the filter, so "mode.svg" opens with SVG chosen. A name
  // without a known format leaves the dialog's initial filter in place.
  if (const std::optional<ExportFormat> format = ExportFormatFromFileName(initialName)) {
    for (const auto& filter : filters) {
      if (filter.second == *format) dialog.selectNameFilter(filter.first);
    }
  }
  dialog.selectFile(initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  // Path and filter are handed back independently: "mode.svg" typed under the PDF filter gives
  // that path with Pdf. Png stays if no filter text matches.
  ExportChoice choice{files.first(), ExportFormat::Png};
  for (const auto& filter : filters) {
    // The translated text is the key back to the format, so the four translations must differ; of
    // two equal ones the later would win.
    if (filter.first == dialog.selectedNameFilter()) choice.Filter = filter.second;
  }
  return choice;
}

bool QtUiServices::ChoosePrinter(QWidget* parent, QPrinter& printer) {
  // The dialog writes the user's choices into the caller's printer, which must outlive this call.
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtUiServices::ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  QPrintPreviewDialog dialog(&printer, parent);
  // The preview emits this again when it has to lay out its pages anew, for example after a change
  // of orientation, so paint must be repeatable. Capturing it by reference works because exec()
  // blocks and the dialog is gone before this function returns.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&paint](QPrinter* target) { paint(target); });
  dialog.exec();
}

}  // namespace kalvor
