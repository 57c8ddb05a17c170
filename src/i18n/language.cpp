/*
 * Swaps Qt translators and the default locale to match the chosen language, and looks up the
 * core's texts through them. Source strings are the lookup keys, so German needs no translator for
 * the program's own texts, only one for Qt's. The lookups read whatever translators the
 * application holds at that moment, so a text fetched before a language change keeps its old
 * wording until it is fetched again.
 */
#include "i18n/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <array>

#include "settings_file/file_messages.h"

namespace kalvor {

namespace {

// The lupdate context of every text the core marks.
constexpr const char* CoreContext = "Messages";
constexpr const char* PictureContext = "Picture";

Language installed = Language::German;
// The application owns both translators as their parent; QPointer turns null when one is deleted,
// so a later Remove finds nothing to do.
QPointer<QTranslator> programTranslator;
QPointer<QTranslator> qtTranslator;

void Remove(QCoreApplication& app, QPointer<QTranslator>& translator) {
  if (!translator) return;
  app.removeTranslator(translator);
  delete translator;
}

// The view need not end in a zero byte, which translate() requires, hence the copy. Without a
// matching translation Qt gives the source text back.
QString Translate(const char* context, std::string_view text) {
  const QByteArray source(text.data(), static_cast<qsizetype>(text.size()));
  return QCoreApplication::translate(context, source.constData());
}

}  // namespace

std::optional<Language> ParseLanguage(const QString& code) {
  const QString lower = code.trimmed().toLower();
  if (lower == QLatin1String("de")) return Language::German;
  if (lower == QLatin1String("en")) return Language::English;
  return std::nullopt;
}

QString LanguageCode(Language language) {
  return language == Language::German ? QStringLiteral("de") : QStringLiteral("en");
}

Language LanguageForLocale(const QLocale& locale) {
  return locale.language() == QLocale::German ? Language::German : Language::English;
}

bool InstallLanguage(QCoreApplication& app, Language language) {
  Remove(app, programTranslator);
  Remove(app, qtTranslator);
  // Set before loading, so InstalledLanguage() reports the requested language even when the load
  // fails.
  installed = language;
  bool loaded = true;
  if (language == Language::English) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/kalvor_en.qm"))) {
      app.installTranslator(translator);
      programTranslator = translator;
    } else {
      delete translator;
      loaded = false;
    }
  } else {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's standard dialogs and buttons in German (Debian package qt6-translations-l10n).
    auto* translator = new QTranslator(&app);
    // Qt builds the file name from these parts and falls back from the full locale to shorter
    // names, such as qtbase_de.
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      app.installTranslator(translator);
      qtTranslator = translator;
    } else {
      delete translator;
      loaded = false;
    }
  }
  return loaded;
}

Language InstalledLanguage() {
  return installed;
}

QString TranslateCoreText(std::string_view text) {
  const QString whole = Translate(CoreContext, text);
  // A changed text means a translation was found; an unchanged one may be composed, so its fixed
  // part is looked up alone and the path or key is kept as it is.
  if (whole != QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) return whole;
  for (const char* prefix : {ErrorOpeningFile, ErrorWritingFile, ErrorReadingFile}) {
    const std::string_view p(prefix);
    if (text.substr(0, p.size()) == p) {
      const std::string_view rest = text.substr(p.size());
      return Translate(CoreContext, p) + QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
    }
  }
  for (const char* verdict : {VerdictInvalid, VerdictInvalidForTm, VerdictUnknownKey, VerdictDuplicateKey,
                              VerdictLinkTooLong, VerdictClamped}) {
    const std::string_view v(verdict);
    // The size test must come first: it keeps the unsigned subtractions from wrapping. For "a=x: "
    // plus a verdict, the head is "a=x: ".
    if (text.size() > v.size() + 2 && text.substr(text.size() - v.size()) == v &&
        text.substr(text.size() - v.size() - 2, 2) == ": ") {
      const std::string_view head = text.substr(0, text.size() - v.size());
      return QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size())) + Translate(CoreContext, v);
    }
  }
  return whole;
}

PictureTexts TranslatedPictureTexts() {
  PictureTexts texts;
  // The default member values serve as lookup keys and are overwritten in place, so changing a
  // default also requires changing its translation entry.
  for (std::string* text : {&texts.HFieldLines, &texts.EFieldLines, &texts.TooMuchWork, &texts.WallViewTitle,
                            &texts.WallTop, &texts.WallRight, &texts.WallBottom, &texts.WallLeft}) {
    *text = Translate(PictureContext, *text).toStdString();
  }
  return texts;
}

}  // namespace kalvor
