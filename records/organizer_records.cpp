/*
 * Converts the organizer's records between plain structs and byte images, and writes and reads the
 * part of the game file made of them. Saving builds each list's image and puts its length before
 * it; loading takes the pieces in the same order, parses them and then checks them against each
 * other. The image and parse functions of a list share fixed record offsets, so a change to one
 * needs the same change to the other. A load is handed over only when the last check has passed.
 */
#include "records/organizer_records.h"

#include <algorithm>
#include <new>
#include <set>
#include <utility>

#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"

void PutU8(uint8_t* at, uint8_t value) {
    at[0] = value;
}

// Going through the unsigned type keeps the bit pattern of a negative value: -2 becomes 0xFFFE and
// is stored as FE, FF.
void PutI16(uint8_t* at, int16_t value) {
    const auto v = uint16_t(value);
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void PutI32(uint8_t* at, int32_t value) {
    const auto v = uint32_t(value);
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}

int16_t GetI16(const uint8_t* at) {
    return int16_t(uint16_t(at[0] | at[1] << 8));
}

int32_t GetI32(const uint8_t* at) {
    return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 |
                   uint32_t(at[3]) << 24);
}

std::string Participant::Name() const {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), end);
}

// The zero fill removes the tail of a longer earlier name and leaves the terminator: of 40
// characters 32 are copied, and byte 32 stays zero. The text must not point into this name's own
// field, which is cleared first.
void Participant::SetName(std::string_view text) {
    name.fill('\0');
    const size_t length = std::min(text.size(), size_t(kNameFieldSize - 1));
    std::copy_n(text.begin(), length, name.begin());
}

// An empty seat holds -1, so without the test for a negative number a query for -1 would match it.
bool Pairing::Seats(int participant) const {
    return participant >= 0 && std::find(seats.begin(), seats.end(), participant) != seats.end();
}

void Pairing::Clear() {
    day = 0;
    // 0x1F covers the played bit and the four computer-seat bits (1 + 2 + 4 + 8 + 16); the upper
    // three bits are kept, as are the upper four of flags2.
    flags &= uint8_t(~0x1F);
    flags2 &= uint8_t(~0x0F);
    result.clear();
    pointsByTotals.fill(0);
    pointsByList.fill(0);
}

// ---- The block ----

void AppendBlock(Bytes& out, const OrganizerBlock& b) {
    // The fields fill the image without a gap: 4 + 100 + 4 + 4 + 8 * 2 + 4 = 132 bytes. It is
    // added behind whatever out already holds.
    uint8_t image[kOrganizerBlockSize] = {};
    PutI32(image + 0, b.gameKind);
    for (size_t i = 0; i < b.reserved4.size(); ++i) PutI16(image + 4 + 2 * i, b.reserved4[i]);
    PutI32(image + 104, b.participantCount);
    PutI32(image + 108, b.reserved108);
    PutI16(image + 112, b.sessionStarted);
    PutI16(image + 114, b.sessionKind);
    PutI16(image + 116, b.gameDay);
    PutI16(image + 118, b.gameDays);
    PutI16(image + 120, b.pairingCount);
    PutI16(image + 122, b.tablesPerDay);
    PutI16(image + 124, b.gamesPerPairing);
    PutI16(image + 126, b.qualificationRound);
    PutI32(image + 128, b.participantsConfigured);
    out.insert(out.end(), image, image + kOrganizerBlockSize);
}

bool ReadBlock(std::span<const uint8_t> bytes, OrganizerBlock& b) {
    // Only the size is tested here, and b is untouched when it is wrong; value ranges are checked
    // later in the load.
    if (bytes.size() != size_t(kOrganizerBlockSize))
        return false;
    const uint8_t* image = bytes.data();
    b.gameKind = GetI32(image + 0);
    for (size_t i = 0; i < b.reserved4.size(); ++i) b.reserved4[i] = GetI16(image + 4 + 2 * i);
    b.participantCount = GetI32(image + 104);
    b.reserved108 = GetI32(image + 108);
    b.sessionStarted = GetI16(image + 112);
    b.sessionKind = GetI16(image + 114);
    b.gameDay = GetI16(image + 116);
    b.gameDays = GetI16(image + 118);
    b.pairingCount = GetI16(image + 120);
    b.tablesPerDay = GetI16(image + 122);
    b.gamesPerPairing = GetI16(image + 124);
    b.qualificationRound = GetI16(image + 126);
    b.participantsConfigured = GetI32(image + 128);
    return true;
}

