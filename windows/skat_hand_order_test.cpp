// The Skat hand at the table as the player arranges it: the Screen View
// dialog's choices stored as the dialog stores them, the Game menu's
// "Sorted Hands", and the hand as the table draws it and the clicks and keys
// take it, also in the Open Cards window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "program/program_state.h"
#include "skat/testing/skat_cards_notation.h"
#include "toolbox/geometry.h"
#include "toolbox/testing/memory_file_backend.h"
#include "views/menu_states.h"
#include "views/testing/skat_table_fixture.h"
#include "windows/card_panels.h"
#include "windows/preference_models.h"

namespace {

using Op = RecordingPort::Op;

// The human (seat 0) holds two jacks and cards of every suit.
const std::array<uint8_t, 32> kDeal = SkatDeal("HJ CJ DA DT DK HK SA SQ CT C8", "D7 D8 D9 H7 H8 H9 S7 S8 S9 C7",
                                               "DJ SJ DQ HT HQ HA ST SK C9 CQ", "CK CA");

// The table deals kDeal, the human to bid as rear hand.
void DealTheHand(SkatTableFixture& t) {
    t.OpenTable();
    t.Deal(0, 17, 17);
    std::copy(kDeal.begin(), kDeal.end(), t.session.Record().storedDeal);
    t.view->ReplayDeal(false);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseBidding);
}

// The Screen View dialog's OK over the table's preferences, and the change
// applied to the table as the program applies it.
void StoreScreenView(SkatTableFixture& t, void (*choose)(ScreenViewForm&)) {
    SchafSettings schaf{};
    SchafSettings::SetDefaults(schaf, true);
    ScreenViewForm form = ScreenViewFormOf(t.preferences.data, schaf);
    choose(form);
    ASSERT_EQ(StoreScreenViewForm(form, t.preferences.data, schaf), DelayField::None);
    t.view->ApplySettings();
}

bool SortedHandsChecked(SkatTableFixture& t) {
    MenuStates menus;
    t.view->UpdateMenus(menus);
    return menus.Checked(kSkatMenuSorted) == 1;
}

