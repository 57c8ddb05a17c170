// The finish of the desktop window: unambiguous mode names, the guide without a single-mode
// band, the spectrum's title and axis at several widths and its place on the screen, and the
// print footer in the program's language.
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "i18n/language.h"
#include "model/readouts.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/main_dialog.h"
#include "ui/picture_export_commands.h"

using kalvor::CMainDialog;
using kalvor::Language;
using kalvor::ReadoutPanel;
using kalvor::test::FakeUiServices;

namespace {

struct LanguageScope {
  explicit LanguageScope(Language language) { kalvor::InstallLanguage(*QCoreApplication::instance(), language); }
  ~LanguageScope() { kalvor::InstallLanguage(*QCoreApplication::instance(), Language::German); }
};

// A main window on the rectangular waveguide, not shown.
struct Window {
  FakeUiServices services;
  CMainDialog dialog{services};
  Window() {
    dialog.State().Guide.Type = 1;
    dialog.Readouts().Refresh();
  }
  kalvor::ModeSpectrum* OpenSpectrum() {
    dialog.SpectrumAction()->trigger();
    return dialog.Spectrum();
  }
};

}  // namespace

class DesktopFinishTest : public QObject {
  Q_OBJECT

 private slots:
  // Two-digit indices must not run together: TE(12,1) and TE(1,21) once both read "TE121".
  void modeNamesKeepTheIndicesApart() {
    struct Case {
      int32_t waveType, m, n;
      const char* name;
    };
    Window w;
    kalvor::GuideParams& g = w.dialog.State().Guide;
    g.a = 0.2;  // large enough for TE(12,1) and TE(1,21) to propagate at kz 500
    g.b = 0.2;
    for (const Case& c : {Case{0, 12, 1, "TE(12,1)"}, Case{0, 1, 21, "TE(1,21)"}, Case{1, 10, 10, "TM(10,10)"},
                          Case{0, 1, 0, "TE(1,0)"}}) {
      g.WaveType = c.waveType;
      g.m = c.m;
      g.n = c.n;
      w.dialog.Readouts().Refresh();
      QCOMPARE(w.dialog.Readouts().ValueText(ReadoutPanel::RowMode), QString::fromLatin1(c.name));
      QVERIFY2(kalvor::GuideDataLine(w.dialog.State()).startsWith(QString::fromLatin1(c.name) + QLatin1Char(' ')),
               qPrintable(kalvor::GuideDataLine(w.dialog.State())));
    }
    // The spectrum's labels and tips: the guide's tenth-lowest mode of a 15 × 10 mm guide is TE(1,2).
    g = kalvor::MakeDefaultState().Guide;
    g.Type = 1;
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    const kalvor::GuideMode& te12 = spectrum->Modes().at(9);
    QCOMPARE(QString::fromStdString(te12.Label()), QStringLiteral("TE12"));
    QVERIFY(spectrum->ToolTipText(te12).startsWith(QStringLiteral("TE(1,2): ")));
  }

  // With no waveguide simulated the panel shows no numbers, not those of the last guide.
  void panelWithoutAWaveguide() {
    Window w;
    w.dialog.State().Guide.Type = 0;
    w.dialog.Readouts().Refresh();
    QCOMPARE(w.dialog.Readouts().ValueText(ReadoutPanel::RowMode), QStringLiteral("keine Leitung"));
    for (int row = ReadoutPanel::RowFrequency; row < ReadoutPanel::RowCount; ++row) {
      QCOMPARE(w.dialog.Readouts().ValueText(static_cast<ReadoutPanel::Row>(row)), QString::fromUtf8("–"));
    }
    QCOMPARE(w.dialog.Readouts().BandNote(), QString());
  }

