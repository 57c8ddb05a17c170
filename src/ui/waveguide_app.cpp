#include "ui/waveguide_app.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/app_icon.h"
#include "ui/main_dialog.h"
#include "ui/ui_services.h"

namespace kalvor {

CWaveguideApp::CWaveguideApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationName);
  setApplicationVersion(QStringLiteral("1.05"));
  setDesktopFileName(DesktopId);
  setWindowIcon(AppIcon());
}

bool InstallGermanQtTranslations(QCoreApplication& app) {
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

int CWaveguideApp::Run() {
  InstallGermanQtTranslations(*this);
  QtUiServices services;
  CMainDialog dialog(services);
  dialog.exec();
  return 0;
}

}  // namespace kalvor
