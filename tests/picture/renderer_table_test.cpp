// The renderer table against what the renderers do: each row's settings are the ones its
// drawing reads, every view, mode type and field has exactly one row, and the pause keeper
// sees every calculation step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/wave_phase.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "picture/renderers.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

constexpr int32_t Width = 800;
constexpr int32_t Height = 560;

SimulationState PreparedFor(const RendererRow& row) {
  SimulationState s = MakeDefaultState();
  s.Guide.Type = 1;
  s.Guide.WaveType = row.Wave == WaveKind::TE ? 0 : 1;
  s.Guide.m = 2;
  s.Guide.n = 1;
  DeriveFromKz(s);
  if (row.BelowCutoff) {
    // Below cut-off at an instant where both fields are there.
    s.Guide.BelowCutoff = 1;
    s.Guide.FreeWavelength = 1.25 * s.Derived.CutoffWavelength;
    EXPECT_TRUE(DeriveFromFreeWavelength(s).Ok);
    s = StateAtPhase(s, s.Derived.Pi / 4);
  }
  ComputeLayout(s, Width, Height);
  ComputeNormalisation(s);
  PlaceCutsIfUnplaced(s);
  return s;
}

class CountingCanvas : public RecordingCanvas {
 public:
  CountingCanvas() : RecordingCanvas(Width, Height) {}
  void AfterPause() override { ++Pauses; }
  int64_t Pauses = 0;
};

struct Result {
  test::DisplayList List;
  int64_t Pauses = 0;
  int64_t Steps = 0;
};

// Runs a single row on a fresh canvas with an empty carry. The state is const, so one state can be
// drawn several times and compared.
Result Draw(const RendererRow& row, const SimulationState& s) {
  CountingCanvas canvas;
  PauseKeeper pause(canvas, s.Display.WaitingPeriod, 0.0);
  int64_t steps = 0;
  pause.SetStepHook([&steps] { ++steps; });
  row.Draw(RenderContext{canvas, s, row, HalfCellWidth(s), HalfCellHeight(s), ZOffset(s), pause});
  return {test::ParseDisplayList(canvas.Text()), canvas.Pauses, steps};
}

TEST(RendererTable, OneRowForEveryViewModeTypeAndField) {
  std::set<std::tuple<ViewPlane, WaveKind, FieldKind, bool>> seen;
  for (const RendererRow& row : RendererTable()) {
    EXPECT_EQ(FindRenderer(row.Draw), &row) << row.Name;
    if (row.Layer != RowLayer::FieldLines) continue;
    EXPECT_TRUE(seen.insert({row.View, row.Wave, row.Field, row.BelowCutoff}).second) << row.Name;
    EXPECT_EQ(FindRenderer(row.Draw), &row) << row.Name;
    EXPECT_EQ(&FindRenderer(row.View, row.Wave, row.Field, row.BelowCutoff), &row) << row.Name;
  }
  // The travelling wave's twelve, as many for the field below cut-off, and six wall layers.
  EXPECT_EQ(seen.size(), 30u);
}

bool IsFieldLineRow(const RendererRow& row) {
  return row.Field != FieldKind::WallCurrent;
}

// The other layers: exact lines for exactly the four traced side- and top-view pictures, with
// the settings of the row they stand in for; one underlay row per view.
TEST(RendererTable, ExactLinesStandInForTheTracedRowsAndEachViewHasAnUnderlay) {
  size_t exact = 0;
  for (const RendererRow& row : RendererTable()) {
    if (row.Layer != RowLayer::ExactLines) continue;
    ++exact;
    const RendererRow& specified = FindRenderer(row.View, row.Wave, row.Field);
    EXPECT_NE(row.View, ViewPlane::CrossSection) << row.Name;
    EXPECT_EQ(row.Wave == WaveKind::TE, row.Field == FieldKind::Magnetic) << row.Name;
    EXPECT_EQ(row.LineCount, specified.LineCount) << row.Name;
    EXPECT_EQ(row.ArrowMode, specified.ArrowMode) << row.Name;
    EXPECT_EQ(row.Colour, specified.Colour) << row.Name;
    EXPECT_EQ(FindLayerRow(RowLayer::ExactLines, row.View, row.Wave, row.Field), &row);
  }
  EXPECT_EQ(exact, 4u);
  for (const ViewPlane view : {ViewPlane::CrossSection, ViewPlane::Side, ViewPlane::Top}) {
    const RendererRow* row = FindLayerRow(RowLayer::Underlay, view, WaveKind::TM, FieldKind::Magnetic);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->View, view);
    EXPECT_EQ(row->Layer, RowLayer::Underlay);
  }
}

