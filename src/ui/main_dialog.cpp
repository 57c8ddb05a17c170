#include "ui/main_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "model/cut_rules.h"
#include "settings_file/settings_file.h"
#include "ui/about_dialog.h"
#include "ui/app_icon.h"
#include "ui/app_settings.h"
#include "ui/dialog_units.h"
#include "ui/guide_data_dialog.h"
#include "ui/mode_texts.h"
#include "ui/picture_export_commands.h"
#include "ui/state_link_commands.h"
#include "ui/ui_services.h"

namespace kalvor {

namespace {

// The name the file dialogs offer first.
const QString SettingsFileName = QStringLiteral("kalvor.kcf");

// Whether the readout panel is shown: a preference of this machine's user, not a setting of
// the picture, so it lives in QSettings and not in the settings file.
const QString ReadoutPanelKey = QStringLiteral("Window/ReadoutPanelVisible");
// The window's place and size, and the splitter between picture and panel.
const QString GeometryKey = QStringLiteral("Window/Geometry");
const QString MaximizedKey = QStringLiteral("Window/Maximized");
const QString SplitterKey = QStringLiteral("Window/Splitter");

QSettings UserPreferences() {
  // QSettings can be neither copied nor moved. Returning the unnamed temporary works because it is
  // constructed directly in the caller; a named local variable would not compile here.
  return QSettings(QStringLiteral("Kalvor"), QStringLiteral("Kalvor"));
}

}  // namespace

void PlaceOnScreenOf(QWidget& window, const QWidget& owner) {
  QScreen* screen = owner.screen();
  if (screen == nullptr) return;
  window.setScreen(screen);
  const QRect available = screen->availableGeometry();
  // The frame around the client area is known only once shown; keep room for a usual one.
  const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size() : QSize(16, 40);
  const QSize room = available.size() - frame;
  const QSize size = window.sizeHint().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room));
  window.resize(size);
  const QRect over = owner.isVisible() ? owner.frameGeometry() : available;
  QPoint topLeft = over.center() - QPoint((size.width() + frame.width()) / 2, (size.height() + frame.height()) / 2);
  topLeft.setX(std::clamp(topLeft.x(), available.left(),
                          std::max(available.left(), available.right() + 1 - size.width() - frame.width())));
  topLeft.setY(std::clamp(topLeft.y(), available.top(),
                          std::max(available.top(), available.bottom() + 1 - size.height() - frame.height())));
  window.move(topLeft);
}

std::optional<QString> DroppedSettingsFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
  const QString path = urls.first().toLocalFile();
  // suffix() is the part after the last dot, without the dot: "a.b.KCF" is accepted, "a.kcf.txt"
  // is not. Whether the file exists is left to the loading.
  if (QFileInfo(path).suffix().compare(QLatin1String("kcf"), Qt::CaseInsensitive) != 0) return std::nullopt;
  return path;
}

