/*
 * Reads and writes the values kept between runs, opening a new QSettings for each access, so no
 * state is held here. The recent list is cleaned whenever it is read, and both functions that
 * change it start from that cleaned copy.
 */
#include "ui/app_settings.h"

#include <QDir>
#include <QFileInfo>

namespace kalvor {

namespace {

const QString LanguageKey = QStringLiteral("language");
const QString FolderKey = QStringLiteral("files/lastFolder");
const QString RecentKey = QStringLiteral("files/recent");

QString Absolute(const QString& filePath) {
  return QFileInfo(filePath).absoluteFilePath();
}

void StoreRecent(const QStringList& files) {
  AppSettings().setValue(RecentKey, files);
}

}  // namespace

QSettings AppSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kalvor"), QStringLiteral("Kalvor"));
}

std::optional<Language> StoredLanguage() {
  return ParseLanguage(AppSettings().value(LanguageKey).toString());
}

void StoreLanguage(Language language) {
  AppSettings().setValue(LanguageKey, LanguageCode(language));
}

QString LastFileFolder() {
  const QString folder = AppSettings().value(FolderKey).toString();
  // The remembered folder may have been deleted or unmounted since, so it counts only while it
  // exists.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QDir::currentPath();
}

void RememberFileFolder(const QString& filePath) {
  AppSettings().setValue(FolderKey, QFileInfo(filePath).absolutePath());
}

QStringList RecentFiles() {
  QStringList files;
  for (const QString& file : AppSettings().value(RecentKey).toStringList()) {
    // Blank and repeated entries are dropped before they count towards the limit.
    if (!file.isEmpty() && !files.contains(file)) files << file;
    if (files.size() == MaxRecentFiles) break;
  }
  return files;
}

void AddRecentFile(const QString& filePath) {
  const QString path = Absolute(filePath);
  QStringList files = RecentFiles();
  // Removing first moves a known path to the front instead of listing it twice; with eight others
  // stored, a new path pushes out the last.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > MaxRecentFiles) files.removeLast();
  StoreRecent(files);
}

void RemoveRecentFile(const QString& filePath) {
  QStringList files = RecentFiles();
  if (files.removeAll(Absolute(filePath)) > 0) StoreRecent(files);
}

}  // namespace kalvor
