// Every ranged setting is accepted and refused at the same values by its dialog edit and by
// the settings-file reader: both ends of its range and the nearest values beyond them.
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/setting_limits.h"
#include "settings_file/settings_file.h"
#include "support/fake_ui_services.h"
#include "support/ui_test_main.h"
#include "ui/data_exchange.h"
#include "ui/ext_graphics_dialog.h"
#include "ui/graphics_dialog.h"

using namespace kalvor;

namespace {

// Feeds the same number text to a dialog edit and to the settings-file reader and expects one
// verdict from both. Each entry of the table ties a file key to its edit control and to the range
// in the shared limits. The test tries four values per entry: the two ends, which must pass, and
// one just beyond each, which must fail. A new ranged setting needs a row here to be covered.
struct LimitedSetting {
  const char* Key;
  bool Extended;  // in the extended graphics dialog
  int32_t Edit;
  double Min;
  double Max;
  bool Whole;
};

const std::vector<LimitedSetting>& Settings() {
  // The key and the control number in a row must mean the same setting, or the dialog and the
  // reader would be tested on different ones.
  static const std::vector<LimitedSetting> settings{
      {"Threshold", false, 1002, limits::Threshold.Min, limits::Threshold.Max, true},
      {"Precision", false, 1031, limits::Precision.Min, limits::Precision.Max, true},
      {"WaitingPeriod", false, 1032, limits::WaitingPeriod.Min, limits::WaitingPeriod.Max, false},
      {"LineNumberExy", true, 1023, limits::LineNumber.Min, limits::LineNumber.Max, true},
      {"LineNumberEyz", true, 1024, limits::LineNumber.Min, limits::LineNumber.Max, true},
      {"LineNumberExz", true, 1025, limits::LineNumber.Min, limits::LineNumber.Max, true},
      {"LineNumberHxy", true, 1026, limits::LineNumber.Min, limits::LineNumber.Max, true},
      {"LineNumberHyz", true, 1027, limits::LineNumber.Min, limits::LineNumber.Max, true},
      {"LineNumberHxz", true, 1028, limits::LineNumber.Min, limits::LineNumber.Max, true},
  };
  return settings;
}

// The other controls are filled from the default state first, so the edit under test alone decides
// the result. The lambda is generic because the two dialogs are separate types.
bool DialogAccepts(const LimitedSetting& s, const QString& text) {
  SimulationState state = MakeDefaultState();
  test::FakeUiServices services;
  auto read = [&](auto& dialog) {
    dialog.FillControls();
    qobject_cast<QLineEdit*>(dialog.Control(s.Edit))->setText(text);
    return dialog.ReadControls();
  };
  if (s.Extended) {
    CExtGraphicsDialog dialog(state, services);
    return read(dialog);
  }
  CGraphicsDialog dialog(state, services);
  return read(dialog);
}

// Builds a minimal file in memory: the header lines, then the one setting. Any status other than
// Done counts as refused.
bool ReaderAccepts(const LimitedSetting& s, const QString& text) {
  SimulationState state = MakeDefaultState();
  std::istringstream in("Kalvor Simulation\r\nKalvor Version 1.04\r\nFile-Format: 1.0\r\n-----\r\n" +
                        std::string(s.Key) + "=" + text.toStdString() + "\r\n");
  return ReadSettingsStream(in, state, "limits.kcf").Status == SettingsFileStatus::Done;
}

}  // namespace

class SettingLimitsTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogAndReaderAgree() {
    for (const LimitedSetting& s : Settings()) {
      // Whole settings step by one beyond their ends; reals by the smallest step that still
      // shows in 15 digits.
      const double below = s.Whole ? s.Min - 1 : s.Min - 1e-9;
      const double above = s.Whole ? s.Max + 1 : s.Max + 1e-9;
      const struct {
        double Value;
        bool Inside;
      } values[] = {{below, false}, {s.Min, true}, {s.Max, true}, {above, false}};
      for (const auto& v : values) {
        // Formatted once for both sides, so rounding cannot make them judge different numbers.
        const QString text = FormatReal(v.Value);
        QVERIFY2(DialogAccepts(s, text) == v.Inside, qPrintable(QStringLiteral("dialog %1=%2").arg(s.Key, text)));
        QVERIFY2(ReaderAccepts(s, text) == v.Inside, qPrintable(QStringLiteral("reader %1=%2").arg(s.Key, text)));
      }
    }
  }
};

KALVOR_QTEST_MAIN(SettingLimitsTest)
#include "test_setting_limits.moc"
