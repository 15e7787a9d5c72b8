/*
 * Drives the pub reception: it lays out pictures and buttons, turns a button id into a room entry,
 * a meal or a rules choice, and plays movies on idle ticks. A room click runs PrepareRoom, then
 * the entry dialog, then EnterRoom, which takes the stake and puts the attached table into its
 * waiting phase. Setup has to come first, because it supplies the dialog and the settings that the
 * other methods work on. Commands and ticks share busy_, so neither starts while the other is
 * still running.
 */
#include "views/reception_view.h"

#include <algorithm>
#include <cstdio>

#include "doko/four_player_session.h"
#include "organizer/game_server.h"
#include "organizer/organizer_texts.h"
#include "organizer/tournament_server.h"
#include "program/game_kind.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_session.h"
#include "toolbox/alerts.h"
#include "toolbox/edition.h"
#include "toolbox/random.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/waits.h"
#include "views/four_player_table_view.h"
#include "views/hunger_thirst_meter.h"
#include "views/pub_services.h"
#include "views/pub_tables.h"
#include "views/skat_table_view.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

constexpr int kIndexStakes = 1;  // list 1400

// Movies of the reception: the talking one with its greeting, then the anteroom.
constexpr int kMovieTalking = 43;
constexpr int kSoundGreeting = 1425;
constexpr int kSoundGreetingEnglish = 1426;
// Both waits must be exceeded, not just reached: at a difference of exactly 150 ticks the greeting
// still holds back.
constexpr int kTicksBeforeTalking = 150;
constexpr int kTicksAfterTalking = 600;
constexpr int kTicksBetweenAnteroomMovies = 900;

// Every button of the reception, in the order they are shown and hidden.
constexpr int kButtons[] = {257, 258, 259, 260, 261, 262, 263, 264, 266, 265, 270, 267, 268, 269};

// Style floors of the opponents in the better rooms: below the threshold a
// seat is raised to the value.
struct StyleFloor {
    // A style equal to the threshold or above it is left alone, even when it is lower than the
    // value given to weaker seats.
    int threshold;
    int seats12;
    int seat3;
};
// Index 0 serves room levels 5 and 6, index 1 levels 7 and 8. In the first Doko band a style of 5
// at seat 1 becomes 12, while a style of 6 stays 6.
constexpr StyleFloor kDokoFloor[2] = {{6, 12, 11}, {16, 22, 23}};
constexpr StyleFloor kSchafFloor[2] = {{6, 7, 8}, {16, 17, 18}};
// Skat has two opponents, and both take the seats12 value.
constexpr StyleFloor kSkatFloor[2] = {{14, 20, 20}, {24, 25, 25}};
constexpr int32_t kStyleMask[2] = {0x3FFFC00, 0x3FC0000};

template <class T>
void Raise(T& style, int threshold, int value) {
    if (style < threshold)
        style = T(value);
}

}  // namespace

ReceptionView::~ReceptionView() {
    ReleaseLobbyPictures();
    delete pubMeter_;
}

// Also called at the start of Layout, so a repeated layout doesn't keep the previous handles. The
// null slots make Paint and DrawAnimationFrame skip a picture that is not loaded.
void ReceptionView::ReleaseLobbyPictures() {
    for (PictureHandle& picture : pictures_) {
        Port().ReleasePicture(picture);
        picture = nullptr;
    }
}

// ---- Set-up ----

void ReceptionView::Setup(Preferences* preferences, DokoSettings* doko, SchafSettings* schaf, int, WindowRef dialog,
                          bool randomize) {
    Init(nullptr, preferences, dialog, this);
    // The capital and reserves of a running story are the player's: only a
    // new story draws them anew.
    if (randomize && HungerThirstMeter::NeedsNewStory(*preferences))
        HungerThirstMeter::RandomizeStart(*preferences);
    doko_ = doko;
    schaf_ = schaf;
    // Must be set before HideButtons, which addresses its items through dialog_.
    dialog_ = dialog;
    firstMovieDone_ = busy_ = tableLeft_ = false;
    // -1 means "no tick seen yet" for both counters; OnTick then takes the current tick as the
    // start of the wait.
    firstTick_ = nextMovieTick_ = -1;
    HideButtons();
    gPubGame = int16_t(GetGameKind());
    // Outside story mode the set-up ends here with the buttons hidden, so no pictures are loaded
    // and no meter is created; the methods that use them test for null.
    if (!gStoryMode)
        return;
    Layout(false);
    // The reception owns the meter, and Setup may run more than once, so the old one goes first.
    // The global and the status view are then pointed at the new object.
    delete pubMeter_;
    pubMeter_ = new HungerThirstMeter;
    gHungerThirstMeter = pubMeter_;
    pubMeter_->Init(preferences, dialog);
    SetStatusView(pubMeter_);
    // The rules items follow the game numbers: 0 Skat is item 267, 1 Doppelkopf 268, 2 Schafkopf
    // 269.
    Port().CheckItem(dialog_, kItemSkatRules + gPubGame, true);
    ShowCapital();
    if (gEnglishLanguage)
        LoadEnglishMenuTexts();
}

