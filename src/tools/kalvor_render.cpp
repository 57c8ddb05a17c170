// kalvor-render: draws the picture the window would show, without a display, as a PNG
// image, its display list, SVG, gzip-compressed SVG and/or PDF.
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "canvas_qt/pdf_canvas.h"
#include "canvas_qt/picture_export.h"
#include "canvas_qt/qt_canvas.h"
#include "i18n/language.h"
#include "model/setting_limits.h"
#include "model/simulation_state.h"
#include "model/wave_phase.h"
#include "picture/drawing.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "settings_file/atomic_file.h"
#include "settings_file/settings_file.h"
#include "settings_file/state_link.h"
#include "tools/gif_writer.h"

namespace {

constexpr const char* Usage =
    "usage: kalvor-render [--settings FILE | --state LINK] [--size WxH] [--no-legend] [--png FILE] [--display-list FILE] "
    "[--no-work-limit] [--save FILE] [--svg FILE] [--svgz FILE] [--pdf FILE] [--phase DEGREES] [--frames N] "
    "[--gif FILE] [--lang de|en] [--scale-factor R] [--underlay XY,YZ,XZ] [--exact-lines]\n"
    "       kalvor-render --help | --version\n";

constexpr const char* Help =
    "Draws the picture the Kalvor window shows, without a display.\n"
    "\n"
    "  --settings FILE      load a settings file over the start-up defaults\n"
    "  --state LINK         the state of a state link (\"Type=1&m=2&n=1\", \"kalvor:#...\")\n"
    "  --size WxH           client area in pixels, 1x1 to 16384x16384 (1000x700)\n"
    "  --no-legend          without the legend\n"
    "  --lang de|en         the picture's own words (de)\n"
    "  --scale-factor R     text scale of a screen scaled by R, 0.25 to 16 (1)\n"
    "  --phase DEGREES      the wave that many degrees later (0)\n"
    "  --png FILE           the image\n"
    "  --svg FILE           the picture as SVG\n"
    "  --svgz FILE          the SVG gzip-compressed\n"
    "  --pdf FILE           the picture as a one-page PDF\n"
    "  --display-list FILE  every drawing call as text\n"
    "  --no-work-limit      the display list of the whole picture, nothing left out\n"
    "  --gif FILE           one period as a looping animated GIF\n"
    "  --frames N           pictures of the GIF, 1 to 3600 (24)\n"
    "  --underlay XY,YZ,XZ  field-strength maps of the three views: 0 none, 1 <Sz>, 2 |E|^2,\n"
    "                       3 |H|^2, 4 w, 5 <w> (as the settings say)\n"
    "  --exact-lines        the side and top views' curved lines as the true lines of the cut\n"
    "  --save FILE          the settings, before any picture is drawn\n"
    "  --help, --version    this text, or the version, and nothing else\n"
    "\n"
    "Every output shows the picture the window shows at that size, within its work limit.\n"
    "Exit status: 0 done, 1 a file could not be read or written or a link held a refused pair, 2 a usage error.\n";

// Largest client area the tool draws; the image alone is 4 bytes a pixel.
constexpr int32_t MaxSide = 16384;
// Most pixels of an image (PNG, GIF frame): its buffer is 4 bytes a pixel and must leave
// room under a few hundred megabytes of memory.
constexpr int64_t MaxImagePixels = 50'000'000;
// Most frames of one animated period, and how many it has unless told; and most pixels of
// all frames together, which bounds the time of a GIF.
constexpr int32_t MaxFrames = 3600;
constexpr int64_t MaxGifPixels = 400'000'000;
constexpr int32_t DefaultFrames = 24;
// The window's default speed: one period every two seconds. Units: 1/100 s
constexpr int32_t PeriodCentiseconds = 200;

struct Options {
  int32_t Width = 1000;
  int32_t Height = 700;
  bool Legend = true;
  std::optional<std::string> Png;
  std::optional<std::string> DisplayList;
  std::optional<std::string> Settings;
  std::optional<std::string> StateLink;
  std::optional<std::string> Save;
  std::optional<kalvor::Language> Lang;
  double ScaleFactor = 1.0;  // the window's device pixels per logical pixel: the text scale
  std::optional<std::string> Svg;
  std::optional<std::string> Svgz;
  std::optional<std::string> Pdf;
  double PhaseDegrees = 0.0;  // Units: degrees
  std::optional<int32_t> Frames;
  std::optional<std::string> Gif;
  bool WholePicture = false;  // the display list without the work limit
  bool Help = false;
  bool Version = false;
  // The underlay of the cross-section, the side and the top view (0 to 5), over the settings.
  std::optional<std::array<int32_t, 3>> Underlays;
  bool ExactLines = false;
};

bool ParseUnderlays(const char* text, std::optional<std::array<int32_t, 3>>& underlays) {
  std::array<int32_t, 3> choices{};
  const char* at = text;
  for (size_t i = 0; i < choices.size(); ++i) {
    char* end = nullptr;
    const long v = std::strtol(at, &end, 10);
    if (end == at || v < kalvor::limits::Underlay.Min || v > kalvor::limits::Underlay.Max) return false;
    if (*end != (i + 1 < choices.size() ? ',' : '\0')) return false;
    choices[i] = static_cast<int32_t>(v);
    at = end + 1;
  }
  underlays = choices;
  return true;
}

// The whole text must be one finite number: "90deg" stops before the end, and "nan", "inf" or an
// overflowing value fails the isfinite test. On failure degrees keeps its old value.
bool ParseDegrees(const char* text, double& degrees) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(v)) return false;
  degrees = v;
  return true;
}

