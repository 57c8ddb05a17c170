// What a desktop user expects of the window: Esc ends it also after the menus were used by
// keyboard, the shortcuts, settings files dropped on it or named on the command line, the
// files opened last across a restart, and file dialogs that start where the last file was.
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "settings_file/settings_file.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/app_settings.h"
#include "ui/main_dialog.h"
#include "ui/ui_services.h"
#include "ui/waveguide_app.h"

using kalvor::CMainDialog;
using kalvor::test::FakeUiServices;

namespace {

// Runs action on the next modal dialog or popup menu, from inside its own event loop.
void OnNextModal(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    timer->stop();
    timer->deleteLater();
    action(modal);
  });
  timer->start();
}

// A settings file with the rectangular waveguide selected and mode index m.
QString WriteSettings(const QTemporaryDir& folder, const QString& name, int32_t m) {
  kalvor::SimulationState state = kalvor::MakeDefaultState();
  state.Guide.Type = 1;
  state.Guide.m = m;
  const QString path = folder.filePath(name);
  kalvor::SaveSettingsFile(state, QFile::encodeName(path).toStdString());
  return path;
}

struct ShownWindow {
  FakeUiServices services;
  CMainDialog dialog{services};
  ShownWindow() {
    dialog.show();
    dialog.activateWindow();
    ready = QTest::qWaitForWindowActive(&dialog);
  }
  bool ready = false;
};

bool Drop(QWidget* target, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint centre = target->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

}  // namespace

class DesktopHabitsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(settingsFolder.isValid());
    QVERIFY(files.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  }
  void init() { kalvor::AppSettings().clear(); }

  // Keyboard use of the menus leaves the focus on the menu bar; Esc must still end the
  // program once no menu or dialog is open.
  void escapeAfterKeyboardMenuUse_data() {
    QTest::addColumn<bool>("throughDialog");
    QTest::newRow("menu opened and closed") << false;
    QTest::newRow("About box opened from the menu") << true;
  }
  void escapeAfterKeyboardMenuUse() {
    QFETCH(bool, throughDialog);
    ShownWindow w;
    QVERIFY(w.ready);
    QSignalSpy finished(&w.dialog, &QDialog::finished);
    QWindow* window = w.dialog.windowHandle();

    const QChar help = QStringLiteral("&Hilfe").at(1).toLower();
    QTest::keyClick(window, help.toLatin1(), Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    if (throughDialog) {
      bool aboutSeen = false;
      OnNextModal([&aboutSeen](QWidget* modal) {
        aboutSeen = true;
        QTest::keyClick(modal, Qt::Key_Return);
      });
      QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
      QVERIFY(QTest::qWaitFor([&] { return aboutSeen && QApplication::activeModalWidget() == nullptr; }));
      // The window manager activates the window again; the offscreen platform has none.
      w.dialog.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&w.dialog));
    } else {
      QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
      QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
      // A highlighted menu title takes Esc first: the window stays.
      for (int i = 0; i < 3 && w.dialog.MenuBar()->activeAction(); ++i) QTest::keyClick(window, Qt::Key_Escape);
      QCOMPARE(finished.count(), 0);
    }
    QVERIFY(w.dialog.isVisible());
    QVERIFY(!w.dialog.MenuBar()->activeAction());

    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!w.dialog.isVisible());
  }

  void shortcutsRunTheFileCommands() {
    ShownWindow w;
    QVERIFY(w.ready);
    QSignalSpy finished(&w.dialog, &QDialog::finished);
    QTest::keyClick(w.dialog.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(w.dialog.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.services.LoadRequests.size(), size_t{1});
    QCOMPARE(w.services.SaveRequests.size(), size_t{1});
    QCOMPARE(finished.count(), 0);
    QTest::keyClick(w.dialog.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(finished.count(), 1);
  }

  void droppedSettingsFileLoads() {
    ShownWindow w;
    QVERIFY(w.ready);
    const QString path = WriteSettings(files, QStringLiteral("dropped.kcf"), 3);
    const QString other = files.filePath(QStringLiteral("notes.txt"));
    QFile(other).open(QIODevice::WriteOnly);

    // Refused before anything is read: not a settings file, or more than one file.
    QVERIFY(!Drop(&w.dialog.View(), {QUrl::fromLocalFile(other)}));
    QVERIFY(!Drop(&w.dialog.View(), {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    QVERIFY(!Drop(&w.dialog.View(), {QUrl(QStringLiteral("https://example.org/a.kcf"))}));
    QCOMPARE(w.dialog.State().Guide.Type, 0);

    const int64_t repaints = w.dialog.View().RepaintRequests();
    QVERIFY(Drop(&w.dialog.View(), {QUrl::fromLocalFile(path)}));
    QCOMPARE(w.dialog.State().Guide.Type, 1);
    QCOMPARE(w.dialog.State().Guide.m, 3);
    QVERIFY(w.dialog.View().RepaintRequests() > repaints);
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(kalvor::RecentFiles(), QStringList{path});

    // A dropped file that the reader refuses shows the reader's message.
    const QString broken = files.filePath(QStringLiteral("broken.kcf"));
    QFile brokenFile(broken);
    QVERIFY(brokenFile.open(QIODevice::WriteOnly));
    brokenFile.write("not a settings file\r\n");
    brokenFile.close();
    QVERIFY(Drop(&w.dialog.View(), {QUrl::fromLocalFile(broken)}));
    QCOMPARE(w.services.MessageTexts(), std::vector<QString>{QStringLiteral("Error: wrong file!")});
    QCOMPARE(w.dialog.State().Guide.m, 3);
  }

  // kalvor FILE.kcf: the file is loaded into the shown window, its Type included; a file
  // that cannot be opened gives the usual message.
  void commandLineFileLoads() {
    const QString path = WriteSettings(files, QStringLiteral("start.kcf"), 4);
    ShownWindow w;
    QVERIFY(w.ready);
    kalvor::OpenStartFile(w.dialog, kalvor::ParseStartOptions({QStringLiteral("kalvor"), path}));
    QCOMPARE(w.dialog.State().Guide.Type, 1);
    QCOMPARE(w.dialog.State().Guide.m, 4);
    QVERIFY(w.services.Messages.empty());

    ShownWindow without;
    kalvor::OpenStartFile(without.dialog, kalvor::ParseStartOptions({QStringLiteral("kalvor")}));
    QCOMPARE(without.dialog.State().Guide.Type, 0);

    const QString missing = files.filePath(QStringLiteral("missing.kcf"));
    ShownWindow bad;
    kalvor::OpenStartFile(bad.dialog, kalvor::ParseStartOptions({QStringLiteral("kalvor"), missing}));
    QCOMPARE(bad.services.MessageTexts(), std::vector<QString>{QStringLiteral("Error opening file:") + missing});
  }

  // The files opened last, newest first and at most eight, are read again by a new window;
  // one that has gone since leaves the list when it cannot be opened.
  void recentFilesSurviveARestart() {
    // Without files and without a state kept from an earlier ending, the menu has nothing.
    QFile::remove(CMainDialog::ExitStatePath());
    QStringList paths;
    {
      FakeUiServices services;
      CMainDialog first(services);
      QVERIFY(!first.RecentFilesMenu()->isEnabled());
      for (int32_t i = 1; i <= 10; ++i) {
        paths << WriteSettings(files, QStringLiteral("recent%1.kcf").arg(i), i);
        services.LoadAnswers.push_back(paths.last());
        first.RunCommand(kalvor::CmdLoadFile);
      }
      // Loading one again moves it to the front instead of listing it twice.
      first.LoadFile(paths[7]);
    }
    FakeUiServices services;
    CMainDialog second(services);
    QMenu* menu = second.RecentFilesMenu();
    QVERIFY(menu->isEnabled());
    QStringList shown;
    for (QAction* action : menu->actions()) shown << action->data().toString();
    const QStringList expected{paths[7], paths[9], paths[8], paths[6], paths[5], paths[4], paths[3], paths[2]};
    QCOMPARE(shown, expected);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("&1 ") + paths[7]);

    menu->actions()[2]->trigger();
    QCOMPARE(second.State().Guide.m, 9);
    QCOMPARE(kalvor::RecentFiles().first(), paths[8]);

    QFile::remove(paths[6]);
    menu->actions()[3]->trigger();
    QCOMPARE(services.MessageTexts(), std::vector<QString>{QStringLiteral("Error opening file:") + paths[6]});
    QVERIFY(!kalvor::RecentFiles().contains(paths[6]));
    QCOMPARE(menu->actions().size(), 7);
  }

  // The real file dialogs start in the folder of the last file used and offer the settings
  // files first, then all files.
  void fileDialogsStartInTheFolderUsedLast() {
    QTemporaryDir other;
    QVERIFY(other.isValid());
    {
      FakeUiServices services;
      CMainDialog window(services);
      services.SaveAnswers.push_back(other.filePath(QStringLiteral("saved.kcf")));
      window.RunCommand(kalvor::CmdSaveFile);
    }
    QCOMPARE(kalvor::LastFileFolder(), QFileInfo(other.path()).absoluteFilePath());

    for (const bool save : {false, true}) {
      kalvor::QtUiServices services;
      QString folder;
      QStringList filters;
      OnNextModal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
          folder = dialog->directory().absolutePath();
          filters = dialog->nameFilters();
        }
        qobject_cast<QDialog*>(modal)->reject();
      });
      const std::optional<QString> chosen = save ? services.ChooseFileToSave(nullptr, QStringLiteral("kalvor.kcf"))
                                                 : services.ChooseFileToLoad(nullptr, QStringLiteral("kalvor.kcf"));
      QVERIFY(!chosen);
      QCOMPARE(folder, QFileInfo(other.path()).absoluteFilePath());
      QCOMPARE(filters,
               (QStringList{QStringLiteral("Kalvor-Einstellungen (*.kcf)"), QStringLiteral("Alle Dateien (*)")}));
    }
  }

 private:
  QTemporaryDir settingsFolder;
  QTemporaryDir files;
};

KALVOR_QTEST_MAIN(DesktopHabitsTest)
#include "test_desktop_habits.moc"
