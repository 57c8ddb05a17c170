// The finish of the desktop window: unambiguous mode names, the guide without a single-mode
// band, the spectrum's title and axis at several widths and its place on the screen, and the
// print footer in the program's language.
#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "canvas_qt/qt_canvas.h"
#include "i18n/language.h"
#include "model/readouts.h"
#include "picture/picture_pass.h"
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

// Draws every text in a box grown away from its alignment, so that nothing clips it while it
// stands where it would stand in its own box.
class UnclippedTextCanvas : public kalvor::QtCanvas {
 public:
  using QtCanvas::QtCanvas;
  void DrawText(std::string_view text, const kalvor::PixelRect& rect, uint32_t flags) override {
    constexpr int32_t d = 300;
    kalvor::PixelRect r = rect;
    if (flags & kalvor::TextRight) {
      r.Left -= d;
    } else if (flags & kalvor::TextCenter) {
      r.Left -= d;
      r.Right += d;
    } else {
      r.Right += d;
    }
    if (flags & kalvor::TextBottom) {
      r.Top -= d;
    } else if (flags & kalvor::TextVCenter) {
      r.Top -= d;
      r.Bottom += d;
    } else {
      r.Bottom += d;
    }
    QtCanvas::DrawText(text, r, flags);
  }
};

// Whether the picture of state at size draws every text whole: every pixel in a text's colour
// that the unclipped texts draw is drawn alike with the texts in their boxes. (A text's
// background may stand out of its box and cover lines; that is not a cut letter.)
bool TextsWhole(const kalvor::SimulationState& state, QSize size) {
  const kalvor::PictureTexts texts = kalvor::TranslatedPictureTexts();
  auto draw = [&](bool unclipped) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    kalvor::SimulationState copy = state;
    const kalvor::PixelRect client{0, 0, size.width(), size.height()};
    if (unclipped) {
      UnclippedTextCanvas canvas(painter);
      kalvor::PaintPicture(canvas, copy, client, texts);
    } else {
      kalvor::QtCanvas canvas(painter);
      kalvor::PaintPicture(canvas, copy, client, texts);
    }
    return image;
  };
  const QImage clipped = draw(false);
  const QImage unclipped = draw(true);
  const kalvor::DisplaySettings& d = state.Display;
  const QRgb inks[] = {kalvor::ToQColor(d.ColorLegend).rgb(), kalvor::ToQColor(d.ColorH).rgb(),
                       kalvor::ToQColor(d.ColorE).rgb()};
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QRgb pixel = unclipped.pixel(x, y);
      if (std::find(std::begin(inks), std::end(inks), pixel) != std::end(inks) && clipped.pixel(x, y) != pixel)
        return false;
    }
  }
  return true;
}

