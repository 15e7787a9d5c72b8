// What the Skat table draws besides the hand: the room with its players,
// the decoration beside the hand, the trick with the seat indicator, the game
// line in the bottom bar while a game is played, and the result panel after it.

#include <algorithm>
#include <cstdio>
#include <string>

#include "doko/program_flags.h"
#include "skat/skat_player.h"
#include "toolbox/edition.h"
#include "media/card_sets.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "skat/skat_cards.h"
#include "skat/skat_session.h"
#include "toolbox/geometry.h"
#include "toolbox/text_style.h"
#include "program/program_state.h"
#include "skat/skat_score_list.h"
#include "views/skat_result_panel.h"
#include "views/skat_table_view.h"
#include "toolbox/waits.h"
#include "views/layout_table.h"
#include "views/seat_indicator.h"
#include "views/table_voices.h"
#include "views/table_services.h"

using namespace skat_voices;

namespace {

constexpr int kResultPanelPicture = 1504;
constexpr int kScoringTablePicture = 3007;
constexpr int kTrumpSymbolFirst = 3020;  // 3020 to 3023: diamonds to clubs

int Height(const Rect& r) { return r.bottom - r.top; }
int Width(const Rect& r) { return r.right - r.left; }

// The name a game goes by in gSkatGameNames.
int GameNameIndex(int family, int gameCode, int nullVariant) {
    // Suits take indexes 0 to 3, or 18 to 21 with German names, Grand 4, the Null variants 5 to 8,
    // and Ramsch 16. Suit 2 is therefore index 2 or 20. The clamp keeps an odd variant number
    // among the Null names.
    switch (family) {
    case kFamilyNull: return 5 + std::clamp(nullVariant, 0, 3);
    case kFamilyGrand: return 4;
    case kFamilySuit: {
        // A code without a trump suit may give a negative number; taking 0 instead keeps the index
        // from falling before the table's start.
        const int suit = std::max(0, TrumpSuitOfCode(gameCode));
        return gGermanSuits == 1 ? 18 + suit : suit;
    }
    case kFamilyRamsch: return 16;
    default: return 0;
    }
}

constexpr int kBockRoundName = 22;  // in gSkatGameNames

// The name is built from its stored length, capped at the size of the text field, so no closing
// zero is needed. The index itself is not checked: callers must pass one that lies in the table.
std::string GameName(int index) {
    const SkatGameName& name = gSkatGameNames[index];
    return std::string(name.text, std::min<size_t>(name.length, kSkatGameNameLength));
}

}  // namespace

// A place holding 0 is empty. The count runs over all the places, so gaps left by played cards
// don't matter.
int SkatTableView::CardsInHand(int seat) const {
    const uint8_t* hand = session_->Analysis().seats[seat].Hand();
    return int(std::count_if(hand, hand + kSkatHandPlaces, [](uint8_t card) { return card != 0; }));
}

// The stored delay is multiplied by six, so 10 becomes a wait of 60. The lower limit is applied
// before the cast, because a negative number would turn into a huge unsigned one.
uint32_t SkatTableView::CardPlayWait() const {
    // A negative delay from a damaged profile is no wait at all.
    return uint32_t(std::max(preferences_->GetDelayForCommand(kVoiceCardPlayed), 0) * 6);
}