// A null table is accepted; the methods that use table_ check for it.
void ReceptionView::AttachTable(TableView* table) {
    table_ = table;
    if (table_ != nullptr)
        table_->HideActionButtons(false);
}

TableMeter* ReceptionView::Meter() { return pubMeter_; }

// ---- Layout and the buttons ----

void ReceptionView::PlaceItem(int id, int left, int top) { Port().MoveItemTo(dialog_, id, left, top); }

void ReceptionView::Layout(bool) {
    DrawingPort& port = Port();
    static constexpr int kOffsets[4] = {20, 0, 40, 60};
    // The clamp keeps an unexpected screen size inside the table. Size 0 adds 20 to the picture
    // ids and size 1 adds nothing, so picture A is 1424 or 1404.
    const int offset = kOffsets[std::clamp(ScreenSize(), 0, 3)];
    ReleaseLobbyPictures();
    pictures_[0] = port.LoadPicture(kLobbyPictureA + offset);
    pictures_[1] = port.LoadPicture(kLobbyPictureB + offset);
    pictures_[2] = port.LoadPicture(kLobbyPictureC + offset);
    const Rect a = port.PictureFrame(pictures_[0]);
    const Rect b = port.PictureFrame(pictures_[1]);
    const Rect c = port.PictureFrame(pictures_[2]);
    // B keeps its own frame, A is placed directly below it and C directly to its right. If B is
    // 400 wide and 300 high from the origin, A starts at (0, 300) and C at (400, 0).
    pictureRects_[1] = b;
    pictureRects_[0] = Rect{0, b.bottom, a.right - a.left, b.bottom + a.bottom - a.top};
    pictureRects_[2] = Rect{b.right, 0, b.right + c.right - c.left, c.bottom - c.top};
    const Rect& right = pictureRects_[2];

    meterRect_ = port.ItemRect(dialog_, kItemMeterAnchor);
    // The right edge is moved first because it needs the old left edge; this keeps the width. With
    // C at 400 and an anchor from 10 to 90, right becomes 492 and left 412, still 80 wide.
    meterRect_.right += right.left + 12 - meterRect_.left;
    meterRect_.left = right.left + 12;

    const int column = right.left + 73;
    // Measured before the loop moves the first room button; afterwards the difference would be 0
    // and the rules items would stay behind.
    const int dx = column - port.ItemRect(dialog_, kItemFirstRoom).left;
    for (int id : {257, 258, 259, 260, 261, 262, 263, 264, kItemMealBreak, kItemReturnFlight, kItemCapital,
                   kItemClock})
        PlaceItem(id, column, port.ItemRect(dialog_, id).top);
    // Brings the bottom of the rules button to 23 above the bottom of picture C. The three game
    // items shift by the same dx and dy, so the group keeps its inner spacing, and a second layout
    // with the same pictures moves nothing.
    const int dy = right.bottom - 23 - port.ItemRect(dialog_, kItemRules).bottom;
    for (int id : {kItemRules, 267, 268, 269}) {
        const Rect r = port.ItemRect(dialog_, id);
        PlaceItem(id, r.left + dx, r.top + dy);
    }
}

void ReceptionView::HideButtons() {
    for (int id : kButtons)
        Port().ShowItem(dialog_, id, false);
    Port().ShowItem(dialog_, kItemCapital, false);
}

void ReceptionView::ShowButtons() {
    for (int id : kButtons)
        Port().ShowItem(dialog_, id, true);
    Port().ShowItem(dialog_, kItemCapital, true);
    EnableRoomButtons();
    ShowCapital();
}

// Covers levels 3 to 8, items 259 to 264; the enabled state of the first two rooms is not touched
// here.
void ReceptionView::EnableRoomButtons() {
    for (int id = kItemFirstRoom + 2; id <= kItemLastRoom; ++id)
        Port().EnableItem(dialog_, id, true);
}