TEST(SkatHandAtTheTable, TheScreenViewsChoicesArrangeTheHandInPlay) {
    struct Row {
        const char* what;
        void (*choose)(ScreenViewForm&);
        const char* drawn;
    };
    const Row rows[] = {
        {"as dealt by the defaults: diamonds, spades, hearts, clubs, the jacks", [](ScreenViewForm&) {},
         "DK DT DA SQ SA HK C8 CT HJ CJ"},
        {"sorting: left", [](ScreenViewForm& f) { f.sortLeft = true; }, "CJ HJ DA DT DK SA SQ HK CT C8"},
        {"diamonds: right", [](ScreenViewForm& f) { f.diamondsLeft = false; }, "C8 CT HK SQ SA DK DT DA HJ CJ"},
        {"sorting left, diamonds right: the whole order mirrored",
         [](ScreenViewForm& f) { f.sortLeft = true, f.diamondsLeft = false; }, "CJ HJ CT C8 HK SA SQ DA DT DK"},
        {"the order clubs, spades, hearts, diamonds", [](ScreenViewForm& f) { f.clubsFirst = true; },
         "DK DT DA HK SQ SA C8 CT HJ CJ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SkatTableFixture t;
        DealTheHand(t);
        ASSERT_NO_FATAL_FAILURE(StoreScreenView(t, row.choose));
        EXPECT_EQ(t.DrawnHand(), SkatCards(row.drawn));
    }
}

TEST(SkatHandAtTheTable, WithoutCardSortingTheHandIsShownAsDealt) {
    SkatTableFixture t;
    DealTheHand(t);
    const std::vector<int> sorted = t.DrawnHand();
    EXPECT_EQ(sorted, SkatCards("DK DT DA SQ SA HK C8 CT HJ CJ"));
    // "with Card Sorting" off: the other choices no longer move the hand.
    StoreScreenView(t, [](ScreenViewForm& f) { f.cardSorting = false, f.sortLeft = true; });
    EXPECT_EQ(t.DrawnHand(), sorted);
    t.view->OnCommand(kSkatMenuSorted);
    EXPECT_EQ(t.DrawnHand(), sorted) << "nor does Sorted Hands";
    t.view->ReplayDeal(false);
    EXPECT_EQ(t.DrawnHand(), SkatCards("HJ CJ DA DT DK HK SA SQ CT C8")) << "the next deal as it was dealt";
}

TEST(SkatHandAtTheTable, SortedHandsSwitchesBetweenTheGamesOrderAndTheSuitsHereAndInTheOpenCards) {
    SkatTableFixture t;
    DealTheHand(t);
    WinCardListPanel openCards(FrameSize{8, 30});
    const WindowRef side = reinterpret_cast<WindowRef>(0x1551);
    t.port.AddWindow(side, 400, 200);
    openCards.InitCardList(&t.session, 2, &t.preferences, t.view.get(), 10);
    openCards.SetWindow(side);
    // Seat 2's cards in the panel's order: two rows, the upper row first.
    auto shownInPanel = [&] {
        t.port.Forget();
        openCards.Paint(Rect{});
        std::vector<int> drawn;
        for (const Op& op : t.port.Drawn(Op::Kind::Picture))
            drawn.push_back(SkatCardOfPicture(op.picture));
        std::vector<int> hand(10);
        for (int i = 0; i < 5; ++i) {
            hand[size_t(i)] = drawn[size_t(2 * i)];
            hand[size_t(i + 5)] = drawn[size_t(2 * i + 1)];
        }
        return hand;
    };
    EXPECT_TRUE(SortedHandsChecked(t));
    EXPECT_EQ(shownInPanel(), SkatCards("DQ SK ST HQ HT HA C9 CQ DJ SJ"));
    gGameModified = 0;
    t.view->OnCommand(kSkatMenuSorted);
    EXPECT_FALSE(SortedHandsChecked(t));
    EXPECT_EQ(t.DrawnHand(), SkatCards("DT DK DA SQ SA HJ HK C8 CT CJ")) << "every card in its suit, seven to ace";
    EXPECT_EQ(shownInPanel(), SkatCards("DJ DQ ST SJ SK HT HQ HA C9 CQ"));
    EXPECT_EQ(gGameModified, 0) << "how the hands are shown is no change of the game";
    t.view->OnCommand(kSkatMenuSorted);
    EXPECT_TRUE(SortedHandsChecked(t));
    EXPECT_EQ(t.DrawnHand(), SkatCards("DK DT DA SQ SA HK C8 CT HJ CJ"));
    EXPECT_EQ(shownInPanel(), SkatCards("DQ SK ST HQ HT HA C9 CQ DJ SJ"));
}

// A card selected before the hand is arranged anew is still the one chosen:
// a click that acts on the selection acts on it.
TEST(SkatHandAtTheTable, TheSelectionFollowsItsCardWhenTheHandIsArrangedAnew) {
    SkatTableFixture t;
    t.preferences.data.singleClickPlay = 0;
    DealTheHand(t);
    t.ChooseBid(18);  // seat 1 passes: the human takes up the skat
    t.view->OnCommand(kSkatItemTakeSkat);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    const int place = 2;  // DT: sorted on the left at place 4
    const int card = t.view->HandCard(place);
    t.view->HandleCardClick(place, false);
    StoreScreenView(t, [](ScreenViewForm& f) { f.sortLeft = true; });
    ASSERT_NE(t.view->HandCard(place), card) << "the card moved";
    EXPECT_EQ(t.view->HandCard(t.view->Selection()), card);
    t.view->HandleCardClick(t.view->Selection(), true);
    EXPECT_TRUE(t.view->IsDiscard(card)) << "the second click lays the selected card away";
}

// The lists of the bid and of the game are filled anew when the settings
// change: what the player chose in them stays, so that Next Higher bids on
// from his bid and the game he chose is declared.
TEST(SkatHandAtTheTable, ApplyKeepsTheBidAndTheGameChosen) {
    SkatTableFixture t;
    t.OpenTable();
    t.Deal(0, 27, 17);
    t.view->OnCommand(kSkatItemBid);
    ASSERT_EQ(t.session.CurrentBid(), 18);
    StoreScreenView(t, [](ScreenViewForm& f) { f.sortLeft = true; });
    t.view->OnCommand(kSkatItemBid);
    EXPECT_EQ(t.session.CurrentBid(), 20) << "the next value after 18";
    t.ChooseBid(30);
    t.view->OnCommand(kSkatItemTakeSkat);
    ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
    t.Item(kSkatItemGameCombo).selection = t.GameEntry("Grand");
    StoreScreenView(t, [](ScreenViewForm& f) { f.sortLeft = false; });
    EXPECT_EQ(t.view->ReadDeclarationControls(), kCodeGrand);
}

// The card under the mouse is the card drawn on top there, in both layouts
// and with the sorting on either side; the arrow keys go on to the card
// drawn beside the selected one.
TEST(SkatHandAtTheTable, ClicksAndKeysTakeTheCardsAsTheyAreDrawn) {
    for (bool oneRow : {false, true}) {
        for (bool sortLeft : {false, true}) {
            SCOPED_TRACE(std::string(oneRow ? "one row" : "two rows") + (sortLeft ? ", sorting left" : ""));
            SkatTableFixture t(kScreen800x600, oneRow);
            t.preferences.data.reversedHandOrder = sortLeft ? 1 : 0;
            t.preferences.data.singleClickPlay = 0;
            DealTheHand(t);
            t.ChooseBid(18);
            t.view->OnCommand(kSkatItemTakeSkat);
            ASSERT_EQ(t.view->Phase(), kSkatPhaseDeclaration);
            const std::vector<int> drawn = t.DrawnHand();
            EXPECT_EQ(drawn.front(), sortLeft ? SkatCard("CJ") : SkatCard("DK"));
            std::vector<Op> cards;
            for (const Op& op : t.port.Drawn(Op::Kind::Picture))
                for (const Rect& place : t.view->Places().hand)
                    if (op.rect == place)
                        cards.push_back(op);
            const Rect& first = t.view->Places().hand.front();
            const Rect& last = t.view->Places().hand.back();
            int points = 0;
            for (int v : {first.top + 20, last.bottom - 20}) {
                for (int h = first.left + 1; h < last.right; h += 3) {
                    int onTop = 0;
                    for (const Op& op : cards)
                        if (PtInRect(v, h, &op.rect))
                            onTop = SkatCardOfPicture(op.picture);
                    if (onTop == 0)
                        continue;
                    ++points;
                    EXPECT_EQ(t.view->HandCard(t.view->HitTest(v, h)), onTop) << "at " << h << ", " << v;
                }
            }
            EXPECT_GT(points, 100);
            // In the one row the card at the end the order begins from lies whole on top.
            if (oneRow) {
                const int whole = sortLeft ? 1 : kSkatHandPlaces;
                const Rect& r = t.view->Places().hand[size_t(whole - 1)];
                for (int h : {r.left + 2, (r.left + r.right) / 2, r.right - 2})
                    EXPECT_EQ(t.view->HitTest((r.top + r.bottom) / 2, h), whole) << "at " << h;
            }
            for (int place = 1; place < kSkatHandPlaces; ++place) {
                t.view->HandleCardClick(place, false);
                t.view->OnKey(kArrowKeys[1]);
                EXPECT_EQ(t.view->HandCard(t.view->Selection()), drawn[size_t(place)]) << "right of place " << place;
            }
        }
    }
}

// A game opened again is shown in the order its own choices say, whatever
// order the file's deck kept: here a file whose preferences have the
// sorting on the left, saved while the hand was sorted on the right.
TEST(SkatHandAtTheTable, AnOpenedGameIsArrangedByItsChoices) {
    struct Case {
        const char* what;
        bool declared;  // a clubs game, the skat laid away again
        int phase;
    };
    const Case cases[] = {{"while declaring", false, kSkatPhaseDeclaration}, {"in the card play", true, kSkatPhasePlay}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFileBackend files;
        ScopedFileBackend use(files);
        {
            SkatTableFixture t;
            t.KeepGameInDocument();
            DealTheHand(t);
            t.ChooseBid(18);
            t.view->OnCommand(kSkatItemTakeSkat);
            if (c.declared) {
                t.view->HandleCardClick(kHitSkatFirst, true, true);
                t.view->HandleCardClick(kHitSkatSecond, true, true);
                t.Item(kSkatItemGameCombo).selection = t.GameEntry("Clubs");
                t.view->OnCommand(kSkatItemDeclare);
            }
            ASSERT_EQ(t.view->Phase(), c.phase);
            ASSERT_EQ(t.DrawnHand(), SkatCards("DK DT DA SQ SA HK C8 CT HJ CJ"));
            ASSERT_TRUE(t.document.SaveGameFile("skat.dat", t.view->Phase()).ok);
        }
        std::vector<uint8_t>& bytes = files.files["skat.dat"];
        ASSERT_GT(bytes.size(), sizeof(PreferencesImage));
        // The preferences are the file's last block; sorting: left.
        bytes[bytes.size() - sizeof(PreferencesImage) + offsetof(PreferencesImage, reversedHandOrder)] = 1;

        SkatTableFixture t;
        t.KeepGameInDocument();
        t.OpenTable();
        ASSERT_EQ(t.document.LoadGameFile("skat.dat", true), GameFileFault::None);
        t.view->TakeLoadedGame(t.document.Header().savedPhase);
        ASSERT_EQ(t.view->Phase(), c.phase);
        EXPECT_EQ(t.DrawnHand(), SkatCards("CJ HJ DA DT DK SA SQ HK CT C8"));
    }
}

}  // namespace
