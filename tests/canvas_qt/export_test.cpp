// The exported SVG and PDF against the PNG the screen draws: rendered back at the same size,
// every drawn pixel of one must have a drawn pixel of the other within one pixel.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "canvas_qt/pdf_canvas.h"
#include "canvas_qt/picture_export.h"
#include "canvas_qt/qt_canvas.h"
#include "model/derivation.h"
#include "picture/picture_pass.h"

namespace kalvor {
namespace {

// Draws each state twice, once through QtCanvas into an image and once as SVG or PDF turned back
// into pixels by QSvgRenderer or pdftoppm, and compares which pixels are drawn. Pictures supplies
// the states, ScreenPicture the reference image, and ExpectAgreement applies Covered in both
// directions, so missing and extra strokes both fail. The other tests look at the exported data
// itself: XML, page size, gzip packing and the choice of format by file name. The fixture creates
// the one QGuiApplication before the first test runs.
class ExportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QGuiApplication keeps references to argc and argv, so both are static and outlive this
    // function. Qt allows one application object per process, hence the check for an existing one.
    static int argc = 1;
    static char name[] = "test_canvas_qt";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
  }
};

// ExpectAgreement refuses images of different size, so the screen picture and both exports are
// made with this one pair.
constexpr int Width = 1000;
constexpr int Height = 700;

struct Picture {
  const char* name;
  SimulationState state;
};

// Each variant starts as a copy of the derived default state. A change of mode needs DeriveFromKz
// again; the foreground flags of the last variant concern display only, so it keeps the values
// already derived.
std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  DeriveFromKz(state);
  pictures.push_back({"default", state});

  SimulationState tm = state;
  tm.Guide.WaveType = 1;
  tm.Guide.m = 2;
  tm.Guide.n = 1;
  // Arrow mode 0 puts arrowheads on all lines of a view.
  for (int32_t* arrows : {&tm.Display.ArrowExy, &tm.Display.ArrowExz, &tm.Display.ArrowEyz, &tm.Display.ArrowHxy,
                          &tm.Display.ArrowHxz, &tm.Display.ArrowHyz})
    *arrows = 0;
  // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns a
  // vector.
  EXPECT_TRUE(DeriveFromKz(tm).Ok);
  pictures.push_back({"TM(2,1) with arrows everywhere", tm});

  SimulationState front = state;
  front.Display.ForegroundXY = 1;
  front.Display.ForegroundXZ = 1;
  front.Display.ForegroundYZ = 1;
  pictures.push_back({"H in front in every view", front});
  return pictures;
}

QImage ScreenPicture(const SimulationState& state) {
  // PaintPicture is handed a copy, so the caller's const state stays as it was for the export.
  SimulationState copy = state;
  QImage image(Width, Height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels; without the fill Drawn would count them at random.
  image.fill(Qt::white);
  QPainter painter(&image);
  QtCanvas canvas(painter);
  PaintPicture(canvas, copy, PixelRect{0, 0, Width, Height});
  return image;
}

// Drawn: clearly apart from the white background, not the faint edge of an anti-aliased line.
bool Drawn(QRgb c) {
  // One channel is enough: pure yellow counts through its blue of 0. A grey of 231 is 24 away from
  // white and still background, 230 is 25 away and drawn.
  return 255 - qRed(c) > 24 || 255 - qGreen(c) > 24 || 255 - qBlue(c) > 24;
}

// Share of the drawn pixels of a that have a drawn pixel of b within one pixel.
double Covered(const QImage& a, const QImage& b) {
  int64_t drawn = 0;
  int64_t near = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (!Drawn(a.pixel(x, y))) continue;
      ++drawn;
      bool found = false;
      // found is assigned anew for each neighbour, so both loops must stop at the first hit;
      // otherwise a later miss would overwrite it.
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx;
          const int v = y + dy;
          // The range checks come first, so b.pixel is not asked for a neighbour beyond the
          // border, such as u = -1 at x = 0.
          found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && Drawn(b.pixel(u, v));
        }
      if (found) ++near;
    }
  }
  // A blank picture scores 0.0, so two blank pictures fail the comparison instead of agreeing.
  return drawn == 0 ? 0.0 : static_cast<double>(near) / static_cast<double>(drawn);
}

