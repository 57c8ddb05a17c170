// The main window: menu 130, the commands and their repaints, the mouse, the file commands
// through the fake file dialogs, and the picture compared pixel by pixel with kalvor-render.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>

#include "picture/drawing.h"
#include "picture/layout.h"
#include "support/fake_ui_services.h"
#include "support/on_next_modal.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"
#include "ui/ui_services.h"
#include "ui/waveguide_app.h"

using kalvor::CMainDialog;
using kalvor::test::FakeUiServices;
using kalvor::test::OnNextModal;

namespace {

// Records and closes every modal dialog that opens while it lives, so that a dialog that
// should not appear fails the test instead of hanging it.
class ModalGuard {
 public:
  ModalGuard() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        titles_ << modal->windowTitle();
        modal->reject();
      }
    });
    timer_.start(5);
  }
  const QStringList& Titles() const { return titles_; }

 private:
  QTimer timer_;
  QStringList titles_;
};

// A shown main window whose picture area has exactly the given size.
struct Window {
  FakeUiServices services;
  CMainDialog dialog{services};

  explicit Window(QSize client = QSize(640, 420)) {
    dialog.show();
    dialog.resize(dialog.size() + client - dialog.View().size());
    const bool exposed = QTest::qWaitForWindowExposed(&dialog);
    ready = exposed && QTest::qWaitFor([&] { return dialog.View().size() == client; }) && Settle();
  }
  // Waits until no requested pass is left.
  bool Settle() {
    return QTest::qWaitFor([&] { return !dialog.View().PassPending(); });
  }
  bool ready = false;
  int64_t Repaints() { return dialog.View().RepaintRequests(); }
  bool SelectWaveguide() {
    OnNextModal([](QDialog* d) {
      auto* lineType = qobject_cast<kalvor::CLineTypeDialog*>(d);
      lineType->RectangularWaveguideButton()->click();
      lineType->OkButton()->click();
    });
    dialog.RunCommand(kalvor::CmdLineType);
    return Settle() && dialog.State().Guide.Type == 1;
  }
};

