#pragma once
// The organizer's link to remote participants: send, fetch and deliver
// operations. The base answers -1 (no link) to everything; the organizer
// holds a NullLink, which answers success and sends nothing.

#include <cstdint>

#include "toolbox/root_object.h"

class RemoteLink : public RootObject {
public:
    virtual int32_t SendStartHand(int32_t, int32_t) { return -1; }
    virtual int32_t SendLeaveTable(int32_t) { return -1; }
    virtual int32_t SendBid(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t LogOn(int32_t, int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t SendDeclaration(int32_t, int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t SendCard(int32_t, int32_t) { return -1; }
    virtual int32_t SendConfirm(int32_t) { return -1; }
    virtual int32_t SendReady(int32_t) { return -1; }
    virtual int32_t SendRequest(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t Fetch(int32_t, int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t DeliverDeal(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                int32_t, int32_t, int32_t, int32_t) {
        return -1;
    }
    virtual int32_t DeliverSeatState(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t DeliverLeave(int32_t, int32_t) { return -1; }
    virtual int32_t DeliverGameResult(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                      int32_t, int32_t) {
        return -1;
    }
    virtual int32_t DeliverRefresh(int32_t) { return -1; }
    virtual int32_t DeliverLeadingSeat(int32_t, int32_t) { return -1; }
    virtual int32_t DeliverBid(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t DeliverDeclaration(int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t DeliverCardPlayed(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t DeliverMessage(int32_t, int32_t, int32_t) { return -1; }
    virtual int32_t DeliverContinue(int32_t) { return -1; }
};

// Link state; only ever cleared in this system.
extern uint8_t gLinkClient;
extern uint8_t gLinkConnected;
