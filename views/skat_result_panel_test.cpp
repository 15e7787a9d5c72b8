// The Skat table's result panel and game line: the rows of the scoring table
// with their running count, the base value, the line naming the game, and
// what the table draws after a suit game and after a null game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skat/skat_cards.h"
#include "views/skat_result_panel.h"
#include "views/testing/skat_table_fixture.h"

namespace {

// Flattens the rows into one string so that a whole table is compared at once. An indented row
// gets two extra spaces, which is why the expected texts have three spaces before "announced".
std::string Rows(const std::vector<SkatResultRow>& rows) {
    std::string out;
    for (const SkatResultRow& r : rows)
        out += (out.empty() ? "" : ", ") + std::string(r.indented ? "  " : "") + r.text + " " + std::to_string(r.count);
    return out;
}

// Each case runs through both the base value and the scoring rows, so a game without a table is
// checked for empty text as well as for no rows.
TEST(SkatResultPanel, TheScoringRowsCountTheLevelsAndWhatALostGameCosts) {
    struct Case {
        const char* why;
        SkatResultFacts facts;
        const char* base;
        const char* rows;
    };
    // Sets only what the cases share; the other facts keep the struct's defaults. Those include
    // doubled lost hand games, a grand of 24, a grand ouvert of 36 and zero working levels, which
    // keeps the booked value out of the "lost:" row.
    auto facts = [](int code, int family, bool won, bool with, int matadors) {
        SkatResultFacts f;
        f.gameCode = code;
        f.family = family;
        f.won = won;
        f.withMatadors = with;
        f.matadors = matadors;
        return f;
    };
    SkatResultFacts contraRe = facts(8, kFamilySuit, false, true, 1);
    contraRe.contra = contraRe.re = true;
    SkatResultFacts schneider = facts(2, kFamilySuit, true, false, 2);
    schneider.schneiderMade = true;
    SkatResultFacts overbid = facts(1, kFamilySuit, false, true, 1);
    overbid.overbidSteps = 2;
    SkatResultFacts singleHand = facts(kCodeGrand | kCodeHand, kFamilyGrand, false, false, 3);
    singleHand.lostHandDoubles = false;
    // The hand has 4 levels, and doubling would show -8. The booked 66 differs from the 44 it was
    // worth, so the row shows -66 / (44 / 4) = -6 instead.
    SkatResultFacts otherValue = facts(4 | kCodeHand, kFamilySuit, false, true, 2);
    otherValue.lastValue = -66;
    otherValue.workingValue = 44;
    otherValue.workingLevels = 4;  // 11 a level: the game booked was worth 6 levels
    SkatResultFacts grandOuvert36 =
        facts(kCodeGrand | kCodeHand | kCodeOuvert | kCodeSchneider | kCodeSchwarz, kFamilyGrand, true, true, 1);
    // Differs from the case above in the grand ouvert value alone, so the extra "Ouvert 8" row can
    // come from nothing else.
    SkatResultFacts grandOuvert24 = grandOuvert36;
    grandOuvert24.grandOuvertValue = 24;
    SkatResultFacts grand20 = facts(kCodeGrand, kFamilyGrand, true, true, 1);
    grand20.grandBase24 = false;
    grand20.bock = true;
    const Case cases[] = {
        {"a won suit game", facts(8, kFamilySuit, true, true, 2), "12 (Clubs)", "with 2, Game 3"},
        {"Contra and Re double a lost game", contraRe, "12 (Clubs)", "with 1, Game 2, Contra: 4, Re: 8, lost: -16"},
        {"Schneider made, not announced", schneider, "10 (Hearts)", "without 2, Game 3, Schneider 4"},
        {"a lost game counts its overbid", overbid, "9 (Diamonds)", "with 1, Game 2, overbid 4, lost: -8"},
        {"a lost hand game counts double", facts(kCodeGrand | kCodeHand, kFamilyGrand, false, false, 3), "24 (Grand)",
         "without 3, Game 4, Hand 5, lost: -10"},
        {"... or single", singleHand, "24 (Grand)", "without 3, Game 4, Hand 5, lost: -5"},
        {"a lost hand game booked at another value", otherValue, "11 (Spades)", "with 2, Game 3, Hand 4, lost: -6"},
        {"a grand ouvert of 36 has no ouvert row", grandOuvert36, "36 (Grand ouvert)",
         "with 1, Game 2, Schneider 3,   announced 4, Schwarz 5,   announced 6, Hand 7"},
        {"... one of 24 has", grandOuvert24, "24 (Grand ouvert)",
         "with 1, Game 2, Schneider 3,   announced 4, Schwarz 5,   announced 6, Hand 7, Ouvert 8"},
        {"a grand of 20 in a bock round", grand20, "20 (Grand)", "with 1, Game 2, Bock Round 4"},
        {"a null game has no scoring table", facts(kCodeNullOuvert, kFamilyNull, true, false, 0), "", ""},
        {"Ramsch", facts(kCodeRamsch, kFamilyRamsch, false, false, 0), "Ramsch", ""},
    };
    // The reason text is printed with a failure, since the loop gives every case the same source
    // line.
    for (const Case& c : cases) {
        EXPECT_EQ(SkatBaseValueText(c.facts), c.base) << c.why;
        EXPECT_EQ(Rows(SkatScoringRows(c.facts)), c.rows) << c.why;
    }
}

// Covers the parts that depend on each other: Re hides the name after Contra, a null game lists no
// announcements, and Ramsch names no declarer.
TEST(SkatResultPanel, TheGameLineNamesTheGameItsDeclarerAndWhatWasSaid) {
    struct Case {
        SkatGameLineFacts facts;
        const char* line;
    };
    auto line = [](const char* game, int code) {
        SkatGameLineFacts f;
        f.gameName = game;
        f.declarerName = "Anna";
        f.gameCode = code;
        return f;
    };
    SkatGameLineFacts contra = line("Grand", kCodeGrand | kCodeHand | kCodeSchneider);
    contra.contra = true;
    contra.contraName = "Bert";
    // Copied with the Contra name still set, so the bare "Contra" expected here shows that Re
    // suppresses the name.
    SkatGameLineFacts re = contra;
    re.re = true;
    SkatGameLineFacts claimed = line("Null Ouvert", kCodeNullOuvert);
    claimed.claimSeat = 0;
    SkatGameLineFacts ramsch = line("Ramsch", kCodeRamsch);
    // The declarer's name stays filled in from the helper; this flag alone must keep it out of the
    // line.
    ramsch.ramsch = true;
    ramsch.bock = true;
    ramsch.claimSeat = 2;
    const Case cases[] = {
        {line("Clubs", 8), "Game: Clubs (Anna)"},
        {contra, "Game: Grand (Anna), Hand, Schneider, Contra(Bert)"},
        {re, "Game: Grand (Anna), Hand, Schneider, Re, Contra"},
        {claimed, "Game: Null Ouvert (Anna), my remaining cards"},
        {ramsch, "Game: Ramsch, Bock Round, Remaining cards"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkatGameLine(c.facts), c.line);
}

// ---- What the table draws ----

std::vector<std::string> Texts(const RecordingPort& port) {
    // Keeps the texts in the order they were drawn and drops every other kind of operation.
    std::vector<std::string> texts;
    for (const RecordingPort::Op& op : port.ops)
        if (op.kind == RecordingPort::Op::Kind::Text)
            texts.push_back(op.text);
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    // Compares whole texts, so looking for the row "Game" is not satisfied by a line that begins
    // "Game: ".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool HasPrefix(const std::vector<std::string>& texts, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a prefix test.
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
}

// The human declares the game and plays it to its end with the first card he may play.
void PlayTheHumansGame(SkatTableFixture& t, const char* game) {
    t.OpenTable();
    t.Deal(0, 27, 20);
    // The painted panel is later expected to say "Bid value: 30", so the two numbers must change
    // together.
    t.ChooseBid(30);
    t.view->OnCommand(kSkatItemTakeSkat);
    // A failed ASSERT returns from this helper only, and the macro needs a function that returns
    // void.
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    t.view->ChooseDiscard(t.view->HandCard(1));
    t.view->ChooseDiscard(t.view->HandCard(2));
    const std::vector<std::string>& entries = t.Item(kSkatItemGameCombo).entries;
    // The selection counts from 1, so the first entry gives 1. A name that is not in the list
    // gives one more than the number of entries.
    t.Item(kSkatItemGameCombo).selection = int(std::find(entries.begin(), entries.end(), game) - entries.begin()) + 1;
    t.view->OnCommand(kSkatItemDeclare);
    ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
    // Each step puts away one trick or plays one card. The limit of 100 ends a game that stops
    // advancing, and the phase check after the loop then reports it.
    for (int step = 0; step < 100 && t.view->Phase() == kSkatPhasePlay; ++step) {
        // A waiting trick is put away before a card is asked for, and the step ends there because
        // the phase may have changed.
        if (t.view->TrickAwaitsPutAway()) {
            t.view->OnCommand(kSkatItemPutAway);
            continue;
        }
        uint8_t legal[12] = {};
        ASSERT_GT(t.session.LegalCards(0, legal), 0);
        ASSERT_TRUE(t.view->PlayHumanCard(legal[0]));
    }
    ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
}

// Plays one game of each kind through the real table and compares what is painted with what the
// session reports, so the test does not fix who wins or the score.
TEST(SkatResultPanel, ASuitGameShowsItsScoringTableAndANullGameItsGameLine) {
    for (const char* game : {"Spades", "Null Ouvert"}) {
        SCOPED_TRACE(game);
        const bool null = std::string(game) == "Null Ouvert";
        SkatTableFixture t;
        PlayTheHumansGame(t, game);
        // Drops everything recorded during play, so the texts checked below come from this one
        // paint.
        t.port.ops.clear();
        t.view->Paint(Rect{0, 0, 800, 600});
        const std::vector<std::string> texts = Texts(t.port);
        const int value = t.session.LastGameValue();
        EXPECT_TRUE(Has(texts, "The following score will be recorded: " + std::to_string(value)));
        EXPECT_TRUE(Has(texts, "Bid value: 30"));
        EXPECT_TRUE(Has(texts, t.view->Verdict(t.view->ResultFacts())));
        // Comparing with the flag tests both directions: the suit game must show the scoring parts
        // and the null game must not. The game line further down is expected the other way round.
        EXPECT_EQ(Has(texts, "Scoring: "), !null);
        EXPECT_EQ(Has(texts, "Game"), !null) << "the scoring table's game row";
        EXPECT_EQ(HasPrefix(texts, "Base value: "), !null);
        EXPECT_EQ(Has(texts, "Game: Null Ouvert (" + std::string(t.preferences.PlayerName(0)) + ")"), null);
        const bool won = t.session.LastGameWon();
        // The earlier check only proves that the verdict is painted; this one ties its opening
        // words to the session's own result.
        EXPECT_EQ(t.view->Verdict(t.view->ResultFacts()).rfind(won ? "You have won" : "You have lost", 0), 0u);
    }
}

}  // namespace

namespace {

// The name ends at whichever comes first: its terminating zero, the given size, or 32 characters.
TEST(SkatResultPanel, TheBubblesCurrencyNameIsCutToWhatTheBubbleHolds) {
    char unterminated[256];
    // Filled to the last byte without a terminating zero, so only the length limits can end the
    // name; 32 of the 256 characters are expected.
    std::fill(std::begin(unterminated), std::end(unterminated), 'X');
    struct Case {
        const char* currency;
        size_t size;
        const char* line;
    };
    // 12.5 is padded to eight characters, "   12.50". A size of 3 cuts "Taler" to "Tal", and a
    // null currency still leaves the space after the number.
    const Case cases[] = {
        {"Cents", 6, "   12.50 Cents"},
        {unterminated, sizeof unterminated, "   12.50 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {"Taler", 3, "   12.50 Tal"},
        {nullptr, 0, "   12.50 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkatStakesLine(12.5, c.currency, c.size), c.line);
}

}  // namespace
