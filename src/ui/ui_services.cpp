#include "ui/ui_services.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "canvas_qt/qt_canvas.h"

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
  return QMessageBox::NoIcon;
}

std::optional<QString> RunFileDialog(QFileDialog& dialog, const QString& initialName) {
  dialog.setNameFilters({});
  dialog.setDefaultSuffix(QString());
  dialog.selectFile(initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

}  // namespace

void QtUiServices::ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, parent);
  // Messages can repeat text from a file; never let it be taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::optional<uint32_t> QtUiServices::ChooseColor(QWidget* parent, uint32_t initial) {
  // Qt's own chooser always shows its custom colours.
  QColorDialog dialog(ToQColor(initial), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QColor colour = dialog.selectedColor();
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
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  return RunFileDialog(dialog, initialName);
}

}  // namespace kalvor
