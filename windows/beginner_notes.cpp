/*
 * Builds the explanatory notes for a beginner at the Doppelkopf table from string templates and
 * the state of the game engine. SetSources must supply the session first; BuildNoteText then picks
 * the templates for a topic, and the Fill methods replace their '#' marks from left to right. The
 * text and the fill position in fillFrom_ are shared by all steps, so the order of appending and
 * filling decides which value lands where. Seat 0 is the user.
 */
#include "windows/beginner_notes.h"

#include <cstdio>
#include <utility>

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "records/preferences.h"
#include "records/rules_records.h"
#include "toolbox/string_lists.h"
#include "views/game_kind_texts.h"

namespace {

// Templates of the string list.
constexpr int kSaid = 0;
constexpr int kOpponentAdvice = 1;
constexpr int kPartnerAdvice = 2;
constexpr int kClubQueenPlayed = 3;
constexpr int kTrickBelongsTo = 4;
constexpr int kFollowTrump = 5;
constexpr int kFollowSuit = 6;
constexpr int kFreeCard = 7;
constexpr int kSaidEarly = 8;
constexpr int kExtrasForYou = 9;
constexpr int kExtrasForOpponents = 10;
// Takes two list entries, this one and the next, as do kReservationQuestion and kRequiredSolo.
constexpr int kSoloMenu = 11;
constexpr int kReservationQuestion = 13;
constexpr int kWouldReserve = 15;
constexpr int kWouldPlayNormal = 16;
constexpr int kSecretSolo = 17;
constexpr int kRequiredSolo = 18;
constexpr int kYouLead = 20;

// Items of the general text list.
constexpr int kAnnouncementNames = 51;  // Contra .. Schwarz
constexpr int kHonorific = 102;     // "Ms "
constexpr int kHonorificMan = 103;  // "Mr. "

// Keeps the low 14 bits of a wish's kind for comparison; the namer still receives the full value.
constexpr int32_t kGameKindMask = 0x3fff;
constexpr int kEndAfterGames = 8;
constexpr int kEarlyTiming = 2;

}  // namespace

void BeginnerNotes::SetSources(DokoSession* session, GameNamer namer, bool announcementMade) {
    session_ = session;
    namer_ = std::move(namer);
    announcementMade_ = announcementMade;
}

void BeginnerNotes::Clear() {
    text_.clear();
    fillFrom_ = 0;
}

// Without append the piece replaces the text and filling starts again at 0. With append the fill
// position stays, so marks still open in earlier pieces are filled before those of the new one.
void BeginnerNotes::AppendNoteText(int n, bool append) {
    const std::string piece = IndString(stringBase_, n);
    if (!append) {
        text_ = piece;
        fillFrom_ = 0;
        return;
    }
    // BuildNoteText may have cut the text below the old fill position; without this, marks in the
    // new piece could be passed over.
    if (fillFrom_ > text_.size())
        fillFrom_ = text_.size();
    text_ += piece;
}

void BeginnerNotes::FillPlaceholder(const std::string& text) {
    const std::size_t at = text_.find('#', fillFrom_);
    if (at == std::string::npos)
        return;
    text_.replace(at, 1, text);
    // Continuing behind the inserted text keeps a '#' inside a player's name from being taken for
    // a mark. With "##", filling in "Ms " moves the position to 3, where the second mark now
    // stands.
    fillFrom_ = at + text.size();
}

void BeginnerNotes::FillNumber(long n) {
    char number[24];
    std::snprintf(number, sizeof number, "%ld", n);
    FillPlaceholder(number);
}

// Uses two marks, one for the form of address and one for the name. For an invalid seat both stay
// open, and the next fill takes the first of them.
void BeginnerNotes::FillSeatName(int seat) {
    if (session_ == nullptr || !IsSeat(seat))
        return;
    // A player whose character is a man (a code above 3) is Mr., as in the
    // table's own messages.
    const Preferences* preferences = session_->GetPreferences();
    const bool man = preferences != nullptr && preferences->data.characterCodes[seat] > 3;
    FillPlaceholder(IndString(kGeneralTextList, man ? kHonorificMan : kHonorific));
    char name[kPlayerNameBuffer] = {};
    session_->GetPlayerName(name, seat);
    FillPlaceholder(name);
}

void BeginnerNotes::FillAnnouncementName(int kind) {
    // An unknown kind still uses up its mark, with empty text, so that later values do not slip
    // into the wrong place.
    FillPlaceholder(kind >= kContra && kind <= kSchwarz ? IndString(kGeneralTextList, kAnnouncementNames + kind)
                                                        : std::string());
}

void BeginnerNotes::PartyAdvice(bool partner) { AppendNoteText(partner ? kPartnerAdvice : kOpponentAdvice, true); }

void BeginnerNotes::BuildNoteText(int topic, bool append) {
    if (session_ == nullptr || !session_->HasPlayer())
        return;
    switch (topic) {
    case kNotesTopicAnnouncement: {
        // The newest announcement is the last entry, at count - 1.
        const int count = session_->Player().Block().announcementCount;
        if (count >= 1)
            Announcement(count - 1, kSaid, append);
        break;
    }
    case kNotesTopicClubQueen: ClubQueen(); break;
    case kNotesTopicTurn: Turn(append); break;
    case kNotesTopicEarlyAnnouncement:
        if (session_->Player().Block().announcementCount >= 1)
            Announcement(0, kSaidEarly, append);
        break;
    case kNotesTopicSoloMenu:
        AppendNoteText(kSoloMenu, append);
        AppendNoteText(kSoloMenu + 1, true);
        break;
    case kNotesTopicReservation:
        AppendNoteText(kReservationQuestion, append);
        AppendNoteText(kReservationQuestion + 1, true);
        Reservation();
        break;
    case kNotesTopicRequiredSolo:
        if (session_->Rules() != nullptr && session_->Rules()->seriesEndRule == kEndAfterGames)
            RequiredSolo(append);
        break;
    default: break;  // no note on this topic
    }
    // Applies to the whole text, including earlier notes it was appended to, and may cut in the
    // middle of a sentence.
    if (text_.size() > kNotesTextLimit)
        text_.resize(kNotesTextLimit);
}

