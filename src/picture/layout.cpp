/*
 * Places the views of the guide in the client area and draws what surrounds the field lines.
 * ComputeLayout is the one function here that changes the state: it writes state.Layout, and the
 * walls, legend, cut lines, wall frame and notice take their positions from it, so it has to run
 * before them and again when the size, the guide, Legend or WallView changes. FillBackground needs
 * only the client rectangle and covers what was drawn there, so it comes before the other drawing.
 * Positions are added in 64 bits or floating point and brought back to 32-bit pixels at the end.
 */
#include "picture/layout.h"

#include <string>
#include <vector>

#include "model/truncate.h"
#include "picture/drawing.h"

namespace kalvor {

namespace {

// Pixel sums in 64 bits: a layout from extreme guide data may sit at the 32-bit limits.
int32_t Add(int32_t a, int64_t b) {
  return ClampToInt32(static_cast<int64_t>(a) + b);
}

// Height of one caption line: the text height, or half the top view when that is smaller.
int64_t CaptionLineHeight(Canvas& canvas, const SimulationState& state, std::string_view caption) {
  // DrawLegend stacks two lines of this height from the top of the top view, so the cap at half
  // keeps both within it: text 16 high in a view 30 high gives 15.
  const PixelRect& xz = state.Layout.ViewXZ;
  const int32_t t = canvas.GetTextExtent(caption).Height;
  const int64_t hXZ = static_cast<int64_t>(xz.Bottom) - xz.Top;
  return 2 * static_cast<int64_t>(t) < hXZ ? t : hXZ / 2;
}

}  // namespace

void FillBackground(Canvas& canvas, const SimulationState& state, const PixelRect& client) {
  const uint32_t colour = state.Display.ColorBackground;
  // The pen takes the brush's colour so that the rectangle's outline does not show as a border.
  ScopedPen pen(canvas, Pen{PenStyle::Solid, 1, colour});
  const Brush previousBrush = canvas.SelectBrush(Brush{colour});
  canvas.Rectangle(client.Left, client.Top, client.Right, client.Bottom);
  canvas.SelectBrush(previousBrush);
}

void ComputeLayout(SimulationState& state, int32_t width, int32_t height) {
  const GuideParams& g = state.Guide;
  ViewLayout& v = state.Layout;
  const double f = state.Display.Legend != 0 ? MarginFactorWithLegend : MarginFactorWithoutLegend;
  const double k = 3 * f + 1;
  const double w = width;
  const double h = height;
  // Left margin and gap are f of the width each, and the views share 1/k of it. With the legend
  // that is 13% and about 83.7%, so some 3.3% stays free on the right when the width decides the
  // scale.
  const double sW = w / ((g.c + g.a) * k);
  // The unrolled walls take 2(a + b) more height and one more gap.
  const bool wallView = state.Display.WallView != 0;
  // The stacked views are b, a and 2(a + b) high, together 3(a + b), hence the factor 3.
  const double sH = wallView ? h / ((g.b + g.a) * 3 * (4 * f + 1)) : h / ((g.b + g.a) * k);
  // The smaller scale fits both directions. Without legend or wall view, 1000 × 600 pixels and a =
  // 0.02, b = 0.01, c = 0.05 give sW ≈ 12422 and sH ≈ 17391, so the width decides: side view 50 to
  // 671 across and 30 to 154 down, cross-section from 721 to 969, top view from 184 to 432 down.
  v.Scale = sW < sH ? sW : sH;

  v.ViewYZ.Left = ToPixel(w * f);
  // Measured from the edge already rounded to a pixel, not from w * f, so the view's size does not
  // depend on the fraction lost in the margin.
  v.ViewYZ.Right = ToPixel(v.ViewYZ.Left + g.c * v.Scale);
  v.ViewYZ.Top = ToPixel(h * f);
  v.ViewYZ.Bottom = ToPixel(v.ViewYZ.Top + g.b * v.Scale);

  v.ViewXY.Left = ToPixel(w * f + v.ViewYZ.Right);
  v.ViewXY.Right = ToPixel(v.ViewXY.Left + g.a * v.Scale);
  // Side view and cross-section share their rows, and side and top view share their columns below.
  // DrawCutLines relies on this to run one straight line through two views.
  v.ViewXY.Top = v.ViewYZ.Top;
  v.ViewXY.Bottom = v.ViewYZ.Bottom;

  v.ViewXZ.Left = v.ViewYZ.Left;
  v.ViewXZ.Right = v.ViewYZ.Right;
  v.ViewXZ.Top = ToPixel(h * f + v.ViewYZ.Bottom);
  v.ViewXZ.Bottom = ToPixel(v.ViewXZ.Top + g.a * v.Scale);
  // Cleared first, so that switching the wall view off leaves no old rectangle behind.
  v.ViewWall = {};
  if (wallView) {
    v.ViewWall.Left = v.ViewXZ.Left;
    v.ViewWall.Right = v.ViewXZ.Right;
    v.ViewWall.Top = ToPixel(h * f + v.ViewXZ.Bottom);
    v.ViewWall.Bottom = ToPixel(v.ViewWall.Top + 2 * (g.a + g.b) * v.Scale);
  }
  v.Computed = true;
  v.Width = width;
  v.Height = height;
}

void DrawWalls(Canvas& canvas, const SimulationState& state) {
  ScopedPen pen(canvas, Pen{PenStyle::Solid, 3, state.Display.ColorMetal});
  const PixelRect& xy = state.Layout.ViewXY;
  canvas.MoveTo(Add(xy.Left, -1), Add(xy.Top, -1));
  canvas.LineTo(Add(xy.Right, 1), Add(xy.Top, -1));
  canvas.LineTo(Add(xy.Right, 1), Add(xy.Bottom, 1));
  canvas.LineTo(Add(xy.Left, -1), Add(xy.Bottom, 1));
  canvas.LineTo(Add(xy.Left, -1), Add(xy.Top, -1));
  // Only the two horizontal walls are drawn here; the edges of ViewWall belong to
  // DrawWallViewFrame.
  for (const PixelRect* view : {&state.Layout.ViewYZ, &state.Layout.ViewXZ}) {
    canvas.MoveTo(view->Left, Add(view->Top, -1));
    canvas.LineTo(view->Right, Add(view->Top, -1));
    canvas.MoveTo(view->Left, Add(view->Bottom, 1));
    canvas.LineTo(view->Right, Add(view->Bottom, 1));
  }
}

void DrawLegend(Canvas& canvas, const SimulationState& state, const PixelRect& client, const PictureTexts& texts) {
  const DisplaySettings& d = state.Display;
  const PixelRect& xy = state.Layout.ViewXY;
  const PixelRect& yz = state.Layout.ViewYZ;
  const PixelRect& xz = state.Layout.ViewXZ;
  const double pi = state.Derived.Pi;
  const int64_t length = 4 * static_cast<int64_t>(d.ArrowSize);
  const uint32_t single = TextSingleLine;

  canvas.SetBkColor(d.ColorBackground);
  canvas.SetTextColor(d.ColorLegend);

  // Draws one axis: shaft, arrowhead at (x1, y1), then the letter in its box. The angle must match
  // the shaft's direction, because DrawArrowHead does not derive it from the points. The inner
  // scope ends the shaft's pen before DrawArrowHead opens its own.
  auto axis = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, double angle, const char* letter,
                  const PixelRect& box, uint32_t flags) {
    {
      ScopedPen pen(canvas, Pen{PenStyle::Solid, 1, d.ColorLegend});
      canvas.MoveTo(x0, y0);
      canvas.LineTo(x1, y1);
    }
    DrawArrowHead(canvas, state, x1, y1, angle, d.ColorLegend);
    canvas.DrawText(letter, box, flags);
  };

