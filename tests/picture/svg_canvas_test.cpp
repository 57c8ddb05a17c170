// The SVG writer: which calls become which paths, and that a whole picture's SVG holds the
// display list's geometry in the display list's order.
#include "picture/svg_canvas.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "model/derivation.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "support/display_list.h"

namespace kalvor {
namespace {

// The document's elements after the opening group, one a line, without the closing tags.
std::vector<std::string> Body(const std::string& svg) {
  // Only lines after the three-line header are kept. The closing filter is by text, so the "</g>"
  // that ends a clipped text's group goes as well: expected lists show clip groups that open and
  // never close.
  std::vector<std::string> lines;
  std::istringstream in(svg);
  std::string line;
  int header = 3;
  while (std::getline(in, line)) {
    if (header > 0) {
      --header;
      continue;
    }
    if (line != "</g>" && line != "</svg>") lines.push_back(line);
  }
  return lines;
}

// One drawing call in compact form, so a case fits on a line of its table. The overdraw test adds
// two ops of its own, 'r' and 't', where c is the side of a square.
struct Call {
  char op;  // 'p' pen (a = width, b = colour, c = dashed), 'm' MoveTo, 'l' LineTo
  int32_t a, b, c;
};

// Coordinates name pixels and the paths run through pixel centres, so pixel 0 is written 0.5 and
// pixel -3 is written -2.5. In the chain case the steps to x = 1 and x = 2 merge into "h2", the
// repeated point adds nothing, "v1" follows, and the two equal diagonals merge into "l2 2".
// Colours hold red in the low byte: 0x000000FF comes out as "#ff0000".
TEST(SvgCanvasTest, SegmentsBecomePathsAsTheyContinue) {
  const struct {
    const char* name;
    std::vector<Call> calls;
    std::vector<std::string> expected;
  } cases[] = {
      {"zero-length segments draw nothing", {{'m', 3, 3, 0}, {'l', 3, 3, 0}}, {}},
      {"a chain is one path, straight runs one step",
       {{'m', 0, 0, 0}, {'l', 1, 0, 0}, {'l', 2, 0, 0}, {'l', 2, 0, 0}, {'l', 2, 1, 0}, {'l', 3, 2, 0}, {'l', 4, 3, 0}},
       {R"(<path stroke="#000000" d="M0.5 0.5h2v1l2 2"/>)"}},
      {"a MoveTo to the current point continues the path",
       {{'m', 0, 0, 0}, {'l', 0, 2, 0}, {'m', 0, 2, 0}, {'l', 1, 2, 0}},
       {R"(<path stroke="#000000" d="M0.5 0.5v2h1"/>)"}},
      {"turning back is a corner, not a longer step",
       {{'m', 5, 5, 0}, {'l', 8, 5, 0}, {'l', 6, 5, 0}},
       {R"(<path stroke="#000000" d="M5.5 5.5h3-2"/>)"}},
      {"a MoveTo elsewhere starts a new path; negative coordinates",
       {{'m', -1, -3, 0}, {'l', 1, -3, 0}, {'m', 2, -3, 0}, {'l', 2, 4, 0}},
       {R"(<path stroke="#000000" d="M-0.5 -2.5h2"/>)", R"(<path stroke="#000000" d="M2.5 -2.5v7"/>)"}},
      {"a new colour starts a new path",
       {{'p', 1, 0x000000FF, 0}, {'m', 0, 0, 0}, {'l', 1, 1, 0}, {'p', 1, 0x00FF0000, 0}, {'l', 2, 2, 0}},
       {R"(<path stroke="#ff0000" d="M0.5 0.5l1 1"/>)", R"(<path stroke="#0000ff" d="M1.5 1.5l1 1"/>)"}},
      {"wide pens are round; dashed lines restart their pattern, so each stays alone",
       {{'p', 3, 0, 0}, {'m', 0, 0, 0}, {'l', 0, 9, 0}, {'p', 1, 0x0000FF00, 1}, {'l', 0, 12, 0}, {'l', 0, 20, 0}},
       {R"(<path stroke="#000000" stroke-width="3" stroke-linecap="round" d="M0.5 0.5v9"/>)",
        R"(<path stroke="#00ff00" stroke-linecap="butt" stroke-dasharray="4 2 1 2 1 2" d="M0.5 9.5v3"/>)",
        R"(<path stroke="#00ff00" stroke-linecap="butt" stroke-dasharray="4 2 1 2 1 2" d="M0.5 12.5v8"/>)"}},
  };
  // The writer's own forms; which segments a picture needs is the next test's.
  SvgCanvas::Options everySegment;
  // Leaving out overdraw is on by default, as the next test relies on; here it is turned off so
  // that the expected text depends on the path rules alone.
  everySegment.LeaveOutOverdraw = false;
  for (const auto& c : cases) {
    // A new canvas for each case keeps pen, current point and open path from leaking into the
    // next. Cases without a 'p' call rely on the starting pen, which is solid, black and one pixel
    // wide.
    SvgCanvas canvas(40, 30, everySegment);
    for (const Call& call : c.calls) {
      if (call.op == 'p')
        canvas.SelectPen(Pen{call.c ? PenStyle::DashDotDot : PenStyle::Solid, call.a, static_cast<uint32_t>(call.b)});
      if (call.op == 'm') canvas.MoveTo(call.a, call.b);
      if (call.op == 'l') canvas.LineTo(call.a, call.b);
    }
    // A failed ASSERT ends the whole test, since the text of an unfinished document is not worth
    // comparing; a failed EXPECT below reports its case by name and lets the others run.
    ASSERT_TRUE(canvas.Finish());
    EXPECT_EQ(Body(canvas.Text()), c.expected) << c.name;
  }
}

// Each case checks two numbers: the path elements that remain and the segments the canvas says it
// dropped. With {red, a, a, a} the first line is written and the two repeats are dropped, giving 1
// and 2. What counts is the colour already on the pixels, not whether the line was drawn before: a
// white line on the white background gives 0 and 1.
TEST(SvgCanvasTest, ASegmentThatChangesNoPixelIsLeftOut) {
  // 'r' fills a white square from (a, b), c wide; 't' writes a text into that square.
  const std::vector<Call> red = {{'p', 1, 0x000000FF, 0}}, blue = {{'p', 1, 0x00FF0000, 0}};
  const std::vector<Call> a = {{'m', 2, 2, 0}, {'l', 8, 2, 0}};  // pixels 2 … 7 of row 2
  // Runs down column 5 and crosses the line above at pixel (5, 2). One pixel in another colour is
  // enough to make the repeated line necessary again.
  const std::vector<Call> across = {{'m', 5, 0, 0}, {'l', 5, 6, 0}};
  // Shares no pixel with the other lines, so drawing it in between must not make a repeat
  // necessary.
  const std::vector<Call> far = {{'m', 30, 25, 0}, {'l', 36, 25, 0}};
  const auto join = [](std::initializer_list<std::vector<Call>> parts) {
    // A square of side 40 covers the whole 40 by 30 canvas, so every pixel has a known colour
    // before the first line. The last case does not use this helper, because it needs a canvas
    // with no fill.
    std::vector<Call> all = {{'r', 0, 0, 40}};  // the background
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // Four segments meeting at corners. Drawing the chain twice must leave out all four repeats,
  // which is the 4 in its case.
  const std::vector<Call> chain = {{'m', 0, 0, 0}, {'l', 3, 0, 0}, {'l', 3, 3, 0}, {'l', 6, 3, 0}, {'l', 6, 6, 0}};
  const struct {
    const char* name;
    std::vector<Call> calls;
    // A dropped segment still moves the current point. In the "part of a line again" case the
    // repeat from (4, 2) to (8, 2) is dropped, and the next segment starts at (8, 2), where the
    // first line's path ended, so everything stays in one path.
    size_t paths;
    int64_t leftOut;
  } cases[] = {
      {"the same segment in the same pen again", join({red, a, a, a}), 1, 2},
      {"the same segment in another colour", join({red, a, blue, a}), 2, 0},
      {"another colour across it in between", join({red, a, blue, across, red, a}), 3, 0},
      {"another colour elsewhere in between", join({red, a, blue, far, red, a}), 2, 1},
      {"the same colour across it in between", join({red, a, across, a}), 2, 1},
      {"a fill over part of it in between", join({red, a, {{'r', 6, 1, 3}}, a}), 2, 0},
      {"a fill elsewhere in between", join({red, a, {{'r', 20, 20, 5}}, a}), 1, 1},
      {"a text over it in between", join({red, a, {{'t', 1, 1, 4}}, a}), 2, 0},
      {"the same pixels drawn the other way", join({red, a, far, {{'m', 8, 2, 0}, {'l', 2, 2, 0}}}), 2, 1},
      {"a line in the colour already there", join({{{'p', 1, 0x00FFFFFF, 0}}, a}), 0, 1},
      {"a dashed line again", join({{{'p', 1, 0x0000FF00, 1}}, a, a}), 1, 1},
      {"a chain again, also where it touches itself", join({red, chain, chain}), 1, 4},
      {"part of a line again, then on: the rest continues the line's path",
       join({red, a, {{'m', 4, 2, 0}, {'l', 8, 2, 0}, {'l', 8, 6, 0}, {'l', 9, 7, 0}}}), 1, 1},
      {"a wide pen is drawn again", join({{{'p', 3, 0x000000FF, 0}}, a, a}), 2, 0},
      {"before any fill nothing is known", {{'p', 1, 0x000000FF, 0}, {'m', 2, 2, 0}, {'l', 8, 2, 0}}, 1, 0},
  };
  for (const auto& c : cases) {
    SvgCanvas canvas(40, 30);
    // The fills are white, so a fill over part of a red line changes its pixels and the line has
    // to be drawn again.
    canvas.SelectBrush(Brush{0x00FFFFFF});
    for (const Call& call : c.calls) {
      if (call.op == 'p')
        canvas.SelectPen(Pen{call.c ? PenStyle::DashDotDot : PenStyle::Solid, call.a, static_cast<uint32_t>(call.b)});
      if (call.op == 'm') canvas.MoveTo(call.a, call.b);
      if (call.op == 'l') canvas.LineTo(call.a, call.b);
      if (call.op == 'r' || call.op == 't') {
        // Rectangle also outlines with the current pen. A white pen makes the outline vanish into
        // the fill, so no stroke is added; the case's own pen, returned by SelectPen, is put back
        // afterwards.
        const Pen pen = canvas.SelectPen(Pen{PenStyle::Solid, 1, 0x00FFFFFF});
        // Right and bottom are exclusive: {'r', 6, 1, 3} fills columns 6 to 8 of rows 1 to 3 and
        // so covers the end of the line in row 2.
        if (call.op == 'r') canvas.Rectangle(call.a, call.b, call.a + call.c, call.b + call.c);
        if (call.op == 't') canvas.DrawText("x", PixelRect{call.a, call.b, call.a + call.c, call.b + call.c}, 0);
        canvas.SelectPen(pen);
      }
    }
    ASSERT_TRUE(canvas.Finish());
    size_t paths = 0;
    // Each path is one line of the body, and the comparison adds 1 or 0. Fills and text lines are
    // passed over.
    for (const std::string& line : Body(canvas.Text())) paths += line.starts_with("<path");
    EXPECT_EQ(paths, c.paths) << c.name;
    EXPECT_EQ(canvas.SegmentsLeftOut(), c.leftOut) << c.name;
  }
}

TEST(SvgCanvasTest, RectanglesAndTextsKeepTheirPlaceAndEscapeTheirText) {
  SvgCanvas::Options everySegment;
  everySegment.LeaveOutOverdraw = false;
  SvgCanvas canvas(100, 50, everySegment);
  canvas.SelectPen(Pen{PenStyle::Solid, 1, 0x00FFFFFF});
  canvas.SelectBrush(Brush{0x00FFFFFF});
  canvas.Rectangle(0, 0, 100, 50);  // outline in the fill's colour: nothing to add
  // White on white changes no pixel, yet the path is expected because overdraw is kept here. It
  // also shows that an open path is written before the rectangle that follows it.
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  canvas.SelectPen(Pen{PenStyle::Solid, 1, 0x00000000});
  // The fill is 4 by 2 pixels, but the outline runs between the centres of its border pixels, from
  // 10.5 to 13.5 and from 10.5 to 11.5, so its rect is 3 by 1.
  canvas.Rectangle(10, 10, 14, 12);
  canvas.Rectangle(20, 20, 20, 30);  // empty: nothing
  canvas.SetTextColor(0x000000FF);
  canvas.SetBkColor(0x00FFFFFF);
  // The last two bytes cannot stand in the document as they are: a control character and a byte
  // that is not valid UTF-8. Each is expected as U+FFFD, the bytes EF BF BD, and still counts as
  // one character in the width.
  canvas.DrawText("a<b & \"c\"\x01\xff", PixelRect{30, 5, 90, 25}, TextRight | TextBottom);
  canvas.DrawText("lost", PixelRect{30, 5, 30, 25}, 0);  // empty box: nothing, as on screen
  // The clip ids in the expected list run c1, c2, so the text with the empty box before this one
  // must not use up a number.
  canvas.DrawText("cut", PixelRect{0, 40, 10, 50}, 0);   // wider than its box
  ASSERT_TRUE(canvas.Finish());
  const std::vector<std::string> expected = {
      R"(<rect x="0" y="0" width="100" height="50" fill="#ffffff"/>)",
      R"(<path stroke="#ffffff" d="M1.5 1.5h4"/>)",
      R"(<rect x="10" y="10" width="4" height="2" fill="#ffffff"/>)",
      R"(<rect x="10.5" y="10.5" width="3" height="1" stroke="#000000"/>)",
      // 11 characters of 8 pixels, right and bottom in the box, cut at the box's left; the
      // text starts where it would without the cut, its baseline 12 below its top
      R"(<rect x="30" y="9" width="60" height="16" fill="#ffffff"/>)",
      R"x(<clipPath id="c1"><rect x="30" y="5" width="60" height="20"/></clipPath>)x",
      R"x(<g clip-path="url(#c1)">)x",
      "<text x=\"2\" y=\"21\" fill=\"#ff0000\">a&lt;b &amp; &quot;c&quot;\xEF\xBF\xBD\xEF\xBF\xBD</text>",
      R"(<rect x="0" y="40" width="10" height="10" fill="#ffffff"/>)",
      R"x(<clipPath id="c2"><rect x="0" y="40" width="10" height="10"/></clipPath>)x",
      R"x(<g clip-path="url(#c2)">)x",
      R"(<text x="0" y="52" fill="#ff0000">cut</text>)",
  };
  EXPECT_EQ(Body(canvas.Text()), expected);
}

// The SVG of a picture walked against its display list: every segment that draws something
// lies, in order, along the paths of the same pen; every rectangle and text is where the
// list has it.
void ExpectSameGeometry(const SimulationState& state, int32_t width, int32_t height) {
  // PaintPicture writes into the state it is given, the layout for one, so each canvas gets its
  // own copy and both passes start from the same values.
  SimulationState a = state;
  SimulationState b = state;
  RecordingCanvas recording(width, height);
  PaintPicture(recording, a, PixelRect{0, 0, width, height});
  SvgCanvas::Options keepAll;
  // The display list holds every line, overdrawn ones too. With segments left out, the walk below
  // would miss pieces of the list in the SVG.
  keepAll.LeaveOutOverdraw = false;
  SvgCanvas svg(width, height, keepAll);
  PaintPicture(svg, b, PixelRect{0, 0, width, height});
  ASSERT_TRUE(svg.Finish());

  // A path turned back into absolute pixel coordinates: the start, then one point for each step.
  struct Path {
    std::string attributes;
    std::vector<std::pair<int64_t, int64_t>> points;
  };
  std::vector<Path> paths;
  std::vector<std::string> others;  // rectangles and texts, each after the paths before it
  // Entry i is the number of paths written before others[i]. The walk compares it with the paths
  // it has entered, which is how the order between lines and other elements is checked.
  std::vector<size_t> othersAfter;
  // The groups are the pen's attributes, the whole parts of the start's x and y, and the steps
  // after the start.
  const std::regex pathRe(R"re(<path (.*) d="M(-?\d+)\.5 (-?\d+)\.5(.*)"/>)re");
  for (const std::string& line : Body(svg.Text())) {
    std::smatch m;
    if (std::regex_match(line, m, pathRe)) {
      Path p{m[1].str(), {{std::stoll(m[2].str()), std::stoll(m[3].str())}}};
      // Undo the writer's -0.5 for negative starts: "M-0.5" is pixel -1.
      if (m[2].str()[0] == '-') p.points[0].first -= 1;
      // The sign is taken from the text because "-0" parses to plain 0. For "-2.5" the parsed -2
      // becomes pixel -3.
      if (m[3].str()[0] == '-') p.points[0].second -= 1;
      std::string d = m[4].str();
      // The letter is kept between numbers, since the writer omits it when it repeats: "h3-2" is a
      // step of 3 and then one of -2.
      char command = 0;
      size_t i = 0;
      auto number = [&]() {
        while (d[i] == ' ') ++i;
        size_t used = 0;
        // Parsing stops at the first character that cannot belong to the number, so a minus sign
        // separates two numbers as well as a space does.
        const int64_t v = std::stoll(d.substr(i), &used);
        i += used;
        return v;
      };
      while (i < d.size()) {
        if (d[i] == 'h' || d[i] == 'v' || d[i] == 'l') command = d[i++];
        // A copy of the last point, so the steps add up to absolute positions and the push_back
        // below cannot invalidate it.
        auto [x, y] = p.points.back();
        if (command == 'h') x += number();
        if (command == 'v') y += number();
        if (command == 'l') {
          x += number();
          y += number();
        }
        p.points.push_back({x, y});
      }
      paths.push_back(std::move(p));
    } else if (line.rfind("<rect", 0) == 0 || line.rfind("<text", 0) == 0) {
      // The match is at the start of the line, so the rect inside a clipPath element is not taken
      // for a drawn one.
      others.push_back(line);
      othersAfter.push_back(paths.size());
    }
  }

  const test::DisplayList list = test::ParseDisplayList(recording.Text());
  size_t path = 0;
  size_t point = 0;  // the walk is at paths[path].points[point] … towards the next point
  std::pair<int64_t, int64_t> at{0, 0};
  size_t line = 0;
  size_t rect = 0;
  size_t text = 0;
  size_t other = 0;
  int64_t segments = 0;
  size_t begun = 0;  // paths the walk has entered
  // Raw keeps the order of all the entries, while the parsed lines, rectangles and texts sit in
  // separate lists, each with its own running index.
  for (const std::string& raw : list.Raw) {
    if (raw.rfind("line ", 0) == 0) {
      const test::ListLine& l = list.Lines[line++];
      // The index has already moved on, so a zero-length line is used up without needing anything
      // in the SVG.
      if (l.X1 == l.X2 && l.Y1 == l.Y2) continue;
      ++segments;
      // A segment needs a new path when none is left, when the current one is walked to its end,
      // or when it does not start where the walk stands.
      const bool fresh = path == paths.size() || point + 1 >= paths[path].points.size() ||
                         !(at == std::pair<int64_t, int64_t>{l.X1, l.Y1});
      if (fresh) {
        // The index moves on only from a path that is used up. A path left partway stays current,
        // and the start check below then holds the segment against that path's first point.
        if (path < paths.size() && point + 1 >= paths[path].points.size()) ++path;
        ASSERT_LT(path, paths.size()) << raw;
        begun = path + 1;
        point = 0;
        at = paths[path].points[0];
        ASSERT_EQ(at, (std::pair<int64_t, int64_t>{l.X1, l.Y1})) << raw;
      }
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%02x%02x%02x", l.Color & 0xFF, (l.Color >> 8) & 0xFF,
                    (l.Color >> 16) & 0xFF);
      ASSERT_NE(paths[path].attributes.find(colour), std::string::npos) << raw << " in " << paths[path].attributes;
      ASSERT_EQ(paths[path].attributes.find("dasharray") != std::string::npos, l.Style == "dashdotdot") << raw;
      ASSERT_EQ(paths[path].attributes.find("stroke-width=\"3\"") != std::string::npos, l.Width == 3) << raw;
      // The segment runs from the walk's place along the current piece, not beyond its end.
      const auto [tx, ty] = paths[path].points[point + 1];
      // p is what remains of the path's current piece and s is the list's segment. A zero cross
      // product puts them on one line, a positive dot product in the same direction, and the
      // squared lengths keep s within p. With p = (6, 0) and s = (2, 0): 0, 12, and 4 against 36.
      const int64_t px = tx - at.first, py = ty - at.second;
      const int64_t sx = l.X2 - at.first, sy = l.Y2 - at.second;
      ASSERT_EQ(px * sy, py * sx) << raw;
      ASSERT_GT(px * sx + py * sy, 0) << raw;
      ASSERT_LE(sx * sx + sy * sy, px * px + py * py) << raw;
      at = {l.X2, l.Y2};
      // One path step may cover several list segments, so the walk moves to the next point only
      // when it has reached the corner exactly.
      if (at == paths[path].points[point + 1]) ++point;
    } else if (raw.rfind("rect ", 0) == 0) {
      const test::ListRect& r = list.Rects[rect++];
      while (other < others.size() && others[other].find("stroke=") != std::string::npos) ++other;  // outlines
      ASSERT_LT(other, others.size()) << raw;
      EXPECT_EQ(othersAfter[other], begun) << "out of order: " << raw;
      char expected[160];
      // The text stops after the height's closing quote, so a height of 10 does not match 100. The
      // fill colour is not compared.
      std::snprintf(expected, sizeof expected, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", r.L, r.T,
                    r.R - r.L, r.B - r.T);
      EXPECT_EQ(others[other].rfind(expected, 0), 0u) << others[other] << " for " << raw;
      ++other;
    } else if (raw.rfind("text ", 0) == 0) {
      const test::ListText& t = list.Texts[text++];
      while (other < others.size() && others[other].rfind("<text", 0) != 0) ++other;  // its background
      ASSERT_LT(other, others.size()) << raw;
      EXPECT_EQ(othersAfter[other], begun) << "out of order: " << raw;
      EXPECT_NE(others[other].find(">" + t.Text + "</text>"), std::string::npos) << others[other] << " for " << raw;
      ++other;
    }
  }
  // Guards against passing on a picture that is empty or nearly so.
  EXPECT_GT(segments, 1000);
  // The walk steps past a path only when the next one begins, so the last path has to be counted
  // here.
  if (path < paths.size() && point + 1 >= paths[path].points.size()) ++path;
  EXPECT_EQ(path, paths.size()) << "paths the display list does not draw";
}

TEST(SvgCanvasTest, PicturesKeepTheDisplayListsGeometryAndOrder) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  DeriveFromKz(state);
  ExpectSameGeometry(state, 1000, 700);

  SimulationState tm = state;
  tm.Guide.WaveType = 1;
  tm.Guide.m = 2;
  tm.Guide.n = 1;
  tm.Display.ForegroundXY = 1;
  tm.Display.ForegroundYZ = 1;
  // The copy carries values derived for the earlier mode; they are derived again for the new wave
  // type and mode numbers before painting.
  ASSERT_TRUE(DeriveFromKz(tm).Ok);
  ExpectSameGeometry(tm, 640, 480);
}

TEST(SvgCanvasTest, ASinkGetsTheSameDocumentInPieces) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  state.Display.Precision = 20;  // a document of several pieces
  // Copied before the first pass, because painting changes the state and both documents must come
  // from the same one.
  SimulationState copy = state;
  SvgCanvas whole(1000, 700);
  PaintPicture(whole, state, PixelRect{0, 0, 1000, 700});
  ASSERT_TRUE(whole.Finish());

  std::string joined;
  int pieces = 0;
  SvgCanvas::Options options;
  // Returning true tells the canvas that the piece was accepted.
  options.Output = [&](std::string_view piece) {
    joined += piece;
    ++pieces;
    return true;
  };
  SvgCanvas streamed(1000, 700, options);
  PaintPicture(streamed, copy, PixelRect{0, 0, 1000, 700});
  ASSERT_TRUE(streamed.Finish());
  // One single piece would make the comparison below pass without testing that pieces join up.
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(joined, whole.Text());

  // A sink that refuses makes the whole write fail.
  SimulationState again = MakeDefaultState();
  again.Guide.Type = 1;
  options.Output = [](std::string_view) { return false; };
  SvgCanvas refused(1000, 700, options);
  PaintPicture(refused, again, PixelRect{0, 0, 1000, 700});
  // The refusal shows up in Finish; painting itself runs through without reporting it.
  EXPECT_FALSE(refused.Finish());
}

}  // namespace
}  // namespace kalvor
