#pragma once
// Resources asked for by a four-character type and an id. 'PICT' answers a
// picture of the program, of the current card-face library or of the
// room-picture library, chosen by the id; the other types are served by
// their own areas or answer null.

#include <cstdint>

#include "toolbox/types.h"

inline constexpr ResType kPictureType = MakeResType("PICT");
inline constexpr int kPictureKind = 2;  // ReleaseResourceHandle kind of a picture

// Where a picture id is looked up.
enum class PictureSource : uint8_t {
    Program,      // the program's own bitmaps
    CardLibrary,  // the current card-face library, else the program
    RoomLibrary,  // the room-picture library
};

struct PictureRoute {
    PictureSource source;
    int resourceId;  // the bitmap id in that module
    friend bool operator==(const PictureRoute&, const PictureRoute&) = default;
};

// Room pictures sit at id + 10000 of the room library; the English edition
// reads a few of them, the ones with words on them, at id + 20000.
inline constexpr int kRoomPictureOffset = 10000;
inline constexpr int kEnglishRoomPictureOffset = 20000;

PictureRoute RoutePicture(int id, bool englishEdition);

// A picture compatible with the screen, or null (after the report above).
void* GetResource(ResType type, int id);
// Kind 2 deletes a picture (a beep when that fails); other kinds do nothing.
void ReleaseResourceHandle(void* handle, int kind);
// (0, 0, width, height) of a picture; empty for null.
void GetPictureFrame(PictureHandle picture, Rect* frame);
