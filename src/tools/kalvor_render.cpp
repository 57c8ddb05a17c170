// kalvor-render: draws the picture the window would show, without a display, as a PNG
// image and/or as its display list.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "canvas_qt/qt_canvas.h"
#include "model/simulation_state.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"
#include "settings_file/settings_file.h"

namespace {

constexpr const char* Usage =
    "usage: kalvor-render [--settings FILE] [--size WxH] [--no-legend] [--png FILE] [--display-list FILE] "
    "[--save FILE]\n";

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

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--no-legend") {
      options.Legend = false;
    } else if (arg == "--size") {
      const char* v = value();
      if (!v || !ParseSize(v, options.Width, options.Height)) return std::nullopt;
    } else if (arg == "--png" || arg == "--display-list" || arg == "--settings" || arg == "--save") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--png") options.Png = v;
      if (arg == "--display-list") options.DisplayList = v;
      if (arg == "--settings") options.Settings = v;
      if (arg == "--save") options.Save = v;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

void PrintMessages(const kalvor::SettingsFileResult& result) {
  for (const std::string& message : result.Messages) std::fprintf(stderr, "kalvor-render: %s\n", message.c_str());
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> parsed = ParseArguments(argc, argv);
  if (!parsed) {
    std::fputs(Usage, stderr);
    return 2;
  }
  const Options& options = *parsed;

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
    kalvor::SimulationState copy = state;
    kalvor::RecordingCanvas canvas(options.Width, options.Height, kalvor::MeasurePictureText);
    kalvor::PaintPicture(canvas, copy, client);
    if (!WriteText(*options.DisplayList, canvas.Text())) {
      std::fprintf(stderr, "kalvor-render: cannot write %s\n", options.DisplayList->c_str());
      return 1;
    }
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
    if (!image.save(QString::fromLocal8Bit(options.Png->c_str()), "PNG")) {
      std::fprintf(stderr, "kalvor-render: cannot write %s\n", options.Png->c_str());
      return 1;
    }
  }
  return 0;
}
