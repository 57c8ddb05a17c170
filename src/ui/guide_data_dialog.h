// Dialog 134 "Leitungs- und Wellendaten": the guide's dimensions, the mode, the entered
// wave parameter, the filling and the walls. OK checks and derives on a working copy and stores only what passed.
#pragma once

#include <QDialog>

#include "model/derivation.h"
#include "model/simulation_state.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvor {

class UiServices;

// Selects another mode at the same frequency, with the checks of the dialog's OK: the mode
// indices, then propagation at the current free wavelength. On success the mode and the
// derived kz (stored as the 15-digit number the dialog would show) replace the state's; the
// entered parameter (WaveParamSelect) and the free wavelength stay. On failure nothing changes.
GuideCheckResult SelectModeKeepingFrequency(SimulationState& state, int32_t waveType, int32_t m, int32_t n);

class CGuideDataDialog : public QDialog {
  Q_OBJECT

 public:
  CGuideDataDialog(SimulationState& state, UiServices& services, QWidget* parent = nullptr);

  // Fills the controls from the settings and shows the dialog modally: QDialog::Accepted
  // (OK) or QDialog::Rejected.
  int Run();
  // What each opening does before showing: fill the controls, enable both wave edits.
  void PrepareOpening();

  QLineEdit* EditA() const { return a_; }                                       // 1005
  QLineEdit* EditB() const { return b_; }                                       // 1006
  QLineEdit* EditC() const { return c_; }                                       // 1007
  QLineEdit* EditZ0() const { return z0_; }                                     // 1012
  QLineEdit* EditM() const { return m_; }                                       // 1010
  QLineEdit* EditN() const { return n_; }                                       // 1011
  QLineEdit* EditKz() const { return kz_; }                                     // 1014
  QLineEdit* EditFreeWavelength() const { return freeWavelength_; }             // 1016
  QRadioButton* TeButton() const { return te_; }                                // 1008
  QRadioButton* TmButton() const { return tm_; }                                // 1009
  QRadioButton* KzButton() const { return selectKz_; }                          // 1013
  QRadioButton* FreeWavelengthButton() const { return selectFreeWavelength_; }  // 1015
  // The third wave input: a frequency in GHz, stored as the free wavelength c0/f.
  QRadioButton* FrequencyButton() const { return selectFrequency_; }
  QLineEdit* EditFrequency() const { return frequency_; }
  // "Unterhalb der Grenzfrequenz gedämpft darstellen": a wave below cut-off is drawn, decaying.
  QCheckBox* BelowCutoffBox() const { return belowCutoff_; }
  // "benutzerdefiniert", then the standard guides in their order; choosing one fills a and b.
  QComboBox* StandardGuideBox() const { return standardGuide_; }
  // The filling and the walls: εr, tan δ and the conductivity in S/m; the metal list
  // ("benutzerdefiniert", then WallMetals()) fills the conductivity and shows the one it holds.
  QLineEdit* EditEpsilonR() const { return epsilonR_; }
  QLineEdit* EditLossTangent() const { return lossTangent_; }
  QLineEdit* EditConductivity() const { return conductivity_; }
  QComboBox* WallMetalBox() const { return wallMetal_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 public slots:
  void accept() override;

 private:
  // Exchanges every control with the guide settings of target, in the dialog's fixed order.
  bool Exchange(SimulationState& target, bool reading);
  void EnableWaveEdit(QLineEdit* edit);
  // Shows the standard guide whose a and b the edits hold, or "benutzerdefiniert".
  void ShowMatchingStandardGuide();

  SimulationState& state_;
  UiServices& services_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QLineEdit* a_;
  QLineEdit* b_;
  QLineEdit* c_;
  QLineEdit* z0_;
  QRadioButton* te_;
  QRadioButton* tm_;
  QLineEdit* m_;
  QLineEdit* n_;
  QRadioButton* selectKz_;
  QLineEdit* kz_;
  QRadioButton* selectFreeWavelength_;
  QLineEdit* freeWavelength_;
  QRadioButton* selectFrequency_;
  QLineEdit* frequency_;
  QCheckBox* belowCutoff_;
  QComboBox* standardGuide_;
  QLineEdit* epsilonR_;
  QLineEdit* lossTangent_;
  QComboBox* wallMetal_;
  QLineEdit* conductivity_;
  int32_t waveChoice_ = 0;        // the wave button read last: 0 kz, 1 free wavelength, 2 frequency
  double frequencyGHz_ = 0.0;     // the frequency edit read last. Units: GHz
  bool frequencyChosen_ = false;  // the last accepted wave input was the frequency
};

}  // namespace kalvor
