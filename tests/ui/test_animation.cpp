// The live picture: the travelling wave, dragging a cut, and a pass off the GUI thread that a
// new request or Esc stops, with the window showing only finished pictures or the growing one.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "canvas_qt/qt_canvas.h"
#include "model/wave_phase.h"
#include "picture/picture_pass.h"
#include "support/fake_ui_services.h"
#include "support/on_next_modal.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"
#include "ui/picture_export_commands.h"

using kalvor::CMainDialog;
using kalvor::PictureView;
using kalvor::SimulationState;
using kalvor::test::FakeUiServices;
using kalvor::test::OnNextModal;

namespace {

// A shown main window with the rectangular waveguide and its first picture.
struct Window {
  FakeUiServices services;
  CMainDialog dialog{services};
  bool ready = false;

  explicit Window(QSize client = QSize(500, 340)) {
    dialog.show();
    dialog.resize(dialog.size() + client - dialog.View().size());
    ready = QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitFor([&] { return dialog.View().size() == client; }) &&
            Settle();
    dialog.State().Guide.Type = 1;
    dialog.RequestRepaint();
    ready = ready && Settle();
  }
  bool Settle(int timeout = 20000) {
    return QTest::qWaitFor([&] { return !dialog.View().PassPending(); }, timeout);
  }
  PictureView& View() { return dialog.View(); }
  SimulationState& State() { return dialog.State(); }
};

// The picture of the live state at a phase, drawn here on the test's thread.
QImage Expected(const SimulationState& live, double phase, QSize size) {
  SimulationState copy = kalvor::StateAtPhase(live, phase);
  copy.Display.WaitingPeriod = 0.0;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  kalvor::QtCanvas canvas(painter);
  kalvor::PaintPicture(canvas, copy, kalvor::PixelRect{0, 0, size.width(), size.height()});
  return image;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

class AnimationTest : public QObject {
  Q_OBJECT

 private slots:
  void menuEntriesAndSpeedDialog() {
    Window w;
    QVERIFY(w.ready);
    QStringList texts;
    for (QAction* menu : w.dialog.MenuBar()->actions()) {
      if (menu->text() != QStringLiteral("&Anzeige")) continue;
      for (QAction* a : menu->menu()->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QVERIFY(texts.contains(QStringLiteral("&Animation")));
    QVERIFY(texts.contains(QString::fromUtf8("Anima&tion…")));
    QAction* animation = w.dialog.CommandAction(kalvor::CmdAnimation);
    QVERIFY(animation->isCheckable());
    QCOMPARE(animation->shortcut(), QKeySequence(Qt::Key_Space));

    // Out of range is refused with the platform's message and the speed stays; then 2 is taken.
    QString shown;
    OnNextModal([&](QDialog* d) {
      auto* dialog = qobject_cast<kalvor::CAnimationDialog*>(d);
      auto* edit = static_cast<QLineEdit*>(dialog->Control(1040));
      shown = edit->text();
      edit->setText(QStringLiteral("7"));
      static_cast<QPushButton*>(dialog->Control(1))->click();
      edit->setText(QStringLiteral("2"));
      static_cast<QPushButton*>(dialog->Control(1))->click();
    });
    w.dialog.RunCommand(kalvor::CmdAnimationSpeed);
    QCOMPARE(shown, QStringLiteral("0.5"));
    QCOMPARE(w.services.Messages.size(), size_t(1));
    QCOMPARE(w.View().PeriodsPerSecond(), 2.0);
    QVERIFY(!w.View().Animating());
  }

  // Space starts the wave; the phase follows the clock, pauses are skipped, z0 stays as
  // entered; Space stops it with its phase on screen, and a later change keeps that phase.
  void animationRunsAndStopsOnItsPhase() {
    Window w;
    QVERIFY(w.ready);
    w.State().Display.WaitingPeriod = 100.0;  // a paced picture would take minutes
    const int64_t passes = w.View().PassesRun();
    QTest::keyClick(&w.dialog, Qt::Key_Space);
    QVERIFY(w.View().Animating());
    QVERIFY(QTest::qWaitFor([&] { return w.View().PassesRun() > passes + 5 && w.View().ShownPhase() > 0.0; }, 20000));
    QCOMPARE(w.State().Guide.z0, 0.0);
    QTest::keyClick(&w.dialog, Qt::Key_Space);
    QVERIFY(!w.View().Animating());
    QVERIFY(w.Settle());
    const double phase = w.View().ShownPhase();
    QVERIFY(phase > 0.0 && phase < 2 * kalvor::StoredPi);
    const QImage stopped = w.View().BackBuffer();
    QCOMPARE(stopped, Expected(w.State(), phase, w.View().size()));
    // An exported picture is the instant on screen.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString png = directory.filePath(QStringLiteral("wave.png"));
    w.services.ExportAnswers.push_back(FakeUiServices::ExportChoice{png, kalvor::ExportFormat::Png});
    w.dialog.ExportCommands().ExportAction()->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !w.dialog.ExportCommands().Busy(); }, 20000));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), stopped);

