// The window's words for modes: their unambiguous names and the note on a guide without a
// single-mode band. Shared by the readouts panel, the spectrum and the print footer.
#pragma once

#include <QString>
#include <cstdint>

namespace kalvor {

// "TE(1,0)", "TM(12,1)".
QString ModeText(int32_t waveType, int32_t m, int32_t n);

// "kein Einmodenbereich: TE(1,0) und TE(0,1) entartet" when the two lowest modes of an a × b
// guide (metres) share their cut-off, as in a square guide; empty otherwise.
QString DegenerateBandText(double a, double b);

}  // namespace kalvor