CMainDialog::CMainDialog(UiServices& services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      lineTypeDialog_(state_, services, this),
      guideDataDialog_(state_, services, this),
      graphicsDialog_(state_, services, this),
      extGraphicsDialog_(state_, services, this),
      animationDialog_(periodsPerSecond_, services, this) {
  setWindowTitle(QStringLiteral("Kalvor"));
  setAcceptDrops(true);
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
  // The panel beside the picture in a splitter: dragged wider or narrower, or folded away.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(view_);
  readouts_ = new ReadoutPanel(state_, splitter_);
  splitter_->addWidget(readouts_);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setCollapsible(1, true);
  layout->addWidget(splitter_);
  // The layout takes only the menu bar's height into the window's minimum; this strut of no
  // height brings its width.
  menuStrut_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout->addItem(menuStrut_);
  BuildMenu();
  connect(view_, &PictureView::MousePressed, this, &CMainDialog::OnMousePressed);
  connect(view_, &PictureView::MouseDragged, this, &CMainDialog::OnMouseDragged);
  view_->SetPeriodsPerSecond(periodsPerSecond_);
  // A shortcut of the window, so that Esc ends the program whichever child has the focus,
  // also the menu bar after it was used by keyboard. An open menu or dialog takes Esc first.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &CMainDialog::OnEscape);

  SetDefaults(state_);
  baseline_ = state_;
  readouts_->Refresh();
  const bool readoutsShown = UserPreferences().value(ReadoutPanelKey, true).toBool();
  readouts_->setVisible(readoutsShown);
  readoutAction_->setChecked(readoutsShown);

  const bool splitterRestored = splitter_->restoreState(AppSettings().value(SplitterKey).toByteArray());
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    // Folding the panel away by dragging is hiding it.
    const bool shown = splitter_->sizes().value(1) > 0;
    if (shown != readoutAction_->isChecked()) {
      const QSignalBlocker blocker(readoutAction_);
      readoutAction_->setChecked(shown);
      UserPreferences().setValue(ReadoutPanelKey, shown);
    }
    AppSettings().setValue(SplitterKey, splitter_->saveState());
  });
  // The menu bar stays whole rather than folding its menus into an extension button.
  UpdateMinimumSize();
  PlaceWindow();
  // The first time, the panel takes the width its rows need and the picture all the rest.
  if (!splitterRestored) {
    const int panel = readouts_->sizeHint().width();
    splitter_->setSizes({std::max(1, width() - panel - splitter_->handleWidth()), panel});
  }
}

std::optional<QRect> RestorableGeometry(const QRect& stored, const std::vector<QRect>& screens, QSize minimum) {
  if (!stored.isValid()) return std::nullopt;
  // Restored only where its top strip, which carries the title bar, shows on a screen.
  const QRect strip(stored.left(), stored.top(), stored.width(), std::min(stored.height(), 32));
  for (const QRect& area : screens) {
    const QRect shown = strip.intersected(area);
    if (shown.width() < 64 || shown.height() < 8) continue;
    QRect placed(stored.topLeft(), stored.size().boundedTo(area.size()).expandedTo(minimum.boundedTo(area.size())));
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
    return placed;
  }
  return std::nullopt;
}

void CMainDialog::PlaceWindow() {
  const QSettings preferences = AppSettings();
  std::vector<QRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) areas.push_back(s->availableGeometry());
  if (const std::optional<QRect> placed =
          RestorableGeometry(preferences.value(GeometryKey).toRect(), areas, minimumSizeHint())) {
    setGeometry(*placed);
    if (preferences.value(MaximizedKey, false).toBool()) setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // The first start: two thirds of the screen, in its middle.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // On a screen too narrow for picture and panel side by side, the picture comes first; the
  // panel's menu entry brings it back, and the choice stored stays as it was.
  const bool narrow = area.width() < minimumSizeHint().width();
  if (narrow && readouts_->isVisibleTo(this)) {
    const QSignalBlocker blocker(readoutAction_);
    readoutAction_->setChecked(false);
    readouts_->hide();
    // The window's minimum follows the splitter and the layout, which would learn of the
    // hidden panel only from events still to come.
    splitter_->refresh();
    layout()->activate();
  }
  // A screen too narrow for picture and panel gets the whole window.
  const QSize size = narrow ? area.size() : (area.size() * 2 / 3).expandedTo(minimumSizeHint()).boundedTo(area.size());
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
}

void CMainDialog::SaveWindowPlacement() {
  QSettings preferences = AppSettings();
  preferences.setValue(GeometryKey, isMaximized() || isFullScreen() ? normalGeometry() : geometry());
  preferences.setValue(MaximizedKey, isMaximized());
  preferences.setValue(SplitterKey, splitter_->saveState());
}