namespace {

// The count of a list image whose records have a fixed size after headBytes;
// -1 when the image does not fit its count.
int CountedRecords(std::span<const uint8_t> bytes, size_t headBytes, size_t recordSize) {
    if (bytes.size() < headBytes)
        return -1;
    const int count = GetI16(bytes.data());
    // The size must match exactly: two pairings need 2 + 2 * 25 = 52 bytes, and a trailing byte is
    // refused too. The sign is tested first because a negative count would turn into a huge
    // size_t.
    if (count < 0 || bytes.size() != headBytes + size_t(count) * recordSize)
        return -1;
    return count;
}

}  // namespace

// ---- Pairings ----

Bytes PairingListImage(const std::vector<Pairing>& pairings) {
    Bytes out(2 + pairings.size() * kPairingSize, 0);
    PutI16(out.data(), int16_t(pairings.size()));
    for (size_t i = 0; i < pairings.size(); ++i) {
        const Pairing& p = pairings[i];
        uint8_t* r = out.data() + 2 + i * kPairingSize;
        PutI16(r + 0, p.day);
        for (int s = 0; s < 4; ++s) PutI16(r + 2 + 2 * s, p.seats[size_t(s)]);
        PutU8(r + 10, p.flags);
        PutU8(r + 11, p.flags2);
        PutU8(r + 12, p.spare12);
        for (int s = 0; s < 4; ++s) {
            PutU8(r + 13 + s, p.pointsByTotals[size_t(s)]);
            PutU8(r + 17 + s, p.pointsByList[size_t(s)]);
        }
        // The id is written but not read back by ParsePairingList; the loader matches records to
        // pairings by their order in the file.
        PutI32(r + kPairingResultOffset, p.result.empty() ? 0 : int32_t(i + 1));
    }
    return out;
}

// Fills everything but the results, which ReadPairingsWithResults adds from the pieces behind the
// list. A bad seat leaves out partly filled, so the caller must drop it on false.
bool ParsePairingList(std::span<const uint8_t> bytes, std::vector<Pairing>& out) {
    const int count = CountedRecords(bytes, 2, kPairingSize);
    if (count < 0)
        return false;
    out.assign(size_t(count), Pairing{});
    for (int i = 0; i < count; ++i) {
        const uint8_t* r = bytes.data() + 2 + size_t(i) * kPairingSize;
        Pairing& p = out[size_t(i)];
        p.day = GetI16(r);
        for (int s = 0; s < 4; ++s) {
            p.seats[size_t(s)] = GetI16(r + 2 + 2 * s);
            if (p.seats[size_t(s)] < -1 || p.seats[size_t(s)] >= kMaxParticipants)
                return false;
        }
        p.flags = r[10];
        p.flags2 = r[11];
        p.spare12 = r[12];
        for (int s = 0; s < 4; ++s) {
            p.pointsByTotals[size_t(s)] = r[13 + s];
            p.pointsByList[size_t(s)] = r[17 + s];
        }
    }
    return true;
}

// ---- Participants ----

Bytes ParticipantListImage(const ParticipantList& list) {
    Bytes out(4 + list.entries.size() * kParticipantSize, 0);
    PutI16(out.data(), list.live);
    PutI16(out.data() + 2, int16_t(list.entries.size()));
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const Participant& p = list.entries[i];
        uint8_t* r = out.data() + 4 + i * kParticipantSize;
        PutI16(r, p.number);
        std::copy(p.name.begin(), p.name.end(), r + 2);
        r[kNameFieldSize - 1 + 2] = 0;  // a name always ends in the field
        PutU8(r + 35, p.style);
    }
    return out;
}

