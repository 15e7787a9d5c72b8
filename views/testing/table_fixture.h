#pragma once
// A Doppelkopf table for view tests: the real session, preferences and rules
// (as at start-up), a recording drawing port with the table window and its
// items, card pictures of the real sizes, and table services that record
// sounds, waits and the other windows' work instead of doing it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doko/testing/session_table.h"
#include "records/preferences.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/testing/recording_port.h"
#include "views/doko_table_view.h"
#include "views/table_services.h"

class RecordingTableServices final : public TableServices {
public:
    struct Sound {
        int event;
        int seat;
        friend bool operator==(const Sound&, const Sound&) = default;
    };
    void PlaySoundEvent(int event, int seat) override {
        sounds.push_back({event, seat});
        if (duringSound)
            duringSound();
    }
    struct Movie {
        int kind;
        int seat;
        friend bool operator==(const Movie&, const Movie&) = default;
    };
    // Movies play when moviesPlay is set; otherwise they are refused as a
    // program without them refuses them.
    bool PlayMovie(WindowRef window, int kind, int roomCode, int sound, int seat, bool stopWithSound,
                   bool wait) override {
        movies.push_back({kind, seat});
        return moviesPlay || TableServices::PlayMovie(window, kind, roomCode, sound, seat, stopWithSound, wait);
    }
    std::vector<Movie> movies;
    bool moviesPlay = false;
    void Wait(uint32_t ticks) override;
    void WaitPaced(uint32_t ticks, const int16_t&) override { Wait(ticks); }
    void RedrawChildWindows(bool, bool) override { ++childRedraws; }
    void ShowCemetery(int kind) override { cemeteries.push_back(kind); }
    void RefreshBeginnerNotes(int situation) override { notes.push_back(situation); }
    void CloseBeginnerNotes() override { ++notesClosed; }
    void ShowLastTrickWindow() override { ++lastTrickWindows; }
    void OpenPlayerCardsWindow(int seat) override { openCards.push_back(seat); }
    void CloseCardWindows() override { ++cardWindowsClosed; }
    bool CardsWindowCovered() override { return cardsWindowCovered; }
    int cardWindowsClosed = 0;
    bool cardsWindowCovered = false;
    std::vector<int> openCards;
    void MakeRoomForTable(bool crowded) override { crowdedCalls.push_back(crowded); }
    bool IsSeriesEndReached(const void*, int) override { return seriesEnded; }
    void ShowGameEndDialog(const char* first, const char* second, const char* third, int kind) override {
        gameEnds.push_back({{first, second, third}, kind});
    }
    void ShowSuggestionMessage(const std::string& text) override { suggestions.push_back(text); }
    int OrganizerSessionKind() override { return organizerKind; }
    int OrganizerGamesPerTable() override { return gamesPerTable; }
    void ReloadResultList() override { ++resultListReloads; }
    int resultListReloads = 0;
    int organizerKind = 0;
    int gamesPerTable = 0;
    struct GameEnd {
        std::array<std::string, 3> names;
        int kind;
    };
    std::vector<GameEnd> gameEnds;
    std::vector<std::string> suggestions;

    std::vector<Sound> sounds;
    std::vector<uint32_t> waits;
    std::vector<int> cemeteries;
    std::vector<int> notes;
    std::vector<bool> crowdedCalls;
    int childRedraws = 0;
    int lastTrickWindows = 0;
    int notesClosed = 0;
    bool seriesEnded = false;
    // Runs inside every wait, as a message handled during it would.
    std::function<void()> duringWait;
    // Runs as every sound starts.
    std::function<void()> duringSound;
};

// Card pictures of the sizes the card sets ship, made by the recording port.
class PortCardPictures final : public CardPictureServices {
public:
    explicit PortCardPictures(RecordingPort& port) : port_(port) {}
    int CardSetCount() override { return 1; }
    void SelectCardSet(int) override {}
    bool HasFullSizeCards() override { return true; }
    bool HasAllCardSizes() override { return true; }
    void RefreshSuitStyle() override {}
    PictureHandle LoadPicture(int id) override;
    void ReleasePicture(PictureHandle) override {}
    Rect PictureFrame(PictureHandle picture) override { return port_.PictureFrame(picture); }

private:
    RecordingPort& port_;
};

inline WindowRef const kTableWindow = reinterpret_cast<WindowRef>(0x1506);

class TableFixture {
public:
    // screenMode as the preferences keep it; fullSize is "Own Cards full Size".
    explicit TableFixture(int screenMode = kScreen800x600, bool fullSize = false);
    ~TableFixture();
    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    // Makes the view and initialises it as the table window does.
    void OpenTable();
    // Deals the hands (seat 0 first) and starts the normal game, in card play.
    void DealAndPlay(const std::array<std::string_view, 4>& hands, int dealer = 3);
    // The human's hand as the session holds it.
    std::vector<int> Hand();
    // A point inside the hand place, away from the places drawn over it.
    Point PointInPlace(int place);
    // Plays the human's cards until the game leaves card play: in each turn
    // the places are tried from the left as a player double-clicks them, and
    // each trick is put away.
    void PlayHumanToTheEnd();
    int PictureIdOf(int card) const;

    ScopedRecordingAlerts alerts;
    ScopedRecordingPort recording;
    RecordingPort& port = recording.port;
    RecordingTableServices services;
    FakeClock clock;
    SessionTable table;
    Preferences& preferences = table.preferences;
    DokoGame& game = table.game;
    std::unique_ptr<DokoTableView> view;

private:
    ScopedTableServices servicesScope_{services};
    ScopedClock clockScope_{clock};
    PortCardPictures pictures_{port};
    CardPictureServices* oldPictures_ = nullptr;
};

class TournamentServer;
struct ServerTable;

// The program's organizer for a test's table: made as at start-up (with the
// table's preferences and rules), the user seated first at its tables, the
// program flags bound; all of it undone at the end of the scope.
class ScopedOrganizer {
public:
    explicit ScopedOrganizer(TableFixture& table);
    ~ScopedOrganizer();
    ScopedOrganizer(const ScopedOrganizer&) = delete;
    ScopedOrganizer& operator=(const ScopedOrganizer&) = delete;
    std::unique_ptr<TournamentServer> server;
};

// The seat whose card the organizer's table waits for; -1 when it waits for none.
int SeatToPlay(const ServerTable& table);
