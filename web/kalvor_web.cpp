// The browser page's interface to the core: one live state and one working copy for the guide
// data form, the picture drawn into an RGBA buffer with its texts as JSON, the settings file
// text, the cut rules and the number forms of the forms. Plain C functions, so the page calls
// them through the module's ccall/cwrap without any binding library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/cut_rules.h"
#include "model/derivation.h"
#include "model/field_functions.h"
#include "model/readouts.h"
#include "model/setting_limits.h"
#include "model/standard_guides.h"
#include "model/wave_phase.h"
#include "picture/drawing.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"
#include "picture/picture_texts.h"
#include "picture/recording_canvas.h"
#include "picture/rgba_canvas.h"
#include "picture/work_budget.h"
#include "settings_file/file_messages.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_link.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KALVOR_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define KALVOR_EXPORT extern "C"
#endif

namespace {

using kalvor::SimulationState;

// The page keeps its states in one copy of the core and draws in another (a worker), which
// takes the state over as bytes: both run the same build, so the layout of the record agrees.
static_assert(std::is_trivially_copyable_v<SimulationState>);

SimulationState& State(int32_t which) {
  // 0 the live state, 1 the working copy of the guide data form, 2 a state received from the
  // other copy of the core.
  static SimulationState states[3] = {kalvor::MakeDefaultState(), kalvor::MakeDefaultState(),
                                      kalvor::MakeDefaultState()};
  return states[which >= 0 && which <= 2 ? which : 0];
}

std::string& Out() {
  static std::string out;
  return out;
}

const char* Give(std::string text) {
  Out() = std::move(text);
  return Out().c_str();
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Fields the forms read and write, by the names of the state.
template <typename Visit>
bool VisitField(SimulationState& s, std::string_view name, Visit&& visit) {
  auto& g = s.Guide;
  auto& d = s.Display;
  auto& c = s.Cuts;
#define KALVOR_FIELD(object, field) \
  if (name == #field) return visit(object.field), true;
  KALVOR_FIELD(g, Type)
  KALVOR_FIELD(g, a)
  KALVOR_FIELD(g, b)
  KALVOR_FIELD(g, c)
  KALVOR_FIELD(g, z0)
  KALVOR_FIELD(g, WaveType)
  KALVOR_FIELD(g, m)
  KALVOR_FIELD(g, n)
  KALVOR_FIELD(g, kz)
  KALVOR_FIELD(g, FreeWavelength)
  KALVOR_FIELD(g, WaveParamSelect)
  KALVOR_FIELD(g, BelowCutoff)
  KALVOR_FIELD(s.Derived, Alpha)
  KALVOR_FIELD(g, EpsilonR)
  KALVOR_FIELD(g, Conductivity)
  KALVOR_FIELD(g, LossTangent)
  KALVOR_FIELD(s.Derived, CutoffWavelength)
  KALVOR_FIELD(s.Derived, GuideWavelength)
  KALVOR_FIELD(s.Derived, KcSquared)
  KALVOR_FIELD(d, DisplayType)
  KALVOR_FIELD(d, Threshold)
  KALVOR_FIELD(d, Dependency)
  KALVOR_FIELD(d, ColorBackground)
  KALVOR_FIELD(d, ColorMetal)
  KALVOR_FIELD(d, ColorE)
  KALVOR_FIELD(d, ColorH)
  KALVOR_FIELD(d, ColorIntersection)
  KALVOR_FIELD(d, ColorLegend)
  KALVOR_FIELD(d, Intersection)
  KALVOR_FIELD(d, Legend)
  KALVOR_FIELD(d, Precision)
  KALVOR_FIELD(d, WaitingPeriod)
  KALVOR_FIELD(d, LineNumberExy)
  KALVOR_FIELD(d, LineNumberExz)
  KALVOR_FIELD(d, LineNumberEyz)
  KALVOR_FIELD(d, LineNumberHxy)
  KALVOR_FIELD(d, LineNumberHxz)
  KALVOR_FIELD(d, LineNumberHyz)
  KALVOR_FIELD(d, ArrowExy)
  KALVOR_FIELD(d, ArrowExz)
  KALVOR_FIELD(d, ArrowEyz)
  KALVOR_FIELD(d, ArrowHxy)
  KALVOR_FIELD(d, ArrowHxz)
  KALVOR_FIELD(d, ArrowHyz)
  KALVOR_FIELD(d, ArrowSize)
  KALVOR_FIELD(d, ForegroundXY)
  KALVOR_FIELD(d, ForegroundXZ)
  KALVOR_FIELD(d, ForegroundYZ)
  KALVOR_FIELD(d, WallCurrentsYZ)
  KALVOR_FIELD(d, WallCurrentsXZ)
  KALVOR_FIELD(d, WallView)
  KALVOR_FIELD(d, ColorCurrent)
  KALVOR_FIELD(d, LineNumberWall)
  KALVOR_FIELD(d, ArrowWall)
  KALVOR_FIELD(c, IntersectionX)
  KALVOR_FIELD(c, IntersectionY)
  KALVOR_FIELD(c, IntersectionZ)
#undef KALVOR_FIELD
  // The layout of the last picture, read by the page's tests: "ViewYZ.Left" and so on.
  auto& l = s.Layout;
  if (name == "Scale") return visit(l.Scale), true;
  for (auto [view, rect] :
       {std::pair{"ViewXY", &l.ViewXY}, {"ViewYZ", &l.ViewYZ}, {"ViewXZ", &l.ViewXZ}, {"ViewWall", &l.ViewWall}}) {
    const std::string prefix = std::string(view) + ".";
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view side = name.substr(prefix.size());
    if (side == "Left") return visit(rect->Left), true;
    if (side == "Top") return visit(rect->Top), true;
    if (side == "Right") return visit(rect->Right), true;
    if (side == "Bottom") return visit(rect->Bottom), true;
  }
  return false;
}

// The picture as the page shows it: never a pause (a busy wait would hold up the worker and
// every newer request), and the wave at the given phase.
SimulationState PictureState(double phase) {
  SimulationState s = kalvor::StateAtPhase(State(0), phase);
  s.Display.WaitingPeriod = 0.0;
  return s;
}

// Keeps what a pass writes back (the layout the mouse rules read, the normalisation, the
// first placement of the cuts) in the live state, but not the shifted z0.
void KeepPassResults(const SimulationState& drawn) {
  SimulationState& live = State(0);
  live.Layout = drawn.Layout;
  live.Derived.NormTmX = drawn.Derived.NormTmX;
  live.Derived.NormTmY = drawn.Derived.NormTmY;
  live.Derived.NormTeX = drawn.Derived.NormTeX;
  live.Derived.NormTeY = drawn.Derived.NormTeY;
  if (live.Cuts.IntersectionX == -1.0 && drawn.Cuts.IntersectionX != -1.0) live.Cuts = drawn.Cuts;
}

std::string& Texts() {
  static std::string texts;
  return texts;
}

// The last picture, kept until the next one so that the page reads its pixels in place.
std::unique_ptr<kalvor::RgbaCanvas>& LastPicture() {
  static std::unique_ptr<kalvor::RgbaCanvas> canvas;
  return canvas;
}

#ifdef __EMSCRIPTEN__
// The page measures with the font it draws the texts in.
EM_JS(int32_t, MeasureTextWidth, (const char* text), { return Module.measureText(UTF8ToString(text)); });
EM_JS(int32_t, MeasureTextHeight, (), { return Module.textHeight(); });
kalvor::TextExtent PageMeasure(std::string_view text) {
  const std::string s(text);
  return kalvor::TextExtent{MeasureTextWidth(s.c_str()), MeasureTextHeight()};
}
#endif

}  // namespace

KALVOR_EXPORT void kalvor_reset(int32_t type) {
  State(0) = kalvor::MakeDefaultState();
  State(0).Guide.Type = type;
}

KALVOR_EXPORT double kalvor_get(int32_t which, const char* name) {
  double value = NAN;
  VisitField(State(which), name, [&](auto& field) { value = static_cast<double>(field); });
  return value;
}

// Whole-number fields take the value truncated; colours are 0x00BBGGRR.
KALVOR_EXPORT int32_t kalvor_set(int32_t which, const char* name, double value) {
  return VisitField(State(which), name, [&](auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, double>)
      field = value;
    else
      field = static_cast<Field>(static_cast<int64_t>(value));
  });
}

KALVOR_EXPORT void kalvor_copy_state(int32_t from, int32_t to) {
  State(to) = State(from);
}

// Runs the guide data check on the working copy; "" when it passed, else "!" and the message
// (which may be empty: refused without a text).
KALVOR_EXPORT const char* kalvor_accept_guide_data() {
  const kalvor::GuideCheckResult result = kalvor::AcceptGuideData(State(1));
  return Give(result.Ok ? std::string() : "!" + result.Message);
}

KALVOR_EXPORT void kalvor_clamp_cuts() {
  kalvor::ClampCutsToGuide(State(0));
}

KALVOR_EXPORT int32_t kalvor_click(int32_t button, int32_t x, int32_t y) {
  if (button == 0) return kalvor::MoveCutsByLeftButton(State(0), x, y);
  if (button == 2) return kalvor::MoveCutsByRightButton(State(0), x, y);
  return 0;
}

// The words the picture writes itself, in the page's language. The notice is wrapped into
// rows by the pass, so the page cannot translate it afterwards.
kalvor::PictureTexts& PageTexts() {
  static kalvor::PictureTexts texts;
  return texts;
}

KALVOR_EXPORT void kalvor_set_picture_texts(const char* hFieldLines, const char* eFieldLines, const char* notice) {
  PageTexts().HFieldLines = hFieldLines ? hFieldLines : "";
  PageTexts().EFieldLines = eFieldLines ? eFieldLines : "";
  PageTexts().TooMuchWork = notice ? notice : "";
}

// Draws the picture into an RGBA buffer of width × height device pixels (rows top to bottom)
// and gives its address; kalvor_texts gives its texts. The work budget is in the work limit's
// seconds of the native image canvas, scaled by the page to this machine's WebAssembly speed;
// 0 or less takes the desktop's budget; scale is the screen's device pixels per CSS pixel. The
// state drawn, with what the pass wrote back, stays
// in the received-state slot for the page to take over.
KALVOR_EXPORT uint8_t* kalvor_draw(int32_t width, int32_t height, double phase, double budget, double scale) {
  SimulationState s = PictureState(phase);
  // ArrowSize counts logical pixels, as in the window on a screen of that scale.
  s.Display.ArrowSize = kalvor::ArrowSizeAtScale(s.Display.ArrowSize, scale);
  LastPicture().reset();
#ifdef __EMSCRIPTEN__
  LastPicture() = std::make_unique<kalvor::RgbaCanvas>(width, height, PageMeasure);
#else
  LastPicture() = std::make_unique<kalvor::RgbaCanvas>(width, height);
#endif
  kalvor::RgbaCanvas& canvas = *LastPicture();
  const kalvor::PixelRect client{0, 0, width, height};
  // The steps of the window's pass, with the page's own budget.
  kalvor::FillBackground(canvas, s, client);
  if (s.Guide.Type == 1) {
    kalvor::DrawPicture(canvas, s, client, budget > 0 ? budget : kalvor::PassWorkBudget, {}, PageTexts());
  }
  State(2) = s;
  KeepPassResults(s);
  std::string json = "[";
  for (const auto& t : canvas.Texts()) {
    if (json.size() > 1) json += ',';
    json += "{\"text\":";
    AppendJsonString(json, t.Text);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  ",\"left\":%d,\"top\":%d,\"right\":%d,\"bottom\":%d,\"flags\":%u,\"color\":%u,\"back\":%u}",
                  t.Rect.Left, t.Rect.Top, t.Rect.Right, t.Rect.Bottom, t.Flags, t.TextColour, t.BackColour);
    json += numbers;
  }
  json += ']';
  Texts() = std::move(json);
  return const_cast<uint8_t*>(canvas.Pixels().data());
}