void ReceptionView::LockReception() {
    if (!Port().ItemUsable(dialog_, kItemFirstRoom))
        ShowButtons();
    // Has to follow ShowButtons, which enables room buttons again at its end.
    for (int id : kButtons)
        Port().EnableItem(dialog_, id, false);
}

void ReceptionView::ShowReception() {
    // Restarts the anteroom wait from the next idle tick, so time spent at the table does not
    // count towards a movie.
    nextMovieTick_ = -1;
    gEntryRoomLevel = 0;
}

void ReceptionView::ShowCapital() {
    // The currency name comes from the Schafkopf settings whichever game is played; without those
    // settings the amount has no unit.
    const char* unit = schaf_ != nullptr ? schaf_->currencyName : "";
    Port().SetItemText(dialog_, kItemCapital,
                       IndString(kPubTextList, kIndexStakes) + " " + MoneyText(CapitalTenths(*preferences_), unit));
}

// ---- Commands ----

void ReceptionView::OnCommand(int item) {
    // Ids below 100 belong to no button of the reception.
    if (item < 100)
        return;
    HandleLobbyCommand(item);
}

bool ReceptionView::HandleLobbyCommand(int id) {
    // Refuses a command while a movie or an earlier command is still running, so a dialog cannot
    // be opened from within another one.
    if (WaitInProgress() || busy_)
        return false;
    const bool room = id >= kItemFirstRoom && id <= kItemLastRoom;
    // Lets through the eight rooms, the meal break, the rules button and the three game items. Any
    // other id, such as 265, returns false without stopping the movies.
    if (!room && id != kItemMealBreak && id != kItemRules && (id < kItemSkatRules || id > kItemSchafRules))
        return false;
    KeepPort keep;
    Port().SetPort(dialog_);
    TableServices& services = CurrentTableServices();
    PubServices& pub = CurrentPubServices();
    services.StopAllMovies();
    busy_ = true;
    // A command given before the greeting has played cancels it; OnTick goes straight on to the
    // anteroom movies.
    firstMovieDone_ = true;
    if (room) {
        const int level = id - kItemFirstRoom + 1;
        // Runs before the entry dialog and sets the session to a single table. EnterRoom reads the
        // session kind again after the dialog, so a league or championship has to be chosen in
        // between.
        PrepareRoom(level, true);
        // Only -1 and 1 have an effect here: -1 shows the player out, 1 tries to enter. With any
        // other answer, or when the draw leaves the player out, the reception simply stays.
        const int answer = pub.ShowEntry(level, table_);
        // A stake the capital cannot pay is not taken: the player is shown out.
        if (answer == -1 || (answer == 1 && EnterRoom(level) == RoomEntry::StakeRefused)) {
            pub.ShowCemetery(level, kCemeteryReasonThrownOut);
            if (table_ != nullptr)
                table_->SetPhase(kPhaseLocked, false);
        }
    } else if (id == kItemMealBreak) {
        if (pub.ShowRestaurant()) {
            Port().InvalidateRect(dialog_, meterRect_);
            ShowCapital();
        }
    } else if (id == kItemRules) {
        // Opens the settings of the first checked game and stops; if none is checked, nothing
        // opens.
        for (int game = 0; game < 3; ++game)
            if (Port().ItemChecked(dialog_, kItemSkatRules + game)) {
                pub.ShowSettings(game, 0);
                break;
            }
    } else {
        // Works like radio buttons: the chosen game is checked and the other two are cleared,
        // which is what the rules button relies on.
        for (int other = kItemSkatRules; other <= kItemSchafRules; ++other)
            Port().CheckItem(dialog_, other, other == id);
    }
    busy_ = false;
    return true;
}