bool ParseFrames(const char* text, std::optional<int32_t>& frames) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Also catches overflow, since strtol then returns the largest or smallest long, both outside 1
  // to MaxFrames.
  if (end == text || *end != '\0' || v < 1 || v > MaxFrames) return false;
  frames = static_cast<int32_t>(v);
  return true;
}

bool ParseSize(const char* text, int32_t& width, int32_t& height) {
  char* end = nullptr;
  const long w = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* second = end + 1;
  const long h = std::strtol(second, &end, 10);
  if (end == second || *end != '\0') return false;
  if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) return false;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

// One command-line option. Apply gets the value (nullptr for a flag) and gives back an
// error text naming what is wrong, or nothing. Output marks the options that write a file.
struct OptionSpec {
  const char* Name;
  bool TakesValue;
  bool Output;
  std::function<std::optional<std::string>(Options&, const char*)> Apply;
};

// Makes the Apply function for options that just keep a path. The member pointer picks the field,
// so one function serves them all; a repeated option overwrites the earlier path.
std::function<std::optional<std::string>(Options&, const char*)> StorePath(std::optional<std::string> Options::*field) {
  return [field](Options& options, const char* value) -> std::optional<std::string> {
    options.*field = value;
    return std::nullopt;
  };
}

const std::vector<OptionSpec>& OptionTable() {
  static const std::vector<OptionSpec> table = {
      {"--settings", true, false, StorePath(&Options::Settings)},
      {"--state", true, false, StorePath(&Options::StateLink)},
      {"--size", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         if (ParseSize(value, options.Width, options.Height)) return std::nullopt;
         return "bad size " + kalvor::EchoFileText(value) + " (1x1 to " + std::to_string(MaxSide) + "x" +
                std::to_string(MaxSide) + ")";
       }},
      {"--no-legend", false, false,
       [](Options& options, const char*) -> std::optional<std::string> {
         options.Legend = false;
         return std::nullopt;
       }},
      {"--lang", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         options.Lang = kalvor::ParseLanguage(QString::fromLocal8Bit(value));
         if (options.Lang) return std::nullopt;
         return "bad language " + kalvor::EchoFileText(value) + " (de or en)";
       }},
      {"--scale-factor", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         char* end = nullptr;
         const double factor = std::strtod(value, &end);
         if (end == value || *end != '\0' || !(factor >= 0.25 && factor <= 16)) {
           return "bad scale factor " + kalvor::EchoFileText(value) + " (0.25 to 16)";
         }
         options.ScaleFactor = factor;
         return std::nullopt;
       }},
      {"--png", true, true, StorePath(&Options::Png)},
      {"--display-list", true, true, StorePath(&Options::DisplayList)},
      {"--save", true, true, StorePath(&Options::Save)},
      {"--svg", true, true, StorePath(&Options::Svg)},
      {"--svgz", true, true, StorePath(&Options::Svgz)},
      {"--pdf", true, true, StorePath(&Options::Pdf)},
      {"--phase", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         if (ParseDegrees(value, options.PhaseDegrees)) return std::nullopt;
         return "bad phase " + kalvor::EchoFileText(value);
       }},
      {"--frames", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         if (ParseFrames(value, options.Frames)) return std::nullopt;
         return "bad number of frames " + kalvor::EchoFileText(value) + " (1 to " + std::to_string(MaxFrames) + ")";
       }},
      {"--gif", true, true, StorePath(&Options::Gif)},
      {"--no-work-limit", false, false,
       [](Options& options, const char*) -> std::optional<std::string> {
         options.WholePicture = true;
         return std::nullopt;
       }},
      {"--help", false, false,
       [](Options& options, const char*) -> std::optional<std::string> {
         options.Help = true;
         return std::nullopt;
       }},
      {"--version", false, false,
       [](Options& options, const char*) -> std::optional<std::string> {
         options.Version = true;
         return std::nullopt;
       }},
      {"--underlay", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         if (ParseUnderlays(value, options.Underlays)) return std::nullopt;
         return "bad underlays " + kalvor::EchoFileText(value) + " (three of 0 to 5: XY,YZ,XZ)";
       }},
      {"--exact-lines", false, false,
       [](Options& options, const char*) -> std::optional<std::string> {
         options.ExactLines = true;
         return std::nullopt;
       }},
  };
  return table;
}