// Draws the cards of the current trick in the order of play. With animate set, a card not yet
// marked in cardShown_ arrives with a movie, or with a wait and a sound, and is then marked, so
// later calls just repaint it. Without animate the marks stay as they are, and the card can still
// arrive in a later call.
void SkatTableView::DrawTrickCards(bool animate) {
    TableServices& services = CurrentTableServices();
    // Nothing is drawn while a movie or another wait is running, so a repaint that comes in during
    // the waits further down does not start the trick a second time.
    if (services.MovieWaitRunning() || gWaitDepth > 0)
        return;
    KeepPort keep;
    Port().SetPort(window_);
    // The row is the seat and the column the number of cards left. Seat 0 has no movies. Seat 2
    // adds 1 when its trick pile lies on the table: with two cards left and a pile it plays 36 + 1
    // = 37.
    constexpr int kFirstMovie[3][4] = {{}, {23, 28, 33, 38}, {26, 31, 36, 41}};  // by the cards left, up to 3
    for (int seat = 0; seat < 3; ++seat)
        if (tricksTaken_[size_t(seat)] > 0)
            DrawRoomPicture(kSkatRoomPlace[seat]);
    // The seat indicator between the opponents' cards, which cover its ends.
    constexpr int kIndicatorWidth = 90;
    const Rect& seat1 = places_.trick[1];
    const Rect& seat2 = places_.trick[2];
    Port().TextFont(kFontArial);
    Port().TextSize(9);
    // The indicator is centred on the gap and may be wider than it. With seat 1's card ending at
    // 300 and seat 2's starting at 380, it begins at 300 + (80 - 90) / 2 = 295 and reaches 385,
    // five under either card. It must be drawn before the cards for that reason.
    seatIndicator_->DrawAt(seat1.right + (seat2.left - seat1.right - kIndicatorWidth) / 2, seat1.top);
    const PreferencesImage& d = preferences_->data;
    // Movies need the general switch on and bit 2 of the exclusions clear. The flag also changes
    // inside the loop: once a movie fails to play, the remaining cards of this call arrive by wait
    // and sound.
    bool movies = animate && d.animationsOn != 0 && (d.animationExclusions & 2) == 0;
    const uint32_t playWait = CardPlayWait();
    // An invalid leader falls back to seat 0, so the seat numbers computed from it stay within 0
    // to 2.
    const int leader = IsSkatSeat(LeaderOfTrick()) ? LeaderOfTrick() : 0;
    for (int k = 0; k < 3; ++k) {
        // With seat 2 leading, the order is 2, 0, 1.
        const int seat = (leader + k) % 3;
        const int card = session_->GetTrickCardOfSeat(seat);
        if (card == 0)
            continue;
        // The human's own card counts as arriving too, but it gets neither movie nor wait, just
        // the sound.
        const bool arriving = animate && !cardShown_[size_t(seat)];
        bool moviePlayed = false;
        if (arriving && seat != 0) {
            if (movies) {
                ResetIdleClock();
                const int left = CardsInHand(seat);
                // The figure is brought to the number of cards now left before the movie starts,
                // and the same number picks the movie.
                DrawSeatFigure(kSkatRoomPlace[seat], left);
                const bool withPile = seat == 2 && tricksTaken_[2] > 0;
                const int movie = kFirstMovie[seat][std::min(left, 3)] + (withPile ? 1 : 0);
                moviePlayed = services.PlayMovie(window_, movie, GetRoomCode(), -1, seat, true, true);
                movies = moviePlayed;
                // The pile picture is painted again once the movie is over, since the movie ran in
                // seat 2's place.
                if (moviePlayed && withPile)
                    DrawRoomPicture(kSkatRoomPlace[2]);
                ResetIdleClock();
            }
            // Without a movie the seat takes its time; seat 1 not when it leads.
            if (!moviePlayed && (seat == 2 || leader != 1))
                services.Wait(playWait);
        }
        // The card is painted after the movie or the wait, so it does not lie on the table before
        // the seat has played it.
        DrawCardAt(card, places_.trick[size_t(seat)]);
        if (arriving) {
            if (!moviePlayed)
                services.PlaySoundEvent(kVoiceCardPlayed, seat);
            cardShown_[size_t(seat)] = true;
        }
    }
}

void SkatTableView::DrawSeatStatus(const Rect& rect, int, int phase, const int seatStates[4]) {
    // The opponents stay seated while the dealer deals in its movie and behind
    // the result; the chairs are empty only before the first deal.
    if (!DrawTableWithPlayers(rect, phase == kSkatPhaseWaiting ? phase : kSkatPhasePlay))
        return;
    // Seat 0 is the human and has no figure. When the room could not be drawn, the early return
    // above leaves the figures out as well.
    for (int seat = 1; seat < 3; ++seat)
        DrawSeatFigure(kSkatRoomPlace[seat], seatStates[seat]);
}

