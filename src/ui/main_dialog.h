// The main window "Kalvor": a resizable dialog with menu 130 whose client area shows the
// three-view picture. It owns the state and the settings dialogs for its whole life, moves
// the cuts on mouse clicks and runs the menu commands.
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>

#include "model/simulation_state.h"
#include "settings_file/settings_file.h"
#include "ui/ext_graphics_dialog.h"
#include "ui/graphics_dialog.h"
#include "ui/guide_data_dialog.h"
#include "ui/line_type_dialog.h"
#include "ui/picture_view.h"

class QAction;
class QMenuBar;

namespace kalvor {

class UiServices;

// Command numbers of menu 130.
enum MenuCommand : int32_t {
  CmdLineType = 32771,     // "Leitungs&art"
  CmdGraphics = 32772,     // "&Einstellungen"
  CmdExit = 32773,         // "&Beenden"
  CmdGuideData = 32774,    // "Leitungs- und Wellen&daten"
  CmdAbout = 32775,        // "&Info"
  CmdExtGraphics = 32776,  // "Er&weitert"
  CmdLoadFile = 32777,     // "Datei laden"
  CmdSaveFile = 32778,     // "Datei speichern"
};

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

  CLineTypeDialog& LineTypeDialog() { return lineTypeDialog_; }
  CGuideDataDialog& GuideDataDialog() { return guideDataDialog_; }
  CGraphicsDialog& GraphicsDialog() { return graphicsDialog_; }
  CExtGraphicsDialog& ExtGraphicsDialog() { return extGraphicsDialog_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenu();
  void OnLineType();
  void OnGraphicsSettings();
  void OnExit();
  void OnGuideData();
  void OnAbout();
  void OnExtGraphicsSettings();
  void OnLoadFile();
  void OnSaveFile();
  void OnMousePressed(Qt::MouseButton button, QPoint position);
  void ShowFileMessages(const SettingsFileResult& result);

  SimulationState state_;
  UiServices& services_;
  QMenuBar* menuBar_ = nullptr;
  PictureView* view_ = nullptr;
  std::map<int32_t, QAction*> actions_;
  CLineTypeDialog lineTypeDialog_;
  CGuideDataDialog guideDataDialog_;
  CGraphicsDialog graphicsDialog_;
  CExtGraphicsDialog extGraphicsDialog_;
};

}  // namespace kalvor