// The options, or the text of the first usage error.
struct Parsed {
  Options Values;
  // Empty means that parsing succeeded; main tests this before it uses Values.
  std::string Error;
  bool AnyOutput = false;
};

// The output options and the files they name, in the order given.
std::vector<std::pair<std::string, std::string>> OutputFiles(const Options& options) {
  std::vector<std::pair<std::string, std::string>> files;
  const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
      {"--save", &options.Save}, {"--display-list", &options.DisplayList}, {"--png", &options.Png},
      {"--svg", &options.Svg},   {"--svgz", &options.Svgz},                {"--pdf", &options.Pdf},
      {"--gif", &options.Gif}};
  for (const auto& [name, path] : outputs) {
    if (*path) files.emplace_back(name, **path);
  }
  return files;
}

// Whether two outputs would end up in one file: the same name, unless it is a device that
// takes any number of writes (/dev/null, a terminal, a pipe's /dev/stdout).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  const std::filesystem::path pa = std::filesystem::absolute(a, error).lexically_normal();
  const std::filesystem::path pb = std::filesystem::absolute(b, error).lexically_normal();
  if (pa != pb) return false;
  struct stat info{};
  return !(::stat(a.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)));
}

// What the options together ask for that cannot be done; checked before anything is written.
std::string CheckCombination(const Options& options) {
  if (options.Frames && !options.Gif) return "--frames needs --gif";
  if (options.Settings && options.StateLink) return "--state and --settings cannot be combined";
  if (options.WholePicture && !options.DisplayList) return "--no-work-limit needs --display-list";
  const int64_t pixels = int64_t{options.Width} * options.Height;
  const bool image = options.Png || options.Gif;
  if (image && pixels > MaxImagePixels) {
    return "--size " + std::to_string(options.Width) + "x" + std::to_string(options.Height) + " is " +
           std::to_string(pixels) + " pixels; an image (--png, --gif) holds at most " +
           std::to_string(MaxImagePixels);
  }
  const int64_t frames = options.Frames.value_or(DefaultFrames);
  if (options.Gif && frames * pixels > MaxGifPixels) {
    return "--frames " + std::to_string(frames) + " at --size " + std::to_string(options.Width) + "x" +
           std::to_string(options.Height) + " are " + std::to_string(frames * pixels) +
           " pixels; a GIF holds at most " + std::to_string(MaxGifPixels) + " (at most " +
           std::to_string(std::max<int64_t>(1, MaxGifPixels / pixels)) + " frames at this size)";
  }
  const auto files = OutputFiles(options);
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (SameFile(files[i].second, files[j].second)) {
        return files[j].first + " names the file of " + files[i].first + ": " + kalvor::EchoFileText(files[j].second);
      }
    }
  }
  return {};
}

