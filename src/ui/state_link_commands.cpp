/*
 * Copies the simulation state to the clipboard as link text and applies link text to that same
 * state. The page address lives in the application settings, not in the object: the address dialog
 * stores it there and each copy reads it afresh. An opened link changes the state first, then the
 * owner's callback runs, and messages come last.
 */
#include "ui/state_link_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QStringList>

#include "i18n/language.h"
#include "settings_file/state_link.h"
#include "ui/app_settings.h"
#include "ui/ui_services.h"

namespace kalvor {

namespace {

const QString PageAddressKey = QStringLiteral("Links/PageAddress");

}  // namespace

QString StoredPageAddress() {
  return AppSettings().value(PageAddressKey).toString();
}

void StorePageAddress(const QString& address) {
  AppSettings().setValue(PageAddressKey, address.trimmed());
}

QString LinkText(const QString& pageAddress, const SimulationState& state) {
  QString address = pageAddress.trimmed();
  // Cuts at the first '#', so "page.html#old" becomes "page.html" before the state's own '#' and
  // fragment are added.
  if (const qsizetype hash = address.indexOf(QLatin1Char('#')); hash >= 0) address.truncate(hash);
  return address + QLatin1Char('#') + QString::fromStdString(WriteStateLink(state));
}

bool IsStateLinkArgument(const QString& argument) {
  if (argument.startsWith(QStringLiteral("kalvor:"))) return true;
  // A file name may begin with '#' too: "#1.kcf" is a link unless a file of that name exists,
  // relative to the working directory.
  return argument.startsWith(QLatin1Char('#')) && !QFileInfo::exists(argument);
}

StateLinkCommands::StateLinkCommands(QWidget& window, SimulationState& state, UiServices& services,
                                     std::function<void()> changed)
    : QObject(&window), window_(window), state_(state), services_(services), changed_(std::move(changed)) {}

void StateLinkCommands::AddTo(QMenu& menu) {
  copy_ = menu.addAction(tr("Lin&k kopieren"));
  connect(copy_, &QAction::triggered, this, &StateLinkCommands::CopyLink);
  QAction* address = menu.addAction(tr("Seiten&adresse für Links…"));
  connect(address, &QAction::triggered, this, &StateLinkCommands::ChoosePageAddress);
}

void StateLinkCommands::CopyLink() {
  QApplication::clipboard()->setText(LinkText(StoredPageAddress(), state_));
}

void StateLinkCommands::ChoosePageAddress() {
  bool ok = false;
  const QString address = QInputDialog::getText(
      &window_, tr("Seitenadresse für Links"),
      tr("Adresse der Seite, vor die \"Link kopieren\" den Zustand setzt (leer: nur der Zustand):"), QLineEdit::Normal,
      StoredPageAddress(), &ok);
  // Without ok, Cancel would look like an emptied field and wipe the stored address.
  if (ok) StorePageAddress(address);
}

void StateLinkCommands::OpenLink(const QString& link) {
  const StateLinkResult result = ReadStateLink(link.toStdString(), state_);
  // Runs before the modal box and whether or not there are messages, so the owner has reacted to
  // the state by the time the user reads them.
  changed_();
  if (result.Messages.empty()) return;
  QStringList texts;
  for (const std::string& message : result.Messages) texts << TranslateCoreText(message);
  services_.ShowMessage(&window_, ApplicationName, texts.join(QLatin1Char('\n')), MessageIcon::None);
}

}  // namespace kalvor
