// The Qt toolkit in a real X session (Xvfb with openbox): events, routing,
// colour keys, requesters.
#include "platform/qt_toolkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "tests/platform/x_session.h"

namespace vokabino {
namespace {

QtToolkit* gToolkit = nullptr;

struct QtEnvironment : ::testing::Environment {
  void SetUp() override {
    gToolkit = new QtToolkit;
    ASSERT_TRUE(gToolkit->Initialise()) << "no X display";
  }
  void TearDown() override {
    gToolkit->ReleaseAll();
    delete gToolkit;
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

struct QtToolkitTest : ::testing::Test {
  QtToolkit& tk = *gToolkit;
  std::vector<Event> seen;
  EventHandler Record() {
    return [this](const Event& e) { seen.push_back(e); };
  }
  void TearDown() override {
    for (int w : {10, 11, 12}) tk.CloseWindow(w);
    Pump(tk, std::chrono::milliseconds(50));
  }
  int Count(EventKind kind, int widget = -1) const {
    int n = 0;
    for (const Event& e : seen) n += e.kind == kind && (widget < 0 || e.widget == widget);
    return n;
  }
  // Every shown window is on screen (mapped and exposed), so that pointer and
  // keys sent now reach it.
  static bool ShownWindowsExposed() {
    for (QWindow* window : QGuiApplication::topLevelWindows())
      if (window->isVisible() && !window->isExposed()) return false;
    return true;
  }
  QRgb ScreenPixel(int x, int y) {
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
  }
};

TEST_F(QtToolkitTest, TimersArriveAsEventsOneHandledPerPass) {
  ASSERT_TRUE(tk.OpenWindow(10, 0, 0, 100, 100, "timers", kBorderless | kHidden, kNoOwner));
  tk.BindTimers(10, Record());
  tk.StartTimer(10, 1, 20);
  tk.StartTimer(10, 0, 20);
  tk.Wait(120);
  // Both timers are due; each pass hands over at most one event.
  std::size_t before = seen.size();
  for (int pass = 0; pass < 20; ++pass) {
    tk.ProcessOneEvent();
    EXPECT_LE(seen.size(), before + 1);
    before = seen.size();
  }
  Pump(tk, std::chrono::milliseconds(200));
  EXPECT_GT(Count(EventKind::Timer), 4);
  bool sawZero = false, sawOne = false;
  for (const Event& e : seen) {
    EXPECT_EQ(e.window, 10);
    sawZero |= e.timer == 0;
    sawOne |= e.timer == 1;
  }
  EXPECT_TRUE(sawZero && sawOne);
}

TEST_F(QtToolkitTest, PointerGoesToTheFrontCanvasEvenOverANativeOne) {
  ASSERT_TRUE(tk.OpenWindow(10, 100, 100, 300, 200, "", kBorderless, kNoOwner));
  ASSERT_TRUE(tk.CreateCanvas(20, 0, 0, 300, 200, true));   // front, like the input canvas
  ASSERT_TRUE(tk.CreateCanvas(21, 0, 0, 300, 200, false));  // behind, hosting a native window
  EXPECT_NE(tk.WidgetNativeHandle(21), 0u);
  tk.BindWidget(20, Record());
  tk.BindWidget(21, Record());
  ASSERT_TRUE(PumpUntil(tk, ShownWindowsExposed)) << "the window never came on screen";
  Pump(tk, std::chrono::milliseconds(300));
  // Warping the pointer in only enters; the next movement is the first one
  // reported, as entering, and the one after it is a move.
  // Qt merges movements that queue up, so the toolkit is pumped between them.
  for (const char* command : {"xdotool mousemove 150 150", "xdotool mousemove 160 170",
                              "xdotool mousemove 165 175", "xdotool click 1"}) {
    RunCommand(command);
    Pump(tk, std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(PumpUntil(tk, [&] { return Count(EventKind::LeftClick) > 0; }));
  EXPECT_EQ(Count(EventKind::LeftClick, 21), 0);
  EXPECT_EQ(Count(EventKind::MouseEnter, 20), 1);
  ASSERT_GE(Count(EventKind::MouseMove, 20), 1);
  const Event& click = seen.back();
  EXPECT_EQ(click.widget, 20);
  EXPECT_EQ(click.x, 65);
  EXPECT_EQ(click.y, 75);
  // The click gave the keyboard canvas the focus: keys reach it, auto-repeat or not.
  RunCommand("xdotool key space key a");
  ASSERT_TRUE(PumpUntil(tk, [&] { return Count(EventKind::KeyDown, 20) >= 2; }));
  std::vector<int> codes;
  for (const Event& e : seen)
    if (e.kind == EventKind::KeyDown) codes.push_back(e.keyCode);
  EXPECT_EQ(codes, (std::vector<int>{32, 65}));
}

TEST_F(QtToolkitTest, ColourKeyedWindowIsSeeThroughAndClickThroughAtKeyPixels) {
  ASSERT_TRUE(tk.OpenWindow(10, 0, 0, 400, 300, "", kBorderless, kNoOwner));
  ASSERT_TRUE(tk.CreateCanvas(20, 0, 0, 400, 300, true));
  tk.BindWidget(20, Record());
  ASSERT_TRUE(tk.BeginDrawing(20));
  tk.FillBox(0, 0, 400, 300, Rgb{200, 0, 0});
  tk.EndDrawing();
  ASSERT_TRUE(tk.OpenWindow(11, 50, 50, 200, 100, "", kBorderless | kHidden, 10));
  tk.SetColourKey(11, kKeyColour);
  ASSERT_TRUE(tk.CreateCanvas(21, 0, 0, 200, 100, false));
  tk.BindWidget(21, Record());
  ASSERT_TRUE(tk.BeginDrawing(21));
  tk.FillBox(0, 0, 200, 100, kKeyColour);
  tk.FillBox(0, 0, 100, 100, Rgb{255, 255, 255});
  tk.EndDrawing();
  tk.ShowWindow(11);
  ASSERT_TRUE(PumpUntil(tk, ShownWindowsExposed)) << "the windows never came on screen";
  Pump(tk, std::chrono::milliseconds(400));
  EXPECT_TRUE(tk.WindowVisible(11));
  EXPECT_EQ(tk.WindowTop(11), 50);
  EXPECT_EQ(ScreenPixel(100, 100) & 0xFFFFFF, 0xFFFFFFu);  // opaque part
  EXPECT_EQ(ScreenPixel(200, 100) & 0xFFFFFF, 0xC80000u);  // key pixels show what is below
  EXPECT_EQ(ScreenPixel(20, 20) & 0xFFFFFF, 0xC80000u);
  RunCommand("xdotool mousemove 200 100 click 1");
  ASSERT_TRUE(PumpUntil(tk, [&] { return Count(EventKind::LeftClick) >= 1; }));
  EXPECT_EQ(Count(EventKind::LeftClick, 20), 1);
  RunCommand("xdotool mousemove 80 100 click 1");
  ASSERT_TRUE(PumpUntil(tk, [&] { return Count(EventKind::LeftClick) >= 2; }));
  EXPECT_EQ(Count(EventKind::LeftClick, 21), 1);
  EXPECT_EQ(seen.back().x, 30);
  // All key colour: nothing of the window is left to see.
  ASSERT_TRUE(tk.BeginDrawing(21));
  tk.FillBox(0, 0, 200, 100, kKeyColour);
  tk.EndDrawing();
  Pump(tk, std::chrono::milliseconds(300));
  EXPECT_EQ(ScreenPixel(100, 100) & 0xFFFFFF, 0xC80000u);
}

// The window manager of this session: openbox, started by with_x.sh beside
// this test; 0 when there is none.
pid_t SessionWindowManager() {
  const std::string parent = std::to_string(getppid());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state, ppid;
    if (stat >> pid >> name >> state >> ppid && name == "(openbox)" && ppid == parent)
      return static_cast<pid_t>(std::stoi(pid));
  }
  return 0;
}

// The window manager copies an owned window's shape onto its frame only when
// it gets round to it. A new line must show whole before then: with the
// manager stopped, the pixels the new shape adds show the new picture, and
// those it gives up show the window below, as soon as drawing ends (no event
// handled in between).
TEST_F(QtToolkitTest, ColourKeyedWindowShowsANewShapeWholeBeforeTheWindowManagerActs) {
  ASSERT_TRUE(tk.OpenWindow(10, 0, 0, 400, 300, "", kBorderless, kNoOwner));
  // Below, a native window painted red by hand, as a video renderer paints its
  // own: only the X server can show it again where the shape gives pixels up.
  ASSERT_TRUE(tk.CreateCanvas(20, 0, 0, 400, 300, true));
  const auto below = static_cast<xcb_window_t>(tk.WidgetNativeHandle(20));
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_TRUE(x11 && x11->connection());
  xcb_connection_t* connection = x11->connection();
  const xcb_gcontext_t red = xcb_generate_id(connection);
  const std::uint32_t redPixel = 0xC80000;  // a 24-bit true-colour screen
  xcb_create_gc(connection, red, below, XCB_GC_FOREGROUND, &redPixel);
  const auto paintRed = [&] {
    const xcb_rectangle_t all{0, 0, 400, 300};
    xcb_poly_fill_rectangle(connection, below, red, 1, &all);
    xcb_flush(connection);
  };
  ASSERT_TRUE(tk.OpenWindow(11, 50, 50, 200, 100, "", kBorderless | kHidden, 10));
  tk.SetColourKey(11, kKeyColour);
  ASSERT_TRUE(tk.CreateCanvas(21, 0, 0, 200, 100, false));
  const auto drawWhiteHalf = [&](int left) {
    ASSERT_TRUE(tk.BeginDrawing(21));
    tk.FillBox(0, 0, 200, 100, kKeyColour);
    tk.FillBox(left, 0, 100, 100, Rgb{255, 255, 255});
    tk.EndDrawing();
  };
  drawWhiteHalf(0);
  tk.ShowWindow(11);
  ASSERT_TRUE(PumpUntil(tk, ShownWindowsExposed)) << "the windows never came on screen";
  paintRed();
  ASSERT_TRUE(PumpUntil(tk, [&] { return (ScreenPixel(300, 200) & 0xFFFFFF) == 0xC80000u; }))
      << "the window below never showed red";
  ASSERT_TRUE(PumpUntil(tk, [&] { return (ScreenPixel(100, 100) & 0xFFFFFF) == 0xFFFFFFu; }))
      << "the keyed window's left half never showed white";
  // The manager framed the window and copied its first shape; what it does
  // after that waits until it runs again.
  Pump(tk, std::chrono::milliseconds(300));
  const pid_t manager = SessionWindowManager();
  ASSERT_NE(manager, 0) << "no openbox beside this test: run it through with_x.sh";
  ASSERT_EQ(kill(manager, SIGSTOP), 0);
  drawWhiteHalf(100);
  const QRgb added = ScreenPixel(200, 100);
  const QRgb givenUp = ScreenPixel(100, 100);
  kill(manager, SIGCONT);
  EXPECT_EQ(added & 0xFFFFFF, 0xFFFFFFu) << "a pixel the new shape adds";
  EXPECT_EQ(givenUp & 0xFFFFFF, 0xC80000u) << "a pixel the new shape gives up";
  xcb_free_gc(connection, red);
}

TEST_F(QtToolkitTest, ClosingAWindowRaisesOnlyItsCloseEvent) {
  ASSERT_TRUE(tk.OpenWindow(10, 0, 0, 200, 100, "Fenetre", kTitleBar | kCentred, kNoOwner));
  tk.BindClose(10, Record());
  // The window manager's close (alt+F4 under openbox) sends the close request.
  ASSERT_TRUE(ActivateWindow(tk, "^Fenetre$"))
      << "the window 'Fenetre' never became active; " << WindowsNamed("^Fenetre$");
  RunCommand("xdotool key alt+F4");
  ASSERT_TRUE(PumpUntil(tk, [&] { return Count(EventKind::Close) == 1; }))
      << "waited for the close event after alt+F4";
  Pump(tk, std::chrono::milliseconds(100));
  EXPECT_TRUE(tk.WindowVisible(10));
  EXPECT_EQ(seen.back().window, 10);
}

TEST_F(QtToolkitTest, MessageBoxAndRequesterAreModalAndAnswerable) {
  const std::string dir = ::testing::TempDir();
  RunInBackground("xdotool search --sync --name '^Avis$' sleep 0.3 key Return");
  tk.MessageBox("Avis", "Texte \xE9t\xE9");  // returns once OK is pressed

  // A file that does not exist, in a folder that does, is accepted. Return
  // may first close the name completer's popup, so it is pressed until the
  // requester is gone.
  const std::string path = (dir.back() == '/' ? dir : dir + "/") + "absent-clip.mp4";
  RunInBackground("xdotool search --sync --name '^Choisir$' sleep 0.5 type --delay 5 '" + path +
                  "'; for i in 1 2 3; do sleep 0.5; xdotool search --name '^Choisir$' || break; "
                  "xdotool key Return; done");
  EXPECT_EQ(tk.OpenFileRequester("Choisir", "", "Avi|*.avi;*.mpg;*.mp4|All Files|*.*", 0), path);
  Pump(tk, std::chrono::milliseconds(1700));

  RunInBackground("xdotool search --sync --name '^Choisir$' sleep 0.5 key Escape");
  EXPECT_EQ(tk.OpenFileRequester("Choisir", "", "Sous-titre|*.srt", 0), "");
}

// What the requester shows, read from inside its modal loop, then cancelled.
struct RequesterSeen {
  QStringList labels;
  QString folder;
};

TEST_F(QtToolkitTest, RequesterSpeaksFrenchAndOpensInTheFolderAskedFor) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "films";
  std::filesystem::create_directories(folder);
  auto seen = std::make_shared<RequesterSeen>();
  QTimer poll;
  int tries = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (++tries > 200) poll.stop();
      return;
    }
    poll.stop();
    for (const QLabel* label : dialog->findChildren<QLabel*>()) seen->labels << label->text();
    seen->folder = dialog->directory().absolutePath();
    dialog->reject();
  });
  poll.start(50);
  EXPECT_EQ(tk.OpenFileRequester("Choisir", folder.string(), "Sous-titre|*.srt", 0), "");
  EXPECT_EQ(seen->folder.toStdString(), folder.string());
  const QString labels = seen->labels.join(" | ");
  EXPECT_TRUE(labels.contains("Chercher dans")) << labels.toStdString();
  EXPECT_TRUE(labels.contains("Nom de fichier")) << labels.toStdString();
  EXPECT_FALSE(labels.contains("Look in")) << labels.toStdString();
}

// The desktop's videos folder, else home; Qt reads the user-dirs file anew.
TEST_F(QtToolkitTest, UserVideosFolderIsTheDesktopsOrHome) {
  namespace fs = std::filesystem;
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const fs::path home = fs::path(::testing::TempDir()) / "home-of-a-learner";
  fs::remove_all(home);
  fs::create_directories(home / ".config");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

  EXPECT_EQ(tk.UserVideosFolder(), home.string()) << "no videos folder: home";
  fs::create_directories(home / "Videos");
  EXPECT_EQ(tk.UserVideosFolder(), (home / "Videos").string());
  fs::create_directories(home / "Films");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Films\"\n";
  EXPECT_EQ(tk.UserVideosFolder(), (home / "Films").string());

  setenv("HOME", oldHome.c_str(), 1);
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  fs::remove_all(home);
}

TEST_F(QtToolkitTest, ReturnInATextFieldIsItsOnlyKeyReported) {
  ASSERT_TRUE(tk.OpenWindow(10, 100, 100, 300, 60, "Champ", kTitleBar, kNoOwner));
  ASSERT_TRUE(tk.CreateTextField(11, 10, 10, 280, 30, ""));
  tk.BindWidget(11, Record());
  ASSERT_TRUE(ActivateWindow(tk, "^Champ$"))
      << "the window 'Champ' never became active; " << WindowsNamed("^Champ$");
  tk.GiveFocus(11);
  Pump(tk, std::chrono::milliseconds(200));
  RunCommand("xdotool type --delay 20 'abc' && xdotool key Return");
  ASSERT_TRUE(PumpUntil(tk, [&] { return Count(EventKind::KeyDown, 11) == 1; }))
      << "waited for Return in the field";
  Pump(tk, std::chrono::milliseconds(100));
  EXPECT_EQ(Count(EventKind::KeyDown, 11), 1);
  EXPECT_EQ(seen.back().keyCode, 13);
  EXPECT_EQ(seen.back().window, 10);
  EXPECT_EQ(tk.WidgetText(11), "abc");
}

TEST_F(QtToolkitTest, TextMetricsFollowTheScreenDpi) {
  ASSERT_TRUE(tk.LoadFont(6, "Arial", 24, true, true));
  tk.SelectFont(6);
  // Liberation Sans Bold (metric twin of the face asked for) at 32 pixels.
  EXPECT_EQ(tk.TextHeight("Hello"), 36);
  EXPECT_EQ(tk.TextHeight(""), 0);
  EXPECT_EQ(tk.TextWidth(""), 0);
  EXPECT_GT(tk.TextWidth("Hello world"), tk.TextWidth("Hello"));
}

// Outlined text on the key colour: every pixel is the key itself or a grey
// between the black outline and the white text, so nothing mixes white with
// green; the glyphs' edge pixels touch no key pixel; and all of it lies within
// the measured extent widened by the outline and one pixel of overhang, the
// room the overlay keeps free at the band's edges.
TEST_F(QtToolkitTest, OutlinedTextBlendsWithItsOutlineNeverWithTheKeyColour) {
  struct Case {
    int slot, points, outline, x, y;
    Text text;
    int top, bottom;  // the rows to look at, clear of the other texts
  };
  const Case cases[] = {
      {6, 24, 2, 20, 20, "Quelle journ\xE9" "e ! \xABWj\xBB fi, 7%", 0, 80},
      {0, 12, 1, 20, 100, "jeudi, fjord: Wavy \xE0 l'\x9Cil", 85, 140},
  };
  ASSERT_TRUE(tk.OpenWindow(10, 0, 0, 900, 200, "", kBorderless, kNoOwner));
  ASSERT_TRUE(tk.CreateCanvas(20, 0, 0, 900, 200, false));
  ASSERT_TRUE(tk.BeginDrawing(20));
  tk.FillBox(0, 0, 900, 200, kKeyColour);
  for (const Case& c : cases) {
    ASSERT_TRUE(tk.LoadFont(c.slot, "Arial", c.points, true, true));
    tk.SelectFont(c.slot);
    tk.DrawOutlinedText(c.x, c.y, c.text, Rgb{255, 255, 255}, Rgb{0, 0, 0}, c.outline);
  }
  tk.SelectFont(6);
  tk.DrawText(20, 150, "Plain text", Rgb{255, 255, 255});  // without outline, for contrast
  tk.EndDrawing();
  Pump(tk, std::chrono::milliseconds(400));
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 900, 200).toImage();
  auto isKey = [&](int x, int y) { return (shot.pixel(x, y) & 0xFFFFFF) == 0x00FF00u; };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    tk.SelectFont(c.slot);
    const QRect room(c.x - c.outline - 1, c.y - c.outline - 1,
                     tk.TextWidth(c.text) + 2 * c.outline + 2,
                     tk.TextHeight(c.text) + 2 * c.outline + 2);
    int white = 0, black = 0, mixed = 0, outside = 0, bare = 0;
    for (int y = c.top; y < c.bottom; ++y) {
      for (int x = 0; x < 900; ++x) {
        if (isKey(x, y)) continue;
        const QRgb p = shot.pixel(x, y);
        outside += !room.contains(x, y);
        mixed += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        white += (p & 0xFFFFFF) == 0xFFFFFFu;
        black += (p & 0xFFFFFF) == 0u;
        if (qRed(p) == 0) continue;  // outline alone
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) bare += isKey(x + dx, y + dy);
      }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 100);
    EXPECT_EQ(mixed, 0) << "pixels mixing text or outline with the key colour";
    EXPECT_EQ(bare, 0) << "glyph pixels next to the key colour";
    EXPECT_EQ(outside, 0) << "pixels beyond the measured extent and outline";
  }
  int fringe = 0;
  for (int y = 145; y < 200; ++y)
    for (int x = 0; x < 900; ++x) {
      const QRgb p = shot.pixel(x, y);
      fringe += !isKey(x, y) && qGreen(p) > qRed(p);
    }
  EXPECT_GT(fringe, 20) << "plain text was expected to show the green-tinted rim";
}

}  // namespace
}  // namespace vokabino
