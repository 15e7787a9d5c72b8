// The media objects of the start-up: the card-set libraries and the room
// pictures, then the movie player.

#include "media/media_objects_win.h"

#include "media/card_sets.h"
#include "program/folders.h"
#include "records/preferences.h"
#include "media/movie_player.h"

void CreateMediaObjects(Preferences* preferences, int) {
    // A missing card-set or room library has shown its alert and asked to quit.
    if (!CreateCardSets(preferences, LibraryFolders{gDataFolder, gProgramFolder, gCdRoot}))
        return;
    CreateMoviePlayer(preferences);
}
