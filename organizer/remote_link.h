#pragma once
// The organizer's link to remote participants: send, fetch and deliver
// operations. The base answers -1 (no link) to everything; the organizer
// holds a NullLink, which answers success and sends nothing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/organizer_access.h"  // gLinkClient, gLinkConnected
#include "toolbox/root_object.h"

class RemoteLink : public RootObject {
public:
    // ---- What a client sends to its organizer ----
    virtual int32_t SendEndHand(int32_t /*participant*/, int32_t /*flag*/) { return -1; }
    virtual int32_t SendLeaveTable(int32_t /*participant*/) { return -1; }
    virtual int32_t SendBid(int32_t /*participant*/, int32_t /*seat*/, int32_t /*code*/) { return -1; }
    // Logs the player on: the organizer's answer (0 accepted, else a log-on
    // message) and the participant number it gives.
    virtual int32_t LogOn(int32_t& /*result*/, int32_t& /*participant*/, const std::string& /*playerName*/) {
        return -1;
    }
    virtual int32_t SendDeclaration(int32_t /*participant*/, int32_t /*game*/, int32_t /*card1*/,
                                    int32_t /*card2*/) {
        return -1;
    }
    virtual int32_t SendCard(int32_t /*participant*/, int32_t /*card*/) { return -1; }
    virtual int32_t SendConfirm(int32_t /*participant*/) { return -1; }
    virtual int32_t SendReady(int32_t /*participant*/) { return -1; }
    virtual int32_t SendRequest(int32_t /*participant*/, int32_t /*request*/, int32_t /*data*/) { return -1; }
    // A copy of one of the organizer's records (kinds 1 to 6) into record.
    virtual int32_t Fetch(int32_t /*participant*/, int32_t /*kind*/, int32_t /*argument*/,
                          std::vector<uint8_t>& /*record*/) {
        return -1;
    }

    // ---- What an organizer delivers to a participant's address ----
    // hands: the places of every seat, the receiver's first; flags: the
    // dealer (bits 0-3), first hand (32), qualification round (64), the only
    // live seat (128).
    virtual int32_t DeliverDeal(int32_t /*address*/, std::span<const uint8_t> /*hands*/,
                                std::span<const uint8_t> /*skat*/, int32_t /*flags*/,
                                std::span<const std::string> /*names*/, int32_t /*gameDay*/,
                                int32_t /*gamesPlayed*/) {
        return -1;
    }
    virtual int32_t DeliverSeatState(int32_t /*address*/, int32_t /*seat*/, int32_t /*flag*/) { return -1; }
    virtual int32_t DeliverLeave(int32_t /*address*/, int32_t /*seat*/) { return -1; }
    virtual int32_t DeliverGameResult(int32_t /*address*/, std::span<const int32_t> /*values*/) { return -1; }
    virtual int32_t DeliverRefresh(int32_t /*address*/) { return -1; }
    virtual int32_t DeliverLeadingSeat(int32_t /*address*/, int32_t /*seat*/) { return -1; }
    virtual int32_t DeliverBid(int32_t /*address*/, int32_t /*seat*/, int32_t /*value*/) { return -1; }
    virtual int32_t DeliverDeclaration(int32_t /*address*/, int32_t /*game*/, int32_t /*card1*/, int32_t /*card2*/,
                                       int32_t /*declarer*/) {
        return -1;
    }
    virtual int32_t DeliverCardPlayed(int32_t /*address*/, int32_t /*seat*/, int32_t /*card*/) { return -1; }
    virtual int32_t DeliverMessage(int32_t /*address*/, int32_t /*type*/, int32_t /*data*/) { return -1; }
    virtual int32_t DeliverContinue(int32_t /*address*/) { return -1; }
};

// Out-arguments of a log-on start as a refusal: a link that does not answer leaves no participant.
inline constexpr int32_t kLogOnRefused = 7;

