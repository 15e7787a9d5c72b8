/*
 * Draws and runs the card table window for Skat (game number 0) and for the four-seat games. Free
 * functions turn room level, screen size and game number into picture numbers, and work out stakes
 * from plain values; TableView feeds them from the preferences. InitTable has to run first,
 * because it sets the session, preferences and window and loads the pictures the drawing methods
 * rely on. A room picture and its place on screen share one index, so DrawRoomPicture needs only
 * that. Sounds, movies and most notices go through CurrentTableServices, while the bubble, the
 * recorded labels and the idle clock are state kept between calls.
 */
#include "views/table_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "doko/four_player_session.h"
#include "organizer/organizer_texts.h"
#include "organizer/remote_link.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/geometry.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "toolbox/ticks.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/menu_states.h"
#include "views/pub_tables.h"
#include "views/reception_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kPlainTablePicture = 3042;
constexpr int kBubblePicture = 1505;
constexpr int kMarkerPictureA = 3040;
constexpr int kMarkerPictureB = 3041;
constexpr int kCornerPicture = 3095;
constexpr int kBarPicture[3] = {3097, 3096, 3098};      // by screen size
constexpr int kOverlayPicture[3] = {1558, 1538, 1578};  // the Skat table's

// Titles of the table window.
constexpr int kTitleTable = 1750;
constexpr int kTitleChampionship = 1751;
constexpr int kTitleQualification = 1752;
constexpr int kTitleLeague = 1753;
constexpr int kTitleDay = 1777;

// Sound events of the table.
constexpr int kSoundHurryUp = 1599;
constexpr int kSoundIdleChatter = 1430;
constexpr int kSoundShuffle = 1501;
constexpr int kSoundLostAsOpponent = 1504;
constexpr int kSoundWonAsOpponent = 1505;
constexpr int kSoundLostAgainstSoloist = 1511;
constexpr int kSoundWonAgainstSoloist = 1512;

// The leave-room questions (list 1400).
constexpr int kLeavePenalty = 54;
constexpr int kLeaveGiveUp = 55;
constexpr int kLeaveBadIdea = 56;
constexpr int kLeaveForfeitAnte = 57;

// Only the size of the frame counts; its own origin is dropped, so a frame of 10,10,40,30 placed
// at 100,200 becomes 100,200,130,220.
Rect PlacedAt(const Rect& frame, int left, int top) {
    return Rect{left, top, left + frame.right - frame.left, top + frame.bottom - frame.top};
}

}  // namespace

// Levels without a case of their own, 2 and 4 among them, share room code 0.
int RoomCodeOfLevel(int roomLevel) {
    switch (roomLevel) {
    case 1: return 5;
    case 3: return 3;
    case 5:
    case 6: return 1;
    case 7: return 2;
    case 8: return 4;
    default: return 0;
    }
}

// The flag picks between two variants of the same room. Room code 3 at screen size 1 with flag 1
// gives 300 + 1500 + 20 + 1 = 1821. An unknown screen size gives -1, but only in the room view;
// the plain table ignores size and flag.
int RoomPictureBase(bool roomView, int roomCode, int screenSize, int flag) {
    if (!roomView)
        return kPlainTablePicture;
    int sizeOffset = 0;
    switch (screenSize) {
    case 0: sizeOffset = 40; break;
    case 1: sizeOffset = 20; break;
    case 2:
    case 3: sizeOffset = 60; break;
    default: return -1;
    }
    // Code 5 has a number range of its own; the general formula below would put it at 2000.
    if (roomCode == 5)
        return 1300 + sizeOffset + flag;
    if (roomCode < 0 || roomCode > 4)
        roomCode = 0;
    return 100 * roomCode + 1500 + sizeOffset + flag;
}