Parsed ParseArguments(int argc, char** argv) {
  Parsed parsed;
  std::vector<std::string> seen;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& candidate : OptionTable()) {
      if (arg == candidate.Name) spec = &candidate;
    }
    if (spec == nullptr) {
      parsed.Error = (arg.starts_with("-") ? "unknown option " : "unexpected argument ") + kalvor::EchoFileText(arg);
      return parsed;
    }
    if (std::find(seen.begin(), seen.end(), arg) != seen.end()) {
      parsed.Error = arg + " given twice";
      return parsed;
    }
    seen.push_back(arg);
    const char* value = nullptr;
    if (spec->TakesValue) {
      // A value that is the next option means the value was forgotten: no file "--no-legend".
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        parsed.Error = arg + " needs a value" +
                       (i + 1 < argc ? ", not the option " + kalvor::EchoFileText(argv[i + 1]) : std::string());
        return parsed;
      }
      value = argv[++i];
      if (spec->Output && *value == '\0') {
        parsed.Error = arg + " needs a file name";
        return parsed;
      }
    }
    if (std::optional<std::string> error = spec->Apply(parsed.Values, value)) {
      parsed.Error = *error;
      return parsed;
    }
    parsed.AnyOutput = parsed.AnyOutput || spec->Output;
  }
  if (parsed.Values.Help || parsed.Values.Version) return parsed;
  parsed.Error = CheckCombination(parsed.Values);
  return parsed;
}

// Called before the status is looked at, so messages that come with a successful load or save are
// shown as well.
void PrintMessages(const kalvor::SettingsFileResult& result) {
  for (const std::string& message : result.Messages) {
    std::fprintf(stderr, "kalvor-render: %s\n", qPrintable(kalvor::TranslateCoreText(message)));
  }
}

// Reports a failed write; the target is as it was before.
bool Written(const kalvor::FileWriteResult& result, const std::string& path) {
  // A result without an error number is reported without a reason, as strerror would have nothing
  // to explain.
  if (result.Status == kalvor::FileWriteStatus::Done) return true;
  std::fprintf(stderr, "kalvor-render: cannot write %s%s%s\n", path.c_str(), result.Error != 0 ? ": " : "",
               result.Error != 0 ? std::strerror(result.Error) : "");
  return false;
}

// A QIODevice over a ByteSink, so that Qt's image writer streams into the atomic write.
class SinkDevice : public QIODevice {
 public:
  // Opened at once, so the image writer finds a device ready for writing. The sink is held by
  // reference and must outlive the device.
  explicit SinkDevice(kalvor::ByteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
  // The sink just takes bytes one after the other, so Qt must not try to seek.
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    sink_.Write(std::string_view(data, static_cast<size_t>(length)));
    // Passing the failure on as -1 makes the image writer stop and report it, instead of going on
    // into a broken sink.
    return sink_.Failed() ? -1 : length;
  }

 private:
  kalvor::ByteSink& sink_;
};

// The picture of the state as the window's back buffer holds it.
QImage RenderImage(const kalvor::SimulationState& state, int32_t width, int32_t height, double textScale,
                   const kalvor::PictureTexts& texts) {
  // The pass works on a copy, so nothing it changes while drawing reaches the caller's state or
  // the next picture.
  kalvor::SimulationState copy = state;
  // Not cleared: the pass fills the whole image with the background first.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  kalvor::QtCanvas canvas(painter, textScale);
  kalvor::PaintPicture(canvas, copy, kalvor::PixelRect{0, 0, width, height}, texts);
  return image;
}

