/*
 * Reduces each frame to 256 colours and encodes the frames through giflib as one looping file.
 * WriteLoopingGif has a frame drawn into a reused buffer, FramePalette counts its colours,
 * GifPalette::Build makes a table from the counts, and Index turns each pixel into a table
 * position. giflib hands its bytes to PassOn, which forwards them to the caller's output.
 * OutputState remembers a refusal, so later writes fail too and the error text names the cause.
 */
#include "tools/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kalvor {

namespace {

constexpr int32_t PaletteSize = 256;

int32_t Channel(uint32_t rgb, int32_t shift) {
  return static_cast<int32_t>((rgb >> shift) & 0xFFu);
}

uint32_t Rgb(int32_t r, int32_t g, int32_t b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// Where a colour lies on the blend from the background (t = 0) to a field colour (t = 1), and
// how far it is from it. Units: t as a fraction, residual in channel levels
struct OnBlend {
  double t = 0.0;
  double residual = std::numeric_limits<double>::infinity();
};

OnBlend Project(uint32_t colour, uint32_t background, uint32_t field) {
  OnBlend found;
  double dot = 0.0;
  double length2 = 0.0;
  for (int32_t shift : {16, 8, 0}) {
    const double v = Channel(field, shift) - Channel(background, shift);
    dot += (Channel(colour, shift) - Channel(background, shift)) * v;
    length2 += v * v;
  }
  // A field equal to the background gives no direction and would divide by zero; the infinite
  // residual rules it out.
  if (length2 == 0.0) return found;
  found.t = dot / length2;
  // The margin admits colours that rounding pushed slightly past an end; Build clamps their t.
  if (found.t < -0.02 || found.t > 1.02) return found;
  found.residual = 0.0;
  for (int32_t shift : {16, 8, 0}) {
    const double v = Channel(field, shift) - Channel(background, shift);
    const double expected = Channel(background, shift) + found.t * v;
    found.residual = std::max(found.residual, std::abs(Channel(colour, shift) - expected));
  }
  return found;
}

// Level 0 is the background and levels - 1 the field, so levels must be at least 2. White to
// 0xFF0000 at level 63 of 127 has t = 0.5 and gives 0xFF8080.
uint32_t BlendLevel(uint32_t background, uint32_t field, int32_t level, int32_t levels) {
  const double t = static_cast<double>(level) / (levels - 1);
  int32_t c[3];
  int32_t i = 0;
  for (int32_t shift : {16, 8, 0}) {
    const double v = Channel(background, shift) + t * (Channel(field, shift) - Channel(background, shift));
    c[i++] = std::clamp(static_cast<int32_t>(std::lround(v)), 0, 255);
  }
  return Rgb(c[0], c[1], c[2]);
}

}  // namespace

GifPalette GifPalette::Build(const std::map<uint32_t, uint64_t>& counts, uint32_t background, uint32_t fieldE,
                             uint32_t fieldH) {
  background &= 0xFFFFFFu;
  const uint32_t fields[2] = {fieldE & 0xFFFFFFu, fieldH & 0xFFFFFFu};

  // Split the colours into fixed ones and shades (field, t).
  std::vector<std::pair<uint64_t, uint32_t>> fixed;  // count, colour
  struct Shade {
    uint32_t colour;
    int32_t field;
    double t;
  };
  std::vector<Shade> shades;
  for (const auto& [colour, count] : counts) {
    const uint32_t c = colour & 0xFFFFFFu;
    int32_t best = -1;
    OnBlend bestBlend;
    // Colours next to the background are as often the edge of a text's letters as a faint
    // shade; they stay exact.
    bool nearBackground = true;
    for (int32_t shift : {16, 8, 0}) {
      nearBackground = nearBackground && std::abs(Channel(c, shift) - Channel(background, shift)) <= 3;
    }
    if (!nearBackground && c != fields[0] && c != fields[1]) {
      for (int32_t f = 0; f < 2; ++f) {
        const OnBlend b = Project(c, background, fields[f]);
        // Strictly smaller, so a colour equally near both blends goes to fieldE.
        if (b.residual <= ShadeResidual && b.residual < bestBlend.residual) {
          best = f;
          bestBlend = b;
        }
      }
    }
    if (best < 0) {
      fixed.push_back({count, c});
    } else {
      shades.push_back({c, best, std::clamp(bestBlend.t, 0.0, 1.0)});
    }
  }
  // The most frequent fixed colours first; those the palette cannot hold besides the kept
  // shades are drawn in their nearest entry.
  std::stable_sort(fixed.begin(), fixed.end(), [](const auto& x, const auto& y) { return x.first > y.first; });

  GifPalette palette;
  const bool anyShade = !shades.empty();
  // With shades present, 2·100 entries are reserved, which leaves room for 56 fixed colours.
  const int32_t room = anyShade ? PaletteSize - 2 * MinShadeLevels : PaletteSize;
  const int32_t exact = std::min<int32_t>(static_cast<int32_t>(fixed.size()), room);
  for (int32_t i = 0; i < exact; ++i) palette.entries_.push_back(fixed[i].second);
  palette.fixed_ = exact;
  if (anyShade) {
    // Shades share what the fixed colours leave: 10 fixed give (256 - 10) / 2 = 123 levels a
    // field, 56 give the minimum of 100.
    palette.shadeLevels_ = std::min(127, (PaletteSize - exact) / 2);
    for (int32_t f = 0; f < 2; ++f) {
      for (int32_t level = 0; level < palette.shadeLevels_; ++level) {
        palette.entries_.push_back(BlendLevel(background, fields[f], level, palette.shadeLevels_));
      }
    }
  }
  // ColourMap reads 256 entries, so unused places are filled.
  palette.entries_.resize(PaletteSize, background);

  for (int32_t i = 0; i < exact; ++i) palette.index_[fixed[i].second] = static_cast<uint8_t>(i);
  for (size_t i = exact; i < fixed.size(); ++i) palette.index_[fixed[i].second] = palette.Nearest(fixed[i].second);
  for (const Shade& s : shades) {
    const auto level = static_cast<int32_t>(std::lround(s.t * (palette.shadeLevels_ - 1)));
    // With 10 fixed colours and 123 levels, t = 0.5 of fieldH is level 61, entry 10 + 123 + 61 =
    // 194. The result fits a byte because exact + 2·shadeLevels_ is at most 256.
    palette.index_[s.colour] = static_cast<uint8_t>(exact + s.field * palette.shadeLevels_ + level);
  }
  return palette;
}

// Compares squared RGB distances over the whole table. A tie keeps the lower position, so a fixed
// colour wins over an equally near shade.
uint8_t GifPalette::Nearest(uint32_t rgb) const {
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  uint8_t best = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    int64_t d = 0;
    for (int32_t shift : {16, 8, 0}) {
      const int64_t v = Channel(rgb, shift) - Channel(entries_[i], shift);
      d += v * v;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint8_t>(i);
    }
  }
  return best;
}

