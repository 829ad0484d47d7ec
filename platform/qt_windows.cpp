// Windows and widgets of the QtToolkit: opening and closing, geometry, native
// handles, and the X shape of colour-keyed windows.
#include "platform/qt_toolkit.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/colour_key.h"
#include "platform/qt_canvas.h"
#include "platform/qt_conversions.h"

namespace vokabino {

QtToolkit::WindowEntry* QtToolkit::FindWindow(int number) {
  auto it = windows_.find(number);
  return it == windows_.end() ? nullptr : &it->second;
}

QtToolkit::WidgetEntry* QtToolkit::FindWidget(int number) {
  auto it = widgets_.find(number);
  return it == widgets_.end() ? nullptr : &it->second;
}

std::optional<int> QtToolkit::WindowOf(const QWidget* widget) const {
  if (!widget) return std::nullopt;
  const QWidget* top = widget->window();
  for (const auto& [number, entry] : windows_)
    if (entry.widget == top) return number;
  return std::nullopt;
}

bool QtToolkit::OpenWindow(int number, int x, int y, int clientWidth, int clientHeight,
                           const Text& title, unsigned style, int owner) {
  if (!app_) return false;
  if (FindWindow(number)) CloseWindow(number);
  WindowEntry* ownerEntry = owner == kNoOwner ? nullptr : FindWindow(owner);
  Qt::WindowFlags flags;
  if (ownerEntry) {
    // Stays over its owner, never takes activation or the keyboard focus.
    flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
  } else if (style & kBorderless) {
    flags = Qt::Window | Qt::FramelessWindowHint;
  } else {
    flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
            Qt::WindowCloseButtonHint;
    if (style & kMaximiseBox) flags |= Qt::WindowMaximizeButtonHint;
  }
  auto* widget = new QWidget(ownerEntry ? ownerEntry->widget : nullptr, flags);
  if (ownerEntry) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setFocusPolicy(Qt::NoFocus);
  }
  widget->setWindowTitle(ToQString(title));
  widget->resize(clientWidth, clientHeight);
  if (!ownerEntry && !(style & kMaximiseBox) && !(style & kBorderless))
    widget->setFixedSize(clientWidth, clientHeight);  // no sizing border

  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  if (style & kCentred) {
    widget->move(available.x() + (available.width() - clientWidth) / 2,
                 available.y() + (available.height() - clientHeight) / 2);
  } else {
    widget->move(x, y);
  }

  WindowEntry entry;
  entry.widget = widget;
  entry.owner = ownerEntry ? owner : kNoOwner;
  entry.style = style;
  windows_[number] = entry;
  windowOrder_.push_back(number);

  if (!(style & kHidden)) PresentWindow(windows_[number]);
  return true;
}

void QtToolkit::PresentWindow(WindowEntry& entry) {
  QWidget* widget = entry.widget;
  const bool firstShowing = !entry.everShown;
  entry.everShown = true;
  if ((entry.style & kMaximised) && firstShowing) {
    // With no window manager showMaximized does nothing: fill the available
    // area first, then let the window manager settle the final size.
    QScreen* screen = QGuiApplication::primaryScreen();
    widget->setGeometry(screen ? screen->availableGeometry() : QRect(0, 0, 800, 600));
    widget->showMaximized();
    SettleMaximised(widget);
  } else {
    widget->show();
  }
}

void QtToolkit::SettleMaximised(QWidget* window) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto lastChange = start;
  QSize last = window->size();
  // The window manager's final size arrives in a resize some tens of ms later.
  while (Clock::now() - start < std::chrono::milliseconds(1500)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (window->size() != last) {
      last = window->size();
      lastChange = Clock::now();
    }
    const bool exposed = window->windowHandle() && window->windowHandle()->isExposed();
    if (exposed && Clock::now() - lastChange > std::chrono::milliseconds(150)) break;
  }
}

