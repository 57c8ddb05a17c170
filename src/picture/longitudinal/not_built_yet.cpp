// Not built yet: the side- and top-view renderers draw nothing until they land.
#include "picture/renderers.h"

namespace kalvor {

void RenderTeE_YZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTmH_YZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTeE_XZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTmH_XZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTeH_YZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTmE_YZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTeH_XZ(Canvas&, SimulationState&, double, double, double) {}
void RenderTmE_XZ(Canvas&, SimulationState&, double, double, double) {}

}  // namespace kalvor
