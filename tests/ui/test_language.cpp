// The program in German and in English: the texts of a dialog, a message and the picture's
// legend, the mnemonics of every dialog, the language menu and the command line.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "i18n/language.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "picture/work_budget.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/about_dialog.h"
#include "ui/app_settings.h"
#include "ui/buddy_group_box.h"
#include "ui/main_dialog.h"
#include "ui/waveguide_app.h"

using kalvor::CMainDialog;
using kalvor::Language;
using kalvor::test::FakeUiServices;

namespace {

// The letter after a single ampersand, lower case; nothing without a mnemonic.
QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1].toLower();
    ++i;
  }
  return QChar();
}

// Every visible text of a dialog that can carry a mnemonic.
QStringList MnemonicTexts(QWidget* dialog) {
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
  for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) texts << box->title();
  return texts;
}

// Language for one test: installed at once, German again at the end.
struct LanguageScope {
  explicit LanguageScope(Language language) { kalvor::InstallLanguage(*QCoreApplication::instance(), language); }
  ~LanguageScope() { kalvor::InstallLanguage(*QCoreApplication::instance(), Language::German); }
};

std::string DisplayList(kalvor::SimulationState state, const kalvor::PictureTexts& texts, double budget) {
  kalvor::RecordingCanvas canvas(1000, 700);
  kalvor::DrawPicture(canvas, state, kalvor::PixelRect{0, 0, 1000, 700}, budget, {}, texts);
  return canvas.Text();
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(settingsFolder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  }

  void languages_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("de") << static_cast<int>(Language::German);
    QTest::newRow("en") << static_cast<int>(Language::English);
  }

  // A dialog, a message and the menu in each language: the German source texts stay as they
  // are, and English has its own.
  void dialogAndMessages_data() { languages_data(); }
  void dialogAndMessages() {
    QFETCH(int, language);
    const bool english = language == static_cast<int>(Language::English);
    LanguageScope scope(static_cast<Language>(language));
    FakeUiServices services;
    CMainDialog window(services);

    QStringList menus;
    for (QAction* menu : window.MenuBar()->actions()) menus << menu->text();
    QCOMPARE(menus.first(), english ? QStringLiteral("&File") : QStringLiteral("&Datei"));
    QVERIFY(menus.contains(QStringLiteral("&Sprache / Language")));

    kalvor::CGuideDataDialog& guide = window.GuideDataDialog();
    QCOMPARE(guide.windowTitle(),
             english ? QStringLiteral("Guide and wave data") : QStringLiteral("Leitungs- und Wellendaten"));
    QCOMPARE(guide.TeButton()->text(), english ? QStringLiteral("&TE wave (H wave)") : QStringLiteral("&H-Welle (TE)"));
    QVERIFY(MnemonicTexts(&guide).contains(english ? QStringLiteral("Width &a:") : QStringLiteral("Breite &a:")));

    // The main window's own message, and one the core returns (a refused mode index).
    window.RunCommand(kalvor::CmdGuideData);
    QCOMPARE(services.Messages.size(), size_t{1});
    QCOMPARE(services.Messages[0].Text, english ? QStringLiteral("You must select a line type first!")
                                                : QStringLiteral("Sie müssen zuerst ein Leiterart ausgewählt!"));
    guide.PrepareOpening();
    guide.EditM()->setText(QStringLiteral("0"));
    guide.EditN()->setText(QStringLiteral("0"));
    guide.accept();
    QCOMPARE(services.Messages.size(), size_t{2});
    QCOMPARE(services.Messages[1].Text, english ? QStringLiteral("m and n must not both be 0!")
                                                : QStringLiteral("m und n dürfen nicht beide 0 sein!"));
    // A range message of the data exchange, with its bounds filled in.
    kalvor::CGraphicsDialog& graphics = window.GraphicsDialog();
    graphics.FillControls();
    qobject_cast<QLineEdit*>(graphics.Control(1031))->setText(QStringLiteral("0"));
    QVERIFY(!graphics.ReadControls());
    QCOMPARE(services.Messages.size(), size_t{3});
    QCOMPARE(services.Messages[2].Text,
             english ? QStringLiteral("Please enter a whole number between 1 and 10000.")
                     : QStringLiteral("Geben Sie bitte eine ganze Zahl zwischen 1 und 10000 ein."));
  }

  // The core's messages, also those made of a fixed text and a path or a value.
  void coreMessages() {
    LanguageScope scope(Language::English);
    const struct {
      const char* source;
      const char* english;
    } cases[] = {
        {"Werte ungültig oder ausserhalb möglichen Wellenausbreitungsbereiches!",
         "Invalid values, or outside the range in which the wave can propagate!"},
        {"Threshold=101: ungültiger Wert!", "Threshold=101: invalid value!"},
        {"n=0: ungültiger Wert für E-Welle!", "n=0: invalid value for a TM wave (E wave)!"},
        {"Error opening file:/tmp/ä.kcf", "Error opening file:/tmp/ä.kcf"},
        {"Error: wrong file!", "Error: wrong file!"},
        {"something else", "something else"},
    };
    for (const auto& c : cases) QCOMPARE(kalvor::TranslateCoreText(c.source), QString::fromUtf8(c.english));
  }

  // The legend's captions and the notice of the work limit come from the caller.
  void pictureTexts_data() { languages_data(); }
  void pictureTexts() {
    QFETCH(int, language);
    const bool english = language == static_cast<int>(Language::English);
    LanguageScope scope(static_cast<Language>(language));
    kalvor::SimulationState state = kalvor::MakeDefaultState();
    state.Guide.Type = 1;
    const kalvor::PictureTexts texts = kalvor::TranslatedPictureTexts();
    const std::string drawn = DisplayList(state, texts, 0.0);
    const std::string h = english ? "\"H field lines\"" : "\"H-Feldlinien\"";
    const std::string e = english ? "\"E field lines\"" : "\"E-Feldlinien\"";
    const std::string notice = english ? "Too many calculations:" : "Zu viele Berechnungen:";
    QVERIFY(drawn.find(h) != std::string::npos);
    QVERIFY(drawn.find(e) != std::string::npos);
    QVERIFY(drawn.find(notice) != std::string::npos);
    QVERIFY(drawn.find(english ? "Feldlinien" : "field lines") == std::string::npos);
    // The German texts are the pass's own: without texts from the caller it draws those.
    if (!english) QCOMPARE(drawn, DisplayList(state, kalvor::PictureTexts{}, 0.0));
  }

  // In every dialog, in both languages, no letter is the mnemonic of two controls.
  void mnemonicsUnique_data() { languages_data(); }
  void mnemonicsUnique() {
    QFETCH(int, language);
    LanguageScope scope(static_cast<Language>(language));
    FakeUiServices services;
    CMainDialog window(services);
    kalvor::CAboutDialog about(&window);
    const std::pair<const char*, QWidget*> dialogs[] = {{"line type", &window.LineTypeDialog()},
                                                        {"guide data", &window.GuideDataDialog()},
                                                        {"graphics", &window.GraphicsDialog()},
                                                        {"extended graphics", &window.ExtGraphicsDialog()},
                                                        {"about", &about}};
    for (const auto& [name, dialog] : dialogs) {
      QSet<QChar> seen;
      for (const QString& text : MnemonicTexts(dialog)) {
        const QChar letter = MnemonicOf(text);
        if (letter.isNull()) continue;
        QVERIFY2(!seen.contains(letter), qPrintable(QStringLiteral("%1: \"%2\" repeats a mnemonic").arg(name, text)));
        seen.insert(letter);
      }
    }
    // The menu bar's titles too, and every entry of every menu, each with its own letter.
    QSet<QChar> titles;
    for (QAction* menu : window.MenuBar()->actions()) {
      const QChar letter = MnemonicOf(menu->text());
      QVERIFY2(!letter.isNull(), qPrintable(menu->text()));
      QVERIFY2(!titles.contains(letter), qPrintable(menu->text()));
      titles.insert(letter);
    }
    std::vector<QMenu*> menus;
    for (QAction* title : window.MenuBar()->actions()) {
      if (title->menu()) menus.push_back(title->menu());
    }
    for (size_t i = 0; i < menus.size(); ++i) {
      QSet<QChar> seen;
      for (QAction* entry : menus[i]->actions()) {
        if (entry->isSeparator()) continue;
        if (entry->menu()) menus.push_back(entry->menu());
        const QChar letter = MnemonicOf(entry->text());
        const QString where = menus[i]->title() + QStringLiteral(" → ") + entry->text();
        QVERIFY2(!letter.isNull(), qPrintable(where + QStringLiteral(" has no mnemonic")));
        QVERIFY2(!seen.contains(letter), qPrintable(where + QStringLiteral(" repeats a mnemonic")));
        seen.insert(letter);
      }
    }
    QVERIFY(menus.size() >= 6);
  }

  // A group box's mnemonic reaches its first control: an edit, or the checked radio button.
  void groupBoxMnemonicsReachTheirControls_data() { languages_data(); }
  void groupBoxMnemonicsReachTheirControls() {
    QFETCH(int, language);
    LanguageScope scope(static_cast<Language>(language));
    FakeUiServices services;
    CMainDialog window(services);
    window.State().Guide.WaveType = 1;         // TM: the second button of the field type
    window.State().Guide.WaveParamSelect = 1;  // the free wavelength
    kalvor::CGuideDataDialog& guide = window.GuideDataDialog();
    guide.PrepareOpening();
    guide.show();
    QVERIFY(QTest::qWaitForWindowActive(&guide));

    QMap<QString, QWidget*> expected;
    const QList<kalvor::BuddyGroupBox*> boxes = guide.findChildren<kalvor::BuddyGroupBox*>();
    QCOMPARE(boxes.size(), 4);
    for (kalvor::BuddyGroupBox* box : boxes) {
      const QChar letter = MnemonicOf(box->title());
      QVERIFY(!letter.isNull());
      guide.OkButton()->setFocus();
      QTest::keyClick(&guide, letter.toLatin1(), Qt::AltModifier);
      QWidget* focus = QApplication::focusWidget();
      if (box->Buddy() != guide.TeButton() && box->Buddy() != guide.KzButton()) {
        // The dimensions: their first control, which takes the focus by Tab.
        QVERIFY(focus != nullptr && focus != guide.OkButton());
        QVERIFY(focus->focusPolicy() & Qt::TabFocus);
        QVERIFY(box->geometry().contains(focus->geometry()));
      } else if (box->Buddy() == guide.TeButton()) {
        QCOMPARE(focus, guide.TmButton());
      } else {
        QCOMPARE(focus, guide.FreeWavelengthButton());
      }
    }
    guide.reject();
  }

  // The language menu remembers the choice and closes the window, to be built again in the
  // chosen language; the language in effect closes nothing.
  void languageMenu() {
    FakeUiServices services;
    CMainDialog window(services);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu* menu = nullptr;
    for (QAction* action : window.MenuBar()->actions()) {
      if (action->text() == QStringLiteral("&Sprache / Language")) menu = action->menu();
    }
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QAction* german = menu->actions()[0];
    QAction* english = menu->actions()[1];
    QVERIFY(german->isChecked());

    german->trigger();
    QVERIFY(window.isVisible());
    QVERIFY(!window.RequestedLanguage());

    QSignalSpy finished(&window, &QDialog::finished);
    english->trigger();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(window.RequestedLanguage(), std::optional<Language>(Language::English));
    QCOMPARE(kalvor::StoredLanguage(), std::optional<Language>(Language::English));
    // The remembered choice decides the next start unless the command line says otherwise.
    QCOMPARE(kalvor::StartLanguage(kalvor::StartOptions{}), Language::English);
    kalvor::StartOptions german_;
    german_.Lang = Language::German;
    QCOMPARE(kalvor::StartLanguage(german_), Language::German);
    kalvor::StoreLanguage(Language::German);
  }

  void localeDecidesWithoutAChoice() {
    QCOMPARE(kalvor::LanguageForLocale(QLocale(QLocale::German, QLocale::Austria)), Language::German);
    QCOMPARE(kalvor::LanguageForLocale(QLocale(QLocale::German, QLocale::Germany)), Language::German);
    QCOMPARE(kalvor::LanguageForLocale(QLocale(QLocale::French, QLocale::France)), Language::English);
    QCOMPARE(kalvor::LanguageForLocale(QLocale::c()), Language::English);
  }

  void commandLine() {
    const QString program = QStringLiteral("kalvor");
    const struct {
      QStringList arguments;
      std::optional<Language> lang;
      QString file;
      bool error;
    } cases[] = {
        {{program}, std::nullopt, QString(), false},
        {{program, "--lang", "en", "a.kcf"}, Language::English, "a.kcf", false},
        {{program, "--lang=DE"}, Language::German, QString(), false},
        {{program, "--lang", "fr"}, std::nullopt, QString(), true},
        {{program, "--lang"}, std::nullopt, QString(), true},
        {{program, "--colour", "a.kcf"}, std::nullopt, QString(), true},
        {{program, "a.kcf", "b.kcf"}, std::nullopt, QString(), true},
    };
    for (const auto& c : cases) {
      const kalvor::StartOptions options = kalvor::ParseStartOptions(c.arguments);
      QCOMPARE(!options.Error.isEmpty(), c.error);
      if (c.error) continue;
      QCOMPARE(options.Lang, c.lang);
      QCOMPARE(options.File, c.file);
    }
  }

 private:
  QTemporaryDir settingsFolder;
};

KALVOR_QTEST_MAIN(LanguageTest)
#include "test_language.moc"
