// What the Doppelkopf table shows besides the cards: the game line in the
// bottom bar during card play, the note of bock rounds, the game counter, the
// seat information in the speech bubble, the decoration of the largest
// screen and the result board after a game.

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/edition.h"
#include "toolbox/geometry.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "views/doko_table_view.h"
#include "views/game_kind_texts.h"
#include "views/layout_table.h"
#include "views/table_items.h"
#include "views/table_services.h"
#include "program/program_state.h"

namespace {

// List 1600.
// The baselines of the headline's two lines below the board's top edge: the
// board's frame is 14 pixels wide, and the first line's letters stand clear
// of it; the second stays above the tables, which begin 60 pixels down.
constexpr int kHeadlineFirstLine = 30;
constexpr int kHeadlineSecondLine = 48;

// These numbers are positions in kGeneralTextList, which IndString reads. They have to move
// together with that list, because a shifted entry would still draw, only with the wrong words.
constexpr int kIndexLost = 62;
constexpr int kIndexWon = 63;
constexpr int kIndexWithA = 64;
constexpr int kIndexWonBoth = 65;
constexpr int kIndexAnd = 66;
constexpr int kIndexNeitherTeam = 68;
constexpr int kIndexWinnerOnPoints = 69;
constexpr int kIndexPlayer = 70;
constexpr int kIndexCardPoints = 71;
constexpr int kIndexAnnounce = 72;
constexpr int kIndexWhoWon = 73;
constexpr int kIndexPointEvaluation = 79;
constexpr int kIndexNumber = 80;
// A base to which a row adds its line code: code 0 reads entry 81, code 3 entry 84. Code 17 would
// land on 98, the kIndexPoints text, which is why the bock line is picked out by kLineBockGame
// before the sum is used.
constexpr int kFirstResultLine = 81;
constexpr int kIndexExtraPoints = 97;
constexpr int kIndexPoints = 98;
constexpr int kIndexExchangeNotTaken = 117;
constexpr int kIndexThrowsIn = 119;
constexpr int kIndexBockRounds = 123;
constexpr int kIndexBockRound = 57;
constexpr int kIndexRestMine = 58;
constexpr int kIndexRemainingCards = 59;
constexpr int kIndexSow = 124;
constexpr int kIndexSuperSow = 125;
constexpr int kIndexStrength = 187;
constexpr int kIndexSum = 250;
// List 1501.
constexpr int kIndexGame = 34;

constexpr int kLineBockGame = 17;
constexpr int kUnderlined = 4;

constexpr int kDecorationLeft = 3210;
constexpr int kDecorationRight = 3211;

// The extra-point rows of the result board: their text (list 1600) and the
// code they collect from the extras list.
struct ExtraRow {
    int index;
    int code;
};
// The order here is the order of the rows on the board. The codes are single bits, yet they are
// compared for equality and not as a mask, so an extras entry counts for a row when it carries
// exactly that one code.
constexpr ExtraRow kExtraRows[] = {{74, 16}, {75, 1}, {76, 2}, {77, 8}, {78, 4}, {121, 32}};

// The distance from the bar's lower edge up to the baseline of its text. The bock note and the
// game line both use it, so the two stay at one height on every screen size.
int BarMargin(int screenSize) {
    switch (screenSize) {
    case kScreen800x600: return 6;
    case kScreen640x480: return 4;
    default: return 8;
    }
}

std::string Number(int value) { return std::to_string(value); }

// The pieces one after the other.
std::string Cat(std::initializer_list<std::string_view> pieces) {
    // The text is gathered in a string of its own and returned at the end, so a piece may be the
    // very string the result is assigned to, as in party = Cat({party, ")"}).
    std::string text;
    for (std::string_view piece : pieces)
        text.append(piece);
    return text;
}

}  // namespace

// ---- Game kinds ----

int DokoTableView::GameKindTextId(int32_t kind, bool& hasSuit) {
    // Index 0 stands for a kind without a text; the beep makes it noticeable, and the caller gets
    // the 0 back. hasSuit is filled in on the way and tells DrawGameInfo whether a trump symbol
    // belongs to the game.
    const int index = GameKindTextIndex(kind, gGermanSuits != 0, hasSuit);
    if (index == 0)
        SysBeep(1);
    return index;
}

