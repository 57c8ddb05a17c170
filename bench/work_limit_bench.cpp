// Checks the work limit against the clock on the image canvas, over random states within the
// dialogs' ranges and a list of known hard states. For each state it times every field
// renderer run in full (each stopped only by a generous guard far beyond the budget) and the
// pass as the window runs it, with the budget. It prints the ratio of estimate to measured
// time, the longest pass, and the pictures left out that would have drawn in under 0.5 s.
//   work-limit-bench [--states N] [--seed S] [--csv] [--only NAME]   (--csv: a row per renderer run)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "canvas_qt/qt_canvas.h"
#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/setting_limits.h"
#include "model/simulation_state.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/work_budget.h"

namespace {

using kalvor::SimulationState;
using Clock = std::chrono::steady_clock;

// Guard of one renderer run in full: counted seconds, far beyond any budget.
constexpr double GuardSeconds = 1.0;

// Input of one measurement. Measure copies the state before each of its two passes, so a case
// stays unchanged.
struct Case {
  std::string name;
  SimulationState state;
  int32_t width, height;
};

// Passes all text on to the real canvas, so the pass costs what it costs in the window, and
// remembers whether the notice appeared.
class NoticeCanvas : public kalvor::QtCanvas {
 public:
  using QtCanvas::QtCanvas;
  void DrawText(std::string_view text, const kalvor::PixelRect& rect, uint32_t flags) override {
    // The notice is wrapped to the caption band: any row of three or more characters of it.
    if (text.size() >= 3 && std::string_view(kalvor::TooMuchWorkNotice).find(text) != std::string_view::npos) {
      // The flag is set and not cleared again, so one canvas serves one pass.
      notice = true;
    }
    QtCanvas::DrawText(text, rect, flags);
  }
  bool notice = false;
};

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// CPU seconds of this thread: on a shared, loaded machine the wall clock also counts the
// time other programs ran, the thread's own clock what this one computed.
double ThreadSeconds() {
  // The clock belongs to the calling thread, so the drawing being timed has to run on that same
  // thread.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void SetAllLineCounts(SimulationState& s, int32_t count) {
  auto& d = s.Display;
  d.LineNumberExy = d.LineNumberExz = d.LineNumberEyz = count;
  d.LineNumberHxy = d.LineNumberHxz = d.LineNumberHyz = count;
}

// Builds a listed case from the default guide. The edit comes before the derivation so that
// derived values follow it. The derivation's result is ignored, so a listed state is kept whatever
// the outcome, unlike the random states, which must be accepted.
Case Named(const char* name, int32_t w, int32_t h, void (*edit)(SimulationState&)) {
  SimulationState s = kalvor::MakeDefaultState();
  s.Guide.Type = 1;
  edit(s);
  (void)kalvor::DeriveFromKz(s);
  return {name, s, w, h};
}

std::vector<Case> KnownCases() {
  std::vector<Case> cases;
  cases.push_back(Named("default", 1000, 700, [](SimulationState&) {}));
  cases.push_back(Named("tm23", 1000, 700, [](SimulationState& s) {
    s.Guide.WaveType = 1;
    s.Guide.m = 2;
    s.Guide.n = 3;
    SetAllLineCounts(s, 20);
    s.Display.Precision = 10;
  }));
  cases.push_back(Named("heavy", 1600, 1000, [](SimulationState& s) {
    s.Guide.m = 5;
    s.Guide.n = 5;
    SetAllLineCounts(s, 100);
    s.Display.Precision = 100;
  }));
  cases.push_back(Named("TE21 c=1000m", 1000, 700, [](SimulationState& s) {
    s.Guide.m = 2;
    s.Guide.c = 1000;
  }));
  cases.push_back(Named("TE21 c=2000m", 1000, 700, [](SimulationState& s) {
    s.Guide.m = 2;
    s.Guide.c = 2000;
  }));
  cases.push_back(Named("100 H xy at P1700", 1000, 700, [](SimulationState& s) {
    s.Display.LineNumberHxy = 100;
    s.Display.Precision = 1700;
  }));
  cases.push_back(Named("17 H xy at P10000", 1000, 700, [](SimulationState& s) {
    s.Display.LineNumberHxy = 17;
    s.Display.Precision = 10000;
  }));
  cases.push_back(Named("P1250", 1000, 700, [](SimulationState& s) { s.Display.Precision = 1250; }));
  cases.push_back(Named("3840x2160 P400", 3840, 2160, [](SimulationState& s) { s.Display.Precision = 400; }));
  cases.push_back(Named("TE(20,20) 100 lines P10", 1000, 700, [](SimulationState& s) {
    s.Guide.m = s.Guide.n = 20;
    SetAllLineCounts(s, 100);
    s.Display.Precision = 10;
  }));
  cases.push_back(Named("TM(20,20) 50 lines P20", 1000, 700, [](SimulationState& s) {
    s.Guide.WaveType = 1;
    s.Guide.m = s.Guide.n = 20;
    SetAllLineCounts(s, 50);
    s.Display.Precision = 20;
  }));
  cases.push_back(Named("kz=10 P100", 1000, 700, [](SimulationState& s) {
    s.Guide.kz = 10;
    s.Display.Precision = 100;
  }));
  cases.push_back(Named("kz=1 P10", 1000, 700, [](SimulationState& s) {
    s.Guide.kz = 1;
    s.Display.Precision = 10;
  }));
  cases.push_back(Named("kz=1e300 z0=0.001", 1000, 700, [](SimulationState& s) {
    s.Guide.kz = 1e300;
    s.Guide.z0 = 0.001;
  }));
  cases.push_back(Named("z0=1e8", 1000, 700, [](SimulationState& s) { s.Guide.z0 = 1e8; }));
  cases.push_back(Named("m=10000", 1000, 700, [](SimulationState& s) { s.Guide.m = 10000; }));
  // Arrowheads at the largest size the dialog allows, many of them, each priced by its length.
  auto manyLongSideLines = [](SimulationState& s) {
    s.Display.LineNumberEyz = s.Display.LineNumberHyz = 100;
    s.Guide.kz = 1e6;
  };
  cases.push_back(Named("100 yz lines kz=1e6", 1500, 950, manyLongSideLines));
  cases.push_back(Named("100 yz lines kz=1e6 arrows 100", 1000, 700, [](SimulationState& s) {
    s.Display.LineNumberEyz = s.Display.LineNumberHyz = 100;
    s.Guide.kz = 1e6;
    s.Display.ArrowSize = 100;
  }));
  cases.push_back(Named("TM(5,5) 100 lines arrows -100", 1000, 700, [](SimulationState& s) {
    s.Guide.WaveType = 1;
    s.Guide.m = s.Guide.n = 5;
    SetAllLineCounts(s, 100);
    s.Display.Precision = 20;
    s.Display.ArrowSize = -100;
  }));
  auto longArrows = [](SimulationState& s) {
    s.Guide.m = s.Guide.n = 5;
    SetAllLineCounts(s, 100);
    s.Display.Precision = 20;
    s.Display.ArrowSize = 100;
  };
  cases.push_back(Named("TE(5,5) 100 lines arrows 100 4000x3000", 4000, 3000, longArrows));
  // The largest picture the render tool makes.
  cases.push_back(Named("default 16384x16384", 16384, 16384, [](SimulationState&) {}));
  for (int32_t side : {512, 1024, 1280, 1536, 1920, 2048, 2900, 4096, 8000, 8192, 16000, 16384}) {
    const std::string name = "100 yz lines kz=1e6 " + std::to_string(side) + "x" + std::to_string(side);
    cases.push_back(Named(name.c_str(), side, side, manyLongSideLines));
  }
  cases.push_back(Named("TE(5,5) 100 lines arrows 100 16384x16384", 16384, 16384, longArrows));
  cases.push_back(Named("TM(3,2) P100 16384x16384", 16384, 16384, [](SimulationState& s) {
    s.Guide.WaveType = 1;
    s.Guide.m = 3;
    s.Guide.n = 2;
    s.Display.Precision = 100;
  }));
  return cases;
}

std::vector<Case> RandomCases(int count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  // Arrow sizes from a stream of their own, so that the other settings of each state stay
  // those of earlier runs with the same seed.
  std::mt19937_64 arrows(seed + 1);
  // TE(0,n) modes and fields below cut-off from a third stream, for the same reason.
  std::mt19937_64 kinds(seed + 2);
  auto kind = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(kinds) < p; };
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto logUniform = [&](double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); };
  auto integer = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
  auto chance = [&](double p) { return uniform(0, 1) < p; };
  auto modeIndex = [&](int32_t lo) {
    if (chance(0.7)) return integer(lo, 6);
    if (chance(0.67)) return integer(7, 25);
    return static_cast<int32_t>(logUniform(26, 10000));
  };
  std::vector<Case> cases;
  while (static_cast<int>(cases.size()) < count) {
    SimulationState s = kalvor::MakeDefaultState();
    s.Guide.Type = 1;
    kalvor::GuideParams& g = s.Guide;
    g.WaveType = chance(0.5) ? 0 : 1;
    g.m = modeIndex(1);
    g.n = modeIndex(g.WaveType == 0 ? 0 : 1);
    g.a = logUniform(0.002, 0.5);
    g.b = logUniform(0.002, 0.5);
    g.c = chance(0.85) ? logUniform(0.002, 1.0) : logUniform(1.0, 2000.0);
    g.kz = logUniform(0.1, 1e5);
    g.z0 = chance(0.7) ? 0.0 : (chance(0.8) ? uniform(-1, 1) : uniform(-1e9, 1e9));
    kalvor::DisplaySettings& d = s.Display;
    d.Precision = static_cast<int32_t>(chance(0.6) ? logUniform(1, 100) : logUniform(1, 10000));
    for (int32_t* lines :
         {&d.LineNumberExy, &d.LineNumberExz, &d.LineNumberEyz, &d.LineNumberHxy, &d.LineNumberHxz, &d.LineNumberHyz}) {
      *lines = chance(0.5) ? integer(0, 10) : integer(0, 100);
    }
    for (int32_t* arrow : {&d.ArrowExy, &d.ArrowExz, &d.ArrowEyz, &d.ArrowHxy, &d.ArrowHxz, &d.ArrowHyz}) {
      *arrow = integer(0, 2);
    }
    d.ArrowSize = std::uniform_real_distribution<double>(0, 1)(arrows) < 0.5
                      ? 7
                      : std::uniform_int_distribution<int32_t>(kalvor::limits::ArrowSize.Min,
                                                               kalvor::limits::ArrowSize.Max)(arrows);
    d.DisplayType = integer(0, 2);
    d.Dependency = integer(0, 1);
    d.ForegroundXY = integer(0, 1);
    d.ForegroundXZ = integer(0, 1);
    d.ForegroundYZ = integer(0, 1);
    if (g.WaveType == 0 && kind(0.15)) g.m = 0;
    if (!kalvor::AcceptGuideData(s).Ok) continue;
    std::string name = "random " + std::to_string(cases.size());
    if (kind(0.25)) {
      // The same mode below its cut-off, at an instant of its pulse.
      g.BelowCutoff = 1;
      g.WaveParamSelect = 1;
      g.FreeWavelength = s.Derived.CutoffWavelength * std::exp(std::uniform_real_distribution<double>(0, 3)(kinds));
      if (!kalvor::AcceptGuideData(s).Ok) continue;
      s.Derived.Phase = std::uniform_real_distribution<double>(0, 6.28)(kinds);
      name += " below cut-off";
    }
    cases.push_back({name, s, integer(400, 3840), integer(300, 2160)});
  }
  return cases;
}

