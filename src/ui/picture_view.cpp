#include "ui/picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <memory>

#include "canvas_qt/qt_canvas.h"
#include "i18n/language.h"
#include "model/wave_phase.h"
#include "picture/drawing.h"
#include "picture/layout.h"
#include "picture/picture_pass.h"

namespace kalvor {

namespace {

// Interval between two pushes of a partly drawn picture. Units: milliseconds
constexpr qint64 PushInterval = 30;

// Thrown through the pass by the worker's canvas once the pass has been cancelled; the
// pass keeps nothing but its copy of the state, which is dropped with the half picture.
struct PassCancelled {};

// The worker's canvas: every line and every pause is a step at which the pass can stop.
class WorkerCanvas : public QtCanvas {
 public:
  WorkerCanvas(QPainter& painter, double textScale, const std::atomic<bool>& cancel, std::function<void()> afterPause)
      : QtCanvas(painter, textScale), cancel_(cancel), afterPause_(std::move(afterPause)) {}
  void LineTo(int32_t x, int32_t y) override {
    StopIfCancelled();
    QtCanvas::LineTo(x, y);
  }
  void AfterPause() override {
    StopIfCancelled();
    if (afterPause_) afterPause_();
  }

 private:
  void StopIfCancelled() const {
    if (cancel_.load(std::memory_order_relaxed)) throw PassCancelled{};
  }
  const std::atomic<bool>& cancel_;
  std::function<void()> afterPause_;
};

}  // namespace

struct PictureView::PassOutcome {
  SimulationState State;
  QImage Image;
  bool Cancelled = false;
  bool Frame = false;
  double Phase = 0.0;
  double Ratio = 1.0;
};

PictureView::PictureView(SimulationState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      // The words are translated here, on the GUI thread; the language is fixed for the
      // window's life.
      texts_(TranslatedPictureTexts()),
      pass_([texts = texts_](Canvas& canvas, SimulationState& s, PixelRect client) {
        PaintPicture(canvas, s, client, texts);
      }) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer_, &QTimer::timeout, this, [this] {
    // A frame alone is not a request that outlives the animation.
    const bool requested = requested_;
    RequestRepaint(Request::Continuous);
    requested_ = requested;
  });
}

PictureView::~PictureView() {
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
}

QSize PictureView::sizeHint() const {
  return QSize(480, 320);
}

QSize PictureView::MinimumPictureSize() const {
  const QSize fallback(160, 120);
  const GuideParams& g = state_.Guide;
  const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
  if (state_.Display.Legend == 0 || !usable(g.a) || !usable(g.b) || !usable(g.c)) return fallback;
  const double ratio = devicePixelRatioF();
  const TextExtent h = MeasureScaledPictureText(texts_.HFieldLines, ratio);
  const TextExtent e = MeasureScaledPictureText(texts_.EFieldLines, ratio);
  const double f = MarginFactorWithLegend;
  const double k = 3 * f + 1;
  // The cross-section is a·Scale wide and the top view as high: the longer caption must fit
  // across, and both caption lines into the top view's height. Two pixels for the rounding.
  const double across = std::max({static_cast<double>(h.Width), static_cast<double>(e.Width), 2.0 * h.Height}) + 2;
  const double scale = across / g.a;
  double width = scale * (g.c + g.a) * k + 2;
  double height = scale * (g.b + g.a) * k + 2;
  // The axis letters stand in two thirds of the margins, bottom or right aligned: their ink
  // (a letter's width; descent and x-height) must fit there.
  const QFontMetrics metrics(PictureFont(ratio));
  int letterWidth = 0;
  int letterInk = 0;
  for (const QString letter : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
    letterWidth = std::max(letterWidth, metrics.horizontalAdvance(letter));
    letterInk = std::max(letterInk, metrics.descent() - metrics.tightBoundingRect(letter).top());
  }
  width = std::max(width, 1.5 * (letterWidth + 2) / f);
  height = std::max(height, 1.5 * (letterInk + 2) / f);
  const double limit = 1 << 20;
  return QSize(static_cast<int>(std::ceil(std::min(width, limit) / ratio)),
               static_cast<int>(std::ceil(std::min(height, limit) / ratio)))
      .expandedTo(fallback);
}

void PictureView::RequestRepaint(Request kind) {
  pending_ = true;
  requested_ = true;
  ++requests_;
  if (kind == Request::Change) cancelPending_ = true;
  if (queued_) return;
  queued_ = true;
  QTimer::singleShot(0, this, [this] {
    queued_ = false;
    RunPendingPass();
  });
}