// The lookup through GameKindTextId comes first so that an unknown kind beeps and gives an empty
// string, which callers can draw or append without a test.
std::string DokoTableView::GameKindText(int32_t kind, int trumpSuit) {
    bool hasSuit = false;
    if (GameKindTextId(kind, hasSuit) == 0)
        return {};
    return GameKindTextOf(kind, trumpSuit, gGermanSuits != 0);
}

bool DokoTableView::HasBockGames() { return doko_->Deal().bockGames > 0; }

// ---- The bottom bar ----

void DokoTableView::DrawBockNote() {
    SetSmallLabelFont();
    if (!HasBockGames())
        return;
    const Rect bar = GetBottomBarRect();
    DrawingPort& port = Port();
    // The note starts at the same point as the game line in DrawGameInfo, so the two cannot stand
    // in the bar together without overprinting.
    port.MoveTo(bar.left + 7, bar.bottom - BarMargin(ScreenSize()));
    port.DrawString(IndString(kGeneralTextList, kIndexBockRounds));
}

void DokoTableView::DrawSeriesGameCount() {
    // Without a rules record there is no series end to count towards, and nothing is drawn.
    if (const DokoSettings* rules = doko_->Rules())
        DrawGameCount(rules->seriesEndRule, rules->seriesGames, rules->timeLimitMode != 1, rules->timeLimitMinutes);
}