// Splits the base into a hundreds group, which tells the room, and a rest, which tells the screen
// size. 1821 becomes 1820, so group 18 and rest 20, and ids[0] is 1517 + 20 = 1537. Entries left
// at -1 have no picture, and LoadRoomPictures passes over them.
std::array<int, kRoomPictureCount> RoomPictureIds(int base, int gameNumber) {
    std::array<int, kRoomPictureCount> ids;
    ids.fill(-1);
    // Drops the flag digit, so both variants of a room share the same set of small pictures. The
    // plain table 3042 becomes 3040 and so takes the numbers for rest 40.
    base -= base % 10;
    const int group = base / 100;
    const int rest = base % 100;
    const bool parlour = group == 13;
    const bool group19 = group == 19;
    const bool skat = gameNumber == 0;
    // For numbers that do not grow by the rest: these pictures lie three apart per size instead of
    // twenty.
    auto bySize = [rest](int at20, int at40, int other) { return rest == 20 ? at20 : rest == 40 ? at40 : other; };
    ids[0] = 1517 + rest;
    ids[1] = 1514 + rest;
    ids[2] = 1515 + rest;
    ids[3] = 1516 + rest;
    ids[32] = ids[33] = ids[34] = 1500;
    ids[35] = 1501;
    ids[36] = ids[37] = ids[38] = 1502;
    ids[39] = 1503;
    ids[40] = bySize(900, 903, 906) + (parlour ? 409 : 0);
    // Skat leaves 41, 44, 47 and 50 at -1: in each group of three status pictures, the middle one
    // is not used there.
    if (!skat)
        ids[41] = parlour ? bySize(1310, 1313, 1316) : group19 ? bySize(1910, 1913, 1916) : bySize(901, 904, 907);
    ids[42] = bySize(902, 905, 908);
    ids[43] = (parlour ? 1312 : 1511) + rest;
    if (!skat)
        ids[44] = (parlour ? 1313 : group19 ? 1913 : 1512) + rest;
    ids[45] = 1513 + rest;
    ids[46] = (parlour ? 1311 : 1508) + rest;
    if (!skat)
        ids[47] = (parlour ? 1314 : group19 ? 1914 : 1509) + rest;
    ids[48] = 1510 + rest;
    ids[49] = (parlour ? 1310 : 1505) + rest;
    if (!skat)
        ids[50] = (parlour ? 1315 : group19 ? 1915 : 1506) + rest;
    ids[51] = 1507 + rest;
    return ids;
}

std::string ClockText(int32_t seconds) {
    if (seconds < 0)
        seconds = 0;
    // Only the seconds get a leading zero: an hour and two minutes read "  1: 2:05".
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%2ld:%02ld", long(seconds / 60), long(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%3ld:%2ld:%02ld", long(seconds / 3600), long(seconds / 60 % 60),
                      long(seconds % 60));
    return text;
}

// Works out a base amount by session kind, then applies the factor for myLife and last the
// bonuses. The amount is held between 0 and kStakeCap after each growing step, so the final
// conversion to an integer starts from a bounded value.
int32_t StakeAmount(const StakeInputs& in, int64_t wager) {
    auto clamp = [](double amount) { return std::clamp(amount, 0.0, double(kStakeCap)); };
    if (wager <= 0)
        return 0;
    double amount = 0;
    switch (in.sessionKind) {
    case kSessionFreePlay: return 0;
    case kSessionLeague:
        // The player's own share is left out: a wager of 10 with 4 participants gives 30. With
        // fewer than two there is nobody to play against.
        if (in.participants < 2)
            return 0;
        amount = clamp(double(wager) * double(in.participants - 1));
        break;
    case kSessionChampionship: {
        // 3 x 2^(rounds - 1), which passes the cap long before the rounds run out.
        const int doublings = std::clamp(in.rounds - 1, 0, 40);
        // With a wager of 10 and 3 rounds the pot is 10 x 3 x 4 = 120. Half is kept back by
        // default, leaving 60; levels 2 and 3 keep three quarters, leaving 30; levels 7 and 8 keep
        // a third, leaving 80.
        const double pot = clamp(double(wager) * 3.0 * std::ldexp(1.0, doublings));
        double kept = pot / 2;
        if (in.roomLevel == 2 || in.roomLevel == 3)
            kept = pot * 3 / 4;
        else if (in.roomLevel == 7 || in.roomLevel == 8)
            kept = pot / 3;
        // Fractions are dropped here: a wager of 5 in one round makes a pot of 15, and 7.5 becomes
        // 7.
        amount = std::trunc(pot - kept);
        break;
    }
    default:
        if (in.potRule != 1 && in.potRule != 2 && in.potRule != 4 && in.potRule != 8)
            return 0;  // no valid pot, no stake
        amount = clamp(double(wager) * 2);
        break;
    }
    if (in.myLife)
        amount = clamp(amount * 5);
    // Each set bit raises the amount already raised by the bits before it, so the bonuses
    // compound. Every step rounds to a whole number with halves going down: 50 with 25 percent is
    // 62.5 and becomes 62, and a further 50 percent makes 93.
    for (int k = 0; k < 7; ++k)
        if (in.bonusFlags & (1 << k))
            amount = clamp(std::ceil((in.bonusPercentages[k] / 100.0 + 1) * amount - 0.5));
    return int32_t(amount);
}

// ---- Life ----

