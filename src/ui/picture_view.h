// The main window's client area: the picture pass draws into a back buffer the size of the
// view, and painting only copies that buffer, so an expose never recomputes the picture.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "model/simulation_state.h"
#include "picture/canvas.h"

namespace kalvor {

class PictureView : public QWidget {
  Q_OBJECT

 public:
  PictureView(SimulationState& state, QWidget* parent = nullptr);

  // Asks for a new picture pass over the whole view. Requests coalesce; the pass runs from
  // the event loop, and no input is handled while it runs.
  void RequestRepaint();

  // Runs a requested pass now, if one is pending and the view has an area.
  void RunPendingPass();

  bool PassPending() const { return pending_; }
  // The picture of the last pass. Units: pixels of the client area
  const QImage& BackBuffer() const { return buffer_; }
  // How many repaints have been requested since the view was made.
  int64_t RepaintRequests() const { return requests_; }
  // How many picture passes have run, and how often a partly drawn picture was shown.
  int64_t PassesRun() const { return passes_; }
  int64_t PartialPushes() const { return pushes_; }

  QSize sizeHint() const override;

  // What a pass draws; PaintPicture unless replaced (tests of the pacing).
  using PicturePass = std::function<void(Canvas& canvas, SimulationState& state, PixelRect client)>;
  void SetPicturePass(PicturePass pass) { pass_ = std::move(pass); }

 signals:
  void MousePressed(Qt::MouseButton button, QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Shows the partly drawn buffer during a pass with pauses, at most every ~30 ms.
  void PushPartialPicture();

  SimulationState& state_;
  PicturePass pass_;
  QImage buffer_;
  bool pending_ = false;
  bool queued_ = false;
  int64_t requests_ = 0;
  int64_t passes_ = 0;
  int64_t pushes_ = 0;
  QElapsedTimer sincePush_;
};

}  // namespace kalvor