// Outcome of one case. The estimate also includes renderers that were skipped or stopped, while
// the measured time holds no more than what actually ran, so the two are comparable only when
// guarded is false.
struct Result {
  std::string name;
  double estimate = 0;   // field lines, seconds
  double measured = 0;   // field lines run in full, seconds
  bool guarded = false;  // a renderer hit the guard: measured is a lower bound
  double decorations = 0;
  double pass = 0;      // the pass as the window runs it, CPU seconds
  double passWall = 0;  // the same on the wall clock
  bool notice = false;
};

// Prologue of the pass, as DrawPicture does it, onto the image.
void Prologue(kalvor::Canvas& canvas, SimulationState& s, const kalvor::PixelRect& client) {
  kalvor::FillBackground(canvas, s, client);
  kalvor::ComputeLayout(s, client.Right, client.Bottom);
  kalvor::DrawWalls(canvas, s);
  if (s.Display.Legend != 0) kalvor::DrawLegend(canvas, s, client);
  kalvor::ComputeNormalisation(s);
  kalvor::PlaceCutsIfUnplaced(s);
  if (s.Display.Intersection != 0) kalvor::DrawCutLines(canvas, s);
}

Result Measure(const Case& c, bool csv, const std::string& only) {
  Result r;
  r.name = c.name;
  const kalvor::PixelRect client{0, 0, c.width, c.height};
  QImage image(c.width, c.height, QImage::Format_RGB32);
  {
    SimulationState s = c.state;
    QPainter painter(&image);
    kalvor::QtCanvas canvas(painter);
    const double start = ThreadSeconds();
    Prologue(canvas, s, client);
    r.decorations = ThreadSeconds() - start;
    const double hx = kalvor::HalfCellWidth(s), hy = kalvor::HalfCellHeight(s), z = kalvor::ZOffset(s);
    if (kalvor::FieldLinesDrawable(s)) {
      for (kalvor::Renderer renderer : kalvor::FieldRenderOrder(s)) {
        // The pass's own estimate: the row's, which for the field below cut-off is its own.
        const kalvor::RendererRow* row = kalvor::FindRenderer(renderer);
        const double estimate = row->Estimate(*row, s, hx, hy, z);
        const kalvor::WorkCounts expected = kalvor::EstimateRendererCounts(s, renderer, hx, hy, z);
        r.estimate += estimate;
        if (estimate > 4 * GuardSeconds) {
          // Far too long to time in full; the guard would stop it anyway.
          r.guarded = true;
          continue;
        }
        // Short runs are timed a few times and the fastest kept: the machine is shared.
        double best = 1e300;
        kalvor::WorkMeter counted(kalvor::WorkSaturation);
        bool stopped = false;
        for (int run = 0; run < 3; ++run) {
          kalvor::WorkMeter meter(kalvor::WorkSaturation);
          meter.BeginRenderer(GuardSeconds);
          const kalvor::ScopedWorkMeter scope(meter);
          const double begin = ThreadSeconds();
          kalvor::RunRenderer(renderer, canvas, s, hx, hy, z);
          stopped = meter.Stopped();
          best = std::min(best, ThreadSeconds() - begin);
          counted = meter;
          if (stopped || best > 0.02) break;
        }
        r.measured += best;
        r.guarded = r.guarded || stopped;
        const auto order = kalvor::FieldRenderOrder(s);
        const int slot = static_cast<int>(std::find(order.begin(), order.end(), renderer) - order.begin());
        if (csv && !only.empty()) {
          std::printf("state m=%d n=%d a=%g b=%g c=%g kz=%g z0=%g P=%d hx=%g hy=%g size=%dx%d\n", s.Guide.m, s.Guide.n,
                      s.Guide.a, s.Guide.b, s.Guide.c, s.Guide.kz, s.Guide.z0, s.Display.Precision, hx, hy, c.width,
                      c.height);
        }
        if (csv) {
          std::printf("csv,%d,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%d,%.6g,%.6g,%d,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%s\n",
                      static_cast<int>(kalvor::KindOf(renderer)), expected.steps, expected.segments,
                      expected.longPixels, expected.checks, expected.nodes, expected.arrowHeads, counted.Steps(),
                      counted.Segments(), counted.LongPixels(), counted.ArrowHeads(), best, estimate, stopped ? 1 : 0,
                      expected.drawn, counted.DrawnSegments(), s.Display.Precision, expected.copies,
                      counted.PlacedCopies(), counted.Checks(), expected.rows, counted.CellRows(), counted.LongDrawnSegments(),
                      (c.name + " slot" + std::to_string(slot) + " tm" + std::to_string(s.Guide.WaveType)).c_str());
        }
      }
    }
  }
  {
    SimulationState s = c.state;
    QPainter painter(&image);
    NoticeCanvas canvas(painter);
    const auto start = Clock::now();
    const double cpuStart = ThreadSeconds();
    kalvor::PaintPicture(canvas, s, client);
    r.pass = ThreadSeconds() - cpuStart;
    r.passWall = Seconds(start);
    r.notice = canvas.notice;
  }
  return r;
}

