// The window beside a second screen (run on the offscreen platform with
// support/two_screens.json): it comes back on the screen it was closed on, not on one that is
// gone, and the spectrum opens on the screen of the main window.
#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"

using kalvor::CMainDialog;
using kalvor::test::FakeUiServices;

namespace {

// Gives the first screen with exactly this name, or nullptr when the platform offers none.
QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

}  // namespace

class TwoScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before the other slots and skips them when it fails, so a run without the
  // two-screen setup stops here.
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

  void windowComesBackOnItsScreen() {
    QScreen* right = ScreenNamed(QStringLiteral("right"));
    QVERIFY(right);
    const QRect placed(right->availableGeometry().topLeft() + QPoint(100, 80), QSize(700, 500));
    {
      // The block destroys the first dialog and its services before the next pair is built, so the
      // place can only come back from what was stored.
      FakeUiServices services;
      CMainDialog dialog(services);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      dialog.setGeometry(placed);
      // Retried while events are processed, since a shown window may take its new geometry late;
      // closing earlier could store the old place.
      QTRY_COMPARE(dialog.geometry(), placed);
      dialog.reject();
    }
    {
      FakeUiServices services;
      CMainDialog dialog(services);
      // Compared before show(): the constructor itself must have restored the place.
      QCOMPARE(dialog.geometry(), placed);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QCOMPARE(dialog.screen(), right);
    }
    // A place beyond both screens, as after the right one was unplugged.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kalvor"), QStringLiteral("Kalvor"))
        .setValue(QStringLiteral("Window/Geometry"), QRect(2400, 100, 700, 500));
    // Built after the stored rectangle was overwritten; that one spans x from 2400 to 3099.
    FakeUiServices services;
    CMainDialog dialog(services);
    bool onAScreen = false;
    // The whole window must fit on one screen; one that only overlaps a screen, or straddles both,
    // does not count.
    for (const QScreen* screen : QGuiApplication::screens())
      onAScreen = onAScreen || screen->availableGeometry().contains(dialog.geometry());
    QVERIFY2(onAScreen, qPrintable(QStringLiteral("%1,%2").arg(dialog.x()).arg(dialog.y())));
  }

  void spectrumFollowsTheMainWindow() {
    QScreen* left = ScreenNamed(QStringLiteral("left"));
    QScreen* right = ScreenNamed(QStringLiteral("right"));
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.setGeometry(QRect(right->availableGeometry().topLeft() + QPoint(50, 50), QSize(700, 500)));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SpectrumAction()->trigger();
    kalvor::ModeSpectrum* spectrum = dialog.Spectrum();
    QVERIFY(spectrum && QTest::qWaitForWindowExposed(spectrum));
    QCOMPARE(spectrum->screen(), right);
    QVERIFY(right->availableGeometry().contains(spectrum->geometry()));
    // The same pointer is used again below, so the dialog must keep the spectrum object alive
    // after it is closed.
    spectrum->close();
    dialog.setGeometry(QRect(left->availableGeometry().topLeft() + QPoint(50, 50), QSize(700, 500)));
    // The second opening has to wait until the dialog reports the left screen, or the spectrum
    // could still follow the right one.
    QTRY_COMPARE(dialog.screen(), left);
    dialog.SpectrumAction()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(spectrum));
    QCOMPARE(spectrum->screen(), left);
    QVERIFY(left->availableGeometry().contains(spectrum->geometry()));
  }
};

KALVOR_QTEST_MAIN(TwoScreensTest)
#include "test_two_screens.moc"
