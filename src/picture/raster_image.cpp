/*
 * Hashes a raster image, scales it onto a pixel buffer and encodes it as PNG; a separate function
 * turns bytes into Base64. Pixels are 32-bit colours with red in the lowest byte. EncodePng runs
 * as a chain: FilteredRows makes RGB rows, Deflate packs them through BitWriter, and AppendChunk
 * frames the result. ImageDrawable guards both BlitImage and EncodePng, whose indexing relies on
 * Pixels holding exactly Width × Height entries.
 */
#include "picture/raster_image.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kalvor {

// 64-bit FNV-1a. The size goes in first, so a 2×3 and a 3×2 image with equal pixels feed it
// different bytes. Shifting the bytes out gives the same digest on any byte order.
uint64_t ImageDigest(const RasterImage& image) {
  uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&hash](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      hash ^= (v >> (8 * i)) & 0xFF;
      hash *= 0x100000001b3ull;
    }
  };
  add(static_cast<uint32_t>(image.Width));
  add(static_cast<uint32_t>(image.Height));
  for (const uint32_t pixel : image.Pixels) add(pixel);
  return hash;
}

bool ImageDrawable(const PixelRect& rect, const RasterImage& image) {
  // Must come first: a negative size cast to size_t in the next check would become a huge number.
  if (image.Width < 1 || image.Height < 1) return false;
  if (image.Pixels.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height)) return false;
  return rect.Right > rect.Left && rect.Bottom > rect.Top;
}

