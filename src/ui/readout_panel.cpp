#include "ui/readout_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "model/readouts.h"
#include "ui/mode_texts.h"

namespace kalvor {

namespace {

QString Significant(double value) {
  return QString::fromStdString(FormatSignificant(value));
}

}  // namespace

ReadoutPanel::ReadoutPanel(const SimulationState& state, QWidget* parent) : QFrame(parent), state_(state) {
  setFrameShape(QFrame::StyledPanel);
  auto* outer = new QVBoxLayout(this);
  auto* title = new QLabel(tr("Kenndaten"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  outer->addWidget(title);

  // The rows scroll when the window is lower than they are, so the panel never sets the
  // window's smallest height.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rowsWidget = new QWidget(scroll);
  auto* rowsLayout = new QVBoxLayout(rowsWidget);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  rowsLayout->addLayout(grid);
  rowsLayout->addStretch(1);
  outer->addWidget(scroll, 1);

  struct RowText {
    QString name;
    QString unit;
    QString tip;
  };
  const RowText rows[RowCount] = {
      {tr("Mode"), QString(), QString()},
      {tr("f"), tr("GHz"), tr("Frequenz")},
      {tr("λ0"), tr("mm"), tr("Freiraumwellenlänge")},
      {tr("fc"), tr("GHz"), tr("Grenzfrequenz der Mode")},
      {tr("λc"), tr("mm"), tr("Grenzwellenlänge der Mode")},
      {tr("kz"), tr("rad/m"), tr("Ausbreitungskonstante in Längsrichtung")},
      {tr("λg"), tr("mm"), tr("Hohlleiterwellenlänge")},
      {tr("vp/c0"), QString(), tr("Phasengeschwindigkeit bezogen auf die Lichtgeschwindigkeit")},
      {tr("vg/c0"), QString(), tr("Gruppengeschwindigkeit bezogen auf die Lichtgeschwindigkeit")},
      {tr("Z"), tr("Ω"), tr("Feldwellenwiderstand")},
      {tr("f/fc"), QString(), tr("Frequenz bezogen auf die Grenzfrequenz")},
      {tr("Einmodenbereich"), tr("GHz"),
       tr("Einmodenbereich des Hohlleiters: von der niedrigsten bis zur zweitniedrigsten Grenzfrequenz")},
      {tr("αc"), tr("dB/m"), tr("Dämpfung durch die Wände (Leitfähigkeit σ); – nahe der Grenzfrequenz")},
      {tr("αd"), tr("dB/m"), tr("Dämpfung durch die Füllung (tan δ); – nahe der Grenzfrequenz")},
      {tr("τg"), tr("ns/m"), tr("Gruppenlaufzeit je Meter, 1/vg")},
      {tr("Pmax"), tr("MW"),
       tr("Leistung, bei der die Feldstärke irgendwo die Durchbruchfeldstärke der Luft erreicht (3 MV/m)")},
  };
  for (int row = 0; row < RowCount; ++row) {
    auto* name = new QLabel(rows[row].name, rowsWidget);
    values_[row] = new QLabel(rowsWidget);
    values_[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values_[row]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    units_[row] = new QLabel(rows[row].unit, rowsWidget);
    for (QLabel* label : {name, values_[row], units_[row]}) label->setToolTip(rows[row].tip);
    // The rows after the band's make room for its note.
    const int gridRow = row > RowSingleModeBand ? row + 1 : row;
    grid->addWidget(name, gridRow, 0);
    grid->addWidget(values_[row], gridRow, 1);
    grid->addWidget(units_[row], gridRow, 2);
  }
  // Under the rows: that the wave does not propagate, and how fast its field decays.
  belowCutoffNote_ = new QLabel(rowsWidget);
  belowCutoffNote_->setWordWrap(true);
  belowCutoffNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  belowCutoffNote_->hide();
  grid->addWidget(belowCutoffNote_, RowCount + 1, 0, 1, 3);
  // Under the band's row: why a guide has no single-mode band, in words that may wrap.
  bandNote_ = new QLabel(rowsWidget);
  bandNote_->setWordWrap(true);
  bandNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bandNote_->hide();
  grid->addWidget(bandNote_, RowSingleModeBand + 1, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  scroll->setWidget(rowsWidget);
  Refresh();
  // Wide enough for every row with its widest value ("99.99 – 99.99", an exponent form) and
  // a scroll bar, measured in the panel's font so that nothing is clipped at any scale.
  const QFontMetrics fm(values_[RowKz]->font());
  int nameWidth = 0;
  int unitWidth = 0;
  for (int row = 0; row < RowCount; ++row) {
    nameWidth = std::max(nameWidth, fm.horizontalAdvance(rows[row].name));
    unitWidth = std::max(unitWidth, fm.horizontalAdvance(rows[row].unit));
  }
  const int valueWidth = std::max(fm.horizontalAdvance(QStringLiteral("99.99 – 99.99")),
                                  fm.horizontalAdvance(QStringLiteral("-9.999e+99")));
  for (QLabel* value : values_) value->setMinimumWidth(valueWidth);
  const QMargins margins = outer->contentsMargins();
  // The width every row needs; the splitter beside the picture may widen the panel or fold it away.
  naturalWidth_ = nameWidth + valueWidth + unitWidth + 2 * grid->horizontalSpacing() + margins.left() +
                  margins.right() + 2 * frameWidth() + scroll->verticalScrollBar()->sizeHint().width() +
                  fm.averageCharWidth();
  setMinimumWidth(naturalWidth_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ReadoutPanel::Refresh() {
  const GuideParams& g = state_.Guide;
  std::array<QString, RowCount> texts;
  texts.fill(QStringLiteral("–"));
  QString note;
  QString belowCutoff;
  if (g.Type != 1) {
    // No waveguide is simulated: there are no numbers to show, not even those of the last one.
    texts[RowMode] = tr("keine Leitung");
  } else {
    texts[RowMode] = ModeText(g.WaveType == 0 ? 0 : 1, g.m, g.n);
    const Readouts r = ComputeReadouts(state_);
    if (r.Valid) {
      texts[RowFrequency] = Significant(r.Frequency / 1e9);
      texts[RowFreeWavelength] = Significant(r.FreeWavelength * 1e3);
      texts[RowCutoffFrequency] = Significant(r.CutoffFrequency / 1e9);
      texts[RowCutoffWavelength] = Significant(r.CutoffWavelength * 1e3);
      texts[RowKz] = Significant(r.kz);
      texts[RowGuideWavelength] = Significant(r.GuideWavelength * 1e3);
      texts[RowPhaseVelocity] = Significant(r.PhaseVelocityRatio);
      texts[RowGroupVelocity] = Significant(r.GroupVelocityRatio);
      texts[RowImpedance] = Significant(r.WaveImpedance);
      texts[RowFrequencyRatio] = Significant(r.FrequencyRatio);
      if (r.BelowCutoff) {
        // A reactance, never a real number: +j for TE (inductive), −j for TM (capacitive).
        texts[RowImpedance] =
            (r.Reactance < 0 ? QStringLiteral("−j") : QStringLiteral("+j")) + Significant(std::abs(r.Reactance));
        belowCutoff = tr("keine Ausbreitung (unterhalb der Grenzfrequenz), keine Leistungsübertragung\n"
                         "Dämpfung α = %1 Np/m = %2 dB/m\n"
                         "1/e nach %3 mm, 20 dB nach %4 mm")
                          .arg(Significant(r.Attenuation), Significant(r.AttenuationDb),
                               Significant(r.DecayLength * 1e3), Significant(r.Length20Db * 1e3));
      }
      texts[RowConductorLoss] = Significant(r.ConductorLoss);
      texts[RowDielectricLoss] = Significant(r.DielectricLoss);
      texts[RowGroupDelay] = Significant(r.GroupDelay * 1e9);
      texts[RowBreakdownPower] = Significant(r.BreakdownPower / 1e6);
      note = DegenerateBandText(g.a, g.b);
      if (note.isEmpty()) {
        texts[RowSingleModeBand] =
            QStringLiteral("%1 – %2").arg(Significant(r.SingleModeLow / 1e9), Significant(r.SingleModeHigh / 1e9));
      }
    }
  }
  // Many repaints change nothing here: leave the labels alone then.
  for (int row = 0; row < RowCount; ++row) {
    if (values_[row]->text() != texts[row]) values_[row]->setText(texts[row]);
  }
  if (belowCutoffNote_->text() != belowCutoff) belowCutoffNote_->setText(belowCutoff);
  belowCutoffNote_->setVisible(!belowCutoff.isEmpty());
  if (bandNote_->text() != note) bandNote_->setText(note);
  bandNote_->setVisible(!note.isEmpty());
}

QString ReadoutPanel::BelowCutoffNote() const {
  return belowCutoffNote_->isVisibleTo(this) ? belowCutoffNote_->text() : QString();
}

QString ReadoutPanel::BandNote() const {
  return bandNote_->isVisibleTo(this) ? bandNote_->text() : QString();
}

QSize ReadoutPanel::sizeHint() const {
  return QSize(naturalWidth_, QFrame::sizeHint().height());
}

// The index is not checked; RowCount is not a row and must not be passed.
QString ReadoutPanel::ValueText(Row row) const {
  return values_[row]->text();
}

QString ReadoutPanel::UnitText(Row row) const {
  return units_[row]->text();
}

}  // namespace kalvor
