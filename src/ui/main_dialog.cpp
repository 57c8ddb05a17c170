#include "ui/main_dialog.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QVBoxLayout>

#include "model/cut_rules.h"
#include "settings_file/settings_file.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/dialog_units.h"
#include "ui/guide_data_dialog.h"
#include "ui/picture_export_commands.h"
#include "ui/ui_services.h"

namespace kalvor {

namespace {

// The name the file dialogs offer first.
const QString SettingsFileName = QStringLiteral("kalvor.kcf");

// Whether the readout panel is shown: a preference of this machine's user, not a setting of
// the picture, so it lives in QSettings and not in the settings file.
const QString ReadoutPanelKey = QStringLiteral("Window/ReadoutPanelVisible");

QSettings UserPreferences() {
  return QSettings(QStringLiteral("Kalvor"), QStringLiteral("Kalvor"));
}

}  // namespace

CMainDialog::CMainDialog(UiServices& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      lineTypeDialog_(state_, services, this),
      guideDataDialog_(state_, services, this),
      graphicsDialog_(state_, services, this),
      extGraphicsDialog_(state_, services, this),
      animationDialog_(periodsPerSecond_, services, this) {
  setWindowTitle(QStringLiteral("Kalvor"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(false);
  setWindowIcon(AppIcon());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  view_ = new PictureView(state_, this);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(view_, 1);
  readouts_ = new ReadoutPanel(state_, this);
  row->addWidget(readouts_);
  layout->addLayout(row);
  BuildMenu();
  connect(view_, &PictureView::MousePressed, this, &CMainDialog::OnMousePressed);
  connect(view_, &PictureView::MouseDragged, this, &CMainDialog::OnMouseDragged);
  view_->SetPeriodsPerSecond(periodsPerSecond_);

  SetDefaults(state_);
  readouts_->Refresh();
  const bool readoutsShown = UserPreferences().value(ReadoutPanelKey, true).toBool();
  readouts_->setVisible(readoutsShown);
  readoutAction_->setChecked(readoutsShown);

  // The picture keeps its size; the panel adds its width.
  const DialogUnits du(font());
  const int panelWidth = readoutsShown ? readouts_->sizeHint().width() : 0;
  resize(du.Size(320, 201) + QSize(panelWidth, menuBar_->sizeHint().height()));
}

void CMainDialog::AddNumbersCommands(QMenu* menu) {
  menu->addSeparator();
  readoutAction_ = menu->addAction(tr("Kenndaten"));
  readoutAction_->setCheckable(true);
  readoutAction_->setChecked(true);
  connect(readoutAction_, &QAction::toggled, this, [this](bool shown) {
    readouts_->setVisible(shown);
    UserPreferences().setValue(ReadoutPanelKey, shown);
  });
  spectrumAction_ = menu->addAction(tr("Modenspektrum…"));
  connect(spectrumAction_, &QAction::triggered, this, &CMainDialog::OnShowSpectrum);
}

void CMainDialog::OnShowSpectrum() {
  if (!spectrum_) {
    spectrum_ = new ModeSpectrum(state_, this);
    spectrum_->setWindowFlags(Qt::Window);
    spectrum_->resize(spectrum_->sizeHint());
    connect(spectrum_, &ModeSpectrum::ModeClicked, this, &CMainDialog::OnSpectrumModeClicked);
  }
  spectrum_->Refresh();
  spectrum_->show();
  spectrum_->raise();
  spectrum_->activateWindow();
}

void CMainDialog::OnSpectrumModeClicked(int32_t waveType, int32_t m, int32_t n) {
  // The same refusal as the guide data command while no waveguide is chosen.
  if (state_.Guide.Type == 0) {
    services_.ShowMessage(spectrum_, QStringLiteral("Error"), tr("Sie müssen zuerst ein Leiterart ausgewählt!"),
                          MessageIcon::Warning);
    return;
  }
  if (state_.Guide.Type != 1) return;
  const GuideCheckResult check = SelectModeKeepingFrequency(state_, waveType, m, n);
  if (!check.Ok) {
    if (!check.Message.empty()) {
      services_.ShowMessage(spectrum_, ApplicationName, QString::fromStdString(check.Message), MessageIcon::None);
    }
    return;
  }
  ClampCutsToGuide(state_);
  RequestRepaint();
}

void CMainDialog::BuildMenu() {
  struct Entry {
    int32_t command;
    const char* text;
    void (CMainDialog::*handler)();
  };
  auto addMenu = [this](const char* title, std::initializer_list<Entry> entries) -> QMenu* {
    QMenu* menu = menuBar_->addMenu(QString::fromUtf8(title));
    for (const Entry& entry : entries) {
      if (entry.command == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(entry.text));
      action->setData(entry.command);
      connect(action, &QAction::triggered, this, entry.handler);
      actions_[entry.command] = action;
    }
    return menu;
  };
  QMenu* file = addMenu("&Datei", {{CmdLoadFile, "Datei laden", &CMainDialog::OnLoadFile},
                                   {CmdSaveFile, "Datei speichern", &CMainDialog::OnSaveFile},
                                   {0, nullptr, nullptr},
                                   {CmdExit, "&Beenden", &CMainDialog::OnExit}});
  exportCommands_ = new PictureExportCommands(*this, state_, *view_, services_);
  exportCommands_->AddTo(*menuBar_, *file);
  addMenu("&Leitung", {{CmdLineType, "Leitungs&art", &CMainDialog::OnLineType},
                       {CmdGuideData, "Leitungs- und Wellen&daten", &CMainDialog::OnGuideData}});
  QMenu* display = addMenu("&Anzeige", {{CmdGraphics, "&Einstellungen", &CMainDialog::OnGraphicsSettings},
                                        {CmdExtGraphics, "Er&weitert", &CMainDialog::OnExtGraphicsSettings},
                                        {0, nullptr, nullptr},
                                        {CmdAnimation, QT_TR_NOOP("Animation"), &CMainDialog::OnAnimation},
                                        {CmdAnimationSpeed, QT_TR_NOOP("Animation…"), &CMainDialog::OnAnimationSpeed}});
  AddNumbersCommands(display);
  addMenu("&Hilfe", {{CmdAbout, "&Info", &CMainDialog::OnAbout}});
  // The prompts of the two display commands; the window has no status bar to show them.
  actions_[CmdGraphics]->setStatusTip(QStringLiteral("graphische Einstellungen"));
  actions_[CmdExtGraphics]->setStatusTip(QStringLiteral("zusätzliche Graphikoptionen"));
  actions_[CmdAnimation]->setCheckable(true);
  actions_[CmdAnimation]->setShortcut(QKeySequence(Qt::Key_Space));
}

QAction* CMainDialog::CommandAction(int32_t command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

void CMainDialog::RunCommand(int32_t command) {
  if (QAction* action = CommandAction(command)) action->trigger();
}

void CMainDialog::RequestRepaint() {
  view_->RequestRepaint();
  // Every change of the state ends here, so the numbers follow it.
  readouts_->Refresh();
  if (spectrum_ && spectrum_->isVisible()) spectrum_->Refresh();
}

void CMainDialog::keyPressEvent(QKeyEvent* event) {
  // The first Esc stops a picture that grows with pauses; the next one closes the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && view_->StopGrowingPicture()) return;
  // A dialog's Enter is its OK, which ends the program here; Esc (cancel) is the base's.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      accept();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

void CMainDialog::OnMousePressed(Qt::MouseButton button, QPoint position) {
  int32_t changes = 0;
  if (button == Qt::LeftButton) changes = MoveCutsByLeftButton(state_, position.x(), position.y());
  if (button == Qt::RightButton) changes = MoveCutsByRightButton(state_, position.x(), position.y());
  for (int32_t i = 0; i < changes; ++i) RequestRepaint();
}

void CMainDialog::OnMouseDragged(Qt::MouseButton button, QPoint position) {
  // The same rules as a click; one picture for all the moves a cut makes.
  int32_t changes = 0;
  if (button == Qt::LeftButton) changes = MoveCutsByLeftButton(state_, position.x(), position.y());
  if (button == Qt::RightButton) changes = MoveCutsByRightButton(state_, position.x(), position.y());
  if (changes > 0) view_->RequestRepaint(PictureView::Request::Continuous);
}

void CMainDialog::OnAnimation() {
  view_->SetAnimating(actions_[CmdAnimation]->isChecked());
}

void CMainDialog::OnAnimationSpeed() {
  if (animationDialog_.Run() == QDialog::Accepted) view_->SetPeriodsPerSecond(periodsPerSecond_);
}

void CMainDialog::OnLineType() {
  if (lineTypeDialog_.Run() == QDialog::Accepted) RequestRepaint();
}

void CMainDialog::OnGraphicsSettings() {
  if (graphicsDialog_.Run() == QDialog::Accepted) RequestRepaint();
}

void CMainDialog::OnExit() {
  accept();
}

void CMainDialog::OnGuideData() {
  switch (state_.Guide.Type) {
    case 0:
      services_.ShowMessage(this, QStringLiteral("Error"),
                            QString::fromUtf8("Sie müssen zuerst ein Leiterart ausgewählt!"), MessageIcon::Warning);
      break;
    case 1:
      if (guideDataDialog_.Run() == QDialog::Accepted) {
        ClampCutsToGuide(state_);
        RequestRepaint();
      }
      break;
    default:
      break;
  }
}

void CMainDialog::OnAbout() {
  CAboutDialog about(this);
  about.exec();
}

void CMainDialog::OnExtGraphicsSettings() {
  if (extGraphicsDialog_.Run() == QDialog::Accepted) RequestRepaint();
}

void CMainDialog::OnLoadFile() {
  const std::optional<QString> path = services_.ChooseFileToLoad(this, SettingsFileName);
  if (!path) return;
  const SettingsFileResult result = LoadSettingsFile(state_, QFile::encodeName(*path).toStdString());
  // Requested first: the picture redraws behind the messages, as an invalidation would.
  if (result.Repaint) RequestRepaint();
  ShowFileMessages(result);
}

void CMainDialog::OnSaveFile() {
  const std::optional<QString> path = services_.ChooseFileToSave(this, SettingsFileName);
  if (!path) return;
  ShowFileMessages(SaveSettingsFile(state_, QFile::encodeName(*path).toStdString()));
}

void CMainDialog::ShowFileMessages(const SettingsFileResult& result) {
  for (const std::string& message : result.Messages) {
    services_.ShowMessage(this, ApplicationName, QString::fromStdString(message), MessageIcon::None);
  }
}

}  // namespace kalvor
