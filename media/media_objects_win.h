#pragma once
// The media objects of the start-up: the card-set libraries with the room
// pictures, and the movie player.

class Preferences;

// Loads the card-set and room libraries the preferences name and creates the
// movie player; a missing library has shown its alert and asked to quit.
void CreateMediaObjects(Preferences* preferences, int mode);
