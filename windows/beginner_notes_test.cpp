// The beginner notes' text against a real Doppelkopf session in a hand-set
// position: the user's turn, club queens, announcements, the reservation and
// required-solo questions, and the placeholders.

#include <gtest/gtest.h>

#include <string>

#include "doko/testing/session_table.h"
#include "engine/cards.h"
#include "engine/testing/card_notation.h"
#include "windows/beginner_notes.h"

namespace {

// Seats 0 and 2 hold a club queen each: a normal game, 0 and 2 are Re.
constexpr std::array<std::string_view, 4> kDeal = {
    "D9 HA H9 SA ST CA CK CQ DA HT HT DJ",
    "D9 DK HK HK SA ST SK SK S9 CA CT CT",
    "DK DT DT DA CJ SJ HJ DJ DQ HQ CQ C9",
    "S9 HA H9 CK C9 SQ SQ HQ DQ CJ SJ HJ",
};

// The user's lead is tested as a whole note: with no card on the table there is no holder to name
// and no suit to follow, so nothing may stand before or after this sentence.
const std::string kYouLead =
    "You must play the 1st card in this trick. If you don't know which to play, call up a suggestion. ";
// The line break at the end belongs to the advice. A later announcement note starts right behind
// it, which the announcement test checks by joining the two texts; kFollowTrump has no such break.
const std::string kFollowSuit = "You must follow suit. A trump of the same suit is not allowed. \r\n";
const std::string kFollowTrump = "You must now follow suit. ";
const std::string kFreeCard = "You can throw off a card or play a trump. \r\n";
const std::string kPartner = "Since s/he is your Partner";
const std::string kOpponent = "Since s/he is your Opponent";

// The search goes on one character after each hit, so overlapping hits would count too. The
// sentences searched for here cannot overlap themselves, so the result is the number of notes.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Each test gets a fresh table with the same deal and no announcement pending, then writes its
// position straight into the engine block. Inside a test nothing is reset, so a loop over cases
// has to set again whatever an earlier case changed.
class Notes : public ::testing::Test {
protected:
    void SetUp() override {
        t.preferences.SetPlayerName(0, "Alex");
        t.DealHands(kDeal, 3);
        t.StartPlay();
        // The parties are written by hand to match the club queens of kDeal: 1 for seats 0 and 2,
        // 0 for seats 1 and 3. From the user's side Ms Hofmann is therefore the partner, Ms Berger
        // and Mr. Krämer are opponents.
        for (int seat = 0; seat < 4; ++seat)
            t.block().seats[seat].party = uint8_t(seat == 0 || seat == 2 ? 1 : 0);
        Sources(false);
    }
    void Sources(bool announced) {
        notes.SetSources(&t.game, [](int32_t kind, int suit) { return "kind " + std::to_string(kind) + "/" + std::to_string(suit); },
                         announced);
    }
    // The current trick: the cards from the leader on; the user is to act.
    void Trick(int leader, std::initializer_list<const char*> cards) {
        EngineBlock& b = t.block();
        b.trickLeader = int16_t(leader);
        // A 0 marks a place without a card. Without this step the cards of a longer trick set
        // earlier in the same test would stay on the table.
        for (int16_t& card : b.trickCards)
            card = 0;
        int seat = leader;
        // Cards go round from the leader and wrap after seat 3: Trick(2, {"C9", "H9"}) fills
        // places 2 and 3, and the user at seat 0 is next.
        for (const char* card : cards) {
            b.trickCards[seat] = int16_t(ParseCard(card));
            seat = (seat + 1) % 4;
        }
        b.actingSeat = 0;
    }
    // Returns the whole text held by the notes, not just what this call added. After a topic that
    // appends or has no note, the result still begins with the earlier text.
    std::string Build(int topic, bool append = false) {
        notes.BuildNoteText(topic, append);
        return notes.Text();
    }