// Fills the space beside the hand according to card size, screen size and phase. Combinations that
// match no branch leave what is already painted there.
void SkatTableView::DrawTableDecor() {
    DrawingPort& port = Port();
    const Rect bounds = GetBounds();
    const std::array<Rect, kSkatHandPlaces>& hand = places_.hand;
    // Full-size cards leave no room for pictures: the strip to the right of the tenth hand place
    // is cleared and nothing else is drawn.
    if (preferences_->data.fullSizeCards != 0) {
        port.EraseRect(Rect{hand[9].right, hand[9].top, bounds.right, bounds.bottom});
        return;
    }
    // The handle is taken by reference, so a picture loaded here stays in its member and is not
    // loaded again at the next redraw.
    auto load = [&port](PictureHandle& picture, int id) -> Rect {
        if (picture == nullptr)
            picture = port.LoadPicture(id);
        return port.PictureFrame(picture);
    };
    // A picture's frame need not start at 0, so its own left and top are subtracted. A frame
    // starting at 10 that should stand at 200 is moved by 190.
    auto draw = [&](PictureHandle& picture, int id, int h, int v) {
        const Rect frame = load(picture, id);
        port.DrawPicture(picture, MovedRect(frame, h - frame.left, v - frame.top));
    };
    // What the declaration box left beside the hand goes when the human's game
    // begins; the larger screens keep a picture there.
    const Rect besideHand{hand[4].right, hand[0].top, bounds.right, bounds.bottom};
    auto drawBesideHand = [&] {
        // The erasing stops after the first trick; by then the leftovers are gone. It comes before
        // the picture, which would otherwise be wiped out again.
        if (phase_ == kSkatPhasePlay && session_->Declarer() == 0 && session_->Analysis().trickNumber <= 1)
            port.EraseRect(besideHand);
        draw(decorRight_, kSkatDecorRight, hand[4].right + 45, hand[0].top + 30);
    };
    switch (ScreenSize()) {
    case kScreen1024x768: {
        const int width = Width(load(decorLeft_, kSkatDecorLeft));
        // Centres the left picture between the window's edge and the first card: with 200 free and
        // a picture 120 wide, it starts 40 from the edge.
        draw(decorLeft_, kSkatDecorLeft, bounds.left + (hand[0].left - bounds.left - width) / 2, hand[0].top + 30);
        if (phase_ == kSkatPhaseDeclaration)
            port.EraseRect(besideHand);
        else
            drawBesideHand();
        break;
    }
    case kScreen800x600:
        if (phase_ == kSkatPhasePlay)
            drawBesideHand();
        break;
    case kScreen640x480:
        if (phase_ == kSkatPhaseWaiting || phase_ == kSkatPhasePlay)
            draw(decorRight_, kSkatDecorRight, hand[4].right + 5, hand[0].top + 10);
        else if (phase_ == kSkatPhaseBidding)
            port.EraseRect(besideHand);
        break;
    default: break;
    }
}

// While a claim is pending, its flags take the place of the recorded game code. The result facts,
// the game's name, the game line, the trump sign and the first trick's plates all ask here, so
// they agree on which game is shown.
int SkatTableView::ShownGameCode() const {
    const SkatSessionRecord& r = session_->Record();
    return r.claim.pending != 0 ? r.claim.flags : r.gameCode;
}

// Collects what the scoring texts need from the analysis, the record, the options and the view's
// own Bock flag. Apart from decoding the working value it calculates nothing.
SkatResultFacts SkatTableView::ResultFacts() const {
    const SkatAnalysis& a = session_->Analysis();
    const SkatSessionRecord& r = session_->Record();
    const SkatOptions& options = preferences_->data.skat;
    SkatResultFacts f;
    f.gameCode = ShownGameCode();
    f.family = a.playKind;
    f.won = a.won != 0;
    f.withMatadors = a.withMatadors != 0;
    f.matadors = a.matadors;
    f.schneiderMade = a.schneider != 0;
    f.schwarzMade = a.schwarz != 0;
    f.overbidSteps = r.overbidSteps;
    f.contra = r.contra != 0;
    f.re = r.re != 0;
    f.bock = bock_;
    f.lostHandDoubles = options.lostHandDouble != 0;
    f.grandBase24 = options.grandBase24 != 0;
    // Must be set before the working value, whose decoding further down takes it as an argument.
    f.grandOuvertValue = session_->BidLadder();
    f.lastValue = session_->LastGameValue();
    f.workingValue = DecodeBidValue(a.working.value, f.grandOuvertValue);
    f.workingLevels = a.working.multiplier;
    return f;
}

std::string SkatTableView::ShownGameName() const {
    const SkatAnalysis& a = session_->Analysis();
    const SkatSessionRecord& r = session_->Record();
    // The Null variant comes from the same source as the code in ShownGameCode; mixing claim and
    // analysis could name a game that is not the one shown.
    const int nullVariant = r.claim.pending != 0 ? r.claim.nullVariant : a.working.nullVariant;
    return GameName(GameNameIndex(a.playKind, ShownGameCode(), nullVariant));
}

std::string SkatTableView::GameLine() const {
    const SkatAnalysis& a = session_->Analysis();
    const SkatSessionRecord& r = session_->Record();
    // The empty string means that there is no game to describe, and DrawGameLine draws nothing
    // then.
    if (a.playKind == kFamilyNone)
        return std::string();
    SkatGameLineFacts f;
    f.gameCode = ShownGameCode();
    f.gameName = ShownGameName();
    f.ramsch = a.playKind == kFamilyRamsch;
    // Names are looked up for valid seats only; a Ramsch, for instance, may have no declarer.
    if (IsSkatSeat(a.declarer))
        f.declarerName = SeatName(a.declarer);
    f.contra = r.contra != 0;
    f.re = r.re != 0;
    if (IsSkatSeat(r.contraSeat))
        f.contraName = SeatName(r.contraSeat);
    f.bock = bock_;
    f.claimSeat = r.claim.pending != 0 ? r.claim.seat : -1;
    return SkatGameLine(f);
}

