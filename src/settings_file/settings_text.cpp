#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>

#include "model/derivation.h"
#include "model/setting_limits.h"
#include "settings_file/file_messages.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_link.h"

namespace kalvor {

namespace {

constexpr std::string_view Identification = "Kalvor Simulation";
constexpr std::string_view ProgramVersion = "Kalvor Version 1.04";
constexpr std::string_view FormatVersion = "File-Format: 1.0";
constexpr std::string_view Separator = "-----";
constexpr std::string_view LineEnd = "\r\n";

enum class ValueForm { Integer, Colour, Switch, Real };

// The 40 stored settings in file order. visit(key, form, field) gets a reference to the field
// (const for a const state), so the writer, the reader and the checks share one list.
template <class State, class Visit>
void VisitSettings(State& s, Visit&& visit) {
  auto& g = s.Guide;
  auto& d = s.Display;
  auto& c = s.Cuts;
  visit("Type", ValueForm::Integer, g.Type);
  visit("DisplayType", ValueForm::Integer, d.DisplayType);
  visit("Threshold", ValueForm::Integer, d.Threshold);
  visit("Dependency", ValueForm::Integer, d.Dependency);
  visit("ColorBackground", ValueForm::Colour, d.ColorBackground);
  visit("ColorMetal", ValueForm::Colour, d.ColorMetal);
  visit("ColorE", ValueForm::Colour, d.ColorE);
  visit("ColorH", ValueForm::Colour, d.ColorH);
  visit("ColorIntersection", ValueForm::Colour, d.ColorIntersection);
  visit("Intersection", ValueForm::Switch, d.Intersection);
  visit("Precision", ValueForm::Integer, d.Precision);
  visit("WaitingPeriod", ValueForm::Real, d.WaitingPeriod);
  visit("WaveType", ValueForm::Integer, g.WaveType);
  visit("m", ValueForm::Integer, g.m);
  visit("n", ValueForm::Integer, g.n);
  visit("a", ValueForm::Real, g.a);
  visit("b", ValueForm::Real, g.b);
  visit("c", ValueForm::Real, g.c);
  visit("z0", ValueForm::Real, g.z0);
  visit("WaveParamSelect", ValueForm::Integer, g.WaveParamSelect);
  visit("kz", ValueForm::Real, g.kz);
  visit("LineNumberExy", ValueForm::Integer, d.LineNumberExy);
  visit("LineNumberExz", ValueForm::Integer, d.LineNumberExz);
  visit("LineNumberEyz", ValueForm::Integer, d.LineNumberEyz);
  visit("LineNumberHxy", ValueForm::Integer, d.LineNumberHxy);
  visit("LineNumberHxz", ValueForm::Integer, d.LineNumberHxz);
  visit("LineNumberHyz", ValueForm::Integer, d.LineNumberHyz);
  visit("ArrowExy", ValueForm::Integer, d.ArrowExy);
  visit("ArrowExz", ValueForm::Integer, d.ArrowExz);
  visit("ArrowEyz", ValueForm::Integer, d.ArrowEyz);
  visit("ArrowHxy", ValueForm::Integer, d.ArrowHxy);
  visit("ArrowHxz", ValueForm::Integer, d.ArrowHxz);
  visit("ArrowHyz", ValueForm::Integer, d.ArrowHyz);
  visit("ArrowSize", ValueForm::Integer, d.ArrowSize);
  visit("ForegroundXY", ValueForm::Integer, d.ForegroundXY);
  visit("ForegroundXZ", ValueForm::Integer, d.ForegroundXZ);
  visit("ForegroundYZ", ValueForm::Integer, d.ForegroundYZ);
  visit("IntersectionX", ValueForm::Real, c.IntersectionX);
  visit("IntersectionY", ValueForm::Real, c.IntersectionY);
  visit("IntersectionZ", ValueForm::Real, c.IntersectionZ);
}

// Stored after the 40 only while the choice to draw a wave below cut-off is on: such a wave
// has kz = 0 and is known by its free wavelength. A file without the key has the choice off;
// a reader that does not know the key refuses the kz = 0 it comes with.
constexpr std::string_view BelowCutoffKey = "FreeWavelength";
// Settings added after the 40, in file order, with the range a value must lie in. The writer
// writes one only when it differs from its start-up value, so a file that uses none of them is
// the file the 40 make; the reader takes each as a whole number in plain decimal.
template <class State, class Visit>
void VisitAddedSettings(State& s, Visit&& visit) {
  auto& d = s.Display;
  const DisplaySettings defaults;
  visit("WallCurrentsYZ", d.WallCurrentsYZ, defaults.WallCurrentsYZ, limits::Switch);
  visit("WallCurrentsXZ", d.WallCurrentsXZ, defaults.WallCurrentsXZ, limits::Switch);
  visit("WallView", d.WallView, defaults.WallView, limits::Switch);
  visit("ColorCurrent", d.ColorCurrent, defaults.ColorCurrent, limits::Colour);
  visit("LineNumberWall", d.LineNumberWall, defaults.LineNumberWall, limits::LineNumber);
  visit("ArrowWall", d.ArrowWall, defaults.ArrowWall, limits::ArrowMode);
}

// Settings stored after the 40, each only when it differs from its start-up default, so that
// a file with everything at its default is the file of the 40 alone. A file without one of
// these keys describes the default: the reader sets them to it before reading the lines.
template <class State, class Visit>
void VisitLaterSettings(State& s, Visit&& visit) {
  static const GuideParams defaults;
  auto& g = s.Guide;
  visit("EpsilonR", g.EpsilonR, defaults.EpsilonR);
  visit("Conductivity", g.Conductivity, defaults.Conductivity);
  visit("LossTangent", g.LossTangent, defaults.LossTangent);
}

// Picture options stored after the 40, each written only when it differs from its start-up
// value, so that a file saved with them off is the file of before; older readers skip them.
// A file without one of them has it at its start-up value, as the added settings above.
template <class State, class Visit>
void VisitPictureOptions(State& s, Visit&& visit) {
  auto& d = s.Display;
  visit("UnderlayXY", ValueForm::Integer, d.UnderlayXY);
  visit("UnderlayYZ", ValueForm::Integer, d.UnderlayYZ);
  visit("UnderlayXZ", ValueForm::Integer, d.UnderlayXZ);
  visit("ExactLines", ValueForm::Switch, d.ExactLines);
}

// The blanks isspace() knows in the "C" locale.
// The "C" locale, made once, for reading numbers whatever the program's locale is.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

bool IsBlank(char ch) {
  return ch == ' ' || (ch >= '\t' && ch <= '\r');
}
bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Leading blanks, optional sign, decimal digits; saturates at the 64-bit limits.
int64_t ParseWhole(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr uint64_t Limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  uint64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    if (magnitude > (Limit - digit) / 10) {
      magnitude = Limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (negative) return magnitude == Limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  return magnitude >= Limit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
}

void StripTrailingZeros(std::string& digits) {
  const size_t keep = digits.find_last_not_of('0');
  digits.erase(keep == std::string::npos ? 0 : keep + 1);
}

// Reads a stream in pieces of at most MaxSettingsLine characters. A piece ends at a line end
// (LF or CR LF, not part of the piece), at the piece length, or at the end of the file.
class PieceReader {
 public:
  explicit PieceReader(std::istream& in) : in_(in) {}

  // False at the end of the file or after a read error (see Failed).
  bool Next(std::string& piece, bool& lineEnd) {
    piece.clear();
    lineEnd = false;
    int ch = Get();
    if (ch == Eof) return false;
    for (;;) {
      if (ch == '\n') {
        lineEnd = true;
        return true;
      }
      if (ch == '\r') {
        const int after = Get();
        if (after == '\n') {
          lineEnd = true;
          return true;
        }
        Unget(after);
      }
      if (piece.size() == static_cast<size_t>(MaxSettingsLine)) {
        Unget(ch);
        return true;
      }
      piece.push_back(static_cast<char>(ch));
      ch = Get();
      if (ch == Eof) return true;
    }
  }

  bool Failed() const { return in_.bad(); }

 private:
  static constexpr int Eof = -1;

  int Get() {
    if (pushed_ > 0) return pushback_[--pushed_];
    if (pos_ == len_) {
      if (!in_.good()) return Eof;
      // read() turns an exception of the stream buffer into badbit, so a failing device
      // ends the file here and shows in Failed().
      in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      len_ = static_cast<size_t>(in_.gcount());
      pos_ = 0;
      if (len_ == 0) return Eof;
    }
    return static_cast<unsigned char>(buffer_[pos_++]);
  }

  void Unget(int ch) {
    if (ch != Eof) pushback_[pushed_++] = ch;
  }

  std::istream& in_;
  std::array<char, 4096> buffer_{};
  size_t pos_ = 0;
  size_t len_ = 0;
  std::array<int, 2> pushback_{};
  int pushed_ = 0;
};

// The value text of each key the file set, by key (the last line of a key wins).
using RawValues = std::map<std::string_view, std::string>;

void StoreSetting(SimulationState& state, const SettingsLine& line, RawValues& raw) {
  auto store = [&](std::string_view key, ValueForm form, auto& field) {
    if (key != line.Key) return;
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, double>) {
      field = ParseSettingsReal(line.Value);
    } else if constexpr (std::is_same_v<Field, uint32_t>) {
      field = ParseSettingsColour(line.Value);
    } else if (form == ValueForm::Switch) {
      field = line.Value == "YES" ? 1 : 0;
    } else {
      field = ParseSettingsInteger(line.Value);
    }
    raw[key] = line.Value;
  };
  VisitSettings(state, store);
  VisitPictureOptions(state, store);
  if (line.Key == BelowCutoffKey) {
    state.Guide.FreeWavelength = ParseSettingsReal(line.Value);
    state.Guide.BelowCutoff = 1;
    raw[BelowCutoffKey] = line.Value;
  }
  VisitAddedSettings(state, [&](std::string_view key, auto& field, auto, WholeRange) {
    if (key != line.Key) return;
    field = static_cast<std::remove_reference_t<decltype(field)>>(ParseWhole(line.Value));
    raw[key] = line.Value;
  });
  VisitLaterSettings(state, [&](std::string_view key, double& field, double) {
    if (key != line.Key) return;
    field = ParseSettingsReal(line.Value);
    raw[key] = line.Value;
  });
}

// A value of an added setting: optional minus, then one to ten decimal digits, nothing else.
bool IsPlainWhole(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && text.size() <= 10 && std::all_of(text.begin(), text.end(), IsDigit);
}

// The first setting, in file order, whose value the dialogs would refuse or that the picture
// cannot use, as the message to show; nothing when every value is usable.
std::optional<std::string> FindUnusableSetting(const SimulationState& s, const RawValues& raw) {
  const GuideParams& g = s.Guide;
  const DisplaySettings& d = s.Display;
  const CutPositions& cuts = s.Cuts;
  auto refuse = [&](std::string_view key, auto value, std::string_view verdict = VerdictInvalid) {
    std::string text;
    if (const auto it = raw.find(key); it != raw.end()) {
      text = EchoFileText(it->second);
    } else if constexpr (std::is_same_v<decltype(value), double>) {
      text = FormatSettingsReal(value);
    } else {
      text = std::to_string(value);
    }
    return std::optional<std::string>(std::string(key) + "=" + text + ": " + std::string(verdict));
  };
  if (!limits::Threshold.Contains(d.Threshold)) return refuse("Threshold", d.Threshold);
  if (!limits::Precision.Contains(d.Precision)) return refuse("Precision", d.Precision);
  if (!limits::WaitingPeriod.Contains(d.WaitingPeriod)) return refuse("WaitingPeriod", d.WaitingPeriod);
  if (const GuideFault fault = FindModeIndexFault(g); fault == GuideFault::MAndN) {
    return std::string(KALVOR_TRANSLATE_NOOP("Messages", "m und n dürfen nicht beide 0 sein!"));
  } else if (fault != GuideFault::None) {
    return refuse(GuideFaultKeys[static_cast<size_t>(fault)], fault == GuideFault::M ? g.m : g.n,
                  fault == GuideFault::NForTm ? VerdictInvalidForTm : VerdictInvalid);
  }
  if (const GuideFault fault = FindDimensionFault(g); fault != GuideFault::None) {
    const double dimensions[] = {g.a, g.b, g.c, g.z0};  // in the order of the faults A to Z0
    return refuse(GuideFaultKeys[static_cast<size_t>(fault)],
                  dimensions[static_cast<size_t>(fault) - static_cast<size_t>(GuideFault::A)]);
  }
  if (const GuideFault fault = FindFillingFault(g); fault != GuideFault::None) {
    const double filling[] = {g.EpsilonR, g.Conductivity, g.LossTangent};  // faults EpsilonR to LossTangent
    return refuse(GuideFaultKeys[static_cast<size_t>(fault)],
                  filling[static_cast<size_t>(fault) - static_cast<size_t>(GuideFault::EpsilonR)]);
  }
  // Only a wave below cut-off (kz = 0) is known by its free wavelength; a travelling one derives
  // it from kz, whatever the file says (0 where the cut-off wavelength underflows).
  if (g.BelowCutoff != 0 && g.kz == 0 && !IsPositiveFinite(g.FreeWavelength))
    return refuse(BelowCutoffKey, g.FreeWavelength);
  // The same text the derivation gives for an unusable wave number; kz = 0 is the wave below
  // cut-off when the file says so and its free wavelength is one.
  SimulationState derived = s;
  const bool belowCutoff = g.kz == 0 && g.BelowCutoff != 0 && DeriveFromKz(derived).Ok && IsEvanescent(derived);
  if (!IsPositiveFinite(g.kz) && !belowCutoff)
    return std::string(KALVOR_TRANSLATE_NOOP("Messages", "kz: ungültiger Wert!"));
  const std::array<std::pair<std::string_view, int32_t>, 6> counts{{{"LineNumberExy", d.LineNumberExy},
                                                                    {"LineNumberExz", d.LineNumberExz},
                                                                    {"LineNumberEyz", d.LineNumberEyz},
                                                                    {"LineNumberHxy", d.LineNumberHxy},
                                                                    {"LineNumberHxz", d.LineNumberHxz},
                                                                    {"LineNumberHyz", d.LineNumberHyz}}};
  for (const auto& [key, count] : counts) {
    if (!limits::LineNumber.Contains(count)) return refuse(key, count);
  }
  const std::array<std::pair<std::string_view, int32_t>, 3> underlays{
      {{"UnderlayXY", d.UnderlayXY}, {"UnderlayYZ", d.UnderlayYZ}, {"UnderlayXZ", d.UnderlayXZ}}};
  for (const auto& [key, choice] : underlays) {
    if (!limits::Underlay.Contains(choice)) return refuse(key, choice);
  }
  if (!std::isfinite(cuts.IntersectionX)) return refuse("IntersectionX", cuts.IntersectionX);
  if (!std::isfinite(cuts.IntersectionY)) return refuse("IntersectionY", cuts.IntersectionY);
  if (!std::isfinite(cuts.IntersectionZ)) return refuse("IntersectionZ", cuts.IntersectionZ);
  std::optional<std::string> added;
  VisitAddedSettings(s, [&](std::string_view key, auto, auto, WholeRange range) {
    const auto it = raw.find(key);
    if (added || it == raw.end()) return;
    const int64_t value = IsPlainWhole(it->second) ? ParseWhole(it->second) : -1;
    if (!IsPlainWhole(it->second) || value < range.Min || value > range.Max) {
      added = refuse(key, 0);
    }
  });
  if (added) return added;
  return std::nullopt;
}

// Values beyond their range that a file may still hold, since older versions wrote them: held
// at the nearer bound, each with a message "Key=value: verdict".
std::vector<std::string> ClampSettings(SimulationState& s, const RawValues& raw) {
  std::vector<std::string> messages;
  auto clamp = [&](std::string_view key, int32_t& field, const WholeRange& range) {
    if (range.Contains(field)) return;
    const auto it = raw.find(key);
    const std::string text = it != raw.end() ? EchoFileText(it->second) : std::to_string(field);
    field = std::clamp(field, range.Min, range.Max);
    messages.push_back(std::string(key) + "=" + text + ": " + VerdictClamped);
  };
  clamp("ArrowSize", s.Display.ArrowSize, limits::ArrowSize);
  return messages;
}

SettingsFileResult ReadError(const std::string& path) {
  return {{ErrorReadingFile + path}, false, SettingsFileStatus::ReadError};
}

// The end of every load that reached the repaint: derive from kz, whatever WaveParamSelect
// holds, and report a failure of it.
void RepaintAndDerive(SimulationState& state, SettingsFileResult& result) {
  result.Repaint = true;
  const GuideCheckResult derived = DeriveFromKz(state);
  if (!derived.Ok) result.Messages.push_back(derived.Message);
}

}  // namespace

int32_t ParseSettingsInteger(std::string_view text) {
  const int64_t v = ParseWhole(text);
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ParseSettingsColour(std::string_view text) {
  return static_cast<uint32_t>(ParseWhole(text));
}

double ParseSettingsReal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // strtod would also take "inf", "nan", hexadecimal and a second sign; a number starts with
  // a digit or with a point and a digit, and only the decimal form is handed on.
  const std::string_view rest = text.substr(i);
  size_t n = 0;
  auto digits = [&] {
    while (n < rest.size() && IsDigit(rest[n])) ++n;
  };
  digits();
  const bool leadingDigit = n > 0;
  if (n < rest.size() && rest[n] == '.') {
    ++n;
    const size_t fractionStart = n;
    digits();
    if (!leadingDigit && n == fractionStart) return 0.0;
  }
  if (n == 0) return 0.0;
  if (n < rest.size() && (rest[n] == 'e' || rest[n] == 'E')) {
    size_t e = n + 1;
    if (e < rest.size() && (rest[e] == '+' || rest[e] == '-')) ++e;
    if (e < rest.size() && IsDigit(rest[e])) {
      n = e;
      digits();
    }
  }
  // strtod rounds exactly; under the "C" locale its decimal point is '.' whatever the
  // program's locale. Out of range it gives infinity or the nearest subnormal or zero.
  const std::string number(rest.substr(0, n));
  const locale_t previous = uselocale(CLocale());
  const double value = std::strtod(number.c_str(), nullptr);
  uselocale(previous);
  return negative ? -value : value;
}

std::string FormatSettingsReal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Scientific with 14 digits after the point is the value rounded to 15 significant
  // digits: "-d.dddddddddddddde-dd". The C library rounds exactly; the point between the
  // digits follows the locale, so only the digits and the exponent are read back.
  std::array<char, 48> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.14e", value);
  const std::string_view text(buffer.data(), static_cast<size_t>(std::max(length, 0)));
  const bool negative = text.front() == '-';
  const size_t e = text.find('e');
  std::string digits;
  digits.reserve(15);
  for (char c : text.substr(0, e))
    if (IsDigit(c)) digits += c;
  std::string_view exponentText = text.substr(e + 1);
  const bool negativeExponent = exponentText.front() == '-';
  exponentText.remove_prefix(1);
  int32_t exponent = static_cast<int32_t>(ParseWhole(exponentText));
  if (negativeExponent) exponent = -exponent;
  if (value == 0) exponent = -1;

