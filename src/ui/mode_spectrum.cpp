/*
 * Lays out and paints the cut-off frequencies of a guide's lowest modes as labelled stems on a
 * frequency axis, with the operating frequency as a red line. The layout is computed apart from
 * the painting: Arrange turns the state, the widget's size and the font into axis, ticks and label
 * boxes. Painting, tool tips and clicks then all read those stored boxes, so what is seen and what
 * is hit agree. Colours, the frame and the operating line come from the live state at paint time,
 * so Refresh must follow each change of the state. A click only emits a signal; the state is never
 * altered here.
 */
#include "ui/mode_spectrum.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <cmath>

#include "ui/mode_texts.h"

namespace kalvor {

namespace {

const QColor PropagatingColor(0, 128, 0);
const QColor CutOffColor(128, 128, 128);
// Marks the operating frequency and also frames the mode that is drawn at present.
const QColor OperatingColor(210, 0, 0);

QString Significant(double value) {
  return QString::fromStdString(FormatSignificant(value));
}

// A tick step of 1, 2 or 5 times a power of ten giving about eight ticks up to maximum.
double TickStep(double maximum) {
  // For a maximum of 44.84, raw is 5.605 and the magnitude 1, so the step is 5 and the ticks run
  // from 0 to 40. A normalised value of 7 or more moves on to the next power of ten.
  const double raw = maximum / 8;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double normalised = raw / magnitude;
  const double factor = normalised < 1.5 ? 1 : normalised < 3 ? 2 : normalised < 7 ? 5 : 10;
  return factor * magnitude;
}

// The next step of the 1-2-5 series above step.
double LargerStep(double step) {
  // The small addition keeps a step that is an exact power of ten from being floored one decade
  // too low when log10 lands just under the integer. The factor would then be 10 and the same step
  // would come back, so the caller's loop would make no progress.
  const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double factor = step / magnitude;
  return (factor < 1.5 ? 2 : factor < 3 ? 5 : 10) * magnitude;
}

// Six significant digits hide the rounding noise of i * step: 3 * 0.1 reads 0.3.
QString TickCaption(double value) {
  return QString::number(value, 'g', 6);
}

QString ModeName(const GuideMode& mode) {
  return ModeText(mode.WaveType, mode.m, mode.n);
}

// Any wave type of the state other than 0 counts as 1, the two values compared with the mode's.
bool IsCurrent(const GuideMode& mode, const GuideParams& g) {
  return mode.WaveType == (g.WaveType == 0 ? 0 : 1) && mode.m == g.m && mode.n == g.n;
}

}  // namespace

// Keeps a reference to the state, not a copy, so the state must outlive the widget.
ModeSpectrum::ModeSpectrum(const SimulationState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(tr("Modenspektrum"));
  setMouseTracking(false);
  // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Arrange();
}

// Counted in text lines so that the window grows with the font: a 16 pixel line gives 768 × 352.
QSize ModeSpectrum::sizeHint() const {
  const int line = fontMetrics().height();
  return QSize(line * 48, line * 22);
}

QSize ModeSpectrum::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return QSize(line * 30, line * 14);
}

void ModeSpectrum::Refresh() {
  Arrange();
  update();
}

// Frequencies outside the axis land on its nearer end. With the axis from pixel 32 to 632 and a
// maximum of 30 GHz, 7.5 GHz gives 32 + 0.25 * 600 = 182. Needs axisMaximum_ above zero and
// axisRight_ already set.
int ModeSpectrum::XOf(double frequency) const {
  const double share = std::clamp(frequency / axisMaximum_, 0.0, 1.0);
  return axisLeft_ + static_cast<int>(std::lround(share * (axisRight_ - axisLeft_)));
}