void SkatTableView::DrawBottomBar() {
    TableView::DrawBottomBar();
    DrawBottomInfo();
}

// Writes the number of the game at the right and, during bidding and declaration, the human's
// position in the middle.
void SkatTableView::DrawBottomInfo() {
    const Rect bar = GetBottomBarRect();
    DrawingPort& port = Port();
    SetSmallLabelFont();
    const SkatSessionRecord& r = session_->Record();
    const int kind = CurrentTableServices().OrganizerSessionKind();
    // The series length comes from the preferences under end rule 8, otherwise from the organizer
    // for session kinds 2 and 8. Zero means no known length, and the " of N" is left out.
    int seriesGames = 0;
    if (preferences_->data.skatSeriesEndRule == 8)
        seriesGames = preferences_->data.seriesGameLimit;
    else if (kind == 2 || kind == 8)
        seriesGames = CurrentTableServices().OrganizerGamesPerTable();
    std::string games = std::to_string(r.gamesDealt) + ". Games";
    if (seriesGames > 0)
        games += " of " + std::to_string(seriesGames);
    // The bar's right end is kept free for the width of one status line height. On a bar from 0 to
    // 800 with a height of 20, the text ends at 780 - 5 = 775.
    const int width = bar.right - bar.left - GetStatusLineHeight();
    const int v = bar.bottom - (LabelOffset() + 4);
    port.MoveTo(bar.left + width - 5 - port.StringWidth(games), v);
    port.DrawString(games);
    const int level = GetRoomLevel();
    if ((phase_ != kSkatPhaseBidding && phase_ != kSkatPhaseDeclaration) || (level >= 6 && level <= 8))
        return;
    // The seat after the dealer is forehand: the dealer sits last.
    static const char* const kRole[3] = {"I am Rearhand.", "I am Middlehand.", "I am Forehand."};
    const int dealer = Dealer();
    if (!IsSkatSeat(dealer))
        return;
    // The dealer's seat serves as the index for what seat 0 is. If 0 deals, the human sits last;
    // if 1 deals, seat 2 is forehand and 0 middlehand; if 2 deals, 0 is forehand. The check above
    // keeps the index in range.
    const std::string role = kRole[dealer];
    // In a Bock round the text moves from the middle to the first third, away from the note that
    // DrawBockRoundNote places near two thirds.
    const int centre = bar.left + (bock_ ? width / 3 : width / 2);
    port.MoveTo(centre - port.StringWidth(role) / 2, v);
    port.DrawString(role);
}

void SkatTableView::RedrawMeters() {
    // While bidding and declaring the controls stand where the meter does;
    // on the smallest screen the result panel covers it.
    if (phase_ == kSkatPhaseWaiting || phase_ == kSkatPhasePlay ||
        (phase_ == kSkatPhaseGameOver && ScreenSize() != kScreen640x480))
        TableView::RedrawMeters();
}

void SkatTableView::DrawTableEmblem() {
    // The room library's emblem of the Skat table, one for each screen size.
    constexpr int kEmblemFirst = 1518;  // + 20, 40 or 60 by the screen size
    const int size = ScreenSize() == kScreen640x480 ? 20 : ScreenSize() == kScreen800x600 ? 40 : 60;
    DrawingPort& port = Port();
    // The picture is loaded again when the screen size asks for another one: 1538, 1558 or 1578.
    // If loading fails, the handle stays null and the next call tries again.
    if (emblem_ == nullptr || emblemId_ != kEmblemFirst + size) {
        port.ReleasePicture(emblem_);
        emblemId_ = kEmblemFirst + size;
        emblem_ = port.LoadPicture(emblemId_);
    }
    if (emblem_ == nullptr)
        return;
    const Rect centre = GetLayoutRect(kElementTableCentre);
    const Rect frame = port.PictureFrame(emblem_);
    // Only the layout rectangle's top left corner counts: the emblem's own corner is put there,
    // and its size is not fitted to the rectangle.
    port.DrawPicture(emblem_, MovedRect(frame, centre.left - frame.left, centre.top - frame.top));
}

