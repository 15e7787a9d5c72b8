#pragma once
// What the pub's views ask of the dialogs: the entry, the restaurant, the
// note, the cemetery, the rules. The Windows program puts its dialogs in
// place at start-up; without them every answer is "nothing happened", and
// tests put a scripted one.

#include "toolbox/scoped_seam.h"

class TableView;

class PubServices {
public:
    virtual ~PubServices() = default;
    // 1 entered, 0 turned back, -1 thrown out.
    virtual int ShowEntry(int /*roomLevel*/, TableView* /*table*/) { return 0; }
    virtual bool ShowRestaurant() { return true; }
    virtual void ShowNote(int /*roomLevel*/, bool /*hungry*/) {}
    virtual void ShowCemetery(int /*roomLevel*/, int /*reason*/) {}
    virtual void ShowSettings(int /*game*/, int /*roomLevel*/) {}
    virtual void CloseBeginnerNotes() {}
};

PubServices& CurrentPubServices();
PubServices* SetPubServices(PubServices* services);  // null restores the empty ones

using ScopedPubServices = ScopedSeam<PubServices, SetPubServices>;