  // A square guide: TE(1,0) and TE(0,1) share their cut-off, so there is no band to give.
  void squareGuideHasNoSingleModeBand() {
    Window w;
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    kalvor::GuideParams& g = w.dialog.State().Guide;
    const QString note = QStringLiteral("kein Einmodenbereich: TE(1,0) und TE(0,1) entartet");
    QCOMPARE(w.dialog.Readouts().BandNote(), QString());
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    QCOMPARE(spectrum->BandNoteText(), QString());
    g.b = g.a;
    w.dialog.RequestRepaint();
    QCOMPARE(w.dialog.Readouts().ValueText(ReadoutPanel::RowSingleModeBand), QString::fromUtf8("–"));
    QCOMPARE(w.dialog.Readouts().BandNote(), note);
    QCOMPARE(spectrum->BandNoteText(), note);
    // Just off square, the band is there again, however narrow.
    g.b = g.a * (1 - 1e-6);
    w.dialog.RequestRepaint();
    QCOMPARE(w.dialog.Readouts().BandNote(), QString());
    QVERIFY(w.dialog.Readouts().ValueText(ReadoutPanel::RowSingleModeBand).contains(QString::fromUtf8(" – ")));
  }

  // The title names what the axis shows; the captions stay apart from each other and from the
  // unit, inside the window, at any width, also where the numbers have three digits.
  void spectrumTitleAndTicks_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("width");
    for (const int width : {300, 640, 1500}) {
      QTest::addRow("15mm_%d", width) << 0.015 << width;
      QTest::addRow("1mm_%d", width) << 0.001 << width;
    }
  }
  void spectrumTitleAndTicks() {
    QFETCH(double, a);
    QFETCH(int, width);
    Window w;
    w.dialog.State().Guide.a = a;
    w.dialog.State().Guide.b = a * 2 / 3;
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    spectrum->resize(width, 300);
    spectrum->Refresh();
    QCOMPARE(spectrum->width(), width);
    QCOMPARE(spectrum->TitleText(),
             QStringLiteral("Moden bis %1 GHz, a × b = %2 × %3 mm")
                 .arg(QString::fromStdString(kalvor::FormatSignificant(spectrum->AxisMaximum() / 1e9)),
                      QString::fromStdString(kalvor::FormatSignificant(a * 1e3)),
                      QString::fromStdString(kalvor::FormatSignificant(a * 2 / 3 * 1e3))));
    const std::vector<QRect>& ticks = spectrum->TickBoxes();
    QVERIFY2(ticks.size() >= 2, qPrintable(QString::number(ticks.size())));
    const QRect unit = spectrum->UnitBox();
    QVERIFY(unit.left() >= 0 && unit.right() < width);
    for (size_t i = 0; i < ticks.size(); ++i) {
      QVERIFY(ticks[i].left() >= 0);
      QVERIFY2(ticks[i].right() < unit.left(), qPrintable(QStringLiteral("tick %1").arg(i)));
      if (i > 0) QVERIFY2(ticks[i - 1].right() < ticks[i].left(), qPrintable(QStringLiteral("tick %1").arg(i)));
    }
  }

  // The spectrum opens inside the available area of the main window's screen, also when the
  // main window stands at the screen's edge.
  void spectrumOpensOnTheMainWindowsScreen() {
    Window w;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    w.dialog.move(available.right() - w.dialog.frameGeometry().width() / 3, available.bottom() - 40);
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum && QTest::qWaitForWindowExposed(spectrum));
    QCOMPARE(spectrum->screen(), w.dialog.screen());
    QVERIFY2(available.contains(spectrum->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                      .arg(spectrum->x())
                                                                      .arg(spectrum->y())
                                                                      .arg(spectrum->width())
                                                                      .arg(spectrum->height())
                                                                      .arg(available.width())
                                                                      .arg(available.height())));
  }

  // The footer's numbers follow the program's language, and it names the frequency.
  void footerNumbersInTheProgramsLanguage() {
    Window w;
    {
      LanguageScope english(Language::English);
      const QString line = kalvor::GuideDataLine(w.dialog.State());
      QVERIFY2(line.contains(QStringLiteral("f = 29.89 GHz")) && line.contains(QStringLiteral("λ0 = 10.03 mm")) &&
                   !line.mid(8).contains(QRegularExpression(QStringLiteral("\\d,\\d"))) &&
                   line.startsWith(QStringLiteral("TE(1,1) ")),
               qPrintable(line));
    }
    const QString german = kalvor::GuideDataLine(w.dialog.State());
    QVERIFY2(german.contains(QStringLiteral("f = 29,89 GHz")) && german.contains(QStringLiteral("λ0 = 10,03 mm")),
             qPrintable(german));
  }
};

KALVOR_QTEST_MAIN(DesktopFinishTest)
#include "test_desktop_finish.moc"
