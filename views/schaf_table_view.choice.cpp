// The Schafkopf table's game list, offered against the strongest game the
// other seats have called; the names of the games; the result panel.

#include <algorithm>
#include <cstdio>

#include "media/card_sets.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_session.h"
#include "toolbox/edition.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "views/layout_table.h"
#include "views/schaf_table_view.h"
#include "views/table_items.h"

namespace {

constexpr int kGameChoiceList = 2750;  // item = code; the "***" entry is item 1
// The German names repeat the list 30 items further on: code 15 is item 15 with French suits and
// item 45 with German ones.
constexpr int kGermanChoiceOffset = 30;
// Stands in for a rank when nothing has been called. Games are offered when their rank is below
// the limit, so this value has to stay above all ranks.
constexpr int kNoLimit = 200;

// Texts of list 1700.
constexpr int kIndexUnknownGame = 6;
constexpr int kIndexSuitSoloTail = 10;
constexpr int kIndexCallDiamonds = 87;  // to 90 Clubs
constexpr int kIndexRamsch = 94;
constexpr int kIndexLeaster = 95;
constexpr int kIndexPartnerCards = 96;
constexpr int kIndexFirstTrick = 100;
constexpr int kIndexNobodyPlayed = 86;
constexpr int kIndexDrawn = 106;
constexpr int kIndexShotTheMoon = 79;
constexpr int kIndexICall = 67;
constexpr int kIndexAce = 68;
constexpr int kIndexSupra = 97;
constexpr int kIndexResupra = 98;
constexpr int kIndexGameLabel = 34;   // list 1501
// Texts of list 1600.
constexpr int kIndexWonBoth = 65;
constexpr int kIndexWon = 63;
constexpr int kIndexLost = 62;
constexpr int kIndexAnd = 66;
constexpr int kIndexWithA = 64;
constexpr int kIndexPoints = 98;
constexpr int kIndexPlayer = 70;
constexpr int kIndexCardPoints = 71;
constexpr int kIndexAnnounce = 72;
constexpr int kIndexWhoWon = 73;
constexpr int kIndexPointEvaluation = 79;
constexpr int kIndexNumber = 80;
constexpr int kIndexExtraPoints = 97;
constexpr int kIndexBockRounds = 123;
constexpr int kIndexBockRound = 57;
constexpr int kIndexRestMine = 58;
constexpr int kIndexRemainingCards = 59;
constexpr int kIndexSum = 250;
// List 1700: the text of a result line is item 69 + its kind.
constexpr int kIndexFirstResultLine = 69;
constexpr int kIndexFoxCaught = 105;
// The Laufende of a game that is not played Tout or as "You": the result
// line's own text names those two.
constexpr int kIndexLaufende = 99;
constexpr int kIndexContra = 51;
constexpr int kIndexRe = 52;

// The solos in the order of the list; code 4 + i is the Tout one, 15 + i the plain one.
constexpr GameKind kListedSolos[] = {kSuitSolo,         kJacksSolo,      kQueensSolo,           kKingsSolo,
                                     kJacksQueensSolo,  kJacksKingsSolo, kQueensJacksSolo,      kQueensJacksKingsSolo,
                                     kSuitJacksSolo,    kSuitQueensSolo, kPureSuitSolo};
// Must equal the length of kListedSolos. With 11 solos the Tout codes run from 4 to 14 and the
// plain ones from 15 to 25, so a twelfth solo would make the two ranges overlap.
constexpr int kListedSoloCount = 11;

// True for the games whose trump suit the human picks himself. A called game is not among them, as
// its trump comes from the rules.
bool IsSuitGame(GameKind kind) {
    switch (KindOf(kind)) {
    case kPureSuitSolo:
    case kSuitSolo:
    case kSuitJacksSolo:
    case kSuitQueensSolo: return true;
    default: return false;
    }
}

}  // namespace

// Turns a code of the game list into a game kind, with the Tout flag set for the first range of
// solos: code 5 is the jacks solo Tout, code 16 the plain one. Codes that name no game, such as
// the -1 of the "***" entry, give 0.
GameKind SchafKindOfCode(int code) {
    if (code == kSchafCodeCall)
        return kCalledGame;
    if (code == kSchafCodeHighest)
        return kSisterGameKind;
    if (code >= 4 && code < 4 + kListedSoloCount)
        return kListedSolos[code - 4] | kToutFlag;
    if (code >= kSchafCodeSuitSolo && code < kSchafCodeSuitSolo + kListedSoloCount)
        return kListedSolos[code - kSchafCodeSuitSolo];
    if (code == kSchafCodeBeg)
        return kBeg;
    return 0;
}

