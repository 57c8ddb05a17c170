// The main window "Kalvor": a resizable dialog with menu 130 whose client area shows the
// three-view picture. It owns the state and the settings dialogs for its whole life, moves
// the cuts on mouse clicks and runs the menu commands.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "i18n/language.h"
#include "model/simulation_state.h"
#include "settings_file/settings_file.h"
#include "ui/animation_dialog.h"
#include "ui/ext_graphics_dialog.h"
#include "ui/graphics_dialog.h"
#include "ui/guide_data_dialog.h"
#include "ui/line_type_dialog.h"
#include "ui/mode_spectrum.h"
#include "ui/picture_view.h"
#include "ui/readout_panel.h"

class QAction;
class QMenu;
class QMenuBar;
class QMimeData;
class QSpacerItem;
class QSplitter;

namespace kalvor {

class PictureExportCommands;
class StateLinkCommands;
class UiServices;

// Command numbers of menu 130.
enum MenuCommand : int32_t {
  CmdLineType = 32771,        // "Leitungs&art"
  CmdGraphics = 32772,        // "&Einstellungen"
  CmdExit = 32773,            // "&Beenden"
  CmdGuideData = 32774,       // "Leitungs- und Wellen&daten"
  CmdAbout = 32775,           // "&Info"
  CmdExtGraphics = 32776,     // "Er&weitert"
  CmdLoadFile = 32777,        // "Datei laden"
  CmdSaveFile = 32778,        // "Datei speichern"
  CmdAnimation = 32790,       // "Animation" (checkable, Space)
  CmdAnimationSpeed = 32791,  // "Animation…"
  CmdRedraw = 32792,          // "Neu zeichnen" (F5)
};

// The settings file a drop carries: one local file ending in .kcf, or nothing.
std::optional<QString> DroppedSettingsFile(const QMimeData* data);

// Where a window stored at stored may open again among the screens' available areas: moved and
// shrunk into the first screen that shows its top strip; nothing when none shows it.
std::optional<QRect> RestorableGeometry(const QRect& stored, const std::vector<QRect>& screens, QSize minimum);

// Sizes window to fit the available area of owner's screen and centres it over owner.
void PlaceOnScreenOf(QWidget& window, const QWidget& owner);

class CMainDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CMainDialog(UiServices& services, QWidget* parent = nullptr);

  SimulationState& State() { return state_; }
  PictureView& View() { return *view_; }
  QMenuBar* MenuBar() const { return menuBar_; }
  // The menu entry of a command of menu 130, or nullptr.
  QAction* CommandAction(int32_t command) const;
  // Runs a command as its menu entry does.
  void RunCommand(int32_t command);
  // Invalidates the whole client area: the next pass redraws the complete picture.
  void RequestRepaint();
  // Loads a settings file as "Datei laden" does after its file dialog, and remembers it among
  // the files opened last (files dropped on the window, named on the command line, recent).
  void LoadFile(const QString& path);
  // Applies a state link (docs/state-links.md), as a file load does.
  void OpenLink(const QString& link);
  // The language the user chose in the menu while this window ran; the window has then
  // closed so that the application can build it again in that language.
  std::optional<Language> RequestedLanguage() const { return requestedLanguage_; }
  QMenu* RecentFilesMenu() const { return recentMenu_; }
  // What a window built again in another language takes over from this one: the state, and
  // the file the title names with the state it was loaded or saved as.
  struct Carried {
    SimulationState State;
    QString File;
    SimulationState Baseline;
  };
  Carried CarryOver() const { return {state_, shownFile_, baseline_}; }
  void TakeOver(const Carried& carried);
  // Where every ending of the window writes the state (the program's data folder), and the
  // first entry of "Zuletzt geöffnet" that loads it, nullptr while there is none.
  static QString ExitStatePath();
  QAction* ExitStateAction() const { return exitStateAction_; }

