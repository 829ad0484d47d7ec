#pragma once
// The dialog that asks for the English subtitle file once the video is open.
// Confirming (the button or Return in the path field) loads the file, builds
// the player and closes the dialog;
// "Annuler" and the close box end the program.
#include "program/program_state.h"

namespace vokabino {

void OpenSubtitleDialog(ProgramState& state);
// The browse button: a requester for a .srt file, opened in the video's
// folder; a chosen path replaces the path field's text, a cancelled one leaves
// it as it was.
void BrowseForSubtitles(ProgramState& state);
// The confirm button, and Return in the path field: an empty path field, or a
// path that cannot be read as a file (missing, a folder, no permission), is
// refused with a message and the dialog stays open; so is a readable file
// with no line to show (empty, another format renamed, any other text).
// Otherwise its cues are loaded and the player is built.
void ConfirmSubtitles(ProgramState& state);

}  // namespace vokabino