bool SchafCodeNeedsSuit(int code) { return IsSuitGame(SchafKindOfCode(code)); }

// ---- The game list ----

void SchafTableView::FillGameChoice(GameKind limitKind) {
    DrawingPort& port = Port();
    // The combo box and gameCodes_ are emptied and filled together. Entry n of the box belongs to
    // gameCodes_[n - 1], and both lookups below depend on that.
    port.ResetCombo(window_, kSchafItemGameCombo);
    std::fill(std::begin(gameCodes_), std::end(gameCodes_), int16_t(-1));
    gameEntries_ = 0;
    const bool german = gGermanSuits != 0;
    auto add = [&](int code) {
        const int item = (code == -1 ? 1 : code) + (german ? kGermanChoiceOffset : 0);
        port.AddComboEntry(window_, kSchafItemGameCombo, IndString(kGameChoiceList, item));
        // There is no bounds check here, so gameCodes_ must hold the longest possible list: "***",
        // the call, the highest game, 22 solos and the beg game, 26 in all.
        gameCodes_[gameEntries_++] = int16_t(code);
    };
    // Outside the called-ace variant "I play" announces a solo: the list
    // holds the solos the rules allow, the suit solo always, and no call.
    const bool calledAce = SchafVariant() == kSchafCalledAce;
    if (calledAce)
        add(-1);
    // A lower rank is a stronger game. With a limit of 10, a game of rank 9 is offered and one of
    // rank 10 is not, so an equal game does not beat the one already called.
    const int limit = limitKind != 0 ? SchafGameRank(limitKind) : kNoLimit;
    // Each game is offered only when it beats the strongest game called so far.
    auto offered = [&](int code) { return SchafGameRank(SchafKindOfCode(code)) < limit; };
    const int firstCaller = schaf_->OwnFields().firstCaller;
    int suits[4] = {};
    bool blank = false;
    // A call is possible only while no other seat is first caller and no game limits the list, and
    // only with a suit the human can call. The list of suits itself is not needed here;
    // PlaceSuitPanel asks for it again.
    if (calledAce && (firstCaller == -1 || firstCaller == 0) && limit == kNoLimit &&
        schaf_->ListCallableSuits(0, suits, blank) && schaf_->GetSeatCall(0) != kCallPlaysNow)
        add(kSchafCodeCall);
    const SchafSettings* rules = schaf_->SchafRules();
    // Game kinds serve as bits of the allowed set. Outside the called-ace variant the suit solo is
    // added by force, so the list is never without a default there, even when no rules record
    // exists.
    const int32_t allowed = (rules != nullptr ? rules->allowedGames : 0) | (calledAce ? 0 : kSuitSolo);
    if ((allowed & kSisterGameKind) && offered(kSchafCodeHighest))
        add(kSchafCodeHighest);
    // The first pass adds the Tout solos, the second the plain ones, so the Tout games stand above
    // the plain games in the list.
    for (int first : {4, kSchafCodeSuitSolo})
        for (int i = 0; i < kListedSoloCount; ++i)
            if ((allowed & kListedSolos[i]) && offered(first + i))
                add(first + i);
    if ((allowed & kBeg) && offered(kSchafCodeBeg))
        add(kSchafCodeBeg);
    // The list stands on its first entry, "***", until the human chooses;
    // without one, on the suit solo.
    port.SelectComboEntry(window_, kSchafItemGameCombo, calledAce ? 1 : EntryOfGameCode(kSchafCodeSuitSolo));
}

// Entries of the combo box count from 1, so 0 tells the caller that the code is not on the list at
// present.
int SchafTableView::EntryOfGameCode(int code) const {
    for (int i = 0; i < gameEntries_; ++i)
        if (gameCodes_[i] == code)
            return i + 1;
    return 0;
}

// The reverse of EntryOfGameCode. An entry outside the list gives -1, the same code as "***", so
// both read as nothing chosen.
int SchafTableView::GameCodeOfEntry(int entry) const {
    if (entry < 1 || entry > gameEntries_)
        return -1;
    return gameCodes_[entry - 1];
}