void TableView::InitTable(GameSession* owner, Preferences* preferences, WindowRef window, ReceptionView* reception) {
    // Has to come before LoadRoomPictures, which reads the preferences and the room to choose its
    // numbers.
    Init(owner, preferences, window, reception);
    reception_ = reception;
    gameDay_ = -1;
    meter_ = nullptr;
    overlayPicture_ = derivedPicture2_ = derivedPicture3_ = nullptr;
    labelCount_ = 0;
    leftReception_ = organizerTable_ = false;
    // Cleared before LoadRoomPictures, because that method first releases whatever handles it
    // finds in these members.
    tablePicture_ = seatedPicture_ = nullptr;
    std::fill(std::begin(roomPictures_), std::end(roomPictures_), nullptr);
    LoadRoomPictures();
    DrawingPort& port = Port();
    markerPictureA_ = port.LoadPicture(kMarkerPictureA);
    markerPictureB_ = port.LoadPicture(kMarkerPictureB);
    cornerPicture_ = port.LoadPicture(kCornerPicture);
    bubblePicture_ = port.LoadPicture(kBubblePicture);
    bubbleShown_ = false;
    bubbleSeat_ = bubbleKind_ = -1;
    bubbleRect_ = Rect{};
    // A counter of -1 means the timer is not armed; ArmTimer sets it to 0.
    timerCounter_ = -1;
    timerStep_ = 0;
    // With -1 the first call of PromptIdlePlayer only starts the idle clock and says nothing.
    lastAction_ = -1;
    if (owner_ != nullptr)
        owner_->ResetStopwatch();
}

void TableView::HoldClock() {
    if (owner_ != nullptr)
        owner_->ResetStopwatch();
}

TableView::~TableView() {
    DrawingPort& port = Port();
    // Some of these can be null, such as the overlay outside Skat, so ReleasePicture is called
    // with null as well. The room pictures are left to ReleaseRoomPictures, which knows which
    // slots share a handle.
    for (PictureHandle picture : {tablePicture_, seatedPicture_, markerPictureA_, markerPictureB_, barPicture_,
                                  overlayPicture_, cornerPicture_, bubblePicture_, derivedPicture2_,
                                  derivedPicture3_})
        port.ReleasePicture(picture);
    ReleaseRoomPictures();
}

// Gives null both without a session and with a session of another type, so callers have to test
// the result.
FourPlayerSession* TableView::FourSeatOwner() const { return dynamic_cast<FourPlayerSession*>(owner_); }

const void* TableView::SeriesScores() const {
    const FourPlayerSession* session = FourSeatOwner();
    return session != nullptr ? session->ScoreList() : nullptr;
}

// ---- Room pictures ----

int TableView::GetRoomPictureBase(int flag) {
    return RoomPictureBase(preferences_->data.roomView != 0, GetRoomCode(), ScreenSize(), flag);
}

// Can be called again when the room, the size or the game changes: it releases the old handles
// before loading the new ones. If the first variant of the table picture is missing it falls back
// to the variant with flag 1, and the other room pictures follow the base that was used last.
void TableView::LoadRoomPictures() {
    DrawingPort& port = Port();
    for (PictureHandle* picture : {&tablePicture_, &seatedPicture_, &barPicture_, &overlayPicture_}) {
        port.ReleasePicture(*picture);
        *picture = nullptr;
    }
    const int size = ScreenSize();
    barPicture_ = port.LoadPicture(kBarPicture[size]);
    overlayPicture_ = GetGameNumber() == 0 ? port.LoadPicture(kOverlayPicture[size]) : nullptr;
    // An empty rectangle makes GetBottomBarRect measure the newly loaded bar.
    barRect_ = Rect{};

    const bool switched = preferences_->data.roomPictureSwitch != 0;
    int base = GetRoomPictureBase(switched ? 1 : 0);
    // With the switch on nothing is loaded here, so the null test below loads the flag 1 variant
    // directly.
    if (!switched)
        tablePicture_ = port.LoadPicture(base);
    if (tablePicture_ == nullptr) {
        base = GetRoomPictureBase(1);
        tablePicture_ = port.LoadPicture(base);
        if (tablePicture_ == nullptr)
            SysBeep(1);
    }
    // The picture with the players seated lies three above the base in use, so it matches the
    // variant chosen above: 1820 goes with 1823, 1821 with 1824.
    seatedPicture_ = port.LoadPicture(base + 3);
    if (seatedPicture_ == nullptr)
        SysBeep(1);

    ReleaseRoomPictures();
    const std::array<int, kRoomPictureCount> ids = RoomPictureIds(base, GetGameNumber());
    for (int n = 0; n < kRoomPictureCount; ++n) {
        // Slots 33, 34, 37 and 38 have numbers too, but they are the same as those of 32 and 36.
        // They get the shared handle below instead of a second load.
        if (ids[size_t(n)] < 0 || n == 33 || n == 34 || n == 37 || n == 38)
            continue;
        roomPictures_[n] = port.LoadPicture(ids[size_t(n)]);
        if (roomPictures_[n] == nullptr)
            SysBeep(1);
    }
    // One handle now stands in three slots. ReleaseRoomPictures has to skip the copies, or the
    // same picture would be released three times; a change to the sharing has to be made in both
    // methods.
    roomPictures_[33] = roomPictures_[34] = roomPictures_[32];
    roomPictures_[37] = roomPictures_[38] = roomPictures_[36];

    // The table counts as crowded when fewer than 60 pixels of desktop remain to its right. With a
    // reduced taskbar height set in the preferences the program is not asked at all.
    if (preferences_->data.reduceTaskbarHeight == 0)
        CurrentTableServices().MakeRoomForTable(port.DesktopWidth() - GetBounds().right < 60);
}