void ExpectAgreement(const QImage& screen, const QImage& exported, const char* name) {
  // Also stops an export that could not be loaded: a null QImage has size 0 x 0.
  ASSERT_EQ(exported.size(), screen.size()) << name;
  // Of 10000 drawn pixels, up to 100 may lack a partner in the other image.
  EXPECT_GE(Covered(screen, exported), 0.99) << name << ": screen pixels missing in the export";
  EXPECT_GE(Covered(exported, screen), 0.99) << name << ": export draws where the screen does not";
}

TEST_F(ExportTest, SvgRenderedBackAgreesWithTheScreen) {
  for (const Picture& picture : Pictures()) {
    const std::string svg = PictureSvg(picture.state, Width, Height);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid()) << picture.name;
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner scope ends the painter before the image is read.
      QPainter painter(&image);
      renderer.render(&painter);
    }
    ExpectAgreement(ScreenPicture(picture.state), image, picture.name);
  }
}

TEST_F(ExportTest, PdfRenderedByPopplerAgreesWithTheScreen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Picture& picture : Pictures()) {
    const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
    QFile file(pdf);
    // WriteOnly truncates, so each picture replaces the one before under the same name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PicturePdf(picture.state, Width, Height));
    // Closing flushes the file, which pdftoppm then opens as a separate process.
    file.close();
    QProcess poppler;
    // At 72 dpi one PDF point becomes one pixel, so the size check also demands a page of 1000 x
    // 700 points. With -singlefile no page number is appended and the output is page.png.
    poppler.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"), QStringLiteral("72"),
                   pdf, dir.filePath(QStringLiteral("page"))});
    // False when the program cannot be started as well as when it takes longer than 60 seconds;
    // the exit code means something only after this.
    ASSERT_TRUE(poppler.waitForFinished(60000)) << "pdftoppm (poppler-utils) did not run";
    ASSERT_EQ(poppler.exitCode(), 0) << poppler.readAllStandardError().toStdString();
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    ExpectAgreement(ScreenPicture(picture.state), image.convertToFormat(QImage::Format_RGB32), picture.name);
  }
}

TEST_F(ExportTest, SvgIsWellFormedXmlSizedInPixels) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  const std::string svg = PictureSvg(state, 733, 411);
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  QString width;
  QString height;
  int texts = 0;
  // Reading to the end is itself the well-formedness check: the reader stops at the first error,
  // atEnd becomes true and hasError reports it below.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) {
      width = xml.attributes().value(QLatin1String("width")).toString();
      height = xml.attributes().value(QLatin1String("height")).toString();
    }
    if (xml.name() == QLatin1String("text")) ++texts;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(width, QStringLiteral("733px"));
  EXPECT_EQ(height, QStringLiteral("411px"));
  EXPECT_EQ(texts, 8);  // six axis letters and the two captions, as real text
}

