// Not built yet: this renderer draws nothing until the cross-section renderers land.
#include "picture/renderers.h"

namespace kalvor {

void RenderTeE_XY(Canvas&, SimulationState&, double, double, double) {}

}  // namespace kalvor