// A colour outside the counts costs a full search at each call, as the result is not stored.
uint8_t GifPalette::Index(uint32_t rgb) const {
  const auto found = index_.find(rgb & 0xFFFFFFu);
  return found != index_.end() ? found->second : Nearest(rgb & 0xFFFFFFu);
}

namespace {

struct OutputState {
  const GifOutput* Out;
  bool Failed = false;
};

// giflib takes a count other than length as a failed write. Once Failed is set the output is not
// called again, even if closing the file writes more.
int PassOn(GifFileType* gif, const GifByteType* data, int length) {
  auto* state = static_cast<OutputState*>(gif->UserData);
  if (state->Failed || !(*state->Out)(std::string_view(reinterpret_cast<const char*>(data), length))) {
    state->Failed = true;
    return 0;
  }
  return length;
}

struct GifCloser {
  GifFileType* gif = nullptr;
  ~GifCloser() {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
  }
};

// A giflib colour map of the palette; the caller frees it.
ColorMapObject* ColourMap(const GifPalette& palette) {
  ColorMapObject* map = GifMakeMapObject(PaletteSize, nullptr);
  for (int32_t i = 0; i < PaletteSize; ++i) {
    const uint32_t c = palette.Entries()[i];
    map->Colors[i] =
        GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)};
  }
  return map;
}