void CMainDialog::UpdateMinimumSize() {
  // Never more than the screen can hold: a guide far longer than wide would otherwise ask for
  // a window larger than any screen.
  QSize picture = view_->MinimumPictureSize();
  if (const QScreen* s = screen()) {
    const QSize area = s->availableGeometry().size();
    picture = picture.boundedTo(area - QSize(0, menuBar_->sizeHint().height()));
    // A screen narrower than the whole menu bar lets it fold its last menus away.
    const int menuWidth = std::min(menuBar_->sizeHint().width(), area.width());
    if (menuStrut_->sizeHint().width() != menuWidth) {
      menuStrut_->changeSize(menuWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
      layout()->invalidate();
    }
  }
  if (view_->minimumSize() != picture) view_->setMinimumSize(picture);
}

void CMainDialog::done(int result) {
  // A change of language builds the window again; every other ending ends the program, and
  // a stray Enter or Esc must not lose a prepared state.
  if (!requestedLanguage_) {
    SaveWindowPlacement();
    SaveExitState();
  }
  QDialog::done(result);
}

void CMainDialog::AddNumbersCommands(QMenu* menu) {
  menu->addSeparator();
  readoutAction_ = menu->addAction(tr("&Kenndaten"));
  readoutAction_->setCheckable(true);
  readoutAction_->setChecked(true);
  connect(readoutAction_, &QAction::toggled, this, [this](bool shown) {
    readouts_->setVisible(shown);
    // Shown again after it was folded away by dragging: at its natural width.
    if (shown && splitter_->sizes().value(1) == 0) {
      const int total = splitter_->sizes().value(0);
      splitter_->setSizes({std::max(0, total - readouts_->sizeHint().width()), readouts_->sizeHint().width()});
    }
    UserPreferences().setValue(ReadoutPanelKey, shown);
  });
  spectrumAction_ = menu->addAction(tr("&Modenspektrum…"));
  connect(spectrumAction_, &QAction::triggered, this, &CMainDialog::OnShowSpectrum);
}

void CMainDialog::OnShowSpectrum() {
  if (!spectrum_) {
    spectrum_ = new ModeSpectrum(state_, this);
    spectrum_->setWindowFlags(Qt::Window);
    connect(spectrum_, &ModeSpectrum::ModeClicked, this, &CMainDialog::OnSpectrumModeClicked);
    PlaceOnScreenOf(*spectrum_, *this);
  } else if (!spectrum_->isVisible() && spectrum_->screen() != screen()) {
    // Opened again after the main window went to another screen: it follows.
    PlaceOnScreenOf(*spectrum_, *this);
  }
  spectrum_->Refresh();
  spectrum_->show();
  spectrum_->raise();
  spectrum_->activateWindow();
}

QString CMainDialog::BelowCutoffText(int32_t waveType, int32_t m, int32_t n) const {
  const double wavelength = state_.Guide.FreeWavelength;
  if (!(std::isfinite(wavelength) && wavelength > 0)) return QString();
  // With the choice on, a mode below cut-off is drawn as its decaying field.
  if (state_.Guide.BelowCutoff != 0) return QString();
  for (const GuideMode& mode : spectrum_->Modes()) {
    if (mode.WaveType != waveType || mode.m != m || mode.n != n) continue;
    if (mode.PropagatesAt(wavelength)) return QString();
    return tr("%1 ist bei f = %2 GHz nicht ausbreitungsfähig: ihre Grenzfrequenz ist fc = %3 GHz.")
        .arg(ModeText(waveType, m, n), QString::fromStdString(FormatSignificant(SpeedOfLight / wavelength / 1e9)),
             QString::fromStdString(FormatSignificant(mode.CutoffFrequency / 1e9)));
  }
  return QString();
}

void CMainDialog::OnSpectrumModeClicked(int32_t waveType, int32_t m, int32_t n) {
  // The same refusal as the guide data command while no waveguide is chosen.
  if (state_.Guide.Type == 0) {
    services_.ShowMessage(spectrum_, tr("Error"), tr("Sie müssen zuerst ein Leiterart ausgewählt!"),
                          MessageIcon::Warning);
    return;
  }
  if (state_.Guide.Type != 1) return;
  if (const QString refusal = BelowCutoffText(waveType, m, n); !refusal.isEmpty()) {
    services_.ShowMessage(spectrum_, ApplicationName, refusal, MessageIcon::None);
    return;
  }
  const GuideCheckResult check = SelectModeKeepingFrequency(state_, waveType, m, n);
  if (!check.Ok) {
    if (!check.Message.empty()) {
      services_.ShowMessage(spectrum_, ApplicationName, TranslateCoreText(check.Message), MessageIcon::None);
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
    QKeyCombination shortcut = QKeyCombination();
  };
  auto addMenu = [this](const char* title, std::initializer_list<Entry> entries) {
    QMenu* menu = menuBar_->addMenu(tr(title));
    for (const Entry& entry : entries) {
      if (entry.command == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(tr(entry.text));
      action->setData(entry.command);
      if (entry.shortcut != QKeyCombination()) action->setShortcut(QKeySequence(entry.shortcut));
      connect(action, &QAction::triggered, this, entry.handler);
      actions_[entry.command] = action;
    }
    return menu;
  };
  QMenu* file =
      addMenu(QT_TR_NOOP("&Datei"),
              {{CmdLoadFile, QT_TR_NOOP("Datei &laden"), &CMainDialog::OnLoadFile, Qt::CTRL | Qt::Key_O},
               {CmdSaveFile, QT_TR_NOOP("Datei &speichern"), &CMainDialog::OnSaveFile, Qt::CTRL | Qt::Key_S}});
  linkCommands_ = new StateLinkCommands(*this, state_, services_, [this] {
    ClampCutsToGuide(state_);
    RequestRepaint();
  });
  linkCommands_->AddTo(*file);
  recentMenu_ = new QMenu(tr("&Zuletzt geöffnet"), file);
  file->addMenu(recentMenu_);
  file->addSeparator();
  QAction* exit = file->addAction(tr("&Beenden"));
  exit->setData(CmdExit);
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit, &QAction::triggered, this, &CMainDialog::OnExit);
  actions_[CmdExit] = exit;
  UpdateRecentMenu();
  exportCommands_ = new PictureExportCommands(*this, state_, *view_, services_);
  exportCommands_->AddTo(*menuBar_, *file);

  addMenu(QT_TR_NOOP("&Leitung"),
          {{CmdLineType, QT_TR_NOOP("Leitungs&art"), &CMainDialog::OnLineType},
           {CmdGuideData, QT_TR_NOOP("Leitungs- und Wellen&daten"), &CMainDialog::OnGuideData}});
  QMenu* display =
      addMenu(QT_TR_NOOP("&Anzeige"), {{CmdGraphics, QT_TR_NOOP("&Einstellungen"), &CMainDialog::OnGraphicsSettings},
                                       {CmdExtGraphics, QT_TR_NOOP("Er&weitert"), &CMainDialog::OnExtGraphicsSettings},
                                       {0, nullptr, nullptr},
                                       {CmdAnimation, QT_TR_NOOP("&Animation"), &CMainDialog::OnAnimation},
                                       {CmdAnimationSpeed, QT_TR_NOOP("Anima&tion…"), &CMainDialog::OnAnimationSpeed},
                                       {CmdRedraw, QT_TR_NOOP("&Neu zeichnen"), &CMainDialog::OnRedraw, Qt::Key_F5}});
  AddNumbersCommands(display);

  // Named in both languages, so that it can be found whichever is shown.
  QMenu* language = menuBar_->addMenu(QStringLiteral("&Sprache / Language"));
  auto* languages = new QActionGroup(language);
  for (const auto& [choice, name] : {std::pair{Language::German, QStringLiteral("&Deutsch")},
                                     std::pair{Language::English, QStringLiteral("&English")}}) {
    QAction* action = language->addAction(name);
    action->setCheckable(true);
    action->setChecked(choice == InstalledLanguage());
    action->setData(LanguageCode(choice));
    languages->addAction(action);
    connect(action, &QAction::triggered, this, [this, choice = choice] { ChooseLanguage(choice); });
  }

  addMenu(QT_TR_NOOP("&Hilfe"), {{CmdAbout, QT_TR_NOOP("&Info"), &CMainDialog::OnAbout}});
  // The prompts of the two display commands; the window has no status bar to show them.
  actions_[CmdGraphics]->setStatusTip(tr("graphische Einstellungen"));
  actions_[CmdExtGraphics]->setStatusTip(tr("zusätzliche Graphikoptionen"));
  actions_[CmdAnimation]->setCheckable(true);
  actions_[CmdAnimation]->setShortcut(QKeySequence(Qt::Key_Space));
}

void CMainDialog::UpdateRecentMenu() {
  recentMenu_->clear();
  const bool exitState = QFileInfo::exists(ExitStatePath());
  if (exitState) {
    QAction* last = recentMenu_->addAction(tr("Zustand beim &letzten Beenden"));
    connect(last, &QAction::triggered, this, &CMainDialog::LoadExitState);
    exitStateAction_ = last;
  } else {
    exitStateAction_ = nullptr;
  }
  const QStringList files = RecentFiles();
  if (exitState && !files.isEmpty()) recentMenu_->addSeparator();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The number is the mnemonic; an ampersand in the path must not become one.
    QString shown = path;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { LoadFile(path); });
  }
  recentMenu_->setEnabled(exitState || !files.isEmpty());
}