// Builds the line from left to right with a single MoveTo: after it each DrawString goes on where
// the last one ended, so the order of the statements is the order on the bar. Pieces that do not
// apply are left out and the next one closes up. Both parameters are unused; what is shown comes
// from the session.
void DokoTableView::DrawGameInfo(int, int) {
    DrawingPort& port = Port();
    const DokoStrategy1& player = doko_->Player();
    const EngineBlock& b = player.Block();
    const DealState& deal = doko_->Deal();
    const int32_t kind = b.gameKind;
    const bool german = gGermanSuits != 0;
    SetSmallLabelFont();
    bool hasSuit = false;
    GameKindTextId(kind, hasSuit);
    const Rect bar = GetBottomBarRect();
    const std::string lead = IndString(kTableMessageList, kIndexGame) + ":";
    port.MoveTo(bar.left + 7, bar.bottom - BarMargin(ScreenSize()));
    port.DrawString(lead);
    // The suit indexes suitSymbolPictures_, so it must lie in 0 to 3 before the picture is
    // fetched. The blanks drawn afterwards keep the symbol's room in the line even when its
    // picture is missing.
    if (!german && hasSuit && b.trumpSuit >= 0 && b.trumpSuit <= 3) {
        const Rect area = GetPlayArea();
        const Rect r = MovedRect(bar, area.right - (bar.right - bar.left) - 2, 2);
        const PictureHandle symbol = suitSymbolPictures_[b.trumpSuit];
        if (symbol != nullptr) {
            const Rect frame = port.PictureFrame(symbol);
            // StringWidth measures in the font that is set now, so this has to come before the
            // text size changes below; otherwise the symbol would slide into the lead or away from
            // it.
            const int left = r.left + port.StringWidth(lead) + 10;
            port.DrawPicture(symbol, Rect{left, r.top + 4, left + frame.right, r.top + 4 + frame.bottom});
        }
        port.DrawString("    ");
    }
    const std::string gameText = GameKindText(kind, b.trumpSuit);
    port.DrawString(gameText);

    port.TextSize(9);
    const int declarer = b.declarer;
    // The declarer may be no seat at all, and the IsSeat test must come first because he indexes
    // the seats. His wish is looked at as well as the game kind, so a wished marriage still names
    // the party when the kind itself no longer says so.
    const bool declarerWantsMarriage = IsSeat(declarer) && KindOf(b.seats[declarer].gameWish.kind) == kMarriage;
    if ((KindOf(kind) == kMarriage || (kind & kCardExchangeFlag) != 0 || player.IsSoloGame() ||
         declarerWantsMarriage) &&
        IsSeat(b.reList[0])) {
        // A Re party of one gives " (A)", a party of two " (A;B)". In a plain game the condition
        // above fails and the line does not name the Re seats, whose partnership is for the play
        // to reveal.
        std::string party = Cat({" (", SeatName(b.reList[0])});
        if (IsSeat(b.reList[1]))
            party = Cat({party, ";", SeatName(b.reList[1])});
        port.DrawString(Cat({party, ")"}));
    }

    // Each seat's newest announcement, newest first.
    const bool bothParties = player.PartyAnnouncementLevel(true) != kNoAnnouncement &&
                             player.PartyAnnouncementLevel(false) != kNoAnnouncement;
    bool seatShown[4] = {};
    // The count is capped at the array's size, and with no announcements i starts at -1 and the
    // loop is skipped. With the entries Re by seat 1, Contra by seat 2 and No 90 by seat 1, the
    // line shows seat 1's No 90, then seat 2's Contra; the older Re is passed over.
    for (int i = std::min<int>(b.announcementCount, kMaxAnnouncements) - 1; i >= 0; --i) {
        const AnnouncementEntry& e = b.announcements[i];
        if (!IsSeat(e.seat) || seatShown[e.seat])
            continue;
        seatShown[e.seat] = true;
        std::string text = Cat({", ", AnnouncementLevelText(e.level)});
        // Re and Contra name their party themselves, but a level from No 90 on does not. Once both
        // parties have announced, the letter tells which one the level belongs to.
        if (PlainAnnouncementLevel(e.level) >= kNo90 && bothParties)
            text += SeatIsRe(e.seat) ? "(R)" : "(C)";
        port.DrawString(Cat({text, " (", SeatName(e.seat), ")"}));
    }

    port.TextSize(10);
    if (HasBockGames())
        port.DrawString(Cat({", ", IndString(kGeneralTextList, kIndexBockRound)}));
    port.TextSize(9);
    if (IsSeat(deal.sowSeat))
        port.DrawString(Cat({", ", IndString(kGeneralTextList, kIndexSow), "(", SeatName(deal.sowSeat), ")"}));
    if (IsSeat(deal.superSowSeat))
        port.DrawString(
            Cat({", ", IndString(kGeneralTextList, kIndexSuperSow), "(", SeatName(deal.superSowSeat), ")"}));
    port.TextSize(10);
    // pendingFlag decides whether the note appears at all, pendingValue only which of the two
    // texts it uses.
    if (deal.pendingFlag != 0)
        port.DrawString(
            Cat({", ", IndString(kGeneralTextList, deal.pendingValue == 0 ? kIndexRestMine : kIndexRemainingCards)}));

    DrawSeriesGameCount();

    // The solo on the declarer's plate until the first trick is put away.
    if (LabelCount() == 0 && b.trickNumber == 1 && (player.IsSoloGame() || (kind & kMarriage) != 0) &&
        IsSeat(declarer) && declarer != 0)
        DrawSeatLabel(kElementLargeNamePlate + declarer, gameText, true);
    // The port is shared with the other drawing code, so the label font and the sizes 9 and 10
    // used above must not be left behind. DrawTablePicture ends with the same font and size.
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}

// ---- The speech bubble ----

Rect DokoTableView::DrawBubble() {
    // The base class draws the bubble and returns its place; the seat's information is then drawn
    // into it. The rectangle goes back unchanged in either case, and the seat is checked before it
    // indexes seatStyles.
    const Rect bubble = TableView::DrawBubble();
    const int s = BubbleSeat();
    if (!BubbleShown() || IsEmptyRect(bubble) || !IsSeat(s))
        return bubble;
    const std::string style = GameStyleName(doko_->Deal().seatStyles[s]);
    DrawSeatBubble(bubble, s, doko_->Player(), IndString(kGeneralTextList, kIndexStrength) + style);
    return bubble;
}

// ---- Decoration of the largest screen ----