// Who said what, and whether that seat plays with the user or against.
void BeginnerNotes::Announcement(int index, int firstTemplate, bool append) {
    const EngineBlock& b = session_->Player().Block();
    // The second upper bound protects the array even if the count is larger than its size.
    if (index < 0 || index >= b.announcementCount || index >= kMaxAnnouncements)
        return;
    AnnouncementEntry entry{};
    EngineModel::CopyAnnouncementEntry(entry, b.announcements[index]);
    AppendNoteText(firstTemplate, append);
    FillSeatName(entry.seat);
    // A Contra or Re said while holding every card is still a Contra or Re.
    FillAnnouncementName(PlainAnnouncementLevel(entry.level));
    if (IsSeat(entry.seat))
        PartyAdvice(b.seats[entry.seat].party == b.seats[0].party);
}

void BeginnerNotes::ClubQueen() {
    const EngineBlock& b = session_->Player().Block();
    // The queen played last in this trick: with both in it, the second names its own player.
    int seat = kNoSeat;
    // Seats are visited in playing order from the leader, so the last match is the latest queen.
    // With leader 2 the order is 2, 3, 0, 1.
    const int leader = IsSeat(b.trickLeader) ? b.trickLeader : 0;
    for (int k = 0; k < kSeatCount; ++k) {
        const int s = (leader + k) % kSeatCount;
        if (b.trickCards[s] == kClubQueen)
            seat = s;
    }
    if (seat == kNoSeat)
        return;
    AppendNoteText(kClubQueenPlayed, true);
    // A club queen stands for the non-zero party, so the user's own party alone tells partner from
    // opponent. The advice is appended before the name is filled in, and the name takes the first
    // marks still open in either piece.
    PartyAdvice(b.seats[0].party != 0);
    FillSeatName(seat);
}

void BeginnerNotes::Turn(bool append) {
    DokoStrategy1& engine = session_->Player();
    const EngineBlock& b = engine.Block();
    // When the user leads there is no card to follow and no trick to judge, so the note ends here.
    if (b.trickLeader == 0) {
        AppendNoteText(kYouLead, append);
        return;
    }
    AppendNoteText(kTrickBelongsTo, append);
    FillSeatName(engine.TrickWinner(0));
    if (!engine.IsSoloGame()) {
        if (engine.CurrentTrickExtras() != 0) {
            AppendNoteText(kExtrasForYou, true);
            FillNumber(1);
        } else {
            int16_t others[2];
            engine.OtherPartyMembers(others);
            int count = 0;
            // An entry may hold no seat, so it is checked before it indexes trickCards.
            for (int16_t seat : others)
                if (IsSeat(seat) && engine.IsExtraPointCard(b.trickCards[seat]))
                    ++count;
            if (count > 0) {
                AppendNoteText(kExtrasForOpponents, true);
                FillNumber(count);
            }
        }
    }
    ClubQueen();
    if (engine.HoldsLedGroup(0))
        AppendNoteText(engine.CardGroup(engine.LeaderCard()) == kTrumpGroup ? kFollowTrump : kFollowSuit, true);
    else
        AppendNoteText(kFreeCard, true);
    if (announcementMade_ && b.announcementCount >= 1) {
        // Only the low two bits of the timing count: 6 & 3 is 2 and so is early. A second
        // announcement makes the note speak of the newest one instead.
        const bool early = b.announcementCount == 1 && (b.announcements[0].timing & 3) == kEarlyTiming;
        BuildNoteText(early ? kNotesTopicEarlyAnnouncement : kNotesTopicAnnouncement, true);
    }
}

void BeginnerNotes::Reservation() {
    GameWish wish{};
    session_->GetSeatGameRecord(0, wish);
    const int32_t kind = wish.kind & kGameKindMask;
    // Kind 0, no wish recorded, is treated like the normal game. If the seat is marked all the
    // same, the note speaks of a secret solo.
    const bool plainGame = kind == 0 || kind == kNormalGame;
    if (plainGame && session_->IsSeatMarked(0)) {
        AppendNoteText(kSecretSolo, true);
    } else if (plainGame) {
        AppendNoteText(kWouldPlayNormal, true);
    } else {
        AppendNoteText(kWouldReserve, true);
        FillPlaceholder(namer_ ? namer_(wish.kind, wish.trumpSuit) : std::string());
    }
}

void BeginnerNotes::RequiredSolo(bool append) {
    // The pointer is not checked here; BuildNoteText calls this only when rules exist.
    const DokoSettings& rules = *session_->Rules();
    AppendNoteText(kRequiredSolo, append);
    AppendNoteText(kRequiredSolo + 1, true);
    // The three numbers fill the open marks of both templates in this order, so the strings must
    // name them in the same order.
    FillNumber(rules.requiredSoloCount);
    FillNumber(rules.seriesGames);
    FillNumber(session_->Player().Block().gamesPlayed);
}
