// The main window's client area. The picture pass runs on a worker thread, on a copy of the
// state, into a back buffer; painting only copies the last finished picture (or, while a
// picture with pauses grows, its latest snapshot), so the window answers whatever the pass does.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "model/simulation_state.h"
#include "picture/canvas.h"
#include "picture/picture_texts.h"

namespace kalvor {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  PictureView(SimulationState& state, QWidget* parent = nullptr);
  ~PictureView() override;

  // What asks for a new picture. A change (settings, resize, load) stops a running pass at its
  // next step and starts anew; a continuous request (cut drag, animation frame) stops only a
  // picture that grows with pauses, and otherwise waits for the running pass, so that a fast
  // stream of requests still gets finished pictures.
  enum class Request { Change, Continuous };

  // Asks for a new picture pass over the whole view. Requests coalesce through the event loop.
  void RequestRepaint(Request kind = Request::Change);

  // Starts a requested pass now, if one is pending, none is running and the view has an area.
  void RunPendingPass();

  // True while a request is waiting or a pass is running.
  bool PassPending() const { return pending_ || running_; }
  bool PassRunning() const { return running_; }
  // Esc: stops a picture that grows with pauses and keeps what it has drawn on screen. True
  // when there was such a picture.
  bool StopGrowingPicture();
  // Whether the picture on screen is one that Esc stopped half drawn; it then carries the note
  // that F5 draws it again. Any new picture ends that.
  bool ShowsStoppedPicture() const { return stoppedShown_; }

  // The last finished picture, in device pixels.
  const QImage& BackBuffer() const { return buffer_; }
  // The client area in device pixels: the size of the picture a pass computes.
  QSize DevicePixelSize() const;
  // How many repaints have been requested since the view was made.
  int64_t RepaintRequests() const { return requests_; }
  // How many picture passes have started, and how often a partly drawn picture was shown.
  int64_t PassesRun() const { return passes_; }
  int64_t PartialPushes() const { return pushes_.load(); }

  // The travelling wave. Phase follows the wall clock while animating; stopping keeps the
  // phase of the picture on screen. Units: periods per second, radians
  void SetAnimating(bool on);
  bool Animating() const { return animating_; }
  void SetPeriodsPerSecond(double periodsPerSecond);
  double PeriodsPerSecond() const { return periodsPerSecond_; }
  double ShownPhase() const { return shownPhase_; }
  // The state whose picture is on screen: the live one at the shown phase of the wave.
  SimulationState ShownState() const;
  // Sets the phase of the wave while it stands still and asks for its picture.
  void SetPhase(double phase);

  QSize sizeHint() const override;
  // The smallest client area, in logical pixels, in which the legend's captions and axis
  // letters of the current guide are drawn whole; a small fixed size without a legend or a
  // usable guide.
  QSize MinimumPictureSize() const;

  // What a pass draws; PaintPicture unless replaced (tests). It runs on the worker thread;
  // replace it only while no pass runs.
  using PicturePass = std::function<void(Canvas& canvas, SimulationState& state, PixelRect client)>;
  void SetPicturePass(PicturePass pass) { pass_ = std::move(pass); }

 signals:
  // Positions in device pixels, as the picture's layout is.
  void MousePressed(Qt::MouseButton button, QPoint position);
  // A move with a button held; button is the one that started the drag.
  void MouseDragged(Qt::MouseButton button, QPoint position);
  // A pass ended and its picture, if it was not cancelled, is on screen.
  void PassFinished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct PassOutcome;

  void StartPass();
  // Worker thread: draws the state into the image.
  void DrawOnWorker(SimulationState state, QImage image, bool frame, double phase, double ratio);
  QPoint DevicePoint(QPointF logical) const;
  // Worker thread: hands a snapshot of the growing picture to the screen, at most every ~30 ms.
  void PushPartialPicture(const QImage& image, QElapsedTimer& sincePush);
  void FinishPass(PassOutcome& outcome);
  // Writes the note on a stopped picture into the back buffer.
  void DrawStoppedNote(const SimulationState& state, double ratio);
  double CurrentPhase() const;

  SimulationState& state_;
  PictureTexts texts_;
  PicturePass pass_;
  QImage buffer_;
  double bufferRatio_ = 1.0;   // device pixels per logical pixel when buffer_ was drawn
  double runningRatio_ = 1.0;  // the same for the running pass
  QImage spare_;
  bool pending_ = false;
  bool requested_ = false;  // a request other than an animation frame is pending
  bool queued_ = false;
  bool cancelPending_ = false;
  bool running_ = false;
  bool runningPaced_ = false;
  bool stopRequested_ = false;
  bool stoppedShown_ = false;
  int64_t requests_ = 0;
  int64_t passes_ = 0;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<int64_t> pushes_{0};
  // The snapshot of a growing picture, written by the worker and read by paintEvent.
  std::mutex growingLock_;
  QImage growing_;

  bool animating_ = false;
  double periodsPerSecond_ = 0.5;
  double phase_ = 0.0;       // the phase while standing still
  double shownPhase_ = 0.0;  // the phase of the picture on screen
  double animationBase_ = 0.0;
  QElapsedTimer animationClock_;
  QTimer frameTimer_;
  Qt::MouseButton dragButton_ = Qt::NoButton;
};

}  // namespace kalvor
