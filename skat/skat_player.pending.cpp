// Rules of the declarer's chains that the defenders' chains call too; they
// are built with the declarer's chains and play nothing until then.

#include "skat/skat_player.h"

bool SkatStrategy3::DecideTrumpPlay(int, int& out, bool& control) {
    out = TrumpsOut();
    control = ExpectTrumpControl();
    return false;
}
// Ramsch answers a jack lead with a jack: the common trump choice stands in.
bool SkatStrategy3::PlayLowestJack(int s) { return PlayCardOfGroup(s, kTrumpGroup); }
bool SkatStrategy3::LeadAceTenBeforeDeclarer(int) { return false; }
bool SkatStrategy3::DiscardByProbabilitySkat(int, bool) { return false; }
bool SkatStrategy3::RuffWithFewTrumps(int, int, bool) { return false; }
bool SkatStrategy3::RuffOrOvertrump(int, int, bool) { return false; }
bool SkatStrategy3::TakeTrickIfWorthIt(int, int, bool) { return false; }
bool SkatStrategy3::DiscardWithoutTrumps(int) { return false; }
bool SkatStrategy3::DiscardSingletonTen(int) { return false; }
