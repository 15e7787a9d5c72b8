#include "organizer/game_server.h"

#include <cstring>
#include <utility>

#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "doko/score_list.h"
#include "organizer/null_link.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"

TournamentServer* gGameServer = nullptr;

namespace {

int16_t CountOf(const StoredBytes& bytes) {
    int16_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);
    return count;
}

bool TakeHandle(ByteReader& in, StoredBytes& out) {
    std::span<const uint8_t> bytes;
    if (!in.TakeSized(bytes, kMaxStoredHandle))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// A list of fixed-size records after a 16-bit count (and headBytes in all).
bool ListFits(const StoredBytes& list, int headBytes, int recordSize) {
    if (list.empty())
        return true;
    if (list.size() < size_t(headBytes))
        return false;
    const int16_t count = CountOf(list);
    return count >= 0 && list.size() == size_t(headBytes) + size_t(count) * size_t(recordSize);
}

bool ParticipantsFit(const StoredBytes& list) {
    if (list.empty())
        return true;
    if (list.size() < 4)
        return false;
    int16_t live = 0, total = 0;
    std::memcpy(&live, list.data(), 2);
    std::memcpy(&total, list.data() + 2, 2);
    return total >= 0 && live >= 0 && live <= total &&
           list.size() == 4 + size_t(total) * kParticipantSize;
}

// A pairing's result: a score list of a four-seat table (a tallied one has
// only its head), or the Skat list of a three-seat table.
bool ResultFits(const StoredBytes& result, int gameKind) {
    if (result.empty())
        return true;
    if (gameKind == 0)
        return result.size() >= 40;
    return result.size() == size_t(kScoreListHeadSize) ||
           ScoreListBytesAreSound(result.data(), int64_t(result.size()));
}

bool ReadPairingsWithResults(ByteReader& in, int gameKind, StoredBytes& list,
                             std::vector<StoredBytes>& results) {
    if (!TakeHandle(in, list) || !ListFits(list, 2, kPairingSize))
        return false;
    const int count = list.empty() ? 0 : CountOf(list);
    results.resize(size_t(count));
    for (StoredBytes& result : results)
        if (!TakeHandle(in, result) || !ResultFits(result, gameKind))
            return false;
    return true;
}

bool BlockFits(const OrganizerBlock& b) {
    const bool kindOk = b.sessionKind == 1 || b.sessionKind == 2 || b.sessionKind == 4 ||
                        b.sessionKind == 8;
    return b.gameKind >= 0 && b.gameKind <= 2 && kindOk && b.gamesPerPairing >= 0 &&
           b.gameDay >= 0 && b.gameDays >= 0 && b.pairingCount >= 0;
}

Handle CopyToHandle(const StoredBytes& bytes, bool& ok) {
    if (bytes.empty())
        return nullptr;
    Handle h = NewHandle(int32_t(bytes.size()));
    if (h == nullptr) {
        ok = false;
        return nullptr;
    }
    std::memcpy(h, bytes.data(), bytes.size());
    return h;
}

void SetResultId(Handle list, int index, Handle result) {
    const uint32_t id = HandleToId(result);
    std::memcpy(static_cast<uint8_t*>(list) + 2 + index * kPairingSize + kPairingResultOffset, &id,
                sizeof id);
}

void FreeListWithResults(Handle& list) {
    if (list == nullptr)
        return;
    int16_t count = 0;
    std::memcpy(&count, list, sizeof count);
    for (int i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, static_cast<uint8_t*>(list) + 2 + i * kPairingSize + kPairingResultOffset,
                    sizeof id);
        if (Handle result = HandleFromId(id))
            DisposeHandle(result);
    }
    DisposeHandle(list);
    list = nullptr;
}

void FreeHandle(Handle& h) {
    if (h != nullptr)
        DisposeHandle(h);
    h = nullptr;
}

}  // namespace

void OrganizerLoad::Release() {
    for (Handle* h : {&pairingsHandle, &participantsHandle, &standingsHandle, &qualifiersHandle,
                      &mainPairingsHandle}) {
        if (*h != nullptr)
            DisposeHandle(*h);
        *h = nullptr;
    }
    for (auto* list : {&pairingResultHandles, &mainResultHandles}) {
        for (Handle h : *list)
            if (h != nullptr)
                DisposeHandle(h);
        list->clear();
    }
}

GameServer::GameServer() {
    block_.sessionKind = 1;
    block_.gameKind = 1;
}

GameServer::~GameServer() {
    FreeListWithResults(pairings_);
    FreeListWithResults(mainPairings_);
    FreeHandle(participants_);
    FreeHandle(standings_);
    FreeHandle(qualifiers_);
    delete link_;
}

void GameServer::Init(GameSession* mainGame, Preferences* preferences) {
    InitObject();
    mainGame_ = mainGame;
    preferences_ = preferences;
    if (link_ == nullptr)
        link_ = new NullLink;
    block_.participantCount = 3;
    block_.gameDays = 1;
    if (preferences != nullptr)
        block_.sessionKind = preferences->data.sessionKind;
    // An empty participant list: its live and total counts.
    if (participants_ == nullptr)
        participants_ = NewHandle(4);
}

void GameServer::SetGameKind(int kind) { block_.gameKind = kind; }

Handle GameServer::PairingResult(Handle pairings, int index) {
    uint32_t id = 0;
    std::memcpy(&id, static_cast<uint8_t*>(pairings) + 2 + index * kPairingSize + kPairingResultOffset,
                sizeof id);
    return HandleFromId(id);
}

