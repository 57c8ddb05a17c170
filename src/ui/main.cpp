// Kalvor: the field lines of one mode of a rectangular waveguide in three views.
#include "ui/waveguide_app.h"

int main(int argc, char** argv) {
  kalvor::CWaveguideApp app(argc, argv);
  return app.Run();
}