    w.State().Display.WaitingPeriod = 0.0;
    w.State().Display.ColorE = 0x00008000;
    w.dialog.RequestRepaint();
    QVERIFY(w.Settle());
    QCOMPARE(w.View().ShownPhase(), phase);
    QCOMPARE(w.View().BackBuffer(), Expected(w.State(), phase, w.View().size()));
  }

  // A slow growing picture is dropped for the new request; what stays is the new picture
  // whole, not a mix of the two.
  void newRequestCancelsAGrowingPicture() {
    Window w;
    QVERIFY(w.ready);
    w.State().Display.WaitingPeriod = 2.0;
    const int64_t pushes = w.View().PartialPushes();
    w.dialog.RequestRepaint();
    QVERIFY(QTest::qWaitFor([&] { return w.View().PartialPushes() > pushes + 1; }, 10000));
    QVERIFY(w.View().PassRunning());
    w.State().Display.WaitingPeriod = 0.0;
    w.State().Display.ColorH = 0x0000A000;
    w.dialog.RequestRepaint();
    QVERIFY(w.Settle(3000));
    const QImage expected = Expected(w.State(), 0.0, w.View().size());
    QCOMPARE(w.View().BackBuffer(), expected);
    QCOMPARE(w.View().grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
  }

  // The first Esc stops the growing picture and keeps what it drew; the second ends the window.
  void escStopsAGrowingPictureThenCloses() {
    Window w;
    QVERIFY(w.ready);
    w.State().Display.WaitingPeriod = 5.0;
    w.State().Display.ColorE = 0x00800080;
    const int64_t pushes = w.View().PartialPushes();
    w.dialog.RequestRepaint();
    QVERIFY(QTest::qWaitFor([&] { return w.View().PartialPushes() > pushes; }, 10000));
    QSignalSpy finished(&w.dialog, &QDialog::finished);
    QTest::keyClick(&w.dialog, Qt::Key_Escape);
    QVERIFY(w.Settle(1000));
    QVERIFY(w.dialog.isVisible());
    QCOMPARE(finished.count(), 0);
    const QImage partial = w.View().BackBuffer();
    QVERIFY(partial != Expected(w.State(), 0.0, w.View().size()));
    QVERIFY(partial != QImage());
    QTest::keyClick(&w.dialog, Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
  }

  // A stopped picture says so in the caption band, and F5 draws it whole; the whole picture
  // has nothing in that part of the band.
  void f5DrawsAStoppedPictureAgain() {
    Window w;
    QVERIFY(w.ready);
    QVERIFY(!w.View().ShowsStoppedPicture());
    const uint32_t ink = w.State().Display.ColorLegend;
    // Below the two caption lines, under the cross-section.
    auto notePixels = [&] {
      const kalvor::ViewLayout& v = w.State().Layout;
      const int top = v.ViewXZ.Top + 2 * kalvor::MeasurePictureText("H-Feldlinien").Height + 4;
      const QImage image = w.View().BackBuffer();
      int count = 0;
      for (int y = top; y < v.ViewXZ.Bottom; ++y)
        for (int x = v.ViewXY.Left; x < v.ViewXY.Right; ++x) count += image.pixel(x, y) == kalvor::ToQColor(ink).rgb();
      return count;
    };
    QCOMPARE(notePixels(), 0);
    w.State().Display.WaitingPeriod = 5.0;
    const int64_t pushes = w.View().PartialPushes();
    w.dialog.RequestRepaint();
    QVERIFY(QTest::qWaitFor([&] { return w.View().PartialPushes() > pushes; }, 10000));
    QTest::keyClick(&w.dialog, Qt::Key_Escape);
    QVERIFY(w.Settle(1000));
    QVERIFY(w.dialog.isVisible());
    QVERIFY(w.View().ShowsStoppedPicture());
    QVERIFY(notePixels() > 20);

    QAction* redraw = w.dialog.CommandAction(kalvor::CmdRedraw);
    QVERIFY(redraw);
    QCOMPARE(redraw->shortcut(), QKeySequence(Qt::Key_F5));
    w.State().Display.WaitingPeriod = 0.0;
    QTest::keyClick(&w.dialog, Qt::Key_F5);
    QVERIFY(w.View().PassPending());
    QVERIFY(w.Settle());
    QVERIFY(!w.View().ShowsStoppedPicture());
    QCOMPARE(w.View().BackBuffer(), Expected(w.State(), 0.0, w.View().size()));
  }

  // Holding a button and moving drags the cut by the click rules; the picture follows.
  void dragMovesTheCut() {
    Window w;
    QVERIFY(w.ready);
    const kalvor::PixelRect side = w.State().Layout.ViewYZ;
    QWidget* view = &w.View();
    const QPoint start(side.Left + 10, (side.Top + side.Bottom) / 2);
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    double previous = w.State().Cuts.IntersectionZ;
    for (int step = 1; step <= 5; ++step) {
      SendMouse(view, QEvent::MouseMove, start + QPoint(20 * step, 0), Qt::NoButton, Qt::LeftButton);
      QVERIFY(w.State().Cuts.IntersectionZ > previous);
      previous = w.State().Cuts.IntersectionZ;
    }
    SendMouse(view, QEvent::MouseButtonRelease, start + QPoint(100, 0), Qt::LeftButton, Qt::NoButton);
    // Moves after the release change nothing.
    SendMouse(view, QEvent::MouseMove, start + QPoint(150, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w.State().Cuts.IntersectionZ, previous);
    QVERIFY(w.Settle());
    QCOMPARE(w.View().BackBuffer(), Expected(w.State(), 0.0, w.View().size()));
  }
};

KALVOR_QTEST_MAIN(AnimationTest)
#include "test_animation.moc"
