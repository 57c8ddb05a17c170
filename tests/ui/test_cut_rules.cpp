// The mouse rules that move the cuts, and the clamp after an accepted guide data dialog.
#include <QTest>
#include <cmath>
#include <limits>

#include "support/ui_test_main.h"
#include "ui/cut_rules.h"

using kalvor::SimulationState;

namespace {

// Side view 10…110 × 20…80, cross-section 130…190 × 20…80, top view 10…110 × 100…160; 1000
// pixels per metre, so a cut in metres reads as thousandths of the pixel distance.
SimulationState PlacedState() {
  SimulationState s = kalvor::MakeDefaultState();
  s.Layout.Scale = 1000.0;
  s.Layout.ViewYZ = {10, 20, 110, 80};
  s.Layout.ViewXY = {130, 20, 190, 80};
  s.Layout.ViewXZ = {10, 100, 110, 160};
  s.Layout.Computed = true;
  s.Cuts = {0.5, 0.5, 0.5};
  return s;
}

struct Cuts {
  double x, y, z;
};

}  // namespace

Q_DECLARE_METATYPE(Qt::MouseButton)

class CutRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void clicks_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("changes");
    QTest::addColumn<double>("cutX");
    QTest::addColumn<double>("cutY");
    QTest::addColumn<double>("cutZ");
    // Left: z in the side and top views, x in the cross-section; edges count as inside.
    QTest::newRow("left side view") << Qt::LeftButton << 60 << 50 << 1 << 0.5 << 0.5 << 0.05;
    QTest::newRow("left side view left edge") << Qt::LeftButton << 10 << 20 << 1 << 0.5 << 0.5 << 0.0;
    QTest::newRow("left side view right edge") << Qt::LeftButton << 110 << 80 << 1 << 0.5 << 0.5 << 0.1;
    QTest::newRow("left top view moves z too") << Qt::LeftButton << 35 << 160 << 1 << 0.5 << 0.5 << 0.025;
    QTest::newRow("left cross-section") << Qt::LeftButton << 190 << 20 << 1 << 0.06 << 0.5 << 0.5;
    QTest::newRow("left beside side view") << Qt::LeftButton << 111 << 50 << 0 << 0.5 << 0.5 << 0.5;
    QTest::newRow("left gap between views") << Qt::LeftButton << 60 << 90 << 0 << 0.5 << 0.5 << 0.5;
    QTest::newRow("left caption band") << Qt::LeftButton << 60 << 19 << 0 << 0.5 << 0.5 << 0.5;
    QTest::newRow("left below cross-section") << Qt::LeftButton << 150 << 81 << 0 << 0.5 << 0.5 << 0.5;
    // Right: y in the side view and cross-section, x in the top view from its top edge.
    QTest::newRow("right side view") << Qt::RightButton << 60 << 50 << 1 << 0.5 << 0.03 << 0.5;
    QTest::newRow("right cross-section bottom edge") << Qt::RightButton << 130 << 80 << 1 << 0.5 << 0.06 << 0.5;
    QTest::newRow("right top view") << Qt::RightButton << 110 << 135 << 1 << 0.035 << 0.5 << 0.5;
    QTest::newRow("right top view top edge") << Qt::RightButton << 10 << 100 << 1 << 0.0 << 0.5 << 0.5;
    QTest::newRow("right gap between side and cross") << Qt::RightButton << 120 << 50 << 0 << 0.5 << 0.5 << 0.5;
    QTest::newRow("right right of top view") << Qt::RightButton << 150 << 120 << 0 << 0.5 << 0.5 << 0.5;
    QTest::newRow("middle button") << Qt::MiddleButton << 60 << 50 << 0 << 0.5 << 0.5 << 0.5;
  }
  void clicks() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, changes);
    SimulationState s = PlacedState();
    int32_t changed = 0;
    if (button == Qt::LeftButton) changed = kalvor::MoveCutsByLeftButton(s, x, y);
    if (button == Qt::RightButton) changed = kalvor::MoveCutsByRightButton(s, x, y);
    QCOMPARE(changed, changes);
    QTEST(s.Cuts.IntersectionX, "cutX");
    QTEST(s.Cuts.IntersectionY, "cutY");
    QTEST(s.Cuts.IntersectionZ, "cutZ");
  }

  // Where the side and top views touch, one click passes both tests of a rule.
  void oneClickCanChangeACutTwice() {
    SimulationState s = PlacedState();
    s.Layout.ViewXZ = {10, 80, 110, 140};
    QCOMPARE(kalvor::MoveCutsByLeftButton(s, 30, 80), 2);
    QCOMPARE(s.Cuts.IntersectionZ, 0.02);
    // Right click on the shared edge: y from the side view, then x from the top view.
    QCOMPARE(kalvor::MoveCutsByRightButton(s, 30, 80), 2);
    QCOMPARE(s.Cuts.IntersectionY, 0.06);
    QCOMPARE(s.Cuts.IntersectionX, 0.0);
    // A layout of zeros, as before any pass, would be hit three times at the corner.
    s.Layout = kalvor::ViewLayout{};
    s.Layout.Computed = true;
    s.Layout.Scale = 1.0;
    QCOMPARE(kalvor::MoveCutsByLeftButton(s, 0, 0), 3);
  }

  void clicksBeforeTheFirstPassChangeNothing() {
    SimulationState s = kalvor::MakeDefaultState();
    QVERIFY(!s.Layout.Computed);
    QCOMPARE(kalvor::MoveCutsByLeftButton(s, 0, 0), 0);
    QCOMPARE(kalvor::MoveCutsByRightButton(s, 0, 0), 0);
    QCOMPARE(s.Cuts.IntersectionX, -1.0);
    QCOMPARE(s.Cuts.IntersectionY, -1.0);
    QCOMPARE(s.Cuts.IntersectionZ, -1.0);
  }

  void clamp() {
    SimulationState s = kalvor::MakeDefaultState();  // a 0.015, b 0.01, c 0.015
    s.Cuts = {0.02, 0.01, -1.0};                     // beyond, equal, unplaced
    kalvor::ClampCutsToGuide(s);
    QCOMPARE(s.Cuts.IntersectionX, 0.75 * 0.015);
    QCOMPARE(s.Cuts.IntersectionY, 0.01);
    QCOMPARE(s.Cuts.IntersectionZ, -1.0);
    s.Cuts = {0.0, std::numeric_limits<double>::quiet_NaN(), 0.0150001};
    kalvor::ClampCutsToGuide(s);
    QCOMPARE(s.Cuts.IntersectionX, 0.0);
    QCOMPARE(s.Cuts.IntersectionY, 0.75 * 0.01);
    QCOMPARE(s.Cuts.IntersectionZ, 0.75 * 0.015);
  }
};

KALVOR_QTEST_MAIN(CutRulesTest)
#include "test_cut_rules.moc"
