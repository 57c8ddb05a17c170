// State links in the window: "Link kopieren" puts the page address and the state's fragment on
// the clipboard, and a link named on the command line opens that state with the reader's
// messages in one box.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"
#include "ui/state_link_commands.h"
#include "ui/waveguide_app.h"

using kalvor::CMainDialog;
using kalvor::test::FakeUiServices;

// Checks state links in both directions, from a dialog's state to clipboard text and from a
// command-line argument back to a dialog's state. Qt Test runs the private slots one by one, and
// each that needs a window builds its own dialog on fake services, which record messages for the
// test to compare. The page address is stored outside the dialog, so it outlives one and has to be
// reset.
class TestStateLinks : public QObject {
  Q_OBJECT

 private slots:
  void copiesTheFragmentAfterThePageAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("copied");
    QTest::newRow("no address") << QString() << QStringLiteral("#Type=1&m=3");
    QTest::newRow("address") << QStringLiteral(" https://example.org/kalvor/ ")
                             << QStringLiteral("https://example.org/kalvor/#Type=1&m=3");
    // Only the part from # on is replaced: ?lang=en stays, while #m=9 gives way to #Type=1&m=3.
    QTest::newRow("old fragment dropped") << QStringLiteral("https://example.org/k/?lang=en#m=9")
                                          << QStringLiteral("https://example.org/k/?lang=en#Type=1&m=3");
  }
  void copiesTheFragmentAfterThePageAddress() {
    QFETCH(QString, address);
    QFETCH(QString, copied);
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.State().Guide.Type = 1;
    dialog.State().Guide.m = 3;
    kalvor::StorePageAddress(address);
    dialog.LinkCommands().CopyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), copied);
    // Clears the stored address so that it does not carry over into the next data row or test.
    kalvor::StorePageAddress(QString());
  }

  void opensALinkFromTheCommandLineWithOneMessage() {
    FakeUiServices services;
    CMainDialog dialog(services);
    dialog.State().Guide.kz = 321.0;  // a link starts from the start-up state
    const kalvor::StartOptions options =
        kalvor::ParseStartOptions({QStringLiteral("kalvor"), QStringLiteral("kalvor:#Type=1&m=2&Precision=0&x=1")});
    // Parsing accepts the link despite its two bad entries; those are reported when it is opened.
    QVERIFY(options.Error.isEmpty());
    kalvor::OpenStartFile(dialog, options);
    QCOMPARE(dialog.State().Guide.Type, 1);
    QCOMPARE(dialog.State().Guide.m, 2);
    // The link names no kz, so 500 instead of 321 shows that the earlier state was replaced, not
    // merged.
    QCOMPARE(dialog.State().Guide.kz, 500.0);
    QCOMPARE(dialog.State().Display.Precision, 2);
    QCOMPARE(services.MessageTexts().size(), size_t{1});
    QCOMPARE(services.MessageTexts()[0],
             QStringLiteral("Precision=0: ungültiger Wert!\nx=1: unbekannter Schlüssel!"));
  }

  void tellsLinksFromFiles() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("#odd=name"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(kalvor::IsStateLinkArgument(QStringLiteral("kalvor:#m=2")));
    QVERIFY(kalvor::IsStateLinkArgument(QStringLiteral("#m=2")));
    QVERIFY(!kalvor::IsStateLinkArgument(QStringLiteral("saved.kcf")));
    // The bare name is looked up relative to the current folder, where the existing file now
    // outweighs the leading #.
    QDir::setCurrent(folder.path());
    QVERIFY(!kalvor::IsStateLinkArgument(QStringLiteral("#odd=name")));
  }
};

KALVOR_QTEST_MAIN(TestStateLinks)
#include "test_state_links.moc"
