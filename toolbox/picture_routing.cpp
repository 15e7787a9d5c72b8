/*
 * Maps a picture id and the edition to a module and the bitmap id inside it, testing ranges in
 * order and leaving the rest to the program.
 */
#include "toolbox/resources.h"

namespace {

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

bool IsEnglishRoomPicture(int id) {
    return id == 1403 || id == 1423 || id == 1443 || id == 1485 || id == 1497;
}

}  // namespace

PictureRoute RoutePicture(int id, bool englishEdition) {
    // The extra card-sized pictures are always the program's, whatever card
    // set is current.
    if (InRange(id, 1035, 1040) || InRange(id, 2035, 2040))
        return {PictureSource::Program, id};
    // 1036 also lies in this range, so the narrower test above has to come first.
    if (InRange(id, 1000, 1299) || InRange(id, 2000, 2299))
        return {PictureSource::CardLibrary, id};
    if (InRange(id, 900, 999) || InRange(id, 1300, 1999)) {
        // 1403 becomes 21403 in the English edition and 11403 otherwise; 1404 becomes 11404 in
        // both.
        const int offset = englishEdition && IsEnglishRoomPicture(id) ? kEnglishRoomPictureOffset
                                                                      : kRoomPictureOffset;
        return {PictureSource::RoomLibrary, id + offset};
    }
    return {PictureSource::Program, id};
}