namespace {

uint32_t Encode(PixelOrder order, uint32_t colour) {
  if (order == PixelOrder::Colour) return colour & 0x00FFFFFFu;
  const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  if (order == PixelOrder::Argb32) return 0xFF000000u | (r << 16) | (g << 8) | b;
  // Copying bytes fixes their order in memory on any machine: colour 0x332211 becomes 11 22 33 FF,
  // whereas Argb32 is the number 0xFF112233.
  const uint8_t bytes[4] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
  uint32_t pixel;
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

}  // namespace

void BlitImage(const PixelRows& rows, PixelOrder order, const PixelRect& rect, const RasterImage& image) {
  if (!ImageDrawable(rect, image) || rows.Bits == nullptr) return;
  const int64_t width = static_cast<int64_t>(rect.Right) - rect.Left;
  const int64_t height = static_cast<int64_t>(rect.Bottom) - rect.Top;
  // Only the target range is clipped. The scaling below still counts from the full rectangle, so
  // an image partly outside is cropped, not squeezed.
  const int64_t x0 = std::max<int64_t>(rect.Left, 0), x1 = std::min<int64_t>(rect.Right, rows.Width);
  const int64_t y0 = std::max<int64_t>(rect.Top, 0), y1 = std::min<int64_t>(rect.Bottom, rows.Height);
  if (x0 >= x1 || y0 >= y1) return;
  // The source column of every target column, worked out once.
  std::vector<int32_t> columns(static_cast<size_t>(x1 - x0));
  // Rounds down: 2 source columns over 5 target pixels give 0, 0, 0, 1, 1. x − Left stays below
  // width, so the index stays below image.Width.
  for (int64_t x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = static_cast<int32_t>((x - rect.Left) * image.Width / width);
  std::vector<uint32_t> encoded(static_cast<size_t>(image.Width));
  int64_t encodedRow = -1;
  for (int64_t y = y0; y < y1; ++y) {
    const int64_t source = (y - rect.Top) * image.Height / height;
    // When enlarging, neighbouring target rows share a source row, which is then converted only
    // once.
    if (source != encodedRow) {
      const uint32_t* from = &image.Pixels[static_cast<size_t>(source) * static_cast<size_t>(image.Width)];
      for (size_t i = 0; i < encoded.size(); ++i) encoded[i] = Encode(order, from[i]);
      encodedRow = source;
    }
    auto* target = reinterpret_cast<uint32_t*>(rows.Bits + y * rows.BytesPerLine) + x0;
    for (size_t i = 0; i < columns.size(); ++i) target[i] = encoded[static_cast<size_t>(columns[i])];
  }
}

namespace {

// Between calls buffer_ holds fewer than 8 pending bits, so a 32-bit field fits. Bits ORs value in
// unmasked: a bit set above count would spoil the fields that follow. Flush must come last, or the
// pending bits never reach out_.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // value's low `count` bits, least significant first (the order of deflate's fields).
  void Bits(uint32_t value, int count) {
    buffer_ |= static_cast<uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_ += static_cast<char>(buffer_ & 0xFF);
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code, which deflate writes most significant bit first.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Code 0011 of length 4 becomes 1100, which Bits sends from its low end as 0, 0, 1, 1.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  void Flush() {
    if (filled_ > 0) Bits(0, 8 - filled_);
  }

 private:
  std::string& out_;
  uint64_t buffer_ = 0;
  int filled_ = 0;
};

// Deflate's fixed code, shared by byte values, the end mark 256 and the length symbols from 257.
// Byte 65 becomes 0x71 in 8 bits, 256 becomes 0 in 7 bits, and 285 becomes 0xC5 in 8 bits.
void Literal(BitWriter& w, uint32_t v) {
  if (v < 144) {
    w.Code(0x30 + v, 8);
  } else if (v < 256) {
    w.Code(0x190 + (v - 144), 9);
  } else if (v < 280) {
    w.Code(v - 256, 7);
  } else {
    w.Code(0xC0 + (v - 280), 8);
  }
}

// Entry l belongs to symbol 257 + l: its shortest length, and below the number of extra bits that
// select within its range. Entry 8 is 11 with one extra bit, so it covers 11 and 12.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs length 3 to 258 and distance 1 to 32768, which also ends both downward searches. Length 20
// finds base 19, giving symbol 269 and the extra value 1 in 2 bits; distance 100 finds base 97,
// giving code 13 and the extra value 3 in 5 bits. Starting from the top gives 258 its own symbol.
void Match(BitWriter& w, int length, int distance) {
  int l = 28;
  while (LengthBase[static_cast<size_t>(l)] > length) --l;
  Literal(w, static_cast<uint32_t>(257 + l));
  w.Bits(static_cast<uint32_t>(length - LengthBase[static_cast<size_t>(l)]), LengthExtra[static_cast<size_t>(l)]);
  int d = 29;
  while (DistanceBase[static_cast<size_t>(d)] > distance) --d;
  w.Code(static_cast<uint32_t>(d), 5);
  w.Bits(static_cast<uint32_t>(distance - DistanceBase[static_cast<size_t>(d)]), DistanceExtra[static_cast<size_t>(d)]);
}

// One final deflate block with the fixed codes; matches found through a hash of three bytes
// over a window of 32 KiB, a bounded number of candidates each.
std::string Deflate(const std::vector<uint8_t>& data) {
  std::string out;
  BitWriter w(out);
  w.Bits(1, 1);  // final block
  w.Bits(1, 2);  // fixed codes
  constexpr int HashBits = 15;
  constexpr size_t Window = 32768;
  constexpr int MaxCandidates = 24;
  std::vector<int64_t> head(size_t{1} << HashBits, -1);
  // Chains of equal hashes: head holds the latest position for a hash, previous the one before
  // each position, and −1 ends the chain.
  std::vector<int64_t> previous(data.size(), -1);
  const size_t n = data.size();
  // Reads three bytes, so i + 2 < n must hold; both uses check it first.
  auto hashAt = [&](size_t i) {
    const uint32_t v = static_cast<uint32_t>(data[i]) | (static_cast<uint32_t>(data[i + 1]) << 8) |
                       (static_cast<uint32_t>(data[i + 2]) << 16);
    return static_cast<size_t>((v * 2654435761u) >> (32 - HashBits));
  };
  auto insert = [&](size_t i) {
    if (i + 2 >= n) return;
    const size_t h = hashAt(i);
    previous[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  size_t i = 0;
  while (i < n) {
    int bestLength = 0;
    size_t bestDistance = 0;
    if (i + 2 < n) {
      int64_t candidate = head[hashAt(i)];
      const size_t limit = std::min<size_t>(258, n - i);
      for (int tries = 0; candidate >= 0 && tries < MaxCandidates; ++tries) {
        const size_t c = static_cast<size_t>(candidate);
        // A chain runs from newer to older positions, so beyond the window no later candidate can
        // be nearer.
        if (i - c > Window) break;
        // The match may run past i into its own output, as deflate allows: six equal bytes become
        // one literal and a match of length 5 at distance 1.
        size_t length = 0;
        while (length < limit && data[c + length] == data[i + length]) ++length;
        // Strictly greater, so the nearest of equally long matches wins. A hash collision can
        // yield a length below 3, which is then written as a literal.
        if (static_cast<int>(length) > bestLength) {
          bestLength = static_cast<int>(length);
          bestDistance = i - c;
          if (length == limit) break;
        }
        candidate = previous[c];
      }
    }
    if (bestLength >= 3) {
      Match(w, bestLength, static_cast<int>(bestDistance));
      // Every covered position is entered, so that later matches can start inside this one.
      for (size_t k = 0; k < static_cast<size_t>(bestLength); ++k) insert(i + k);
      i += static_cast<size_t>(bestLength);
    } else {
      Literal(w, data[i]);
      insert(i);
      ++i;
    }
  }
  // Symbol 256 ends the block; the flush then fills up the last byte, because the checksum
  // appended by EncodePng starts on a byte boundary.
  Literal(w, 256);
  w.Flush();
  return out;
}

// Reducing at each step keeps both sums below 65521. Bytes 1, 2 give a = 2, b = 2, then a = 4, b =
// 6, so 0x00060004; empty input gives 1.
uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (const uint8_t v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

uint32_t Crc32(const std::string& bytes, size_t from) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t k = 0; k < 256; ++k) {
      uint32_t c = k;
      for (int j = 0; j < 8; ++j) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[k] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t k = from; k < bytes.size(); ++k) crc = table[(crc ^ static_cast<uint8_t>(bytes[k])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// start is taken after the length field because a PNG checksum covers the type and body but not
// the length.
void AppendChunk(std::string& out, const char* type, const std::string& body) {
  AppendBigEndian(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out += type;
  out += body;
  AppendBigEndian(out, Crc32(out, start));
}

// The rows filtered for PNG: each row takes whichever of none, sub and up gives the smallest
// sum of residuals, taken as signed bytes.
std::vector<uint8_t> FilteredRows(const RasterImage& image) {
  const size_t stride = static_cast<size_t>(image.Width) * 3;
  std::vector<uint8_t> raw(stride * static_cast<size_t>(image.Height));
  for (size_t p = 0; p < image.Pixels.size(); ++p) {
    const uint32_t c = image.Pixels[p];
    raw[3 * p] = static_cast<uint8_t>(c & 0xFF);
    raw[3 * p + 1] = static_cast<uint8_t>((c >> 8) & 0xFF);
    raw[3 * p + 2] = static_cast<uint8_t>((c >> 16) & 0xFF);
  }
  std::vector<uint8_t> out;
  out.reserve((stride + 1) * static_cast<size_t>(image.Height));
  std::vector<uint8_t> candidate[3];
  for (auto& row : candidate) row.resize(stride);
  for (size_t y = 0; y < static_cast<size_t>(image.Height); ++y) {
    const uint8_t* row = &raw[y * stride];
    const uint8_t* above = y > 0 ? &raw[(y - 1) * stride] : nullptr;
    // −1 means no filter has been tried yet. With the strict comparison below, a tie keeps the
    // lower filter number.
    long best = -1;
    int bestFilter = 0;
    for (int f = 0; f < 3; ++f) {
      long sum = 0;
      for (size_t k = 0; k < stride; ++k) {
        // Stays 0 where there is no left pixel or no row above, as PNG prescribes. Predictions
        // come from the unfiltered raw rows.
        uint8_t predicted = 0;
        if (f == 1 && k >= 3) predicted = row[k - 3];
        if (f == 2 && above != nullptr) predicted = above[k];
        // Wraps modulo 256, which the decoder undoes by adding: 10 − 250 is stored as 16. A stored
        // 255 counts as −1, so it adds 1 to the sum.
        const uint8_t v = static_cast<uint8_t>(row[k] - predicted);
        candidate[f][k] = v;
        sum += std::abs(static_cast<int>(static_cast<int8_t>(v)));
      }
      if (best < 0 || sum < best) {
        best = sum;
        bestFilter = f;
      }
    }
    // The loop index doubles as PNG's filter type: 0 none, 1 sub, 2 up.
    out.push_back(static_cast<uint8_t>(bestFilter));
    out.insert(out.end(), candidate[bestFilter].begin(), candidate[bestFilter].end());
  }
  return out;
}

}  // namespace

std::string EncodePng(const RasterImage& image) {
  // The unit rectangle passes the rectangle test, so only the image is judged; a bad one gives an
  // empty string.
  if (!ImageDrawable(PixelRect{0, 0, 1, 1}, image)) return {};
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(image.Width));
  AppendBigEndian(header, static_cast<uint32_t>(image.Height));
  header += static_cast<char>(8);  // bits per channel
  header += static_cast<char>(2);  // RGB
  header += std::string(3, '\0');  // deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header);
  const std::vector<uint8_t> rows = FilteredRows(image);
  std::string zlib("\x78\x01", 2);
  zlib += Deflate(rows);
  // The zlib checksum covers the filtered rows before compression, not the deflate output.
  AppendBigEndian(zlib, Adler32(rows));
  AppendChunk(png, "IDAT", zlib);
  AppendChunk(png, "IEND", {});
  return png;
}

std::string Base64(const std::string& bytes) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The step through uint8_t matters where char is signed: a byte above 127 would otherwise
    // extend its sign over the higher bits.
    const uint32_t v = (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16) |
                       (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8) |
                       static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 2]));
    for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(v >> shift) & 63];
  }
  const size_t rest = bytes.size() - i;
  // One or two bytes left over are padded with zero bits and marked with '=': "Ma" becomes "TWE="
  // and "M" becomes "TQ==".
  if (rest > 0) {
    uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace kalvor
