// What the Skat table draws, looked at through the recording port over a
// real Skat session: the declaration's question and bid, the trump suit's
// sign in the game line, the scoring table under the result's rows, the
// seat bubble's lines, the opponents at the table while the dealer deals and
// behind the result, and the order in which a paint draws by phase.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doko/program_flags.h"
#include "media/card_sets.h"
#include "skat/skat_cards.h"
#include "skat/skat_score_list.h"
#include "toolbox/edition.h"
#include "toolbox/geometry.h"
#include "toolbox/text_style.h"
#include "views/layout_table.h"
#include "views/testing/skat_table_fixture.h"

namespace {

using Op = RecordingPort::Op;

std::vector<std::string> Texts(const RecordingPort& port) {
    std::vector<std::string> texts;
    for (const Op& op : port.Drawn(Op::Kind::Text))
        texts.push_back(op.text);
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Paints the whole table afresh and gives what was written.
std::vector<std::string> Painted(SkatTableFixture& t) {
    t.port.Forget();
    t.view->Paint(Rect{});
    return Texts(t.port);
}

// The human wins the bidding at 30, no computer seat saying Contra, and
// takes up the skat or plays hand.
void WinTheBidding(SkatTableFixture& t, bool hand) {
    t.session.SetSeatDoubles(1, false);
    t.session.SetSeatDoubles(2, false);
    t.WinTheBidding(hand);
}

// The human declares a game of the combo, laying his first two cards away.
void Declare(SkatTableFixture& t, const std::string& game) {
    t.session.SetSeatDoubles(1, false);
    t.session.SetSeatDoubles(2, false);
    t.DeclareWithTheSkat(game);
}

// ---- The declaration ----

TEST(SkatTableDrawing, TheDeclarationAsksWhatIsPlayedAboveTheGameAndShowsTheBid) {
    struct Case {
        int screen;
        bool hand;
    };
    const Case cases[] = {{kScreen800x600, false}, {kScreen800x600, true}, {kScreen640x480, false},
                          {kScreen1024x768, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << (c.hand ? " hand" : " with the skat"));
        SkatTableFixture t(c.screen, false);
        t.port.SetPictureSize(1508, 300, 120);
        // The game's combo and the announcement boxes stacked as the window has them.
        t.Item(kSkatItemGameCombo).rect = Rect{225, 163, 360, 184};
        for (int id = kSkatItemHand; id <= kSkatItemSchwarz; ++id)
            t.Item(id).rect = Rect{225, 187 + 18 * (id - kSkatItemHand), 315, 203 + 18 * (id - kSkatItemHand)};
        WinTheBidding(t, c.hand);
        const std::vector<std::string> texts = Painted(t);
        const Op* question = t.port.FindText("What do you play?");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->font, kFontCourierNew);
        EXPECT_EQ(question->size, 12);
        const Rect game = t.port.ItemRect(kSkatTableWindow, kSkatItemGameCombo);
        const int up = c.screen == kScreen800x600 ? 34 : 27;
        const Rect& q = question->rect;
        if (c.screen == kScreen640x480) {
            // Above the hand the box has no room over the combo: the question stands beside it.
            const std::vector<Op> box = t.port.Drawn(Op::Kind::Picture, 1508);
            ASSERT_EQ(box.size(), 1u);
            EXPECT_TRUE(q.left >= box[0].rect.left && q.top >= box[0].rect.top && q.bottom <= box[0].rect.bottom)
                << "inside the box";
            EXPECT_LE(q.right, game.left) << "left of the combo";
        } else {
            EXPECT_EQ(q.right - q.left, game.right - game.left + 30);
            EXPECT_EQ(q.top, game.top - up) << "above the game's combo";
            EXPECT_EQ(q.bottom, game.bottom - up);
            EXPECT_LE(q.left, game.left - 39 + (c.screen == kScreen800x600 ? 20 : 0))
                << "beginning left of the combo, inside the box where it begins at the hand";
        }
        EXPECT_LE(q.right, t.view->GetBounds().right);
        for (const Rect& place : t.view->Places().hand)
            EXPECT_FALSE(RectsOverlap(q, place)) << "the question over the hand";
        EXPECT_TRUE(Has(texts, "Bid value: 30"));
        // The skat lies open unless the game is played hand.
        int skat1 = 0, skat2 = 0;
        t.session.GetSkatCards(skat1, skat2);
        const std::vector<Op> skat =
            t.port.Drawn(Op::Kind::Picture, (c.screen == kScreen640x480 ? 1000 : 2000) + skat1);
        const bool skatShown = std::any_of(skat.begin(), skat.end(),
                                           [&t](const Op& op) { return op.rect == t.view->Places().skat[0]; });
        EXPECT_EQ(skatShown, !c.hand);
        // The box has a picture of its own only above the hand of the smallest screen.
        EXPECT_EQ(t.port.Drawn(Op::Kind::Picture, 1508).size(), c.screen == kScreen640x480 ? 1u : 0u);
    }
}

TEST(SkatTableDrawing, TheBiddingShowsTheTablesEmblemAndABockRoundInTheBar) {
    struct Case {
        int screen;
        int emblem;
        int roomLevel;
        int bockGames;
    };
    const Case cases[] = {{kScreen800x600, 1558, 0, 2}, {kScreen640x480, 1538, 7, 1}, {kScreen1024x768, 1578, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " level " << c.roomLevel);
        SkatTableFixture t(c.screen, false);
        t.OpenTable();
        t.session.Record().roomLevel = int16_t(c.roomLevel);
        t.session.Record().bockGames = int16_t(c.bockGames);
        t.Deal(1, 17, 17);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
        Painted(t);
        const std::vector<Op> emblem = t.port.Drawn(Op::Kind::Picture, c.emblem);
        ASSERT_FALSE(emblem.empty());
        const Rect centre = LayoutElement(kElementTableCentre, c.screen);
        EXPECT_EQ(emblem.back().rect.left, centre.left);
        EXPECT_EQ(emblem.back().rect.top, centre.top);
        const Op* bock = t.port.FindText("Bock Round");
        ASSERT_EQ(bock != nullptr, c.bockGames > 0);
        if (bock == nullptr)
            continue;
        const Rect bar = t.view->GetBottomBarRect();
        const int width = bar.right - bar.left;
        EXPECT_EQ(bock->rect.left, c.roomLevel >= 6 ? bar.left + width / 2 - 30 : bar.left + width * 2 / 3 - 40);
        EXPECT_EQ(bock->rect.top, bar.bottom - (c.screen == kScreen800x600 ? 6 : 4));
    }
}

// A bid that comes while the table is shown writes its value where "---"
// or the bid before stood: the bar is drawn again under the text first, so
// that the values are not written over each other.
TEST(SkatTableDrawing, ANewBidValueIsWrittenOnTheBarNotOverTheValueBefore) {
    constexpr int kBar1024 = 3098;
    SkatTableFixture t(kScreen1024x768, false);
    t.OpenTable();
    t.Deal(2, 30, 30);  // the human is forehand: seat 1 bids to him
    ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
    t.port.Forget();
    ASSERT_TRUE(t.view->OnBidEntered(1, 20));
    const Op* text = t.port.FindText("Bid value: 20");
    ASSERT_NE(text, nullptr);
    const Rect written{text->rect.left, text->rect.top - 12, text->rect.left + t.port.StringWidth(text->text),
                       text->rect.top + 2};
    const auto under = std::find_if(t.port.ops.begin(), t.port.ops.end(), [&](const Op& op) {
        return op.kind == Op::Kind::Picture && op.picture == kBar1024 && op.rect == t.view->GetBottomBarRect() &&
               op.clip.left <= written.left && op.clip.right >= written.right;
    });
    ASSERT_NE(under, t.port.ops.end()) << "the bar under the value";
    EXPECT_LT(under - t.port.ops.begin(), text - t.port.ops.data()) << "before the value";
    EXPECT_LE(under->clip.right - under->clip.left, t.port.StringWidth("Bid value: 999") + 4)
        << "the bar's other texts stay";
}

// A seat's movie draws the table under it inside the movie's clip, the bid
// value too: the bar under the value is drawn only where the value can be,
// so that the movie leaves the value on the bar and draws no bar over it.
TEST(SkatTableDrawing, TheBidValueDrawnInsideAClipDrawsNoBarOutsideIt) {
    constexpr int kBar1024 = 3098;
    SkatTableFixture t(kScreen1024x768, false);
    t.OpenTable();
    t.Deal(2, 30, 30);
    const Rect bar = t.view->GetBottomBarRect();
    const Rect movie{bar.left + 40, bar.top - 150, bar.left + 130, bar.top - 20};  // above the bar, over its left part
    t.port.ClipRect(movie);
    t.port.Forget();
    ASSERT_TRUE(t.view->OnBidEntered(1, 20));
    for (const Op& op : t.port.ops) {
        if (op.kind != Op::Kind::Picture || op.picture != kBar1024)
            continue;
        EXPECT_TRUE(op.clip.left >= movie.left && op.clip.right <= movie.right && op.clip.top >= movie.top &&
                    op.clip.bottom <= movie.bottom)
            << "the bar drawn in " << op.clip.left << "," << op.clip.top << "-" << op.clip.right << ","
            << op.clip.bottom;
    }
}

// The next deal after a result, and a deal played again, begin on a clean
// hand's part of the window: the result's panel reached down there, beside
// the hand where the deal draws only the decoration.
TEST(SkatTableDrawing, TheNextDealClearsWhatTheResultLeftBelowTheTable) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "the same deal again" : "the next deal");
        SkatTableFixture t(kScreen1024x768, false);
        Declare(t, "Grand");
        t.view->GiveUp(0, false, true);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        t.port.Forget();
        if (again)
            t.view->ReplayDeal(false);
        else
            t.view->OnCommand(kSkatItemStart);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
        const SkatTablePlaces& p = t.view->Places();
        const Rect client = t.port.ClientRect(kSkatTableWindow);
        const Rect besideHand{p.hand[4].right, p.hand[0].top, client.right, client.bottom};
        const std::vector<Op> erased = t.port.Drawn(Op::Kind::Erase);
        EXPECT_TRUE(std::any_of(erased.begin(), erased.end(), [&](const Op& op) {
            return op.rect.left <= besideHand.left && op.rect.top <= besideHand.top &&
                   op.rect.right >= besideHand.right && op.rect.bottom >= besideHand.bottom;
        }));
    }
}