// Sets no font of its own, so the note appears in whatever font the port has at the time.
void SkatTableView::DrawBockRoundNote() {
    if (session_->Record().bockGames <= 0)
        return;
    const Rect bar = GetBottomBarRect();
    const int lift = ScreenSize() == kScreen800x600 ? 6 : ScreenSize() == kScreen640x480 ? 4 : 8;
    const int level = GetRoomLevel();
    const int width = Width(bar);
    // On levels 6 to 8 DrawBottomInfo writes no position, so the note can take the middle. With a
    // bar 800 wide it starts at 370 there, and at 533 - 40 = 493 on the other levels.
    const int h = level >= 6 && level <= 8 ? bar.left + width / 2 - 30 : bar.left + width * 2 / 3 - 40;
    Port().MoveTo(h, bar.bottom - lift);
    Port().DrawString(GameName(kBockRoundName));
}

// Draws the whole game line in one piece, or, for a French suit game, in two pieces with the trump
// sign between them.
void SkatTableView::DrawGameLine() {
    const std::string line = GameLine();
    if (line.empty())
        return;
    DrawFirstTrickLabels();
    const Rect bar = GetBottomBarRect();
    DrawingPort& port = Port();
    // Set after the plates have been drawn, so the line does not depend on the font they leave
    // behind.
    SetSmallLabelFont();
    const int lift = ScreenSize() == kScreen800x600 ? 6 : ScreenSize() == kScreen640x480 ? 4 : 8;
    const int v = bar.bottom - lift;
    int h = bar.left + 7;
    // Moves h on by the width of the text, so the next piece continues where this one ended.
    auto text = [&](const std::string& part) {
        port.MoveTo(h, v);
        port.DrawString(part);
        h += port.StringWidth(part);
    };
    // The French trump suit's sign stands after the game's name; German
    // suits are named by their own words.
    const SkatAnalysis& a = session_->Analysis();
    const int suit = TrumpSuitOfCode(ShownGameCode());
    const std::string head = "Game: " + ShownGameName();
    // The line is cut at the length of the head, which works only if it really begins with it;
    // otherwise it is drawn whole. The suit range also guards the index into trumpSymbols_ and the
    // picture number, where suit 2 gives 3022.
    if (a.playKind != kFamilySuit || gGermanSuits == 1 || suit < 0 || suit > 3 || line.compare(0, head.size(), head) != 0) {
        text(line);
        return;
    }
    PictureHandle& symbol = trumpSymbols_[size_t(suit)];
    if (symbol == nullptr)
        symbol = port.LoadPicture(kTrumpSymbolFirst + suit);
    text(head);
    h += 12;
    const Rect frame = port.PictureFrame(symbol);
    port.DrawPicture(symbol, MovedRect(frame, h - frame.left, bar.top + 6 - frame.top));
    // With the 12 in front and the 6 behind, a sign 10 wide moves the rest of the text 28 to the
    // right.
    h += Width(frame) + 6;
    std::string rest = line.substr(head.size());
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);  // the sign's space stands for the blank
    text(rest);
}

// During the first trick an opponent's plate shows the game that seat has declared. When the human
// declares there are no plates, not even one for Contra.
void SkatTableView::DrawFirstTrickLabels() {
    const int declarer = session_->Declarer();
    if (session_->Analysis().trickNumber != 1 || (declarer != 1 && declarer != 2))
        return;
    // The large plates, seat 2's at the place of the room's right seat.
    auto plate = [](int seat) { return kElementLargeNamePlate + kSkatRoomPlace[seat]; };
    const int code = ShownGameCode();
    std::string game = ShownGameName();
    // Announcements are looked at for hand games only, and just the highest is named: a code with
    // the hand, Schneider and Schwarz bits adds " Hand Schwarz".
    if ((code & kCodeHand) != 0) {
        game += " Hand";
        const char* announced = (code & kCodeOuvert) != 0     ? "Ouvert"
                                : (code & kCodeSchwarz) != 0   ? "Schwarz"
                                : (code & kCodeSchneider) != 0 ? "Schneider"
                                                               : nullptr;
        if (announced != nullptr)
            game += std::string(" ") + announced;
    }
    DrawSeatLabel(plate(declarer), game, false);
    const SkatSessionRecord& r = session_->Record();
    if (r.contra != 0 && IsSkatSeat(r.contraSeat))
        DrawSeatLabel(plate(r.contraSeat), "Contra", false);
}

// Loads the panel picture at the first call. DrawResultPanel relies on this and has to ask for the
// rectangle before it draws the picture.
Rect SkatTableView::ResultPanelRect() {
    if (resultPanel_ == nullptr)
        resultPanel_ = Port().LoadPicture(kResultPanelPicture);
    return CenterPictureAtBottom(resultPanel_);
}

