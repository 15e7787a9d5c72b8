// The Doppelkopf table's announcements: shown over the cards and on the
// name plates, voiced, made from the Announce menu and the next-announcement
// key, and the sow and super sow that play their card at once; the declared
// game's voice; the suggestion; and the end of a series.

#include <algorithm>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "media/card_sets.h"
#include "program/program_state.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/alerts.h"
#include "toolbox/input_record.h"
#include "toolbox/services.h"
#include "toolbox/string_lists.h"
#include "toolbox/text_style.h"
#include "toolbox/waits.h"
#include "views/doko_table_view.h"
#include "views/game_kind_texts.h"
#include "views/layout_table.h"
#include "views/table_items.h"
#include "views/table_services.h"

namespace {

// List 1600.
constexpr int kIndexCannotAnnounce = 60;
constexpr int kIndexSowFirst = 127;
constexpr int kIndexSuperSowFirst = 128;
constexpr int kIndexSilentContra = 168;
// Also the base for the higher announcements: ShowSuggestion adds the kind to it, so the texts
// from kRe to kSchwarz must follow in the list in the order of the kinds.
constexpr int kIndexSayContra = 138;
// List 1400.
constexpr int kIndexWrongTime = 159;
constexpr int kConditionWrongTimeLoses = 2;  // of the pub table conditions

// Indexed directly by the plain level, so the order must match the levels from kContra to
// kSchwarz. VoiceAnnouncements checks that range before it reads an entry.
constexpr int kSoundForLevel[6] = {1530, 1531, 1600, 1601, 1602, 1524};

// The declared game's voice by kind: the French and German events; a suit
// kind adds the suit (plus 4 with German suits).
struct DeclaredVoice {
    GameKind kind;
    int french;
    int german;
    // When set, the trump suit is added to the event, so such a row needs a run of eight events,
    // four for each set of suits: kSuitJacksSolo starts at 1617 and the next run, for
    // kSuitQueensSolo, at 1625.
    bool bySuit;
};
// ShowDeclarer searches this table by kind and takes the first match; a kind without a row stays
// silent.
constexpr DeclaredVoice kDeclaredVoices[] = {
    {kNoGameKind, 1605, 1605, false},       {kNormalGame, 1605, 1605, false},
    {kPureSuitSolo, 1654, 1654, true},      {kSuitSolo, 1607, 1607, true},
    {kJacksSolo, 1615, 1642, false},        {kQueensSolo, 1616, 1643, false},
    {kSuitJacksSolo, 1617, 1617, true},     {kSuitQueensSolo, 1625, 1625, true},
    {kAceSolo, 1633, 1633, false},          {kJacksKingsSolo, 1634, 1644, false},
    {kQueensJacksSolo, 1635, 1645, false},  {kJacksQueensSolo, 1636, 1646, false},
    {kKingsSolo, 1637, 1637, false},        {kQueensJacksKingsSolo, 1638, 1647, false},
    {kMarriage, 1639, 1639, false},
};

// The suggestion's word on when to announce (list 1600), 0 for none.
int TimingTextIndex(int kind, int timing, bool marriage) {
    // A pair without a text gives 0, which the caller turns into an empty string instead of
    // looking up entry 0. For kRe, timing 2 gives 179 in a marriage and 173 otherwise, while
    // timing 5 gives 174 in both cases.
    switch (kind) {
    case kContra: return timing == 1 ? 172 : 0;
    case kRe:
        switch (timing) {
        case 1: return 172;
        case 2: return marriage ? 179 : 173;
        case 5: return 174;
        case 8: return marriage ? 178 : 175;
        case 9: return 176;
        case 10: return 177;
        default: return 0;
        }
    case kNo90:
        switch (timing) {
        case 1: return 169;
        case 2: return 170;
        case 3: return 171;
        default: return 0;
        }
    default: return 0;
    }
}

}  // namespace

// ---- Showing and voicing ----