// The three thin frames of the selection around a place, if drawn.
bool Framed(const RecordingPort& port, const Rect& r) {
    const std::vector<Op> frames = port.Drawn(Op::Kind::Frame);
    for (int inset = 0; inset < 3; ++inset) {
        const Rect inner{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
        if (std::none_of(frames.begin(), frames.end(), [&inner](const Op& op) { return op.rect == inner; }))
            return false;
    }
    return true;
}

TEST(SkatTableDrawing, TheSelectedCardIsFramedOnTheSkatAndInTheHand) {
    SkatTableFixture t;
    WinTheBidding(t, false);
    // The keys begin at the skat's first card.
    t.view->OnKey(kArrowKeys[1]);
    ASSERT_EQ(t.view->Selection(), kHitSkatFirst);
    Painted(t);
    EXPECT_TRUE(Framed(t.port, t.view->Places().skat[0]));
    EXPECT_FALSE(Framed(t.port, t.view->Places().skat[1]));
    t.view->OnKey(kArrowKeys[1]);
    Painted(t);
    EXPECT_TRUE(Framed(t.port, t.view->Places().skat[1]));
    EXPECT_FALSE(Framed(t.port, t.view->Places().skat[0]));

    // In the card play the advised card is framed in the hand.
    SkatTableFixture play;
    play.DefendAgainstSeatOne();
    ASSERT_TRUE(play.view->HumansTurn());
    play.view->ShowSuggestion();
    const int place = play.view->Selection();
    ASSERT_GE(place, 1);
    Painted(play);
    for (int p = 1; p <= kSkatHandPlaces; ++p)
        EXPECT_EQ(Framed(play.port, play.view->Places().hand[size_t(p - 1)]), p == place) << "place " << p;
}

// ---- The game line and the result ----

TEST(SkatTableDrawing, TheGameLineShowsTheFrenchTrumpSuitsSignAfterTheGamesName) {
    struct Case {
        const char* game;
        int german;
        int symbol;  // 0 for none
    };
    const Case cases[] = {{"Hearts", 0, 3021}, {"Clubs", 0, 3023}, {"Grand", 0, 0}, {"Acorns", 1, 0}};
    const uint8_t germanBefore = gGermanSuits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        gGermanSuits = uint8_t(c.german);
        SkatTableFixture t;
        t.port.SetPictureSize(c.symbol, 9, 9);
        Declare(t, c.game);
        const std::vector<std::string> texts = Painted(t);
        const std::string head = std::string("Game: ") + c.game;
        const std::string declarer = std::string("(") + t.preferences.PlayerName(0) + ")";
        const Rect bar = t.view->GetBottomBarRect();
        if (c.symbol == 0) {
            EXPECT_TRUE(Has(texts, head + " " + declarer));
            for (int id = 3020; id <= 3023; ++id)
                EXPECT_TRUE(t.port.Drawn(Op::Kind::Picture, id).empty()) << id;
            continue;
        }
        const Op* name = t.port.FindText(head);
        ASSERT_NE(name, nullptr) << "the name alone, the sign after it";
        const std::vector<Op> sign = t.port.Drawn(Op::Kind::Picture, c.symbol);
        ASSERT_EQ(sign.size(), 1u);
        const int h = name->rect.left + t.port.StringWidth(head) + 12;
        EXPECT_EQ(sign[0].rect, (Rect{h, bar.top + 6, h + 9, bar.top + 15}));
        const Op* rest = t.port.FindText(declarer);
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->rect.left, h + 9 + 6);
        EXPECT_EQ(rest->rect.top, name->rect.top);
    }
    gGermanSuits = germanBefore;
}