void PictureView::RunPendingPass() {
  if (!pending_) return;
  if (running_) {
    // The newest request starts when the running pass has ended.
    if (cancelPending_ || runningPaced_) cancel_.store(true);
    return;
  }
  if (size().isEmpty()) return;
  StartPass();
}

bool PictureView::StopGrowingPicture() {
  if (!running_ || stopRequested_) return false;
  if (!runningPaced_) {
    const std::lock_guard<std::mutex> lock(growingLock_);
    if (growing_.isNull()) return false;
  }
  stopRequested_ = true;
  cancel_.store(true);
  return true;
}

double PictureView::CurrentPhase() const {
  if (!animating_) return phase_;
  const double seconds = static_cast<double>(animationClock_.nsecsElapsed()) * 1e-9;
  double phase = animationBase_ + PhaseAfter(state_, periodsPerSecond_, seconds);
  const double period = 2.0 * state_.Derived.Pi;
  if (phase >= period) phase -= period;
  return phase;
}

void PictureView::StartPass() {
  pending_ = false;
  requested_ = false;
  cancelPending_ = false;
  stopRequested_ = false;
  ++passes_;
  // Drawn in device pixels, one to one, so that lines stay one device pixel thin and the
  // text grows with the screen's scale; painting maps it back onto the logical area.
  const double ratio = devicePixelRatioF();
  const QSize area = DevicePixelSize();
  const double phase = CurrentPhase();
  SimulationState copy = StateAtPhase(state_, phase);
  // A wave in motion never pauses: each frame is one instant.
  if (animating_) copy.Display.WaitingPeriod = 0.0;
  // Arrowheads keep their size on the screen, as the text does.
  copy.Display.ArrowSize = ArrowSizeAtScale(copy.Display.ArrowSize, ratio);
  const double pause = copy.Display.WaitingPeriod;
  const bool paced = pause != 0.0 && !std::isnan(pause);

  QImage image = std::move(spare_);
  if (image.size() != area || image.format() != QImage::Format_RGB32) image = QImage(area, QImage::Format_RGB32);
  {
    const std::lock_guard<std::mutex> lock(growingLock_);
    growing_ = QImage();
  }
  cancel_.store(false);
  running_ = true;
  runningPaced_ = paced;
  runningRatio_ = ratio;
  worker_ = std::thread(&PictureView::DrawOnWorker, this, std::move(copy), std::move(image), animating_, phase, ratio);
}

void PictureView::DrawOnWorker(SimulationState state, QImage image, bool frame, double phase, double ratio) {
  auto outcome = std::make_shared<PassOutcome>();
  // The same steps as the render tool, so that both give identical pixels. The pass fills
  // the whole image with the background first, so the old picture needs no clearing.
  {
    QPainter painter(&image);
    QElapsedTimer sincePush;
    sincePush.start();
    WorkerCanvas canvas(painter, ratio, cancel_, [&] { PushPartialPicture(image, sincePush); });
    try {
      pass_(canvas, state, PixelRect{0, 0, image.width(), image.height()});
    } catch (const PassCancelled&) {
      outcome->Cancelled = true;
    }
  }
  outcome->State = std::move(state);
  outcome->Image = std::move(image);
  outcome->Frame = frame;
  outcome->Phase = phase;
  outcome->Ratio = ratio;
  QMetaObject::invokeMethod(
      this, [this, outcome] { FinishPass(*outcome); }, Qt::QueuedConnection);
}

void PictureView::PushPartialPicture(const QImage& image, QElapsedTimer& sincePush) {
  if (sincePush.elapsed() < PushInterval) return;
  QImage snapshot = image.copy();
  {
    const std::lock_guard<std::mutex> lock(growingLock_);
    growing_.swap(snapshot);
  }
  pushes_.fetch_add(1);
  sincePush.start();
  QMetaObject::invokeMethod(
      this, [this] { update(); }, Qt::QueuedConnection);
}