void SchafTableView::EnableGameButtons(int code) {
    DrawingPort& port = Port();
    if (SchafCodeNeedsSuit(code)) {
        for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id)
            EnableItem(id, true);
        // The suit kept in the human's game wish has its button unchecked. The buttons themselves
        // come on, so that he picks the suit for the new game.
        const int suit = schaf_->Player().Seat(0).gameWish.trumpSuit;
        if (suit >= kDiamonds && suit <= kClubs)
            port.CheckItem(window_, kSchafItemDiamonds + suit, false);
        return;
    }
    // A game without a suit of its own also clears the checks, so that no suit remains marked
    // beside it.
    for (int id = kSchafItemDiamonds; id <= kSchafItemClubs; ++id) {
        EnableItem(id, false);
        port.CheckItem(window_, id, false);
    }
}

bool SchafTableView::ReadGameChoice(int& suit, GameKind& kind) {
    suit = kNoTrumpSuit;
    kind = 0;
    const int entries = gameEntries_;
    int code = GameCodeOfEntry(Port().ComboSelection(window_, kSchafItemGameCombo));
    if (code == -1 && (entries <= 1 || SchafVariant() != kSchafCalledAce))
        code = kSchafCodeSuitSolo;  // a list of one entry has nothing to select
    // This turns away "***", whose code is -1. The test relies on the call having the lowest code
    // of the list and the beg game the highest.
    if (code < kSchafCodeCall || code > kSchafCodeBeg)
        return false;
    kind = SchafKindOfCode(code);
    if (code == kSchafCodeCall) {
        // The called game's trump is fixed by the variant, so the suit buttons are not read.
        suit = schaf_->SchafComputer().NormalTrumpSuit();
        return true;
    }
    if (!SchafCodeNeedsSuit(code))
        return true;
    // If several buttons are checked, the highest suit wins, since the loop does not stop at the
    // first.
    for (int s = kDiamonds; s <= kClubs; ++s)
        if (Port().ItemChecked(window_, kSchafItemDiamonds + s))
            suit = s;
    // A suit game without a checked suit gives false although kind is already filled in, so the
    // caller has to go by the result and not by kind.
    return suit != kNoTrumpSuit;
}

// Reads the suit of the ace to be called. Without a checked button the record still comes back
// filled, but with suit -1, and the result is false.
bool SchafTableView::ReadCallButtons(SchafCallRecord& called) {
    called = SchafCallRecord{};
    called.suit = -1;
    for (int s = kDiamonds; s <= kClubs; ++s)
        if (Port().ItemChecked(window_, kSchafItemDiamonds + s))
            called.suit = int16_t(s);
    called.aceNotHeld = 0;
    called.rank = 8;
    return called.suit != -1;
}

// ---- Game names ----

int SchafTableView::GameIconIndex(GameKind kind, bool& hasSuit) {
    const GameKind k = KindOf(kind);
    // The flag is also set for a deal nobody plays and for kMarriage, whose names carry no suit;
    // GameNameText returns those two unchanged before it would add one.
    hasSuit = IsSuitGame(kind) || (kind & kNobodyPlaysFlag) || k == kMarriage;
    if (kind & kNobodyPlaysFlag) {
        const SchafSettings* rules = schaf_->SchafRules();
        const int rule = rules != nullptr ? rules->allPassRule : kAllPassNewDeal;
        return rule == kAllPassRamsch ? kIndexRamsch : rule == kAllPassLeaster ? kIndexLeaster : kIndexUnknownGame;
    }
    if (k == kMarriage)
        return kIndexFirstTrick;
    // The names lie in four blocks of 14: French plain, French Tout, German plain, German Tout.
    // The jacks solo, at place 2 of the order below, is item 11, 25, 39 or 53.
    const int base = (gGermanSuits ? 28 : 0);
    const int tout = (kind & kToutFlag) ? 14 : 0;
    switch (k) {
    case kNoGameKind: return kIndexUnknownGame;
    // The called game comes just before the solos of its block, at 8, 22, 36 or 50. With partner
    // cards it has one name for all blocks.
    case kCalledGame: return SchafVariant() == kSchafPartnerCards ? kIndexPartnerCards : base + tout + 8;
    case kSisterGameKind: return base + 21;
    default: break;
    }
    // The order is that of the texts in the list and differs from kListedSolos; changing it would
    // give games the names of others.
    static constexpr GameKind kOrder[] = {kPureSuitSolo,   kSuitSolo,         kJacksSolo,      kQueensSolo,
                                          kSuitJacksSolo,  kSuitQueensSolo,   kBeg,            kJacksKingsSolo,
                                          kQueensJacksSolo, kJacksQueensSolo, kKingsSolo,      kQueensJacksKingsSolo};
    for (int i = 0; i < 12; ++i)
        if (k == kOrder[i])
            return base + tout + 9 + i;
    // A kind without a name is made noticeable by a beep, and item 0 is returned.
    SysBeep(1);
    return 0;
}