void TableView::ReleaseRoomPictures() {
    DrawingPort& port = Port();
    for (int n = 0; n < kRoomPictureCount; ++n) {
        if (n != 33 && n != 34 && n != 37 && n != 38)
            port.ReleasePicture(roomPictures_[n]);
        // The copies are cleared too, so that no slot keeps a handle already released.
        roomPictures_[n] = nullptr;
    }
}

PictureHandle TableView::RoomPicture(int index) const {
    return index >= 0 && index < kRoomPictureCount ? roomPictures_[index] : nullptr;
}

// All places on the table are asked for here, not from LayoutElement directly, so that drawing and
// hit testing agree on the raised large name plate.
Rect TableView::GetLayoutRect(int element) {
    Rect r = LayoutElement(element, ScreenSize());
    if (element == kElementLargeNamePlate && preferences_->data.reduceTaskbarHeight != 0)
        r = MovedRect(r, 0, ScreenSize() == kScreen1024x768 ? -20 : -10);
    return r;
}

// The index names both the picture and its layout element. Only the element's left top corner is
// used; the size comes from the picture. An element with a bottom of 0 or less is not drawn,
// though its rectangle is still returned. A missing picture gives an empty one.
Rect TableView::DrawRoomPicture(int index) {
    PictureHandle picture = RoomPicture(index);
    if (picture == nullptr)
        return Rect{};
    const Rect element = GetLayoutRect(index);
    const Rect placed = PlacedAt(Port().PictureFrame(picture), element.left, element.top);
    if (element.bottom > 0)
        Port().DrawPicture(picture, placed);
    return placed;
}

// ---- Hit test ----

int TableView::HitTest(int v, int h) {
    // The order decides where places overlap: the centre wins over a plate, a plate over a seat
    // area, and the widened place of the player is tried last. 0 means that nothing was hit.
    const Rect centre = GetLayoutRect(kElementTableCentre);
    if (PtInRect(v, h, &centre))
        return kHitTableCentre;
    for (int seat = 0; seat < 4; ++seat) {
        const Rect plate = GetLayoutRect(kElementSeatPlate + seat);
        if (PtInRect(v, h, &plate))
            return kHitSeatPlate + seat;
    }
    for (int seat = 0; seat < 4; ++seat) {
        const Rect area = GetLayoutRect(kElementSeatArea + seat);
        if (PtInRect(v, h, &area))
            return kHitSeatArea + seat;
    }
    // The player's own place runs along the near edge of the table under his
    // card in the trick: on the largest screen his area alone ends left of
    // the table's middle, where he looks for it.
    const Rect own = GetLayoutRect(kElementSeatArea);
    const Rect trick = OwnTrickPlace();
    if (!IsEmptyRect(trick)) {
        // Stretches sideways over both rectangles but keeps the height of the player's own area,
        // so the trick's place above it does not start to count as his seat.
        const Rect nearEdge{std::min(own.left, trick.left), own.top, std::max(own.right, trick.right), own.bottom};
        if (PtInRect(v, h, &nearEdge))
            return kHitSeatArea;
    }
    return 0;
}

// ---- Seat status, labels and the bubble ----

void TableView::DrawSeatStatus(const Rect& rect, int, int phase, const int seatStates[4]) {
    if (!DrawTableWithPlayers(rect, phase))
        return;
    // The status pictures show the opponents' last cards; the human has no figure.
    for (int seat = 1; seat < 4; ++seat)
        DrawSeatFigure(seat, seatStates[seat]);
}

// The result says whether players are at the table and their status may be drawn on top. This is
// not quite the set of IsBetweenGames: phase 5 shows the seated picture here.
bool TableView::DrawTableWithPlayers(const Rect& rect, int phase) {
    if (tablePicture_ == nullptr)
        return false;
    if (phase == kPhaseWaiting || phase == kPhaseGameOver || phase == kPhaseDealing || phase == kPhaseSeriesOver) {
        Port().DrawPicture(tablePicture_, rect);
        return false;
    }
    Port().DrawPicture(seatedPicture_, rect);
    return true;
}

// The pictures lie in groups of three by cards left, for places 1 to 3: place 3 with 2 cards is 3
// x 2 + 3 = 9 past the start. Place 0 would land on place 3 of the group before. With more than 3
// cards, or a negative count, nothing is drawn.
void TableView::DrawSeatFigure(int place, int cardsLeft) {
    if (cardsLeft >= 0 && cardsLeft <= 3)
        DrawRoomPicture(kElementSeatStatus + 3 * cardsLeft + place);
}

void TableView::SetLabelFont() {
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(ScreenSize() == kScreen1024x768 ? 14 : 12);
}

void TableView::SetSmallLabelFont() {
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(ScreenSize() == kScreen1024x768 ? 12 : 10);
}