// With the hand in one row of whole cards, the skat beside the declaration
// and the result's skat stay upper halves in their places, however often the
// table is painted: a whole card there reached over the bottom bar.
TEST(SkatTableDrawing, InTheOneRowOnlyTheHandShowsWholeCards) {
    for (int size : {kScreen800x600, kScreen1024x768}) {
        SCOPED_TRACE(size);
        SkatTableFixture t(size, true);
        t.port.SetPictureSize(1504, 620, 320);
        WinTheBidding(t, false);
        const int halves = 2000, whole = 2200;  // the card set's groups of the two larger sizes
        auto pictureAt = [&t](const Rect& place) {
            std::vector<int> ids;
            for (const Op& op : t.port.Drawn(Op::Kind::Picture))
                if (op.rect == place)
                    ids.push_back(op.picture);
            return ids;
        };
        int skat[2] = {};
        t.session.GetSkatCards(skat[0], skat[1]);
        for (int paint = 0; paint < 2; ++paint) {
            Painted(t);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(pictureAt(t.view->Places().skat[size_t(i)]), std::vector<int>{halves + skat[i]})
                    << "skat card " << i << ", paint " << paint;
            EXPECT_EQ(pictureAt(t.view->Places().hand[0]), std::vector<int>{whole + t.view->HandCard(1)})
                << "the hand's first card, paint " << paint;
        }
        t.view->ChooseDiscard(t.view->HandCard(1));
        t.view->ChooseDiscard(t.view->HandCard(2));
        t.Item(kSkatItemGameCombo).selection = t.GameEntry("Grand");
        t.view->OnCommand(kSkatItemDeclare);
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        t.view->GiveUp(0, false, true);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        Painted(t);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(t.port.Drawn(Op::Kind::Picture, whole + skat[i]).size(), 0u) << "the result's skat card " << i;
            EXPECT_EQ(t.port.Drawn(Op::Kind::Picture, halves + skat[i]).size(), 1u) << "the result's skat card " << i;
        }
    }
}