void CMainDialog::ChooseLanguage(Language language) {
  // Stored even if the language is the one already shown; in that case the window simply stays
  // open.
  StoreLanguage(language);
  if (language == InstalledLanguage()) return;
  // Set before done(), which ends a running exec(). The result code is the same as for Esc, so
  // this value is what tells a change of language from an ordinary end.
  requestedLanguage_ = language;
  // The application builds the window again in the new language, with this state.
  done(QDialog::Rejected);
}

void CMainDialog::OnEscape() {
  // The first Esc stops a running copy, export or print, or a picture that grows with pauses;
  // the next one closes the window.
  if (exportCommands_->CancelOutput() || view_->StopGrowingPicture()) return;
  reject();
}

void CMainDialog::dragEnterEvent(QDragEnterEvent* event) {
  // A drag that is not accepted here gets no drop, and the pointer shows that to the user.
  if (DroppedSettingsFile(event->mimeData())) event->acceptProposedAction();
}

void CMainDialog::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedSettingsFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  LoadFile(*path);
}

QAction* CMainDialog::CommandAction(int32_t command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

void CMainDialog::RunCommand(int32_t command) {
  // trigger() takes the same path as a click: a checkable action flips first, then the handler
  // runs. Unknown numbers do nothing.
  if (QAction* action = CommandAction(command)) action->trigger();
}

void CMainDialog::RequestRepaint() {
  UpdateMinimumSize();
  UpdateTitle();
  view_->RequestRepaint();
  // Every change of the state ends here, so the numbers follow it.
  readouts_->Refresh();
  if (spectrum_ && spectrum_->isVisible()) spectrum_->Refresh();
}

void CMainDialog::keyPressEvent(QKeyEvent* event) {
  // The first Esc stops a picture that grows with pauses; the next one closes the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
      (exportCommands_->CancelOutput() || view_->StopGrowingPicture()))
    return;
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
  // Requests as many redraws as changes were reported: two changes give two requests, and a button
  // other than left or right gives none.
  for (int32_t i = 0; i < changes; ++i) RequestRepaint();
}