// One period of the travelling wave in equal steps of phase, starting at the given phase;
// frame k is the picture --phase draws at phaseDegrees + 360·k/frames.
bool WriteGif(const kalvor::SimulationState& state, const Options& options, const kalvor::PictureTexts& texts) {
  const int32_t frames = options.Frames.value_or(DefaultFrames);
  kalvor::GifAnimation animation;
  animation.Width = options.Width;
  animation.Height = options.Height;
  animation.Frames = frames;
  animation.DelayCentiseconds = std::max(2, static_cast<int32_t>(std::lround(double(PeriodCentiseconds) / frames)));
  // Colours of the picture are 0x00BBGGRR; the palette wants 0x00RRGGBB.
  auto rgb = [](uint32_t c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); };
  animation.Background = rgb(state.Display.ColorBackground);
  animation.FieldE = rgb(state.Display.ColorE);
  animation.FieldH = rgb(state.Display.ColorH);
  // Each frame is drawn straight into the encoder's pixels and written before the next.
  const auto draw = [&](int32_t k, uint32_t* pixels) {
    const double degrees = options.PhaseDegrees + 360.0 * k / frames;
    kalvor::SimulationState copy = kalvor::StateAtPhase(state, kalvor::PhaseFromDegrees(state, degrees));
    QImage image(reinterpret_cast<uchar*>(pixels), options.Width, options.Height,
                 static_cast<qsizetype>(options.Width) * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    kalvor::QtCanvas canvas(painter, options.ScaleFactor);
    kalvor::PaintPicture(canvas, copy, kalvor::PixelRect{0, 0, options.Width, options.Height}, texts);
  };
  std::string error;
  const kalvor::FileWriteResult result = kalvor::WriteFileAtomically(*options.Gif, [&](kalvor::ByteSink& sink) {
    const auto out = [&sink](std::string_view bytes) {
      sink.Write(bytes);
      return !sink.Failed();
    };
    return kalvor::WriteLoopingGif(animation, draw, out, error) || sink.Failed();
  });
  if (result.Status != kalvor::FileWriteStatus::Done && !error.empty() && result.Error == 0) {
    std::fprintf(stderr, "kalvor-render: cannot write %s: %s\n", options.Gif->c_str(), error.c_str());
    return false;
  }
  return Written(result, *options.Gif);
}

}  // namespace