void DokoTableView::VoiceAnnouncements(int count) {
    // Voices the last count entries of the block's list, oldest first. With five entries and a
    // count of 2 these are entries 3 and 4; a count above the total starts at entry 0.
    const EngineBlock& b = doko_->Player().Block();
    const int total = std::clamp<int>(b.announcementCount, 0, kMaxAnnouncements);
    if (total == 0)
        return;
    ResetIdleClock();
    TableServices& services = CurrentTableServices();
    for (int i = std::max(0, total - count); i < total; ++i) {
        const AnnouncementEntry& e = b.announcements[i];
        // The stored level is reduced to its plain form first. A result outside kContra to
        // kSchwarz is skipped, which also keeps the index into kSoundForLevel valid.
        const int level = PlainAnnouncementLevel(e.level);
        if (level >= kContra && level <= kSchwarz)
            services.PlaySoundEvent(kSoundForLevel[level], e.seat);
    }
    ResetIdleClock();
}

// The count selects between two ways of working. With 1, the newest entry of the given seat is
// shown, even if other seats have announced since. With another count the seat is ignored and the
// last count entries are shown, each at its own seat. The second parameter is not used.
void DokoTableView::ShowAnnouncements(int seat, int, int count) {
    const EngineBlock& b = doko_->Player().Block();
    const int total = std::clamp<int>(b.announcementCount, 0, kMaxAnnouncements);
    if (count == 1) {
        // Searched from the end, so a seat with several announcements shows its latest. A seat
        // without one shows nothing.
        for (int i = total - 1; i >= 0; --i) {
            if (b.announcements[i].seat == seat) {
                ShowAnnouncementEntry(seat, i);
                return;
            }
        }
        return;
    }
    for (int i = std::max(0, total - count); i < total; ++i)
        ShowAnnouncementEntry(b.announcements[i].seat, i);
}

// Draws one entry's text over the seat's card in the trick, if there is one, and on its name
// plate. The entry is checked against the size of the array, not against announcementCount, so
// callers must pass an entry that is in use.
void DokoTableView::ShowAnnouncementEntry(int seat, int entry) {
    if (!IsSeat(seat) || entry < 0 || entry >= kMaxAnnouncements)
        return;
    const EngineBlock& b = doko_->Player().Block();
    const std::string text = AnnouncementLevelText(b.announcements[entry].level);
    if (text.empty())
        return;
    KeepPort keep;
    DrawingPort& port = Port();
    port.SetPort(window_);
    // Both conditions are needed for the text over the card: the seat has a card in the trick and
    // its seatSoundPlayed_ mark is set. Otherwise only the name plate carries the announcement.
    if (seatSoundPlayed_[seat] && b.trickCards[seat] != 0) {
        // Bold over the seat's card in its trick place.
        const bool small = ScreenSize() == kScreen640x480;
        const Rect& r = TrickPlace(seat);
        port.TextFont(kFontCourierNew);
        port.TextFace(1);
        port.TextSize(14);
        // On the small screen a text of 25 pixels or more is set again in size 10. It must then be
        // measured again, because the position below is worked out from the width.
        int width = port.StringWidth(text);
        if (small && width >= 25) {
            port.TextSize(10);
            width = port.StringWidth(text);
        }
        // The text starts a quarter of the free width from the left, so 31 pixels in a place of 71
        // start at (71 - 31) / 4 = 10. Texts under 25 pixels start at a fifth. On the small
        // screen, a text still 25 or wider in size 10 starts 2 pixels in.
        const int placeWidth = r.right - r.left;
        int h = r.left + (placeWidth - width) / 4;
        if (width < 25)
            h = r.left + (placeWidth - width) / 5;
        else if (small)
            h = r.left + 2;
        port.MoveTo(h, (r.top + r.bottom) / 2);
        port.DrawString(text);
        port.TextFace(0);
        port.TextSize(12);
    }
    if (seat != 0)
        DrawSeatLabel(kElementNamePlate + seat, text, true);
}

// Handles the newest entry alone, in a fixed order: the trick is prepared for collecting, then the
// announcement is voiced, then its text is drawn. Callers with several new entries voice them
// through VoiceAnnouncements themselves.
void DokoTableView::ShowNewAnnouncements() {
    const EngineBlock& b = doko_->Player().Block();
    PrepareTrickCollect();
    VoiceAnnouncements(1);
    // With an empty list the index of the last entry would be -1, hence the test.
    if (b.announcementCount > 0)
        ShowAnnouncements(b.announcements[b.announcementCount - 1].seat, -1, 1);
}

