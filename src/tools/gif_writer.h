// Animated GIF output of the render tool: one looping file of equally long frames, with one
// palette built from the pictures' own colours. Colours are 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalvor {

// The palette of a picture with more colours than a GIF holds. The fixed colours (background,
// walls, cut lines, legend, texts) keep their exact values; the graded shades that blend a
// field colour into the background are rounded to the nearest of evenly spaced kept shades.
class GifPalette {
 public:
  // Colours at most this far from a blend of a field colour and the background, in any
  // channel, count as its shades (the blend truncates each channel on its own). Units: levels
  static constexpr double ShadeResidual = 2.0;
  static constexpr int32_t MinShadeLevels = 100;

  // counts: every colour of the frames and how often it occurs.
  static GifPalette Build(const std::map<uint32_t, uint64_t>& counts, uint32_t background, uint32_t fieldE,
                          uint32_t fieldH);

  // The palette entry of a colour; one that was not in the counts gets its nearest entry.
  uint8_t Index(uint32_t rgb) const;
  // 256 entries.
  const std::vector<uint32_t>& Entries() const { return entries_; }
  // Kept shades per field colour; fixed colours beyond what the palette holds besides them
  // get their nearest entry.
  int32_t ShadeLevels() const { return shadeLevels_; }
  int32_t FixedColours() const { return fixed_; }

 private:
  uint8_t Nearest(uint32_t rgb) const;

  std::vector<uint32_t> entries_;
  std::unordered_map<uint32_t, uint8_t> index_;
  int32_t shadeLevels_ = 0;
  int32_t fixed_ = 0;
};

// Frame source: draws frame k into pixels (width·height, row by row, 0x00RRGGBB; higher bits
// ignored).
using GifFrameDrawer = std::function<void(int32_t frame, uint32_t* pixels)>;
// Takes the next piece of the file; false stops the writing.
using GifOutput = std::function<bool(std::string_view)>;

struct GifAnimation {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Frames = 0;
  int32_t DelayCentiseconds = 10;  // Units: 1/100 s
  uint32_t Background = 0x00FFFFFF;
  uint32_t FieldE = 0x00FF0000;
  uint32_t FieldH = 0x000000FF;
};

// Encodes the frames as one GIF89a that loops for ever. Each frame is drawn once and written
// before the next is drawn, so memory holds one frame whatever their number. Each frame gets
// the palette of its own colours: the first frame's is the file's, a later frame whose palette
// differs carries its own. False with an error text when drawing cannot start or out refused.
bool WriteLoopingGif(const GifAnimation& animation, const GifFrameDrawer& draw, const GifOutput& out,
                     std::string& error);

}  // namespace kalvor