TEST(SkatTableDrawing, TheResultClosesTheSkatCardsAtTheirFootAndLaysTheScoringRowsOnTheirPaper) {
    for (const char* game : {"Spades", "Grand", "Null Ouvert"}) {
        SCOPED_TRACE(game);
        SkatTableFixture t;
        t.port.SetPictureSize(1504, 620, 320);
        t.port.SetPictureSize(3007, 140, 150);
        WinTheBidding(t, false);
        int skat[2] = {};
        t.session.GetSkatCards(skat[0], skat[1]);
        const int putAway[2] = {t.view->HandCard(1), t.view->HandCard(2)};
        t.view->ChooseDiscard(putAway[0]);
        t.view->ChooseDiscard(putAway[1]);
        t.Item(kSkatItemGameCombo).selection = t.GameEntry(game);
        t.view->OnCommand(kSkatItemDeclare);
        ASSERT_EQ(t.view->Phase(), kSkatPhasePlay);
        t.view->GiveUp(0, false, true);
        ASSERT_EQ(t.view->Phase(), kSkatPhaseGameOver);
        Painted(t);
        const std::vector<Op> panel = t.port.Drawn(Op::Kind::Picture, 1504);
        ASSERT_EQ(panel.size(), 1u);
        // The skat as dealt, each card's upper half closed at its foot on the paper.
        Rect card;
        t.preferences.GetCardFrame(&card);
        const Rect& p = panel[0].rect;
        const int y0 = p.bottom - 2 * (card.bottom - card.top) - 27;
        const std::vector<Op> lines = t.port.Drawn(Op::Kind::Line);
        for (int i = 0; i < 2; ++i) {
            const Rect place = MovedRect(card, p.left + 20 + i * (card.right - card.left + 10) - card.left,
                                         y0 + 35 - card.top);
            const std::vector<Op> drawn = t.port.Drawn(Op::Kind::Picture, 2000 + skat[i]);
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Op& op) { return op.rect == place; }))
                << "skat card " << i;
            const Rect foot{place.left, place.bottom - 1, place.right - 1, place.bottom - 1};
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Op& op) { return op.rect == foot; }))
                << "skat card " << i << " closed";
            EXPECT_TRUE(t.port.Drawn(Op::Kind::Picture, 2000 + putAway[i]).empty()) << "not the card put away";
        }
        const std::vector<Op> paper = t.port.Drawn(Op::Kind::Picture, 3007);
        if (std::string(game) == "Null Ouvert") {
            EXPECT_TRUE(paper.empty());
            continue;
        }
        ASSERT_EQ(paper.size(), 1u);
        const int right = (p.left + p.right) / 2 + 150;
        EXPECT_EQ(paper[0].rect, (Rect{right + 3, y0 - 13, right + 143, y0 + 137}));
        // The paper before its rows; each row's count at the paper's right edge.
        const auto paperAt = std::find_if(t.port.ops.begin(), t.port.ops.end(),
                                          [](const Op& op) { return op.kind == Op::Kind::Picture && op.picture == 3007; });
        const Op* with = t.port.FindText("with");
        const Op* without = t.port.FindText("without");
        const Op* first = with != nullptr ? with : without;
        ASSERT_NE(first, nullptr);
        EXPECT_LT(paperAt - t.port.ops.begin(), first - t.port.ops.data());
        const Op& count = *(first + 1);
        ASSERT_EQ(count.kind, Op::Kind::Text);
        EXPECT_EQ(count.rect.left + t.port.StringWidth(count.text), right + 140 - 2);
    }
}

