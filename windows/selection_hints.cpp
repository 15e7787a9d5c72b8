/*
 * Shows, for a player and a trick picked in two combo boxes, the card played there and the
 * recorded reason for it. A new player refills the trick list from the engine's block, and then,
 * as after a new trick, the entry is decoded from that seat's history into a card number and a
 * text. The panel keeps just this result, and painting reads it later. InitHints has to run first,
 * because it sets the window and the picture's place that the other methods use.
 */
#include "windows/selection_hints.h"

#include "doko/doko_session.h"
#include "engine/cards.h"
#include "records/preferences.h"
#include "toolbox/string_lists.h"

// The trick leads through trickIndex to an entry, so the entries need not lie in trick order. Each
// failed test gives the default hint, card 0 and reason -1.
CardHint DecodeHint(const HistoryBlock* history, int trick) {
    if (history == nullptr || trick < 1 || trick > kHandPlaces)
        return {};
    const int count = history->count;
    if (count < trick || count > kHistoryEntries)
        return {};
    const int index = history->trickIndex[trick - 1];
    if (index < 0 || index >= count)
        return {};
    // The card sits in bits 1 to 6: a stored 43 shifts down to 21, and bit 0 is dropped.
    const int card = (history->entries[index][0] >> 1) & 0x3F;
    if (!IsCard(card))
        return {};
    return CardHint{MapCardRankOrder(card), history->entries[index][1]};
}

int TricksPlayedBy(const EngineBlock& block, int seat, int limit) {
    if (!IsSeat(seat))
        return 0;
    const int last = limit < kTrickCount ? limit : kTrickCount;
    int k = 0;
    // The bound is tested before the array is read. Cards in the first four tricks and none in the
    // fifth give 4.
    while (k < last && block.tricks[k].cards[seat] != 0)
        ++k;
    return k;
}

void SelectionHintsPanel::InitHints(GameSession* owner, Preferences* preferences, void* settings,
                                    WindowRef dialog) {
    Init(owner, preferences, dialog, nullptr);
    settings_ = settings;
    playerItem_ = kHintPlayerItem;
    trickItem_ = kHintTrickItem;
    DrawingPort& port = Port();
    port.ResetCombo(window_, playerItem_);
    for (int player = 0; player < 4; ++player)
        port.AddComboEntry(window_, playerItem_, preferences_ != nullptr ? preferences_->data.playerNames[player]
                                                                         : "");
    port.SelectComboEntry(window_, playerItem_, 1);
    pictureRect_ = port.ItemRect(window_, kHintCardItem);
    FillTrickList();
    // Filling the list only selects a trick; this call loads its hint for the first painting.
    OnCommand(trickItem_);
}

void SelectionHintsPanel::FillTrickList() {
    DrawingPort& port = Port();
    const int player = port.ComboSelection(window_, playerItem_) - 1;
    // Has to be read before the reset below empties the list.
    const int remembered = port.ComboSelection(window_, trickItem_);
    port.ResetCombo(window_, trickItem_);
    auto* session = dynamic_cast<DokoSession*>(owner_);
    if (session == nullptr || !session->HasPlayer())
        return;
    const DokoStrategy1& engine = session->Player();
    // Every trick the player has a card in but the hand's last: its card is
    // the only one left, no choice to explain.
    const int tricks = TricksPlayedBy(engine.Block(), player, engine.CardsPerHand() - 1);
    for (int k = 1; k <= tricks; ++k)
        port.AddComboEntry(window_, trickItem_, std::to_string(k));
    if (tricks == 0)
        return;
    // The trick chosen before when the player has one there, else the player's last.
    port.SelectComboEntry(window_, trickItem_, remembered <= tricks ? remembered : tricks);
}

// Without a session, a seat or a valid entry the default hint replaces the old one, so no stale
// card or text stays.
void SelectionHintsPanel::ShowHint() {
    DrawingPort& port = Port();
    const int player = port.ComboSelection(window_, playerItem_) - 1;
    const int trick = port.ComboSelection(window_, trickItem_);
    auto* session = dynamic_cast<DokoSession*>(owner_);
    CardHint hint;
    if (session != nullptr && session->HasPlayer() && IsSeat(player))
        hint = DecodeHint(session->Player().History(player), trick);
    hintedCard_ = int16_t(hint.card);
    hintText_ = hint.reason >= 0 ? IndString(kChoiceReasonList, hint.reason) : std::string();
    port.SetItemText(window_, kHintTextItem, hintText_);
    port.RedrawItem(window_, kHintCardItem);
}

void SelectionHintsPanel::OnCommand(int id) {
    if (id == playerItem_) {
        FillTrickList();
        ShowHint();
    } else if (id == trickItem_) {
        ShowHint();
    }
}

void SelectionHintsPanel::OnKey(int character) {
    if (character == 3 || character == 13)
        OnCommand(200);
}

void SelectionHintsPanel::DrawHintCard(const Rect& rect) {
    Rect frame{};
    if (preferences_ != nullptr)
        preferences_->GetCardFrame(&frame);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    // Centres the card vertically: a height of 120 in a rectangle from 10 to 170 starts at 30.
    const int top = rect.top + ((rect.bottom - rect.top) - h) / 2;
    DrawCardAt(hintedCard_, Rect{rect.left, top, rect.left + w, top + h});
}

void SelectionHintsPanel::Paint(const Rect&) { DrawHintCard(pictureRect_); }