void QtToolkit::PurgeWindow(int number) {
  WindowEntry* entry = FindWindow(number);
  if (!entry) return;
  for (int widget : entry->widgets) {
    widgets_.erase(widget);
    widgetHandlers_.erase(widget);
    if (hoveredCanvas_ == widget) hoveredCanvas_ = -1;
    if (pressedCanvas_ == widget) pressedCanvas_ = -1;
    if (drawingWidget_ == widget) EndDrawing();
  }
  const std::vector<int> widgets = entry->widgets;
  std::erase_if(queue_, [&](const Event& e) {
    return e.window == number ||
           std::find(widgets.begin(), widgets.end(), e.widget) != widgets.end();
  });
  timerHandlers_.erase(number);
  closeHandlers_.erase(number);
  windows_.erase(number);
  std::erase(windowOrder_, number);
}

void QtToolkit::CloseWindow(int number) {
  WindowEntry* entry = FindWindow(number);
  if (!entry) return;
  // Windows it owns go with it (Qt deletes them as children).
  std::vector<int> owned;
  for (const auto& [n, e] : windows_)
    if (e.owner == number) owned.push_back(n);
  for (int n : owned) PurgeWindow(n);
  QWidget* widget = entry->widget;
  PurgeWindow(number);
  widget->hide();
  delete widget;
}

void QtToolkit::SetWindowBackground(int number, Rgb colour) {
  if (WindowEntry* entry = FindWindow(number)) {
    QPalette palette = entry->widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    entry->widget->setPalette(palette);
    entry->widget->setAutoFillBackground(true);
    entry->widget->update();
  }
}

int QtToolkit::WindowClientWidth(int number) {
  WindowEntry* entry = FindWindow(number);
  return entry ? entry->widget->width() : 0;
}

int QtToolkit::WindowClientHeight(int number) {
  WindowEntry* entry = FindWindow(number);
  return entry ? entry->widget->height() : 0;
}

int QtToolkit::WindowTop(int number) {
  WindowEntry* entry = FindWindow(number);
  return entry ? entry->widget->frameGeometry().top() : 0;
}

void QtToolkit::HideWindow(int number) {
  if (WindowEntry* entry = FindWindow(number)) entry->widget->hide();
}

void QtToolkit::ShowWindow(int number) {
  if (WindowEntry* entry = FindWindow(number)) PresentWindow(*entry);
}

bool QtToolkit::WindowVisible(int number) {
  WindowEntry* entry = FindWindow(number);
  return entry && entry->widget->isVisible();
}

void QtToolkit::SetColourKey(int number, Rgb key) {
  if (WindowEntry* entry = FindWindow(number)) {
    entry->colourKey = key;
    UpdateShape(number);
  }
}

std::vector<PixelRun> QtToolkit::KeyedRuns(const WindowEntry& window) {
  const Rgb key = *window.colourKey;
  const std::uint32_t keyRgb = (key.r << 16) | (key.g << 8) | key.b;
  std::vector<PixelRun> runs;
  int contributing = 0;
  for (int widgetNumber : window.widgets) {
    WidgetEntry* widget = FindWidget(widgetNumber);
    if (!widget || !widget->canvas || !widget->canvas->Drawn()) continue;
    ++contributing;
    const QImage& picture = widget->canvas->Picture();
    const QPoint at = widget->widget->pos();
    for (PixelRun run :
         OpaqueRuns(reinterpret_cast<const std::uint32_t*>(picture.constBits()), picture.width(),
                    picture.height(), static_cast<int>(picture.bytesPerLine() / 4), keyRgb)) {
      run.x += at.x();
      run.y += at.y();
      runs.push_back(run);
    }
  }
  // One canvas gives its runs in row order already; several may overlap.
  return contributing > 1 ? MergedRuns(std::move(runs)) : runs;
}

void QtToolkit::ApplyShape(WindowEntry& window, const std::vector<PixelRun>& runs,
                           std::uint32_t frame) {
  // The shape is set on the X window itself: Qt's own mask cannot be empty
  // (an empty region lifts it), and an all-key picture must vanish entirely.
  auto* x11 = app_->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  std::vector<xcb_rectangle_t> rects;
  rects.reserve(runs.size());
  for (const PixelRun& run : runs)
    rects.push_back({static_cast<std::int16_t>(run.x), static_cast<std::int16_t>(run.y),
                     static_cast<std::uint16_t>(run.width), 1});
  // One-row runs in row order are what the server calls banded and handles cheapest.
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                       XCB_CLIP_ORDERING_YX_BANDED, static_cast<xcb_window_t>(window.widget->winId()),
                       0, 0, static_cast<std::uint32_t>(rects.size()), rects.data());
  // A window manager that frames the window copies its shape onto the frame,
  // and only once it has read of the change, in its own time: until then the
  // screen shows what both shapes let through, the new line cut to the last
  // one's outline. The copy made here, with the same requests, leaves it
  // nothing to change.
  if (frame != 0)
    xcb_shape_combine(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_BOUNDING,
                      frame, 0, 0, static_cast<xcb_window_t>(window.widget->winId()));
  xcb_flush(connection);
  window.shape = runs;
}