bool GameServer::WriteGameBlock(DataFile& file) {
    auto writeListWithResults = [&file](Handle list) {
        if (!file.WriteHandle(list))
            return false;
        if (list == nullptr)
            return true;
        int16_t count = 0;
        std::memcpy(&count, list, sizeof count);
        for (int i = 0; i < count; ++i)
            if (!file.WriteHandle(PairingResult(list, i)))
                return false;
        return true;
    };
    return file.WriteExact(&block_, int32_t(sizeof block_)) == 0 && writeListWithResults(pairings_) &&
           file.WriteHandle(participants_) && file.WriteHandle(standings_) &&
           file.WriteHandle(qualifiers_) && writeListWithResults(mainPairings_);
}

std::unique_ptr<OrganizerLoad> GameServer::ReadGameBlock(ByteReader& in) const {
    auto load = std::make_unique<OrganizerLoad>();
    if (!in.ReadRecord(load->block) || !BlockFits(load->block))
        return nullptr;
    const int kind = load->block.gameKind;
    const bool sound = ReadPairingsWithResults(in, kind, load->pairings, load->pairingResults) &&
                       TakeHandle(in, load->participants) && ParticipantsFit(load->participants) &&
                       TakeHandle(in, load->standings) &&
                       ListFits(load->standings, 2, kStandingsEntrySize) &&
                       TakeHandle(in, load->qualifiers) && ListFits(load->qualifiers, 2, 2) &&
                       ReadPairingsWithResults(in, kind, load->mainPairings, load->mainResults);
    return sound ? std::move(load) : nullptr;
}

bool GameServer::PrepareLoad(OrganizerLoad& load) const {
    bool ok = true;
    load.pairingsHandle = CopyToHandle(load.pairings, ok);
    load.participantsHandle = CopyToHandle(load.participants, ok);
    load.standingsHandle = CopyToHandle(load.standings, ok);
    load.qualifiersHandle = CopyToHandle(load.qualifiers, ok);
    load.mainPairingsHandle = CopyToHandle(load.mainPairings, ok);
    for (const StoredBytes& result : load.pairingResults)
        load.pairingResultHandles.push_back(CopyToHandle(result, ok));
    for (const StoredBytes& result : load.mainResults)
        load.mainResultHandles.push_back(CopyToHandle(result, ok));
    if (!ok) {
        load.Release();
        return false;
    }
    // The entries name their result records by the ids of the new handles.
    for (size_t i = 0; i < load.pairingResultHandles.size(); ++i)
        SetResultId(load.pairingsHandle, int(i), load.pairingResultHandles[i]);
    for (size_t i = 0; i < load.mainResultHandles.size(); ++i)
        SetResultId(load.mainPairingsHandle, int(i), load.mainResultHandles[i]);
    return true;
}

void GameServer::CommitLoad(OrganizerLoad& load) {
    FreeListWithResults(pairings_);
    FreeListWithResults(mainPairings_);
    FreeHandle(participants_);
    FreeHandle(standings_);
    FreeHandle(qualifiers_);
    block_ = load.block;
    pairings_ = load.pairingsHandle;
    participants_ = load.participantsHandle;
    standings_ = load.standingsHandle;
    qualifiers_ = load.qualifiersHandle;
    mainPairings_ = load.mainPairingsHandle;
    // The handles belong to the organizer now.
    load.pairingsHandle = load.participantsHandle = load.standingsHandle = nullptr;
    load.qualifiersHandle = load.mainPairingsHandle = nullptr;
    load.pairingResultHandles.clear();
    load.mainResultHandles.clear();
}

bool TournamentServer::IsPairingLimitReached(const void* scoreList) const {
    return block_.gamesPerPairing > 0 && ScoreCount(scoreList) >= block_.gamesPerPairing;
}

bool TournamentServer::IsSeriesEndReached(const void* scoreList, int gameNumber) const {
    if (gameNumber == 0)
        return IsPairingLimitReached(scoreList);
    if ((gameNumber != 1 && gameNumber != 2) || block_.sessionKind != 1 || scoreList == nullptr)
        return false;
    int32_t rule = 0, games = 0, points = 0;
    if (gameNumber == 1 && doko_ != nullptr) {
        rule = doko_->seriesEndRule;
        games = doko_->seriesGames;
        points = doko_->seriesPoints;
    } else if (gameNumber == 2 && schaf_ != nullptr) {
        rule = schaf_->seriesEndRule;
        games = schaf_->seriesGames;
        points = schaf_->seriesPoints;
    }
    const ScoreListHead& head = ScoreHead(scoreList);
    if (rule == 4) {
        for (int32_t total : head.totals)
            if (total >= points)
                return true;
        return false;
    }
    return rule == 8 && head.count >= games;
}

TournamentServer* CreateGameServer(GameSession* mainGame, Preferences* preferences, DokoSettings* doko,
                                   SchafSettings* schaf) {
    auto* server = new TournamentServer;
    server->BindRules(doko, schaf);
    server->Init(mainGame, preferences);
    server->SetGameKind(1);
    gGameServer = server;
    return server;
}

void SortScoresDescending(int32_t* values, int16_t* indices, int count) {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (values[j] > values[i]) {
                std::swap(values[i], values[j]);
                std::swap(indices[i], indices[j]);
            }
        }
    }
}