// Bid, skat and verdict appear for every game; the part between them depends on the family. Null
// shows its game line, Ramsch the points of the seats, and suit and Grand games the scoring table.
// While waiting for the organizer, the panel carries nothing but the request to wait.
void SkatTableView::DrawResultPanel() {
    DrawingPort& port = Port();
    const Rect p = ResultPanelRect();
    port.DrawPicture(resultPanel_, p);
    Rect card;
    preferences_->GetCardFrame(&card);
    // The right half hangs on these two values. For a panel from 0 to 600 with its bottom at 500
    // and cards 96 high, right is 450 and y0 is 500 - 192 - 27 = 281.
    const int right = (p.left + p.right) / 2 + 150;
    const int y0 = p.bottom - 2 * Height(card) - 27;
    auto at = [&port](int h, int v, const std::string& text) {
        port.MoveTo(h, v);
        port.DrawString(text);
    };
    auto atRight = [&port](int h, int v, const std::string& text) {
        port.MoveTo(h - port.StringWidth(text), v);
        port.DrawString(text);
    };
    port.TextFont(kFontArial);
    port.TextSize(12);
    port.TextFace(0);
    if (waitingForOrganizer_) {
        const std::string wait = "Please wait!";
        at((p.left + p.right - port.StringWidth(wait)) / 2, 40, wait);
        return;
    }
    const SkatResultFacts f = ResultFacts();
    const SkatSessionRecord& r = session_->Record();
    const bool null = f.family == kFamilyNull;
    const bool ramsch = f.family == kFamilyRamsch;
    const std::string base = SkatBaseValueText(f);
    if (!base.empty())
        at(p.left + 70, p.bottom - 42, "Base value: " + base);
    // 18 is the lowest bid in Skat, so a smaller number means that nobody has bid.
    at(p.left + 20, y0, "Bid value: " + (r.currentBid < 18 ? std::string("---") : std::to_string(r.currentBid)));
    at(p.left + 20, y0 + 28, "Skat:");
    // The skat as it was dealt, whatever the declarer put away in its place.
    const int skat1 = r.storedDeal[3 * kSkatHandSize];
    const int skat2 = r.storedDeal[3 * kSkatHandSize + 1];
    const Rect first = MovedRect(card, p.left + 20 - card.left, y0 + 35 - card.top);
    // The table's card pictures are the cards' upper halves: on the panel's
    // paper each is closed at its foot, so that it does not look cut off.
    auto drawSkatCard = [&](int skatCard, const Rect& place) {
        if (skatCard == 0)
            return;
        DrawCardAt(skatCard, place);
        port.PenSize(1);
        port.MoveTo(place.left, place.bottom - 1);
        port.LineTo(place.right - 1, place.bottom - 1);
    };
    drawSkatCard(skat1, first);
    drawSkatCard(skat2, MovedRect(first, Width(card) + 10, 0));
    // Set again because drawing the cards may have changed the port's font.
    port.TextFont(kFontArial);
    port.TextSize(12);
    if (null) {
        at(p.left + 20, p.bottom - 45, GameLine());
    } else if (ramsch) {
        const int column = right - 50;
        atRight(column, y0, "Scoring: ");
        const SkatAnalysis& a = session_->Analysis();
        int v = y0;
        int taken = 0;
        for (int seat = 0; seat < 3; ++seat) {
            v += 13;
            at(column, v, SeatName(seat));
            atRight(column + 130, v, std::to_string(a.points[seat]));
            // A seat can take tricks without any card points, so 0 points alone would not show
            // that it took none.
            if (a.tookTrick[seat] == 0)
                at(column + 132, v, "(no Tricks)");
            taken += a.points[seat];
        }
        v += 13;
        at(column, v, "Skat");
        // The deck holds 120 card points, so the skat has what the seats did not take: after 50,
        // 40 and 20 it is 10.
        atRight(column + 130, v, std::to_string(120 - taken));
        if (bock_)
            at(column, v + 52, std::string("Bock Round: * 2"));
    } else {
        // The scoring table: its rows on the paper, the level counts at its right edge.
        if (scoringTable_ == nullptr)
            scoringTable_ = port.LoadPicture(kScoringTablePicture);
        const Rect paper = port.PictureFrame(scoringTable_);
        port.DrawPicture(scoringTable_, MovedRect(paper, right + 3 - paper.left, y0 - 13 - paper.top));
        // The counts end five inside the table's right edge: with right at 450 and a table 150
        // wide, it spans 453 to 603 and they end at 598. If the picture has no width, the panel's
        // edge serves instead.
        const int counts = Width(paper) > 0 ? right + Width(paper) - 2 : p.right - 24;
        port.TextFace(kStyleUnderline);
        atRight(right, y0, "Scoring: ");
        port.TextFace(0);
        int v = y0;
        int row = 0;
        for (const SkatResultRow& line : SkatScoringRows(f)) {
            // The second row gets one more than the others to stay on the printed lines: the rows
            // stand 14, 29 and 43 below y0.
            v += row++ == 1 ? 15 : 14;
            at(right + 6 + (line.indented ? 30 : 0), v, line.text);
            atRight(counts, v, std::to_string(line.count));
        }
        at(right + 6, p.bottom - 42, "Points: " + std::to_string(f.lastValue));
    }
    port.TextFace(kStyleBold);
    if (pairingEnded_)
        DrawLastGameNote(null);
    at(p.left + 110, p.top + 30, Verdict(f));
    at(p.left + 110, p.top + 50, "The following score will be recorded: " + std::to_string(f.lastValue));
    port.TextFace(0);
}

