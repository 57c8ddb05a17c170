#include "ui/mode_texts.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

#include "model/readouts.h"

namespace kalvor {

QString ModeText(int32_t waveType, int32_t m, int32_t n) {
  return QString::fromStdString(ModeLabel(waveType, m, n));
}

QString DegenerateBandText(double a, double b) {
  std::vector<GuideMode> lowest = LowestModes(a, b, 2);
  if (lowest.size() < 2 || lowest[0].Group != lowest[1].Group) return QString();
  // Named as a class names them, the mode across the broad side first: TE(1,0) and TE(0,1).
  if (lowest[1].n < lowest[0].n) std::swap(lowest[0], lowest[1]);
  return QCoreApplication::translate("kalvor::ModeTexts", "kein Einmodenbereich: %1 und %2 entartet")
      .arg(ModeText(lowest[0].WaveType, lowest[0].m, lowest[0].n),
           ModeText(lowest[1].WaveType, lowest[1].m, lowest[1].n));
}

}  // namespace kalvor
