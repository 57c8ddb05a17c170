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
#include <QTest>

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
  FakeUiServices services;
  CMainDialog dialog{services};

  explicit Window(QSize client = QSize(600, 400)) {
    dialog.State().Guide.Type = 1;
    dialog.show();
    dialog.resize(dialog.size() + client - dialog.View().size());
    ready = QTest::qWaitForWindowExposed(&dialog) && QTest::qWaitFor([&] { return dialog.View().size() == client; }) &&
            QTest::qWaitFor([&] { return !dialog.View().PassPending(); });
  }
  kalvor::PictureExportCommands& Commands() { return dialog.ExportCommands(); }
  bool ready = false;
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
      window.Commands().ExportAction()->trigger();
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
    for (int i = 0; i < 3; ++i) window.Commands().ExportAction()->trigger();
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
  void printAndPreviewPutThePictureAndTheGuideDataOnOnePage() {
    Window window;
    QVERIFY(window.ready);
    QTemporaryDir dir;
    window.Commands().PrintAction()->trigger();  // Cancel: nothing printed
    QCOMPARE(window.services.PrinterRequests, 1);

    for (QAction* action : {window.Commands().PrintAction(), window.Commands().PreviewAction()}) {
      const QString pdf =
          dir.filePath(action->text().startsWith(QStringLiteral("Drucken")) ? "print.pdf" : "preview.pdf");
      window.services.PrintToPdf = pdf;
      action->trigger();
      const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
      QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
      const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
      QVERIFY2(text.contains(QStringLiteral("H-Feldlinien")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("TE(1,1)")) && text.contains(QStringLiteral("a = 15 mm")) &&
                   text.contains(QStringLiteral("kz = 500 rad/m")),
               qPrintable(text));
    }
    QCOMPARE(window.services.PreviewRequests, 1);
    // Without a waveguide: the empty picture and no guide data.
    window.dialog.State().Guide.Type = 0;
    window.services.PrintToPdf = dir.filePath(QStringLiteral("empty.pdf"));
    window.Commands().PrintAction()->trigger();
    const QString empty = Run(QStringLiteral("pdftotext"), {window.services.PrintToPdf, QStringLiteral("-")});
    QVERIFY2(!empty.contains(QStringLiteral("TE(1,1)")) && !empty.contains(QStringLiteral("failed")),
             qPrintable(empty));
    QCOMPARE(kalvor::GuideDataLine(window.dialog.State()).left(7), QStringLiteral("TE(1,1)"));
  }
};

KALVOR_QTEST_MAIN(PictureExportTest)
#include "test_picture_export.moc"