bool ParseParticipantList(std::span<const uint8_t> bytes, ParticipantList& out) {
    if (bytes.size() < 4)
        return false;
    const int live = GetI16(bytes.data());
    const int total = GetI16(bytes.data() + 2);
    // Live participants are the front part of the list, so their count cannot pass the total.
    // Eight entries need 4 + 8 * 36 = 292 bytes. Until these tests have passed, out is untouched.
    if (live < 0 || total < 0 || live > total || total > kMaxParticipants ||
        bytes.size() != 4 + size_t(total) * kParticipantSize)
        return false;
    out.live = int16_t(live);
    out.entries.assign(size_t(total), Participant{});
    for (int i = 0; i < total; ++i) {
        const uint8_t* r = bytes.data() + 4 + size_t(i) * kParticipantSize;
        Participant& p = out.entries[size_t(i)];
        p.number = GetI16(r);
        std::copy_n(r + 2, kNameFieldSize, p.name.begin());
        p.name.back() = '\0';
        p.style = r[35];
    }
    return true;
}

// ---- Standings and the qualifier pool ----

Bytes StandingsImage(const std::vector<StandingsEntry>& standings) {
    Bytes out(2 + standings.size() * kStandingsEntrySize, 0);
    PutI16(out.data(), int16_t(standings.size()));
    for (size_t i = 0; i < standings.size(); ++i) {
        const StandingsEntry& e = standings[i];
        uint8_t* r = out.data() + 2 + i * kStandingsEntrySize;
        PutU8(r, e.rank);
        PutU8(r + 1, e.participant);
        PutI16(r + 2, e.games);
        PutI16(r + 4, e.pointsByTotals);
        PutI16(r + 6, e.pointsByList);
        PutI32(r + 8, e.totals);
        PutI32(r + 12, e.listPoints);
    }
    return out;
}

bool ParseStandings(std::span<const uint8_t> bytes, std::vector<StandingsEntry>& out) {
    const int count = CountedRecords(bytes, 2, kStandingsEntrySize);
    if (count < 0 || count > kMaxParticipants)
        return false;
    out.assign(size_t(count), StandingsEntry{});
    for (int i = 0; i < count; ++i) {
        const uint8_t* r = bytes.data() + 2 + size_t(i) * kStandingsEntrySize;
        StandingsEntry& e = out[size_t(i)];
        e.rank = r[0];
        e.participant = r[1];
        e.games = GetI16(r + 2);
        e.pointsByTotals = GetI16(r + 4);
        e.pointsByList = GetI16(r + 6);
        e.totals = GetI32(r + 8);
        e.listPoints = GetI32(r + 12);
        // The number is an unsigned byte, so only its upper bound needs a test; repeated
        // participants are refused later, in ListsFitSession.
        if (e.participant >= kMaxParticipants)
            return false;
    }
    return true;
}

Bytes PoolImage(const std::vector<int16_t>& pool) {
    Bytes out(2 + pool.size() * 2, 0);
    PutI16(out.data(), int16_t(pool.size()));
    for (size_t i = 0; i < pool.size(); ++i) PutI16(out.data() + 2 + 2 * i, pool[i]);
    return out;
}

// The pool is a bare row of participant numbers: three qualifiers take 2 + 3 * 2 = 8 bytes.
// Repeated numbers pass here and are refused by ListsFitSession.
bool ParsePool(std::span<const uint8_t> bytes, std::vector<int16_t>& out) {
    const int count = CountedRecords(bytes, 2, 2);
    if (count < 0 || count > kMaxParticipants)
        return false;
    out.assign(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        out[size_t(i)] = GetI16(bytes.data() + 2 + 2 * size_t(i));
        if (out[size_t(i)] < 0 || out[size_t(i)] >= kMaxParticipants)
            return false;
    }
    return true;
}

// ---- The game file's block ----

