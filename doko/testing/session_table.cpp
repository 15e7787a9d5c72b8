/*
 * Sets up a Doppelkopf table and drives it to a chosen position for tests. The constructor fills
 * the preferences and rules before linking document and game. After that DealHands lays the cards,
 * StartPlay settles the reservations and PlayCards plays on from the trick state in the engine
 * block, which Announce also writes to.
 */
#include "doko/testing/session_table.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

SessionTable::SessionTable() {
    preferences.SetDefaults();
    DokoSettings::SetDefaults(rules);
    document.Attach(nullptr, &game, nullptr, &preferences);
    document.SetGameKind(kDocumentDoppelkopf);
    game.AttachDocument(&preferences, &rules, &document);
}

SessionTable::~SessionTable() = default;

void SessionTable::DealHands(const std::array<std::string_view, 4>& hands, int dealer) {
    DealState& deal = game.Deal();
    deal.dealer = int16_t(dealer);
    game.NewGame(false);  // a fresh deal; its cards are replaced below
    // Written again so that the requested dealer stands whatever NewGame leaves there.
    deal.dealer = int16_t(dealer);
    ReplaceDealtHands(game, rules, hands);
}

void ReplaceDealtHands(DokoSession& session, const DokoSettings& rules, const std::array<std::string_view, 4>& hands) {
    DealState& deal = session.Deal();
    for (int seat = 0; seat < 4; ++seat) {
        const std::vector<uint8_t> cards = ParseCards(hands[size_t(seat)]);
        uint8_t* places = deal.hands + seat * kHandPlaces;
        // Places beyond a short hand stay 0, which means no card. The copy has no bound of its
        // own, so a hand may name at most kHandPlaces cards.
        std::fill(places, places + kHandPlaces, uint8_t(0));
        std::copy(cards.begin(), cards.end(), places);
    }
    std::copy(std::begin(deal.hands), std::end(deal.hands), deal.dealt);
    // Only the low byte of requiredSolo counts: 0x0100 gives false, 0x0101 true.
    session.PrepareSeats(rules.requiredSoloCount, (rules.requiredSolo & 0xFF) != 0);
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = session.Player().Seat(seat);
        // Set after PrepareSeats, so nothing it writes can replace these wishes.
        record.gameWish = {kDiamonds, kNormalGame};
        record.evaluationWord = 1;
    }
}

void SessionTable::StartPlay(int declarer, int trumpSuit, GameKind kind) {
    if (declarer != kNoSeat) {
        player().Seat(declarer).gameWish = {trumpSuit, kind};
        game.SetSeatReservation(declarer, kAnswerReservation);
    }
    game.ResolveReservations();
}

void SessionTable::Announce(int seat, int level, int trick) {
    EngineBlock& b = block();
    // Appends directly, with no check here of level, deadline or free space.
    AnnouncementEntry& entry = b.announcements[b.announcementCount++];
    entry = {int16_t(level), int16_t(seat), 0, 2, int16_t(trick)};
}

void SessionTable::PlayCards(int n) {
    for (int i = 0; i < n; ++i) {
        EngineBlock& b = block();
        if (game.Deal().continuePending != 0) {
            game.GameEnded(true);
            game.Deal().continuePending = 0;
        }
        const int leader = b.trickLeader;
        int k = 0;
        // Counts the cards already in the trick. With leader 2 and cards from seats 2 and 3, k is
        // 2 and seat 0 is next.
        while (k < 4 && b.trickCards[(leader + k) % 4] != 0)
            ++k;
        const int seat = (leader + k) % 4;
        bool announced = false, heldBack = false;
        // A failure returns from PlayCards at once, leaving the remaining cards unplayed.
        ASSERT_EQ(game.ComputerSeatTurn(seat, announced, heldBack), SeatTurn::Played) << "seat " << seat;
        game.RemovePlayedCard(seat);
        game.AfterCardPlayed(seat, -1);
        // Three cards lay there before this one, so the trick is now full.
        if (k == 3) {
            bool changed = false;
            game.FinishTrick(changed);
        }
    }
}

std::vector<uint8_t> SessionSnapshot(DokoSession& session) {
    std::vector<uint8_t> bytes;
    auto add = [&bytes](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    add(&session.Deal(), sizeof(DealState));
    add(&session.State(), sizeof(DokoState));
    add(&session.Player().Block(), sizeof(EngineBlock));
    // Seats without a history add nothing, so snapshots can differ in length.
    for (int seat = 0; seat < kSeatCount; ++seat)
        if (const HistoryBlock* history = session.Player().History(seat))
            add(history, sizeof(HistoryBlock));
    if (Handle list = session.ScoreList())
        add(list, size_t(GetHandleSize(list)));
    return bytes;
}
