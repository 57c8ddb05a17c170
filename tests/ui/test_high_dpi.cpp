// On a scaled screen (run with QT_SCALE_FACTOR=2) the picture is computed in device pixels:
// it equals kalvor-render's picture of the device-pixel size with the same scale, its text
// and arrowheads scaled, it reaches the screen unscaled, and mouse clicks move the cuts in
// device pixels.
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "canvas_qt/qt_canvas.h"
#include "i18n/language.h"
#include "model/cut_rules.h"
#include "picture/picture_pass.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"

using kalvor::CMainDialog;
using kalvor::test::FakeUiServices;

namespace {

QImage Render(const QStringList& arguments) {
  QTemporaryDir directory;
  const QString png = directory.filePath(QStringLiteral("render.png"));
  QProcess render;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
  render.setProcessEnvironment(environment);
  render.start(QStringLiteral(KALVOR_RENDER_PATH), arguments + QStringList{QStringLiteral("--png"), png});
  if (!render.waitForFinished(60000) || render.exitCode() != 0) return QImage();
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void pictureInDevicePixels() {
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Without the scaled screen this test would prove nothing.
    QCOMPARE(dialog.devicePixelRatioF(), 2.0);
    const QSize logical(420, 280);
    dialog.resize(dialog.size() + logical - dialog.View().size());
    QVERIFY(QTest::qWaitFor([&] { return dialog.View().size() == logical; }));
    dialog.State().Guide.Type = 1;
    dialog.RequestRepaint();
    // The pass runs off the GUI thread; its picture is in place once none is pending.
    QVERIFY(QTest::qWaitFor([&] { return !dialog.View().PassPending(); }, 30000));

    const QImage buffer = dialog.View().BackBuffer().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(buffer.size(), QSize(840, 560));
    QCOMPARE(dialog.View().DevicePixelSize(), QSize(840, 560));
    const QImage expected = Render(
        {QStringLiteral("--size"), QStringLiteral("840x560"), QStringLiteral("--scale-factor"), QStringLiteral("2")});
    QCOMPARE(expected.size(), QSize(840, 560));
    QVERIFY(buffer == expected);
    // The text grows with the screen: at text scale 1 the same size draws other pixels.
    const QImage unscaledText = Render({QStringLiteral("--size"), QStringLiteral("840x560")});
    QCOMPARE(unscaledText.size(), QSize(840, 560));
    QVERIFY(unscaledText != expected);

    // The arrowheads and the legend's arrows are twice as long in device pixels: the picture is
    // the one of ArrowSize 14 at text scale 2, not that of ArrowSize 7.
    const auto drawn = [&](int32_t arrowSize) {
      kalvor::SimulationState copy = dialog.State();
      copy.Display.ArrowSize = arrowSize;
      QImage image(QSize(840, 560), QImage::Format_RGB32);
      QPainter painter(&image);
      kalvor::QtCanvas canvas(painter, 2.0);
      kalvor::PaintPicture(canvas, copy, kalvor::PixelRect{0, 0, 840, 560}, kalvor::TranslatedPictureTexts());
      return image;
    };
    QCOMPARE(dialog.State().Display.ArrowSize, 7);
    QVERIFY(buffer == drawn(14));
    QVERIFY(buffer != drawn(7));

    // What the screen shows is the buffer pixel for pixel, not an enlarged logical picture.
    const QImage shown = dialog.View().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(840, 560));
    QVERIFY(shown == expected);
  }

  // A click at a logical point is the click at its device pixel in the picture's layout.
  void clicksMoveTheCutsInDevicePixels() {
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.devicePixelRatioF(), 2.0);
    dialog.State().Guide.Type = 1;
    dialog.RequestRepaint();
    QVERIFY(QTest::qWaitFor([&] { return !dialog.View().PassPending(); }, 30000));
    const kalvor::PixelRect side = dialog.State().Layout.ViewYZ;
    // A point in the side view, given in logical pixels; odd device coordinates are not
    // reachable, so the expectation uses the even pixel the click lands on.
    const QPoint device((side.Left + side.Right) / 2 & ~1, (side.Top + side.Bottom) / 2 & ~1);
    kalvor::SimulationState expected = dialog.State();
    QVERIFY(kalvor::MoveCutsByLeftButton(expected, device.x(), device.y()) > 0);
    // Taken as device pixels, the logical point would cut elsewhere.
    kalvor::SimulationState unscaled = dialog.State();
    kalvor::MoveCutsByLeftButton(unscaled, device.x() / 2, device.y() / 2);
    QVERIFY(unscaled.Cuts.IntersectionZ != expected.Cuts.IntersectionZ);

    QTest::mouseClick(&dialog.View(), Qt::LeftButton, Qt::NoModifier, device / 2);
    QCOMPARE(dialog.State().Cuts.IntersectionZ, expected.Cuts.IntersectionZ);
  }
};

KALVOR_QTEST_MAIN(HighDpiTest)
#include "test_high_dpi.moc"