std::string SchafTableView::GameNameText(GameKind kind, int suit, int calledSuit) {
    bool hasSuit = false;
    const std::string item = IndString(kGameTextList, GameIconIndex(kind, hasSuit));
    const GameKind k = KindOf(kind);
    if (hasSuit) {
        if ((kind & kNobodyPlaysFlag) || k == kMarriage)
            return item;
        // Here the suit stands in the middle, between the game's text and a closing text. The
        // other suit games put the suit in front.
        if (k == kPureSuitSolo)
            return item + SuitName(suit) + IndString(kGameTextList, kIndexSuitSoloTail);
        return SuitName(suit) + item;
    }
    // The called suit is added only if there is one; until then the called game goes by its bare
    // name.
    if (k == kCalledGame && calledSuit >= kDiamonds && calledSuit <= kClubs)
        return item + (gGermanSuits ? SuitName(calledSuit) : IndString(kGameTextList, kIndexCallDiamonds + calledSuit));
    return item;
}

// ---- The game line ----

std::string SchafTableView::AnnouncementText(int level) {
    switch (level) {
    case kSchafContra: return IndString(kGeneralTextList, kIndexContra);
    case kSchafRe: return IndString(kGeneralTextList, kIndexRe);
    case kSchafSupra: return IndString(kGameTextList, kIndexSupra);
    case kSchafResupra: return IndString(kGameTextList, kIndexResupra);
    default: return {};
    }
}

bool SchafTableView::HasBockGames() { return schaf_->Deal().bockGames > 0; }

void SchafTableView::DrawSeriesGameCount() {
    if (const SchafSettings* rules = schaf_->SchafRules())
        DrawGameCount(rules->seriesEndRule, rules->seriesGames, rules->timeLimitMode != 1, rules->timeLimitMinutes);
}

int SchafTableView::BarBaseline() {
    // Distance of the text line from the bottom of the bar, by table size. The clamp keeps an
    // unexpected size within the three entries.
    static constexpr int kAboveBottom[] = {6, 4, 8};
    return GetBottomBarRect().bottom - kAboveBottom[std::clamp(TableSize(), 0, 2)];
}

void SchafTableView::DrawBockNote() {
    // The font is set before the test for Bock games, so it is in place for the caller even when
    // no note is drawn.
    SetSmallLabelFont();
    if (!HasBockGames())
        return;
    DrawingPort& port = Port();
    port.MoveTo(GetBottomBarRect().left + 7, BarBaseline());
    port.DrawString(IndString(kGeneralTextList, kIndexBockRounds));
}

