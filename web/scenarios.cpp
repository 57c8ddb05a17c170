// Writes the display lists of a fixed set of pictures, one digest line per picture and, with a
// folder argument, each whole list to a file: built natively and as WebAssembly, so that the
// two builds can be compared byte for byte.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cross_section/cross_section_support.h"
#include "model/derivation.h"
#include "picture/picture_pass.h"
#include "picture/recording_canvas.h"

namespace {

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The same probe of sin, cos, asin and acos as the golden pictures' check of the library.
uint64_t MathLibraryFingerprint() {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFF;
      hash *= 1099511628211ull;
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const double x = i * 0.000731 - 3.1;
    mix(std::sin(x * 3.7));
    mix(std::cos(x * 3.7));
    mix(std::asin(x / 11.6));
    mix(std::acos(x / 11.6));
  }
  return hash;
}

struct Scenario {
  const char* name;
  int32_t waveType, m, n;
  int32_t lines;      // per view and field; 0 keeps the defaults
  int32_t precision;  // 0 keeps the default
  int32_t width, height;
};

}  // namespace

int main(int argc, char** argv) {
  const Scenario scenarios[] = {
      {"default", 0, 1, 1, 0, 0, 1000, 700},
      {"te21", 0, 2, 1, 0, 0, 1000, 700},
      {"te10", 0, 1, 0, 0, 0, 1000, 700},
      {"tm11", 1, 1, 1, 0, 0, 1000, 700},
      {"tm21", 1, 2, 1, 0, 0, 800, 600},
      {"tm23", 1, 2, 3, 20, 10, 1000, 700},
      {"te55", 0, 5, 5, 12, 4, 1280, 800},
      {"te13-small", 0, 1, 3, 0, 0, 390, 700},
      {"tm32-legendless", 1, 3, 2, 9, 3, 640, 480},
  };
  std::printf("maths-library %016" PRIx64 "\n", MathLibraryFingerprint());
  // The reviewed cross-section pictures of the golden test, digested the same way, so that
  // the native lines read as the reviewed digests.
  struct Golden {
    const char* name;
    kalvor::Renderer render;
    int32_t waveType, m, n;
  };
  const Golden goldens[] = {
      {"TE11_E", kalvor::RenderTeE_XY, 0, 1, 1}, {"TE11_H", kalvor::RenderTeH_XY, 0, 1, 1},
      {"TE21_E", kalvor::RenderTeE_XY, 0, 2, 1}, {"TE21_H", kalvor::RenderTeH_XY, 0, 2, 1},
      {"TE10_E", kalvor::RenderTeE_XY, 0, 1, 0}, {"TE10_H", kalvor::RenderTeH_XY, 0, 1, 0},
      {"TM11_E", kalvor::RenderTmE_XY, 1, 1, 1}, {"TM11_H", kalvor::RenderTmH_XY, 1, 1, 1},
      {"TM23_E", kalvor::RenderTmE_XY, 1, 2, 3}, {"TM23_H", kalvor::RenderTmH_XY, 1, 2, 3},
  };
  for (const Golden& g : goldens) {
    const std::vector<std::string> rows =
        kalvor::test::RenderAlone(g.render, kalvor::test::ModeState(g.waveType, g.m, g.n)).List.Raw;
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    std::printf("golden-%s %zu 0x%016" PRIx64 "\n", g.name, rows.size(), Fnv1a(text));
  }
  for (const Scenario& s : scenarios) {
    kalvor::SimulationState state = kalvor::MakeDefaultState();
    state.Guide.Type = 1;
    state.Guide.WaveType = s.waveType;
    state.Guide.m = s.m;
    state.Guide.n = s.n;
    if (s.lines > 0) {
      auto& d = state.Display;
      d.LineNumberExy = d.LineNumberExz = d.LineNumberEyz = s.lines;
      d.LineNumberHxy = d.LineNumberHxz = d.LineNumberHyz = s.lines;
    }
    if (s.precision > 0) state.Display.Precision = s.precision;
    if (std::strstr(s.name, "legendless") != nullptr) state.Display.Legend = 0;
    if (!kalvor::AcceptGuideData(state).Ok) {
      std::printf("%s refused\n", s.name);
      return 1;
    }
    kalvor::RecordingCanvas canvas(s.width, s.height);
    kalvor::PaintPicture(canvas, state, kalvor::PixelRect{0, 0, s.width, s.height});
    const std::string& list = canvas.Text();
    size_t rows = 0;
    for (const char c : list) rows += c == '\n';
    std::printf("%s %zu %016" PRIx64 "\n", s.name, rows, Fnv1a(list));
    if (argc > 1) {
      const std::string path = std::string(argv[1]) + "/" + s.name + ".txt";
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(list.data(), 1, list.size(), f);
        std::fclose(f);
      }
    }
  }
  return 0;
}