void CMainDialog::OnMouseDragged(Qt::MouseButton button, QPoint position) {
  // The same rules as a click; one picture for all the moves a cut makes.
  int32_t changes = 0;
  if (button == Qt::LeftButton) changes = MoveCutsByLeftButton(state_, position.x(), position.y());
  if (button == Qt::RightButton) changes = MoveCutsByRightButton(state_, position.x(), position.y());
  if (changes > 0) {
    view_->RequestRepaint(PictureView::Request::Continuous);
    UpdateTitle();
  }
}

void CMainDialog::OnAnimation() {
  // Qt flips a checkable action before it emits triggered, so isChecked() is already the new
  // state.
  view_->SetAnimating(actions_[CmdAnimation]->isChecked());
}

void CMainDialog::OnAnimationSpeed() {
  // The view gets the speed through its setter, here and once in the constructor. A cancelled
  // dialog leaves the view's speed alone.
  if (animationDialog_.Run() == QDialog::Accepted) view_->SetPeriodsPerSecond(periodsPerSecond_);
}

void CMainDialog::OnRedraw() {
  // Draws again what is shown, a picture stopped by Esc among them.
  RequestRepaint();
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
      services_.ShowMessage(this, tr("Error"), tr("Sie müssen zuerst ein Leiterart ausgewählt!"), MessageIcon::Warning);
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
  // Built anew at each opening and destroyed on return, unlike the settings dialogs, which live as
  // long as the window.
  CAboutDialog about(this);
  about.exec();
}