int TableView::LabelOffset() {
    switch (ScreenSize()) {
    case kScreen800x600: return 2;
    case kScreen1024x768: return 3;
    default: return 0;
    }
}

void TableView::DrawSeatLabel(int plate, const std::string& text, bool record) {
    if (text.empty())
        return;
    DrawingPort& port = Port();
    const bool large = ScreenSize() == kScreen1024x768;
    SetLabelFont();
    // The large screen has its own set of plates, four elements further on; a plate already from
    // that set stays as it is.
    if (large && plate >= kElementNamePlate && plate < kElementLargeNamePlate)
        plate += 4;
    const Rect r = DrawRoomPicture(plate);
    if (record)
        RecordLabelRect(r);
    int size = large ? 14 : 12;
    // Steps the size down from 14 to 12, 10 and 9 until the text leaves 5 pixels of the plate
    // free. At 9 it stops, and a very long name may then run past the plate.
    while (port.StringWidth(text) > r.right - r.left - 5 && size > 9) {
        size = size > 12 ? 12 : size > 10 ? 10 : 9;
        port.TextSize(size);
    }
    // Measured again, since the size may have changed, so that the text is centred at its final
    // width.
    const int width = port.StringWidth(text);
    port.MoveTo(r.left + (r.right - r.left - width) / 2, (r.top + r.bottom) / 2 + (large ? 5 : 3));
    port.DrawString(text);
}

void TableView::RecordLabelRect(const Rect& rect) {
    // A full list keeps what it has: the labels in it are cleared at the next Put Away.
    if (labelCount_ < kLabelListSize)
        labelList_[labelCount_++] = rect;
}

// The kind is a layout element, and 4 less than it is the seat, so kinds 4 to 7 stand for seats 0
// to 3. Asking for the bubble that is already up does nothing, which avoids flicker.
void TableView::ShowBubble(int kind) {
    if (bubbleShown_ && bubbleKind_ == kind)
        return;
    // Has to come before the new kind is stored, because HideBubble sets the kind back to -1.
    HideBubble();
    bubbleKind_ = int16_t(kind);
    if (bubblePicture_ == nullptr) {
        bubbleRect_ = Rect{};
        return;
    }
    bubbleSeat_ = int16_t(kind - 4);
    const Rect frame = Port().PictureFrame(bubblePicture_);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const Rect anchor = GetLayoutRect(kind);
    // The anchor corner differs by seat: kind 7 grows up and to the left from the bottom right,
    // kind 4 up from the bottom left, the others down from the top left.
    if (kind == 7)
        bubbleRect_ = Rect{anchor.right - width, anchor.bottom - height, anchor.right, anchor.bottom};
    else if (kind == 4)
        bubbleRect_ = Rect{anchor.left, anchor.bottom - height, anchor.left + width, anchor.bottom};
    else
        bubbleRect_ = PlacedAt(frame, anchor.left, anchor.top);
    // Set before the drawing, since DrawBubble paints nothing while the bubble counts as hidden.
    bubbleShown_ = true;
    if (bubbleRect_.bottom > 0) {
        KeepPort keep;
        Port().SetPort(window_);
        DrawBubble();
    }
}

void TableView::HideBubble() {
    const bool shown = bubbleShown_;
    // Cleared before the redraw below, so that a repaint which reaches DrawBubble leaves the
    // bubble out.
    bubbleShown_ = false;
    bubbleKind_ = -1;
    // Painted at once: the card a click plays validates the whole window
    // afterwards, and would leave the bubble on the table.
    if (shown) {
        KeepPort keep;
        Port().RedrawRect(window_, bubbleRect_);
    }
}

Rect TableView::DrawBubble() {
    if (bubblePicture_ == nullptr || !bubbleShown_)
        return Rect{};
    if (bubbleRect_.bottom > 0)
        Port().DrawPicture(bubblePicture_, bubbleRect_);
    return bubbleRect_;
}

// ---- The bar, the corner and the clock ----

Rect TableView::GetBottomBarRect() {
    // A left edge of 0 stands for not yet measured. A bar that really starts at 0 is therefore
    // measured on each call.
    if (barRect_.left == 0 && barPicture_ != nullptr) {
        const Rect area = GetPlayArea();
        const Rect frame = Port().PictureFrame(barPicture_);
        barRect_ = Rect{area.left, area.bottom - (frame.bottom - frame.top), area.left + frame.right - frame.left,
                        area.bottom};
    }
    return barRect_;
}

void TableView::DrawBottomBar() {
    const Rect r = GetBottomBarRect();
    if (barPicture_ != nullptr)
        Port().DrawPicture(barPicture_, r);
    DrawBottomBarRight();
}

void TableView::DrawBottomBarRight() {
    if (cornerPicture_ == nullptr)
        return;
    const Rect area = GetPlayArea();
    const Rect frame = Port().PictureFrame(cornerPicture_);
    // Despite the method's name this picture goes to the top right corner of the play area.
    cornerRect_ = Rect{area.right - (frame.right - frame.left), area.top, area.right, area.top + frame.bottom - frame.top};
    Port().DrawPicture(cornerPicture_, cornerRect_);
}