// The bytes of a state, for the other copy of the core.
KALVOR_EXPORT uint8_t* kalvor_state_address(int32_t which) {
  return reinterpret_cast<uint8_t*>(&State(which));
}

KALVOR_EXPORT int32_t kalvor_state_size() {
  return static_cast<int32_t>(sizeof(SimulationState));
}

// Takes over what the pass in the other copy wrote back, from the state received in slot 2.
KALVOR_EXPORT void kalvor_keep_pass_results() {
  KeepPassResults(State(2));
}

// The estimated seconds of the field renderers of the live state at a size, in the work
// limit's units: the page times a pass against it to learn its speed.
KALVOR_EXPORT double kalvor_estimate(int32_t width, int32_t height) {
  SimulationState s = PictureState(0.0);
  kalvor::ComputeLayout(s, width, height);
  kalvor::ComputeNormalisation(s);
  kalvor::PlaceCutsIfUnplaced(s);
  if (!kalvor::FieldLinesDrawable(s)) return 0.0;
  const double hx = kalvor::HalfCellWidth(s);
  const double hy = kalvor::HalfCellHeight(s);
  const double zOffset = kalvor::ZOffset(s);
  double sum = 0;
  for (const kalvor::RendererRow* row : kalvor::FieldRenderRows(s)) sum += row->Estimate(*row, s, hx, hy, zOffset);
  return sum;
}

