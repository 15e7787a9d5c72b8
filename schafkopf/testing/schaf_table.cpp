/*
 * Puts hand-built deals and calls into a wired Schafkopf session and plays them through the game
 * object. DealHands comes first and leaves every seat without a wish; one of the Start methods
 * then enters the wish and reservations, ends the calling and goes through StartCardPlay. After
 * that Play lays single cards and PlayTrick whole tricks.
 */
#include "schafkopf/testing/schaf_table.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

SchafTable::SchafTable(int variant) {
    preferences.SetDefaults();
    DokoSettings::SetDefaults(doko);
    SchafSettings::SetDefaults(schaf, true);
    schaf.ruleVariant = int16_t(variant);
    schaf.normalTrumpSuit = int16_t(variant == kSchafCalledAce ? kHearts : kDiamonds);
    document.Attach(nullptr, nullptr, &game, &preferences);
    document.SetGameKind(kDocumentSchafkopf);
    game.AttachDocument(&preferences, &schaf, &doko, &document);
}

SchafTable::~SchafTable() = default;

void SchafTable::DealHands(const std::array<std::string_view, 4>& hands, int dealer, bool humanAtSeat0) {
    game.SetComputerSeats(!humanAtSeat0, true, true, true);
    DealState& deal = game.Deal();
    game.NewGame(false);  // a fresh deal and call state; its cards are replaced below
    deal.dealer = int16_t(dealer);
    for (int seat = 0; seat < 4; ++seat) {
        const std::vector<uint8_t> cards = ParseCards(hands[size_t(seat)]);
        // Checked before the copy, so that a long hand cannot run into the next seat's places. A
        // failure leaves DealHands at once, with the seats not yet prepared, but the calling test
        // goes on.
        ASSERT_EQ(cards.size(), size_t(kSchafCardsPerHand)) << "seat " << seat;
        uint8_t* places = deal.hands + seat * kHandPlaces;
        std::fill(places, places + kHandPlaces, uint8_t(0));
        std::copy(cards.begin(), cards.end(), places);
    }
    std::copy(std::begin(deal.hands), std::end(deal.hands), deal.dealt);
    game.PrepareSeats(schaf.requiredSoloCount, schaf.requiredSolo != 0);
    // Cleared last, so that no wish left by the preparation survives.
    for (int seat = 0; seat < 4; ++seat)
        Wish(seat, kNoGameKind);
}

void SchafTable::Wish(int seat, GameKind kind, int trumpSuit) {
    SeatRecord& record = player().Seat(seat);
    // The suit comes first here, the reverse of the parameters.
    record.gameWish = {trumpSuit, kind};
    record.evaluationWord = 1;
}

bool SchafTable::StartCalledGame(int caller, int calledSuit) {
    Wish(caller, kCalledGame, player().NormalTrumpSuit());
    // Seat 0 is the one that DealHands can leave to the human, so its game is also entered as the
    // chosen one, even when a computer sits there.
    if (caller == 0)
        game.SetChosenGame(player().NormalTrumpSuit(), kCalledGame);
    for (int seat = 0; seat < 4; ++seat)
        game.SetSeatReservation(seat, seat == caller ? kCallPlay : kCallPass);
    SchafCallRecord called{};
    called.suit = int16_t(calledSuit);
    // In kSchafDeal seat 2 holds CA: a club call gives 0 for seat 2 and 1 for seat 0.
    called.aceNotHeld = int16_t(player().SeatHoldsCard(caller, AceOf(calledSuit)) ? 0 : 1);
    called.rank = 8;
    game.CallWithAce(caller, called);
    game.SetCallState(kCallStateOver);
    return StartCardPlay();
}

bool SchafTable::StartSolo(int declarer, GameKind kind, int trumpSuit) {
    Wish(declarer, kind, trumpSuit);
    if (declarer == 0)
        game.SetChosenGame(trumpSuit, kind);
    for (int seat = 0; seat < 4; ++seat)
        game.SetSeatReservation(seat, seat == declarer ? kCallPlay : kCallPass);
    game.SetCallState(kCallStateOver);
    return StartCardPlay();
}

bool SchafTable::StartGameOfNobody() {
    for (int seat = 0; seat < 4; ++seat)
        game.SetSeatReservation(seat, kCallPass);
    game.SetCallState(kCallStateOver);
    return StartCardPlay();
}

bool SchafTable::StartCardPlay() {
    if (!game.StartGame())
        return false;
    // The table takes up the deal's pending collect before the first card.
    game.Deal().continuePending = 0;
    return true;
}

bool SchafTable::Play(int seat, std::string_view card) {
    const int code = ParseCard(card);
    // Text that parses to 0 is refused before it reaches the game.
    if (code == 0 || game.PlayHumanCard(code, seat, false) == 0)
        return false;
    return true;
}

int SchafTable::PlayTrick(std::string_view cards) {
    const std::vector<uint8_t> parsed = ParseCards(cards);
    // Read once, before any card falls: leader 3 gives the seats 3, 0, 1, 2. The trick must still
    // be empty, since the first card goes to the leader.
    const int leader = block().trickLeader;
    for (size_t k = 0; k < parsed.size(); ++k) {
        const int seat = (leader + int(k)) % 4;
        EXPECT_EQ(game.PlayHumanCard(parsed[k], seat, false), 1)
            << CardName(parsed[k]) << " by seat " << seat << " refused";
    }
    bool changed = false;
    game.FinishTrick(changed);
    game.Deal().continuePending = 0;
    // FinishTrick has run by now, so the leader read here is the winner who leads next.
    return block().trickLeader;
}
