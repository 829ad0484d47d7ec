#pragma once
// The QtToolkit's canvas widget, shared by its source files; not part of its
// interface.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace vokabino {

// A canvas paints its retained picture; one never drawn on paints nothing, and
// one that hosts a native video window leaves the painting to the video.
class QtCanvas final : public QWidget {
 public:
  QtCanvas(QWidget* parent, int width, int height) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    resize(width, height);
  }
  QImage& Picture() {
    if (picture_.isNull()) {
      picture_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
      picture_.fill(Qt::black);
    }
    return picture_;
  }
  bool Drawn() const { return drawn_; }
  void MarkDrawn() { drawn_ = true; }
  // A canvas lent to a video renderer is left alone by Qt's painting: no
  // backing store flushes over the frames the renderer puts there.
  void HostNative() {
    hostsNative_ = true;
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setUpdatesEnabled(false);
  }
  QPaintEngine* paintEngine() const override {
    return hostsNative_ ? nullptr : QWidget::paintEngine();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!drawn_ || hostsNative_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
  bool drawn_ = false;
  bool hostsNative_ = false;
};

}  // namespace vokabino
