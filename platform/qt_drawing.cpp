// Drawing of the QtToolkit: into one canvas's retained picture at a time, with
// its fonts and decoded images.
#include "platform/qt_toolkit.h"

#include <QFont>
#include <QFontMetrics>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <xcb/xcb.h>

#include <cmath>

#include "platform/colour_key.h"
#include "platform/qt_canvas.h"
#include "platform/qt_conversions.h"
#include "platform/text_outline.h"

namespace vokabino {

namespace {

std::uint32_t ToRgb32(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// The text over its outline, from a picture whose alpha is the glyphs' coverage.
QImage OutlinedGlyphs(const QImage& coverage, int radius, Rgb text, Rgb outline) {
  QImage out(coverage.size(), QImage::Format_ARGB32_Premultiplied);
  OutlineText(reinterpret_cast<const std::uint32_t*>(coverage.constBits()),
              reinterpret_cast<std::uint32_t*>(out.bits()), coverage.width(), coverage.height(),
              static_cast<int>(coverage.bytesPerLine() / 4), radius, ToRgb32(text),
              ToRgb32(outline));
  return out;
}

}  // namespace

bool QtToolkit::BeginDrawing(int canvas) {
  if (painter_) EndDrawing();
  WidgetEntry* entry = FindWidget(canvas);
  if (!entry || !entry->canvas) return false;
  drawingCanvas_ = entry->canvas;
  drawingWidget_ = canvas;
  painter_ = std::make_unique<QPainter>(&drawingCanvas_->Picture());
  painter_->setRenderHint(QPainter::TextAntialiasing);
  mode_ = DrawingMode::TransparentText;
  return true;
}

void QtToolkit::EndDrawing() {
  if (!painter_) return;
  painter_->end();
  painter_.reset();
  QtCanvas* canvas = drawingCanvas_;
  const int widget = drawingWidget_;
  drawingCanvas_ = nullptr;
  drawingWidget_ = -1;
  canvas->MarkDrawn();
  WidgetEntry* entry = FindWidget(widget);
  WindowEntry* window = entry ? FindWindow(entry->window) : nullptr;
  if (!window || !window->colourKey) {
    canvas->repaint();
    return;
  }
  // The picture and the shape reach the X server as separate requests: seen
  // in between, the old picture would show through the new shape or the new
  // one through the old, pieces of two lines. The server serves this client
  // alone while both go (requests on one connection are handled in order),
  // so no other client, screenshots included, sees the window half changed.
  // Nothing between the grab and its release waits on another client.
  // The shape goes first: the server clips the picture to the shape in force
  // when the picture arrives, and pixels the new shape adds would otherwise
  // stay as they were (the picture below, or the last line) until this
  // program answers their Expose event, well after the release on a busy
  // machine.
  std::vector<PixelRun> next = KeyedRuns(*window);
  const bool reshape = next != window->shape;
  // Asked before the grab: while it holds, the whole display waits on this program.
  const std::uint32_t frame = reshape ? BareFrame(*window) : 0;
  auto* x11 = app_->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection) xcb_grab_server(connection);
  if (reshape) ApplyShape(*window, next, frame);
  canvas->repaint();
  if (connection) {
    xcb_ungrab_server(connection);
    xcb_flush(connection);
  }
}

void QtToolkit::FillBox(int x, int y, int width, int height, Rgb colour) {
  if (!painter_ || width <= 0 || height <= 0) return;
  painter_->fillRect(QRect(x, y, width, height), ToQColor(colour));
}

void QtToolkit::SetDrawingMode(DrawingMode mode) { mode_ = mode; }

void QtToolkit::SelectFont(int slot) {
  selectedFont_ = slot;
  if (painter_ && fonts_.count(slot)) painter_->setFont(*fonts_[slot]);
}

namespace {
QFontMetrics MetricsFor(const std::map<int, std::unique_ptr<QFont>>& fonts, int slot) {
  auto it = fonts.find(slot);
  return QFontMetrics(it != fonts.end() ? *it->second : QFont());
}
}  // namespace

int QtToolkit::TextWidth(const Text& text) {
  if (text.empty() || !app_) return 0;
  return MetricsFor(fonts_, selectedFont_).horizontalAdvance(ToQString(text));
}

int QtToolkit::TextHeight(const Text& text) {
  if (text.empty() || !app_) return 0;
  return MetricsFor(fonts_, selectedFont_).height();
}

void QtToolkit::DrawText(int x, int y, const Text& text, Rgb colour) {
  if (!painter_ || text.empty()) return;
  auto it = fonts_.find(selectedFont_);
  const QFont font = it != fonts_.end() ? *it->second : QFont();
  painter_->setFont(font);
  painter_->setPen(ToQColor(colour));
  painter_->drawText(QPoint(x, y + QFontMetrics(font).ascent()), ToQString(text));
}

void QtToolkit::DrawOutlinedText(int x, int y, const Text& text, Rgb colour, Rgb outline,
                                 int outlineWidth) {
  if (outlineWidth < 1) return DrawText(x, y, text, colour);
  if (!painter_ || text.empty()) return;
  auto it = fonts_.find(selectedFont_);
  const QFont font = it != fonts_.end() ? *it->second : QFont();
  const QFontMetrics metrics(font);
  const QString string = ToQString(text);
  // The glyphs' coverage, drawn alone into a scratch picture that holds the
  // text's extent, any ink overhanging it, and the outline around both.
  const QRect extent = metrics.boundingRect(string).united(
      QRect(0, -metrics.ascent(), metrics.horizontalAdvance(string), metrics.height()));
  const QRect area = extent.adjusted(-outlineWidth - 1, -outlineWidth - 1, outlineWidth + 1,
                                     outlineWidth + 1);
  QImage coverage(area.size(), QImage::Format_ARGB32_Premultiplied);
  coverage.fill(Qt::transparent);
  {
    QPainter glyphs(&coverage);
    glyphs.setRenderHint(QPainter::TextAntialiasing);
    glyphs.setFont(font);
    glyphs.setPen(Qt::white);
    glyphs.drawText(QPoint(-area.left(), -area.top()), string);
  }
  const QImage outlined = OutlinedGlyphs(coverage, outlineWidth, colour, outline);
  // Opaque where the outline reaches, fully transparent elsewhere: the canvas
  // keeps its own pixels around the outline, unblended.
  painter_->drawImage(QPoint(x + area.left(), y + metrics.ascent() + area.top()), outlined);
}

void QtToolkit::DrawImageScaled(int slot, int x, int y, int width, int height) {
  if (!painter_ || width < 1 || height < 1) return;
  auto source = images_.find(slot);
  if (source == images_.end()) return;
  const auto key = std::make_tuple(slot, width, height);
  auto scaled = scaledImages_.find(key);
  if (scaled == scaledImages_.end())
    scaled = scaledImages_.emplace(key, ResizeCubic(source->second, width, height)).first;
  QImage& picture = drawingCanvas_->Picture();
  // Pixels are written directly; the painter must not hold pending work.
  painter_->end();
  if (mode_ == DrawingMode::AlphaBlendedImages) {
    // On a colour-keyed window the image's soft edges must not mix with the key.
    std::optional<std::uint32_t> keyRgb;
    const WidgetEntry* canvas = FindWidget(drawingWidget_);
    const WindowEntry* window = canvas ? FindWindow(canvas->window) : nullptr;
    if (window && window->colourKey) keyRgb = ToRgb32(*window->colourKey);
    BlendOver(scaled->second, x, y, reinterpret_cast<std::uint32_t*>(picture.bits()),
              picture.width(), picture.height(), static_cast<int>(picture.bytesPerLine() / 4),
              keyRgb);
  } else {
    RgbaImage opaque = scaled->second;
    for (std::size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
    BlendOver(opaque, x, y, reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(),
              picture.height(), static_cast<int>(picture.bytesPerLine() / 4));
  }
  painter_->begin(&picture);
  painter_->setRenderHint(QPainter::TextAntialiasing);
}

bool QtToolkit::HasFont(int slot) { return fonts_.count(slot) > 0; }

bool QtToolkit::LoadFont(int slot, const Text& face, int points, bool bold, bool highQuality) {
  if (!app_ || points <= 0) return false;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  auto font = std::make_unique<QFont>(ToQString(face));
  // Pixel sizes, because pictures drawn off screen would otherwise use 72 dpi.
  font->setPixelSize(static_cast<int>(std::nearbyint(points * dpi / 72.0)));
  font->setWeight(bold ? QFont::Bold : QFont::Normal);
  if (highQuality) font->setStyleStrategy(QFont::PreferQuality);
  fonts_[slot] = std::move(font);
  return true;
}

bool QtToolkit::DecodeImage(int slot, const std::uint8_t* png, std::size_t size) {
  auto image = DecodePng(png, size);
  if (!image) return false;
  images_[slot] = std::move(*image);
  std::erase_if(scaledImages_, [slot](const auto& item) { return std::get<0>(item.first) == slot; });
  return true;
}

}  // namespace vokabino