// The result is what PollHesitation returned, not whether somebody announced; that comes back
// through the reference and is dealt with here.
bool DokoTableView::PollAnnouncements() {
    bool announced = false;
    const bool timing = doko_->PollHesitation(announced);
    if (announced)
        ShowNewAnnouncements();
    return timing;
}

// The seat is tested first, so a number that is no seat gives false and does not reach the array.
bool DokoTableView::SeatIsRe(int seat) {
    return IsSeat(seat) && doko_->Player().Block().seats[seat].party != 0;
}

// ---- The declared game ----

void DokoTableView::ShowDeclarer() {
    const EngineBlock& b = doko_->Player().Block();
    // Without a valid declarer, or when the human at seat 0 declares, nothing is voiced.
    if (!IsSeat(b.declarer) || b.declarer == 0)
        return;
    const bool german = gGermanSuits != 0;
    const int s = b.trumpSuit + (german ? 4 : 0);
    for (const DeclaredVoice& voice : kDeclaredVoices) {
        if (voice.kind != KindOf(b.gameKind))
            continue;
        // The column follows the card set and the suit comes on top: for kSuitSolo with a trump
        // suit value of 2 this gives 1607 + 2 = 1609 with French suits and 1607 + 6 = 1613 with
        // German ones.
        int event = german ? voice.german : voice.french;
        if (voice.bySuit)
            event += s;
        ResetIdleClock();
        // The comparison relies on the order of the kinds: those up to kNormalGame are played with
        // seat -1 in place of the declarer.
        CurrentTableServices().PlaySoundEvent(event, voice.kind <= kNormalGame ? -1 : b.declarer);
        ResetIdleClock();
        return;
    }
}

// ---- Announcing ----

void DokoTableView::Announce(int kind) {
    // Outside card play there is nothing to announce (the menu is greyed there).
    if (kind < kContra || kind > kAnnounceSuperSow || phase_ != kPhasePlay || RefuseDuringWait())
        return;
    // From here the request passes the pub table's condition, then goes to the sow, to the
    // organizer's table or to the table's own strategy, in this order. Each branch taken ends the
    // method.
    DokoStrategy1& player = doko_->Player();
    EngineBlock& b = player.Block();
    // In story mode with this condition set, an announcement that is not possible now costs the
    // game. The test must stand before the other branches, which would only show a caution alert
    // and let play go on.
    if (gStoryMode && (preferences_->data.tableStateWord & kConditionWrongTimeLoses) != 0) {
        int level = kNoAnnouncement;
        const bool possible = kind == kAnnounceSow        ? player.CanAnnounceSau(0)
                              : kind == kAnnounceSuperSow ? player.CanAnnounceSupersau(0)
                                                          : doko_->PossibleAnnouncement(0, level);
        if (!possible) {
            ShowStopAlert(kPubTextList, kIndexWrongTime, "");
            GiveUp(0, false, true);
            return;
        }
    }
    // Sow and super sow leave here because they also play their card, which the plain
    // announcements below do not.
    if (kind == kAnnounceSow || kind == kAnnounceSuperSow) {
        AnnounceSow(kind);
        return;
    }
    if (RunByOrganizer()) {
        AnnounceAtOrganizerTable(kind);
        return;
    }
    if (!doko_->AnnounceForHuman(kind)) {
        ShowCautionAlert(kGeneralTextList, kIndexCannotAnnounce, "");
        return;
    }
    // Counted after the human's announcement has gone through, so the difference is what the
    // computer seats add in answer.
    const int before = b.announcementCount;
    bool heldBack = false;
    doko_->AskComputerAnnouncements(heldBack, kNoSeat);
    if (b.announcementCount > before) {
        // All the answers are voiced, but the count of 1 below draws only the latest one of the
        // seat that answered last.
        VoiceAnnouncements(b.announcementCount - before);
        ShowAnnouncements(b.announcements[b.announcementCount - 1].seat, -1, 1);
    }
    InvalidateBottomBar();
}

