/*
 * Sets up a Skat table that a test drives through the view's commands, with seat 0 as the human
 * and seats 1 and 2 as computers. The constructor prepares pictures, preferences, session and
 * hidden window items, and OpenTable then makes the view that the other helpers need. Scenario
 * helpers take a deal through bidding and declaration; play helpers carry on from there, reading
 * back the shared session, view and port. A failed ASSERT leaves just the helper it stands in, so
 * the calling test goes on.
 */
#include "views/testing/skat_table_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/program_state.h"
#include "records/rules_records.h"
#include "skat/skat_cards.h"
#include "toolbox/random.h"

SkatTableFixture::SkatTableFixture(int screenMode, bool fullSize) {
    oldPictures_ = SetCardPictureServices(&pictures_);
    if (gDokoSettings == nullptr)
        NewGameSettings(true);
    gStoryMode = 0;
    gGameModified = 0;
    preferences.SetDefaults();
    preferences.data.screenMode = int16_t(screenMode);
    preferences.data.fullSizeCards = fullSize ? 1 : 0;
    preferences.data.soundOn = 0;
    preferences.data.animationsOn = 0;
    // Needs the port's picture services and the screen mode set above, or the pictures would be
    // loaded from another source or for another size.
    preferences.ReloadCardPictures();
    // EXPECT, because googletest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(session.Init(&preferences, false));
    session.ApplySettings(&preferences);
    // Set after ApplySettings, so these seats hold whatever the settings say.
    session.SetComputerSeats(false, true, true);
    port.AddWindow(kSkatTableWindow, 800, 600);
    for (int id = kSkatItemStart; id <= kSkatItemDeclareHand; ++id) {
        RecordingPort::Item& item = port.ItemOf(kSkatTableWindow, id);
        item.rect = Rect{0, 0, 80, 18};
        item.visible = false;
    }
    clock.now = 1000000;
    // The deals the tests read are those of one seed, whatever ran before.
    SeedRandom(1);
}

SkatTableFixture::~SkatTableFixture() {
    // The view goes while the port's pictures are still installed; left to the member destructors,
    // it would outlive them.
    view.reset();
    SetCardPictureServices(oldPictures_);
}

void SkatTableFixture::OpenTable() {
    view = std::make_unique<SkatTableView>();
    view->InitSkatTable(&session, &preferences, kSkatTableWindow, &document, false, nullptr, false);
}

// Call it before OpenTable, which hands the document to the view. The settings are applied again
// here, so the seats are set again after them.
void SkatTableFixture::KeepGameInDocument() {
    document.Attach(&session, nullptr, nullptr, &preferences);
    document.SetGameKind(kDocumentSkat);
    session.AttachDocument(&preferences, &document, 1);
    session.ApplySettings(&preferences);
    session.SetComputerSeats(false, true, true);
}

// The limits must be in place before the command, as the session copies them into its record when
// it evaluates the bids. For dealer 0 the record gets 2, for dealer 2 it gets 1, and New Deal
// steps on to the seat wanted.
void SkatTableFixture::Deal(int dealer, int limit1, int limit2) {
    session.limits = {17, int16_t(limit1), int16_t(limit2)};
    // New Deal moves the deal on to the next seat.
    session.Record().dealer = int16_t(dealer == 0 ? 2 : dealer - 1);
    view->OnCommand(kSkatItemStart);
}

void SkatTableFixture::ChooseBid(int value) {
    const auto values = gSkatBidLadder.Values();
    const auto it = std::find(values.begin(), values.end(), int16_t(value));
    ASSERT_NE(it, values.end()) << value << " is on the ladder";
    Item(kSkatItemBidCombo).selection = int(it - values.begin()) + 1;  // the port counts from 1
    view->OnCommand(kSkatItemBidCombo);
}

// The human's 30 lies above both computer limits, 27 and 20, so neither seat can outbid it.
void SkatTableFixture::WinTheBidding(bool hand) {
    OpenTable();
    Deal(0, 27, 20);
    ChooseBid(30);
    view->OnCommand(hand ? kSkatItemPlayHand : kSkatItemTakeSkat);
    ASSERT_EQ(view->Phase(), kSkatPhaseDeclaration);
}

