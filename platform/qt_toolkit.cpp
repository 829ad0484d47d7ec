// Start-up and release of the QtToolkit, and its queue of Events: the
// QApplication, the end signals, Qt's messages, the filters that feed the queue.
#include "platform/qt_toolkit.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <xcb/xcb.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace vokabino {

namespace {

// Signal handlers only write one byte here; the toolkit reads it on the GUI thread.
int gSignalPipe[2] = {-1, -1};

extern "C" void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(gSignalPipe[1], &byte, 1);
}

bool XDisplayReachable() {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const bool ok = connection && xcb_connection_has_error(connection) == 0;
  if (connection) xcb_disconnect(connection);
  return ok;
}

class EventFilter final : public QObject {
 public:
  explicit EventFilter(QtToolkit* toolkit) : toolkit_(toolkit) {}
  bool eventFilter(QObject* target, QEvent* event) override {
    return toolkit_->FilterEvent(target, event) || QObject::eventFilter(target, event);
  }

 private:
  QtToolkit* toolkit_;
};

// Another program can destroy one of our windows outright (a window manager
// falling back to destroying it, `xdotool windowclose`), and Qt carries on as
// if it were still there. Each destruction is handed to the toolkit, which
// takes it as that window's close box.
class DestroyWatch final : public QAbstractNativeEventFilter {
 public:
  explicit DestroyWatch(QtToolkit* toolkit) : toolkit_(toolkit) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    toolkit_->NativeWindowDestroyed(
        reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
    return false;
  }

 private:
  QtToolkit* toolkit_;
};

// Qt's own warnings and notes (a missing runtime folder, a font substituted,
// an X error about a window already gone) are no business of the user's; its
// critical and fatal messages still reach the terminal.
void KeepOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtCriticalMsg && type != QtFatalMsg) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

QtToolkit::QtToolkit() = default;

QtToolkit::~QtToolkit() { ReleaseAll(); }

bool QtToolkit::Initialise() {
  if (app_) return true;
  // mpv's window embedding and the shape masks need X11.
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // Qt aborts the process when it cannot reach the display; ask first.
  if (platform && std::string(platform) == "xcb" && !XDisplayReachable()) return false;
  static int argc = 1;
  static char name[] = "vokabino";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("VOKABINO_QT_LOG")) qInstallMessageHandler(KeepOnlyQtErrors);
  app_ = std::make_unique<QApplication>(argc, argv);
  // mpv refuses to start under a locale whose decimal point is not ".".
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFrenchTranslations();
  filter_ = std::make_unique<EventFilter>(this);
  app_->installEventFilter(filter_.get());
  destroyWatch_ = std::make_unique<DestroyWatch>(this);
  app_->installNativeEventFilter(destroyWatch_.get());

  if (gSignalPipe[0] < 0 && ::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  }
  if (gSignalPipe[0] >= 0) {
    signalNotifier_ = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] {
      char bytes[16];
      bool signalled = false;
      while (::read(gSignalPipe[0], bytes, sizeof bytes) > 0) signalled = true;
      if (!signalled) return;
      endRequested_ = true;
      // A requester open now is cancelled so that start-up can end.
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  return true;
}

bool QtToolkit::DisplayUsable() {
  const QScreen* screen = app_ ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return false;
  const QSize size = screen->size();
  const int depth = screen->depth();
  return size.width() > 0 && size.height() > 0 &&
         (depth == 15 || depth == 16 || depth == 24 || depth == 32);
}

void QtToolkit::StartTimer(int window, int timer, int ms) {
  WindowEntry* entry = FindWindow(window);
  if (!entry) return;
  auto* qtimer = new QTimer(entry->widget);  // goes with its window
  qtimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(qtimer, &QTimer::timeout, [this, window, timer] {
    // An expiry already waiting in the queue is not doubled while the loop is busy.
    for (const Event& e : queue_)
      if (e.kind == EventKind::Timer && e.window == window && e.timer == timer) return;
    Event event;
    event.kind = EventKind::Timer;
    event.window = window;
    event.timer = timer;
    Push(event);
  });
  qtimer->start(ms);
}

void QtToolkit::Push(const Event& event) {
  // Pointer movement is coalesced: only the newest position of a run matters.
  if (event.kind == EventKind::MouseMove && !queue_.empty() &&
      queue_.back().kind == EventKind::MouseMove && queue_.back().widget == event.widget) {
    queue_.back() = event;
    return;
  }
  queue_.push_back(event);
}

void QtToolkit::ProcessOneEvent() {
  if (!app_) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (queue_.empty()) return;
  const Event event = queue_.front();
  queue_.pop_front();
  Dispatch(event);
}

void QtToolkit::Dispatch(const Event& event) {
  std::map<int, EventHandler>* handlers = nullptr;
  int key = -1;
  switch (event.kind) {
    case EventKind::Timer:
      handlers = &timerHandlers_;
      key = event.window;
      break;
    case EventKind::Close:
      handlers = &closeHandlers_;
      key = event.window;
      break;
    default:
      handlers = &widgetHandlers_;
      key = event.widget;
      break;
  }
  auto it = handlers->find(key);
  if (it == handlers->end() || !it->second) return;
  // The handler may rebind or close its own window: call a copy.
  const EventHandler handler = it->second;
  handler(event);
}

void QtToolkit::BindTimers(int window, EventHandler handler) {
  timerHandlers_[window] = std::move(handler);
}

void QtToolkit::BindClose(int window, EventHandler handler) {
  closeHandlers_[window] = std::move(handler);
}

void QtToolkit::BindWidget(int widget, EventHandler handler) {
  widgetHandlers_[widget] = std::move(handler);
}

void QtToolkit::Wait(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int QtToolkit::ShowCursor() {
  // The X pointer is never hidden by this program; only the count is kept.
  return ++cursorCounter_;
}

bool QtToolkit::EndRequested() {
  // The signal notifier runs inside ProcessOneEvent (or a requester's own
  // loop); asking needs no event processing of its own.
  return endRequested_;
}

void QtToolkit::ReleaseAll() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
  drawingCanvas_ = nullptr;
  drawingWidget_ = -1;
  // Owned windows are deleted with their owners.
  std::vector<QWidget*> topLevel;
  for (auto& [number, entry] : windows_)
    if (entry.owner == kNoOwner) topLevel.push_back(entry.widget);
  windows_.clear();
  widgets_.clear();
  windowOrder_.clear();
  queue_.clear();
  timerHandlers_.clear();
  closeHandlers_.clear();
  widgetHandlers_.clear();
  for (QWidget* widget : topLevel) delete widget;
  fonts_.clear();
  images_.clear();
  scaledImages_.clear();
  signalNotifier_.reset();
  if (app_ && filter_) app_->removeEventFilter(filter_.get());
  filter_.reset();
  app_.reset();
}

}  // namespace vokabino