void SchafTableView::DrawGameInfo(int a, int bb) {
    FourPlayerTableView::DrawGameInfo(a, bb);
    if (phase_ != kPhasePlay && phase_ != kPhaseGameOver)
        return;
    DrawingPort& port = Port();
    const SchafPlayer& player = schaf_->SchafComputer();
    const EngineBlock& b = player.Block();
    const DealState& deal = schaf_->Deal();
    const Rect bar = GetBottomBarRect();
    SetSmallLabelFont();
    const int left = bar.left + 7;
    const int baseline = BarBaseline();
    port.MoveTo(left, baseline);
    const std::string lead = IndString(kTableMessageList, kIndexGameLabel) + ":";
    port.DrawString(lead);
    // The trump suit's picture stands between "Game:" and the name of a game played with a suit.
    bool hasSuit = false;
    GameIconIndex(b.gameKind, hasSuit);
    const int trump = b.trumpSuit;
    // The range is checked before the array is indexed. Without a trump suit there is no picture,
    // and the name follows after a plain space.
    const PictureHandle symbol = trump >= kDiamonds && trump <= kClubs ? suitSymbolPictures_[trump] : nullptr;
    if (!gGermanSuits && hasSuit && symbol != nullptr) {
        const Rect frame = port.PictureFrame(symbol);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        const int h = left + port.StringWidth(lead) + 4;
        // Centres the picture in the height of the bar: a bar 20 high and a picture 12 high leave
        // 4 above it.
        const int top = bar.top + (bar.bottom - bar.top - height) / 2;
        port.DrawPicture(symbol, Rect{h, top, h + width, top + height});
        const int blanks = port.StringWidth("    ");
        // The name starts after four blanks or 4 past the picture, whichever is further right, so
        // a wide picture is not written over. With a lead of 40, blanks of 12 and a picture of 12,
        // it starts at 60 and not at 52.
        port.MoveTo(std::max(left + port.StringWidth(lead) + blanks, h + width + 4), baseline);
    } else {
        port.DrawString(" ");
    }
    // The bare name is kept apart from the growing line because the label on the declarer's plate
    // uses it again further down.
    const std::string name = GameNameText(b.gameKind, b.trumpSuit, player.fields.calledSuit);
    port.TextSize(9);
    std::string line = name;
    auto inBrackets = [&](int seat) {
        line += " (";
        line += SeatName(seat);
        line += ")";
    };
    const GameKind kind = KindOf(b.gameKind);
    const int called = player.fields.calledSuit;
    const bool calledSuit = called >= kDiamonds && called <= kClubs;
    // These games have two seats on the playing side, each put in brackets as soon as its entry
    // holds a valid seat. The called ace is written after the first, the caller, and before his
    // partner.
    if ((kind == kCalledGame && player.Variant() != kSchafDirectGame) || kind == kMarriage) {
        if (IsSeat(b.reList[0])) {
            inBrackets(b.reList[0]);
            if (calledSuit) {
                line += ", ";
                line += IndString(kGameTextList, kIndexICall);
                line += SuitName(called);
                line += IndString(kGameTextList, kIndexAce);
            }
        }
        if (IsSeat(b.reList[1]))
            inBrackets(b.reList[1]);
    } else if (IsSeat(b.declarer) || IsSeat(b.reList[0])) {
        // A lone player is taken from reList where it is filled, otherwise from declarer.
        inBrackets(IsSeat(b.reList[0]) ? b.reList[0] : b.declarer);
    }
    // The count is capped at the size of the table, so a larger count cannot lead past its end.
    for (int i = 0; i < std::min<int>(b.announcementCount, kMaxAnnouncements); ++i) {
        line += ", ";
        line += AnnouncementText(b.announcements[i].level);
        inBrackets(b.announcements[i].seat);
    }
    port.DrawString(line);
    port.TextSize(10);
    if (HasBockGames())
        port.DrawString(", " + IndString(kGeneralTextList, kIndexBockRound));
    if (deal.pendingFlag != 0)
        port.DrawString(", " + IndString(kGeneralTextList,
                                         deal.pendingValue == 0 ? kIndexRestMine : kIndexRemainingCards));
    if (preferences_->data.roomView != 0)
        DrawSeriesGameCount();
    // During the first trick the declarer's plate names his solo, or the
    // caller's names the ace he called; Put Away clears it with the other labels.
    if (phase_ == kPhasePlay && b.trickNumber == 1) {
        // The label is put on record only while no label is held, so repaints during the first
        // trick draw it again without recording it anew.
        const bool record = LabelCount() == 0;
        // In a solo the human's own plate is left out, as he needs no reminder of his own game. A
        // called ace is shown for any caller.
        if ((player.IsSoloGame() || (b.gameKind & kMarriage) != 0) && IsSeat(b.declarer) && b.declarer != 0)
            DrawSeatLabel(kElementLargeNamePlate + b.declarer, name, record);
        else if (calledSuit && IsSeat(b.reList[0]))
            DrawSeatLabel(kElementLargeNamePlate + b.reList[0],
                          IndString(kGameTextList, kIndexICall) + SuitName(called) + IndString(kGameTextList, kIndexAce),
                          record);
    }
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}

