// The application object: German Qt texts, the program's identity, and the main window run
// modally until it closes, which ends the program.
#pragma once

#include <QApplication>

namespace kalvor {

class CWaveguideApp : public QApplication {
  Q_OBJECT

 public:
  CWaveguideApp(int& argc, char** argv);

  // Loads Qt's own German translations so that the standard dialogs speak German too.
  // Gives false when they are not installed; the program then runs with Qt's English.
  bool LoadGermanTranslations();

  // Shows the main window modally; gives the program's exit code once it has closed.
  int Run();
};

}  // namespace kalvor
