// Input routing of the QtToolkit: what the application-wide filter sees of
// Qt's events becomes the toolkit's own Events.
#include "platform/qt_toolkit.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vokabino {

namespace {

// Qt key to the system's virtual key code: letters and digits keep their
// upper-case ASCII code, space is 32; a few named keys as the system numbers them.
int VirtualKeyCode(const QKeyEvent* key) {
  const int k = key->key();
  if (k >= 0x20 && k <= 0x7E) return (k >= 'a' && k <= 'z') ? k - 32 : k;
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

}  // namespace

std::optional<int> QtToolkit::FrontCanvasAt(int window, const QPoint& global) {
  WindowEntry* entry = FindWindow(window);
  if (!entry) return std::nullopt;
  for (int number : entry->widgets) {
    WidgetEntry* widget = FindWidget(number);
    if (!widget || !widget->canvas || !widget->widget->isVisible()) continue;
    const QRect area(widget->widget->mapToGlobal(QPoint(0, 0)), widget->widget->size());
    if (area.contains(global)) return number;
  }
  return std::nullopt;
}

bool QtToolkit::RoutePointer(int window, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  const auto target = FrontCanvasAt(window, global);
  if (!target) return false;
  WidgetEntry& canvas = widgets_[*target];
  const QPoint local = canvas.widget->mapFromGlobal(global);
  Event out;
  out.window = window;
  out.widget = *target;
  out.x = local.x();
  out.y = local.y();
  switch (event->type()) {
    case QEvent::MouseMove:
      out.kind = hoveredCanvas_ == *target ? EventKind::MouseMove : EventKind::MouseEnter;
      hoveredCanvas_ = *target;
      Push(out);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // a double click is two clicks
      if (canvas.keyboard) canvas.widget->setFocus(Qt::MouseFocusReason);
      if (mouse->button() == Qt::LeftButton) pressedCanvas_ = *target;
      return true;
    case QEvent::MouseButtonRelease:
      if (mouse->button() == Qt::LeftButton) {
        if (pressedCanvas_ == *target) {
          out.kind = EventKind::LeftClick;
          Push(out);
        }
        pressedCanvas_ = -1;
      }
      return true;
    default:
      return false;
  }
}

bool QtToolkit::RouteKey(QObject* target, QEvent* event) {
  for (auto& [number, entry] : widgets_) {
    if (entry.widget != target || !entry.canvas) continue;
    if (!entry.keyboard) return true;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      Event out;
      out.kind = EventKind::KeyDown;
      out.window = entry.window;
      out.widget = number;
      out.keyCode = VirtualKeyCode(key);
      out.autoRepeat = key->isAutoRepeat();
      Push(out);
    }
    return true;
  }
  return false;
}

void QtToolkit::NativeWindowDestroyed(std::uintptr_t native) {
  // The toolkit's own closings forget a window before X reports it gone.
  for (const auto& [number, entry] : windows_) {
    if (entry.widget->internalWinId() != native) continue;
    Event out;
    out.kind = EventKind::Close;
    out.window = number;
    Push(out);
  }
}

bool QtToolkit::FilterEvent(QObject* target, QEvent* event) {
  if (!target->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(target);
  switch (event->type()) {
    case QEvent::Close: {
      const auto window = WindowOf(widget);
      if (!window || windows_[*window].widget != widget) return false;
      // Closing only raises the close event; its handler decides.
      event->ignore();
      Event out;
      out.kind = EventKind::Close;
      out.window = *window;
      Push(out);
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      const auto window = WindowOf(widget);
      if (!window) return false;
      return RoutePointer(*window, event);
    }
    case QEvent::Leave: {
      // The next movement over a canvas counts as entering it again once the
      // pointer has gone to another window or off this one.
      const auto window = WindowOf(widget);
      if (!window) return false;
      const QWidget* under = QApplication::widgetAt(QCursor::pos());
      if (!under || WindowOf(under) != window) hoveredCanvas_ = -1;
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return RouteKey(target, event);
    default:
      return false;
  }
}

}  // namespace vokabino
