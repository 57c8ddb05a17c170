// The keyword settings file: four header lines and 40 "key=value" lines, CR LF, then the
// filling's keys (EpsilonR, Conductivity, LossTangent) where they differ from their defaults
// (a file without them describes an air-filled copper guide). Reading and
// writing use standard streams only and never depend on the locale; the caller picks the
// path and shows the messages.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "model/simulation_state.h"

namespace kalvor {

// Longest piece of a line the reader takes at once (characters, line end not counted); a
// longer line is read as several successive lines.
inline constexpr int32_t MaxSettingsLine = 99;

enum class SettingsFileStatus {
  Done,          // saved, or loaded and applied
  CannotOpen,    // "Error opening file:" + path; nothing changed
  WrongFile,     // load: line 1 is not the identification line
  WrongVersion,  // load: line 3 is not the format line
  ReadError,     // load: the file could not be read to its end; nothing changed
  WriteError,    // save: the file could not be written; the previous file stays
  Refused,       // load: a value outside what the program can draw; nothing changed
};

struct SettingsFileResult {
  // Texts to show, in order, each in its own message box (no icon, OK button only).
  std::vector<std::string> Messages;
  // A load reached the point where the window repaints (also after a wrong header line).
  bool Repaint = false;
  SettingsFileStatus Status = SettingsFileStatus::Done;
};

// Largest settings file a load reads; the program writes well under 2 KiB.
inline constexpr int64_t MaxSettingsFileSize = 1 << 20;

// Longest piece of a value from a file that a message repeats.
inline constexpr size_t MaxEchoedCharacters = 40;

// Writes the settings to path through WriteFileAtomically (atomic_file.h): on failure the old
// file stays as it was. A device or FIFO is written in place, any other non-file refused.
SettingsFileResult SaveSettingsFile(const SimulationState& state, const std::string& path);

// Reads the settings from path into state, then derives from kz. A file that cannot be read
// to its end, or that holds a value the dialogs would refuse, changes nothing. Only a regular
// file of at most MaxSettingsFileSize bytes is read; the open never blocks.
SettingsFileResult LoadSettingsFile(SimulationState& state, const std::string& path);

// The reading part of LoadSettingsFile on an open stream; path appears only in messages.
SettingsFileResult ReadSettingsStream(std::istream& in, SimulationState& state, const std::string& path);

// A text from a file as a message shows it: at most MaxEchoedCharacters of it ("..." marks
// the cut), every byte outside printable ASCII and the backslash as \xNN, so that neither a
// message box nor a terminal can take it for markup or control.
std::string EchoFileText(std::string_view text);

// The whole file text the writer produces for state: header, 40 settings, the filling's keys
// that are not at their defaults, CR LF line ends.
std::string WriteSettingsText(const SimulationState& state);

struct SettingsLine {
  std::string Key;
  std::string Value;
};

// Key is everything before the first "=", value everything after it up to the first line
// end (LF, or CR LF). Without "=" both are empty.
SettingsLine SplitSettingsLine(std::string_view line);

// A real as the file stores it: 15 significant digits, trailing zeros dropped, the decimal
// point always kept, scientific form with a three-digit exponent when the exponent is below
// −1 or above 14 ("500.", "0.25", "1.5e-002", "1.e+015").
std::string FormatSettingsReal(double value);

// Conversions of a value text, as the C library's atoi, atol and atof do in the "C" locale:
// leading blanks, optional sign, the longest number that follows; no number gives 0.
// Integers saturate at the 32-bit limits; a colour is the 64-bit value modulo 2^32; a real
// takes decimal digits with optional point and exponent only, and is ±infinity past the
// double range.
int32_t ParseSettingsInteger(std::string_view text);
uint32_t ParseSettingsColour(std::string_view text);
double ParseSettingsReal(std::string_view text);

}  // namespace kalvor