void SkatTableView::DrawLastGameNote(bool afterNull) {
    DrawingPort& port = Port();
    port.TextFont(afterNull ? kFontCourierNew : kFontArial);
    port.TextSize(12);
    port.TextFace(afterNull ? 0 : kStyleBold);
    port.MoveTo(130, 20);
    port.DrawString("The last game of this pairing has been reached!");
    // Arial and bold are put back here because DrawResultPanel goes straight on to the verdict.
    port.TextFont(kFontArial);
    port.TextFace(kStyleBold);
}

// Builds the sentence in steps: first by winner and family, then, for a lost Ramsch, possibly with
// several losers, and at last with the card points. Without a valid declarer the general Ramsch
// sentence is returned at once.
std::string SkatTableView::Verdict(const SkatResultFacts& f) const {
    const int declarer = session_->Analysis().declarer;
    if (!IsSkatSeat(declarer))
        return "The card points taken in are scored negatively for those who took them.";
    const bool human = declarer == 0;
    const std::string name = human ? std::string() : SeatName(declarer);
    const bool null = f.family == kFamilyNull;
    const bool ramsch = f.family == kFamilyRamsch;
    std::string verdict;
    // The suit and Grand sentences end in "with " and are completed at the bottom, as in "You have
    // won with 74 Points."
    if (f.won)
        verdict = human ? (null ? "You have won." : ramsch ? "You have Shot the Moon." : "You have won with ")
                        : name + (null ? " has won." : ramsch ? " has Shot the Moon." : " won with ");
    else
        verdict = human ? (null || ramsch ? "You have lost." : "You have lost with ")
                        : name + (null || ramsch ? " has lost." : " lost with ");
    if (ramsch && !f.won) {
        // Everybody the last entry charges has lost the Ramsch.
        const Handle list = session_->ScoreRecord();
        // A missing or empty list gives 0, and the sentence built above then stands.
        const int32_t count = list != nullptr ? SkatScoreCount(list) : 0;
        std::string losers;
        int n = 0;
        if (count > 0) {
            const SkatGameResult entry = ReadSkatScoreEntry(list, count - 1);
            for (int seat = 0; seat < 3; ++seat) {
                if (entry.values[seat] == 0)
                    continue;
                losers += (n++ > 0 ? " & " : "") + SeatName(seat);
            }
        }
        // The names replace the sentence only when there are several, such as seats 0 and 2 joined
        // by " & ". A single loser keeps the wording chosen by declarer.
        if (n > 1)
            verdict = losers + " have lost.";
    }
    // points[0] belongs to the declarer's side, so an opponent's game also shows the opponent's
    // points here.
    if (!null && !ramsch)
        verdict += std::to_string(session_->Analysis().points[0]) + " Points.";
    return verdict;
}