void DokoTableView::AnnounceAtOrganizerTable(int kind) {
    // Must be read before the submission, which can lengthen the list by the user's entry and by
    // the answers to it.
    const int before = doko_->Player().Block().announcementCount;
    if (!SubmitUsersAnnouncement(kind)) {
        ShowCautionAlert(kGeneralTextList, kIndexCannotAnnounce, "");
        return;
    }
    // The user's own announcement stands in the bottom bar; the table's answers are voiced and shown.
    const EngineBlock& b = doko_->Player().Block();
    // Marks the user's own entry as shown. With two entries before and four after, this gives 3,
    // so only the last one is voiced. If the list has not grown, the smaller number wins and
    // nothing is voiced.
    announcementsShown_ = int16_t(std::min<int>(before + 1, b.announcementCount));
    if (b.announcementCount > announcementsShown_) {
        KeepPort keep;
        Port().SetPort(window_);
        VoiceAnnouncements(b.announcementCount - announcementsShown_);
        ShowAnnouncements(b.announcements[b.announcementCount - 1].seat, -1, 1);
        // Brought up to the full count, so the entries just handled no longer count as new.
        announcementsShown_ = int16_t(b.announcementCount);
    }
    InvalidateBottomBar();
}

void DokoTableView::AnnounceSow(int kind) {
    // Everything is checked before the sow is entered: the card must be in the
    // hand and the human must be to play it now.
    const DokoSettings* rules = doko_->Rules();
    // The sow belongs to the ace of diamonds, the super sow to the card named in the rules.
    // Without rules there is no such card, and the search below ends in the refusal.
    const int card = kind == kAnnounceSow ? kDiamondAce : (rules != nullptr ? rules->superSowCard : kNoCard);
    uint8_t hand[kMaxHandPlaces];
    HumanHand(hand);
    uint8_t* end = hand + handSize_;
    // Both a value that is no card and a card missing from the hand give end, so one comparison
    // covers the two cases.
    const uint8_t* found = IsCard(card) ? std::find(hand, end, uint8_t(card)) : end;
    int trick[4];
    int leader = -1;
    GetTrickCards(trick, leader);
    // Seats play in rising order, so it is the human's turn in two cases: seat 0 leads and has not
    // played, or seat 3 has played and seat 0 has not.
    const bool humansTurn = (leader == 0 && trick[0] == 0) || (trick[3] != 0 && trick[0] == 0);
    // At an organizer's table the table takes the sow before the card, and the view follows it.
    if (found == end || !playAllowed_ || trickAwaitsPutAway_ || !humansTurn ||
        !(RunByOrganizer() ? SubmitUsersAnnouncement(kind) : doko_->AnnounceForHuman(kind))) {
        // Also reached when the announcement itself is turned down. That call stands last in the
        // condition, so a failed test of the card or the turn leaves nothing entered.
        ShowCautionAlert(kGeneralTextList, kIndexCannotAnnounce, "");
        return;
    }
    // Hand and handCardRects_ share the same order, so the index found in one serves the other. It
    // must be used before the card is played, while it still matches the hand.
    const int place = int(found - hand);
    {
        KeepPort keep;
        Port().SetPort(window_);
        DrawCardAt(0, handCardRects_[size_t(place)]);
    }
    bool goOn = true;
    PlaySelectedCard(card, goOn, false);
    Invalidate();
}

// The seat decides the party and level looked at, but Announce acts for seat 0, so the call makes
// sense for the human's seat.
void DokoTableView::AnnounceNextLevel(int seat) {
    const DokoSettings* rules = doko_->Rules();
    int level = kNoAnnouncement;
    if (phase_ != kPhasePlay || rules == nullptr || rules->withAnnouncements == 0 ||
        !doko_->PossibleAnnouncement(seat, level))
        return;
    const DokoStrategy1& player = doko_->Player();
    const bool re = SeatIsRe(seat);
    // The party's level decides the next step. Contra goes from below 0 to kContra and from 0 to
    // kNo90; Re goes from below 1 to kRe and from 1 to kNo90. Above that the key does nothing.
    const int l = player.PartyAnnouncementLevel(re);
    if (!re && l < 0)
        Announce(kContra);
    else if (!re && l == 0)
        Announce(kNo90);
    else if (re && l < 1)
        Announce(kRe);
    else if (re && l == 1)
        Announce(kNo90);
}

