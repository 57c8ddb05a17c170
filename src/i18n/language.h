// The program's two languages: German, the language of its source texts, and English from
// translations/kalvor_en.ts, embedded as a .qm file. Shared by the window and the render tool;
// also translates the texts the Qt-free core returns (messages and the picture's own words).
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string_view>

#include "picture/picture_texts.h"

class QCoreApplication;

namespace kalvor {

enum class Language { German, English };

// "de" or "en" (any case); nothing for anything else.
std::optional<Language> ParseLanguage(const QString& code);
QString LanguageCode(Language language);

// German for a German locale (de, de_DE, de_AT, …), English for every other.
Language LanguageForLocale(const QLocale& locale);

// Makes language the program's language: replaces the translators of an earlier call by the
// program's English translation, or by Qt's own German texts for its standard dialogs and
// buttons, and sets the default locale to match. Gives false when a translation file could
// not be loaded (the texts then stay as they are).
bool InstallLanguage(QCoreApplication& app, Language language);

// The language of the last InstallLanguage; German before the first.
Language InstalledLanguage();

// A text of the core in the installed language: a whole message, a message of the settings
// file followed by its path, or a refused "Key=value: verdict".
QString TranslateCoreText(std::string_view text);

// The picture's own words in the installed language, as UTF-8 for the canvas.
PictureTexts TranslatedPictureTexts();

}  // namespace kalvor