// ---- The bubble ----

// The bubble of a seat, as a click on its place shows it: the lines written in it.
std::vector<std::string> Bubble(SkatTableFixture& t, int seat) {
    t.view->HideBubble();
    t.port.Forget();
    constexpr int kBubbleOfSeat[3] = {4, 5, 7};
    t.view->ShowBubble(kBubbleOfSeat[seat]);
    return Texts(t.port);
}

TEST(SkatTableBubble, InTheCardPlayTheDeclarerIsMarkedAndEverySeatCountsTheTrumpsPlayed) {
    struct Case {
        const char* game;
        int seat;
        int english;
        int roomLevel;
        const char* mark;    // null for none
        const char* trumps;  // null for none
    };
    const Case cases[] = {
        {"Grand", 0, 1, 0, "*S*", "Trumps:  0/4"},  {"Grand", 0, 0, 0, "ESP", "Trumps:  0/4"},
        {"Grand", 1, 1, 0, nullptr, "Trumps:  0/4"}, {"Hearts", 2, 1, 0, nullptr, "Trumps:  0/11"},
        {"Hearts", 0, 1, 5, "*S*", "Trumps: ---"},  {"Null Ouvert", 0, 1, 0, "*S*", nullptr},
    };
    const uint8_t englishBefore = gEnglishLanguage;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " seat " << c.seat << " english " << c.english << " level "
                                        << c.roomLevel);
        gEnglishLanguage = uint8_t(c.english);
        SkatTableFixture t;
        Declare(t, c.game);
        t.session.Record().roomLevel = int16_t(c.roomLevel);
        const std::vector<std::string> lines = Bubble(t, c.seat);
        ASSERT_TRUE(Has(lines, t.preferences.PlayerName(c.seat))) << "the bubble is shown";
        for (const char* mark : {"*S*", "ESP"})
            EXPECT_EQ(Has(lines, mark), c.mark != nullptr && std::string(mark) == c.mark) << mark;
        const bool anyTrumps = std::any_of(lines.begin(), lines.end(),
                                           [](const std::string& line) { return line.rfind("Trumps:", 0) == 0; });
        EXPECT_EQ(anyTrumps, c.trumps != nullptr);
        if (c.trumps != nullptr) {
            EXPECT_TRUE(Has(lines, c.trumps));
        }
    }
    gEnglishLanguage = englishBefore;
    {
        // The bubble lies over the trick: a paint draws it last.
        SkatTableFixture t;
        Declare(t, "Grand");
        Bubble(t, 0);
        Painted(t);
        const std::vector<Op> pictures = t.port.Drawn(Op::Kind::Picture);
        const auto bubble = std::find_if(pictures.rbegin(), pictures.rend(), [](const Op& op) { return op.picture == 1505; });
        ASSERT_NE(bubble, pictures.rend());
        for (auto after = pictures.rbegin(); after != bubble; ++after)
            EXPECT_TRUE(after->picture == 3040 || after->picture == 3041) << "after the bubble only its mark: " << after->picture;
    }
    {
        // The dealer's bubble and the forehand's carry their marks in the lower right corner.
        SkatTableFixture t;
        t.port.SetPictureSize(3040, 20, 20);
        t.port.SetPictureSize(3041, 20, 20);
        WinTheBidding(t, false);  // seat 0 dealt: seat 1 is forehand
        const int marks[3] = {3041, 3040, 0};
        for (int seat = 0; seat < 3; ++seat) {
            SCOPED_TRACE(seat);
            Bubble(t, seat);
            const std::vector<Op> bubble = t.port.Drawn(Op::Kind::Picture, 1505);
            ASSERT_EQ(bubble.size(), 1u);
            for (int id : {3040, 3041}) {
                const std::vector<Op> mark = t.port.Drawn(Op::Kind::Picture, id);
                EXPECT_EQ(mark.size(), id == marks[seat] ? 1u : 0u) << id;
                if (id == marks[seat] && !mark.empty()) {
                    const Rect& b = bubble[0].rect;
                    EXPECT_EQ(mark[0].rect, (Rect{b.right - 27, b.bottom - 27, b.right - 7, b.bottom - 7}));
                }
            }
        }
    }
    // Outside the card play neither line is written.
    SkatTableFixture t;
    WinTheBidding(t, false);
    const std::vector<std::string> lines = Bubble(t, 0);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_TRUE(line != "*S*" && line != "ESP" && line.rfind("Trumps:", 0) != 0) << line;
}