  // Negative zero keeps its sign so that it reads back bit for bit.
  std::string out = negative ? "-" : "";
  if (exponent < -1 || exponent > 14) {
    std::string fraction = digits.substr(1);
    StripTrailingZeros(fraction);
    out += digits[0];
    out += '.';
    out += fraction;
    out += exponent < 0 ? "e-" : "e+";
    const int32_t magnitude = exponent < 0 ? -exponent : exponent;
    out += static_cast<char>('0' + magnitude / 100);
    out += static_cast<char>('0' + magnitude / 10 % 10);
    out += static_cast<char>('0' + magnitude % 10);
  } else if (exponent == -1) {
    std::string fraction = digits;
    StripTrailingZeros(fraction);
    out += "0.";
    out += fraction;
  } else {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    std::string fraction = digits.substr(whole);
    StripTrailingZeros(fraction);
    out.append(digits, 0, whole);
    out += '.';
    out += fraction;
  }
  return out;
}

SettingsLine SplitSettingsLine(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view value = line.substr(equals + 1);
  if (const size_t end = value.find('\n'); end != std::string_view::npos) {
    value = value.substr(0, end);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  }
  return {std::string(line.substr(0, equals)), std::string(value)};
}

std::string WriteSettingsText(const SimulationState& state) {
  std::string text;
  text.reserve(1024);
  for (std::string_view header : {Identification, ProgramVersion, FormatVersion, Separator}) {
    text += header;
    text += LineEnd;
  }
  auto write = [&](std::string_view key, ValueForm form, const auto& field) {
    text += key;
    text += '=';
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, double>) {
      text += FormatSettingsReal(field);
    } else {
      if (form == ValueForm::Switch) {
        text += field != 0 ? "YES" : "NO";
      } else {
        std::array<char, 16> number{};
        const auto end = std::to_chars(number.data(), number.data() + number.size(), field).ptr;
        text.append(number.data(), end);
      }
    }
    text += LineEnd;
  };
  VisitSettings(state, write);
  const SimulationState defaults;
  VisitPictureOptions(state, [&](std::string_view key, ValueForm form, const auto& field) {
    // The same option of the start-up state: written only when this one differs.
    VisitPictureOptions(defaults, [&](std::string_view defaultKey, ValueForm, const auto& initial) {
      if (defaultKey == key && !(initial == field)) write(key, form, field);
    });
  });
  if (state.Guide.BelowCutoff != 0) {
    text += BelowCutoffKey;
    text += '=';
    text += FormatSettingsReal(state.Guide.FreeWavelength);
    text += LineEnd;
  }
  VisitAddedSettings(state, [&](std::string_view key, const auto& field, auto start, WholeRange) {
    if (field == start) return;
    text += key;
    text += '=';
    text += std::to_string(field);
    text += LineEnd;
  });
  VisitLaterSettings(state, [&](std::string_view key, double field, double fallback) {
    if (field == fallback) return;
    text += key;
    text += '=';
    text += FormatSettingsReal(field);
    text += LineEnd;
  });
  return text;
}

