// The application object: German Qt texts, the program's identity, and the main window run
// modally until it closes, which ends the program.
#pragma once

#include <QApplication>

namespace kalvor {

// Installs Qt's own German translations (Debian package qt6-translations-l10n) so that the
// standard dialogs and message-box buttons speak German like the rest of the program. Gives
// false when they are not installed; the program then runs with Qt's English there.
bool InstallGermanQtTranslations(QCoreApplication& app);

class CWaveguideApp : public QApplication {
  Q_OBJECT

 public:
  CWaveguideApp(int& argc, char** argv);

  // Shows the main window modally; gives the program's exit code once it has closed.
  int Run();
};

}  // namespace kalvor
