// Export, copy, print and print preview of the window's picture, through the fake dialogs.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include <sys/resource.h>

#include "model/derivation.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"
#include "ui/picture_export_commands.h"
#include "ui/picture_view.h"

using kalvor::CMainDialog;
using kalvor::ExportFormat;
using kalvor::test::FakeUiServices;

namespace {

// A shown window with the waveguide selected and a picture area of exactly client.
struct Window {
  // Must come before the dialog, which keeps using it until its own destruction.
  FakeUiServices services;
  CMainDialog dialog{services};

  explicit Window(QSize client = QSize(600, 400), void (*edit)(kalvor::SimulationState&) = nullptr) {
    dialog.State().Guide.Type = 1;
    if (edit) {
      edit(dialog.State());
      (void)kalvor::DeriveFromKz(dialog.State());
    }
    dialog.show();
    dialog.resize(dialog.size() + client - dialog.View().size());
    ready = QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitFor([&] { return dialog.View().size() == client; }) &&
            QTest::qWaitFor([&] { return !dialog.View().PassPending(); }, 60000);
  }
  kalvor::PictureExportCommands& Commands() { return dialog.ExportCommands(); }
  // Triggers an output and waits until it has ended.
  bool RunOutput(QAction* action) {
    action->trigger();
    return Done();
  }
  bool Done() {
    return QTest::qWaitFor([&] { return !Commands().Busy(); }, 120000);
  }
  bool ready = false;
};

// The issue's state: a hundred side-view lines of each field at kz = 1e6, every one within
// the dialogs' ranges; its SVG runs to a gigabyte before any removal of overdraw.
void ManySideLines(kalvor::SimulationState& s) {
  s.Display.LineNumberEyz = s.Display.LineNumberHyz = 100;
  s.Guide.kz = 1e6;
}

// The longest time the event loop went without running a 10 ms timer while it was watched.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.restart());
    });
    clock_.start();
    timer_.start();
  }
  qint64 LongestGap() {
    longest_ = std::max(longest_, clock_.elapsed());
    return longest_;
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

// Peak resident memory of this process. Units: MB
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// A file that cannot be opened reads as empty, so the checks on its beginning or content fail
// instead of needing a check of their own.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program that is missing, takes over a minute or ends with an error gives a text with "failed"
// in it. Checks for expected content then fail and print it; a check that something is absent must
// look for "failed" as well.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class PictureExportTest : public QObject {
  Q_OBJECT

 private slots:
  void menuEntriesAndShortcuts() {
    FakeUiServices services;
    CMainDialog dialog(services);
    QAction* edit = dialog.MenuBar()->actions().value(1);
    QVERIFY(edit && edit->menu());
    QCOMPARE(edit->text(), QStringLiteral("&Bearbeiten"));
    QCOMPARE(edit->menu()->actions(), (QList<QAction*>{dialog.ExportCommands().CopyAction()}));
    QCOMPARE(dialog.ExportCommands().CopyAction()->text(), QStringLiteral("&Bild kopieren"));
    QCOMPARE(dialog.ExportCommands().CopyAction()->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(dialog.ExportCommands().PrintAction()->shortcut(), QKeySequence(QKeySequence::Print));
  }

  // The file's extension decides the format; without a known one the filter's is added.
  void exportWritesTheChosenFormatAtTheWindowsSize() {
    Window window;
    QVERIFY(window.ready);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const struct {
      const char* name;
      ExportFormat filter;
      const char* written;
      QByteArray start;
    } cases[] = {
        {"a.png", ExportFormat::Png, "a.png", QByteArray("\x89PNG", 4)},
        {"b.svg", ExportFormat::Png, "b.svg", "<?xml"},
        {"c.SVGZ", ExportFormat::Pdf, "c.SVGZ", QByteArray("\x1f\x8b", 2)},
        {"d", ExportFormat::Pdf, "d.pdf", "%PDF-"},
        {"e.jpg", ExportFormat::Svg, "e.jpg.svg", "<?xml"},
    };
    for (const auto& c : cases) {
      window.services.ExportAnswers.push_back(FakeUiServices::ExportChoice{dir.filePath(c.name), c.filter});
      QVERIFY(window.RunOutput(window.Commands().ExportAction()));
      const QByteArray bytes = ReadAll(dir.filePath(c.written));
      QVERIFY2(bytes.startsWith(c.start), c.name);
    }
    QCOMPARE(window.services.ExportRequests.size(), size_t{5});
    QVERIFY(window.services.Messages.empty());

    // The PNG is the window's picture, pixel for pixel; the SVG names the same size.
    const QImage png(dir.filePath(QStringLiteral("a.png")));
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
             window.dialog.View().BackBuffer().convertToFormat(QImage::Format_RGB32));
    QVERIFY(ReadAll(dir.filePath(QStringLiteral("b.svg"))).contains(R"(width="600px" height="400px")"));
    const QString info = Run(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("d.pdf"))});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+600 x 400 pts"))), qPrintable(info));
  }

  void exportThatCannotBeWrittenSaysSoAndKeepsTheOldFile() {
    Window window;
    QVERIFY(window.ready);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.svg")));
    const QString missing = dir.filePath(QStringLiteral("no/such/place.pdf"));
    window.services.ExportAnswers.push_back(
        FakeUiServices::ExportChoice{dir.filePath("folder.svg"), ExportFormat::Svg});
    window.services.ExportAnswers.push_back(FakeUiServices::ExportChoice{missing, ExportFormat::Pdf});
    window.services.ExportAnswers.push_back(std::nullopt);  // Cancel: nothing at all
    for (int i = 0; i < 3; ++i) QVERIFY(window.RunOutput(window.Commands().ExportAction()));
    QCOMPARE(window.services.MessageTexts(),
             (std::vector<QString>{QStringLiteral("Error opening file:") + dir.filePath("folder.svg"),
                                   QStringLiteral("Error opening file:") + missing}));
    QVERIFY(QFileInfo(dir.filePath("folder.svg")).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("folder.svg")});
  }

  void ctrlCPutsImageAndSvgOnTheClipboard() {
    Window window;
    QVERIFY(window.ready);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window.dialog, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(window.Commands().Busy());
    QVERIFY(window.Done());
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasImage());
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
             window.dialog.View().BackBuffer().convertToFormat(QImage::Format_RGB32));
    const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains(R"(width="600px" height="400px")"));
  }

  // Printed into a PDF: one page, the picture's texts as text, the guide data as footer.
  void printPutsThePictureAndTheGuideDataOnOnePage() {
    Window window;
    QVERIFY(window.ready);
    QTemporaryDir dir;
    window.Commands().PrintAction()->trigger();  // Cancel: nothing printed
    QCOMPARE(window.services.PrinterRequests, 1);
    QVERIFY(!window.Commands().Busy());

    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    window.services.PrintToPdf = pdf;
    QVERIFY(window.RunOutput(window.Commands().PrintAction()));
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("H-Feldlinien")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("TE(1,1)")) && text.contains(QStringLiteral("a = 15 mm")) &&
                 text.contains(QStringLiteral("kz = 500 rad/m")),
             qPrintable(text));
    // Without a waveguide: the empty picture and no guide data.
    window.dialog.State().Guide.Type = 0;
    window.services.PrintToPdf = dir.filePath(QStringLiteral("empty.pdf"));
    QVERIFY(window.RunOutput(window.Commands().PrintAction()));
    const QString empty = Run(QStringLiteral("pdftotext"), {window.services.PrintToPdf, QStringLiteral("-")});
    QVERIFY2(!empty.contains(QStringLiteral("TE(1,1)")) && !empty.contains(QStringLiteral("failed")),
             qPrintable(empty));
    QCOMPARE(kalvor::GuideDataLine(window.dialog.State()).left(7), QStringLiteral("TE(1,1)"));
    // Each page went through a draft beside its file, which is gone.
    QCOMPARE(FilesIn(dir.path()), (QStringList{QStringLiteral("empty.pdf"), QStringLiteral("print.pdf")}));
  }

  // The preview shows one page: the image of the printed page, drawn beforehand on the worker
  // at 200 dpi, picture and footer in it.
  void previewShowsTheImageOfThePrintedPage() {
    Window window;
    QVERIFY(window.ready);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    window.services.PrintToPdf = pdf;
    QVERIFY(window.RunOutput(window.Commands().PreviewAction()));
    QCOMPARE(window.services.PreviewRequests, 1);
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QCOMPARE(Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))}),
             QString());
    const QImage page(dir.filePath(QStringLiteral("page-000.png")));
    // A4 across, less the printer's margins, at 200 dpi: more than 2000 pixels wide.
    QVERIFY2(page.width() > 2000 && page.width() > page.height(), qPrintable(QString::number(page.width())));
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int64_t inked = 0;
    for (int y = 0; y < rgb.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      for (int x = 0; x < rgb.width(); ++x) inked += qGray(row[x]) < 128;
    }
    QVERIFY2(inked > 20000, qPrintable(QString::number(inked)));
    QCOMPARE(FilesIn(dir.path()).size(), 2);
  }

  // The state that froze the window for up to 100 s: copy, export and the preview's page are
  // drawn on the worker while a 10 ms timer keeps running, in bounded memory.
  void heavyOutputsLeaveTheWindowAnswering() {
    Window window(QSize(1500, 950), ManySideLines);
    QVERIFY(window.ready);
    QTemporaryDir dir;
    QGuiApplication::clipboard()->clear();
    LoopWatch watch;

    QTest::keyClick(&window.dialog, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(window.Done());
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasImage());
    QCOMPARE(qvariant_cast<QImage>(mime->imageData()).size(), QSize(1500, 950));
    // The SVG only while it stays within its share; a cut-off SVG is never offered.
    const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.size() <= static_cast<qsizetype>(kalvor::MaxClipboardSvgBytes));
    QVERIFY(svg.isEmpty() || svg.trimmed().endsWith("</svg>"));

    window.services.ExportAnswers.push_back(
        FakeUiServices::ExportChoice{dir.filePath(QStringLiteral("heavy.png")), ExportFormat::Png});
    QVERIFY(window.RunOutput(window.Commands().ExportAction()));
    QVERIFY(ReadAll(dir.filePath(QStringLiteral("heavy.png"))).startsWith("\x89PNG"));

    QVERIFY(window.RunOutput(window.Commands().PreviewAction()));
    QCOMPARE(window.services.PreviewRequests, 1);

    qInfo("longest wait of the event loop %lld ms, peak memory %.0f MB", static_cast<long long>(watch.LongestGap()),
          PeakMegabytes());
