// libFuzzer target for the picture pass: arbitrary states, including those no dialog or
// file accepts, on small client areas. The pass must end without a crash or undefined
// behaviour, draw within the bounds CheckingCanvas states, and give back every pen it
// selects.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "model/derivation.h"
#include "model/setting_limits.h"
#include "model/simulation_state.h"
#include "model/wave_phase.h"
#include "picture/canvas.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Reads fields from the fuzz input; an exhausted input reads zeros.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  int32_t Int() {
    // Mostly small values, sometimes any 32-bit value.
    const uint8_t kind = Byte();
    if (kind < 200) return static_cast<int32_t>(Byte() % 24) - 3;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    int32_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
  }

  double Real(double typical) {
    static const double special[] = {0.0,
                                     -0.0,
                                     -1.0,
                                     1.0,
                                     1e-300,
                                     -1e-300,
                                     1e300,
                                     -1e300,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     0.5,
                                     2.0};
    const uint8_t kind = Byte();
    if (kind < 160) return typical * (0.25 + Byte() / 64.0);
    if (kind < 220) return special[Byte() % (sizeof special / sizeof special[0])];
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Draws nothing; checks where the pass draws and that it gives every pen back.
//
// Points: when the layout comes from usable dimensions (a, b and c finite and above zero, a
// finite scale), the three views lie inside the client area. Then both ends of every LineTo,
// both corners of each Rectangle and the top-left corner of each text box must lie
// within the client area widened by a margin: without the legend |ArrowSize| + 1 (field
// lines stay inside their view and their arrowheads reach |ArrowSize| beyond it; the walls
// stand one pixel outside the views); with it 5·|ArrowSize| + 3, as the legend's axes start
// at a view's edge and reach 4·ArrowSize plus an arrowhead, and the side view's z label
// stands three pixels below it. The cut lines (the only dash-dot-dot pen) sit wherever the
// cut positions put them, which nothing bounds: a point of theirs passes when either of its
// coordinates lies within the client area widened by the 5 pixels they overhang the views
// (the coordinate along the line always should). With unusable dimensions the views are
// anywhere and no point is checked.
//
// Pens: the picture pass (a guide's picture, Type 1) ends by selecting the pen it found,
// which would hide a part (walls, legend, cut lines, a renderer, the notice) that left its own
// pen selected; so the pen current just before that last SelectPen must already be the pen
// the pass found, and after it the canvas has that pen again.
class CheckingCanvas : public kalvor::Canvas {
 public:
  CheckingCanvas() { WatchPens(); }
  void LineTo(int32_t x, int32_t y) override {
    CheckPoint(x_, y_);
    CheckPoint(x, y);
    MoveTo(x, y);
  }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
    CheckPoint(l, t);
    CheckPoint(r, b);
  }
  void DrawText(std::string_view text, const kalvor::PixelRect& rect, uint32_t) override {
    Require(!text.empty());
    CheckPoint(rect.Left, rect.Top);
  }
  kalvor::TextExtent GetTextExtent(std::string_view text) override {
    return {static_cast<int32_t>(8 * text.size()), 16};
  }
  // An image must fit its rectangle's pixels and lie inside the client area.
  void DrawImage(const kalvor::PixelRect& rect, const kalvor::RasterImage& image) override {
    Require(image.Pixels.size() == static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
    CheckPoint(rect.Left, rect.Top);
    CheckPoint(rect.Right, rect.Bottom);
  }

  // Points are checked against client widened by margin from here on.
  void Bound(const kalvor::PixelRect& client, int64_t margin) {
    bounded_ = true;
    client_ = client;
    margin_ = margin;
  }

  kalvor::Pen penBeforeLastSelect_;

 protected:
  void PenSelecting(const kalvor::Pen&) override { penBeforeLastSelect_ = pen_; }

 private:
  static constexpr int64_t CutLineOverhang = 5;

  static bool Within(int32_t v, int32_t low, int32_t high, int64_t margin) {
    return v >= low - margin && v <= high + margin;
  }

  void CheckPoint(int32_t x, int32_t y) {
    if (!bounded_) return;
    const kalvor::PixelRect& c = client_;
    if (pen_.Style == kalvor::PenStyle::DashDotDot) {
      Require(Within(x, c.Left, c.Right, CutLineOverhang) || Within(y, c.Top, c.Bottom, CutLineOverhang));
    } else {
      Require(Within(x, c.Left, c.Right, margin_) && Within(y, c.Top, c.Bottom, margin_));
    }
  }

  bool bounded_ = false;
  kalvor::PixelRect client_;
  int64_t margin_ = 0;
};

// Whether the layout the pass computes from this state keeps the views inside the client.
bool LayoutInsideClient(const kalvor::SimulationState& s, const kalvor::PixelRect& client) {
  const kalvor::GuideParams& g = s.Guide;
  if (!kalvor::IsPositiveFinite(g.a) || !kalvor::IsPositiveFinite(g.b) || !kalvor::IsPositiveFinite(g.c)) return false;
  kalvor::SimulationState probe = s;
  kalvor::ComputeLayout(probe, client.Right, client.Bottom);
  return std::isfinite(probe.Layout.Scale);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  kalvor::SimulationState s = kalvor::MakeDefaultState();
  auto& g = s.Guide;
  auto& d = s.Display;
  g.Type = in.Byte() < 240 ? 1 : in.Int();
  g.WaveType = in.Int();
  g.m = in.Int();
  g.n = in.Int();
  g.a = in.Real(0.015);
  g.b = in.Real(0.01);
  g.c = in.Real(0.015);
  g.z0 = in.Real(0.01);
  g.kz = in.Real(500);
  if (in.Byte() < 128) (void)kalvor::AcceptGuideData(s);
  // Below cut-off: the choice on, a free wavelength entered, an instant of the pulsing field.
  if (in.Byte() < 96) {
    g.BelowCutoff = 1;
    g.WaveParamSelect = 1;
    g.FreeWavelength = in.Real(0.03);
    if (in.Byte() < 128) (void)kalvor::AcceptGuideData(s);
    s = kalvor::StateAtPhase(s, in.Real(0.8));
  }
  d.DisplayType = in.Int();
  d.Threshold = in.Int();
  d.Dependency = in.Int();
  d.Intersection = in.Int();
  d.Legend = in.Int();
  d.Precision = in.Int();
  d.LineNumberExy = in.Int();
  d.LineNumberExz = in.Int();
  d.LineNumberEyz = in.Int();
  d.LineNumberHxy = in.Int();
  d.LineNumberHxz = in.Int();
  d.LineNumberHyz = in.Int();
  d.ArrowExy = in.Int();
  d.ArrowExz = in.Int();
  d.ArrowEyz = in.Int();
  d.ArrowHxy = in.Int();
  d.ArrowHxz = in.Int();
  d.ArrowHyz = in.Int();
  d.ArrowSize = in.Int();
  d.ForegroundXY = in.Int();
  d.ForegroundXZ = in.Int();
  d.ForegroundYZ = in.Int();
  d.WaitingPeriod = 0.0;  // a pause only slows the fuzzer down; the budget never counts it
  if (in.Byte() < 200) {
    s.Cuts.IntersectionX = in.Real(g.a / 2);
    s.Cuts.IntersectionY = in.Real(g.b / 2);
    s.Cuts.IntersectionZ = in.Real(g.c / 2);
  }
  const int32_t width = in.Byte() + in.Byte() % 4 * 64;
  const int32_t height = in.Byte() + in.Byte() % 4 * 64;

  const kalvor::PixelRect client{0, 0, width, height};
  CheckingCanvas canvas;
  if (LayoutInsideClient(s, client)) {
    const int64_t arrow = std::abs(static_cast<int64_t>(d.ArrowSize));
    canvas.Bound(client, d.Legend != 0 ? 5 * arrow + 3 : arrow + 1);
  }
  const kalvor::Pen before{kalvor::PenStyle::Solid, 5, 0x00ABCDEF};
  canvas.SelectPen(before);
  kalvor::PaintPicture(canvas, s, client);
  // Only a guide draws a picture; without one the background's own restore is the last call.
  if (s.Guide.Type == 1) Require(canvas.penBeforeLastSelect_ == before);
  Require(canvas.CurrentPen() == before);
  return 0;
}