// The phase of the travelling wave after elapsed seconds, as the window runs it.
KALVOR_EXPORT double kalvor_phase_after(double periodsPerSecond, double seconds) {
  return kalvor::PhaseAfter(State(0), periodsPerSecond, seconds);
}

// The texts of the last picture as JSON: text, box, alignment flags and colours.
KALVOR_EXPORT const char* kalvor_texts() {
  return Texts().c_str();
}

// The display list of the picture, with the font-free text measure of the tests.
KALVOR_EXPORT const char* kalvor_display_list(int32_t width, int32_t height) {
  SimulationState s = PictureState(0.0);
  kalvor::RecordingCanvas canvas(width, height);
  kalvor::PaintPicture(canvas, s, kalvor::PixelRect{0, 0, width, height});
  return Give(canvas.Text());
}

KALVOR_EXPORT const char* kalvor_settings_text() {
  return Give(kalvor::WriteSettingsText(State(0)));
}

// Loads a settings file's bytes; gives "status\nmessage\nmessage…" with status 1 when the
// picture is to be repainted.
KALVOR_EXPORT const char* kalvor_load_settings_text(const char* text, int32_t length, const char* name) {
  std::istringstream in{std::string(text, static_cast<size_t>(length < 0 ? 0 : length))};
  const kalvor::SettingsFileResult result = kalvor::ReadSettingsStream(in, State(0), name);
  std::string out = result.Repaint ? "1" : "0";
  for (const std::string& m : result.Messages) out += "\n" + m;
  return Give(out);
}