int main(int argc, char** argv) {
  const Parsed parsed = ParseArguments(argc, argv);
  if (parsed.Error.empty() && parsed.Values.Help) {
    std::fputs(Usage, stdout);
    std::fputs(Help, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (parsed.Error.empty() && parsed.Values.Version) {
    std::puts("kalvor-render " KALVOR_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!parsed.Error.empty()) {
    std::fprintf(stderr, "kalvor-render: %s\n", parsed.Error.c_str());
    std::fputs(Usage, stderr);
    return 2;
  }
  if (!parsed.AnyOutput) {
    std::fputs("kalvor-render: nothing written: no output option given\n", stderr);
    std::fputs(Usage, stderr);
    return 2;
  }
  const Options& options = parsed.Values;
  // A reader that goes away makes a write fail with a message instead of ending the tool.
  std::signal(SIGPIPE, SIG_IGN);

  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // German unless asked otherwise: the same picture on every machine, whatever its locale.
  kalvor::InstallLanguage(app, options.Lang.value_or(kalvor::Language::German));
  const kalvor::PictureTexts texts = kalvor::TranslatedPictureTexts();

  kalvor::SimulationState state = kalvor::MakeDefaultState();
  state.Guide.Type = 1;
  state.Display.Legend = options.Legend ? 1 : 0;

  if (options.Settings) {
    const kalvor::SettingsFileResult loaded = kalvor::LoadSettingsFile(state, *options.Settings);
    PrintMessages(loaded);
    if (loaded.Status != kalvor::SettingsFileStatus::Done) return 1;
  }
  if (options.StateLink) {
    // Over the tool's own start: the waveguide chosen, as without a link.
    const kalvor::StateLinkResult read = kalvor::ReadStateLink(*options.StateLink, state, state);
    for (const std::string& message : read.Messages) {
      std::fprintf(stderr, "kalvor-render: %s\n", qPrintable(kalvor::TranslateCoreText(message)));
    }
    if (!read.Messages.empty()) return 1;
  }
  if (options.Underlays) {
    state.Display.UnderlayXY = (*options.Underlays)[0];
    state.Display.UnderlayYZ = (*options.Underlays)[1];
    state.Display.UnderlayXZ = (*options.Underlays)[2];
  }
  if (options.ExactLines) state.Display.ExactLines = 1;
  // Before any picture is drawn, so the cut positions are saved as loaded.
  if (options.Save) {
    const kalvor::SettingsFileResult saved = kalvor::SaveSettingsFile(state, *options.Save);
    PrintMessages(saved);
    if (saved.Status != kalvor::SettingsFileStatus::Done) return 1;
  }
  state.Display.WaitingPeriod = 0.0;  // the tool never waits
  // As the window on a screen of that scale draws them; after --save, which keeps the file's size.
  state.Display.ArrowSize = kalvor::ArrowSizeAtScale(state.Display.ArrowSize, options.ScaleFactor);

  if (options.Gif && !WriteGif(state, options, texts)) return 1;
  // The wave at the given instant; a saved settings file keeps z0 as entered.
  state = kalvor::StateAtPhase(state, kalvor::PhaseFromDegrees(state, options.PhaseDegrees));
  const kalvor::PixelRect client{0, 0, options.Width, options.Height};

  if (options.DisplayList) {
    const kalvor::FileWriteResult result =
        kalvor::WriteFileAtomically(*options.DisplayList, [&](kalvor::ByteSink& sink) {
          kalvor::SimulationState copy = state;
          const double scale = options.ScaleFactor;
          kalvor::RecordingCanvas canvas(options.Width, options.Height, [scale](std::string_view text) {
            return kalvor::MeasureScaledPictureText(text, scale);
          });
          canvas.StreamTo([&sink](std::string_view block) { sink.Write(block); });
          if (options.WholePicture) {
            kalvor::PaintWholePicture(canvas, copy, client, texts);
          } else {
            kalvor::PaintPicture(canvas, copy, client, texts);
          }
          canvas.Finish();
          return true;
        });
    if (!Written(result, *options.DisplayList)) return 1;
  }
  if (options.Png) {
    const QImage image = RenderImage(state, options.Width, options.Height, options.ScaleFactor, texts);
    const kalvor::FileWriteResult result = kalvor::WriteFileAtomically(*options.Png, [&](kalvor::ByteSink& sink) {
      SinkDevice device(sink);
      QImageWriter writer(&device, "PNG");
      return writer.write(image);
    });
    if (!Written(result, *options.Png)) return 1;
  }
  const std::pair<const std::optional<std::string>*, kalvor::ExportFormat> vectors[] = {
      {&options.Svg, kalvor::ExportFormat::Svg},
      {&options.Svgz, kalvor::ExportFormat::Svgz},
      {&options.Pdf, kalvor::ExportFormat::Pdf}};
  for (const auto& [path, format] : vectors) {
    if (!*path) continue;
    const kalvor::FileWriteResult result = kalvor::WriteFileAtomically(**path, [&](kalvor::ByteSink& sink) {
      // The PDF goes to the file as Qt writes it, not through a copy of the whole document.
      if (format == kalvor::ExportFormat::Pdf) {
        SinkDevice device(sink);
        kalvor::SimulationState copy = state;
        return kalvor::WritePicturePdf(device, copy, options.Width, options.Height, texts) && !sink.Failed();
      }
      return kalvor::WritePictureFile(
          state, options.Width, options.Height, format,
          [&sink](std::string_view bytes) {
            sink.Write(bytes);
            return !sink.Failed();
          },
          texts);
    });
    if (!Written(result, **path)) return 1;
  }
  return 0;
}