void DokoTableView::DrawTableExtras() {
    DrawingPort& port = Port();
    const Rect bounds = GetBounds();
    // A full-size hand leaves no room for the decoration, so the ground to the right of the last
    // hand place is only cleared.
    if (IsFullSizeHand()) {
        const Rect& last = HandPlace(kMaxHandPlaces - 1);
        port.EraseRect(Rect{last.right, last.top, bounds.right, bounds.bottom});
        return;
    }
    if (ScreenSize() != kScreen1024x768)
        return;
    // Loaded at the first need and then kept. If loading fails the pointer stays null, the picture
    // is left out, and the next drawing tries again.
    if (derivedPicture2_ == nullptr)
        derivedPicture2_ = port.LoadPicture(kDecorationLeft);
    const Rect& first = HandPlace(0);
    const Rect& sixth = HandPlace(5);
    if (derivedPicture2_ != nullptr) {
        const Rect frame = port.PictureFrame(derivedPicture2_);
        // Centres the picture between the window's left edge and the first card: with the card at
        // 200 and a picture 120 wide it starts at 40. A picture wider than the gap gives a
        // negative start and is cut off at the edge.
        const int left = (first.left - frame.right) / 2;
        port.DrawPicture(derivedPicture2_, Rect{left, first.top + 30, left + frame.right, first.top + 30 + frame.bottom});
    }
    const Rect strip{sixth.right, sixth.top, bounds.right, bounds.bottom};
    // The strip holds the question box while a round asks; beside the
    // human's game box the decoration shows, whichever round led to it (his
    // solo said in the solo round as well as his reservation in the first).
    const bool questionShown = phase_ == kPhaseDealt || (phase_ == kPhaseBidding && !ItemUsable(kItemReady));
    if (questionShown) {
        port.EraseRect(strip);
        return;
    }
    if (doko_->GetTricksPlayed() == 1)
        port.EraseRect(strip);
    if (derivedPicture3_ == nullptr)
        derivedPicture3_ = port.LoadPicture(kDecorationRight);
    if (derivedPicture3_ != nullptr) {
        const Rect frame = port.PictureFrame(derivedPicture3_);
        const int left = sixth.right + 45;
        port.DrawPicture(derivedPicture3_,
                         Rect{left, first.top + 30, left + frame.right, first.top + 30 + frame.bottom});
    }
}

// ---- The result board ----

