// The parts of the Doppelkopf table that are not built yet: the questions of
// the later reservation rounds (required solo, solo, the card-exchange offers
// and the human's game choice) with their buttons and voices, and the
// exchange places. Each does nothing, or answers what "nothing there" means,
// so the table deals, plays and scores without them:
// a later round shows only its Continue, which goes on as if the human said
// no, and the game choice only Ready, which plays the normal game.

#include "engine/cards.h"
#include "views/doko_table_view.h"
#include "views/table_items.h"

void DokoTableView::UpdateSuitButtons(int) {}
void DokoTableView::RunSecondBids(bool) {}
void DokoTableView::FinishSecondBids() {}
void DokoTableView::ShowSoloQuestion() {}
void DokoTableView::ShowSecondBidButtons() {
    HideActionButtons(false);
    EnableItem(kItemContinueLater, true);
    ShowItem(kItemContinueLater);
}
void DokoTableView::DrawRequiredSoloQuestion() {}
void DokoTableView::RunSoloBids(bool) {}
void DokoTableView::FinishSoloBids() {}
void DokoTableView::ShowSoloButtons() { ShowSecondBidButtons(); }
void DokoTableView::DrawSoloQuestion() {}
void DokoTableView::FillGameCombo(bool) {}
void DokoTableView::DrawGameQuestion() {}
void DokoTableView::RunExchangeOffers(bool) {}
void DokoTableView::FinishExchangeOffers() {}
void DokoTableView::ShowExchangeButtons() { ShowSecondBidButtons(); }
void DokoTableView::DrawPickUpQuestion() {}
void DokoTableView::VoiceSecondRound(int) {}
void DokoTableView::VoiceSolo(int) {}
void DokoTableView::ShowGameChoice(bool) {
    HideActionButtons(false);
    EnableItem(kItemReady, true);
    ShowItem(kItemReady);
}
bool DokoTableView::ReadGameCombo(int& trumpSuit, int32_t& kind) {
    trumpSuit = kDiamonds;
    kind = kNormalGame;
    return true;
}
void DokoTableView::DrawExtraInfo() {}
