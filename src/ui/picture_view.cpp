#include "ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <functional>

#include "canvas_qt/qt_canvas.h"
#include "picture/picture_pass.h"

namespace kalvor {

namespace {

// Interval between two pushes of a partly drawn picture. Units: milliseconds
constexpr qint64 PushInterval = 30;

// The screen canvas: after each pause of the pass it may show what has been drawn so far.
class PacedQtCanvas : public QtCanvas {
 public:
  PacedQtCanvas(QPainter& painter, std::function<void()> afterPause)
      : QtCanvas(painter), afterPause_(std::move(afterPause)) {}
  void AfterPause() override { afterPause_(); }

 private:
  std::function<void()> afterPause_;
};

}  // namespace

PictureView::PictureView(SimulationState& state, QWidget* parent)
    : QWidget(parent), state_(state), pass_(&PaintPicture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QSize PictureView::sizeHint() const {
  return QSize(480, 320);
}

void PictureView::RequestRepaint() {
  pending_ = true;
  ++requests_;
  if (queued_) return;
  queued_ = true;
  QTimer::singleShot(0, this, [this] {
    queued_ = false;
    RunPendingPass();
  });
}

void PictureView::RunPendingPass() {
  if (!pending_) return;
  const QSize area = size();
  if (area.isEmpty()) return;
  pending_ = false;
  ++passes_;
  if (buffer_.size() != area) buffer_ = QImage(area, QImage::Format_RGB32);
  // The same steps as the render tool, so that both give identical pixels.
  buffer_.fill(Qt::white);
  {
    QPainter painter(&buffer_);
    PacedQtCanvas canvas(painter, [this] { PushPartialPicture(); });
    sincePush_.start();
    pass_(canvas, state_, PixelRect{0, 0, area.width(), area.height()});
  }
  update();
}

void PictureView::PushPartialPicture() {
  if (sincePush_.elapsed() < PushInterval) return;
  // A synchronous repaint shows the buffer at once without handling any other event.
  repaint();
  ++pushes_;
  sincePush_.start();
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  painter.drawImage(exposed.topLeft(), buffer_, exposed);
  // Until the pass for a new size has run, the uncovered part shows the background.
  const QRegion uncovered = QRegion(exposed) - QRegion(buffer_.rect());
  for (const QRect& r : uncovered) painter.fillRect(r, ToQColor(state_.Display.ColorBackground));
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RequestRepaint();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MousePressed(event->button(), p);
  QWidget::mousePressEvent(event);
}

}  // namespace kalvor