#ifndef __SANITIZE_THREAD__  // ThreadSanitizer slows every thread and multiplies memory
    QVERIFY2(watch.LongestGap() < 100, qPrintable(QString::number(watch.LongestGap())));
    QVERIFY2(PeakMegabytes() < 300, qPrintable(QString::number(PeakMegabytes())));
#endif
  }

  // A window closed and destroyed while an export runs stops its worker and waits for it: no
  // file, no temporary file, and nothing of the window is touched afterwards.
  void closingTheWindowStopsTheOutput() {
    QTemporaryDir dir;
    {
      auto window = std::make_unique<Window>(QSize(1500, 950), ManySideLines);
      QVERIFY(window->ready);
      window->services.ExportAnswers.push_back(
          FakeUiServices::ExportChoice{dir.filePath(QStringLiteral("heavy.svg")), ExportFormat::Svg});
      window->Commands().ExportAction()->trigger();
      QVERIFY(window->Commands().Busy());
      window->dialog.close();
    }
    QTest::qWait(50);  // the worker's late call, had it been queued, would run here
    QCOMPARE(FilesIn(dir.path()), QStringList());
  }

  // Cancel in the progress dialog, or Esc in the window before it shows: the export leaves no
  // file and no temporary file, the copy leaves the clipboard as it was, and the window stays.
  void cancelLeavesNothingBehind() {
    Window window(QSize(1500, 950), ManySideLines);
    QVERIFY(window.ready);
    QTemporaryDir dir;
    window.services.ExportAnswers.push_back(
        FakeUiServices::ExportChoice{dir.filePath(QStringLiteral("heavy.svg")), ExportFormat::Svg});
    window.Commands().ExportAction()->trigger();
    // Shown at once rather than after its delay, so that the cancel comes while the pass runs.
    QVERIFY(window.Commands().Progress());
    window.Commands().Progress()->show();
    QTest::keyClick(window.Commands().Progress(), Qt::Key_Escape);
    QVERIFY(window.Done());
    QCOMPARE(FilesIn(dir.path()), QStringList());
    QVERIFY(window.services.Messages.empty());

    auto* before = new QMimeData;
    before->setText(QStringLiteral("before"));
    QGuiApplication::clipboard()->setMimeData(before);
    window.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.dialog));
    QTest::keyClick(&window.dialog, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(window.Commands().Busy());
    QTest::keyClick(&window.dialog, Qt::Key_Escape);
    QVERIFY(window.Done());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(window.dialog.isVisible());

    // A print into a file that is cancelled keeps the old file and leaves no draft.
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    {
      QFile old(printed);
      QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    window.services.PrintToPdf = printed;
    window.Commands().PrintAction()->trigger();
    // Shown at once rather than after its delay, so that the cancel comes while the pass runs.
    QVERIFY(window.Commands().Progress());
    window.Commands().Progress()->show();
    QTest::mouseClick(window.Commands().Progress()->findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(window.Done());
    QCOMPARE(ReadAll(printed), QByteArray("old"));
    QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("printed.pdf")});
    QVERIFY(QFile::remove(printed));

    // The next output runs as usual.
    window.services.ExportAnswers.push_back(
        FakeUiServices::ExportChoice{dir.filePath(QStringLiteral("after.png")), ExportFormat::Png});
    QVERIFY(window.RunOutput(window.Commands().ExportAction()));
    QCOMPARE(FilesIn(dir.path()), QStringList{QStringLiteral("after.png")});
  }
};

KALVOR_QTEST_MAIN(PictureExportTest)
#include "test_picture_export.moc"
