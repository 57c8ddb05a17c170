// What the program remembers between runs (QSettings, organisation and application "Kalvor"):
// the chosen language, the folder a settings file was last taken from or written to, and
// the settings files opened last.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

#include "i18n/language.h"

namespace kalvor {

inline constexpr int MaxRecentFiles = 8;

// The store every read and write goes through.
QSettings AppSettings();

std::optional<Language> StoredLanguage();
void StoreLanguage(Language language);

// The folder the file dialogs start in: the one of the last file used, or the working folder.
QString LastFileFolder();
void RememberFileFolder(const QString& filePath);

// Newest first, absolute paths, at most MaxRecentFiles, no path twice.
QStringList RecentFiles();
void AddRecentFile(const QString& filePath);
void RemoveRecentFile(const QString& filePath);

}  // namespace kalvor