QString TextOf(QAction* action) {
  return action ? action->text() : QStringLiteral("<none>");
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void menuTexts() {
    FakeUiServices services;
    CMainDialog dialog(services);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor"));
    QStringList menus;
    for (QAction* menu : dialog.MenuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, (QStringList{"&Datei", "&Bearbeiten", "&Leitung", "&Anzeige", "&Sprache / Language", "&Hilfe"}));
    QStringList datei;
    for (QAction* a : dialog.MenuBar()->actions()[0]->menu()->actions()) {
      datei << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    QCOMPARE(datei, (QStringList{"Datei &laden", "Datei &speichern", "Lin&k kopieren", "Seiten&adresse für Links…",
                                 "&Zuletzt geöffnet", "-", "Bild &exportieren…", "&Drucken…", "Druck&vorschau…", "-",
                                 "&Beenden"}));
    QCOMPARE(TextOf(dialog.CommandAction(32771)), QStringLiteral("Leitungs&art"));
    QCOMPARE(TextOf(dialog.CommandAction(32774)), QStringLiteral("Leitungs- und Wellen&daten"));
    QCOMPARE(TextOf(dialog.CommandAction(32772)), QStringLiteral("&Einstellungen"));
    QCOMPARE(TextOf(dialog.CommandAction(32776)), QStringLiteral("Er&weitert"));
    QCOMPARE(TextOf(dialog.CommandAction(32775)), QStringLiteral("&Info"));
    QCOMPARE(TextOf(dialog.CommandAction(32777)), QStringLiteral("Datei &laden"));
    QCOMPARE(TextOf(dialog.CommandAction(32778)), QStringLiteral("Datei &speichern"));
    QCOMPARE(TextOf(dialog.CommandAction(32773)), QStringLiteral("&Beenden"));
    // The shortcuts, which the menu shows beside the texts.
    QCOMPARE(dialog.CommandAction(32777)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(dialog.CommandAction(32778)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(dialog.CommandAction(32773)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QVERIFY(!dialog.windowIcon().isNull());
  }

  void standardDialogsSpeakGerman() {
    QVERIFY(kalvor::InstallGermanQtTranslations(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
  }

  // The acceptance test of the window: its picture is the render tool's, pixel for pixel.
  void pictureIsIdenticalToTheRenderTool() {
    Window w(QSize(700, 460));
    QVERIFY(w.SelectWaveguide());
    const QImage buffer = w.dialog.View().BackBuffer().convertToFormat(QImage::Format_RGB32);
    const QImage shown = w.dialog.View().grab().toImage().convertToFormat(QImage::Format_RGB32);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString png = directory.filePath(QStringLiteral("render.png"));
    QProcess render;
    render.start(QStringLiteral(KALVOR_RENDER_PATH),
                 {QStringLiteral("--size"), QStringLiteral("700x460"), QStringLiteral("--png"), png});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    const QImage expected = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), QSize(700, 460));
    QCOMPARE(buffer.size(), expected.size());
    QVERIFY(buffer == expected);
    QVERIFY(shown == expected);
    // Not a blank picture: both field colours appear in it.
    bool red = false;
    bool blue = false;
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        const QRgb p = expected.pixel(x, y);
        red = red || (qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120);
        blue = blue || (qBlue(p) > 200 && qRed(p) < 120 && qGreen(p) < 120);
      }
    }
    QVERIFY(red && blue);
  }

  void firstPaintsShowOnlyTheBackground() {
    Window w;
    QVERIFY(w.ready);
    const QImage buffer = w.dialog.View().BackBuffer();
    QCOMPARE(buffer.size(), QSize(640, 420));
    for (int y = 0; y < buffer.height(); y += 7) {
      for (int x = 0; x < buffer.width(); x += 7) QCOMPARE(buffer.pixel(x, y), qRgb(255, 255, 255));
    }
  }

  void exposesOnlyCopyTheBuffer() {
    Window w;
    QVERIFY(w.ready);
    const int64_t passes = w.dialog.View().PassesRun();
    w.dialog.View().repaint();
    w.dialog.View().grab();
    QCOMPARE(w.dialog.View().PassesRun(), passes);
    // A resize is a repaint request.
    const int64_t requests = w.Repaints();
    w.dialog.resize(w.dialog.size() + QSize(20, 10));
    QTRY_VERIFY(w.Repaints() > requests);
    QVERIFY(w.Settle());
    QCOMPARE(w.dialog.View().BackBuffer().size(), w.dialog.View().size());
  }

  void mouseMovesCutsOnlyAfterTheFirstPass() {
    Window w;
    QVERIFY(w.ready);
    kalvor::SimulationState& s = w.dialog.State();
    const int64_t before = w.Repaints();
    QTest::mouseClick(&w.dialog.View(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    QTest::mouseClick(&w.dialog.View(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(s.Cuts.IntersectionX, -1.0);
    QCOMPARE(s.Cuts.IntersectionZ, -1.0);
    QCOMPARE(w.Repaints(), before);

    QVERIFY(w.SelectWaveguide());
    const kalvor::PixelRect yz = s.Layout.ViewYZ;
    const int64_t placed = w.Repaints();
    QTest::mouseClick(&w.dialog.View(), Qt::LeftButton, Qt::NoModifier, QPoint(yz.Left + 10, yz.Top + 5));
    QCOMPARE(s.Cuts.IntersectionZ, 10 / s.Layout.Scale);
    QCOMPARE(w.Repaints(), placed + 1);
    QTest::mouseClick(&w.dialog.View(), Qt::RightButton, Qt::NoModifier, QPoint(yz.Left + 10, yz.Top + 5));
    QCOMPARE(s.Cuts.IntersectionY, 5 / s.Layout.Scale);
    QCOMPARE(w.Repaints(), placed + 2);
    // Outside every view: nothing.
    QTest::mouseClick(&w.dialog.View(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    QCOMPARE(w.Repaints(), placed + 2);
  }

  void guideDataIsRefusedWithoutALineType() {
    Window w;
    QVERIFY(w.ready);
    ModalGuard guard;
    const int64_t before = w.Repaints();
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(w.services.Messages.size(), size_t{1});
    QCOMPARE(w.services.Messages[0].Caption, QStringLiteral("Error"));
    QCOMPARE(w.services.Messages[0].Text, QString::fromUtf8("Sie müssen zuerst ein Leiterart ausgewählt!"));
    QVERIFY(w.services.Messages[0].Icon == kalvor::MessageIcon::Warning);
    QVERIFY(guard.Titles().isEmpty());
    QCOMPARE(w.Repaints(), before);
    // A line type other than 0 and 1 (only from a file): nothing at all.
    w.dialog.State().Guide.Type = 2;
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(w.services.Messages.size(), size_t{1});
    QVERIFY(guard.Titles().isEmpty());
  }

  void dialogCommandsRepaintOnlyAfterOk() {
    Window w;
    QVERIFY(w.ready);
    int64_t before = w.Repaints();
    OnNextModal([](QDialog* d) { d->reject(); });
    w.dialog.RunCommand(kalvor::CmdLineType);
    QCOMPARE(w.Repaints(), before);
    QVERIFY(w.SelectWaveguide());
    QCOMPARE(w.dialog.State().Guide.Type, 1);
    QVERIFY(w.Repaints() > before);

    before = w.Repaints();
    OnNextModal([](QDialog* d) { d->reject(); });
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(w.Repaints(), before);

    OnNextModal([](QDialog* d) {
      auto* guide = qobject_cast<kalvor::CGuideDataDialog*>(d);
      guide->EditKz()->setText(QStringLiteral("600"));
      guide->OkButton()->click();
    });
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(w.dialog.State().Guide.kz, 600.0);
    QCOMPARE(w.Repaints(), before + 1);

    // The About box: caption, text, OK; no repaint.
    before = w.Repaints();
    QString title;
    QStringList texts;
    OnNextModal([&](QDialog* d) {
      title = d->windowTitle();
      for (QLabel* label : d->findChildren<QLabel*>()) texts << label->text();
      d->findChild<QPushButton*>()->click();
    });
    w.dialog.RunCommand(kalvor::CmdAbout);
    QCOMPARE(title, QString::fromUtf8("Info über Kalvor"));
    QVERIFY(texts.contains(QStringLiteral("Kalvor Version 1.05")));
    QCOMPARE(w.Repaints(), before);
  }

  // After OK the cuts beyond the new guide move to 0.75 of it; equal and unplaced ones stay.
  void acceptedGuideDataClampsTheCuts() {
    Window w;
    QVERIFY(w.ready);
    QVERIFY(w.SelectWaveguide());
    kalvor::SimulationState& s = w.dialog.State();
    s.Cuts = {0.012, 0.008, 0.0149};
    OnNextModal([](QDialog* d) {
      auto* guide = qobject_cast<kalvor::CGuideDataDialog*>(d);
      guide->EditA()->setText(QStringLiteral("0.01"));
      guide->EditB()->setText(QStringLiteral("0.008"));
      guide->OkButton()->click();
    });
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(s.Cuts.IntersectionX, 0.75 * 0.01);
    QCOMPARE(s.Cuts.IntersectionY, 0.008);
    QCOMPARE(s.Cuts.IntersectionZ, 0.0149);

    // A failed OK followed by Cancel clamps nothing.
    s.Cuts.IntersectionZ = 0.02;
    OnNextModal([](QDialog* d) {
      auto* guide = qobject_cast<kalvor::CGuideDataDialog*>(d);
      guide->EditM()->setText(QStringLiteral("0"));
      guide->OkButton()->click();
      d->reject();
    });
    w.dialog.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(s.Cuts.IntersectionZ, 0.02);
  }

  void fileCommands() {
    Window w;
    QVERIFY(w.ready);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    kalvor::SimulationState& s = w.dialog.State();

    // Cancelled dialogs: no effect, no message, no repaint; both offer "kalvor.kcf".
    int64_t before = w.Repaints();
    w.dialog.RunCommand(kalvor::CmdSaveFile);
    w.dialog.RunCommand(kalvor::CmdLoadFile);
    QCOMPARE(w.services.SaveRequests, std::vector<QString>{QStringLiteral("kalvor.kcf")});
    QCOMPARE(w.services.LoadRequests, std::vector<QString>{QStringLiteral("kalvor.kcf")});
    QVERIFY(w.services.Messages.empty());
    QCOMPARE(w.Repaints(), before);

    // Save, change, load back: the load repaints, the save does not.
    const QString path = directory.filePath(QString::fromUtf8("einstellungen ä.kcf"));
    s.Guide.m = 3;
    w.services.SaveAnswers.push_back(path);
    w.dialog.RunCommand(kalvor::CmdSaveFile);
    QVERIFY(QFile::exists(path));
    QCOMPARE(w.Repaints(), before);
    s.Guide.m = 1;
    w.services.LoadAnswers.push_back(path);
    w.dialog.RunCommand(kalvor::CmdLoadFile);
    QCOMPARE(s.Guide.m, 3);
    QCOMPARE(w.Repaints(), before + 1);
    QVERIFY(w.services.Messages.empty());

    // A file that cannot be opened: its message, no repaint.
    const QString missing = directory.filePath(QStringLiteral("missing.kcf"));
    w.services.LoadAnswers.push_back(missing);
    w.dialog.RunCommand(kalvor::CmdLoadFile);
    QCOMPARE(w.Repaints(), before + 1);
    QCOMPARE(w.services.MessageTexts(), std::vector<QString>{QStringLiteral("Error opening file:") + missing});
    QCOMPARE(w.services.Messages[0].Caption, QStringLiteral("Kalvor"));
    QVERIFY(w.services.Messages[0].Icon == kalvor::MessageIcon::None);

    // A wrong identification line: its message, and still a repaint.
    const QString wrong = directory.filePath(QStringLiteral("wrong.kcf"));
    QFile file(wrong);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Kalvor simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\nm=5\r\n");
    file.close();
    w.services.Messages.clear();
    w.services.LoadAnswers.push_back(wrong);
    w.dialog.RunCommand(kalvor::CmdLoadFile);
    QCOMPARE(w.services.MessageTexts(), std::vector<QString>{QStringLiteral("Error: wrong file!")});
    QCOMPARE(w.Repaints(), before + 2);
    QCOMPARE(s.Guide.m, 3);

    // Saving where no file can be made: its message.
    const QString nowhere = directory.filePath(QStringLiteral("no/such/folder/kalvor.kcf"));
    w.services.Messages.clear();
    w.services.SaveAnswers.push_back(nowhere);
    w.dialog.RunCommand(kalvor::CmdSaveFile);
    QCOMPARE(w.services.MessageTexts(), std::vector<QString>{QStringLiteral("Error opening file:") + nowhere});
    QCOMPARE(w.Repaints(), before + 2);

    // A FIFO without writer is refused at once instead of holding the window in open().
    const QString fifo = directory.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    w.services.Messages.clear();
    w.services.LoadAnswers.push_back(fifo);
    w.dialog.RunCommand(kalvor::CmdLoadFile);
    QCOMPARE(w.services.MessageTexts(), std::vector<QString>{QStringLiteral("Error opening file:") + fifo});
    QCOMPARE(w.Repaints(), before + 2);
  }

  // A message that repeats markup from a file shows it as the characters it is.
  void messageBoxShowsPlainText() {
    const QString text = QStringLiteral("Precision=<b>0</b><img src=x>: ungültiger Wert!");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    OnNextModal([&](QDialog* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      QVERIFY(box);
      format = box->textFormat();
      shown = box->text();
      box->accept();
    });
    kalvor::QtUiServices services;
    services.ShowMessage(nullptr, kalvor::ApplicationName, text, kalvor::MessageIcon::None);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
  }

  void windowEnds_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Beenden") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Esc") << 2;
    QTest::newRow("close box") << 3;
  }
  void windowEnds() {
    QFETCH(int, how);
    Window w;
    QVERIFY(w.ready);
    QSignalSpy finished(&w.dialog, &QDialog::finished);
    switch (how) {
      case 0:
        w.dialog.RunCommand(kalvor::CmdExit);
        break;
      case 1:
        QTest::keyClick(&w.dialog, Qt::Key_Return);
        break;
      case 2:
        QTest::keyClick(&w.dialog, Qt::Key_Escape);
        break;
      default:
        w.dialog.close();
        break;
    }
    QCOMPARE(finished.count(), 1);
    QVERIFY(!w.dialog.isVisible());
  }

  // With pauses, the partly drawn picture reaches the screen during the pass, at most about
  // every 30 ms, while the window keeps answering; no pause, no push.
  void pausedPassShowsTheLinesGrowing() {
    Window w(QSize(300, 280));
    QVERIFY(w.ready);
    kalvor::PictureView& view = w.dialog.View();
    const int32_t lines = 20;
    std::atomic<bool> paused{true};
    view.SetPicturePass([&](kalvor::Canvas& canvas, kalvor::SimulationState& state, kalvor::PixelRect client) {
      // A pass fills its whole area first, as the picture pass does: the view does not clear it.
      kalvor::FillBackground(canvas, state, client);
      kalvor::ScopedPen pen(canvas, kalvor::Pen{kalvor::PenStyle::Solid, 1, 0x000000FF});
      for (int32_t i = 0; i < lines; ++i) {
        canvas.MoveTo(10 + i, 10);
        canvas.LineTo(10 + i, 100);
        if (paused) kalvor::PaceDelay(canvas, state, 10.0);
      }
    });
    const int64_t pushes = view.PartialPushes();
    QElapsedTimer clock;
    clock.start();
    w.dialog.RequestRepaint();
    QImage shownAtFirstPush;
    QVERIFY(QTest::qWaitFor(
        [&] {
          if (shownAtFirstPush.isNull() && view.PartialPushes() > pushes) shownAtFirstPush = view.grab().toImage();
          return !view.PassPending();
        },
        10000));
    const int64_t elapsed = clock.elapsed();
    // 200 ms of pauses with a push allowed every 30 ms: at least four, and never two within
    // 30 ms, however long the pass took.
    QVERIFY(view.PartialPushes() - pushes >= 4);
    QVERIFY(view.PartialPushes() - pushes <= elapsed / 30);
    // What was shown is the picture as far as it had been drawn: some lines, not all.
    QVERIFY(!shownAtFirstPush.isNull());
    QCOMPARE(shownAtFirstPush.pixelColor(10, 50), QColor(Qt::red));
    QCOMPARE(shownAtFirstPush.pixelColor(10 + lines - 1, 50), QColor(Qt::white));
    QCOMPARE(view.BackBuffer().pixelColor(10 + lines - 1, 50), QColor(Qt::red));

    paused = false;
    const int64_t withoutPauses = view.PartialPushes();
    w.dialog.RequestRepaint();
    QVERIFY(w.Settle());
    QCOMPARE(view.PartialPushes(), withoutPauses);
  }
};

KALVOR_QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