std::uint32_t QtToolkit::BareFrame(const WindowEntry& window) {
  auto* x11 = app_->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !window.widget->internalWinId()) return 0;
  xcb_connection_t* connection = x11->connection();
  const auto self = static_cast<xcb_window_t>(window.widget->internalWinId());
  const auto treeCookie = xcb_query_tree(connection, self);
  const auto placeCookie = xcb_get_geometry(connection, self);
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(connection, treeCookie, nullptr), &std::free);
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> place(
      xcb_get_geometry_reply(connection, placeCookie, nullptr), &std::free);
  if (!tree || !place || tree->parent == tree->root || tree->parent == XCB_NONE) return 0;
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> frame(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, tree->parent), nullptr),
      &std::free);
  // A frame with borders, a title or room for shadows has its own shape to
  // keep; only one that is the window alone may take the window's.
  const bool bare = frame && place->x == 0 && place->y == 0 && place->border_width == 0 &&
                    frame->border_width == 0 && frame->width == place->width &&
                    frame->height == place->height;
  return bare ? tree->parent : 0;
}

void QtToolkit::UpdateShape(int number) {
  WindowEntry* entry = FindWindow(number);
  if (!entry || !entry->colourKey) return;
  ApplyShape(*entry, KeyedRuns(*entry), BareFrame(*entry));
}

bool QtToolkit::AddWidget(int number, WidgetKind kind, QWidget* widget, QtCanvas* canvas,
                          bool keyboard) {
  const int window = windowOrder_.back();
  WidgetEntry entry;
  entry.window = window;
  entry.kind = kind;
  entry.widget = widget;
  entry.canvas = canvas;
  entry.keyboard = keyboard;
  widgets_[number] = entry;
  windows_[window].widgets.push_back(number);
  widget->show();
  return true;
}

bool QtToolkit::CreateCanvas(int number, int x, int y, int width, int height, bool keyboard) {
  if (windowOrder_.empty() || FindWidget(number)) return false;
  QWidget* parent = windows_[windowOrder_.back()].widget;
  auto* canvas = new QtCanvas(parent, width, height);
  canvas->move(x, y);
  canvas->setFocusPolicy(keyboard ? Qt::ClickFocus : Qt::NoFocus);
  // Canvases made earlier stay in front.
  canvas->lower();
  return AddWidget(number, WidgetKind::Canvas, canvas, canvas, keyboard);
}

bool QtToolkit::CreateLabel(int number, int x, int y, int width, int height, const Text& text) {
  if (windowOrder_.empty() || FindWidget(number)) return false;
  auto* label = new QLabel(ToQString(text), windows_[windowOrder_.back()].widget);
  label->setGeometry(x, y, width, height);
  return AddWidget(number, WidgetKind::Label, label, nullptr, false);
}

bool QtToolkit::CreateTextField(int number, int x, int y, int width, int height,
                                const Text& text) {
  if (windowOrder_.empty() || FindWidget(number)) return false;
  const int window = windowOrder_.back();
  auto* field = new QLineEdit(ToQString(text), windows_[window].widget);
  field->setGeometry(x, y, width, height);
  QObject::connect(field, &QLineEdit::returnPressed, [this, number, window] {
    Event event;
    event.kind = EventKind::KeyDown;
    event.window = window;
    event.widget = number;
    event.keyCode = 13;  // Return, as VirtualKeyCode numbers it
    Push(event);
  });
  return AddWidget(number, WidgetKind::TextField, field, nullptr, false);
}