namespace {

// The flag ok carries the first failure through a row of calls: once it is false, later calls
// write nothing, so callers need not test between them. A null pointer and an empty vector both
// write the length 0 alone.
void WriteSized(DataFile& file, const Bytes* bytes, bool& ok) {
    if (!ok)
        return;
    const int32_t length = bytes == nullptr ? 0 : int32_t(bytes->size());
    uint8_t head[4];
    PutI32(head, length);
    ok = file.WriteExact(head, 4) == kFileNoError &&
         (length == 0 || file.WriteExact(bytes->data(), length) == kFileNoError);
}

bool TakeSized(ByteReader& in, std::span<const uint8_t>& out) {
    return in.TakeSized(out, kMaxStoredHandle);
}

bool ReadPairingsWithResults(ByteReader& in, int gameKind, ResultRecordCheck resultFits,
                             std::optional<std::vector<Pairing>>& list) {
    std::span<const uint8_t> image;
    if (!TakeSized(in, image))
        return false;
    // Length 0 means the list does not exist: the call succeeds and the optional stays unset. An
    // existing list without pairings differs, since its image still has the two count bytes.
    if (image.empty())
        return true;
    list.emplace();
    if (!ParsePairingList(image, *list))
        return false;
    // One sized piece follows for each pairing, of length 0 where there is no record, which keeps
    // results and pairings in step. The check is asked about empty results too.
    for (Pairing& pairing : *list) {
        std::span<const uint8_t> result;
        if (!TakeSized(in, result) || !resultFits(result, gameKind))
            return false;
        pairing.result.assign(result.begin(), result.end());
    }
    return true;
}

// Bounds the block's single values before any list is read; ListsFitSession later sizes its lookup
// by participantCount and relies on this limit. The caller tests gameKind itself.
bool BlockFits(const OrganizerBlock& b) {
    const bool kindOk =
        b.sessionKind == 1 || b.sessionKind == 2 || b.sessionKind == 4 || b.sessionKind == 8;
    // The day after a league's last is the day of its end; a championship
    // counts its rounds, each of which seats fewer than the one before.
    const int lastDay = std::max<int>(b.gameDays + 1, b.participantCount);
    return kindOk && b.gameDay >= 0 && b.gameDay <= lastDay && b.gameDays >= 0 && b.pairingCount >= 0 &&
           b.tablesPerDay >= 0 && b.tablesPerDay <= kMaxParticipants / 3 && b.participantsConfigured >= 0 &&
           b.participantsConfigured <= kMaxParticipants && b.participantCount >= 0 &&
           b.participantCount <= kMaxParticipants &&
           (b.qualificationRound == 0 || b.qualificationRound == 1) &&
           (b.sessionStarted == 0 || b.sessionStarted == 1);
}

// Whether each number is below the limit and none comes twice.
bool DistinctBelow(const std::vector<int>& numbers, int limit) {
    std::vector<bool> seen(size_t(std::max(limit, 0)), false);
    for (int n : numbers) {
        // The range test comes before the lookup, so seen is not indexed outside its size. With a
        // limit of 4, the numbers 0, 2, 3 pass and 0, 2, 2 fail; an empty list passes.
        if (n < 0 || n >= limit || seen[size_t(n)])
            return false;
        seen[size_t(n)] = true;
    }
    return true;
}

// The lists as the organizer keeps them for its session: a pairing seats
// participants of the session, each once, on a day of the session (a
// league's from its first; a championship's lists are its rounds, of no
// day), and gives each seat no more table points than it has seats to beat,
// a seat of a table a session under way still plays to the computer unless
// its participant is live;
// a day of a list seats nobody at two tables; the standings hold every
// participant of the session once, the qualifier pool participants of it
// who sit at no table of the round; the block counts the pairings it holds.
bool ListsFitSession(const OrganizerLoad& load, int seats) {
    const OrganizerBlock& b = load.block;
    // A participantCount of 3 at a table of four is raised to 4, so numbers 0 to 3 are allowed
    // there.
    const int participants = std::max<int>(b.participantCount, seats);
    const int firstDay = b.sessionKind == kKindLeague ? 1 : 0;
    // For a championship the first and last day are both 0, so its pairings must have day 0; for a
    // league of 5 days they run from 1 to 5.
    const int lastDayOfPlan = b.sessionKind == kKindChampionship ? 0 : b.gameDays;
    const int live = load.participants ? load.participants->live : 0;
    int lastDay = 0;
    for (const auto* list : {&load.pairings, &load.mainPairings}) {
        if (!*list)
            continue;
        // Made anew for each list, so a participant may sit in both the pairings and the
        // main-round pairings. A championship's pairings share day 0, so there nobody may sit at
        // two tables of a list.
        std::set<std::pair<int, int>> dayAndSeated;
        for (const Pairing& p : **list) {
            // A three-seat game must leave the fourth seat at -1, since the loop below looks at
            // the first three only.
            if (p.day < firstDay || p.day > lastDayOfPlan || (seats == 3 && p.seats[3] != -1))
                return false;
            std::vector<int> seated;
            for (int s = 0; s < seats; ++s) {
                const int who = p.seats[size_t(s)];
                if (who >= 0)
                    seated.push_back(who);
                else if (b.sessionStarted != 0)
                    return false;
                // A table still to play of a session under way waits at a
                // seat not the computer's for its participant in person.
                if (b.sessionStarted != 0 && list == &load.pairings && !p.Played() && who >= live &&
                    !p.IsComputerSeat(s))
                    return false;
                if (p.pointsByTotals[size_t(s)] >= seats || p.pointsByList[size_t(s)] >= seats)
                    return false;
            }
            if (!DistinctBelow(seated, participants))
                return false;
            for (int who : seated)
                if (!dayAndSeated.emplace(p.day, who).second)
                    return false;
            if (list == &load.pairings)
                lastDay = std::max<int>(lastDay, p.day);
        }
    }
    // A league's days are those of its plan, each with its pairings.
    if (lastDay > 0 && lastDay != b.gameDays)
        return false;
    // A cup's round seats at its tables the field it drew, a part of the
    // cup's participants. Its day counts the rounds, the first of which seats
    // the whole field and each next one fewer tables than the one before; a
    // qualification is played on the day after the round it follows.
    if (b.sessionKind == kKindChampionship) {
        const bool qualifying = b.qualificationRound != 0;
        const auto& round = qualifying ? load.mainPairings : load.pairings;
        // During a qualification the round itself is in mainPairings and gameDay is one ahead of
        // it, so the day is taken back by one.
        const int roundDay = b.gameDay - (qualifying ? 1 : 0);
        if (b.participantsConfigured > b.participantCount)
            return false;
        // Example: 24 participants at four seats start with 24 / 4 = 6 tables, and 6 - 6 = 0
        // allows roundDay 1 at most. With 12 configured the round has 3 tables, and 6 - 3 = 3
        // allows roundDay up to 4.
        if (round && !round->empty() &&
            (int(round->size()) != b.participantsConfigured / seats ||
             roundDay - 1 > b.participantCount / seats - int(round->size())))
            return false;
    }
    if (b.pairingCount != (load.pairings ? int(load.pairings->size()) : 0))
        return false;
    // Equal length and distinct numbers below participantCount together mean that each participant
    // is listed exactly once.
    if (load.standings) {
        std::vector<int> listed;
        for (const StandingsEntry& e : *load.standings) listed.push_back(e.participant);
        if (int(listed.size()) != b.participantCount || !DistinctBelow(listed, b.participantCount))
            return false;
    }
    if (load.pool) {
        // The qualifiers wait for the next round: none plays at a table of this one.
        std::vector<int> drawn(load.pool->begin(), load.pool->end());
        // Seated numbers are added to the pool's own, so one test finds both a qualifier named
        // twice and one who sits at a table.
        if (load.pairings)
            for (const Pairing& p : *load.pairings)
                for (int s = 0; s < seats; ++s)
                    if (p.seats[size_t(s)] >= 0)
                        drawn.push_back(p.seats[size_t(s)]);
        if (!DistinctBelow(drawn, participants))
            return false;
    }
    if (load.participants) {
        const std::vector<Participant>& entries = load.participants->entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].number != int(i))
                return false;
    }
    return true;
}

