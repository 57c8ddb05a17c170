// The seam between the window and the platform's standard dialogs: message boxes, the colour
// chooser and the open and save file dialogs. The tests put a recording fake in its place.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace kalvor {

// Caption of every message box the program shows itself.
inline const QString ApplicationName = QStringLiteral("Kalvor");

enum class MessageIcon { None, Information, Warning, Error };

class UiServices {
 public:
  virtual ~UiServices() = default;

  // A modal message box with only an OK button; the text is plain text, never markup.
  virtual void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) = 0;

  // The colour chooser with its custom colours shown and initial (0x00BBGGRR) preselected.
  // Gives back the chosen colour as 0x00BBGGRR, nothing on Cancel.
  virtual std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) = 0;

  // Open dialog: the chosen file must exist; no filter, no default extension.
  virtual std::optional<QString> ChooseFileToLoad(QWidget* parent, const QString& initialName) = 0;

  // Save dialog: asks before overwriting an existing file; no filter, no default extension.
  virtual std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& initialName) = 0;
};

// The platform's dialogs: QMessageBox, QColorDialog, QFileDialog.
class QtUiServices : public UiServices {
 public:
  void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) override;
  std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) override;
  std::optional<QString> ChooseFileToLoad(QWidget* parent, const QString& initialName) override;
  std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& initialName) override;
};

}  // namespace kalvor
