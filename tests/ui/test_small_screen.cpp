// The window on a 400 × 300 screen (run on the offscreen platform with
// support/small_screen.json): it opens whole on the screen, with the picture first and the
// readouts panel put away for this run only.
#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>

#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"

using kalvor::CMainDialog;
using kalvor::test::FakeUiServices;

class SmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void windowFitsTheScreen() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Without the small screen this test would prove nothing.
    QCOMPARE(available.size(), QSize(400, 300));
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.State().Guide.Type = 1;
    dialog.RequestRepaint();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(
        available.contains(dialog.geometry()),
        qPrintable(
            QStringLiteral("%1x%2 at %3,%4").arg(dialog.width()).arg(dialog.height()).arg(dialog.x()).arg(dialog.y())));
    QVERIFY(dialog.Readouts().isHidden());
    QVERIFY(!dialog.ReadoutAction()->isChecked());
    // The stored choice is the user's: a larger screen shows the panel again.
    QVERIFY(QSettings().value(QStringLiteral("Window/ReadoutPanelVisible"), true).toBool());
    QVERIFY(dialog.View().width() > 300);
    QVERIFY(dialog.View().height() + dialog.MenuBar()->height() <= 300);
  }
};

KALVOR_QTEST_MAIN(SmallScreenTest)
#include "test_small_screen.moc"