// The order matters: ArrangeTicks reads axisMaximum_, axisLeft_ and axisY_ and sets axisRight_,
// without which XOf cannot place the labels.
void ModeSpectrum::Arrange() {
  const GuideParams& g = state_.Guide;
  modes_ = LowestModes(g.a, g.b, 20, g.EpsilonR);
  readouts_ = ComputeReadouts(state_);
  const double operating =
      std::isfinite(g.FreeWavelength) && g.FreeWavelength > 0 ? SpeedOfLight / g.FreeWavelength : 0;
  const double fifth = modes_.size() >= 5 ? modes_[4].CutoffFrequency
                       : modes_.empty()   ? 0
                                          : modes_.back().CutoffFrequency;
  // Half as much again as the larger of the operating frequency and the fifth cut-off, or the last
  // one if there are fewer: 10 GHz and 20 GHz give an axis up to 30 GHz.
  axisMaximum_ = 1.5 * std::max(std::isfinite(operating) ? operating : 0, fifth);
  // The negated comparison also catches NaN. The fallback of 1 GHz keeps XOf and the tick step
  // from dividing by zero or taking the logarithm of zero.
  if (!(axisMaximum_ > 0) || !std::isfinite(axisMaximum_)) axisMaximum_ = 1e9;

  const QFontMetrics fm = fontMetrics();
  const int line = fm.height();
  const int pad = std::max(2, line / 4);
  // A third line of text above the band for the note on a degenerate guide.
  top_ = (BandNoteText().isEmpty() ? 2 : 3) * line + 3 * pad;
  axisY_ = height() - (line + 3 * pad);
  axisLeft_ = 2 * line;
  ArrangeTicks();

  labels_.clear();
  int boxWidth = 0;
  int largestGroup = 1;
  // All boxes get the width of the widest name, and the longest run of neighbours with one Group
  // sets the tier height. Groups are found as runs, so their members must be adjacent in modes_.
  for (size_t i = 0; i < modes_.size(); ++i) {
    boxWidth = std::max(boxWidth, fm.horizontalAdvance(ModeName(modes_[i])));
    int size = 1;
    while (i + size < modes_.size() && modes_[i + size].Group == modes_[i].Group) ++size;
    largestGroup = std::max(largestGroup, size);
  }
  boxWidth += 2 * pad;
  const int boxHeight = line + pad;
  // A tier holds the largest stack, so no group reaches into the tier above. With a line of 16, a
  // pad of 4 and groups of up to two, a tier is 2 * 20 + 4 = 44 pixels.
  const int tier = largestGroup * boxHeight + pad;
  // The band above the axis, below the operating frequency's caption.
  const int band = axisY_ - pad - (top_ + line + pad);
  const int tiers = std::max(1, band / tier);
  // The right edge of the last box in each tier; INT_MIN means that the tier is still empty.
  std::vector<int> lastRight(tiers, INT_MIN);
  for (size_t i = 0; i < modes_.size();) {
    size_t end = i;
    while (end < modes_.size() && modes_[end].Group == modes_[i].Group) ++end;
    // A group beyond the axis gets no label, so it stays in modes_ but cannot be hovered or
    // clicked.
    if (modes_[i].CutoffFrequency <= axisMaximum_) {
      // Not below zero, since std::clamp needs its upper bound to be no less than the lower one in
      // a window narrower than a box.
      const int rightmost = std::max(0, width() - boxWidth);
      int left = std::clamp(XOf(modes_[i].CutoffFrequency) - boxWidth / 2, 0, rightmost);
      // Takes the lowest tier with room. If tier 0 ends at 160 and the pad is 4, a box starting at
      // 120 goes to tier 1.
      int chosen = 0;
      while (chosen < tiers && lastRight[chosen] + pad > left) ++chosen;
      if (chosen == tiers) {
        // Every tier is taken here: the label moves right of the one that ends first, its stem
        // bent over to it, rather than lying on another label.
        chosen = static_cast<int>(std::min_element(lastRight.begin(), lastRight.end()) - lastRight.begin());
        left = std::min(lastRight[chosen] + pad, rightmost);
      }
      lastRight[chosen] = left + boxWidth;
      const int bottom = axisY_ - pad - chosen * tier;
      for (size_t k = i; k < end; ++k) {
        const int row = static_cast<int>(end - 1 - k);  // the first of a group on top
        labels_.push_back({modes_[k], QRect(left, bottom - (row + 1) * boxHeight, boxWidth, boxHeight)});
      }
    }
    i = end;
  }
}

