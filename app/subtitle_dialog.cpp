#include "app/subtitle_dialog.h"

#include <algorithm>
#include <utility>

#include "app/ending.h"
#include "program/window_numbers.h"
#include "player/playback_window.h"
#include "subtitles/subtitle_loader.h"
#include "text/text_file.h"

namespace vokabino {

namespace {

// Buttons report clicks; every other event of them is ignored.
EventHandler OnClick(ProgramState& state, void (*action)(ProgramState&)) {
  return [&state, action](const Event& event) {
    if (event.kind == EventKind::ButtonClick) action(state);
  };
}

void End(ProgramState& state) { EndProgram(state); }

// Return in the path field confirms, as the "Valider" button does.
EventHandler OnReturn(ProgramState& state) {
  return [&state](const Event& event) {
    if (event.kind == EventKind::KeyDown && event.keyCode == kReturnKey) ConfirmSubtitles(state);
  };
}

// The folder part of a path, with its last "/" ("/" for a file at the root);
// empty when the path names no folder.
Text FolderOf(const Text& path) {
  const std::size_t slash = path.rfind('/');
  return slash == Text::npos ? Text() : path.substr(0, slash == 0 ? 1 : slash + 1);
}

// What the loader will open, checked the way it opens it: an existing regular
// file that this user may read.
bool Readable(const Text& path) {
  TextFile file = OpenTextFile(path);
  const bool readable = file != nullptr;
  CloseTextFile(file);
  return readable;
}

// Some cue has text that is more than spaces: a number line alone, or digits
// in another format's text, make cues with nothing to draw.
bool HasLineToShow(const CueList& cues) {
  return std::any_of(cues.cues.begin(), cues.cues.end(), [](const Cue& cue) {
    return cue.text.find_first_not_of(" \t\v\f") != Text::npos;
  });
}

}  // namespace

void OpenSubtitleDialog(ProgramState& state) {
  UiToolkit& toolkit = *state.toolkit;
  // 10-pixel margins, 30-pixel rows: 10 + 380 + 10 + 30 + 10 = 440 wide.
  toolkit.OpenWindow(kSubtitleDialog, 0, 0, 440, 120, "S\xE9lection des sous-titres",
                     kTitleBar | kCentred, kNoOwner);
  toolkit.CreateLabel(kDialogLabel, 10, 10, 380, 30, "Sous-titre Anglais");
  toolkit.CreateTextField(kDialogPathField, 10, 40, 380, 30, "");
  toolkit.CreateButton(kDialogBrowseButton, 400, 40, 30, 30, "...");
  toolkit.CreateButton(kDialogConfirmButton, 10, 80, 140, 30, "Valider");
  toolkit.CreateButton(kDialogCancelButton, 160, 80, 140, 30, "Annuler");
  toolkit.BindClose(kSubtitleDialog, [&state](const Event&) { EndProgram(state); });
  toolkit.BindWidget(kDialogCancelButton, OnClick(state, End));
  toolkit.BindWidget(kDialogConfirmButton, OnClick(state, ConfirmSubtitles));
  toolkit.BindWidget(kDialogBrowseButton, OnClick(state, BrowseForSubtitles));
  toolkit.BindWidget(kDialogPathField, OnReturn(state));
}

void BrowseForSubtitles(ProgramState& state) {
  // Subtitle files usually sit beside their video; the field's text is not
  // used, as it may be half typed.
  const Text path = state.toolkit->OpenFileRequester("Veuillez choisir le sous-titre en Anglais",
                                                     FolderOf(state.videoPath),
                                                     "Sous-titre|*.srt", 0);
  if (!path.empty()) state.toolkit->SetWidgetText(kDialogPathField, path);
}

void ConfirmSubtitles(ProgramState& state) {
  UiToolkit& toolkit = *state.toolkit;
  const Text path = toolkit.WidgetText(kDialogPathField);
  if (path.empty()) {
    toolkit.MessageBox("Sous-titre", "Vous n'avez choisi aucun sous-titre...");
    return;
  }
  if (!Readable(path)) {
    // Missing, a folder, or not ours to read: say so rather than play on
    // without subtitles.
    toolkit.MessageBox("Sous-titre", "Impossible de lire ce fichier de sous-titres.");
    return;
  }
  // Read aside first: a file with no line to show (empty, another format
  // renamed, any other text) is refused like an unreadable one, and the
  // program's list stays empty for the next try.
  CueList cues;
  LoadSubtitles(cues, path, "EN");
  if (!HasLineToShow(cues)) {
    toolkit.MessageBox("Sous-titre", "Ce fichier ne contient aucun sous-titre lisible.");
    return;
  }
  state.cues = std::move(cues);
  BuildPlayer(state, [&state] { EndProgram(state); });
  toolkit.CloseWindow(kSubtitleDialog);
}

}  // namespace vokabino