// The player's own place is the table in front of his hand, under his card
// in the trick: a click there, on every screen size, shows his bubble, which
// in the pub tells his capital and his wager.
TEST(SkatTableBubble, AClickOnThePlayersOwnPlaceShowsHisBubbleWithTheStakesInThePub) {
    ScopedProgramFlags story(true, false);
    for (const int screen : {kScreen800x600, kScreen640x480, kScreen1024x768}) {
        SCOPED_TRACE(screen);
        SkatTableFixture t(screen);
        t.preferences.data.capitalUnits = 412;
        t.preferences.data.capitalTenths = 5;
        Declare(t, "Grand");
        const Rect own = t.view->GetLayoutRect(kElementSeatArea);
        const Rect trick = t.view->Places().trick[0];
        const int v = (own.top + own.bottom) / 2;
        for (const int h : {(own.left + own.right) / 2, (trick.left + trick.right) / 2}) {
            SCOPED_TRACE(h);
            t.view->HideBubble();
            t.port.Forget();
            t.view->OnClick(v, h, false);
            ASSERT_TRUE(t.view->BubbleShown());
            EXPECT_EQ(t.view->BubbleSeat(), 0);
            const std::vector<std::string> lines = Texts(t.port);
            EXPECT_TRUE(Has(lines, t.preferences.PlayerName(0))) << ::testing::PrintToString(lines);
            const auto stakes = std::find_if(lines.begin(), lines.end(),
                                             [](const std::string& line) { return line.rfind("Stakes: ", 0) == 0; });
            ASSERT_NE(stakes, lines.end()) << ::testing::PrintToString(lines);
            EXPECT_NE(stakes->find("412.50"), std::string::npos) << *stakes;
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.rfind("my wager: ", 0) == 0; }));
        }
    }
}

