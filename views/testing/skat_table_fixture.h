#pragma once
// A Skat table for view tests: a real Skat session whose computer seats bid
// to limits the test sets, default preferences, the recording port with the
// items of the Skat table window, and the recording table services.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "doko/game_document.h"
#include "records/preferences.h"
#include "skat/skat_session.h"
#include "toolbox/testing/fake_clock.h"
#include "toolbox/testing/recording_alert_sink.h"
#include "toolbox/testing/recording_port.h"
#include "views/skat_table_view.h"
#include "views/testing/table_fixture.h"

// The session deals as usual but each seat's bid limit is the one set. It is
// the program's Skat game, so that a test may keep its game in a document.
class FixedLimitSkatSession final : public SkatGame {
public:
    std::array<int16_t, 3> limits{17, 17, 17};
    // The game a computer declarer declares instead of its own choice; -1 its own.
    int computerGame = -1;
    bool DeclareGame(int game, int card1, int card2) override {
        if (game != -1 || computerGame == -1)
            return SkatGame::DeclareGame(game, card1, card2);
        // The declarer lays the skat away and declares as a player would.
        const int declarer = Declarer();
        SetComputerSeats(false, declarer != 1, declarer != 2);
        const bool declared = SkatGame::DeclareGame(computerGame, card1, card2);
        SetComputerSeats(false, true, true);
        return declared;
    }

protected:
    void EvaluateBids() override {
        SkatSession::EvaluateBids();
        for (int seat = 0; seat < 3; ++seat)
            Record().bidLimits[seat] = limits[size_t(seat)];
    }
    int DrawRedealChance() override { return 0; }  // never a redeal of a dull hand
};

// The card of a card picture the recording port drew: the 800 x 600 table's
// pictures are 2000 + the card, the other sizes the same in another hundred.
inline int SkatCardOfPicture(int picture) {
    return picture % 100 >= 1 && picture % 100 <= 32 ? picture % 100 : 0;
}

inline WindowRef const kSkatTableWindow = reinterpret_cast<WindowRef>(0x1406);

class SkatTableFixture {
public:
    explicit SkatTableFixture(int screenMode = kScreen800x600, bool fullSize = false);
    ~SkatTableFixture();
    SkatTableFixture(const SkatTableFixture&) = delete;
    SkatTableFixture& operator=(const SkatTableFixture&) = delete;

    // Makes the view and initialises it as the table window does: waiting to deal.
    void OpenTable();
    // Sets the computer seats' limits and the dealer, then deals with New Deal.
    void Deal(int dealer, int limit1, int limit2);
    RecordingPort::Item& Item(int id) { return port.ItemOf(kSkatTableWindow, id); }
    bool Usable(int id) { return port.ItemUsable(kSkatTableWindow, id); }
    // Picks a value of the bid combo as a player does.
    void ChooseBid(int value);
    // The human wins the bidding at 30 against dealer 0's seats and takes up
    // the skat, or plays hand.
    void WinTheBidding(bool hand);
    // Then lays his first two cards away and declares a game of the combo.
    void DeclareWithTheSkat(const std::string& game);
    // The human passes at once and seat 1 declares its game.
    void DefendAgainstSeatOne();
    // Nobody bids and the deal is played as Ramsch.
    void PassIntoRamsch();
    // The game combo's entry of a game, as the port counts (from 1).
    int GameEntry(const std::string& game);
    // The hand place of a card the human may play now; 0 for none.
    int PlayablePlace();
    // The human's hand as the table paints it: the card drawn last at each
    // place, 0 where none is.
    std::vector<int> DrawnHand();
    // The human's first card that the session takes, by a click that plays
    // at once: false when none is taken.
    bool PlayAHumanCard();
    // The card play goes on, the human's cards played and the tricks put
    // away, until count tricks were put away or the game is over.
    void PutTricksAway(int count);
    // The session records its game in the document, which the table is
    // given when it opens, as the program's table is.
    void KeepGameInDocument();

    ScopedRecordingAlerts alerts;
    ScopedRecordingPort recording;
    RecordingPort& port = recording.port;
    RecordingTableServices services;
    FakeClock clock;
    Preferences preferences;
    GameDocument document;
    FixedLimitSkatSession session;
    std::unique_ptr<SkatTableView> view;

private:
    ScopedTableServices servicesScope_{services};
    ScopedClock clockScope_{clock};
    PortCardPictures pictures_{port};
    CardPictureServices* oldPictures_ = nullptr;
};