TEST_F(ExportTest, PdfPageHasThePicturesAspectRatio) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  // Landscape, an uneven size and portrait, so swapped sides or a fixed page format would show.
  for (const QSize size : {QSize(1000, 700), QSize(733, 411), QSize(300, 900)}) {
    const QString pdf = dir.filePath(QStringLiteral("aspect.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PicturePdf(state, size.width(), size.height()));
    file.close();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    ASSERT_TRUE(match.hasMatch()) << out.toStdString();
    const double w = match.captured(1).toDouble();
    const double h = match.captured(2).toDouble();
    // The tolerance is a few units in the last place, so even slight rounding of a page side, as
    // from 411 to 411.1, fails.
    EXPECT_DOUBLE_EQ(w / h, static_cast<double>(size.width()) / size.height()) << out.toStdString();
    // The line break after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")).match(out).hasMatch()) << out.toStdString();
  }
}

TEST_F(ExportTest, GzipHoldsTheSvg) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  const std::string svg = PictureSvg(state, 400, 300);
  const std::optional<std::string> packed = GzipBytes(svg);
  ASSERT_TRUE(packed.has_value());
  // Guards the two index accesses below.
  ASSERT_GT(packed->size(), 2u);
  // A gzip stream starts with 1F 8B. The cast matters where char is signed: 0x8B would compare as
  // -117.
  EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1F);
  EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8B);
  EXPECT_LT(packed->size(), svg.size());
  // Qt reads gzip-compressed SVG itself: the same document must come out.
  QSvgRenderer renderer(QByteArray::fromStdString(*packed));
  EXPECT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.defaultSize(), QSize(400, 300));
}

// Case does not matter and only the part after the last dot counts, so c.tar.svgz is Svgz. A bare
// "svg" has no dot and gives no format.
TEST_F(ExportTest, FormatFollowsTheExtension) {
  EXPECT_EQ(ExportFormatFromFileName(QStringLiteral("/tmp/a.PNG")), ExportFormat::Png);
  EXPECT_EQ(ExportFormatFromFileName(QStringLiteral("b.svg")), ExportFormat::Svg);
  EXPECT_EQ(ExportFormatFromFileName(QStringLiteral("c.tar.svgz")), ExportFormat::Svgz);
  EXPECT_EQ(ExportFormatFromFileName(QStringLiteral("d.Pdf")), ExportFormat::Pdf);
  EXPECT_EQ(ExportFormatFromFileName(QStringLiteral("e.jpg")), std::nullopt);
  EXPECT_EQ(ExportFormatFromFileName(QStringLiteral("svg")), std::nullopt);
}


// Many lines at a very short guide wavelength: tens of millions of segments and arrowheads,
// almost all drawn over their like. The vector outputs leave out what changes no pixel and
// still show the screen's picture.
TEST_F(ExportTest, OverdrawIsLeftOutAndThePictureStays) {
  SimulationState state = MakeDefaultState();
  state.Guide.Type = 1;
  state.Display.LineNumberEyz = 100;
  state.Display.LineNumberHyz = 100;
  state.Guide.kz = 1e6;
  // The values derived from the old kz no longer fit and must be computed again before drawing.
  ASSERT_TRUE(DeriveFromKz(state).Ok);
  const QImage screen = ScreenPicture(state);

  const std::string svg = PictureSvg(state, Width, Height);
  // 50 << 20 is 52428800 bytes, the same limit as for the PDF below.
  EXPECT_LE(svg.size(), 50u << 20);
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid());
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  ExpectAgreement(screen, image, "svg");
  // Pixel for pixel, too: drawn where the screen draws and empty where it is empty.
  int64_t equal = 0;
  // Counts pixels on which both images agree, drawn or empty. This is stricter than Covered, which
  // in a dense picture finds a drawn neighbour almost anywhere; here at most 7000 of the 700000
  // pixels may differ.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) equal += Drawn(screen.pixel(x, y)) == Drawn(image.pixel(x, y));
  EXPECT_GE(static_cast<double>(equal) / (Width * Height), 0.99);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray pdfBytes = PicturePdf(state, Width, Height);
  EXPECT_LE(pdfBytes.size(), 50 << 20);
  const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdfBytes);
  file.close();
  QProcess poppler;
  poppler.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                             QStringLiteral("72"), pdf, dir.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(poppler.waitForFinished(60000));
  ASSERT_EQ(poppler.exitCode(), 0) << poppler.readAllStandardError().toStdString();
  ExpectAgreement(screen, QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32),
                  "pdf");
}


}  // namespace
}  // namespace kalvor