std::unique_ptr<OrganizerLoad> ReadCheckedBlock(ByteReader& in, int gameKind,
                                                ResultRecordCheck resultFits,
                                                OrganizerLoadFault& fault) {
    // Set first so that an early return reports damage; only the other game kind and the final
    // success change it here.
    fault = OrganizerLoadFault::Damaged;
    auto load = std::make_unique<OrganizerLoad>();
    std::span<const uint8_t> image;
    if (!in.Take(size_t(kOrganizerBlockSize), image) || !ReadBlock(image, load->block))
        return nullptr;
    const int kind = load->block.gameKind;
    if (kind < kOrganizerSkat || kind > kOrganizerSchafkopf)
        return nullptr;
    // Another game's session would be played at tables this program has not.
    if (kind != gameKind) {
        fault = OrganizerLoadFault::OtherGameKind;
        return nullptr;
    }
    if (!BlockFits(load->block) || !ReadPairingsWithResults(in, kind, resultFits, load->pairings))
        return nullptr;
    // All three are taken first, in file order. An empty piece then leaves its optional unset; any
    // other is parsed into a freshly made value.
    std::span<const uint8_t> participants, standings, pool;
    if (!TakeSized(in, participants) || !TakeSized(in, standings) || !TakeSized(in, pool))
        return nullptr;
    if (!participants.empty() && !ParseParticipantList(participants, load->participants.emplace()))
        return nullptr;
    if (!standings.empty() && !ParseStandings(standings, load->standings.emplace()))
        return nullptr;
    if (!pool.empty() && !ParsePool(pool, load->pool.emplace()))
        return nullptr;
    if (!ReadPairingsWithResults(in, kind, resultFits, load->mainPairings))
        return nullptr;
    // Runs last because it compares the lists with the block and with each other. Skat has three
    // seats at a table, the other two kinds four.
    if (!ListsFitSession(*load, kind == kOrganizerSkat ? 3 : 4))
        return nullptr;
    fault = OrganizerLoadFault::None;
    return load;
}

}  // namespace