bool QtToolkit::CreateButton(int number, int x, int y, int width, int height, const Text& text) {
  if (windowOrder_.empty() || FindWidget(number)) return false;
  const int window = windowOrder_.back();
  auto* button = new QPushButton(ToQString(text), windows_[window].widget);
  button->setGeometry(x, y, width, height);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, [this, number, window] {
    Event event;
    event.kind = EventKind::ButtonClick;
    event.window = window;
    event.widget = number;
    Push(event);
  });
  return AddWidget(number, WidgetKind::Button, button, nullptr, false);
}

Text QtToolkit::WidgetText(int number) {
  WidgetEntry* entry = FindWidget(number);
  if (!entry) return {};
  switch (entry->kind) {
    case WidgetKind::Label: return FromQString(static_cast<QLabel*>(entry->widget)->text());
    case WidgetKind::TextField:
      return FromQString(static_cast<QLineEdit*>(entry->widget)->text());
    case WidgetKind::Button:
      return FromQString(static_cast<QPushButton*>(entry->widget)->text());
    case WidgetKind::Canvas: return {};
  }
  return {};
}

void QtToolkit::SetWidgetText(int number, const Text& text) {
  WidgetEntry* entry = FindWidget(number);
  if (!entry) return;
  switch (entry->kind) {
    case WidgetKind::Label: static_cast<QLabel*>(entry->widget)->setText(ToQString(text)); break;
    case WidgetKind::TextField:
      static_cast<QLineEdit*>(entry->widget)->setText(ToQString(text));
      break;
    case WidgetKind::Button:
      static_cast<QPushButton*>(entry->widget)->setText(ToQString(text));
      break;
    case WidgetKind::Canvas: break;
  }
}

void QtToolkit::GiveFocus(int number) {
  if (WidgetEntry* entry = FindWidget(number)) entry->widget->setFocus(Qt::OtherFocusReason);
}

int QtToolkit::WidgetWidth(int number) {
  WidgetEntry* entry = FindWidget(number);
  return entry ? entry->widget->width() : 0;
}

int QtToolkit::WidgetHeight(int number) {
  WidgetEntry* entry = FindWidget(number);
  return entry ? entry->widget->height() : 0;
}

int QtToolkit::WidgetTop(int number) {
  WidgetEntry* entry = FindWidget(number);
  return entry ? entry->widget->y() : 0;
}

std::uintptr_t QtToolkit::WidgetNativeHandle(int number) {
  WidgetEntry* entry = FindWidget(number);
  if (!entry) return 0;
  if (entry->canvas) {
    entry->canvas->HostNative();
    // Shown above the other canvases so the picture is seen; input still
    // goes to the canvas made first, by the toolkit's own routing.
    entry->canvas->raise();
    // A video window covers its whole window's client area (the only caller
    // makes it so), and the canvases above it are never drawn: the window
    // needs no painting of its own, and its full-size backing store (8 MB at
    // 1920x1080) goes back.
    if (WindowEntry* window = FindWindow(entry->window);
        window && entry->widget->geometry() == window->widget->rect()) {
      window->widget->setUpdatesEnabled(false);
      if (QBackingStore* store = window->widget->backingStore()) store->resize(QSize(1, 1));
    }
  } else {
    entry->widget->setAttribute(Qt::WA_NativeWindow);
    entry->widget->setAttribute(Qt::WA_DontCreateNativeAncestors);
  }
  const auto handle = static_cast<std::uintptr_t>(entry->widget->winId());
  if (entry->canvas) KeepCoveredPixels(handle);
  return handle;
}

void QtToolkit::KeepCoveredPixels(std::uintptr_t window) {
  // The X server keeps the pixels of this window and of the windows inside it
  // (a video renderer's own) where other windows cover them. A colour-keyed
  // window over it that gives up pixels then shows the picture there at once,
  // not the last line's pixels until the renderer's next frame.
  auto* x11 = app_->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  const std::uint32_t value = XCB_BACKING_STORE_WHEN_MAPPED;
  xcb_change_window_attributes(x11->connection(), static_cast<xcb_window_t>(window),
                               XCB_CW_BACKING_STORE, &value);
  xcb_flush(x11->connection());
}

}  // namespace vokabino