void ModeSpectrum::ArrangeTicks() {
  const QFontMetrics fm = fontMetrics();
  const int line = fm.height();
  const int pad = std::max(2, line / 4);
  const QString unit = tr("GHz");
  const int unitWidth = fm.horizontalAdvance(unit);
  const double maximumGHz = axisMaximum_ / 1e9;
  // The axis ends where the last caption's right half, a gap and the unit still fit; the
  // captions depend on the step and the step on the axis's length, so this settles in a few
  // rounds (the widest caption can only shrink as the step grows).
  int halfCaption = fm.horizontalAdvance(TickCaption(maximumGHz)) / 2 + 1;
  for (int round = 0; round < 4; ++round) {
    axisRight_ = std::max(axisLeft_ + 1, width() - line - unitWidth - 2 * pad - halfCaption);
    double step = TickStep(maximumGHz);
    auto widestCaption = [&](double s) {
      int widest = 0;
      // The tolerance keeps a last tick that should fall exactly on the maximum from being lost to
      // rounding; the loop that builds the captions uses the same bound.
      for (int i = 0; i * s <= maximumGHz * (1 + 1e-9); ++i)
        widest = std::max(widest, fm.horizontalAdvance(TickCaption(i * s)));
      return widest;
    };
    // Neighbouring captions keep at least a character's gap between them.
    const double length = axisRight_ - axisLeft_;
    for (int guard = 0; guard < 40; ++guard) {
      const double spacing = length * step / maximumGHz;
      // A step as long as the axis is accepted even if its captions are crowded, as a larger one
      // would leave only the zero.
      if (spacing >= widestCaption(step) + fm.averageCharWidth() || step >= maximumGHz) break;
      step = LargerStep(step);
    }
    tickStep_ = step;
    const int widest = widestCaption(step);
    if (widest / 2 + 1 <= halfCaption) break;
    halfCaption = widest / 2 + 1;
  }
  tickCaptions_.clear();
  tickBoxes_.clear();
  const int captionTop = axisY_ + pad;
  for (int i = 0; i * tickStep_ <= maximumGHz * (1 + 1e-9); ++i) {
    const QString caption = TickCaption(i * tickStep_);
    const int w = fm.horizontalAdvance(caption);
    // Steps are in GHz while XOf takes Hz.
    const int tx = XOf(i * tickStep_ * 1e9);
    tickCaptions_.push_back(caption);
    tickBoxes_.emplace_back(tx - w / 2, captionTop, w, line);
  }
  // A last caption that overhangs the axis pushes the unit further right. The 1 is added because
  // QRect::right() is the last pixel inside the box.
  const int afterTicks = tickBoxes_.empty() ? axisRight_ : std::max(axisRight_, tickBoxes_.back().right() + 1);
  unitBox_ = QRect(afterTicks + 2 * pad, captionTop, unitWidth, line);
}

QString ModeSpectrum::TitleText() const {
  const GuideParams& g = state_.Guide;
  const QString title = tr("Moden bis %1 GHz, a × b = %2 × %3 mm")
                            .arg(Significant(axisMaximum_ / 1e9), Significant(g.a * 1e3), Significant(g.b * 1e3));
  // A filling lowers every cut-off: say which one the spectrum is of.
  if (g.EpsilonR == 1.0) return title;
  return tr("%1, gefüllt mit εr = %2").arg(title, Significant(g.EpsilonR));
}

// Arrange reserves a text line for this note and paintEvent draws it there, so both must ask here.
// The filling is not needed, as it scales all cut-offs alike.
QString ModeSpectrum::BandNoteText() const {
  return DegenerateBandText(state_.Guide.a, state_.Guide.b);
}

QRect ModeSpectrum::LabelRect(int32_t waveType, int32_t m, int32_t n) const {
  for (const Label& label : labels_) {
    if (label.Mode.WaveType == waveType && label.Mode.m == m && label.Mode.n == n) return label.Box;
  }
  return QRect();
}

std::optional<GuideMode> ModeSpectrum::ModeAt(QPoint point) const {
  for (const Label& label : labels_) {
    if (label.Box.contains(point)) return label.Mode;
  }
  return std::nullopt;
}

QString ModeSpectrum::ToolTipText(const GuideMode& mode) const {
  QString text = tr("%1: Grenzfrequenz fc = %2 GHz").arg(ModeName(mode), Significant(mode.CutoffFrequency / 1e9));
  const bool propagates = mode.PropagatesAt(state_.Guide.FreeWavelength);
  text += QLatin1Char('\n');
  text += propagates ? tr("ausbreitungsfähig bei dieser Frequenz")
                     : tr("unterhalb der Grenzfrequenz: nicht ausbreitungsfähig");
  text += QLatin1Char('\n');
  // Tested before the current mode, so a mode that cannot be drawn never offers a click.
  // Propagation plays no part: a cut-off mode can still be chosen.
  if (!mode.Drawable()) {
    text += tr("Diese Mode kann nicht gezeichnet werden (m = 0).");
  } else if (IsCurrent(mode, state_.Guide)) {
    text += tr("Diese Mode wird gezeichnet.");
  } else {
    text += tr("Klicken wählt diese Mode.");
  }
  return text;
}

bool ModeSpectrum::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (const std::optional<GuideMode> mode = ModeAt(help->pos())) {
      // The label's rectangle makes Qt hide the tip once the pointer leaves that label.
      QToolTip::showText(help->globalPos(), ToolTipText(*mode), this, LabelRect(mode->WaveType, mode->m, mode->n));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void ModeSpectrum::resizeEvent(QResizeEvent* event) {
  // The boxes are in widget pixels and must be placed again before the repaint that follows a
  // resize.
  Arrange();
  QWidget::resizeEvent(event);
}

void ModeSpectrum::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const std::optional<GuideMode> mode = ModeAt(event->position().toPoint());
  if (mode && mode->Drawable()) emit ModeClicked(mode->WaveType, mode->m, mode->n);
}

