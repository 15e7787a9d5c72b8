#pragma once
// Books the user's pairing as if its table had played the games of a score
// list (the user's values first), then asks for the next pairing as the
// table window does: the days that are over change and the next table opens.

#include <cstring>
#include <vector>

#include "doko/doko_session.h"
#include "organizer/tournament_server.h"
#include "toolbox/handles.h"

inline bool BookUsersPairing(TournamentServer& server, std::vector<uint8_t> list) {
    const int own = server.OwnParticipant();
    const int index = server.FindTableOfParticipant(own);
    if (index < 0)
        return false;
    ServerTable& table = *server.Tables()[size_t(index)];
    TurnScoreList(list, (4 - server.SeatOfParticipant(own)) % 4);
    Handle handle = NewHandle(int32_t(list.size()));
    if (handle == nullptr)
        return false;
    std::memcpy(handle, list.data(), list.size());
    table.game->SetScoreList(handle);
    server.StoreTableResult(table);
    server.HandleRequest(own, 3, 1);
    return true;
}
