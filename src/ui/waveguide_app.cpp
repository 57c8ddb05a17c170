/*
 * Reads the command line, settles the language and runs the main window until it closes without
 * asking for another language. A language change ends one window and builds the next, with the
 * state and geometry carried across in Run's local variables. Help and version requests are
 * answered from the raw arguments, so that step needs no application object. The start file or
 * link is opened just once, in the first window.
 */
#include "ui/waveguide_app.h"

#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <string_view>

#include "ui/app_icon.h"
#include "ui/app_settings.h"
#include "ui/main_dialog.h"
#include "ui/state_link_commands.h"
#include "ui/ui_services.h"

// The version the About box names.
#define KALVOR_VERSION_TEXT "1.05"

namespace kalvor {

CWaveguideApp::CWaveguideApp(int& argc, char** argv) : QApplication(argc, argv) {
  // A QSettings made without explicit names, and Qt's standard paths, are derived from these two
  // names; changing them would make such settings look elsewhere.
  setApplicationName(ApplicationName);
  setOrganizationName(ApplicationName);
  setApplicationVersion(QStringLiteral(KALVOR_VERSION_TEXT));
  setDesktopFileName(DesktopId);
  setWindowIcon(AppIcon());
}

bool InstallGermanQtTranslations(QCoreApplication& app) {
  // installTranslator() does not take ownership, so the application is made the parent and keeps
  // the translator alive. If loading fails it is deleted at once and nothing is installed.
  auto* translator = new QTranslator(&app);
  const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                        directory)) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  return true;
}

const char* const StartUsage =
    "usage: kalvor [--lang de|en] [FILE.kcf | kalvor:#LINK]\n"
    "       kalvor --help | --version\n"
    "Draws the field lines of one mode of a rectangular waveguide in three views.\n"
    "  --lang de|en   the program's language (else the one chosen before, else the system's)\n"
    "  FILE.kcf       a settings file to open\n"
    "  kalvor:#LINK   a state link to open\n"
    "  -h, --help     this text\n"
    "  -v, --version  the program's version\n";

std::optional<int> AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // What follows "--" is a file name, so "kalvor -- --help" is not a request for help. Otherwise
    // the first match from the left wins: "--version --help" prints the version.
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") {
      std::fputs(StartUsage, stdout);
      return 0;
    }
    if (argument == "--version" || argument == "-v") {
      std::printf("kalvor %s\n", KALVOR_VERSION_TEXT);
      return 0;
    }
  }
  return std::nullopt;
}

StartOptions ParseStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language of the program: de or en."),
                                QStringLiteral("de|en"));
  parser.addOption(lang);
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("A settings file (.kcf) to open, or a state link (kalvor:#m=2&n=1...)."));
  StartOptions options;
  // parse() reports errors through its result, whereas process() would print them and end the
  // program itself. The first error found is returned, and the caller must check Error before
  // using the other fields.
  if (!parser.parse(arguments)) {
    options.Error = parser.errorText();
    return options;
  }
  if (parser.isSet(lang)) {
    options.Lang = ParseLanguage(parser.value(lang));
    // An empty result means that the value named no known language; without this check it would
    // look as if --lang had not been given.
    if (!options.Lang) {
      options.Error = QStringLiteral("Unknown language \"%1\": use de or en.").arg(parser.value(lang));
      return options;
    }
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    options.Error = QStringLiteral("Only one settings file can be opened.");
    return options;
  }
  if (!files.isEmpty()) options.File = files.first();
  return options;
}

// The command line wins over the stored choice, and that over the system's locale. A language
// given by --lang is not stored here.
Language StartLanguage(const StartOptions& options) {
  if (options.Lang) return *options.Lang;
  if (const std::optional<Language> stored = StoredLanguage()) return *stored;
  return LanguageForLocale(QLocale::system());
}

void OpenStartFile(CMainDialog& window, const StartOptions& options) {
  if (options.File.isEmpty()) return;
  // The link test comes first, since a link would otherwise be taken for a path.
  if (IsStateLinkArgument(options.File)) {
    window.OpenLink(options.File);
    return;
  }
  window.LoadFile(options.File);
}

int CWaveguideApp::Run() {
  const StartOptions options = ParseStartOptions(arguments());
  if (!options.Error.isEmpty()) {
    std::fprintf(stderr, "kalvor: %s\n%s", qPrintable(options.Error), StartUsage);
    // Exit code 2 marks a faulty command line; a normal end gives 0.
    return 2;
  }
  Language language = StartLanguage(options);
  QtUiServices services;
  std::optional<CMainDialog::Carried> carried;
  QByteArray geometry;
  bool first = true;
  for (;;) {
    // Installed before the dialog is built, so that texts translated during its construction are
    // in the new language.
    InstallLanguage(*this, language);
    CMainDialog dialog(services);
    if (carried) {
      dialog.TakeOver(*carried);
      dialog.restoreGeometry(geometry);
    }
    // After the window is shown, so that the file's messages stand over it.
    if (first) QTimer::singleShot(0, &dialog, [&dialog, &options] { OpenStartFile(dialog, options); });
    // Later windows get their state from carried; opening the start file again would replace it.
    // The zero timer above fires inside exec()'s event loop, while options and dialog are both
    // still alive.
    first = false;
    dialog.exec();
    if (!dialog.RequestedLanguage()) return 0;
    language = *dialog.RequestedLanguage();
    // State and geometry must be fetched here, because the dialog is destroyed at the end of this
    // pass.
    carried = dialog.CarryOver();
    geometry = dialog.saveGeometry();
  }
}

}  // namespace kalvor