// The order must match ReadCheckedBlock: the block without a length, the pairings with their
// results, participants, standings, pool and main-round pairings. After a failed write the
// remaining steps still run but add nothing to the file.
bool WriteOrganizerBlock(DataFile& file, const OrganizerBlock& block, const OrganizerLists& lists) {
    Bytes head;
    AppendBlock(head, block);
    bool ok = file.WriteExact(head.data(), int32_t(head.size())) == kFileNoError;
    auto writePairings = [&](const std::vector<Pairing>* list) {
        if (list == nullptr) {
            WriteSized(file, nullptr, ok);
            return;
        }
        const Bytes image = PairingListImage(*list);
        WriteSized(file, &image, ok);
        for (const Pairing& p : *list) WriteSized(file, p.result.empty() ? nullptr : &p.result, ok);
    };
    writePairings(lists.pairings);
    const Bytes participants =
        lists.participants != nullptr ? ParticipantListImage(*lists.participants) : Bytes{};
    WriteSized(file, lists.participants != nullptr ? &participants : nullptr, ok);
    const Bytes standings = lists.standings != nullptr ? StandingsImage(*lists.standings) : Bytes{};
    WriteSized(file, lists.standings != nullptr ? &standings : nullptr, ok);
    const Bytes pool = lists.pool != nullptr ? PoolImage(*lists.pool) : Bytes{};
    WriteSized(file, lists.pool != nullptr ? &pool : nullptr, ok);
    writePairings(lists.mainPairings);
    return ok;
}

std::unique_ptr<OrganizerLoad> ReadOrganizerBlock(ByteReader& in, int gameKind,
                                                  ResultRecordCheck resultFits,
                                                  OrganizerLoadFault& fault) {
    // Counts from the file lead to allocations, so running out of memory is reported as a fault of
    // its own. The partly built load is freed as the exception unwinds; the reader is not set
    // back.
    try {
        return ReadCheckedBlock(in, gameKind, resultFits, fault);
    } catch (const std::bad_alloc&) {
        fault = OrganizerLoadFault::NoMemory;
        return nullptr;
    }
}