const QString GeometryKey = QStringLiteral("Window/Geometry");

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

  // At the smallest picture the window allows, the captions and axis letters are whole, for
  // guides of several shapes; a little lower or narrower, and some text is cut.
  void minimumSizeKeepsTheLegendWhole() {
    Window w;
    kalvor::GuideParams& g = w.dialog.State().Guide;
    struct Shape {
      double a, b, c;
    };
    for (const Shape& shape :
         {Shape{0.015, 0.01, 0.015}, Shape{0.02286, 0.01016, 0.1}, Shape{0.03, 0.005, 0.01}, Shape{0.01, 0.01, 0.01}}) {
      g.a = shape.a;
      g.b = shape.b;
      g.c = shape.c;
      const QSize minimum = w.dialog.View().MinimumPictureSize();
      QVERIFY2(TextsWhole(w.dialog.State(), minimum),
               qPrintable(QStringLiteral("%1x%2 for c = %3").arg(minimum.width()).arg(minimum.height()).arg(shape.c)));
    }
    g = kalvor::MakeDefaultState().Guide;
    g.Type = 1;
    const QSize minimum = w.dialog.View().MinimumPictureSize();
    QVERIFY(!TextsWhole(w.dialog.State(), minimum - QSize(0, 30)));
    QVERIFY(!TextsWhole(w.dialog.State(), minimum - QSize(30, 0)));
    // The window keeps its picture at least that large.
    w.dialog.RequestRepaint();
    QCOMPARE(w.dialog.View().minimumSize(), minimum);
  }

  void restorableGeometry() {
    const std::vector<QRect> screens{QRect(0, 0, 1400, 1000), QRect(1400, 0, 1920, 1080)};
    const QSize minimum(400, 300);
    struct Case {
      const char* name;
      QRect stored;
      std::optional<QRect> placed;
    };
    const Case cases[] = {
        {"on the first screen", QRect(100, 80, 900, 600), QRect(100, 80, 900, 600)},
        {"on the second screen", QRect(2000, 100, 800, 600), QRect(2000, 100, 800, 600)},
        {"partly off: moved in", QRect(1000, 700, 900, 600), QRect(500, 400, 900, 600)},
        {"larger than its screen", QRect(0, 0, 1600, 1200), QRect(0, 0, 1400, 1000)},
        {"too small", QRect(10, 10, 100, 40), QRect(10, 10, 400, 300)},
        {"on a screen that is gone", QRect(4000, 100, 800, 600), std::nullopt},
        {"title bar above the screens", QRect(100, -500, 800, 400), std::nullopt},
        {"never stored", QRect(), std::nullopt},
    };
    for (const Case& c : cases) {
      const std::optional<QRect> placed = kalvor::RestorableGeometry(c.stored, screens, minimum);
      QVERIFY2(placed == c.placed, c.name);
    }
  }

  // The window opens where it was closed; a place no screen shows is not restored.
  void windowPlaceIsRemembered() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kalvor"),
                       QStringLiteral("Kalvor"));
    settings.remove(GeometryKey);
    int panelWidth = 0;
    {
      Window w;
      // The first start: two thirds of the screen.
      QCOMPARE(w.dialog.geometry().size(), (available.size() * 2 / 3).expandedTo(w.dialog.minimumSizeHint()));
      w.dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
      w.dialog.setGeometry(QRect(available.topLeft() + QPoint(30, 20), QSize(620, 420)));
      QTRY_COMPARE(w.dialog.geometry().size(), QSize(620, 420));
      // The panel dragged wider by its handle.
      QSplitterHandle* handle = w.dialog.Splitter().handle(1);
      panelWidth = w.dialog.Readouts().width();
      const QPoint middle = handle->rect().center();
      QTest::mousePress(handle, Qt::LeftButton, {}, middle);
      QTest::mouseMove(handle, middle - QPoint(40, 0));
      QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(40, 0));
      QTRY_COMPARE(w.dialog.Readouts().width(), panelWidth + 40);
      w.dialog.reject();
    }
    {
      Window w;
      QCOMPARE(w.dialog.geometry(), QRect(available.topLeft() + QPoint(30, 20), QSize(620, 420)));
      w.dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
      QTRY_COMPARE(w.dialog.Readouts().width(), panelWidth + 40);
      w.dialog.accept();
    }
    settings.setValue(GeometryKey, QRect(available.right() + 500, 40, 620, 420));
    Window w;
    QVERIFY(available.contains(w.dialog.geometry()));
  }

  // Dragged to nothing, the panel is hidden as its menu entry hides it; the entry brings it back.
  void panelFoldsAwayIntoTheMenuEntry() {
    Window w;
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    QVERIFY(w.dialog.ReadoutAction()->isChecked());
    QSplitterHandle* handle = w.dialog.Splitter().handle(1);
    const QPoint middle = handle->rect().center();
    const QPoint far = middle + QPoint(w.dialog.Readouts().width() + 50, 0);
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, far);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, far);
    QTRY_COMPARE(w.dialog.Splitter().sizes().value(1), 0);
    QVERIFY(!w.dialog.ReadoutAction()->isChecked());
    w.dialog.ReadoutAction()->trigger();
    QTRY_VERIFY(w.dialog.Readouts().width() >= w.dialog.Readouts().minimumWidth());
    QVERIFY(w.dialog.Splitter().sizes().value(1) > 0);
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