// ---- The suggestion ----

void DokoTableView::ShowSuggestion() {
    if (gWaitDepth > 0)
        return;
    TableView::ShowSuggestion();
    TableServices& services = CurrentTableServices();
    // Before card play the suggestion is a game, not a card: the wish recorded for seat 0, put
    // into words.
    if (phase_ == kPhaseDealt || phase_ == kPhaseBidding) {
        GameWish wish{};
        doko_->GetSeatGameRecord(0, wish);
        services.ShowSuggestionMessage(GameKindText(wish.kind, wish.trumpSuit));
        return;
    }
    if (phase_ != kPhasePlay)
        return;
    int kind = kNoAnnouncement;
    bool announced = false;
    bool heldBack = false;
    int timing = 0;
    // One call returns the card and, through its references, the announcement to make with it and
    // its timing.
    const int card = doko_->ComputeHint(kind, announced, heldBack, timing, gShiftDown != 0);
    const bool marriage = KindOf(doko_->Player().Block().gameKind) == kMarriage;
    const int timingIndex = TimingTextIndex(kind, timing, marriage);
    const std::string timingText = timingIndex != 0 ? IndString(kGeneralTextList, timingIndex) : std::string();
    // Timing 3 is tested first, as it replaces the usual Contra text by the silent one. The timing
    // text goes only with the kinds from kRe to kNo90; higher ones get an empty insert.
    if (kind == kContra && timing == 3)
        ShowNoteAlert(kGeneralTextList, kIndexSilentContra, "");
    else if (kind == kContra)
        ShowNoteAlert(kGeneralTextList, kIndexSayContra, "");
    else if (kind >= kRe && kind <= kNo90)
        ShowNoteAlert(kGeneralTextList, kIndexSayContra + kind, timingText.c_str());
    else if (kind >= kNo60 && kind <= kSchwarz)
        ShowNoteAlert(kGeneralTextList, kIndexSayContra + kind, "");
    // Card 0 means that no card was found. It is reported, and the method ends before a sow is
    // looked for or a card framed.
    if (card == 0) {
        SysBeep(1);
        ReportProgrammingError("Vorschlag-Karten Err");
        return;
    }
    // Set by AnnounceSau when the first test fails; it then tells whether the sow or the super sow
    // text is due.
    bool sowFirst = false;
    if (doko_->CanAnnounceSau(0, card)) {
        ShowNoteAlert(kGeneralTextList, kIndexSowFirst, "");
        InvalidateTopArea();
    } else if (doko_->AnnounceSau(0, card, sowFirst)) {
        ShowNoteAlert(kGeneralTextList, sowFirst ? kIndexSowFirst : kIndexSuperSowFirst, "");
        InvalidateTopArea();
    }
    FrameSuggestedCard(card);
}

// ---- The end of a series ----

void DokoTableView::EndSeries() {
    const std::array<int16_t, 4> seats = SeatsByTotal();
    // The dialog takes three names, while the statistic below gets all four seats.
    std::string names[3];
    for (int i = 0; i < 3; ++i)
        names[i] = SeatName(seats[i]);
    const int ranking[4] = {seats[0], seats[1], seats[2], seats[3]};
    RecordSeatStatistic(ranking, 0, CurrentTableServices().OrganizerSessionKind(), true);
    // Finds the human's place by looking for seat 0. For the order 2, 0, 1, 3 the result is 2. The
    // loop stops at 4 without testing the last seat, since a human missing from the first three
    // must be fourth.
    int place = 1;
    while (place < 4 && seats[place - 1] != 0)
        ++place;
    SetSessionOption(place);
    CurrentTableServices().ShowGameEndDialog(names[0].c_str(), names[1].c_str(), names[2].c_str(), 1);
}
