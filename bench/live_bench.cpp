// Times the live window: finished pictures per second of the travelling wave, and the time
// from a cut-dragging mouse move to its finished picture. The passes run on the window's
// worker thread exactly as in the program; the window is offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/cut_rules.h"
#include "model/simulation_state.h"
#include "ui/picture_view.h"

namespace {

using kalvor::PictureView;
using kalvor::SimulationState;

struct Times {
  double Median = 0.0;  // Units: milliseconds
  double Worst = 0.0;
  double PerSecond = 0.0;
};

Times Summarise(std::vector<double> ms, double totalMs) {
  std::sort(ms.begin(), ms.end());
  Times t;
  t.Median = ms[ms.size() / 2];
  t.Worst = ms.back();
  t.PerSecond = 1000.0 * static_cast<double>(ms.size()) / totalMs;
  return t;
}

// Waits until the view has finished the pass that is pending or running.
void WaitForPicture(PictureView& view) {
  QEventLoop loop;
  QObject::connect(&view, &PictureView::PassFinished, &loop, [&] {
    if (!view.PassPending()) loop.quit();
  });
  if (view.PassPending()) loop.exec();
}

// Animation frames back to back: each finished frame asks for the next, at the clock's phase.
Times Animate(SimulationState& state, QSize size, int32_t frames) {
  PictureView view(state);
  view.resize(size);
  view.show();
  WaitForPicture(view);
  std::vector<double> ms;
  QElapsedTimer total;
  QElapsedTimer frame;
  QEventLoop loop;
  QObject::connect(&view, &PictureView::PassFinished, &loop, [&] {
    ms.push_back(static_cast<double>(frame.nsecsElapsed()) * 1e-6);
    frame.start();
    if (static_cast<int32_t>(ms.size()) >= frames) {
      loop.quit();
      return;
    }
    view.RequestRepaint(PictureView::Request::Continuous);
  });
  view.SetAnimating(true);
  total.start();
  frame.start();
  loop.exec();
  view.SetAnimating(false);
  return Summarise(ms, static_cast<double>(total.nsecsElapsed()) * 1e-6);
}

// Mouse moves in the side view with the left button held, each waited for.
Times Drag(SimulationState& state, QSize size, int32_t moves) {
  PictureView view(state);
  view.resize(size);
  view.show();
  WaitForPicture(view);
  const kalvor::PixelRect side = state.Layout.ViewYZ;
  QObject::connect(&view, &PictureView::MouseDragged, &view, [&](Qt::MouseButton, QPoint p) {
    if (kalvor::MoveCutsByLeftButton(state, p.x(), p.y()) > 0) view.RequestRepaint(PictureView::Request::Continuous);
  });
  const QPoint start(side.Left + 2, (side.Top + side.Bottom) / 2);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &press);
  std::vector<double> ms;
  QElapsedTimer total;
  total.start();
  const int32_t width = std::max(1, side.Right - side.Left - 4);
  for (int32_t i = 1; i <= moves; ++i) {
    const QPoint at(start.x() + (i * 7) % width, start.y());
    QElapsedTimer latency;
    latency.start();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    WaitForPicture(view);
    ms.push_back(static_cast<double>(latency.nsecsElapsed()) * 1e-6);
  }
  return Summarise(ms, static_cast<double>(total.nsecsElapsed()) * 1e-6);
}

SimulationState Default() {
  SimulationState s = kalvor::MakeDefaultState();
  s.Guide.Type = 1;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  SimulationState plain = Default();
  const Times wave = Animate(plain, QSize(1920, 1080), 300);
  std::printf("animation, default picture, 1920x1080, 300 frames: %.1f frames/s, median %.2f ms, worst %.2f ms\n",
              wave.PerSecond, wave.Median, wave.Worst);

  SimulationState busy = Default();
  busy.Guide.m = 2;
  busy.Guide.n = 3;
  auto& d = busy.Display;
  d.LineNumberExy = d.LineNumberExz = d.LineNumberEyz = 20;
  d.LineNumberHxy = d.LineNumberHxz = d.LineNumberHyz = 20;
  const Times dense = Animate(busy, QSize(1000, 700), 300);
  std::printf(
      "animation, TE(2,3) 20 lines per view, 1000x700, 300 frames: %.1f frames/s, median %.2f ms, "
      "worst %.2f ms\n",
      dense.PerSecond, dense.Median, dense.Worst);

  SimulationState dragged = Default();
  const Times drag = Drag(dragged, QSize(1000, 700), 100);
  std::printf(
      "cut drag, default picture, 1000x700, 100 moves: move to finished picture median %.2f ms, worst %.2f ms\n",
      drag.Median, drag.Worst);
  return 0;
}
