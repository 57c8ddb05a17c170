// The finish of the desktop window: unambiguous mode names, the guide without a single-mode
// band, the spectrum's title and axis at several widths and its place on the screen, the
// print footer in the program's language, the window's size and place, the title with the
// file, the colour buttons, the hints and boxes, the command line's --help and --version, and
// the state kept at every ending.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iterator>

#include "canvas_qt/qt_canvas.h"
#include "i18n/language.h"
#include "model/readouts.h"
#include "picture/drawing.h"
#include "picture/picture_pass.h"
#include "settings_file/settings_file.h"
#include "support/fake_ui_services.h"
#include "support/on_next_modal.h"
#include "support/ui_test_main.h"
#include "ui/about_dialog.h"
#include "ui/main_dialog.h"
#include "ui/picture_export_commands.h"
#include "ui/ui_services.h"

using kalvor::CMainDialog;
using kalvor::Language;
using kalvor::ReadoutPanel;
using kalvor::test::FakeUiServices;
using kalvor::test::OnNextModal;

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
// size is in logical pixels; the picture is drawn as the window draws it, in device pixels.
bool TextsWhole(const kalvor::SimulationState& state, QSize logical) {
  const kalvor::PictureTexts texts = kalvor::TranslatedPictureTexts();
  const double ratio = qApp->devicePixelRatio();
  const QSize size(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
  auto draw = [&](bool unclipped) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    kalvor::SimulationState copy = state;
    copy.Display.ArrowSize = kalvor::ArrowSizeAtScale(copy.Display.ArrowSize, ratio);
    const kalvor::PixelRect client{0, 0, size.width(), size.height()};
    if (unclipped) {
      UnclippedTextCanvas canvas(painter, ratio);
      kalvor::PaintPicture(canvas, copy, client, texts);
    } else {
      kalvor::QtCanvas canvas(painter, ratio);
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
    QTest::addColumn<double>("aspect");
    for (const int width : {300, 640, 1500}) {
      QTest::addRow("15mm_%d", width) << 0.015 << width << 2.0 / 3;
      QTest::addRow("1mm_%d", width) << 0.001 << width << 2.0 / 3;
      QTest::addRow("square_%d", width) << 0.015 << width << 1.0;
    }
  }
  void spectrumTitleAndTicks() {
    QFETCH(double, a);
    QFETCH(int, width);
    QFETCH(double, aspect);
    Window w;
    w.dialog.State().Guide.a = a;
    w.dialog.State().Guide.b = a * aspect;
    kalvor::ModeSpectrum* spectrum = w.OpenSpectrum();
    QVERIFY(spectrum);
    spectrum->resize(width, 300);
    spectrum->Refresh();
    QCOMPARE(spectrum->width(), width);
    QCOMPARE(spectrum->TitleText(),
             QStringLiteral("Moden bis %1 GHz, a × b = %2 × %3 mm")
                 .arg(QString::fromStdString(kalvor::FormatSignificant(spectrum->AxisMaximum() / 1e9)),
                      QString::fromStdString(kalvor::FormatSignificant(a * 1e3)),
                      QString::fromStdString(kalvor::FormatSignificant(a * aspect * 1e3))));
    const std::vector<QRect>& ticks = spectrum->TickBoxes();
    QVERIFY2(ticks.size() >= 2, qPrintable(QString::number(ticks.size())));
    const QRect unit = spectrum->UnitBox();
    QVERIFY(unit.left() >= 0 && unit.right() < width);
    // Labels never lie on each other where the width has room for them side by side.
    if (width >= 640) {
      for (const kalvor::GuideMode& x : spectrum->Modes()) {
        for (const kalvor::GuideMode& y : spectrum->Modes()) {
          if (&x == &y) continue;
          const QRect bx = spectrum->LabelRect(x.WaveType, x.m, x.n);
          const QRect by = spectrum->LabelRect(y.WaveType, y.m, y.n);
          QVERIFY2(bx.isEmpty() || by.isEmpty() || !bx.intersects(by),
                   qPrintable(QString::fromStdString(x.Label() + " on " + y.Label())));
        }
      }
    }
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

  // "Kalvor — file.kcf •": the file saved or loaded last, and the mark while the state differs
  // from it; without a file, from the start-up state.
  void titleNamesTheFileAndMarksChanges() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FakeUiServices services;
    CMainDialog dialog(services);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor"));
    dialog.State().Guide.Type = 1;
    dialog.RequestRepaint();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor •"));
    const QString saved = folder.filePath(QStringLiteral("lecture.kcf"));
    services.SaveAnswers = {saved};
    dialog.RunCommand(kalvor::CmdSaveFile);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor — lecture.kcf"));
    dialog.State().Guide.m = 2;
    dialog.RequestRepaint();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor — lecture.kcf •"));
    dialog.State().Guide.m = 1;
    dialog.RequestRepaint();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor — lecture.kcf"));
    // A refused file leaves the title to the file before.
    const QString broken = folder.filePath(QStringLiteral("broken.kcf"));
    {
      QFile file(broken);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("not a settings file\n");
    }
    dialog.LoadFile(broken);
    QVERIFY2(dialog.windowTitle().startsWith(QStringLiteral("Kalvor — lecture.kcf")), qPrintable(dialog.windowTitle()));
    dialog.LoadFile(saved);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kalvor — lecture.kcf"));
  }

  // A window built again in another language keeps the state and the title's file and mark.
  void languageChangeKeepsTheTitle() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FakeUiServices services;
    CMainDialog first(services);
    first.State().Guide.Type = 1;
    services.SaveAnswers = {folder.filePath(QStringLiteral("lecture.kcf"))};
    first.RunCommand(kalvor::CmdSaveFile);
    first.State().Guide.m = 2;
    first.RequestRepaint();
    QCOMPARE(first.windowTitle(), QStringLiteral("Kalvor — lecture.kcf •"));
    CMainDialog second(services);
    second.TakeOver(first.CarryOver());
    QCOMPARE(second.windowTitle(), QStringLiteral("Kalvor — lecture.kcf •"));
    QCOMPARE(kalvor::WriteSettingsText(second.State()), kalvor::WriteSettingsText(first.State()));
    second.State().Guide.m = 1;
    second.RequestRepaint();
    QCOMPARE(second.windowTitle(), QStringLiteral("Kalvor — lecture.kcf"));
  }

  // Each colour button shows its setting's colour and is named by what it colours.
  void colourButtonsShowTheirColour() {
    FakeUiServices services;
    kalvor::SimulationState state = kalvor::MakeDefaultState();
    kalvor::CGraphicsDialog dialog(state, services);
    dialog.FillControls();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const std::pair<int32_t, uint32_t kalvor::DisplaySettings::*> buttons[] = {
        {1003, &kalvor::DisplaySettings::ColorBackground},   {1004, &kalvor::DisplaySettings::ColorH},
        {1005, &kalvor::DisplaySettings::ColorMetal},        {1006, &kalvor::DisplaySettings::ColorE},
        {1007, &kalvor::DisplaySettings::ColorIntersection}, {1008, &kalvor::DisplaySettings::ColorLegend}};
    auto swatch = [&](int32_t number) {
      auto* button = qobject_cast<QAbstractButton*>(dialog.Control(number));
      const QImage image = button->icon().pixmap(button->iconSize()).toImage();
      return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    QSet<QString> names;
    for (const auto& [number, setting] : buttons) {
      auto* button = qobject_cast<QAbstractButton*>(dialog.Control(number));
      QCOMPARE(swatch(number), kalvor::ToQColor(state.Display.*setting));
      QVERIFY(!button->accessibleName().isEmpty() && button->accessibleName() != button->text());
      names.insert(button->accessibleName());
    }
    QCOMPARE(names.size(), 6);
    services.ColorAnswers = {0x00336699u};
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.Control(1006)), Qt::LeftButton);
    QCOMPARE(swatch(1006), kalvor::ToQColor(0x00336699u));
  }

  // The animation speed dialog opens on its field with the value selected for typing over.
  void animationDialogFocusesItsField() {
    Window w;
    w.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
    QString focused;
    QString selected;
    OnNextModal([&](QDialog* d) {
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      focused = edit ? edit->objectName() + QStringLiteral("edit") : QStringLiteral("none");
      if (edit) selected = edit->selectedText() == edit->text() ? edit->text() : QString();
      d->reject();
    });
    w.dialog.RunCommand(kalvor::CmdAnimationSpeed);
    QVERIFY2(focused.endsWith(QStringLiteral("edit")), qPrintable(focused));
    QCOMPARE(selected, QStringLiteral("0.5"));
  }

  // "1,5" is refused with a hint at the decimal point; other refusals keep their message.
  void commaGetsAHint() {
    Window w;
    const QString plain = QStringLiteral("Geben Sie bitte eine Zahl ein.");
    for (const auto& [text, message] :
         {std::pair{QStringLiteral("1,5"), plain + QStringLiteral("\nDezimalzeichen ist der Punkt: 1.5")},
          std::pair{QStringLiteral("abc"), plain}}) {
      w.services.Messages.clear();
      OnNextModal([text = text](QDialog* d) {
        auto* guide = qobject_cast<kalvor::CGuideDataDialog*>(d);
        guide->EditA()->setText(text);
        guide->OkButton()->click();
        guide->reject();
      });
      w.dialog.RunCommand(kalvor::CmdGuideData);
      QCOMPARE(w.services.MessageTexts(), std::vector<QString>{message});
    }
  }

  // A box with a short text is still wide enough for its caption.
  void messageBoxesFitTheirTitle() {
    const QString caption = QStringLiteral("Kalvor — eine lange Überschrift für eine kurze Meldung");
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      QFont bold = box->font();
      bold.setBold(true);
      width = box->width();
      needed = QFontMetrics(bold).horizontalAdvance(caption);
      box->accept();
    });
    kalvor::QtUiServices services;
    services.ShowMessage(nullptr, caption, QStringLiteral("Ok."), kalvor::MessageIcon::None);
    QVERIFY(needed > 0);
    QVERIFY2(width > needed, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(needed)));
  }

  void aboutBoxNamesLicenceAndQt() {
    kalvor::CAboutDialog about;
    const QString details = about.DetailsText();
    QVERIFY2(details.contains(QStringLiteral("Lizenz")) &&
                 details.contains(QStringLiteral("Qt %1").arg(QStringLiteral(QT_VERSION_STR))) &&
                 details.contains(QString::fromLatin1(qVersion())),
             qPrintable(details));
    // Nothing of it is cut: the box holds the lines.
    const QLabel* text = about.findChildren<QLabel*>().last();
    QVERIFY(about.rect().contains(text->geometry()));
  }

  // --help and --version answer on standard output with status 0, also without any display.
  void helpAndVersion() {
    struct Case {
      QString argument;
      QString expected;
    };
    for (const Case& c : {Case{QStringLiteral("--help"), QStringLiteral("usage: kalvor")},
                          Case{QStringLiteral("-h"), QStringLiteral("usage: kalvor")},
                          Case{QStringLiteral("--version"), QStringLiteral("kalvor 1.05\n")}}) {
      QProcess kalvor;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
      kalvor.setProcessEnvironment(environment);
      kalvor.start(QStringLiteral(KALVOR_APP_PATH), {c.argument});
      QVERIFY(kalvor.waitForFinished(20000));
      QCOMPARE(kalvor.exitStatus(), QProcess::NormalExit);
      QCOMPARE(kalvor.exitCode(), 0);
      const QString out = QString::fromUtf8(kalvor.readAllStandardOutput());
      QVERIFY2(out.startsWith(c.expected), qPrintable(out));
    }
  }

  // Every ending writes the state to the data folder; "Zuletzt geöffnet" then offers it first.
  void stateIsKeptAtEveryEnding() {
    for (const int ending : {0, 1, 2}) {
      QFile::remove(CMainDialog::ExitStatePath());
      std::string written;
      {
        Window w;
        QVERIFY(!w.dialog.ExitStateAction());
        w.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
        w.dialog.State().Guide.m = 2;
        w.dialog.State().Guide.n = 1 + ending;
        w.dialog.RequestRepaint();
        written = kalvor::WriteSettingsText(w.dialog.State());
        if (ending == 0) QTest::keyClick(&w.dialog, Qt::Key_Return);
        if (ending == 1) QTest::keyClick(&w.dialog, Qt::Key_Escape);
        if (ending == 2) w.dialog.close();
        QVERIFY(!w.dialog.isVisible());
      }
      QFile file(CMainDialog::ExitStatePath());
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll().toStdString(), written);

      // The start-up state stays as it is; the menu offers the kept one first.
      Window w;
      QCOMPARE(w.dialog.State().Guide.m, 1);
      QAction* last = w.dialog.ExitStateAction();
      QVERIFY(last);
      QCOMPARE(w.dialog.RecentFilesMenu()->actions().value(0), last);
      QCOMPARE(last->text(), QStringLiteral("Zustand beim &letzten Beenden"));
      last->trigger();
      QCOMPARE(w.dialog.State().Guide.n, 1 + ending);
      QCOMPARE(kalvor::WriteSettingsText(w.dialog.State()), written);
      QVERIFY(w.services.Messages.empty());
    }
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