void TableView::InvalidateBottomBar() { Port().InvalidateRect(window_, GetBottomBarRect()); }

Rect TableView::CenterPictureAtBottom(PictureHandle picture) {
    const Rect client = Port().ClientRect(window_);
    const Rect frame = Port().PictureFrame(picture);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (client.right - client.left - width) / 2;
    return Rect{left, client.bottom - 6 - height, left + width, client.bottom - 6};
}

void TableView::DrawClock(int32_t seconds, Rect rect) {
    // The parameter is a copy, so the shift does not reach the caller.
    rect = MovedRect(rect, 4, 0);
    Rect box{rect.right - (seconds < 3600 ? 40 : 57), rect.bottom - 13, rect.right - 7, rect.bottom - 3};
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(10);
    const std::string text = ClockText(seconds);
    // A font wider than the box's own (two-digit minutes from 10:00 on) moves
    // the box's left edge out, so that the last digit stays inside it.
    box.left = std::min(box.left, box.right - 5 - port.StringWidth(text));
    port.FillBackground(box);
    port.MoveTo(box.left + 4, box.bottom - 1);
    port.DrawString(text);
}

// ---- Title, timer, idle prompts ----

std::string TableView::SeatName(int seat) const {
    // The session knows who sits at the organizer's table.
    char name[kPlayerNameBuffer] = {};
    // Without a session the name stays an empty string.
    if (owner_ != nullptr)
        owner_->GetPlayerName(name, seat);
    return name;
}

std::string OpenCardsItemText(const std::string& name, int player) {
    // Player 1 gets Ctrl+5, player 3 Ctrl+7. The tab sets the shortcut apart in a Windows menu;
    // the text only shows the key and does not bind it.
    return name + "...\tCtrl+" + std::to_string(player + 4);
}

void TableView::NameOpenCardsItems(MenuStates& menus, int firstItem, int seats) const {
    // Seat 0 has no item, so seat 1 takes firstItem itself: with 1412 and four seats the items run
    // to 1414.
    for (int seat = 1; seat < seats; ++seat)
        menus.SetText(firstItem + seat - 1, OpenCardsItemText(SeatName(seat), seat));
}

void TableView::TellWhyTheTableGoes(int seat) {
    // Before a game has started nothing is said, and the link state below is left alone as well.
    if (gGameStarted == 0)
        return;
    if (seat >= 0) {
        // A seat of 0 or more means that one player left; a negative one means the server itself
        // ended. Only that second case, and only when the organizer does not run here, cuts the
        // link and returns to a single table.
        ShowNoteAlert(kTableMessageList, kIndexPlayerLeftServer, SeatName(seat).c_str());
    } else if (gOrganizerRunning == 0) {
        ShowStopAlert(kTableMessageList, kIndexServerEnded, "");
        gLinkClient = 0;
        gLinkConnected = 0;
        preferences_->data.sessionKind = kSessionSingleTable;
    }
}

void TableView::UpdateTitle() {
    TableServices& services = CurrentTableServices();
    std::string title;
    const int kind = services.OrganizerSessionKind();
    if (kind == kSessionLeague) {
        title = IndString(kTitleLeague, 0);
        // A game day of -1, as InitTable sets it, leaves the day out of the title.
        if (gameDay_ >= 0)
            title += ": " + std::to_string(gameDay_) + IndString(kTitleDay, 0);
    } else if (kind == kSessionChampionship) {
        title = IndString(services.OrganizerQualification() ? kTitleQualification : kTitleChampionship, 0);
    } else {
        char sessionTitle[kPlayerNameBuffer] = "...";
        if (owner_ != nullptr)
            owner_->GetTitle(sessionTitle);
        title = IndString(kTitleTable, 0) + " (" + sessionTitle + ")";
    }
    // The title is set only when it differs, so the method can be called often without the caption
    // being redrawn each time.
    if (Port().WindowTitle(window_) != title)
        Port().SetWindowTitle(window_, title);
}

void TableView::ArmTimer() {
    timerCounter_ = 0;
    timerStep_ = preferences_->data.animationsOn ? 0 : 44;
}

void TableView::DisarmTimer() {
    timerCounter_ = -1;
    timerStep_ = 0;
}

void TableView::ResetIdleClock() {
    lastAction_ = lastChatter_ = int32_t(TickCount());
    promptCount_ = 0;
}