  // Two thirds down the space above the view, leaving the larger part for the letter: a view
  // starting at 30 puts the arrow at 20.
  const int32_t yA = ClampToInt32(2 * static_cast<int64_t>(xy.Top) / 3);
  axis(xy.Left, yA, Add(xy.Left, length), yA, 0, "x", PixelRect{xy.Left, client.Top + 1, Add(xy.Left, length), yA},
       TextCenter | TextBottom | single);

  // A third of the gap away from the cross-section: with edges at 671 and 721 the arrow stands at
  // 721 − 16 = 705, and the letter is right-aligned against it.
  const int32_t xA = ClampToInt32(xy.Left - (static_cast<int64_t>(xy.Left) - yz.Right) / 3);
  axis(xA, xy.Top, xA, Add(xy.Top, length), pi * 1.5, "y",
       PixelRect{yz.Right, xy.Top, Add(xA, -1), Add(xy.Top, length)}, TextRight | TextVCenter | single);

  const int32_t yB = ClampToInt32(2 * static_cast<int64_t>(yz.Top) / 3);
  axis(yz.Left, yB, Add(yz.Left, length), yB, 0, "z", PixelRect{yz.Left, client.Top + 1, Add(yz.Left, length), yB},
       TextCenter | TextBottom | single);

  const int32_t xB = ClampToInt32(2 * static_cast<int64_t>(yz.Left) / 3);
  axis(xB, yz.Top, xB, Add(yz.Top, length), pi * 1.5, "y",
       PixelRect{client.Left, yz.Top, Add(xB, -1), Add(yz.Top, length)}, TextRight | TextVCenter | single);