bool IsSettingsKey(std::string_view key) {
  bool known = false;
  const SimulationState state;
  auto visit = [&](std::string_view k, ValueForm, const auto&) { known = known || k == key; };
  VisitSettings(state, visit);
  VisitPictureOptions(state, visit);
  VisitAddedSettings(state, [&](std::string_view k, const auto&, auto, WholeRange) { known = known || k == key; });
  VisitLaterSettings(state, [&](std::string_view k, double, double) { known = known || k == key; });
  return known || key == BelowCutoffKey;
}

SettingsFileResult ReadSettingsStream(std::istream& in, SimulationState& state, const std::string& path) {
  PieceReader reader(in);
  std::string piece;
  bool lineEnd = false;

  // A wrong header line still repaints and derives, with no setting changed.
  auto wrongHeader = [&](SettingsFileStatus status, const char* message) {
    if (reader.Failed()) return ReadError(path);
    SettingsFileResult result{{message}, false, status};
    RepaintAndDerive(state, result);
    return result;
  };

  if (!reader.Next(piece, lineEnd) || !lineEnd || piece != Identification) {
    return wrongHeader(SettingsFileStatus::WrongFile, ErrorWrongFile);
  }
  reader.Next(piece, lineEnd);  // the writing program's version, whatever it says
  if (!reader.Next(piece, lineEnd) || !lineEnd || piece != FormatVersion) {
    return wrongHeader(SettingsFileStatus::WrongVersion, ErrorWrongVersion);
  }
  reader.Next(piece, lineEnd);  // the separator, whatever it holds

  // Read into a copy: a file that cannot be read to its end, or that holds an unusable
  // value, leaves the settings as they were.
  SimulationState loaded = state;
  loaded.Guide.BelowCutoff = 0;
  // A file that does not name an added setting was written with it at its start-up value (or
  // before it existed): the file, not the session, decides it.
  VisitAddedSettings(loaded, [](std::string_view, auto& field, auto start, WholeRange) { field = start; });
  VisitLaterSettings(loaded, [](std::string_view, double& field, double fallback) { field = fallback; });
  const SimulationState startUp;
  VisitPictureOptions(loaded, [&](std::string_view key, ValueForm, auto& field) {
    VisitPictureOptions(startUp, [&](std::string_view startKey, ValueForm, const auto& initial) {
      if (startKey == key) field = initial;
    });
  });
  RawValues raw;
  while (reader.Next(piece, lineEnd)) StoreSetting(loaded, SplitSettingsLine(piece), raw);
  if (reader.Failed()) return ReadError(path);
  if (std::optional<std::string> problem = FindUnusableSetting(loaded, raw)) {
    return {{std::move(*problem)}, false, SettingsFileStatus::Refused};
  }
  SettingsFileResult result;
  result.Messages = ClampSettings(loaded, raw);
  state = loaded;
  RepaintAndDerive(state, result);
  return result;
}

}  // namespace kalvor