GifPalette FramePalette(const GifAnimation& animation, const std::vector<uint32_t>& pixels) {
  std::map<uint32_t, uint64_t> counts;
  // Runs of one colour are common; count them without a map look-up per pixel.
  const size_t area = pixels.size();
  size_t i = 0;
  while (i < area) {
    // Masking first makes 0xFFFF0000 and 0x00FF0000 one colour.
    const uint32_t c = pixels[i] & 0xFFFFFFu;
    size_t j = i + 1;
    while (j < area && (pixels[j] & 0xFFFFFFu) == c) ++j;
    counts[c] += j - i;
    i = j;
  }
  return GifPalette::Build(counts, animation.Background, animation.FieldE, animation.FieldH);
}

}  // namespace

bool WriteLoopingGif(const GifAnimation& animation, const GifFrameDrawer& draw, const GifOutput& out,
                     std::string& error) {
  const int32_t w = animation.Width;
  const int32_t h = animation.Height;
  if (w < 1 || h < 1 || w > 65535 || h > 65535 || animation.Frames < 1) {
    error = "a GIF needs at least one frame of at least 1x1 and at most 65535x65535 pixels";
    return false;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Declared before file and so destroyed after it: closing can still call PassOn, which uses this
  // state.
  OutputState state{&out};
  int status = 0;
  GifCloser file;
  file.gif = EGifOpen(&state, PassOn, &status);
  if (file.gif == nullptr) {
    error = GifErrorString(status);
    return false;
  }
  GifFileType* gif = file.gif;
  // Must precede the screen descriptor, which writes the version; the extensions below need
  // GIF89a.
  EGifSetGifVersion(gif, true);

  bool ok = true;
  std::vector<uint32_t> fileEntries;
  std::vector<GifPixelType> row(static_cast<size_t>(w));
  for (int32_t k = 0; ok && k < animation.Frames; ++k) {
    draw(k, pixels.data());
    const GifPalette palette = FramePalette(animation, pixels);
    // Compared position by position: the same colours in another order also need their own table,
    // since pixels store positions.
    const bool own = k > 0 && palette.Entries() != fileEntries;
    if (k == 0) {
      // The first frame's palette is the file's; the file loops for ever.
      fileEntries = palette.Entries();
      ColorMapObject* map = ColourMap(palette);
      // giflib copies the map, so it can be freed right after the call.
      ok = EGifPutScreenDesc(gif, w, h, 8, palette.Index(animation.Background), map) == GIF_OK;
      GifFreeMapObject(map);
      static const GifByteType Netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
      // Sub-block 1 holds the loop count in two bytes, low byte first; 0 repeats without end.
      static const GifByteType Forever[] = {1, 0, 0};
      ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof Netscape, Netscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof Forever, Forever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = animation.DelayCentiseconds;
    // Without this, the zeroed block would make table entry 0 transparent.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    ColorMapObject* local = own ? ColourMap(palette) : nullptr;
    // The graphics control extension applies to the image after it, so it goes first.
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, w, h, false, local) == GIF_OK;
    if (local != nullptr) GifFreeMapObject(local);
    for (int32_t y = 0; ok && y < h; ++y) {
      const uint32_t* line = &pixels[static_cast<size_t>(y) * static_cast<size_t>(w)];
      for (int32_t x = 0; x < w; ++x) row[x] = palette.Index(line[x]);
      ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
  }
  if (!ok) {
    // The refusal is tested first, because giflib reports it only as a general write error.
    // GifCloser closes the file on this return.
    error = state.Failed ? "the output refused the bytes" : GifErrorString(gif->Error);
    return false;
  }
  // Closing writes the end of the file, so it can fail after all frames went well.
  const int closed = EGifCloseFile(gif, &status);
  // Keeps GifCloser from closing a second time.
  file.gif = nullptr;
  if (closed != GIF_OK || state.Failed) {
    error = state.Failed ? "the output refused the bytes" : GifErrorString(status);
    return false;
  }
  return true;
}

}  // namespace kalvor
