#pragma once
// The Beginner Notes window: a small modeless window beside the table that
// explains the running game at fixed moments while the rules ask for notes.

class DokoSession;
class DokoTableView;

// Mode 1 closes the window; any other mode shows the topic's note, opening
// the window first when the game's notes switch is on. announcementMade tells
// that an announcement was made since the last note.
void ShowBeginnerNotes(int topic, int mode, DokoSession* session, DokoTableView* view, bool announcementMade);
// The table's moments: the note of a topic for the running Doppelkopf game.
void RefreshBeginnerNotes(int topic);
void CloseBeginnerNotes();
// Where the other tables show notes, the Skat table calls this, which does nothing.
void EmptyNotesHook();