void CMainDialog::OnExtGraphicsSettings() {
  if (extGraphicsDialog_.Run() == QDialog::Accepted) RequestRepaint();
}

void CMainDialog::OnLoadFile() {
  const std::optional<QString> path = services_.ChooseFileToLoad(this, SettingsFileName);
  if (!path) return;
  LoadFile(*path);
}

void CMainDialog::LoadFile(const QString& path) {
  RememberFileFolder(path);
  const SettingsFileResult result = LoadSettingsFile(state_, QFile::encodeName(path).toStdString());
  // Requested first: the picture redraws behind the messages, as an invalidation would.
  if (result.Repaint) RequestRepaint();
  if (result.Status == SettingsFileStatus::Done) {
    AddRecentFile(path);
    SetBaseline(path);
  }
  if (result.Status == SettingsFileStatus::CannotOpen) RemoveRecentFile(path);
  UpdateRecentMenu();
  UpdateTitle();
  ShowFileMessages(result);
}

void CMainDialog::LoadExitState() {
  const QString path = ExitStatePath();
  const SettingsFileResult result = LoadSettingsFile(state_, QFile::encodeName(path).toStdString());
  if (result.Repaint) RequestRepaint();
  // Not a file of the user's: the title names none, and the state counts as unsaved.
  if (result.Status == SettingsFileStatus::Done) SetBaseline(QString(), MakeStartUpBaseline());
  UpdateTitle();
  ShowFileMessages(result);
}

QString CMainDialog::ExitStatePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/last-exit.kcf");
}

void CMainDialog::SaveExitState() {
  const QString path = ExitStatePath();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
  // Written as every settings file is, whole or not at all; the window is closing, so a
  // failure has no one to tell.
  SaveSettingsFile(state_, QFile::encodeName(path).toStdString());
}

SimulationState CMainDialog::MakeStartUpBaseline() {
  SimulationState start;
  SetDefaults(start);
  return start;
}

void CMainDialog::SetBaseline(const QString& file, std::optional<SimulationState> baseline) {
  shownFile_ = file;
  baseline_ = baseline ? *baseline : state_;
}

void CMainDialog::TakeOver(const Carried& carried) {
  state_ = carried.State;
  SetBaseline(carried.File, carried.Baseline);
  RequestRepaint();
}

bool CMainDialog::StateChanged() const {
  SimulationState now = state_;
  // Cuts not yet placed are placed by the first picture: that is no change of the user's.
  if (baseline_.Cuts.IntersectionX == -1.0) now.Cuts = baseline_.Cuts;
  return WriteSettingsText(now) != WriteSettingsText(baseline_);
}

void CMainDialog::UpdateTitle() {
  QString title = QStringLiteral("Kalvor");
  if (!shownFile_.isEmpty()) title += QStringLiteral(" — ") + QFileInfo(shownFile_).fileName();
  if (StateChanged()) title += QStringLiteral(" •");
  if (windowTitle() != title) setWindowTitle(title);
}

void CMainDialog::OpenLink(const QString& link) {
  linkCommands_->OpenLink(link);
}

void CMainDialog::OnSaveFile() {
  const std::optional<QString> path = services_.ChooseFileToSave(this, SettingsFileName);
  if (!path) return;
  RememberFileFolder(*path);
  const SettingsFileResult result = SaveSettingsFile(state_, QFile::encodeName(*path).toStdString());
  if (result.Status == SettingsFileStatus::Done) SetBaseline(*path);
  UpdateTitle();
  ShowFileMessages(result);
}

void CMainDialog::ShowFileMessages(const SettingsFileResult& result) {
  // The messages appear one after the other in the order of the result; an empty list shows
  // nothing.
  for (const std::string& message : result.Messages) {
    services_.ShowMessage(this, ApplicationName, TranslateCoreText(message), MessageIcon::None);
  }
}

}  // namespace kalvor