// The base class draws the empty bubble and returns its rectangle; the text is then written into
// it line by line. An empty rectangle means that no bubble is open.
Rect SkatTableView::DrawBubble() {
    const Rect bubble = TableView::DrawBubble();
    if (bubble.bottom <= bubble.top)
        return bubble;
    // The base view counts four places at the table, and its place 3 is seat 2 in Skat.
    const int seat = BubbleSeat() == 3 ? 2 : BubbleSeat();
    if (!IsSkatSeat(seat))
        return bubble;
    DrawingPort& port = Port();
    port.TextFont(kFontArial);
    port.TextSize(10);
    port.TextFace(0);
    const int level = GetRoomLevel();
    // Levels 4 to 8 hide points and trumps, but the bid limit is hidden from level 6 on: level 5
    // still shows it.
    const bool hidden = level >= 4 && level <= 8;
    const std::string dashes = "---";
    int v = bubble.top + 20;
    auto line = [&](const std::string& text) {
        port.MoveTo(bubble.left + 14, v);
        port.DrawString(text);
        v += 15;
    };
    const SkatAnalysis& a = session_->Analysis();
    const SkatSessionRecord& r = session_->Record();
    line(SeatName(seat));
    line("Bid value: " + (level >= 6 && level <= 8 ? dashes : std::to_string(r.bidLimits[seat])));
    // The record keeps the points by side, in Ramsch by seat.
    const bool ramsch = a.playKind == kFamilyRamsch;
    const bool declarer = !ramsch && seat == a.declarer;
    // The declarer has side 0 and both opponents share side 1, so a partner's points are included
    // in theirs.
    int points = declarer ? a.points[0] : a.points[1];
    int opponents = a.points[0];
    if (ramsch) {
        points = a.points[seat];
        // In Ramsch everyone plays alone: with 50, 40 and 20, seat 1 has 40 and its opponents 70.
        opponents = a.points[0] + a.points[1] + a.points[2] - points;
    }
    line("Game points: " + (hidden ? dashes : std::to_string(points)));
    if (!declarer)
        line("'Opponents' Card Points: " + (hidden ? dashes : std::to_string(opponents)));
    const Handle list = session_->ScoreRecord();
    // Without a list an empty head stands in, so the balance can still be read.
    const SkatScoreHead head = list != nullptr ? ReadSkatScoreHead(static_cast<const void*>(list)) : SkatScoreHead{};
    const int32_t balance = preferences_->data.skatPerformanceRating != 0 ? head.listPoints[seat] : head.totals[seat];
    line("Current Balance: " + std::to_string(balance));
    line("Playing strength: " + GetStyleName(session_->SeatStyle(seat)));  // the Skat styles' names
    if (phase_ == kSkatPhasePlay) {
        if (declarer)
            line(gEnglishLanguage != 0 ? "*S*" : "ESP");
        // In a suit game the four jacks and seven suit cards are trumps, in Grand and Ramsch just
        // the jacks. Null has none, and the line is left out.
        const int inDeck = a.playKind == kFamilySuit                                  ? 11
                           : a.playKind == kFamilyGrand || a.playKind == kFamilyRamsch ? 4
                                                                                        : 0;
        if (inDeck > 0) {
            const SkatPlayer* engine = session_->Player();
            char trumps[32];
            std::snprintf(trumps, sizeof trumps, "  %hd/%hd", short(engine != nullptr ? engine->CountTrumpsPlayed() : 0),
                          short(inDeck));
            line(std::string("Trumps:") + (hidden ? " " + dashes : std::string(trumps)));
        }
    }
    if (seat == 0 && StoryModeOn()) {
        const PreferencesImage& d = preferences_->data;
        const char* currency = gSchafSettings != nullptr ? gSchafSettings->currencyName : nullptr;
        // Story mode adds two lines for the human, set off by a small gap. Capital is kept in
        // units and tenths, so 12 and 5 are 12.5, while the wager comes in cents: 250 is written
        // as 2.50.
        v += 5;
        line("Stakes: " + SkatStakesLine(double(d.capitalUnits) + d.capitalTenths / 10.0, currency,
                                         sizeof(SchafSettings::currencyName)));
        char wager[32];
        std::snprintf(wager, sizeof wager, "%8.2f", double(preferences_->StakeCents()) / 100.0);
        line(std::string("my wager: ") + wager);
    }
    // The dealer's bubble and the forehand's show their marks in the corner.
    constexpr int kMarkerInset = 7;
    const int dealer = Dealer();
    // Forehand is the seat after the dealer. The third seat has no mark, so the handle stays null
    // and nothing is drawn.
    const PictureHandle marker = seat == dealer                   ? markerPictureB_
                                 : seat == NextSeatOfThree(dealer) ? markerPictureA_
                                                                   : nullptr;
    if (marker != nullptr) {
        const Rect frame = port.PictureFrame(marker);
        const int right = bubble.right - kMarkerInset;
        const int bottom = bubble.bottom - kMarkerInset;
        // Placed from the lower right corner, whatever the picture's size: with the bubble ending
        // at 300 and a mark 16 wide, it spans 277 to 293.
        port.DrawPicture(marker, Rect{right - Width(frame), bottom - Height(frame), right, bottom});
    }
    return bubble;
}