    // The notes keep a pointer to the session inside t. Members are destroyed in reverse order, so
    // t must stay declared before notes to outlive them.
    SessionTable t;
    BeginnerNotes notes;
};

TEST_F(Notes, TheUsersTurnTellsWhoHoldsTheTrickWhatMustBePlayedAndTheExtras) {
    struct Case {
        const char* what;
        int leader;
        std::initializer_list<const char*> cards;
        bool solo;
        std::string expected;
    };
    // The fox rows differ only in the solo flag: the same HK, DA, SQ give one extra in a normal
    // game and none in a solo. In "\xe4mer" the escape ends at the "m"; a name going on with a hex
    // digit would need a split literal.
    const Case cases[] = {
        {"the user leads: that alone", 0, {}, false, kYouLead},
        {"a side suit the user holds", 1, {"S9", "SK", "SA"}, false,
         "To this point, the trick belongs to Mr. Kr\xe4mer. " + kFollowSuit},
        {"trumps led, the user holds trumps", 3, {"HJ"}, false,
         "To this point, the trick belongs to Mr. Kr\xe4mer. " + kFollowTrump},
        {"a suit the user has none of", 2, {"C9", "H9"}, true,
         "To this point, the trick belongs to Ms Hofmann. " + kFreeCard},
        {"the fox is in the trick", 1, {"HK", "DA", "SQ"}, false,
         "To this point, the trick belongs to Mr. Kr\xe4mer. In this trick there are 1 extras for your side. " +
             kFollowSuit},
        {"no extras in a solo", 1, {"HK", "DA", "SQ"}, true,
         "To this point, the trick belongs to Mr. Kr\xe4mer. " + kFollowSuit},
    };
    for (const Case& c : cases) {
        // Kind and declarer are set for every case, because the block keeps the solo of the case
        // before. The declarer is seat 1, so the user never plays the solo.
        t.block().gameKind = c.solo ? kQueensSolo : kNormalGame;
        t.block().declarer = c.solo ? 1 : kNoSeat;
        Trick(c.leader, c.cards);
        // The count is changed and not the hand: in the case led by seat 2 the user counts as
        // having no clubs, though CA and CK were dealt. The other cases put it back to 3.
        t.block().seats[0].groupCounts[kClubs] = c.leader == 2 ? 0 : 3;
        EXPECT_EQ(Build(kNotesTopicTurn), c.expected) << c.what;
    }
}

TEST_F(Notes, APartnersExtraPointCardIsCountedForTheOpponentsWhenNothingIsCaughtYet) {
    // Only the fox in the last trick scores: the partner's fox is no extra yet, but at stake.
    t.rules.scoresFoxCaught = 0;
    t.rules.scoresFoxLastTrick = 1;
    t.block().reList[0] = 0;  // the partner is known
    t.block().reList[1] = 2;
    Trick(1, {"H9", "DA", "HA"});
    // Hearts were led and the user was dealt some, so the count is set to 0 to get the free-card
    // advice.
    t.block().seats[0].groupCounts[kHearts] = 0;
    EXPECT_EQ(Build(kNotesTopicTurn), "To this point, the trick belongs to Ms Hofmann. "
                                      "In this trick there are 1 extras for your opponents. " + kFreeCard);
}

TEST_F(Notes, EachClubQueenAddsItsOwnNoteToTheText) {
    Trick(1, {"CQ"});
    const std::string turn = Build(kNotesTopicTurn);
    EXPECT_EQ(Count(turn, "Ms Berger has just played a Club Queen. "), 1) << turn;
    EXPECT_EQ(Count(turn, kPartner), 1) << "the user holds the other one";
    // Both queens into one trick: the second note names the second player.
    Trick(1, {"CQ", "DK", "CQ"});
    // One build adds one note, even with two queens in the trick: the count of 2 below is the note
    // already in the turn text plus one new one, for seat 3. The topic adds to the text although
    // append is false.
    const std::string both = Build(kNotesTopicClubQueen);
    EXPECT_EQ(both.substr(0, turn.size()), turn) << "added to what was shown";
    EXPECT_EQ(Count(both, "has just played a Club Queen. "), 2) << both;
    EXPECT_NE(both.find("Mr. Kr\xe4mer has just played a Club Queen. ", turn.size()), std::string::npos) << both;
    // As a Contra player the advice turns.
    t.block().seats[0].party = 0;
    // The topic adds to what is there, so the text is emptied to see the Contra advice alone.
    notes.Clear();
    EXPECT_EQ(Count(Build(kNotesTopicClubQueen), kOpponent), 1);
    Trick(1, {"DK"});
    // Needed for the check below: without a club queen the text is left as it is, and the last
    // note would still be in it.
    notes.Clear();
    EXPECT_EQ(Build(kNotesTopicClubQueen), "") << "no club queen, no note";
}

TEST_F(Notes, AnnouncementsNameThePlayerWhatWasSaidAndTheParty) {
    struct Case {
        int seat;
        int level;
        std::string start;
        const std::string& advice;
    };
    // Parties decide the advice, not what was said: seat 2 gets the partner text, seats 1 and 3
    // the opponent text. The last two rows lie outside the named kinds on either side and leave an
    // empty name before the full stop.
    const Case cases[] = {
        {1, kContra, "Ms Berger has said Contra. ", kOpponent},
        {2, kRe, "Ms Hofmann has said Re. ", kPartner},
        {3, kNo90, "Mr. Kr\xe4mer has said no 90. ", kOpponent},
        {1, kNo60, "Ms Berger has said no 60. ", kOpponent},
        {1, kNo30, "Ms Berger has said no 30. ", kOpponent},
        {2, kSchwarz, "Ms Hofmann has said Schwarz. ", kPartner},
        {2, kReWithAllCards, "Ms Hofmann has said Re. ", kPartner},
        {1, 6, "Ms Berger has said . ", kOpponent},  // a kind without a name
        {1, -1, "Ms Berger has said . ", kOpponent},
    };
    EXPECT_EQ(Build(kNotesTopicAnnouncement), "") << "nothing said yet";
    for (const Case& c : cases) {
        // Starts the list again for each case, so that it holds just two entries: the user's Re,
        // which must not be named, and the one under test.
        t.block().announcementCount = 0;
        t.Announce(0, kRe);  // only the last one counts
        t.Announce(c.seat, c.level);
        const std::string text = Build(kNotesTopicAnnouncement);
        EXPECT_EQ(text.substr(0, c.start.size()), c.start) << c.level;
        // The advice must begin exactly where the first sentence ends, for instance at position 24
        // after "Ms Hofmann has said Re. ".
        EXPECT_EQ(text.find(c.advice), c.start.size()) << c.level;
        EXPECT_EQ(text.find('#'), std::string::npos) << text;
    }
}

TEST_F(Notes, AnAnnouncementSinceTheLastNoteFollowsTheTurnNote) {
    Trick(1, {"S9"});
    t.Announce(1, kContra);  // said earlier than necessary
    Sources(true);
    std::string text = Build(kNotesTopicTurn);
    EXPECT_NE(text.find(kFollowSuit + "Ms Berger says Contra earlier than necessary."), std::string::npos) << text;
    t.Announce(2, kRe);
    text = Build(kNotesTopicTurn);
    EXPECT_NE(text.find(kFollowSuit + "Ms Hofmann has said Re. " + kPartner), std::string::npos) << text;
    // Both announcements are still in the list; the flag alone keeps them out of the turn note.
    Sources(false);
    EXPECT_EQ(Build(kNotesTopicTurn).find("has said"), std::string::npos);
    // The flag now claims a new announcement while the list is empty, so there is no last entry to
    // name.
    t.block().announcementCount = 0;
    Sources(true);
    EXPECT_EQ(Build(kNotesTopicTurn).find("said"), std::string::npos) << "an empty list is never read";
}

TEST_F(Notes, PlaceholdersTakeHonorificAndNameAndANameKeepsItsOwnHash) {
    // Template 0 has three placeholders: honorific, name and announcement. FillSeatName uses up
    // two, which leaves the single "#" seen in the next check.
    notes.AppendNoteText(0, false);
    notes.FillSeatName(1);
    EXPECT_EQ(notes.Text(), "Ms Berger has said #. ");
    notes.FillAnnouncementName(kRe);
    EXPECT_EQ(notes.Text(), "Ms Berger has said Re. ");
    notes.FillNumber(7);  // no placeholder left
    EXPECT_EQ(notes.Text(), "Ms Berger has said Re. ");

    // The name's own "#" comes before the announcement's placeholder. A search from the start of
    // the text would put the words into the name, giving "Nono 901" and leaving the real
    // placeholder open.
    t.preferences.SetPlayerName(3, "No#1");
    t.Announce(3, kNo90);
    EXPECT_EQ(Build(kNotesTopicAnnouncement).substr(0, 25), "Mr. No#1 has said no 90. ");
}

// A player is addressed as the table's messages address him: Mr. for a
// character code above 3 (the men), Ms for the others.
TEST_F(Notes, TheHonorificFollowsThePlayersCharacter) {
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {{0, "Ms Berger"}, {1, "Ms Berger"}, {3, "Ms Berger"}, {4, "Mr. Berger"}, {5, "Mr. Berger"}, {6, "Mr. Berger"}};
    for (const auto& c : cases) {
        // Written straight into the preferences of the running game: the honorific is looked up
        // when the placeholder is filled, so no new deal is needed. The change from 3 to 4 is the
        // border.
        t.preferences.data.characterCodes[1] = c.code;
        notes.AppendNoteText(0, false);
        notes.FillSeatName(1);
        EXPECT_EQ(notes.Text().substr(0, notes.Text().find(" has")), c.text) << "code " << c.code;
    }
}

TEST_F(Notes, TheReservationQuestionAdvisesByTheUsersGameWish) {
    const std::string question = "You are asked whether you have a reservation. ";
    struct Case {
        const char* what;
        GameWish wish;
        bool bothQueens;
        std::string advice;
    };
    // A wish lists the suit first and the kind second, while the namer takes the kind first:
    // {kHearts, kSuitSolo} comes out as "kind 4/1". The two spaces in "would  not" are part of the
    // expected text.
    const Case cases[] = {
        {"a normal game", {kDiamonds, kNormalGame}, false,
         "With your place, I would  not announce a reservation and play a normal Call game. "},
        {"both club queens", {kDiamonds, kNormalGame}, true, "You hold both Club Queens. Without a reservation"},
        {"a solo", {kHearts, kSuitSolo}, false,
         "With your place, I would announce 'Reservation' and play a kind 4/1 game. "},
        {"a marriage", {kDiamonds, kMarriage}, true,
         "With your place, I would announce 'Reservation' and play a kind 8192/0 game. "},
    };
    const int queens = RecordRankIndex(kRankQueen);
    for (const Case& c : cases) {
        SeatRecord& seat = t.player().Seat(0);
        seat.gameWish = c.wish;
        seat.evaluationWord = 1;
        // The club bits are set or cleared in each case, since the seat record lasts through the
        // loop. Otherwise the solo case would still hold both queens from the case before it, and
        // the first case the queen that was dealt.
        if (c.bothQueens)
            seat.rankMasks[queens] = int16_t(seat.rankMasks[queens] | SuitMaskBits(kClubs));
        else
            seat.rankMasks[queens] = int16_t(seat.rankMasks[queens] & ~SuitMaskBits(kClubs));
        const std::string text = Build(kNotesTopicReservation);
        EXPECT_EQ(text.substr(0, question.size()), question) << c.what;
        EXPECT_NE(text.find(c.advice), std::string::npos) << c.what << ": " << text;
    }
}

TEST_F(Notes, TheRequiredSoloNoteOnlyInASeriesOfGamesWithItsNumbers) {
    t.rules.seriesEndRule = 1;
    EXPECT_EQ(Build(kNotesTopicRequiredSolo), "");
    t.rules.seriesEndRule = 8;
    // The three numbers differ, so a note that filled them in the wrong order would fail.
    t.rules.requiredSoloCount = 2;
    t.rules.seriesGames = 24;
    t.block().gamesPlayed = 5;
    EXPECT_EQ(Build(kNotesTopicRequiredSolo),
              "Every player must play 2 required Solo(s) in this series of 24 games, of which 5 have been played. "
              "Whoever still owes a required Solo must play it before the series ends. ");
}

TEST_F(Notes, TopicsWithoutANoteLeaveTheTextAndTheTextStaysWithinItsItem) {
    const std::string solo = Build(kNotesTopicSoloMenu);
    EXPECT_EQ(solo.substr(0, 32), "Choose the game you want to play");
    // append is false here, yet the solo note must survive: the text is replaced only when the
    // topic has a note.
    for (int topic : {12, 16, 99, -1})
        EXPECT_EQ(Build(topic), solo) << topic;

    // Long names and both club queens after a turn note and an announcement.
    const std::string longName(255, 'x');
    for (int seat = 1; seat < 4; ++seat)
        t.preferences.SetPlayerName(seat, longName.c_str());
    // At 255 characters a name, four names alone come to 1020, past the limit of 999. The turn
    // note comes first and the club queen notes are then added to it.
    Trick(1, {"CQ", "DK", "CQ"});
    t.Announce(2, kRe);
    Sources(true);
    Build(kNotesTopicTurn);
    EXPECT_EQ(Build(kNotesTopicClubQueen).size(), kNotesTextLimit);
    // Repeated on purpose: adding to a text that is already full must leave its length at the
    // limit.
    EXPECT_EQ(Build(kNotesTopicClubQueen).size(), kNotesTextLimit);
}

}  // namespace
