// The information bubble of a seat at the four-seat tables: what every such
// table tells of the seat, with one line of the game's own after the balance.

#include <cstdio>
#include <string>

#include "doko/four_player_session.h"
#include "doko/score_list.h"
#include "engine/engine_model.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "views/four_player_table_view.h"
#include "views/table_items.h"

namespace {

constexpr int kIndexSolos = 99;             // list 1600
constexpr int kIndexGamePoints = 185;       // list 1600
constexpr int kIndexBalance = 186;          // list 1600
constexpr int kIndexOpponentsPoints = 188;  // list 1600
constexpr int kIndexTrumps = 189;           // list 1600
constexpr int kIndexStakes = 158;           // list 1400
constexpr int kIndexWager = 38;             // list 1400

constexpr int kBubbleMargin = 14;
constexpr int kFirstLine = 20;
constexpr int kLineStep = 15;
// Replaces the normal step before the money lines: line() has already moved 15 down, so only 5
// more are added.
constexpr int kMoneyGap = 20;
constexpr int kMarkerInset = 7;

}  // namespace

// Writes the lines from top to bottom, then the corner mark. The seat indexes the solos, points
// and totals unchecked, so it must be valid for all of them.
void FourPlayerTableView::DrawSeatBubble(const Rect& bubble, int seat, const EngineModel& player,
                                         const std::string& ownLine, PartnersLine partnersLine) {
    DrawingPort& port = Port();
    const EngineBlock& b = player.Block();
    const DealState& deal = session_->Deal();
    port.TextFont(kFontArial);
    port.TextSize(10);
    port.TextFace(0);
    // The pub's higher rooms keep the points and the trumps to themselves.
    const int level = GetRoomLevel();
    // Both ends count, so levels 4 and 8 hide too. Solos and balance stay readable at every level.
    const bool hidden = level >= 4 && level <= 8;
    const std::string dashes = "---";
    int y = bubble.top + kFirstLine;
    // Captures y by reference, so the order of calls is the layout and a skipped line leaves no
    // gap.
    auto line = [&](const std::string& text) {
        port.MoveTo(bubble.left + kBubbleMargin, y);
        port.DrawString(text);
        y += kLineStep;
    };
    line(SeatName(seat));
    line(IndString(kGeneralTextList, kIndexSolos) + std::to_string(deal.solosPlayed[seat]));
    line(IndString(kGeneralTextList, kIndexGamePoints) + (hidden ? dashes : std::to_string(b.cardPoints[seat])));
    if (seat != b.declarer) {
        // What the seat's side has taken besides its own: its known partners' points.
        int16_t partners[2] = {-1, -1};
        player.PartnersOfSeat(partners, seat);
        int points = 0;
        bool any = false;
        for (int16_t partner : partners) {
            if (IsSeat(partner) && partner != seat) {
                points += b.cardPoints[partner];
                any = true;
            }
        }
        // Without a known partner the line is dropped, unless the caller asks for it always; then
        // it shows 0, or dashes in a hiding room.
        if (any || partnersLine == PartnersLine::Always)
            line(IndString(kGeneralTextList, kIndexOpponentsPoints) + (hidden ? dashes : std::to_string(points)));
    }
    const Handle list = session_->ScoreList();
    // Without a score list the balance reads 0.
    const int32_t total = list != nullptr ? ScoreHead(static_cast<const void*>(list)).totals[seat] : 0;
    line(IndString(kGeneralTextList, kIndexBalance) + std::to_string(total));
    if (!ownLine.empty())
        line(ownLine);
    const int trumpsInDeck = player.CardsOfGroupInDeck(b.trumpSuit, b.trumpSuit, b.gameKind);
    if (phase_ == kPhasePlay && trumpsInDeck > 0) {
        char trumps[32];
        // The casts match %hd; 5 played of 26 gives "5/26" after two spaces.
        std::snprintf(trumps, sizeof trumps, "  %hd/%hd", short(player.CountTrumpsPlayed()), short(trumpsInDeck));
        line(IndString(kGeneralTextList, kIndexTrumps) + (hidden ? dashes : std::string(trumps)));
    }
    if (seat == 0 && gStoryMode) {
        const PreferencesImage& d = preferences_->data;
        char money[320];
        y += kMoneyGap - kLineStep;
        // Dividing by 10.0 keeps the fraction: 12 units and 5 tenths print as 12.50. A currency
        // name too long for the buffer is cut off.
        std::snprintf(money, sizeof money, "%8.2f %s", double(d.capitalUnits) + d.capitalTenths / 10.0,
                      gSchafSettings != nullptr ? gSchafSettings->currencyName : "");
        line(IndString(kPubTextList, kIndexStakes) + money);
        std::snprintf(money, sizeof money, "%8.2f", double(preferences_->StakeCents()) / 100.0);
        line(IndString(kPubTextList, kIndexWager) + money);
    }
    // The dealer's bubble and the forehand's show their marks in the corner.
    PictureHandle marker = nullptr;
    if (seat == deal.dealer)
        marker = markerPictureB_;
    else if (seat == (deal.dealer + 1) % 4)
        marker = markerPictureA_;
    if (marker != nullptr) {
        const Rect frame = port.PictureFrame(marker);
        const int right = bubble.right - kMarkerInset;
        const int bottom = bubble.bottom - kMarkerInset;
        // Anchors the picture by its lower right corner, taking frame.right and frame.bottom as
        // width and height, which holds for a frame starting at 0, 0. With bubble.right 200 and a
        // width of 16 it spans 177 to 193.
        port.DrawPicture(marker, Rect{right - frame.right, bottom - frame.bottom, right, bottom});
    }
    // The port's earlier font is not saved, so whatever is drawn next through it starts in Courier
    // New 12.
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}
