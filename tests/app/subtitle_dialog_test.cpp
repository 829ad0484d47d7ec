/*
 * Tests the subtitle dialog against the fake toolkit and scripted player. Each test starts from a
 * fixture that attaches both doubles to a ProgramState, initialises it, marks a video as open at a
 * fixed path, gives the test its own temporary folder and opens the dialog. Clicks and key presses
 * are queued and then dispatched one at a time, so the dialog's bound handlers run before the
 * helper returns. exitProcess throws instead of leaving, so a test can see the program end and
 * then keep checking. The tests cover the widget layout, the browse requester, paths refused with
 * a message, confirming into playback, and cancelling or closing to end the program.
 */
#include "app/subtitle_dialog.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "program/window_numbers.h"
#include "tests/doubles/fake_toolkit.h"
#include "tests/doubles/scripted_player.h"

namespace vokabino {
namespace {

// Carries the status given to exitProcess out of the code under test, where EndsTheProgram catches
// it.
struct ProgramEnded {
  int status;
};

struct DialogFixture : ::testing::Test {
  std::vector<std::string> log;
  FakeToolkit toolkit{&log};
  ScriptedPlayer player{&log};
  ProgramState state;
  // A folder named after the current test, under the test framework's temporary directory;
  // TearDown removes it so the fifo, the self-link and the locked file never reach another test.
  std::filesystem::path dir;

