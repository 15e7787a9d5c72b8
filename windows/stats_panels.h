#pragma once
// The summary of games played: the user's long-term counters from the game's
// rules record and the play rating (100 for an average player). The panel
// fills the items of its dialog, computes the rating at most once per opening
// and after each clearing, and clears the counters after a question.

#include <cstdint>

#include "views/pane.h"

struct DokoSettings;
struct PreferencesImage;
struct SchafSettings;

// The play ratings. A ratio whose expected value is 0 counts as met (1), and
// a result that is not a finite number of sensible size is kept in range, so
// any record gives a rating that can be shown.
float DokoPlayRating(const DokoSettings& record);
float SchafPlayRating(const SchafSettings& record);
// The Skat rating reads the Skat statistics of the preferences.
float SkatPlayRating(const PreferencesImage& record);
// The rating as the dialog shows it: truncated towards zero.
int32_t ShownRating(float rating);

class StatsPanel : public Pane {
public:
    virtual void InitStats(GameSession* owner, void* record, WindowRef window);
    virtual float ComputeRating();
    void Paint(const Rect& rect) override;
    void OnCommand(int code) override;
    void OnKey(int character) override;

    bool RatingStale() const { return stale_ != 0; }

protected:
    virtual float Rate() { return 100.0f; }
    virtual void FillItems() {}
    virtual void ClearStatistics() {}

    void* record_ = nullptr;
    float rating_ = 100.0f;
    uint8_t stale_ = 1;
};

class DokoStatsPanel : public StatsPanel {
protected:
    float Rate() override;
    void FillItems() override;
    void ClearStatistics() override;
    DokoSettings* Settings() const { return static_cast<DokoSettings*>(record_); }
};

class SchafStatsPanel : public StatsPanel {
protected:
    float Rate() override;
    void FillItems() override;
    void ClearStatistics() override;
    SchafSettings* Settings() const { return static_cast<SchafSettings*>(record_); }
};

// The Skat statistics live in the preferences, which the panel gets as its record.
class SkatStatsPanel : public StatsPanel {
protected:
    float Rate() override;
    void FillItems() override;
    void ClearStatistics() override;
    Preferences* Record() const { return static_cast<Preferences*>(record_); }
};
