// Helpers of the raster layer shared by the canvases: the digest the display list records, the
// copy of an image into a pixel buffer, and a PNG of an image for the vector back ends.
#pragma once

#include <cstdint>
#include <string>

#include "picture/canvas.h"
#include "picture/thin_line.h"

namespace kalvor {

// 64-bit FNV-1a over Width, Height (four bytes each, little-endian) and every pixel's four
// bytes 0x00BBGGRR, little-endian (red, green, blue, 0), row by row.
uint64_t ImageDigest(const RasterImage& image);

// Whether the image holds Width·Height pixels, both at least 1, and rect is not empty.
bool ImageDrawable(const PixelRect& rect, const RasterImage& image);

// How a buffer stores a pixel as one 32-bit value: bytes red, green, blue, 255 in memory (the
// browser's RGBA), 0xFFRRGGBB (Qt's RGB32 and ARGB32), or the colour value 0x00BBGGRR itself.
enum class PixelOrder : uint8_t { RgbaBytes, Argb32, Colour };

// Draws the image over rect into rows by the rule of Canvas::DrawImage, leaving out what lies
// outside the buffer.
void BlitImage(const PixelRows& rows, PixelOrder order, const PixelRect& rect, const RasterImage& image);

// The image as a PNG file: 8-bit RGB, each row with the filter that suits it, deflated with
// the fixed codes. Empty for an image that is not drawable.
std::string EncodePng(const RasterImage& image);

// Standard base64 with padding, for data URLs.
std::string Base64(const std::string& bytes);

}  // namespace kalvor