// Takes a copy because sorting reorders it. An even count averages the two middle values: 1, 2, 4,
// 8 give 3. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int count = 200;
  uint64_t seed = 20261216;
  bool csv = false;
  std::string only;  // one state by name, e.g. "random 36"
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--states") && i + 1 < argc)
      count = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--csv"))
      csv = true;
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
      only = argv[++i];
  }
  std::vector<Case> cases = KnownCases();
  const size_t known = cases.size();
  for (Case& c : RandomCases(count, seed)) cases.push_back(std::move(c));
  if (!only.empty()) {
    std::erase_if(cases, [&](const Case& c) { return c.name != only; });
  }

  std::vector<Result> results;
  std::vector<double> ratios;
  int within = 0, fullyMeasured = 0, leftOutFast = 0, guardedShown = 0;
  const Result* longest = nullptr;
  std::printf("Times are CPU seconds of the drawing thread; '+': stopped by the guard, at least this long.\n");
  std::printf("%-26s %12s %12s %10s %s\n", "state", "estimate s", "measured s", "pass s", "notice");
  for (size_t i = 0; i < cases.size(); ++i) {
    results.push_back(Measure(cases[i], csv, only));
  }
  for (size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    if (i < known || r.notice || r.pass > 0.5) {
      std::printf("%-26s %12.4g %11.4g%s %10.3f %s\n", r.name.c_str(), r.estimate, r.measured, r.guarded ? "+" : " ",
                  r.pass, r.notice ? "yes" : "");
      if (r.decorations > 0.05) std::printf("%-26s decorations %.3f s\n", "", r.decorations);
    }
    if (longest == nullptr || r.pass > longest->pass) longest = &r;
    if (r.guarded) {
      if (!r.notice) ++guardedShown;
      continue;
    }
    ++fullyMeasured;
    const double ratio = r.estimate / std::max(r.measured, 1e-7);
    ratios.push_back(ratio);
    if (ratio <= 3 && ratio >= 1.0 / 3) ++within;
    if (r.notice && r.decorations + r.measured < 0.5) ++leftOutFast;
  }
  const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("\nstates: %zu (%zu listed, %d random); measured in full: %d\n", results.size(), known, count,
              fullyMeasured);
  std::printf("estimate/measured: median %.2f, lowest %.3g, highest %.3g, within 3x: %d of %d (%.1f %%)\n",
              Median(ratios), ratios.empty() ? 0 : *lo, ratios.empty() ? 0 : *hi, within, fullyMeasured,
              fullyMeasured ? 100.0 * within / fullyMeasured : 0.0);
  double longestWall = 0;
  for (const Result& r : results) longestWall = std::max(longestWall, r.passWall);
  std::printf("longest pass with the budget: %.3f s of CPU (%s); longest on the wall clock: %.3f s\n",
              longest ? longest->pass : 0.0, longest ? longest->name.c_str() : "-", longestWall);
  std::printf("left out although drawing in under 0.5 s: %d\n", leftOutFast);
  std::printf("too long to time in full (guard %.0f s) yet drawn without notice: %d\n", GuardSeconds, guardedShown);
  return 0;
}