  void TearDown() override { std::filesystem::remove_all(dir); }
  // The toolkit and player are attached before InitialiseState and OpenSubtitleDialog run. The
  // browse tests depend on videoPath, because the requester starts in that video's folder.
  void SetUp() override {
    state.toolkit = &toolkit;
    state.player = &player;
    state.exitProcess = [](int status) { throw ProgramEnded{status}; };
    InitialiseState(state);
    state.video = 1;
    state.videoPath = "/films/Paris/film.mp4";
    dir = std::filesystem::path(::testing::TempDir()) /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Emptied before it is created again, so files left by a run that crashed do not change what a
    // test finds.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    OpenSubtitleDialog(state);
  }
  // ProcessOneEvent takes the front of the queue, so this dispatches the click itself only when
  // nothing else was queued before it. A ButtonClick reaches the handler bound to its widget
  // number.
  void Click(int button) {
    Event e;
    e.kind = EventKind::ButtonClick;
    e.window = kSubtitleDialog;
    e.widget = button;
    toolkit.Deliver(e);
    toolkit.ProcessOneEvent();
  }
  // Sends a KeyDown to the path field. Because it is neither a Timer nor a Close event, it is
  // dispatched by widget number, just like a click.
  void PressKeyInPathField(int keyCode) {
    Event e;
    e.kind = EventKind::KeyDown;
    e.window = kSubtitleDialog;
    e.widget = kDialogPathField;
    e.keyCode = keyCode;
    toolkit.Deliver(e);
    toolkit.ProcessOneEvent();
  }
  // True only when exitProcess ran with status 0. A nonzero status or a plain return gives false,
  // and any other exception passes through.
  bool EndsTheProgram(const std::function<void()>& action) {
    try {
      action();
    } catch (const ProgramEnded& ended) {
      return ended.status == 0;
    }
    return false;
  }
};

// The numbers 11 to 15 are checked as they stand. Each widget must also belong to the dialog,
// because the fake attaches a new widget to the window opened most recently.
TEST_F(DialogFixture, OpensWithItsWidgetsOnTheGrid) {
  ASSERT_TRUE(toolkit.windows.count(kSubtitleDialog));
  const FakeWindow& w = toolkit.windows[kSubtitleDialog];
  EXPECT_EQ(w.title, "S\xE9lection des sous-titres");
  EXPECT_EQ(w.width, 440);
  EXPECT_EQ(w.height, 120);
  EXPECT_EQ(w.style, kTitleBar | kCentred);
  struct Expected {
    int number;
    FakeWidgetKind kind;
    int x, y, width, height;
    Text text;
  };
  const Expected widgets[] = {
      {11, FakeWidgetKind::Label, 10, 10, 380, 30, "Sous-titre Anglais"},
      {12, FakeWidgetKind::TextField, 10, 40, 380, 30, ""},
      {13, FakeWidgetKind::Button, 400, 40, 30, 30, "..."},
      {14, FakeWidgetKind::Button, 10, 80, 140, 30, "Valider"},
      {15, FakeWidgetKind::Button, 160, 80, 140, 30, "Annuler"},
  };
  for (const Expected& e : widgets) {
    SCOPED_TRACE(e.number);
    ASSERT_TRUE(toolkit.widgets.count(e.number));
    const FakeWidget& got = toolkit.widgets[e.number];
    EXPECT_EQ(got.kind, e.kind);
    EXPECT_EQ(std::tie(got.x, got.y, got.width, got.height),
              std::tie(e.x, e.y, e.width, e.height));
    EXPECT_EQ(got.text, e.text);
    EXPECT_EQ(got.window, kSubtitleDialog);
  }
}

// The first scripted answer is empty, which means cancelled, so the typed path must survive. The
// second answer replaces the path. Both requesters must start in the video's folder, with its
// trailing slash.
TEST_F(DialogFixture, BrowseStartsInTheVideosFolderAndKeepsATypedPathWhenCancelled) {
  toolkit.SetWidgetText(kDialogPathField, "/typed/by/hand.srt");
  toolkit.requesterAnswers = {"", "/chosen/film.srt"};
  Click(kDialogBrowseButton);
  EXPECT_EQ(toolkit.WidgetText(kDialogPathField), "/typed/by/hand.srt");
  Click(kDialogBrowseButton);
  EXPECT_EQ(toolkit.WidgetText(kDialogPathField), "/chosen/film.srt");
  ASSERT_EQ(toolkit.requesters.size(), 2u);
  for (const FakeRequester& r : toolkit.requesters) {
    EXPECT_EQ(r.title, "Veuillez choisir le sous-titre en Anglais");
    EXPECT_EQ(r.initialPath, "/films/Paris/");  // the video's folder, not the field's text
    EXPECT_EQ(r.pattern, "Sous-titre|*.srt");
    EXPECT_EQ(r.index, 0);
  }
}

// With the video at the root, the folder is "/" and not an empty string.
TEST_F(DialogFixture, BrowseForAVideoAtTheRootStartsAtTheRoot) {
  state.videoPath = "/film.mp4";
  Click(kDialogBrowseButton);
  ASSERT_EQ(toolkit.requesters.size(), 1u);
  EXPECT_EQ(toolkit.requesters[0].initialPath, "/");
}

// An empty field, a path that cannot be read, or a file with no line to show:
// a message, and the dialog stays as it was.
TEST_F(DialogFixture, RefusedPathsWarnAndKeepTheDialog) {
  const auto locked = dir / "locked.srt";
  std::ofstream(locked) << "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const auto pipe = dir / "pipe.srt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto loop = dir / "loop.srt";
  // A link whose target is itself, so opening it can never reach a file.
  std::filesystem::create_symlink(loop, loop);
  // Other formats and plain text, renamed: readable, but not one cue in them.
  const std::pair<const char*, const char*> noCue[] = {
      {"empty.srt", ""},
      {"blank.srt", "\r\n  \r\n\t\r\n"},
      {"notes.srt", "Dear diary,\r\nnothing happened today.\r\n"},
      {"webvtt.srt", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nHello there\n"},
      {"ass.srt",
       "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Text\n"
       "Dialogue: 0,0:00:01.00,0:00:02.00,Hello there\n"},
      {"numbers.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\n"},
  };
  // These files are all readable, so any refusal comes from their contents and not from opening
  // them.
  for (const auto& [name, content] : noCue) std::ofstream(dir / name) << content;
  const Text unreadable = "Impossible de lire ce fichier de sous-titres.";
  const Text noLine = "Ce fichier ne contient aucun sous-titre lisible.";
  struct Case {
    const char* name;
    Text path;
    Text message;
  };
  std::vector<Case> cases = {
      {"an empty field", "", "Vous n'avez choisi aucun sous-titre..."},
      {"a missing file", (dir / "missing.srt").string(), unreadable},
      {"a folder", dir.string(), unreadable},
      {"spaces only", "   ", unreadable},
      {"a pipe", pipe.string(), unreadable},
      {"a link to itself", loop.string(), unreadable},
      {"a path through a file", (dir / "notes.srt" / "film.srt").string(), unreadable},
      {"an empty file", (dir / "empty.srt").string(), noLine},
      {"blank lines only", (dir / "blank.srt").string(), noLine},
      {"plain text", (dir / "notes.srt").string(), noLine},
      {"WebVTT renamed", (dir / "webvtt.srt").string(), noLine},
      {"ASS renamed", (dir / "ass.srt").string(), noLine},
      {"numbers with no text", (dir / "numbers.srt").string(), noLine},
  };
  // The same checks apply to every refusal: exactly one "Sous-titre" message, the dialog still
  // open with its path unchanged, no playback window, and no cues loaded.
  const auto refusedWith = [&](const Text& path, const Text& message) {
    toolkit.messageBoxes.clear();
    toolkit.SetWidgetText(kDialogPathField, path);
    Click(kDialogConfirmButton);
    ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
    EXPECT_EQ(toolkit.messageBoxes[0], (std::pair<Text, Text>{"Sous-titre", message}));
    EXPECT_TRUE(toolkit.windows.count(kSubtitleDialog));
    EXPECT_FALSE(toolkit.windows.count(kPlaybackWindow));
    EXPECT_EQ(toolkit.WidgetText(kDialogPathField), path);
    EXPECT_TRUE(state.cues.cues.empty());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refusedWith(c.path, c.message);
  }
  // Permissions do not bind the superuser, as the suite usually runs: the
  // "no permission" case then runs in a child that has given root up, its
  // supplementary groups too (root's group owns the folder, whose group may
  // not enter it: a child kept in that group would be refused by the folder,
  // not by the file). Others may enter the folder; only the file refuses.
  EXPECT_EXIT(
      {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all |
                                              std::filesystem::perms::others_exec);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
          std::_Exit(2);
        refusedWith(locked.string(), unreadable);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "")
      << "a file with no read permission";
  // Mended by hand, the same dialog goes on.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  // The locked file holds one cue with text, so once it is readable, confirming loads exactly one
  // cue and replaces the dialog with the playback window.
  toolkit.SetWidgetText(kDialogPathField, locked.string());
  Click(kDialogConfirmButton);
  EXPECT_EQ(state.cues.cues.size(), 1u);
  EXPECT_FALSE(toolkit.windows.count(kSubtitleDialog));
  EXPECT_TRUE(toolkit.windows.count(kPlaybackWindow));
}

// A plain letter is left to the field and shows nothing. Return on the empty field brings the
// empty-field message, which shows that it goes through the same check as the confirm button.
TEST_F(DialogFixture, ReturnInThePathFieldConfirms) {
  PressKeyInPathField('A');  // typing is the field's own business
  EXPECT_TRUE(toolkit.messageBoxes.empty());
  PressKeyInPathField(kReturnKey);
  ASSERT_EQ(toolkit.messageBoxes.size(), 1u);
  EXPECT_EQ(toolkit.messageBoxes[0].second, "Vous n'avez choisi aucun sous-titre...");

  const auto srt = dir / "film.srt";
  std::ofstream(srt) << "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n";
  toolkit.SetWidgetText(kDialogPathField, srt.string());
  PressKeyInPathField(kReturnKey);
  EXPECT_EQ(state.cues.cues.size(), 1u);
  EXPECT_FALSE(toolkit.windows.count(kSubtitleDialog));
  EXPECT_TRUE(toolkit.windows.count(kPlaybackWindow));
}

TEST_F(DialogFixture, ConfirmLoadsAReadableFileThenBuildsThePlayer) {
  const auto srt = dir / "film.srt";
  std::ofstream(srt) << "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n\r\n"
                        "2\r\n00:00:03,000 --> 00:00:04,000\r\nworld\r\n";
  // Any name will do, and one cue with text among empty ones is enough.
  const auto named = dir / "film.txt";
  std::ofstream(named) << "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
                          "2\r\n00:00:03,000 --> 00:00:04,000\r\nHi\r\n";
  struct Case {
    const char* name;
    Text path;
    std::size_t cues;
  };
  const Case cases[] = {
      {"a real file", srt.string(), 2},
      {"another name, an empty cue among them", named.string(), 2},
  };
  // Each case builds its own toolkit, player and state, so the fixture's dialog stays untouched
  // and the last line can check that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeToolkit tk;
    ScriptedPlayer pl;
    ProgramState st;
    st.toolkit = &tk;
    st.player = &pl;
    InitialiseState(st);
    st.video = 1;
    OpenSubtitleDialog(st);
    tk.SetWidgetText(kDialogPathField, c.path);
    Event click;
    // No window is set on this event, and it still works, because ButtonClick handlers are looked
    // up by widget number alone.
    click.kind = EventKind::ButtonClick;
    click.widget = kDialogConfirmButton;
    tk.Deliver(click);
    tk.ProcessOneEvent();
    EXPECT_TRUE(tk.messageBoxes.empty());
    EXPECT_EQ(st.cues.cues.size(), c.cues);
    EXPECT_FALSE(tk.windows.count(kSubtitleDialog));
    EXPECT_TRUE(tk.windows.count(kPlaybackWindow));
    // Confirming must also start the video.
    EXPECT_EQ(pl.state, ScriptedPlayer::State::Playing);
  }
  EXPECT_EQ(state.cues.cues.size(), 0u);  // the fixture's own dialog was not used
}

TEST_F(DialogFixture, CancelAndCloseBoxEndTheProgram) {
  EXPECT_TRUE(EndsTheProgram([&] { Click(kDialogCancelButton); }));
  // Ending after Cancel releases the player exactly once.
  EXPECT_EQ(player.releaseCount, 1);
  // A fresh dialog for the close box.
  OpenSubtitleDialog(state);
  // Close events are looked up by window number, so the event must name the dialog.
  Event close;
  close.kind = EventKind::Close;
  close.window = kSubtitleDialog;
  toolkit.Deliver(close);
  EXPECT_TRUE(EndsTheProgram([&] { toolkit.ProcessOneEvent(); }));
}

}  // namespace
}  // namespace vokabino
