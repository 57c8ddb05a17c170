// Times the whole picture pass for named scenarios on three canvases: a null canvas (all the
// computation, no drawing: the lower bound), the Qt image canvas and the recording canvas.
// Prints the medians and the ratio image/null per scenario after the usual report. The passes
// run without the work budget, so that every scenario measures the full drawing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "canvas_qt/qt_canvas.h"
#include "model/derivation.h"
#include "model/simulation_state.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"

namespace {

using kalvor::Canvas;
using kalvor::SimulationState;

class NullCanvas : public Canvas {
 public:
  void LineTo(int32_t x, int32_t y) override { sink_ += x_ ^ y_ ^ x ^ y; }
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
  void DrawText(std::string_view, const kalvor::PixelRect&, uint32_t) override {}
  void DrawImage(const kalvor::PixelRect&, const kalvor::RasterImage& image) override { sink_ += static_cast<int64_t>(image.Pixels.size()); }
  kalvor::TextExtent GetTextExtent(std::string_view) override { return {80, 16}; }
  int64_t sink_ = 0;
};

// One row of the summary table. setup is a plain function pointer, so the lambdas in Scenarios
// cannot capture anything.
struct Scenario {
  const char* name;
  int32_t width, height;
  void (*setup)(SimulationState&);
  // The display list of the big scenarios runs to gigabytes; they are timed on screen canvases.
  bool recorded = true;
};

void SetAllLineCounts(SimulationState& s, int32_t count) {
  auto& d = s.Display;
  d.LineNumberExy = d.LineNumberExz = d.LineNumberEyz = count;
  d.LineNumberHxy = d.LineNumberHxz = d.LineNumberHyz = count;
}

void SetBelowCutoff(SimulationState& s) {
  s.Guide.BelowCutoff = 1;
  s.Guide.WaveParamSelect = 1;
  s.Guide.FreeWavelength = s.Derived.CutoffWavelength / 0.8;
  (void)kalvor::AcceptGuideData(s);
  s.Derived.Phase = s.Derived.Pi / 4;
}

const Scenario Scenarios[] = {
    {"default", 1000, 700, [](SimulationState&) {}},
    // The start-up picture with the wall currents on both views' borders and the unrolled walls.
    {"walls", 1000, 700,
     [](SimulationState& s) {
       s.Display.WallCurrentsYZ = s.Display.WallCurrentsXZ = s.Display.WallView = 1;
     }},
    {"tm23", 1000, 700,
     [](SimulationState& s) {
       s.Guide.WaveType = 1;
       s.Guide.m = 2;
       s.Guide.n = 3;
       SetAllLineCounts(s, 20);
       s.Display.Precision = 10;
     }},
    {"heavy", 1600, 1000,
     [](SimulationState& s) {
       s.Guide.m = 5;
       s.Guide.n = 5;
       SetAllLineCounts(s, 100);
       // 1000 calculations per point make one run last about 16 s here; 100 keep it near 2 s.
       s.Display.Precision = 100;
     },
     false},
    {"fine", 1000, 700, [](SimulationState& s) { s.Display.Precision = 10000; }, false},
    // TE(0,2) and its turned twin TE(2,0) in the guide stood on its side, which should cost alike.
    {"te02", 1000, 700,
     [](SimulationState& s) {
       s.Guide.m = 0;
       s.Guide.n = 2;
     }},
    // The start-up guide's TE11 at 0.8 of its cut-off, drawn as the decaying field at 45°, and
    // one frame of its breathing at full HD.
    {"below", 1000, 700, [](SimulationState& s) { SetBelowCutoff(s); }},
    {"belowHD", 1920, 1080, [](SimulationState& s) { SetBelowCutoff(s); }},
    // The start-up picture with a map under every view (the instantaneous ones, which cost the
    // most terms), and with the exact side and top lines: compare each with "default".
    {"underlays", 1000, 700,
     [](SimulationState& s) {
       s.Display.UnderlayXY = 2;
       s.Display.UnderlayYZ = 4;
       s.Display.UnderlayXZ = 3;
     }},
    {"exact", 1000, 700, [](SimulationState& s) { s.Display.ExactLines = 1; }},
    {"te20turned", 1000, 700,
     [](SimulationState& s) {
       s.Guide.m = 2;
       s.Guide.n = 0;
       s.Guide.a = 0.01;
       s.Guide.b = 0.015;
     }},
};

// The client rectangle starts at the origin, so its right and bottom edges equal the scenario's
// width and height. The background goes first because the picture is painted over it.
void Pass(Canvas& canvas, SimulationState& s, const Scenario& scenario) {
  const kalvor::PixelRect client{0, 0, scenario.width, scenario.height};
  kalvor::FillBackground(canvas, s, client);
  kalvor::DrawPicture(canvas, s, client, std::numeric_limits<double>::infinity());
}

// The derivation runs after setup so that it sees the scenario's own mode numbers and wave type.
SimulationState StateFor(const Scenario& scenario) {
  SimulationState s = kalvor::MakeDefaultState();
  s.Guide.Type = 1;
  scenario.setup(s);
  (void)kalvor::DeriveFromKz(s);
  return s;
}

void RunNull(benchmark::State& bench, const Scenario* scenario) {
  const SimulationState base = StateFor(*scenario);
  NullCanvas canvas;
  for (auto _ : bench) {
    // The pass takes the state by non-const reference and may change it, so every iteration starts
    // from a fresh copy. The copy is part of the measured time.
    SimulationState s = base;
    Pass(canvas, s, *scenario);
  }
  benchmark::DoNotOptimize(canvas.sink_);
}

void RunImage(benchmark::State& bench, const Scenario* scenario) {
  const SimulationState base = StateFor(*scenario);
  QImage image(scenario->width, scenario->height, QImage::Format_RGB32);
  for (auto _ : bench) {
    SimulationState s = base;
    // Painter and canvas are built anew in each iteration, so their set-up and the painter's end
    // are timed too. The canvas is declared second and is therefore destroyed before the painter
    // it refers to. The image is shared, as the background fill covers the previous picture.
    QPainter painter(&image);
    kalvor::QtCanvas canvas(painter);
    Pass(canvas, s, *scenario);
  }
}

void RunRecording(benchmark::State& bench, const Scenario* scenario) {
  const SimulationState base = StateFor(*scenario);
  size_t bytes = 0;
  for (auto _ : bench) {
    SimulationState s = base;
    kalvor::RecordingCanvas canvas(scenario->width, scenario->height);
    Pass(canvas, s, *scenario);
    // Each canvas starts with an empty list, so this keeps the size of one pass, not a running
    // total.
    bytes = canvas.Text().size();
  }
  bench.counters["list_MB"] = static_cast<double>(bytes) / 1e6;
}

// Collects the medians for the summary table.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      // The function name lacks the repetition and real-time suffixes of the full benchmark name,
      // so it matches the key PrintSummary builds, such as "null/default".
      const std::string name = run.run_name.function_name;  // "<canvas>/<scenario>"
      medians_[name] = run.GetAdjustedRealTime();
      unit_ = benchmark::GetTimeUnitString(run.time_unit);
    }
  }
  void PrintSummary() const {
    std::printf("\n%-10s %14s %14s %14s %12s\n", "scenario", "null", "image", "recording", "image/null");
    for (const Scenario& scenario : Scenarios) {
      const std::string n = scenario.name;
      auto get = [&](const char* canvas) {
        auto it = medians_.find(std::string(canvas) + "/" + n);
        // A negative value marks a median that was not collected, for instance because of a
        // benchmark filter or a scenario that is not recorded. A scenario with no median at all
        // gets no row.
        return it == medians_.end() ? -1.0 : it->second;
      };
      const double null = get("null"), image = get("image"), recording = get("recording");
      if (null < 0 && image < 0 && recording < 0) continue;
      char recorded[32] = "           -   ";
      if (recording >= 0) std::snprintf(recorded, sizeof recorded, "%11.3f %-2s", recording, unit_.c_str());
      std::printf("%-10s %11.3f %-2s %11.3f %-2s %s %12.2f\n", scenario.name, null, unit_.c_str(), image, unit_.c_str(),
                  recorded, null > 0 ? image / null : 0.0);
    }
  }

 private:
  std::map<std::string, double> medians_;
  std::string unit_ = "ms";
};

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is constructed, so the variable has to be
  // set before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (const Scenario& scenario : Scenarios) {
    const std::string suffix = std::string("/") + scenario.name;
    for (auto [canvas, fn] :
         {std::pair{"null", &RunNull}, std::pair{"image", &RunImage}, std::pair{"recording", &RunRecording}}) {
      if (fn == &RunRecording && !scenario.recorded) continue;
      // The scenario is passed as a pointer into the static table, which outlives the run. With
      // two of the four scenarios not recorded, ten benchmarks are registered.
      benchmark::RegisterBenchmark((canvas + suffix).c_str(), fn, &scenario)
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true)
          ->UseRealTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  // Passing the reporter replaces the default console one; the summary can be printed only after
  // this call has filled its medians.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