void DokoTableView::DrawTablePicture(const Rect& rect) {
    // The base class draws first and the texts are laid over it. Every position below is measured
    // from the panel's rectangle p, so without the panel picture there is nothing to place. The
    // evaluation hangs from the lower right corner, the extra points from the lower left, and the
    // players' table takes its top from the evaluation.
    FourPlayerTableView::DrawTablePicture(rect);
    if (resultPanelPicture_ == nullptr)
        return;
    DrawingPort& port = Port();
    const Rect p = CenterPictureAtBottom(resultPanelPicture_);
    const DokoStrategy1& player = doko_->Player();
    const EngineBlock& b = player.Block();
    const GameOutcome& o = doko_->Outcome();
    const int32_t kind = b.gameKind;
    auto text = [](int index) { return IndString(kGeneralTextList, index); };
    // A slot that holds no seat gives an empty name, so a headline can be put together without
    // testing each winner first.
    auto name = [&](int seat) { return IsSeat(seat) ? SeatName(seat) : std::string(); };
    auto winner = [&](const std::string& who) {
        port.TextFace(kUnderlined);
        port.DrawString(who);
        port.TextFace(0);
    };

    // The headline.
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
    port.TextFace(0);
    port.MoveTo(p.left + 120, p.top + kHeadlineFirstLine);
    std::string points;
    // A game without a clear result uses the second headline line for the names. points stays
    // empty in this branch, so the card points are not drawn over them.
    if (o.clearResult == 0) {
        port.DrawString(text(kIndexNeitherTeam));
        port.MoveTo(p.left + 120, p.top + kHeadlineSecondLine);
        port.DrawString(text(kIndexWinnerOnPoints));
        winner(name(o.winners[0]));
        // Slot 2 is drawn before slot 1 so that "and" stands before the last name: winners 1, 3
        // and 2 in slots 0, 1 and 2 read "1, 2 and 3", and with slot 2 free "1 and 3".
        if (IsSeat(o.winners[2])) {
            port.DrawString(", ");
            winner(name(o.winners[2]));
        }
        if (IsSeat(o.winners[1])) {
            port.DrawString(text(kIndexAnd));
            winner(name(o.winners[1]));
        }
        port.DrawString(".");
    } else if (kind == kCardExchangeFlag) {
        // The kind is compared as a whole, not tested for the flag: a game played after an
        // exchange may carry the flag beside other bits and must go on to the branches below.
        port.DrawString(Cat({text(kIndexPlayer), " ", name(doko_->Deal().povertySeat), text(kIndexExchangeNotTaken)}));
    } else if (kind == kThrowInFlag) {
        port.DrawString(Cat({text(kIndexPlayer), " ", name(o.winners[0]), text(kIndexThrowsIn)}));
    } else if (player.IsSoloGame()) {
        const bool won = b.declarer == o.winners[0];
        port.DrawString(text(won ? kIndexWon : kIndexLost));
        if (won)
            winner(name(b.reList[0]));
        else
            port.DrawString(name(b.reList[0]));
        port.DrawString(text(kIndexWithA) + GameKindText(kind, b.trumpSuit) + ".");
        // The outcome holds the winners' card points, but the headline speaks of the soloist. If
        // he lost against 130 points, the line shows 240 - 130 = 110 for him.
        points = text(kIndexPoints) + Number(won ? o.cardPoints : 240 - o.cardPoints);
    } else {
        port.DrawString(text(kIndexWonBoth));
        winner(name(o.winners[0]));
        port.DrawString(text(kIndexAnd));
        winner(name(o.winners[1]));
        port.DrawString(".");
        points = text(kIndexPoints) + Number(o.cardPoints);
    }
    if (!points.empty()) {
        port.MoveTo(p.left + 120, p.top + kHeadlineSecondLine);
        port.DrawString(points);
    }

    port.TextFont(kFontArial);
    port.TextSize(10);
    port.TextFace(0);
    auto at = [&](int h, int v, const std::string& s) {
        port.MoveTo(h, v);
        port.DrawString(s);
    };
    // The baseline of a table row, shared by all three tables: row 0 lies 28 pixels below the
    // table's top, clear of the heading at 14, and each further row 13 lower, so row 3 lies at 67.
    auto rowV = [](int top, int row) { return top + 15 + 13 * (row + 1); };

    // The point evaluation of the winners.
    const bool roomView = preferences_->data.roomView != 0;
    const PictureHandle evaluation = resultPictures_[roomView ? 3 : 2];
    // Starts as an empty rectangle at the corner, so that evalRect.top has a value for the
    // players' table even when the evaluation picture is missing.
    Rect evalRect{p.right - 11, p.bottom - 35, p.right - 11, p.bottom - 35};
    if (evaluation != nullptr) {
        const Rect frame = port.PictureFrame(evaluation);
        evalRect = Rect{p.right - 11 - frame.right, p.bottom - 35 - frame.bottom, p.right - 11, p.bottom - 35};
        port.DrawPicture(evaluation, evalRect);
        at(evalRect.left + 7, evalRect.top + 14, text(kIndexPointEvaluation));
        at(evalRect.right - 35, evalRect.top + 14, text(kIndexNumber));
        // The count comes from the outcome record and is held to the size of its lines array
        // before it steers the loop.
        const int lines = std::clamp<int>(o.lineCount, 0, kMaxResultLines);
        for (int i = 0; i < lines; ++i) {
            const ResultLine& l = o.lines[i];
            const int v = rowV(evalRect.top, i);
            const bool bock = l.code == kLineBockGame;
            at(evalRect.left + 7, v, bock ? text(kIndexBockRounds) : text(kFirstResultLine + l.code));
            // The bock line is a factor, not a value to be added, so it shows "2 *" in place of
            // its stored number.
            at(evalRect.left + 213, v, bock ? std::string("2 *") : Number(l.value));
        }
        // The sum's height belongs to the picture chosen above. At 172 it lies just below the
        // place of row 11 (171), at 211 just below row 14 (210), so 11 or 14 evaluation rows fit
        // above it. A new picture needs a matching height here.
        const int sumV = evalRect.top + (roomView ? 211 : 172);
        at(evalRect.left + 100, sumV, text(kIndexSum));
        // The total is taken from the outcome as it was scored; the rows above are not added up
        // here.
        at(evalRect.left + 213, sumV, Number(o.gameValue));
    }

    // The players: card points and announcements.
    if (const PictureHandle players = resultPictures_[1]; players != nullptr) {
        const Rect frame = port.PictureFrame(players);
        const Rect r{p.left + 11, evalRect.top, p.left + 11 + frame.right, evalRect.top + frame.bottom};
        port.DrawPicture(players, r);
        at(r.left + 7, r.top + 14, text(kIndexPlayer));
        // The heading's start depends on the language because its text differs in width; the
        // numbers below keep their place at 171.
        at(r.left + (gEnglishLanguage ? 149 : 162), r.top + 14, text(kIndexCardPoints));
        at(r.right - 90, r.top + 14, text(kIndexAnnounce));
        for (int seat = 0; seat < 4; ++seat) {
            const int v = rowV(r.top, seat);
            at(r.left + 7, v, SeatName(seat));
            at(r.left + 171, v, Number(b.cardPoints[seat]));
            const std::string column = AnnouncementColumn(seat);
            if (!column.empty())
                at(r.right - 147, v, column);
        }
    }

    // The extra points and who won them.
    if (const PictureHandle extras = resultPictures_[0]; extras != nullptr) {
        const Rect frame = port.PictureFrame(extras);
        const Rect r{p.left + 11, p.bottom - 35 - frame.bottom, p.left + 11 + frame.right, p.bottom - 35};
        port.DrawPicture(extras, r);
        at(r.left + 7, r.top + 14, text(kIndexExtraPoints));
        at(r.right - 137, r.top + 14, text(kIndexWhoWon));
        // Counts on for rows nobody won as well, so each extra point keeps its fixed place on the
        // board.
        int row = 0;
        for (const ExtraRow& extra : kExtraRows) {
            const int v = rowV(r.top, row++);
            at(r.left + 7, v, text(extra.index));
            std::string names;
            // Each matching entry adds a name, so a seat that won the same extra point twice is
            // listed twice, as in "A, A". Entries without a valid seat are passed over.
            for (int i = 0; i < std::clamp<int>(b.extrasCount, 0, kMaxExtras); ++i) {
                if (b.extras[i].code != extra.code || !IsSeat(b.extras[i].seat))
                    continue;
                names = names.empty() ? SeatName(b.extras[i].seat) : Cat({names, ", ", SeatName(b.extras[i].seat)});
            }
            if (!names.empty())
                at(r.right - 149, v, names);
        }
    }
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}