// The live state as a state link's fragment, without "#" (docs/state-links.md).
KALVOR_EXPORT const char* kalvor_write_link() {
  return Give(kalvor::WriteStateLink(State(0)));
}

// Sets the live state to the start-up state with the link's pairs applied; gives the messages,
// one a line, empty when every pair was taken.
KALVOR_EXPORT const char* kalvor_read_link(const char* link) {
  const kalvor::StateLinkResult result = kalvor::ReadStateLink(link, State(0));
  std::string out;
  for (const std::string& m : result.Messages) out += (out.empty() ? "" : "\n") + m;
  return Give(out);
}

// Number forms of the forms: reals shown with up to 15 significant digits, read with blanks
// around them allowed; whole numbers with an optional sign and digits only.
KALVOR_EXPORT const char* kalvor_format_real(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return Give(buffer);
}

// The readouts of the current guide, mode and wave as JSON, each value as the desktop panel
// shows it (four significant digits, GHz and mm), "–" for every value when no wave
// propagates.
KALVOR_EXPORT const char* kalvor_readouts() {
  const SimulationState& s = State(0);
  const kalvor::Readouts r = kalvor::ComputeReadouts(s);
  const kalvor::GuideParams& g = s.Guide;
  std::string json = "{\"mode\":";
  AppendJsonString(json, kalvor::ModeLabel(g.WaveType, g.m, g.n));
  auto value = [&](const char* key, double v) {
    json += ",\"";
    json += key;
    json += "\":";
    AppendJsonString(json, r.Valid ? kalvor::FormatSignificant(v) : "\u2013");
  };
  value("f", r.Frequency / 1e9);
  value("freeWavelength", r.FreeWavelength * 1e3);
  value("fc", r.CutoffFrequency / 1e9);
  value("cutoffWavelength", r.CutoffWavelength * 1e3);
  value("kz", r.kz);
  value("guideWavelength", r.GuideWavelength * 1e3);
  value("vp", r.PhaseVelocityRatio);
  value("vg", r.GroupVelocityRatio);
  value("impedance", r.WaveImpedance);
  value("frequencyRatio", r.FrequencyRatio);
  value("conductorLoss", r.ConductorLoss);
  value("dielectricLoss", r.DielectricLoss);
  value("groupDelay", r.GroupDelay * 1e9);
  value("breakdownPower", r.BreakdownPower / 1e6);
  // Below cut-off: the impedance is a reactance, and the field decays.
  json += ",\"belowCutoff\":";
  json += r.BelowCutoff ? "true" : "false";
  if (r.BelowCutoff) {
    json += ",\"reactance\":";
    AppendJsonString(json, (r.Reactance < 0 ? "\u2212j" : "+j") + kalvor::FormatSignificant(std::abs(r.Reactance)));
    value("alpha", r.Attenuation);
    value("alphaDb", r.AttenuationDb);
    value("decayLength", r.DecayLength * 1e3);
    value("length20Db", r.Length20Db * 1e3);
  }
  json += ",\"band\":";
  AppendJsonString(json, r.Valid ? kalvor::FormatSignificant(r.SingleModeLow / 1e9) + " \u2013 " +
                                       kalvor::FormatSignificant(r.SingleModeHigh / 1e9)
                                 : "\u2013");
  json += "}";
  return Give(json);
}