  const int32_t yC = ClampToInt32(xz.Top - (static_cast<int64_t>(xz.Top) - yz.Bottom) / 3);
  // The box starts 3 pixels down to clear the side view's bottom wall, a 3-pixel line centred on
  // Bottom + 1.
  axis(xz.Left, yC, Add(xz.Left, length), yC, 0, "z", PixelRect{xz.Left, Add(yz.Bottom, 3), Add(xz.Left, length), yC},
       TextCenter | TextBottom | single);

  const int32_t xC = ClampToInt32(2 * static_cast<int64_t>(xz.Left) / 3);
  axis(xC, xz.Top, xC, Add(xz.Top, length), pi * 1.5, "x",
       PixelRect{client.Left, xz.Top, Add(xC, -1), Add(xz.Top, length)}, TextRight | TextVCenter | single);

  // The captions use the free corner below the cross-section and right of the top view. One
  // height, measured on the H caption, serves both.
  const int64_t h = CaptionLineHeight(canvas, state, texts.HFieldLines);
  canvas.SetBkColor(d.ColorBackground);
  canvas.SetTextColor(d.ColorH);
  canvas.DrawText(texts.HFieldLines, PixelRect{xy.Left, xz.Top, xy.Right, Add(xz.Top, h)}, TextRight);
  canvas.SetTextColor(d.ColorE);
  canvas.DrawText(texts.EFieldLines, PixelRect{xy.Left, Add(xz.Top, h), xy.Right, Add(xz.Top, 2 * h)}, TextRight);
}

void DrawCutLines(Canvas& canvas, const SimulationState& state) {
  ScopedPen pen(canvas, Pen{PenStyle::DashDotDot, 1, state.Display.ColorIntersection});
  const PixelRect& xy = state.Layout.ViewXY;
  const PixelRect& yz = state.Layout.ViewYZ;
  const PixelRect& xz = state.Layout.ViewXZ;
  const double scale = state.Layout.Scale;
  const CutPositions& cuts = state.Cuts;

  // Cuts are in metres from the guide's edge, so scale and then the view's own edge are applied.
  // The ends overhang the views by 5 pixels.
  const int32_t zx = ToPixel(cuts.IntersectionZ * scale + yz.Left);
  canvas.MoveTo(zx, Add(yz.Top, -5));
  // With the unrolled walls shown the z cut runs on through them.
  canvas.LineTo(zx, Add(state.Display.WallView != 0 ? state.Layout.ViewWall.Bottom : xz.Bottom, 5));

  const int32_t yy = ToPixel(cuts.IntersectionY * scale + yz.Top);
  canvas.MoveTo(Add(yz.Left, -5), yy);
  canvas.LineTo(Add(xy.Right, 5), yy);

  // The x cut needs two lines, since x runs down in the top view but across in the cross-section.
  // They stop at xy.Left and xz.Top, the borders of the caption corner, and so stay out of the
  // text.
  const int32_t xInTop = ToPixel(cuts.IntersectionX * scale + xz.Top);
  canvas.MoveTo(Add(xz.Left, -5), xInTop);
  canvas.LineTo(xy.Left, xInTop);

  const int32_t xInCross = ToPixel(cuts.IntersectionX * scale + xy.Left);
  canvas.MoveTo(xInCross, Add(xy.Top, -5));
  canvas.LineTo(xInCross, xz.Top);
}

