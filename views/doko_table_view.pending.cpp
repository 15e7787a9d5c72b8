// The parts of the Doppelkopf table that are not built yet: the questions of
// the later reservation rounds (required solo, solo, the card-exchange offers
// and the human's game choice) with their buttons and voices, the exchange
// places, the announcements shown and voiced, the suggestion, the declared
// game's voice, the game line, the bubble's seat information, the result
// board and the end of a series. Each does nothing, or answers what
// "nothing there" means, so the table deals, plays and scores without them:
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

void DokoTableView::VoiceAnnouncements(int) {}
void DokoTableView::ShowAnnouncements(int, int, int) {}
void DokoTableView::ShowNewAnnouncements() {}
bool DokoTableView::PollAnnouncements() { return false; }
void DokoTableView::Announce(int) {}
void DokoTableView::AnnounceNextLevel(int) {}
void DokoTableView::ShowDeclarer() {}
void DokoTableView::ShowSuggestion() { TableView::ShowSuggestion(); }

void DokoTableView::DrawBockNote() {}
void DokoTableView::DrawGameInfo(int, int) {}
Rect DokoTableView::DrawBubble() { return TableView::DrawBubble(); }
void DokoTableView::DrawTableExtras() {}
void DokoTableView::DrawTablePicture(const Rect& rect) { FourPlayerTableView::DrawTablePicture(rect); }
void DokoTableView::EndSeries() {}