void PictureView::FinishPass(PassOutcome& outcome) {
  if (worker_.joinable()) worker_.join();
  running_ = false;
  // The pauses were made, whatever became of the picture.
  state_.DelayCarry = outcome.State.DelayCarry;
  const bool stopped = stopRequested_ && outcome.Cancelled;
  const bool staleFrame = outcome.Frame && !animating_;
  if ((!outcome.Cancelled || stopped) && !staleFrame) {
    spare_ = std::move(buffer_);
    buffer_ = std::move(outcome.Image);
    bufferRatio_ = outcome.Ratio;
    // What the pass writes back: the layout the mouse rules read, the normalisation and the
    // first placement of the cuts.
    state_.Layout = outcome.State.Layout;
    state_.Derived.NormTmX = outcome.State.Derived.NormTmX;
    state_.Derived.NormTmY = outcome.State.Derived.NormTmY;
    state_.Derived.NormTeX = outcome.State.Derived.NormTeX;
    state_.Derived.NormTeY = outcome.State.Derived.NormTeY;
    if (state_.Cuts.IntersectionX == -1.0 && outcome.State.Cuts.IntersectionX != -1.0) {
      state_.Cuts = outcome.State.Cuts;
    }
    shownPhase_ = outcome.Phase;
    stoppedShown_ = stopped;
    if (stopped) DrawStoppedNote(outcome.State, outcome.Ratio);
  } else {
    spare_ = std::move(outcome.Image);
  }
  {
    const std::lock_guard<std::mutex> lock(growingLock_);
    growing_ = QImage();
  }
  runningPaced_ = false;
  stopRequested_ = false;
  update();
  emit PassFinished();
  RunPendingPass();
}

void PictureView::DrawStoppedNote(const SimulationState& state, double ratio) {
  // In the caption band, where the picture says what it shows; the layout is the one the
  // stopped pass computed.
  if (!state.Layout.Computed || buffer_.isNull()) return;
  QPainter painter(&buffer_);
  QtCanvas canvas(painter, ratio);
  DrawCaptionNotice(canvas, state, PixelRect{0, 0, buffer_.width(), buffer_.height()},
                    tr("Angehalten — F5 zeichnet neu").toStdString());
}

void PictureView::SetAnimating(bool on) {
  if (on == animating_) return;
  if (on) {
    animationBase_ = shownPhase_;
    animationClock_.start();
    animating_ = true;
    const QScreen* display = screen();
    const double rate = display != nullptr && display->refreshRate() > 1.0 ? display->refreshRate() : 60.0;
    frameTimer_.start(std::max(1, static_cast<int>(1000.0 / rate)));
    RequestRepaint(Request::Continuous);
  } else {
    animating_ = false;
    frameTimer_.stop();
    if (!requested_) pending_ = false;
    // The picture on screen stays; later pictures show the wave at its phase.
    phase_ = shownPhase_;
  }
}

void PictureView::SetPeriodsPerSecond(double periodsPerSecond) {
  if (animating_) {
    animationBase_ = CurrentPhase();
    animationClock_.start();
  }
  periodsPerSecond_ = periodsPerSecond;
}

SimulationState PictureView::ShownState() const {
  return StateAtPhase(state_, shownPhase_);
}

void PictureView::SetPhase(double phase) {
  phase_ = phase;
  if (animating_) {
    animationBase_ = phase;
    animationClock_.start();
  }
  RequestRepaint();
}

void PictureView::paintEvent(QPaintEvent* event) {
  QImage shown = buffer_;
  double ratio = bufferRatio_;
  if (running_) {
    const std::lock_guard<std::mutex> lock(growingLock_);
    if (!growing_.isNull()) {
      shown = growing_;
      ratio = runningRatio_;
    }
  }
  QPainter painter(this);
  const QRect exposed = event->rect();
  painter.drawImage(
      QRectF(exposed), shown,
      QRectF(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio, exposed.height() * ratio));
  // Until the pass for a new size has run, the uncovered part shows the background.
  const QSizeF covered = QSizeF(shown.size()) / ratio;
  const QRegion uncovered =
      QRegion(exposed) - QRegion(QRect(0, 0, static_cast<int>(covered.width()), static_cast<int>(covered.height())));
  for (const QRect& r : uncovered) painter.fillRect(r, ToQColor(state_.Display.ColorBackground));
}

QSize PictureView::DevicePixelSize() const {
  const double ratio = devicePixelRatioF();
  return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

QPoint PictureView::DevicePoint(QPointF logical) const {
  // The picture's layout is in device pixels.
  const double ratio = devicePixelRatioF();
  return QPoint(static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio));
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RequestRepaint();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  dragButton_ = event->button();
  emit MousePressed(event->button(), DevicePoint(event->position()));
  QWidget::mousePressEvent(event);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (dragButton_ != Qt::NoButton && (event->buttons() & dragButton_)) {
    emit MouseDragged(dragButton_, DevicePoint(event->position()));
  }
  QWidget::mouseMoveEvent(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == dragButton_) dragButton_ = Qt::NoButton;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace kalvor