// Keeps two clocks: a long one that ends in a call to hurry up, and a shorter one for idle chatter
// in between. The caller passes the current ticks regularly; ResetIdleClock starts both clocks
// afresh after a move.
void TableView::PromptIdlePlayer(uint32_t now, int step, int variants) {
    if (int32_t(now) <= 0)
        return;
    // While another window is in front the clocks keep restarting, so the player is not prompted
    // the moment he comes back.
    if (lastAction_ == -1 || !Port().MainWindowActive()) {
        lastAction_ = lastChatter_ = int32_t(now);
        return;
    }
    int32_t interval = step;
    // The pauses grow so that the prompts become rarer. With a step of 600 they are 600, 600,
    // 1200, 1800 and so on to 6000; after the eleventh prompt the count goes back to 0 and the row
    // starts over.
    if (promptCount_ >= 2 && promptCount_ <= 10)
        interval = step * promptCount_;
    else if (promptCount_ > 10)
        promptCount_ = 0;
    TableServices& services = CurrentTableServices();
    if (int32_t(now) - lastAction_ > interval) {
        lastAction_ = lastChatter_ = int32_t(now);
        ++promptCount_;
        // The lower bound of 1 avoids a division by zero. One variant always gives seat 1, two
        // give seats 1 and 2, three or more reach seat 3.
        const int r = std::abs(Random() % std::max(variants, 1));
        services.PlaySoundEvent(kSoundHurryUp, r == 0 ? 1 : r == 1 ? 2 : 3);
    } else if (int32_t(now) - lastChatter_ > Random() % 70 + (2 * step) / 3) {
        // Chatter is due after about two thirds of the step, shifted by up to 69 ticks drawn anew
        // at each call. The clock restarts even when a sound wait keeps the chatter silent, so it
        // is dropped and not made up later.
        lastChatter_ = int32_t(now);
        if (gSoundWaitDepth < 1)
            services.PlaySoundEvent(kSoundIdleChatter, -1);
    }
}

void TableView::OnTick(uint32_t now, bool) {
    // The meter is updated only in story mode, and redrawn only when Update reports a change.
    if (meter_ != nullptr && gStoryMode && meter_->Update(now, GetRoomLevel()))
        RedrawMeters();
}

void TableView::RedrawMeters() {
    if (meter_ != nullptr)
        meter_->Draw(Port().ClientRect(window_));
}

void TableView::Paint(const Rect&) {
    RedrawMeters();
    // Marks the whole client area as painted, so anything drawn in answer to the same paint
    // request has to be drawn without relying on a further one.
    Port().ValidateRect(window_, Port().ClientRect(window_));
}

void TableView::InvalidateTopArea() {
    Rect area = GetPlayArea();
    area.bottom += 1;
    Port().InvalidateRect(window_, area);
}

void TableView::InvalidateTableArea(bool all) {
    Port().InvalidateRect(window_, all ? Port().ClientRect(window_) : GetPlayArea());
}

void TableView::ShowSuggestion() {
    if (Port().Port() != window_)
        Port().SetPort(window_);
}

void TableView::SetPhase(int phase, bool replay) {
    // Every phase but the reception sets this, the locked one included, and nothing here clears it
    // again.
    if (phase != kPhaseReception)
        leftReception_ = true;
    if (reception_ != nullptr) {
        if (phase == kPhaseReception) {
            // The layout comes before the reception is shown, so that it appears with its places
            // already worked out.
            reception_->Layout(true);
            reception_->ShowReception();
        } else if (phase == kPhaseLocked) {
            reception_->LockReception();
        }
    }
    // A return to the waiting phase starts a new score list, unless the same game is being
    // replayed.
    if (phase == kPhaseWaiting && !replay && owner_ != nullptr)
        owner_->ResetScoreList();
    ResetIdleClock();
}

// ---- Remarks, movies, leaving, money ----

bool TableView::PlayTableMovie(int kind, int sound, bool wait) {
    TableServices& services = CurrentTableServices();
    // A refused or missing movie's sound is played by the services, once.
    return services.PlayMovie(window_, kind, GetRoomCode(), sound, -1, true, wait);
}

void TableView::PlayTableRemark() {
    Paint(Rect{});
    const int declarer = owner_ != nullptr ? owner_->GetDeclarerSeat() : 0;
    bool won = owner_ != nullptr && owner_->LastGameWon();
    // The session's result is turned round when the declarer is not seat 0. The soloist sounds
    // below can come up only in that case, and Random is drawn only then.
    if (declarer != 0)
        won = !won;
    int event = 0;
    if (won)
        event = declarer != 0 && Random() < 5000 ? kSoundWonAgainstSoloist : kSoundWonAsOpponent;
    else
        event = declarer != 0 && Random() > 15000 ? kSoundLostAgainstSoloist : kSoundLostAsOpponent;
    CurrentTableServices().PlaySoundEvent(event, -1);
}