  CLineTypeDialog& LineTypeDialog() { return lineTypeDialog_; }
  CGuideDataDialog& GuideDataDialog() { return guideDataDialog_; }
  CGraphicsDialog& GraphicsDialog() { return graphicsDialog_; }
  CExtGraphicsDialog& ExtGraphicsDialog() { return extGraphicsDialog_; }
  PictureExportCommands& ExportCommands() { return *exportCommands_; }
  StateLinkCommands& LinkCommands() { return *linkCommands_; }
  // "Anzeige" → "Kenndaten" (checkable) and "Modenspektrum…", the panel and the spectrum
  // window; the window exists once it has been opened.
  QAction* ReadoutAction() const { return readoutAction_; }
  QAction* SpectrumAction() const { return spectrumAction_; }
  ReadoutPanel& Readouts() { return *readouts_; }
  QSplitter& Splitter() { return *splitter_; }
  ModeSpectrum* Spectrum() const { return spectrum_; }
  CAnimationDialog& AnimationDialog() { return animationDialog_; }

 public slots:
  // Every ending of the window, by Enter, Esc, the close box or "Beenden", comes here.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  // Restores the remembered place and size onto a visible screen, or takes two thirds of it.
  void PlaceWindow();
  void SaveWindowPlacement();
  // The window never becomes smaller than the picture's legend and captions need.
  void UpdateMinimumSize();
  // The title "Kalvor — file.kcf •": the file loaded or saved last, and the mark while the
  // state differs from it (or from the start-up state, without a file).
  void UpdateTitle();
  bool StateChanged() const;
  void SetBaseline(const QString& file, std::optional<SimulationState> baseline = std::nullopt);
  static SimulationState MakeStartUpBaseline();
  void SaveExitState();
  void LoadExitState();
  void OnLineType();
  void OnGraphicsSettings();
  void OnExit();
  void OnGuideData();
  void OnAbout();
  void OnExtGraphicsSettings();
  void OnLoadFile();
  void OnSaveFile();
  void OnMousePressed(Qt::MouseButton button, QPoint position);
  void OnMouseDragged(Qt::MouseButton button, QPoint position);
  void OnAnimation();
  void OnAnimationSpeed();
  void OnRedraw();
  void ShowFileMessages(const SettingsFileResult& result);
  void UpdateRecentMenu();
  void ChooseLanguage(Language language);
  // Esc: ends the program, whatever had the focus.
  void OnEscape();
  void AddNumbersCommands(QMenu* menu);
  void OnShowSpectrum();
  void OnSpectrumModeClicked(int32_t waveType, int32_t m, int32_t n);
  // The message for a mode of the spectrum that does not propagate at the wave's frequency,
  // naming it and its cut-off; empty for a mode that propagates.
  QString BelowCutoffText(int32_t waveType, int32_t m, int32_t n) const;

  SimulationState state_;
  UiServices& services_;
  QMenuBar* menuBar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QSpacerItem* menuStrut_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* exitStateAction_ = nullptr;
  QString shownFile_;
  SimulationState baseline_;
  std::optional<Language> requestedLanguage_;
  PictureView* view_ = nullptr;
  std::map<int32_t, QAction*> actions_;
  PictureExportCommands* exportCommands_ = nullptr;
  StateLinkCommands* linkCommands_ = nullptr;
  ReadoutPanel* readouts_ = nullptr;
  ModeSpectrum* spectrum_ = nullptr;
  QAction* readoutAction_ = nullptr;
  QAction* spectrumAction_ = nullptr;
  CLineTypeDialog lineTypeDialog_;
  CGuideDataDialog guideDataDialog_;
  CGraphicsDialog graphicsDialog_;
  CExtGraphicsDialog extGraphicsDialog_;
  double periodsPerSecond_ = CAnimationDialog::DefaultPeriodsPerSecond;  // Units: 1/s
  CAnimationDialog animationDialog_;
};

}  // namespace kalvor
