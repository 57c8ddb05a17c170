#include "model/simulation_state.h"

#include "model/derivation.h"

namespace kalvor {

void SetDefaults(SimulationState& state) {
  state.Derived.Pi = StoredPi;
  state.DelayCarry = 0.0;

  state.Guide.Type = 0;
  DisplaySettings& d = state.Display;
  d.DisplayType = 0;
  d.Threshold = 20;
  d.Dependency = 0;

  d.ColorBackground = 0x00FFFFFF;
  d.ColorMetal = 0x00000000;
  d.ColorE = 0x000000FF;
  d.ColorH = 0x00FF0000;
  d.ColorIntersection = 0x0000FF00;
  d.ColorLegend = 0x00000000;

  GuideParams& g = state.Guide;
  g.a = 0.015;
  g.b = 0.01;
  g.c = 0.015;
  g.z0 = 0.0;
  g.kz = 500.0;
  g.WaveType = 0;
  g.m = 1;
  g.n = 1;
  g.WaveParamSelect = 0;

  d.Intersection = 1;
  d.Legend = 1;
  d.Precision = 2;
  d.WaitingPeriod = 0.0;

  (void)DeriveFromKz(state);  // the defaults always succeed

  d.LineNumberExy = 5;
  d.LineNumberExz = 5;
  d.LineNumberEyz = 5;
  d.LineNumberHxy = 7;
  d.LineNumberHxz = 7;
  d.LineNumberHyz = 7;
  d.ArrowSize = 7;
  d.ArrowExy = d.ArrowExz = d.ArrowEyz = 0;
  d.ArrowHxy = d.ArrowHxz = d.ArrowHyz = 0;
  d.ForegroundXY = d.ForegroundXZ = d.ForegroundYZ = 0;

  state.Cuts.IntersectionX = -1.0;
  state.Cuts.IntersectionY = -1.0;
  state.Cuts.IntersectionZ = -1.0;
}

SimulationState MakeDefaultState() {
  SimulationState state;
  SetDefaults(state);
  return state;
}

}  // namespace kalvor
