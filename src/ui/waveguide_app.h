// The application object: the program's identity, its language, the command line, and the
// main window run modally until it closes, which ends the program.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "i18n/language.h"

namespace kalvor {

class CMainDialog;

// Installs Qt's own German translations (Debian package qt6-translations-l10n) so that the
// standard dialogs and message-box buttons speak German like the rest of the program. Gives
// false when they are not installed; the program then runs with Qt's English there.
bool InstallGermanQtTranslations(QCoreApplication& app);

// What the command line asks for: kalvor [--lang de|en] [FILE.kcf]
struct StartOptions {
  std::optional<Language> Lang;
  QString File;
  QString Error;  // set when the command line cannot be used; the program then does not start
};
StartOptions ParseStartOptions(const QStringList& arguments);

// The command line's usage, as --help prints it.
extern const char* const StartUsage;

// Answers --help (-h) and --version (-v) before any window or display is needed: prints the
// usage or the version to standard output and gives the exit code 0; nothing for any other
// command line.
std::optional<int> AnswerInformationOptions(int argc, char** argv);

// The language to start in: the command line's, else the one chosen in the menu before, else
// the system locale's.
Language StartLanguage(const StartOptions& options);

// Opens the command line's settings file in a shown main window, as a drop would: its Type
// decides what is drawn, and its messages are shown.
void OpenStartFile(CMainDialog& window, const StartOptions& options);

class CWaveguideApp : public QApplication {
  Q_OBJECT

 public:
  CWaveguideApp(int& argc, char** argv);

  // Shows the main window modally; gives the program's exit code once it has closed. A
  // change of language in the menu builds the window again with the same state.
  int Run();
};

}  // namespace kalvor