// The window's work budget, which the page scales to this machine's speed.
KALVOR_EXPORT double kalvor_pass_budget() {
  return kalvor::PassWorkBudget;
}

// The largest settings file a load reads, and the words before the file's name when one is
// refused, as the window says them.
KALVOR_EXPORT double kalvor_max_settings_file_size() {
  return static_cast<double>(kalvor::MaxSettingsFileSize);
}

KALVOR_EXPORT const char* kalvor_error_reading_file() {
  return kalvor::ErrorReadingFile;
}

KALVOR_EXPORT const char* kalvor_error_opening_file() {
  return kalvor::ErrorOpeningFile;
}

KALVOR_EXPORT const char* kalvor_error_writing_file() {
  return kalvor::ErrorWritingFile;
}

KALVOR_EXPORT double kalvor_speed_of_light() {
  return kalvor::SpeedOfLight;
}

// The standard guides as JSON: name, a and b in metres, the band in GHz.
KALVOR_EXPORT const char* kalvor_standard_guides() {
  std::string json = "[";
  for (const kalvor::StandardGuide& g : kalvor::StandardGuides()) {
    if (json.size() > 1) json += ',';
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, ",\"a\":%.17g,\"b\":%.17g,\"low\":%.17g,\"high\":%.17g}", g.a, g.b,
                  g.BandLowGHz, g.BandHighGHz);
    json += "{\"name\":";
    AppendJsonString(json, g.Name);
    json += numbers;
  }
  return Give(json + "]");
}

KALVOR_EXPORT int32_t kalvor_find_standard_guide(double a, double b) {
  return kalvor::FindStandardGuide(a, b);
}

// A frequency entered in the guide data form, on the working copy, checked where the free
// wavelength would be: the mode, the guide, then the frequency itself, which becomes the free
// wavelength. "" when taken, "!" and the core's message, or "!frequency" for the form's own.
KALVOR_EXPORT const char* kalvor_take_frequency(double frequencyGHz) {
  SimulationState& copy = State(1);
  kalvor::GuideCheckResult check = kalvor::CheckModeIndices(copy);
  if (check.Ok) check = kalvor::CheckGuideDimensions(copy);
  if (!check.Ok) return Give("!" + check.Message);
  const double wavelength = kalvor::SpeedOfLight / (frequencyGHz * 1e9);
  if (!(frequencyGHz > 0) || !kalvor::IsPositiveFinite(wavelength)) return Give("!frequency");
  copy.Guide.FreeWavelength = wavelength;
  return Give("");
}

// The ranges the forms hold their settings to, as JSON: {"Threshold":[0,100],…}.
KALVOR_EXPORT const char* kalvor_limits() {
  namespace limits = kalvor::limits;
  char json[320];
  std::snprintf(json, sizeof json,
                "{\"Threshold\":[%d,%d],\"Precision\":[%d,%d],\"WaitingPeriod\":[%.17g,%.17g],"
                "\"LineNumber\":[%d,%d],\"ArrowSize\":[%d,%d]}",
                limits::Threshold.Min, limits::Threshold.Max, limits::Precision.Min, limits::Precision.Max,
                limits::WaitingPeriod.Min, limits::WaitingPeriod.Max, limits::LineNumber.Min, limits::LineNumber.Max,
                limits::ArrowSize.Min, limits::ArrowSize.Max);
  return Give(json);
}