TEST(RendererTable, EachRowNamesTheSettingsItsDrawingReads) {
  for (const RendererRow& row : RendererTable()) {
    if (!IsFieldLineRow(row) || row.Layer == RowLayer::Underlay) continue;
    SCOPED_TRACE(row.Name);
    SimulationState s = PreparedFor(row);
    s.Display.DisplayType = 2;  // full colour wherever the field is not zero
    s.Display.*(row.Colour) = 0x00123456;
    const Result all = Draw(row, s);
    size_t inColour = 0;
    for (const test::ListLine& l : all.List.Lines) {
      if (l.Color == 0x00123456)
        ++inColour;
      else
        EXPECT_EQ(l.Color, s.Display.ColorBackground);
    }
    EXPECT_GT(inColour, 0u);

    SimulationState noArrows = s;
    noArrows.Display.*(row.ArrowMode) = 2;
    EXPECT_LT(Draw(row, noArrows).List.Lines.size(), all.List.Lines.size());

    SimulationState noLines = s;
    noLines.Display.*(row.LineCount) = 0;
    EXPECT_TRUE(Draw(row, noLines).List.Raw.empty());
  }
}

TEST(RendererTable, WallRowsDrawCurrentsInTheirColourAndChargesInTheEColour) {
  for (const RendererRow& row : RendererTable()) {
    if (IsFieldLineRow(row)) continue;
    SCOPED_TRACE(row.Name);
    SimulationState s = PreparedFor(row);
    s.Display.WallView = 1;
    ComputeLayout(s, Width, Height);
    s.Display.DisplayType = 2;
    s.Display.*(row.Colour) = 0x00123456;
    size_t currents = 0, charges = 0;
    for (const test::ListLine& l : Draw(row, s).List.Lines) {
      currents += l.Color == 0x00123456;
      charges += l.Color == s.Display.ColorE;
      EXPECT_TRUE(l.Color == 0x00123456 || l.Color == s.Display.ColorE || l.Color == s.Display.ColorBackground);
    }
    EXPECT_GT(currents, 0u);
    EXPECT_GT(charges, 0u);
    if (row.View == ViewPlane::Wall) {
      SimulationState noLines = s;
      noLines.Display.*(row.LineCount) = 0;
      SimulationState noArrows = s;
      noArrows.Display.*(row.ArrowMode) = 2;
      const size_t all = Draw(row, s).List.Lines.size();
      EXPECT_LT(Draw(row, noArrows).List.Lines.size(), all);
      EXPECT_LT(Draw(row, noLines).List.Lines.size(), Draw(row, noArrows).List.Lines.size());
    }
  }
}

TEST(PauseKeeper, SeesEveryStepAndPausesOnlyTePictures) {
  for (const RendererRow& row : RendererTable()) {
    if (row.Layer == RowLayer::Underlay) continue;  // a map is no calculation the user watches grow
    SCOPED_TRACE(row.Name);
    SimulationState s = PreparedFor(row);
    s.Display.WaitingPeriod = 0.001;  // a pause that waits no whole millisecond
    const Result r = Draw(row, s);
    EXPECT_GT(r.Steps, 0);
    EXPECT_EQ(r.Pauses, row.Wave == WaveKind::TE ? r.Steps : 0);
  }
}

TEST(PauseKeeper, CarriesTheFractionFromPauseToPause) {
  RecordingCanvas canvas(10, 10);
  PauseKeeper pause(canvas, 0.4, 0.5);
  pause.AfterStep();  // 0.9: no whole millisecond
  EXPECT_DOUBLE_EQ(pause.Carry(), 0.9);
  pause.AfterStep();  // 1.3: one millisecond, 0.3 carried
  EXPECT_NEAR(pause.Carry(), 0.3, 1e-12);
  pause.CountStep();  // a step that never pauses leaves the carry alone
  EXPECT_NEAR(pause.Carry(), 0.3, 1e-12);

  PauseKeeper none(canvas, 0.0, 0.25);
  EXPECT_FALSE(none.Pauses());
  none.AfterStep();
  // With pausing off, the carry passed in comes back unchanged.
  EXPECT_EQ(none.Carry(), 0.25);
}

}  // namespace
}  // namespace kalvor
