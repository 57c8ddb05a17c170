// A guide data dialog on the start-up state with the rectangular waveguide chosen, opened as
// the menu opens it, not yet shown; accepted records whether OK closed it.
#pragma once

#include <QDialog>
#include <QObject>

#include "model/derivation.h"
#include "support/fake_ui_services.h"
#include "ui/guide_data_dialog.h"

namespace kalvor::test {

struct GuideFixture {
  SimulationState state = MakeDefaultState();
  FakeUiServices services;
  CGuideDataDialog dialog{state, services};
  bool accepted = false;

  GuideFixture() {
    state.Guide.Type = 1;
    QObject::connect(&dialog, &QDialog::accepted, [this] { accepted = true; });
    dialog.PrepareOpening();
  }
};

}  // namespace kalvor::test