void DrawWallViewFrame(Canvas& canvas, const SimulationState& state, const PixelRect& client,
                       const PictureTexts& texts) {
  const PixelRect& wall = state.Layout.ViewWall;
  const GuideParams& g = state.Guide;
  const double scale = state.Layout.Scale;
  // The guide's four edges, where one wall turns into the next; the first is drawn at both ends.
  const double edges[] = {0, g.a, g.a + g.b, 2 * g.a + g.b, 2 * (g.a + g.b)};
  {
    ScopedPen pen(canvas, Pen{PenStyle::Solid, 1, state.Display.ColorMetal});
    // Edges are running sums around the guide: a = 0.02 and b = 0.01 give 0, 0.02, 0.03, 0.05 and
    // 0.06.
    for (double s : edges) {
      const int32_t y = ToPixel(wall.Top + s * scale);
      canvas.MoveTo(wall.Left, y);
      canvas.LineTo(wall.Right, y);
    }
  }
  canvas.SetBkColor(state.Display.ColorBackground);
  canvas.SetTextColor(state.Display.ColorLegend);
  // The order must follow edges: name i is centred between edges i and i + 1, which is why four
  // names need five edges.
  const std::string* names[] = {&texts.WallTop, &texts.WallRight, &texts.WallBottom, &texts.WallLeft};
  for (size_t i = 0; i < 4; ++i) {
    const PixelRect row{client.Left, ToPixel(wall.Top + edges[i] * scale), Add(wall.Left, -4),
                        ToPixel(wall.Top + edges[i + 1] * scale)};
    canvas.DrawText(*names[i], row, TextRight | TextVCenter | TextSingleLine);
  }
  const int32_t t = canvas.GetTextExtent(texts.WallViewTitle).Height;
  canvas.DrawText(texts.WallViewTitle, PixelRect{Add(wall.Right, 8), wall.Top, client.Right, Add(wall.Top, t)}, 0);
}

void DrawCaptionNotice(Canvas& canvas, const SimulationState& state, const PixelRect& client, std::string_view text) {
  const PixelRect& xy = state.Layout.ViewXY;
  const PixelRect& xz = state.Layout.ViewXZ;
  const int64_t bandWidth = static_cast<int64_t>(xy.Right) - xy.Left;
  int64_t top = xz.Top;
  // Leaves room for both captions plus 4 pixels. The height must come from the same
  // CaptionLineHeight as in DrawLegend; here it is measured on the default text.
  if (state.Display.Legend != 0) top += 2 * CaptionLineHeight(canvas, state, PictureTexts{}.HFieldLines) + 4;

  std::vector<std::string> rows;
  std::string row;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    std::string candidate = row.empty() ? std::string(word) : row + ' ' + std::string(word);
    // Words are added greedily until the next one would overflow the band. A word wider than the
    // band still gets a row, unsplit, because an empty row accepts whatever comes.
    if (!row.empty() && canvas.GetTextExtent(candidate).Width > bandWidth) {
      rows.push_back(row);
      row = std::string(word);
    } else {
      row = std::move(candidate);
    }
    // Skips the space; after the last word this passes text.size() and ends the loop.
    start = end + 1;
  }
  if (!row.empty()) rows.push_back(row);

  const int32_t lineHeight = canvas.GetTextExtent(text).Height;
  canvas.SetBkColor(state.Display.ColorBackground);
  canvas.SetTextColor(state.Display.ColorLegend);
  for (const std::string& line : rows) {
    // Rows that would start at or below the client's bottom are dropped; one that starts above it
    // is still drawn, even if it reaches past.
    if (top >= client.Bottom) break;
    canvas.DrawText(line, PixelRect{xy.Left, ClampToInt32(top), xy.Right, ClampToInt32(top + lineHeight)},
                    TextRight | TextSingleLine);
    top += lineHeight;
  }
}

}  // namespace kalvor