// The seat's first entry settles the party part, then LastAnnouncement supplies the level behind
// it. A seat that said nothing gets an empty string, and the board leaves its field blank.
std::string DokoTableView::AnnouncementColumn(int seat) {
    const DokoStrategy1& player = doko_->Player();
    const EngineBlock& b = player.Block();
    std::string column;
    for (int i = 0; i < std::clamp<int>(b.announcementCount, 0, kMaxAnnouncements); ++i) {
        const AnnouncementEntry& e = b.announcements[i];
        if (e.seat != seat)
            continue;
        const int level = PlainAnnouncementLevel(e.level);
        if (level == kContra || level == kRe) {
            column = AnnouncementLevelText(level);
        } else {
            // The seat began with a higher level and never said its party first, so the party is
            // taken from its cards and put in brackets. A Re that was really spoken stands without
            // them.
            const std::string party = AnnouncementLevelText(SeatIsRe(seat) ? kRe : kContra);
            column.push_back('(');
            column.append(party);
            column.push_back(')');
        }
        // Later entries of the seat must not replace the party part, so the walk ends at its first
        // one.
        break;
    }
    if (column.empty())
        return column;
    int last = kNoAnnouncement;
    int kindCode = 0;
    player.LastAnnouncement(seat, last, kindCode);
    last = PlainAnnouncementLevel(last);
    // Only a level from No 90 to Schwarz is added. A seat whose last word was Re or Contra falls
    // outside that range, which keeps the party from appearing twice.
    if (last >= kNo90 && last <= kSchwarz)
        column.append(", ").append(AnnouncementLevelText(last));
    return column;
}