void ReceptionView::PrepareRoom(int level, bool singleTable) {
    PreferencesImage& d = preferences_->data;
    if (singleTable) {
        d.sessionKind = kSessionSingleTable;
        d.serverSwitch = 0;
        gOrganizerRunning = 0;
        if (gGameServer != nullptr)
            gGameServer->Block().sessionKind = kSessionSingleTable;
    }
    // Matters when singleTable is false: free play is turned into a single table from level 2 up,
    // while league and championship kinds are kept.
    if (level >= 2 && level <= 8 && d.sessionKind == kSessionFreePlay)
        d.sessionKind = kSessionSingleTable;
    // Levels 1 to 4 leave here with the style masks and the opponents' styles unchanged.
    if (level < 5 || level > 8)
        return;
    const int band = level <= 6 ? 0 : 1;
    d.styleMask = d.styleMask2 = kStyleMask[band];
    switch (gPubGame) {
    case 1:
        if (doko_ != nullptr) {
            Raise(doko_->seatStyle[1], kDokoFloor[band].threshold, kDokoFloor[band].seats12);
            Raise(doko_->seatStyle[2], kDokoFloor[band].threshold, kDokoFloor[band].seats12);
            Raise(doko_->seatStyle[3], kDokoFloor[band].threshold, kDokoFloor[band].seat3);
        }
        break;
    case 2:
        if (schaf_ != nullptr) {
            Raise(schaf_->seatStyle[1], kSchafFloor[band].threshold, kSchafFloor[band].seats12);
            Raise(schaf_->seatStyle[2], kSchafFloor[band].threshold, kSchafFloor[band].seats12);
            Raise(schaf_->seatStyle[3], kSchafFloor[band].threshold, kSchafFloor[band].seat3);
        }
        break;
    case 0:
        Raise(d.skatLevelOpponent1, kSkatFloor[band].threshold, kSkatFloor[band].seats12);
        Raise(d.skatLevelOpponent2, kSkatFloor[band].threshold, kSkatFloor[band].seats12);
        break;
    default: break;
    }
}

ReceptionView::RoomEntry ReceptionView::EnterRoom(int level) {
    const int64_t stake = preferences_->data.stakePerPoint;
    // A stake equal to the whole capital is accepted. A negative one needs its own test, since it
    // would pass the comparison with a positive capital.
    if (stake < 0 || stake > CapitalTenths(*preferences_))
        return RoomEntry::StakeRefused;
    const int kind = preferences_->data.sessionKind;
    const bool organizer = kind == kSessionLeague || kind == kSessionChampionship;
    if (organizer) {
        // Raised before the organizer is prepared and put back to 0 if the draw fails, so a
        // refused player leaves no running organizer flag behind.
        gOrganizerRunning = 1;
        // A player whom the championship's first draw leaves out is told so
        // and stays in the reception, its stake untouched.
        if (!PrepareOrganizerSession()) {
            gOrganizerRunning = 0;
            ShowCautionAlert(kTableMessageList, kIndexNoPairing, "");
            return RoomEntry::NotDrawn;
        }
    }
    // The stake is taken only after every path that can refuse entry has returned.
    preferences_->SubtractMoney(int32_t(stake));
    DrawingPort& port = Port();
    if (table_ != nullptr)
        table_->SetStatusView(pubMeter_);
    const Rect client = port.ClientRect(dialog_);
    port.EraseRect(client);
    port.InvalidateRect(dialog_, client);
    switch (gPubGame) {
    case 1:
        CurrentPubServices().CloseBeginnerNotes();
        if (doko_ != nullptr)
            doko_->beginnerNotes = 0;
        break;
    case 2:
        CurrentPubServices().CloseBeginnerNotes();
        if (schaf_ != nullptr)
            schaf_->options50[4] = 0;
        break;
    case 0: break;
    default: SysBeep(1); break;
    }
    if (table_ != nullptr) {
        table_->SetRoomLevel(level);
        table_->SetPhase(kPhaseWaiting, false);
    }
    // Comes after the table has its room level and waiting phase, because the session then
    // attaches that table as a client.
    if (organizer)
        StartOrganizerSession();
    return RoomEntry::Entered;
}

bool ReceptionView::PrepareOrganizerSession() {
    TournamentServer* server = Tournament();
    // Without a tournament server there is no draw to lose, so entry goes ahead, and
    // StartOrganizerSession does nothing later.
    if (server == nullptr)
        return true;
    // What an earlier session left (its tables, its log-ons, a championship's
    // pool and main round) ends before the new one starts.
    server->EndServer();
    server->ClearParticipants();
    server->StoreSessionOptions(0, 3);
    server->StartSession();
    // The user logs on as participant 0, the first of an empty list.
    return server->SessionKind() != kSessionChampionship || server->HasChampionshipSeat(0);
}

void ReceptionView::StartOrganizerSession() {
    TournamentServer* server = Tournament();
    if (server == nullptr)
        return;
    if (server->OwnParticipant() >= 0 && table_ != nullptr)
        table_->UpdateTitle();
    CurrentTableServices().ReloadResultList();
    // The user is participant 0 at the tables of the session; the table view
    // is the live seat of its own table.
    server->LogOnUser();
    // The cast gives null when there is no table or when the table is not a TableClient.
    server->AttachClient(dynamic_cast<TableClient*>(table_));
    server->RefreshParticipants(true);
}