// The mode spectrum as the window lists it: the lowest modes up to the axis's end (1.5 times
// the larger of the operating frequency and the fifth cut-off), each with its cut-off, whether
// it propagates at the operating frequency, whether it can be drawn and whether it is drawn.
KALVOR_EXPORT const char* kalvor_spectrum() {
  const kalvor::GuideParams& g = State(0).Guide;
  // A filling lowers every cut-off, as in the window's spectrum.
  const std::vector<kalvor::GuideMode> modes = kalvor::LowestModes(g.a, g.b, 20, g.EpsilonR);
  const bool wave = std::isfinite(g.FreeWavelength) && g.FreeWavelength > 0;
  const double operating = wave ? kalvor::SpeedOfLight / g.FreeWavelength : 0;
  const double fifth = modes.size() >= 5 ? modes[4].CutoffFrequency : modes.empty() ? 0 : modes.back().CutoffFrequency;
  double axis = 1.5 * std::max(std::isfinite(operating) ? operating : 0, fifth);
  if (!(axis > 0) || !std::isfinite(axis)) axis = 1e9;
  std::string json = "{\"axis\":";
  AppendJsonString(json, kalvor::FormatSignificant(axis / 1e9));
  json += ",\"a\":";
  AppendJsonString(json, kalvor::FormatSignificant(g.a * 1e3));
  json += ",\"b\":";
  AppendJsonString(json, kalvor::FormatSignificant(g.b * 1e3));
  json += ",\"epsilonR\":";
  AppendJsonString(json, g.EpsilonR == 1.0 ? "" : kalvor::FormatSignificant(g.EpsilonR));
  json += ",\"f\":";
  AppendJsonString(json, wave ? kalvor::FormatSignificant(operating / 1e9) : "");
  json += ",\"modes\":[";
  bool first = true;
  for (const kalvor::GuideMode& mode : modes) {
    if (!(mode.CutoffFrequency <= axis)) continue;
    if (!first) json += ',';
    first = false;
    const bool current = mode.WaveType == (g.WaveType == 0 ? 0 : 1) && mode.m == g.m && mode.n == g.n;
    char numbers[120];
    std::snprintf(numbers, sizeof numbers,
                  "{\"waveType\":%d,\"m\":%d,\"n\":%d,\"propagates\":%s,\"drawable\":%s,\"current\":%s,", mode.WaveType,
                  mode.m, mode.n, wave && mode.PropagatesAt(g.FreeWavelength) ? "true" : "false",
                  mode.Drawable() ? "true" : "false", current ? "true" : "false");
    json += numbers;
    json += "\"label\":";
    AppendJsonString(json, kalvor::ModeLabel(mode.WaveType, mode.m, mode.n));
    json += ",\"fc\":";
    AppendJsonString(json, kalvor::FormatSignificant(mode.CutoffFrequency / 1e9));
    json += '}';
  }
  return Give(json + "]}");
}

// A mode chosen in the spectrum, at the same frequency: the free wavelength kept, kz derived
// anew and stored as the number the form would show. "" when taken, else "!" and the message.
KALVOR_EXPORT const char* kalvor_select_mode(int32_t waveType, int32_t m, int32_t n) {
  SimulationState& state = State(0);
  SimulationState copy = state;
  copy.Guide.WaveType = waveType;
  copy.Guide.m = m;
  copy.Guide.n = n;
  copy.Guide.WaveParamSelect = 1;
  const kalvor::GuideCheckResult check = kalvor::AcceptGuideData(copy);
  if (!check.Ok) return Give("!" + check.Message);
  copy.Guide.WaveParamSelect = state.Guide.WaveParamSelect;
  char shown[40];
  std::snprintf(shown, sizeof shown, "%.15g", copy.Guide.kz);
  copy.Guide.kz = std::strtod(shown, nullptr);
  state.Guide = copy.Guide;
  state.Derived.KcSquared = copy.Derived.KcSquared;
  state.Derived.GuideWavelength = copy.Derived.GuideWavelength;
  state.Derived.CutoffWavelength = copy.Derived.CutoffWavelength;
  state.Derived.Alpha = copy.Derived.Alpha;
  kalvor::ClampCutsToGuide(state);
  return Give("");
}