void SchafTableView::RedrawAnnouncements() {
    // The bar is painted first because it would cover the game line written on it.
    DrawBottomBar();
    DrawGameInfo(0, 0);
    const EngineBlock& b = schaf_->Player().Block();
    // The entries are drawn in the order they were made. If one seat has announced twice, its
    // later label is drawn last on the same plate. The human gets none.
    for (int i = 0; i < b.announcementCount; ++i)
        if (IsSeat(b.announcements[i].seat) && b.announcements[i].seat != 0)
            DrawSeatLabel(kElementNamePlate + b.announcements[i].seat, AnnouncementText(b.announcements[i].level),
                          false);
}

// ---- The result panel ----

void SchafTableView::DrawTablePicture(const Rect& rect) {
    FourPlayerTableView::DrawTablePicture(rect);
    DrawingPort& port = Port();
    // The panel stands where its picture was drawn.
    const Rect panel = resultPanelPicture_ != nullptr ? CenterPictureAtBottom(resultPanelPicture_) : rect;
    const SchafPlayer& player = schaf_->SchafComputer();
    const EngineBlock& b = player.Block();
    const GameOutcome& outcome = schaf_->State().outcome;
    const int first = outcome.winners[0];
    const int second = outcome.winners[1];
    // Ramsch and Leaster count as solos (no fox is caught in them), but
    // their heading names the seat that lost or won them; a deal nobody
    // played under the other rules is headed as a called game without a winner.
    const int rule = player.AllPassRule();
    const bool allPass = (b.gameKind & kNobodyPlaysFlag) && (rule == kAllPassRamsch || rule == kAllPassLeaster);
    // A deal nobody played counts as a solo elsewhere but is taken out here, so that it does not
    // get a heading with a declarer.
    const bool solo = player.IsSoloGame() && !(b.gameKind & kNobodyPlaysFlag);
    const int declarer = b.reList[0];
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
    const int h = panel.left + 120;
    const int v = panel.top + 42;
    // The face is set for one piece of text and put back at once, so underlining a seat's name
    // does not run on into the words after it.
    auto write = [&](const std::string& text, bool underline = false) {
        port.TextFace(underline ? 4 : 0);
        port.DrawString(text);
        port.TextFace(0);
    };
    port.MoveTo(h, v);
    bool pointsLine = false;
    int points = IsSeat(first) ? outcome.cardPoints : 0;
    if (allPass) {
        const bool moon = std::any_of(outcome.lines, outcome.lines + outcome.lineCount,
                                      [](const ResultLine& l) { return l.code == kSchafLineShotTheMoon; });
        // The seat that took every trick has won, in Ramsch too.
        write(IndString(kGeneralTextList, moon || rule == kAllPassLeaster ? kIndexWon : kIndexLost));
        // In Ramsch without a seat that took everything, winners[0] holds the seat that lost, and
        // the heading above has already said so.
        write(SeatName(first), true);
        write(IndString(kGeneralTextList, kIndexWithA));
        write(moon ? IndString(kGameTextList, kIndexShotTheMoon)
                   : GameNameText(b.gameKind, b.trumpSuit, player.fields.calledSuit));
        write(".");
    } else if (solo) {
        // The declarer is named whether he won or lost; only the verb depends on whether he is the
        // first winner.
        write(IndString(kGeneralTextList, first == declarer ? kIndexWon : kIndexLost));
        write(SeatName(declarer), true);
        write(IndString(kGeneralTextList, kIndexWithA));
        write(GameNameText(b.gameKind, b.trumpSuit, player.fields.calledSuit));
        if (KindOf(b.gameKind) == kBeg) {
            write(".");
        } else {
            // The card points of the outcome belong to the winning side, while the heading speaks
            // of the declarer. If his opponents won with 75, the line shows 120 - 75 = 45 for him.
            // The beg game ends without a points line, as points do not decide it.
            pointsLine = true;
            if (first != declarer)
                points = 120 - points;
        }
    } else if (!IsSeat(first)) {
        write(IndString(kGameTextList, kIndexNobodyPlayed));
    } else if (player.Variant() == kSchafDirectGame && outcome.cardPoints == 60) {
        write(IndString(kGameTextList, kIndexDrawn));
    } else {
        write(IndString(kGeneralTextList, kIndexWonBoth));
        write(SeatName(first), true);
        write(IndString(kGeneralTextList, kIndexAnd));
        write(SeatName(second), true);
        pointsLine = true;
    }
    if (pointsLine) {
        write(".");
        port.MoveTo(h, v + 20);
        write(IndString(kGeneralTextList, kIndexPoints) + std::to_string(points));
    }
    // Without a winner there is nothing to add up, so the panel keeps just its heading and the
    // three boxes are left out.
    if (!IsSeat(first))
        return;

    port.TextFont(kFontArial);
    port.TextSize(10);
    // The extras box has to be drawn first: it stands on the bottom margin, and its top edge gives
    // the score box its height on the panel.
    const Rect extras = DrawExtrasBox(panel);
    DrawScoreBox(panel, extras.top);
    // The fox caught has its row only where catching it scores.
    const SchafSettings* rules = schaf_->SchafRules();
    if (!player.IsSoloGame() && player.ScoresExtras() && rules != nullptr && rules->foxCaughtRule != 0)
        DrawFoxBox(panel);
    port.TextFont(kFontCourierNew);
    port.TextSize(12);
}

