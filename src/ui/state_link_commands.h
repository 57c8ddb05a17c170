// "Link kopieren": the state as a state link (docs/state-links.md) on the clipboard, the page
// address the link is put after, and opening a link given on the command line.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "model/simulation_state.h"

class QAction;
class QMenu;
class QWidget;

namespace kalvor {

class UiServices;

// The address a copied link starts with; empty (the default) copies the fragment alone.
QString StoredPageAddress();
void StorePageAddress(const QString& address);

// The text "Link kopieren" puts on the clipboard: address + "#" + the state's fragment.
// An address that already holds a fragment loses it.
QString LinkText(const QString& pageAddress, const SimulationState& state);

// True for a command-line argument that is a link rather than a file: "kalvor:…", or "#…"
// naming no file.
bool IsStateLinkArgument(const QString& argument);

class StateLinkCommands : public QObject {
  Q_OBJECT

 public:
  // changed runs after a link was applied to state.
  StateLinkCommands(QWidget& window, SimulationState& state, UiServices& services, std::function<void()> changed);

  // "Link kopieren" and "Seitenadresse für Links…" at the end of menu.
  void AddTo(QMenu& menu);

  void CopyLink();
  void ChoosePageAddress();
  // Applies link to the state, shows every message of it in one box, then runs changed.
  void OpenLink(const QString& link);

  QAction* CopyAction() const { return copy_; }

 private:
  QWidget& window_;
  SimulationState& state_;
  UiServices& services_;
  std::function<void()> changed_;
  QAction* copy_ = nullptr;
};

}  // namespace kalvor
