// The About box (dialog 100): the program's icon, name and version, its licence, the Qt it
// was built with and runs on, and OK.
#pragma once

#include <QDialog>

class QLabel;

namespace kalvor {

class CAboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* parent = nullptr);

  // The lines below the version.
  QString DetailsText() const;

 private:
  QLabel* details_ = nullptr;
};

}  // namespace kalvor