// ---- Ticks and movies ----

void ReceptionView::ResetAnteroomMovies() {
    firstMovieDone_ = false;
    firstTick_ = -1;
}

void ReceptionView::OnTick(uint32_t now, bool flag) {
    TableView::OnTick(now, flag);
    if (pubMeter_ != nullptr && pubMeter_->Collapsed() && table_ != nullptr) {
        // tableLeft_ makes the lock happen once, not on each tick. After a collapse no movie
        // plays, and only Setup clears the flag.
        if (!tableLeft_)
            table_->SetPhase(kPhaseLocked, false);
        tableLeft_ = true;
        return;
    }
    if (busy_)
        return;
    TableServices& services = CurrentTableServices();
    const bool animations = preferences_->data.animationsOn != 0;
    const int32_t tick = int32_t(now);
    auto play = [&](int kind, int sound) {
        // Set for the duration of the call so that clicks and nested ticks are ignored while the
        // movie runs.
        busy_ = true;
        // Without the movie its greeting still sounds: the movie service plays it.
        if (animations)
            services.PlayMovie(dialog_, kind, RoomCodeOfLevel(0), sound, -1, true, false);
        else if (sound != -1)
            services.PlaySoundEvent(sound, -1);
        busy_ = false;
    };
    if (!firstMovieDone_) {
        if (firstTick_ == -1) {
            firstTick_ = tick;
            return;
        }
        if (tick - firstTick_ > kTicksBeforeTalking) {
            firstMovieDone_ = true;
            play(kMovieTalking, gEnglishLanguage ? kSoundGreetingEnglish : kSoundGreeting);
            // nextMovieTick_ is the base of the next wait, not the moment a movie is due. The 900
            // ticks are counted on top of it, so the first anteroom movie comes more than 1500
            // ticks after the greeting, and later ones more than 1800 apart.
            nextMovieTick_ = tick + kTicksAfterTalking;
        }
        return;
    }
    if (nextMovieTick_ == -1) {
        nextMovieTick_ = tick;
        return;
    }
    if (tick - nextMovieTick_ > kTicksBetweenAnteroomMovies) {
        const int r = Random() % 11;
        // Remainders 0 to 5 pick movie 47, 6 to 9 pick 45, and 10 picks 46. The sound is -1, so
        // with animations off nothing is played, yet the schedule still advances.
        play(r <= 5 ? 47 : r <= 9 ? 45 : 46, -1);
        nextMovieTick_ = tick + kTicksBetweenAnteroomMovies;
    }
}

// ---- Painting ----

void ReceptionView::Paint(const Rect& rect) {
    DrawingPort& port = Port();
    for (int i = 0; i < 3; ++i)
        if (pictures_[i] != nullptr)
            port.DrawPicture(pictures_[i], pictureRects_[i]);
    // The buttons are redrawn after the pictures, which would otherwise cover them.
    for (int id : kButtons)
        port.RedrawItem(dialog_, id);
    ShowCapital();
    RedrawClock();
    TableView::Paint(rect);
}

void ReceptionView::RedrawMeters() {
    if (pubMeter_ != nullptr)
        pubMeter_->Draw(meterRect_);
}

void ReceptionView::DrawAnimationFrame() {
    if (pictures_[1] != nullptr) {
        KeepPort keep;
        Port().SetPort(dialog_);
        Port().DrawPicture(pictures_[1], pictureRects_[1]);
    }
}

void ReceptionView::RedrawClock() {
    // The time played at the table behind the reception, whichever game it plays.
    auto* skat = dynamic_cast<SkatTableView*>(table_);
    // Either cast gives null for a missing table or another table type; without a session no clock
    // is drawn at all.
    auto* four = dynamic_cast<FourPlayerTableView*>(table_);
    int32_t seconds = 0;
    if (skat != nullptr && skat->Session() != nullptr)
        seconds = skat->Session()->Record().secondsPlayed;
    else if (four != nullptr && four->Session() != nullptr)
        seconds = four->Session()->Deal().secondsPlayed;
    else
        return;
    // The clock ticks while a dialog of the pub (the restaurant, the entry)
    // may hold the port: it is drawn in the reception, never in that dialog.
    KeepPort keep;
    Port().SetPort(dialog_);
    DrawClock(seconds, Port().ItemRect(dialog_, kItemClock));
}
