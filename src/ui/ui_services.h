// The seam between the window and the platform's standard dialogs: message boxes, the colour
// chooser and the open and save file dialogs. The tests put a recording fake in its place.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "canvas_qt/picture_export.h"

class QMessageBox;
class QPrinter;
class QWidget;

namespace kalvor {

// Caption of every message box the program shows itself.
inline const QString ApplicationName = QStringLiteral("Kalvor");

enum class MessageIcon { None, Information, Warning, Error };

// Keeps a message box at least as wide as its caption needs in the title bar.
void WidenForTitle(QMessageBox& box);

class UiServices {
 public:
  virtual ~UiServices() = default;

  // A modal message box with only an OK button; the text is plain text, never markup.
  virtual void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;

  // The colour chooser with its custom colours shown and initial (0x00BBGGRR) preselected.
  // Gives back the chosen colour as 0x00BBGGRR, nothing on Cancel.
  virtual std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) = 0;

  // Open dialog: the chosen file must exist; settings files or all files, no default
  // extension; it starts in the folder used last.
  virtual std::optional<QString> ChooseFileToLoad(QWidget* parent, const QString& initialName) = 0;

  // Save dialog: asks before overwriting an existing file; as the open dialog otherwise.
  virtual std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& initialName) = 0;

  // The picture export's save dialog, filters PNG, SVG, SVGZ and PDF; asks before
  // overwriting. The file and the format of the chosen filter, nothing on Cancel.
  struct ExportChoice {
    QString Path;
    ExportFormat Filter = ExportFormat::Png;
  };
  virtual std::optional<ExportChoice> ChooseExportFile(QWidget* parent, const QString& initialName) {
    (void)parent, (void)initialName;
    return std::nullopt;
  }

  // The print dialog set up on printer; false on Cancel.
  virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) {
    (void)parent, (void)printer;
    return false;
  }

  // The modal print preview of what paint draws on the printer it is given.
  virtual void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    (void)parent, (void)printer, (void)paint;
  }
};

// The name filters of the file dialogs: settings files (*.kcf) first, then all files.
QStringList SettingsFileFilters();

// The platform's dialogs: QMessageBox, QColorDialog, QFileDialog.
class QtUiServices : public UiServices {
 public:
  void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
  std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) override;
  std::optional<QString> ChooseFileToLoad(QWidget* parent, const QString& initialName) override;
  std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& initialName) override;
  std::optional<ExportChoice> ChooseExportFile(QWidget* parent, const QString& initialName) override;
  bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
  void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
};

}  // namespace kalvor
