// The About box (dialog 100): the program's icon, name and version, and OK.
#pragma once

#include <QDialog>

namespace kalvor {

class CAboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* parent = nullptr);
};

}  // namespace kalvor