// Returns whether at least one movie played. The shuffle sound is heard in both branches: handed
// to the movie, which plays it even when refused, or played alone when seat 0 deals or the
// animation is switched off.
bool TableView::PlayDealMovie(int dealer) {
    const PreferencesImage& d = preferences_->data;
    const bool fourSeats = GetGameNumber() != 0;
    bool played = false;
    if (dealer != 0 && d.animationsOn && (d.animationExclusions & 1) == 0)
        played = PlayTableMovie(fourSeats ? dealer - 1 : (dealer == 2 ? 2 : 3), kSoundShuffle, true);
    else
        CurrentTableServices().PlaySoundEvent(kSoundShuffle, -1);
    if (fourSeats) {
        // The |= always runs its right side. With || the later movies would be skipped once one
        // had played.
        played |= PlayTableMovie(dealer + 4, -1, true);
        for (int kind : {11, 12, 13})
            played |= PlayTableMovie(kind, -1, false);
    } else {
        played |= PlayTableMovie(dealer + 8, -1, true);
        for (int kind : {15, 16})
            played |= PlayTableMovie(kind, -1, false);
    }
    played |= PlayTableMovie(14, -1, true);
    // The movies above may have taken a while; without this the player could be told to hurry as
    // soon as the cards are dealt.
    ResetIdleClock();
    return played;
}

// True means that the player may leave, either freely or because he agreed to the question. The
// sound is stopped even when he then stays.
bool TableView::ConfirmLeaveRoom(int phase) {
    TableServices& services = CurrentTableServices();
    services.StopCurrentSound();
    const int level = GetRoomLevel();
    const bool inProgress = IsGameInProgress();
    auto ask = [](int index) { return ShowQuestionAlert(kPubTextList, index, ""); };
    const bool between = IsBetweenGames(phase);
    if (level == 1)
        return true;
    if (level >= 2 && level <= 6) {
        // At levels 2 to 6 leaving is free between games. During the first reservation round and
        // in the later phases the question depends on whether a game is in progress; phases not
        // listed refuse without asking.
        if (between)
            return true;
        if (phase == kPhaseDealt)
            return ask(inProgress ? kLeavePenalty : kLeaveForfeitAnte);
        if (phase == kPhaseBidding || phase == kPhasePlay || phase == kPhaseExchange)
            return ask(inProgress ? kLeaveGiveUp : kLeaveForfeitAnte);
        return false;
    }
    if (level == 7 || level == 8) {
        // At levels 7 and 8 a pause between games is enough only while a game counts as in
        // progress; otherwise the series has to be over, or the player is asked.
        if (inProgress)
            return between || ask(kLeaveBadIdea);
        if (services.IsSeriesEndReached(SeriesScores(), GetGameNumber()))
            return true;
        return ask(kLeaveBadIdea);
    }
    return false;
}

int32_t TableView::ComputeStakeAmount(int64_t wager) {
    const PreferencesImage& d = preferences_->data;
    int bonuses = d.tableStateWord;
    // The bonus for house rules counts only while PlaysPlainRules holds. The other overload passes
    // the bonus word on unchanged.
    if (!PlaysPlainRules())
        bonuses &= ~TableConditionOfBox(kEntryHouseRulesBox);
    return StakeOfTable(wager, d.sessionKind, d.leagueParticipants, d.championshipRounds, bonuses);
}

int32_t TableView::ComputeStakeAmount(int64_t wager, int sessionKind, int participants, int rounds) {
    return StakeOfTable(wager, sessionKind, participants, rounds, preferences_->data.tableStateWord);
}

int32_t TableView::StakeOfTable(int64_t wager, int sessionKind, int participants, int rounds, int bonuses) {
    // No stake is reckoned while a game is in progress, whichever overload was called.
    if (IsGameInProgress())
        return 0;
    const PreferencesImage& d = preferences_->data;
    // Filled by position, so the order has to follow the fields of StakeInputs; two swapped
    // integers would still compile.
    const StakeInputs inputs{sessionKind,    participants,  rounds,  d.skatSeriesEndRule,
                             GetRoomLevel(), d.myLife != 0, bonuses, d.bonusPercentages};
    return StakeAmount(inputs, wager);
}

void TableView::RemindUpdateNotes() {
    const int every = GetGameNumber() == 0 ? 100 : GetGameNumber() == 1 ? 110 : 120;
    int16_t* words = preferences_->data.optionWords1844;
    // A reference, so the countdown below changes the profile's own word, which is then saved.
    int16_t& postponed = words[7];
    const int16_t games = words[8];
    // Zero games has to be tested apart, since 0 is a multiple of everything. With 2 postponements
    // in Skat, the calls at 100 and 200 games only count down, and the notes appear at 300.
    if (games == 0 || games % every != 0)
        return;
    TableServices& services = CurrentTableServices();
    if (postponed > 0) {
        --postponed;
        services.SaveProfile();
    } else {
        services.ShowUpdateNotes();
    }
}

// True tells the caller to drop the command; the player has then already been asked to wait.
bool TableView::RefuseDuringWait() {
    constexpr int kIndexPleaseWait = 104;  // list 1600
    if (gWaitDepth <= 0)
        return false;
    ShowNoteAlert(kGeneralTextList, kIndexPleaseWait, "");
    return true;
}