TEST(SkatTableBubble, TheTrumpsCountedAreTheJacksPlayedInAGrand) {
    SkatTableFixture t;
    Declare(t, "Grand");
    int putAway = 0;  // the jacks of the tricks put away
    for (int trick = 1; trick <= 9 && t.view->Phase() == kSkatPhasePlay; ++trick) {
        t.PutTricksAway(1);
        if (t.view->Phase() != kSkatPhasePlay)
            break;
        const SkatSessionRecord& r = t.session.Record();
        int onTable = 0;
        for (int seat = 0; seat < 3; ++seat) {
            putAway += IsSessionJack(r.lastTrick[seat]) ? 1 : 0;
            onTable += IsSessionJack(t.session.GetTrickCardOfSeat(seat)) ? 1 : 0;
        }
        EXPECT_TRUE(Has(Bubble(t, 1), "Trumps:  " + std::to_string(putAway + onTable) + "/4")) << "trick " << trick;
    }
    EXPECT_GT(putAway, 0) << "some jack in these tricks";
}

TEST(SkatTableBubble, TheBalanceFollowsThePerformanceRatingTheStrengthIsTheSkatStylesAndRamschCountsEachSeatsOwnPoints) {
    SkatTableFixture t;
    Declare(t, "Grand");
    SkatScoreHead head = ReadSkatScoreHead(t.session.ScoreRecord());
    head.totals[1] = 48;
    head.listPoints[1] = 7;
    WriteSkatScoreHead(t.session.ScoreRecord(), head);
    t.preferences.data.skatPerformanceRating = 0;
    EXPECT_TRUE(Has(Bubble(t, 1), "Current Balance: 48"));
    t.preferences.data.skatPerformanceRating = 1;
    EXPECT_TRUE(Has(Bubble(t, 1), "Current Balance: 7"));

    // Each seat's Skat style by its name.
    for (int seat = 0; seat < 3; ++seat) {
        const std::string style = t.view->GetStyleName(t.session.SeatStyle(seat));
        EXPECT_TRUE(seat == 0 || !style.empty()) << "seat " << seat << " plays a style of its own";
        EXPECT_TRUE(Has(Bubble(t, seat), "Playing strength: " + style)) << seat;
    }

    SkatTableFixture ramsch;
    ramsch.PassIntoRamsch();
    SkatAnalysis& a = ramsch.session.Analysis();
    a.points[0] = 14;
    a.points[1] = 21;
    a.points[2] = 35;
    const int own[3] = {14, 21, 35};
    for (int seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        const std::vector<std::string> lines = Bubble(ramsch, seat);
        EXPECT_TRUE(Has(lines, "Game points: " + std::to_string(own[seat])));
        EXPECT_TRUE(Has(lines, "'Opponents' Card Points: " + std::to_string(70 - own[seat])));
        EXPECT_FALSE(Has(lines, "*S*")) << "nobody declares a Ramsch";
    }
}

