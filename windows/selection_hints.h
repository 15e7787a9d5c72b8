#pragma once
// The card selection hints: for a chosen player and trick, the card that
// player played there and the reason the strategy recorded for it (the
// user's own cards carry the reason of the human's card).

#include <string>

#include "engine/engine_state.h"
#include "views/pane.h"

// A decoded entry of a seat's choice history: the card in picture order (0
// for none) and the reason code (-1 for none).
struct CardHint {
    int card = 0;
    int reason = -1;
};
// The entry of trick k (from 1). A history read from a game file may be
// damaged: an entry is read only when its trick, its index and the count all
// lie within the block.
CardHint DecodeHint(const HistoryBlock* history, int trick);

// How many tricks from the first the seat has a card in, up to the limit.
int TricksPlayedBy(const EngineBlock& block, int seat, int limit);

inline constexpr int kHintPlayerItem = 201;
inline constexpr int kHintTrickItem = 203;
inline constexpr int kHintTextItem = 204;
inline constexpr int kHintCardItem = 205;

class SelectionHintsPanel : public Pane {
public:
    virtual void InitHints(GameSession* owner, Preferences* preferences, void* settings, WindowRef dialog);
    virtual void FillTrickList();
    virtual void DrawHintCard(const Rect& rect);
    void Paint(const Rect& rect) override;
    void OnCommand(int id) override;
    void OnKey(int character) override;
    void OnClick(int, int, bool) override {}

    int HintedCard() const { return hintedCard_; }
    const std::string& HintText() const { return hintText_; }

protected:
    void ShowHint();

    void* settings_ = nullptr;
    int32_t playerItem_ = kHintPlayerItem;
    int32_t trickItem_ = kHintTrickItem;
    int16_t hintedCard_ = 0;
    Rect pictureRect_{};
    std::string hintText_;
};