void ModeSpectrum::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  const QColor text = palette().color(QPalette::Text);
  const QFontMetrics fm = fontMetrics();
  const int line = fm.height();
  const int pad = std::max(2, line / 4);
  const GuideParams& g = state_.Guide;

  // Title and legend.
  p.setPen(text);
  p.drawText(QPoint(pad * 2, pad + fm.ascent()), TitleText());
  const QString note = BandNoteText();
  // This row ends at 3 * line + 3 * pad, exactly the top_ that Arrange sets when there is a note.
  if (!note.isEmpty()) p.drawText(QPoint(pad * 2, 3 * pad + 2 * line + fm.ascent()), note);
  int x = pad * 2;
  const int legendY = 2 * pad + line;
  // Each entry moves x on by its own width, measured in the font it was drawn with, then sets the
  // font upright again for the next.
  auto legend = [&](const QColor& colour, const QString& caption, bool italic) {
    p.fillRect(QRect(x, legendY + line / 4, line / 2, line / 2), colour);
    x += line / 2 + pad;
    QFont font = p.font();
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(text);
    p.drawText(QPoint(x, legendY + fm.ascent()), caption);
    x += QFontMetrics(font).horizontalAdvance(caption) + 3 * pad;
    font.setItalic(false);
    p.setFont(font);
  };
  legend(PropagatingColor, tr("ausbreitungsfähig"), false);
  legend(CutOffColor, tr("gesperrt"), false);
  legend(OperatingColor, tr("Betriebsfrequenz"), false);
  legend(text, tr("kursiv: nicht darstellbar"), true);

  // Axis with ticks in GHz.
  p.setPen(text);
  p.drawLine(axisLeft_, axisY_, axisRight_, axisY_);
  for (size_t i = 0; i < tickBoxes_.size(); ++i) {
    // The same product as in ArrangeTicks, so that each mark stands over its caption.
    const int tx = XOf(static_cast<double>(i) * tickStep_ * 1e9);
    p.drawLine(tx, axisY_, tx, axisY_ + pad);
    p.drawText(QPoint(tickBoxes_[i].left(), axisY_ + pad + fm.ascent()), tickCaptions_[i]);
  }
  p.drawText(QPoint(unitBox_.left(), axisY_ + pad + fm.ascent()), tr("GHz"));

  const double wavelength = g.FreeWavelength;
  // The operating frequency, behind the labels so that none is crossed out.
  if (std::isfinite(wavelength) && wavelength > 0) {
    const double operating = SpeedOfLight / wavelength;
    const int fx = XOf(operating);
    p.setPen(QPen(OperatingColor, 2));
    p.drawLine(fx, top_, fx, axisY_);
    const QString caption = tr("f = %1 GHz").arg(Significant(operating / 1e9));
    const int w = fm.horizontalAdvance(caption);
    // The caption flips to the left of the line when it would run past the right edge.
    const int cx = fx + pad + w <= width() ? fx + pad : fx - pad - w;
    p.drawText(QPoint(cx, top_ + fm.ascent()), caption);
  }
  p.setFont(font());

  // Stems first, so that the labels lie on top of the stems of lower tiers.
  for (const Label& label : labels_) {
    const int stemX = XOf(label.Mode.CutoffFrequency);
    p.setPen(QPen(label.Mode.PropagatesAt(wavelength) ? PropagatingColor : CutOffColor, 1));
    // The upright part stands at the true cut-off; the level part leads to the box's centre when
    // the box was shifted by an edge or by full tiers.
    p.drawLine(stemX, axisY_, stemX, label.Box.bottom());
    p.drawLine(stemX, label.Box.bottom(), label.Box.center().x(), label.Box.bottom());
  }
  for (const Label& label : labels_) {
    const bool current = IsCurrent(label.Mode, g);
    const QColor colour = label.Mode.PropagatesAt(wavelength) ? PropagatingColor : CutOffColor;
    // Covers the stems that pass behind, including those of the upper labels in the same group.
    p.fillRect(label.Box, palette().color(QPalette::Base));
    QFont font = this->font();
    font.setItalic(!label.Mode.Drawable());
    font.setBold(current);
    p.setFont(font);
    if (current) {
      p.setPen(QPen(OperatingColor, 2));
      // Drawn one pixel inside, so that the two pixel wide pen stays within the label's own box.
      p.drawRect(label.Box.adjusted(1, 1, -1, -1));
    }
    p.setPen(colour);
    p.drawText(label.Box, Qt::AlignCenter, ModeName(label.Mode));
  }
  p.setFont(font());
}

}  // namespace kalvor