Rect SchafTableView::DrawExtrasBox(const Rect& panel) {
    DrawingPort& port = Port();
    const GameOutcome& outcome = schaf_->State().outcome;
    const Rect frame = port.PictureFrame(panelPictures_[2]);
    // The box is placed from the lower right corner of the panel, 11 in from the side and 35 up,
    // in the size of its own picture.
    const Rect box{panel.right - 11 - (frame.right - frame.left), panel.bottom - 35 - (frame.bottom - frame.top),
                   panel.right - 11, panel.bottom - 35};
    port.DrawPicture(panelPictures_[2], box);
    auto at = [&](int h, int v, const std::string& text) {
        port.MoveTo(h, v);
        port.DrawString(text);
    };
    // Values stand right-aligned at their column.
    auto rightAt = [&](int right, int v, const std::string& text) { at(right - port.StringWidth(text), v, text); };
    at(box.left + 14, box.top + 15, IndString(kGeneralTextList, kIndexPointEvaluation));
    at(box.left + 200, box.top + 15, IndString(kGeneralTextList, kIndexNumber));
    const GameKind played = schaf_->SchafComputer().Block().gameKind;
    const bool toutOrSie = (played & kToutFlag) != 0 || KindOf(played) == kSie;
    // The count is held within the table of result lines, so a wrong count draws fewer or no rows
    // instead of reading past the end.
    const int lines = std::clamp<int>(outcome.lineCount, 0, kMaxResultLines);
    for (int i = 0; i < lines; ++i) {
        const ResultLine& line = outcome.lines[i];
        const int v = box.top + 28 + 13 * i;
        // Only the lower part of the code chooses the row's text: a code of 512 + 3 is treated as
        // kind 3. Rows are 13 apart, so row 3 stands 67 below the top of the box.
        const int kind = line.code % 512;
        if (kind == kSchafLineBock) {
            at(box.left + 14, v, IndString(kGeneralTextList, kIndexBockRounds));
            // Bock doubles the game, so the row shows a factor in place of the line's value.
            rightAt(box.left + 233, v, "2 *");
        } else if (kind == kSchafLinePot) {
            at(box.left + 14, v, IndString(kGameTextList, kIndexFirstResultLine + kind));
            char pot[16];
            // The pot stands in brackets and ends at 220, left of the column at 233 where the
            // other values end.
            std::snprintf(pot, sizeof pot, "(%d)", int(line.value));
            rightAt(box.left + 220, v, pot);
        } else {
            // The list's own text for this kind names Tout and the "You" game, so a game that is
            // neither takes the general text instead.
            const bool plainLaufende = kind == kSchafLineLaufende && !toutOrSie;
            at(box.left + 14, v,
               IndString(kGameTextList, plainLaufende ? kIndexLaufende : kIndexFirstResultLine + kind));
            rightAt(box.left + 233, v, std::to_string(line.value));
        }
    }
    const SchafSettings* rules = schaf_->SchafRules();
    at(box.left + 100, box.top + 172, IndString(kGeneralTextList, kIndexSum));
    // Without a rules record the currency is left empty and the sum is written alone. It is
    // aligned by its right edge, so its digits end below those of the rows.
    std::string sum = rules != nullptr ? rules->currencyName : "";
    sum += " ";
    sum += std::to_string(outcome.gameValue);
    rightAt(box.left + 233, box.top + 172, sum);
    // The caller needs the box to line up the score box with its upper edge.
    return box;
}

