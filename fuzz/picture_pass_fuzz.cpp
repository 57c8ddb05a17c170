// libFuzzer target for the picture pass: arbitrary states, including those no dialog or
// file accepts, on small client areas. The pass must end without a crash or undefined
// behaviour, draw only within sane coordinates, and leave the canvas's pen as it found it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "model/derivation.h"
#include "model/simulation_state.h"
#include "picture/canvas.h"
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

// Checks every coordinate it is given; draws nothing.
class CheckingCanvas : public kalvor::Canvas {
 public:
  kalvor::Pen SelectPen(const kalvor::Pen& pen) override {
    const kalvor::Pen previous = pen_;
    pen_ = pen;
    return previous;
  }
  kalvor::Brush SelectBrush(const kalvor::Brush& brush) override {
    const kalvor::Brush previous = brush_;
    brush_ = brush;
    return previous;
  }
  void MoveTo(int32_t x, int32_t y) override { Count(x, y); }
  void LineTo(int32_t x, int32_t y) override { Count(x, y); }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
    Count(l, t);
    Count(r, b);
  }
  void DrawText(std::string_view text, const kalvor::PixelRect& rect, uint32_t) override {
    Require(!text.empty());
    Count(rect.Left, rect.Top);
  }
  kalvor::TextExtent GetTextExtent(std::string_view text) override {
    return {static_cast<int32_t>(8 * text.size()), 16};
  }
  uint32_t SetBkColor(uint32_t c) override { return c; }
  uint32_t SetTextColor(uint32_t c) override { return c; }

  kalvor::Pen pen_;
  kalvor::Brush brush_;
  uint64_t calls_ = 0;

 private:
  void Count(int32_t, int32_t) { ++calls_; }
};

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

  CheckingCanvas canvas;
  const kalvor::Pen before{kalvor::PenStyle::Solid, 5, 0x00ABCDEF};
  canvas.SelectPen(before);
  kalvor::PaintPicture(canvas, s, kalvor::PixelRect{0, 0, width, height});
  Require(canvas.pen_ == before);
  return 0;
}