// ---- The room and the order of a paint ----

TEST(SkatTableDrawing, TheOpponentsStaySeatedWhileTheDealerDealsAndBehindTheResult) {
    SkatTableFixture t;
    t.OpenTable();
    Painted(t);
    const std::vector<Op> waiting = t.port.Drawn(Op::Kind::Picture);
    ASSERT_FALSE(waiting.empty());
    const int emptyChairs = waiting.front().picture;
    // The dealing is painted with the cards not yet in the opponents' hands.
    t.preferences.data.animationsOn = 1;
    t.port.Forget();
    t.Deal(1, 17, 17);
    const std::vector<Op> dealing = t.port.Drawn(Op::Kind::Picture);
    auto figure = [&t](int cardsLeft, int seat) {
        return t.port.PictureId(t.view->RoomPicture(kElementSeatStatus + 3 * cardsLeft + kSkatRoomPlace[seat]));
    };
    ASSERT_GE(dealing.size(), 3u);
    EXPECT_EQ(dealing[0].picture, emptyChairs + 3) << "the room with its players";
    EXPECT_EQ(dealing[1].picture, figure(0, 1));
    EXPECT_EQ(dealing[2].picture, figure(0, 2));

    SkatTableFixture over;
    Declare(over, "Grand");
    over.view->GiveUp(0, false, true);
    ASSERT_EQ(over.view->Phase(), kSkatPhaseGameOver);
    Painted(over);
    const std::vector<Op> result = over.port.Drawn(Op::Kind::Picture);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result.front().picture, emptyChairs + 3) << "the players behind the result panel";
}

TEST(SkatTableDrawing, EveryPhaseButTheDealingAndTheResultShowsTheHandItsEmptyPlacesWhite) {
    SkatTableFixture t;
    t.OpenTable();
    auto handDrawn = [&t] {
        const Rect& last = t.view->Places().hand[kSkatHandPlaces - 1];
        return std::any_of(t.port.ops.begin(), t.port.ops.end(), [&last](const Op& op) { return op.rect == last; });
    };
    Painted(t);
    EXPECT_TRUE(handDrawn()) << "waiting: the places of the hand to come";
    for (int place = 1; place <= kSkatHandPlaces; ++place)
        EXPECT_EQ(t.view->HandCard(place), 0) << "no card before the first deal";
    const std::vector<Op> frames = t.port.Drawn(Op::Kind::Frame);
    for (const Rect& place : t.view->Places().hand)
        EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [&place](const Op& op) { return op.rect == place; }))
            << "an empty place is white, without the frame of a card";
    Declare(t, "Grand");
    Painted(t);
    EXPECT_TRUE(handDrawn()) << "card play";
    t.view->GiveUp(0, false, true);
    Painted(t);
    EXPECT_FALSE(handDrawn()) << "the result panel stands over the hand";

    // In the one row the place a card left is white only where its neighbour
    // before it does not lie: that card shows whole.
    SkatTableFixture row(kScreen800x600, true);
    Declare(row, "Grand");
    int left = 0;
    for (int trick = 0; trick < 10 && left == 0; ++trick) {
        row.PutTricksAway(1);
        for (int place = 2; place <= kSkatHandPlaces && left == 0; ++place)
            if (row.view->HandCard(place) == 0 && row.view->HandCard(place - 1) != 0)
                left = place;
    }
    ASSERT_NE(left, 0) << "a card played from the row's middle";
    Painted(row);
    const Rect& place = row.view->Places().hand[size_t(left - 1)];
    const Rect& before = row.view->Places().hand[size_t(left - 2)];
    const std::vector<Op> erased = row.port.Drawn(Op::Kind::Erase);
    EXPECT_TRUE(std::any_of(erased.begin(), erased.end(), [&](const Op& op) {
        return op.rect == Rect{before.right, place.top, place.right, place.bottom};
    }));
    EXPECT_TRUE(std::none_of(erased.begin(), erased.end(), [&](const Op& op) { return op.rect == place; }));
}

}  // namespace
