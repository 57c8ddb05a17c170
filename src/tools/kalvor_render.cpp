// kalvor-render: draws the picture the window would show, without a display, as a PNG
// image, its display list, SVG, gzip-compressed SVG and/or PDF.
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "canvas_qt/pdf_canvas.h"
#include "canvas_qt/picture_export.h"
#include "canvas_qt/qt_canvas.h"
#include "model/simulation_state.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "settings_file/atomic_file.h"
#include "settings_file/settings_file.h"

namespace {

constexpr const char* Usage =
    "usage: kalvor-render [--settings FILE] [--size WxH] [--no-legend] [--png FILE] [--display-list FILE] "
    "[--save FILE] [--svg FILE] [--svgz FILE] [--pdf FILE]\n";

// Largest client area the tool draws; the image alone is 4 bytes a pixel.
constexpr int32_t MaxSide = 16384;

struct Options {
  int32_t Width = 1000;
  int32_t Height = 700;
  bool Legend = true;
  std::optional<std::string> Png;
  std::optional<std::string> DisplayList;
  std::optional<std::string> Settings;
  std::optional<std::string> Save;
  std::optional<std::string> Svg;
  std::optional<std::string> Svgz;
  std::optional<std::string> Pdf;
};

bool ParseSize(const char* text, int32_t& width, int32_t& height) {
  char* end = nullptr;
  const long w = std::strtol(text, &end, 10);
  if (end == text || (*end != 'x' && *end != 'X')) return false;
  const char* second = end + 1;
  const long h = std::strtol(second, &end, 10);
  if (end == second || *end != '\0') return false;
  if (w < 0 || h < 0 || w > MaxSide || h > MaxSide) return false;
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

std::function<std::optional<std::string>(Options&, const char*)> StorePath(std::optional<std::string> Options::*field) {
  return [field](Options& options, const char* value) -> std::optional<std::string> {
    options.*field = value;
    return std::nullopt;
  };
}

const std::vector<OptionSpec>& OptionTable() {
  static const std::vector<OptionSpec> table = {
      {"--settings", true, false, StorePath(&Options::Settings)},
      {"--size", true, false,
       [](Options& options, const char* value) -> std::optional<std::string> {
         if (ParseSize(value, options.Width, options.Height)) return std::nullopt;
         return "bad size " + kalvor::EchoFileText(value);
       }},
      {"--no-legend", false, false,
       [](Options& options, const char*) -> std::optional<std::string> {
         options.Legend = false;
         return std::nullopt;
       }},
      {"--png", true, true, StorePath(&Options::Png)},
      {"--display-list", true, true, StorePath(&Options::DisplayList)},
      {"--save", true, true, StorePath(&Options::Save)},
      {"--svg", true, true, StorePath(&Options::Svg)},
      {"--svgz", true, true, StorePath(&Options::Svgz)},
      {"--pdf", true, true, StorePath(&Options::Pdf)},
  };
  return table;
}

// The options, or the text of the first usage error.
struct Parsed {
  Options Values;
  std::string Error;
  bool AnyOutput = false;
};

Parsed ParseArguments(int argc, char** argv) {
  Parsed parsed;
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
    const char* value = nullptr;
    if (spec->TakesValue) {
      if (i + 1 >= argc) {
        parsed.Error = arg + " needs a value";
        return parsed;
      }
      value = argv[++i];
    }
    if (std::optional<std::string> error = spec->Apply(parsed.Values, value)) {
      parsed.Error = *error;
      return parsed;
    }
    parsed.AnyOutput = parsed.AnyOutput || spec->Output;
  }
  return parsed;
}

void PrintMessages(const kalvor::SettingsFileResult& result) {
  for (const std::string& message : result.Messages) std::fprintf(stderr, "kalvor-render: %s\n", message.c_str());
}

// Reports a failed write; the target is as it was before.
bool Written(const kalvor::FileWriteResult& result, const std::string& path) {
  if (result.Status == kalvor::FileWriteStatus::Done) return true;
  std::fprintf(stderr, "kalvor-render: cannot write %s%s%s\n", path.c_str(), result.Error != 0 ? ": " : "",
               result.Error != 0 ? std::strerror(result.Error) : "");
  return false;
}

// A QIODevice over a ByteSink, so that Qt's image writer streams into the atomic write.
class SinkDevice : public QIODevice {
 public:
  explicit SinkDevice(kalvor::ByteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    sink_.Write(std::string_view(data, static_cast<size_t>(length)));
    return sink_.Failed() ? -1 : length;
  }

 private:
  kalvor::ByteSink& sink_;
};

}  // namespace

int main(int argc, char** argv) {
  const Parsed parsed = ParseArguments(argc, argv);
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

  kalvor::SimulationState state = kalvor::MakeDefaultState();
  state.Guide.Type = 1;
  state.Display.Legend = options.Legend ? 1 : 0;

  if (options.Settings) {
    const kalvor::SettingsFileResult loaded = kalvor::LoadSettingsFile(state, *options.Settings);
    PrintMessages(loaded);
    if (loaded.Status != kalvor::SettingsFileStatus::Done) return 1;
  }
  // Before any picture is drawn, so the cut positions are saved as loaded.
  if (options.Save) {
    const kalvor::SettingsFileResult saved = kalvor::SaveSettingsFile(state, *options.Save);
    PrintMessages(saved);
    if (saved.Status != kalvor::SettingsFileStatus::Done) return 1;
  }
  state.Display.WaitingPeriod = 0.0;  // the tool never waits

  const kalvor::PixelRect client{0, 0, options.Width, options.Height};

  if (options.DisplayList) {
    const kalvor::FileWriteResult result =
        kalvor::WriteFileAtomically(*options.DisplayList, [&](kalvor::ByteSink& sink) {
          kalvor::SimulationState copy = state;
          kalvor::RecordingCanvas canvas(options.Width, options.Height, kalvor::MeasurePictureText);
          canvas.StreamTo([&sink](std::string_view block) { sink.Write(block); });
          kalvor::PaintPicture(canvas, copy, client);
          canvas.Finish();
          return true;
        });
    if (!Written(result, *options.DisplayList)) return 1;
  }
  if (options.Png) {
    if (options.Width == 0 || options.Height == 0) {
      std::fputs("kalvor-render: an image needs a client area of at least 1x1 pixels\n", stderr);
      return 1;
    }
    kalvor::SimulationState copy = state;
    QImage image(options.Width, options.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      kalvor::QtCanvas canvas(painter);
      kalvor::PaintPicture(canvas, copy, client);
    }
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
    if (options.Width == 0 || options.Height == 0) {
      std::fputs("kalvor-render: an image needs a client area of at least 1x1 pixels\n", stderr);
      return 1;
    }
    const kalvor::FileWriteResult result = kalvor::WriteFileAtomically(**path, [&](kalvor::ByteSink& sink) {
      return kalvor::WritePictureFile(state, options.Width, options.Height, format, [&sink](std::string_view bytes) {
        sink.Write(bytes);
        return !sink.Failed();
      });
    });
    if (!Written(result, **path)) return 1;
  }
  return 0;
}