void SkatTableFixture::DeclareWithTheSkat(const std::string& game) {
    WinTheBidding(false);
    view->ChooseDiscard(view->HandCard(1));
    view->ChooseDiscard(view->HandCard(2));
    Item(kSkatItemGameCombo).selection = GameEntry(game);
    view->OnCommand(kSkatItemDeclare);
    ASSERT_EQ(view->Phase(), kSkatPhasePlay);
}

// Seat 1 may go to 27 and seat 2 only to 20, so once the human passes seat 1 becomes declarer. The
// pass runs on into card play, so the doubles are turned off before the deal.
void SkatTableFixture::DefendAgainstSeatOne() {
    OpenTable();
    session.SetSeatDoubles(1, false);
    session.SetSeatDoubles(2, false);
    Deal(0, 27, 20);
    view->OnCommand(kSkatItemPass);
    ASSERT_EQ(view->Phase(), kSkatPhasePlay);
    ASSERT_EQ(session.Declarer(), 1);
}

void SkatTableFixture::PassIntoRamsch() {
    preferences.data.skatPlayRamsch = 1;
    OpenTable();
    // A limit of 17 is below 18, the lowest bid in Skat, so neither computer seat bids.
    Deal(2, 17, 17);
    view->OnCommand(kSkatItemPass);
    ASSERT_EQ(view->Phase(), kSkatPhasePlay) << "nobody bid: Ramsch";
}

// A game missing from the combo gives the number of entries plus one, an entry that does not
// exist, rather than 0.
int SkatTableFixture::GameEntry(const std::string& game) {
    const std::vector<std::string>& entries = Item(kSkatItemGameCombo).entries;
    return int(std::find(entries.begin(), entries.end(), game) - entries.begin()) + 1;
}

int SkatTableFixture::PlayablePlace() {
    // The lowest card in the order of the game's record, wherever the table
    // shows it: the tests' games do not change with the order of the hand.
    uint8_t legal[12] = {};
    const int n = session.LegalCards(0, legal);
    const bool null = session.Analysis().playKind == kFamilyNull;
    int lowest = 0;
    // A lowest of 0 means no card taken yet. At Null the card numbers are compared as they are:
    // legal cards 5 and 3 give 5, then 3. Other games compare by analysis order.
    for (int i = 0; i < n; ++i)
        if (lowest == 0 || (null ? legal[i] < lowest : ToAnalysisCard(legal[i]) < ToAnalysisCard(lowest)))
            lowest = legal[i];
    for (int place = 1; place <= kSkatHandPlaces; ++place)
        if (lowest != 0 && view->HandCard(place) == lowest)
            return place;
    return 0;
}

std::vector<int> SkatTableFixture::DrawnHand() {
    // Drops earlier drawing, so the result comes from this one painting.
    port.Forget();
    view->Paint(port.ClientRect(kSkatTableWindow));
    std::vector<int> hand(kSkatHandPlaces, 0);
    // Pictures come in drawing order, so a later card on the same rectangle replaces the earlier
    // one. Picture 2017 gives card 17; 2040 gives 0 and leaves the entry as it was.
    for (const RecordingPort::Op& op : port.Drawn(RecordingPort::Op::Kind::Picture))
        for (int place = 0; place < kSkatHandPlaces; ++place)
            if (op.rect == view->Places().hand[size_t(place)] && SkatCardOfPicture(op.picture) != 0)
                hand[size_t(place)] = SkatCardOfPicture(op.picture);
    return hand;
}

// Success is read from the trick waiting to be put away, so call this when none is waiting yet;
// otherwise the first click would count as played.
bool SkatTableFixture::PlayAHumanCard() {
    for (int place = 1; place <= kSkatHandPlaces; ++place) {
        if (view->HandCard(place) == 0)
            continue;
        view->HandleCardClick(place, true, true);
        if (view->TrickAwaitsPutAway())
            return true;
        alerts.sink.alerts.clear();  // the card did not follow suit
    }
    return false;
}

void SkatTableFixture::PutTricksAway(int count) {
    // Only a trick put away counts; playing a card leads to another pass. The assertion ends the
    // loop when no card is taken, which would otherwise repeat forever.
    for (int put = 0; put < count && view->Phase() == kSkatPhasePlay;) {
        if (view->TrickAwaitsPutAway()) {
            view->OnCommand(kSkatItemPutAway);
            ++put;
            continue;
        }
        ASSERT_TRUE(PlayAHumanCard());
    }
}
