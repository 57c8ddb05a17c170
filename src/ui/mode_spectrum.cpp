/*
 * Draws the cut-off frequencies of the lowest modes of the guide as labelled stems over a
 * frequency axis, together with the operating frequency, and reports clicks on modes that can be
 * drawn. Arrange computes the modes, the axis and the label boxes from the state; painting,
 * tooltips and hit tests then work with these stored results. It must therefore run again after a
 * change of state, through Refresh, or of size, through resizeEvent. The widget holds the state as
 * const: a click merely emits ModeClicked, and the receiver makes the change and refreshes.
 */
#include "ui/mode_spectrum.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <cmath>

namespace kalvor {

namespace {

const QColor PropagatingColor(0, 128, 0);
const QColor CutOffColor(128, 128, 128);
const QColor OperatingColor(210, 0, 0);

QString Significant(double value) {
  return QString::fromStdString(FormatSignificant(value));
}

// A tick step of 1, 2 or 5 times a power of ten giving about eight ticks up to maximum.
double TickStep(double maximum) {
  // The maximum must be positive because of the logarithm; Arrange sees to that. For 30 the raw
  // step is 3.75, the magnitude 1 and the factor 5, which gives ticks at 0, 5, 10 up to 30.
  const double raw = maximum / 8;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double normalised = raw / magnitude;
  const double factor = normalised < 1.5 ? 1 : normalised < 3 ? 2 : normalised < 7 ? 5 : 10;
  return factor * magnitude;
}

bool IsCurrent(const GuideMode& mode, const GuideParams& g) {
  // A wave type of 0 in the settings matches mode type 0; any other value is compared as 1.
  return mode.WaveType == (g.WaveType == 0 ? 0 : 1) && mode.m == g.m && mode.n == g.n;
}

}  // namespace

ModeSpectrum::ModeSpectrum(const SimulationState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(tr("Modenspektrum"));
  setMouseTracking(false);
  // Qt no longer clears the background, so paintEvent has to fill the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Arrange();
}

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

int ModeSpectrum::XOf(double frequency) const {
  // Frequencies beyond the axis are drawn at its ends. The division relies on axisMaximum_ being
  // positive.
  const double share = std::clamp(frequency / axisMaximum_, 0.0, 1.0);
  return axisLeft_ + static_cast<int>(std::lround(share * (axisRight_ - axisLeft_)));
}

void ModeSpectrum::Arrange() {
  const GuideParams& g = state_.Guide;
  modes_ = LowestModes(g.a, g.b);
  readouts_ = ComputeReadouts(state_);
  // An unusable wavelength counts as frequency 0, so that the modes alone determine the axis.
  const double operating =
      std::isfinite(g.FreeWavelength) && g.FreeWavelength > 0 ? SpeedOfLight / g.FreeWavelength : 0;
  const double fifth = modes_.size() >= 5 ? modes_[4].CutoffFrequency
                       : modes_.empty()   ? 0
                                          : modes_.back().CutoffFrequency;
  // With an operating frequency of 10 GHz and a fifth cut-off of 16 GHz the axis ends at 24 GHz.
  // With fewer than five modes the last one takes the place of the fifth.
  axisMaximum_ = 1.5 * std::max(std::isfinite(operating) ? operating : 0, fifth);
  // Written as a negation so that NaN is caught too. The fallback is an axis of 1 GHz.
  if (!(axisMaximum_ > 0) || !std::isfinite(axisMaximum_)) axisMaximum_ = 1e9;

  const QFontMetrics fm = fontMetrics();
  const int line = fm.height();
  const int pad = std::max(2, line / 4);
  top_ = 2 * line + 3 * pad;
  axisY_ = height() - (line + 3 * pad);
  axisLeft_ = 2 * line;
  // Leaves room for the "GHz" caption on the right and keeps the axis at least one pixel long in a
  // narrow window.
  axisRight_ = std::max(axisLeft_ + 1, width() - 2 * line - fm.horizontalAdvance(QStringLiteral("GHz")));

  labels_.clear();
  int boxWidth = 0;
  int largestGroup = 1;
  for (size_t i = 0; i < modes_.size(); ++i) {
    boxWidth = std::max(boxWidth, fm.horizontalAdvance(QString::fromStdString(modes_[i].Label())));
    // Modes of one group must be neighbours in the list. A count that starts inside a group comes
    // out smaller, so the maximum is still the size of the largest group.
    int size = 1;
    while (i + size < modes_.size() && modes_[i + size].Group == modes_[i].Group) ++size;
    largestGroup = std::max(largestGroup, size);
  }
  boxWidth += 2 * pad;
  const int boxHeight = line + pad;
  // Every tier is high enough for the largest group, so stacks in different tiers cannot overlap.
  const int tier = largestGroup * boxHeight + pad;
  // The band above the axis, below the operating frequency's caption.
  const int band = axisY_ - pad - (top_ + line + pad);
  // In a low window the band may be smaller than a tier or even negative; one tier is kept, since
  // the search below needs at least one.
  const int tiers = std::max(1, band / tier);
  // INT_MIN marks an empty tier. The comparison adds pad to it, which cannot overflow, while
  // subtracting would.
  std::vector<int> lastRight(tiers, INT_MIN);
  for (size_t i = 0; i < modes_.size();) {
    size_t end = i;
    while (end < modes_.size() && modes_[end].Group == modes_[i].Group) ++end;
    // A group beyond the end of the axis gets no label and so can be neither clicked nor asked for
    // a tooltip.
    if (modes_[i].CutoffFrequency <= axisMaximum_) {
      // Centred on the cut-off but kept inside the widget. The inner max keeps the upper bound
      // from falling below 0 when the box is wider than the window, as clamp requires.
      const int left = std::clamp(XOf(modes_[i].CutoffFrequency) - boxWidth / 2, 0, std::max(0, width() - boxWidth));
      // Takes the lowest tier with enough room. With pad 4 and a last box ending at 100, a box
      // starting at 104 still fits, while one starting at 103 moves up.
      int chosen = 0;
      while (chosen < tiers && lastRight[chosen] + pad > left) ++chosen;
      // All tiers are taken at this place: the one whose last box ends furthest to the left is
      // used, which keeps the overlap smallest.
      if (chosen == tiers)
        chosen = static_cast<int>(std::min_element(lastRight.begin(), lastRight.end()) - lastRight.begin());
      lastRight[chosen] = left + boxWidth;
      const int bottom = axisY_ - pad - chosen * tier;
      for (size_t k = i; k < end; ++k) {
        // In a group of two the first mode gets row 1 and the second row 0, directly above the
        // bottom of the tier.
        const int row = static_cast<int>(end - 1 - k);  // the first of a group on top
        labels_.push_back({modes_[k], QRect(left, bottom - (row + 1) * boxHeight, boxWidth, boxHeight)});
      }
    }
    i = end;
  }
}

QRect ModeSpectrum::LabelRect(int32_t waveType, int32_t m, int32_t n) const {
  for (const Label& label : labels_) {
    if (label.Mode.WaveType == waveType && label.Mode.m == m && label.Mode.n == n) return label.Box;
  }
  // A mode without a label yields a null rectangle.
  return QRect();
}

std::optional<GuideMode> ModeSpectrum::ModeAt(QPoint point) const {
  for (const Label& label : labels_) {
    if (label.Box.contains(point)) return label.Mode;
  }
  return std::nullopt;
}

QString ModeSpectrum::ToolTipText(const GuideMode& mode) const {
  QString text = tr("%1: Grenzfrequenz fc = %2 GHz")
                     .arg(QString::fromStdString(mode.Label()), Significant(mode.CutoffFrequency / 1e9));
  const bool propagates = mode.PropagatesAt(state_.Guide.FreeWavelength);
  text += QLatin1Char('\n');
  text += propagates ? tr("ausbreitungsfähig bei dieser Frequenz")
                     : tr("unterhalb der Grenzfrequenz: nicht ausbreitungsfähig");
  text += QLatin1Char('\n');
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
      // With the label's rectangle given, Qt hides the tip as soon as the pointer leaves that box.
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
  // The boxes and the axis depend on the widget's size. Qt repaints after a resize, so no update()
  // is needed.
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
  p.drawText(QPoint(pad * 2, pad + fm.ascent()), tr("Grenzfrequenzen der %1 niedrigsten Moden, a × b = %2 × %3 mm")
                                                     .arg(modes_.size())
                                                     .arg(Significant(g.a * 1e3), Significant(g.b * 1e3)));
  int x = pad * 2;
  const int legendY = 2 * pad + line;
  // Draws one entry and moves x on to the next. The caption is measured in the font it is drawn
  // in, and the italics are taken back afterwards.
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
  const double maximumGHz = axisMaximum_ / 1e9;
  const double step = TickStep(maximumGHz);
  // Each tick is computed from its index, so rounding errors do not add up. The small allowance
  // keeps a last tick that rounding puts just above the maximum.
  for (int i = 0; i * step <= maximumGHz * (1 + 1e-9); ++i) {
    const int tx = XOf(i * step * 1e9);
    p.drawLine(tx, axisY_, tx, axisY_ + pad);
    const QString caption = QString::number(i * step, 'g', 6);
    p.drawText(QPoint(tx - fm.horizontalAdvance(caption) / 2, axisY_ + pad + fm.ascent()), caption);
  }
  p.drawText(QPoint(axisRight_ + pad * 2, axisY_ + pad + fm.ascent()), tr("GHz"));

  const double wavelength = g.FreeWavelength;
  // The operating frequency, behind the labels so that none is crossed out.
  if (std::isfinite(wavelength) && wavelength > 0) {
    const double operating = SpeedOfLight / wavelength;
    const int fx = XOf(operating);
    p.setPen(QPen(OperatingColor, 2));
    p.drawLine(fx, top_, fx, axisY_);
    const QString caption = tr("f = %1 GHz").arg(Significant(operating / 1e9));
    const int w = fm.horizontalAdvance(caption);
    // The caption stands to the right of the line unless it would leave the window. With width
    // 600, pad 4 and a caption of 80, a line at 516 still has it on the right; at 517 it moves
    // left and starts at 433.
    const int cx = fx + pad + w <= width() ? fx + pad : fx - pad - w;
    p.drawText(QPoint(cx, top_ + fm.ascent()), caption);
  }
  p.setFont(font());

  // Stems first, so that the labels lie on top of the stems of lower tiers.
  for (const Label& label : labels_) {
    const int stemX = XOf(label.Mode.CutoffFrequency);
    p.setPen(QPen(label.Mode.PropagatesAt(wavelength) ? PropagatingColor : CutOffColor, 1));
    p.drawLine(stemX, axisY_, stemX, label.Box.bottom());
    // Joins the stem to the middle of its box, which lies off the cut-off when the box was pushed
    // in from the window's edge.
    p.drawLine(stemX, label.Box.bottom(), label.Box.center().x(), label.Box.bottom());
  }
  for (const Label& label : labels_) {
    const bool current = IsCurrent(label.Mode, g);
    const QColor colour = label.Mode.PropagatesAt(wavelength) ? PropagatingColor : CutOffColor;
    // Covers the stems that pass behind this box on their way to higher tiers.
    p.fillRect(label.Box, palette().color(QPalette::Base));
    QFont font = this->font();
    font.setItalic(!label.Mode.Drawable());
    font.setBold(current);
    p.setFont(font);
    if (current) {
      p.setPen(QPen(OperatingColor, 2));
      // Drawn one pixel inward so that the two-pixel frame stays within the box.
      p.drawRect(label.Box.adjusted(1, 1, -1, -1));
    }
    p.setPen(colour);
    p.drawText(label.Box, Qt::AlignCenter, QString::fromStdString(label.Mode.Label()));
  }
  p.setFont(font());
}

}  // namespace kalvor
