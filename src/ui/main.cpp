// Kalvor: the field lines of one mode of a rectangular waveguide in three views.
#include "ui/waveguide_app.h"

int main(int argc, char** argv) {
  // Before the application object, which needs a display.
  if (const std::optional<int> code = kalvor::AnswerInformationOptions(argc, argv)) return *code;
  kalvor::CWaveguideApp app(argc, argv);
  return app.Run();
}