void SchafTableView::DrawScoreBox(const Rect& panel, int top) {
    DrawingPort& port = Port();
    const SchafPlayer& player = schaf_->SchafComputer();
    const EngineBlock& b = player.Block();
    const int declarer = b.reList[0];
    // A row per seat with its card points and its first announcement.
    const Rect frame = port.PictureFrame(panelPictures_[1]);
    const Rect box{panel.left + 11, top, panel.left + 11 + (frame.right - frame.left), top + (frame.bottom - frame.top)};
    port.DrawPicture(panelPictures_[1], box);
    const bool english = gEnglishLanguage != 0;
    port.MoveTo(box.left + 14, box.top + 15);
    port.DrawString(IndString(kGeneralTextList, kIndexPlayer));
    // The English heading starts 13 further left than the others; the figures below stay in one
    // column for all languages.
    port.MoveTo(box.left + (english ? 149 : 162), box.top + 15);
    port.DrawString(IndString(kGeneralTextList, kIndexCardPoints));
    // The seats' announcements stand under their heading, clear of the card points.
    const int announceColumn = box.right - 90;
    port.MoveTo(announceColumn, box.top + 15);
    port.DrawString(IndString(kGeneralTextList, kIndexAnnounce));
    // The star marks the caller among the seats. With partner cards it appears only if a suit was
    // really called, as the first-trick game has none.
    const bool starred = KindOf(b.gameKind) == kCalledGame &&
                         (player.Variant() == kSchafCalledAce ||
                          (player.Variant() == kSchafPartnerCards && player.fields.calledSuit != -1));
    for (int seat = 0; seat < 4; ++seat) {
        const int row = box.top + 28 + 13 * seat;
        port.MoveTo(box.left + 14, row);
        port.DrawString(SeatName(seat));
        port.MoveTo(box.left + 171, row);
        std::string text = std::to_string(b.cardPoints[seat]);
        if (starred && seat == declarer)
            text += "*";
        port.DrawString(text);
        for (int i = 0; i < b.announcementCount; ++i) {
            const AnnouncementEntry& a = b.announcements[i];
            if (a.seat != seat)
                continue;
            // The column knows only Contra and Re, so Supra and Resupra are shown as one of them.
            // In a called game whatever is not Contra reads Re; in other games a seat of party 0
            // reads Contra whatever its level. A Supra by such a seat in a solo is therefore shown
            // as Contra.
            const bool contra = a.level == kSchafContra ||
                                (KindOf(b.gameKind) != kCalledGame && b.seats[seat].party == 0);
            port.MoveTo(announceColumn, row);
            port.DrawString(IndString(kGeneralTextList, contra ? kIndexContra : kIndexRe));
            // Only the first announcement of a seat has room in its row; later ones by the same
            // seat are passed over.
            break;
        }
    }
}

void SchafTableView::DrawFoxBox(const Rect& panel) {
    DrawingPort& port = Port();
    const EngineBlock& b = schaf_->SchafComputer().Block();
    const Rect frame = port.PictureFrame(panelPictures_[0]);
    // This box takes the lower left corner, at the same height above the panel's bottom as the
    // extras box on the right.
    const Rect box{panel.left + 11, panel.bottom - 35 - (frame.bottom - frame.top),
                   panel.left + 11 + (frame.right - frame.left), panel.bottom - 35};
    port.DrawPicture(panelPictures_[0], box);
    port.MoveTo(box.left + 14, box.top + 15);
    port.DrawString(IndString(kGeneralTextList, kIndexExtraPoints));
    port.MoveTo(box.right - 137, box.top + 15);
    port.DrawString(IndString(kGeneralTextList, kIndexWhoWon));
    std::string names;
    for (int i = 0; i < std::clamp<int>(b.extrasCount, 0, kMaxExtras); ++i) {
        // Entries without a valid seat are skipped before the comma is considered, so they leave
        // no gap in the list. A seat with two entries is named twice.
        if (!IsSeat(b.extras[i].seat))
            continue;
        if (!names.empty())
            names += ", ";
        names += SeatName(b.extras[i].seat);
    }
    port.MoveTo(box.left + 14, box.top + 28);
    // The row's text is written even if no name was collected; the column beside it then stays
    // empty.
    port.DrawString(IndString(kGameTextList, kIndexFoxCaught));
    port.MoveTo(box.right - 137, box.top + 28);
    port.DrawString(names);
}
