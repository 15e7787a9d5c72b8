#pragma once
// The hunger-and-thirst meter of the pub: the player's liquid (ml) and food
// (kcal) reserves, which fall with the time played and rise with what the
// restaurant sells. The reserves live in the preferences; the meter keeps
// them as reals between updates, tells the player when one runs low and
// ends the story in the cemetery when one runs out. Its two bars are drawn
// in the tubes of the meter's picture.

#include <cstdint>

#include "toolbox/drawing_port.h"
#include "toolbox/root_object.h"
#include "views/table_view.h"

class Preferences;

inline constexpr double kMaxLiquid = 3000;  // ml
inline constexpr double kMaxFood = 6000;    // kcal
inline constexpr uint32_t kMeterUpdateTicks = 2400;
inline constexpr uint32_t kDayWithAnimations = 2160000;  // ten hours of ticks
inline constexpr uint32_t kDayWithoutAnimations = 1512000;  // seven hours
inline constexpr int kMeterPicture = 1405;
inline constexpr int kNominalMeterHeight = 120;  // the shipped picture's, when it is missing
inline constexpr int kCemeteryReasonThrownOut = 1;
inline constexpr int kCemeteryReasonStarved = 2;

class HungerThirstMeter final : public RootObject, public TableMeter {
public:
    HungerThirstMeter() = default;
    ~HungerThirstMeter() override;  // releases the picture
    HungerThirstMeter(const HungerThirstMeter&) = delete;
    HungerThirstMeter& operator=(const HungerThirstMeter&) = delete;

    void Init(Preferences* preferences, WindowRef window);
    // A new story: a random capital, reserves and daily needs.
    static void RandomizeStart(Preferences& preferences);
    // A story to start: none was started yet (no daily needs), or the last
    // one ended (a reserve ran out, or the money).
    static bool NeedsNewStory(const Preferences& preferences);
    // Takes price / 10 whole units off the capital and adds the liquid and
    // the food, each up to its maximum; false (nothing changes) when the
    // capital cannot pay.
    bool Buy(int price, int liquid, int food);
    // The time played since the last update eats the reserves. Inside a
    // wait, and while its own note or cemetery is up, it does nothing: the
    // next tick outside does it, and a tick counter that went backwards
    // counts as no time passed.
    void Update(uint32_t now, bool& changed, int roomLevel);
    // The picture with its bottom-right corner on the rectangle's, the bars in its tubes.
    void Draw(const Rect& rect) override;
    void EraseMeter(const Rect& rect);

    // ---- TableMeter ----
    bool Update(uint32_t now, int roomLevel) override {
        bool changed = false;
        Update(now, changed, roomLevel);
        return changed;
    }
    bool Collapsed() override { return deadShown_; }

    double Liquid() const { return liquid_; }
    double Food() const { return food_; }
    bool Dead() const { return dead_; }
    bool DeadShown() const { return deadShown_; }
    // The tube height the bars share: the picture's height less 14.
    int BarRange() const;
    int LiquidBarHeight() const;
    int FoodBarHeight() const;

private:
    Rect PictureRect(const Rect& rect) const;
    void DrawBar(int left, int bottom, int height, int range, bool liquid);
    void StoreReserves();

    Preferences* preferences_ = nullptr;
    WindowRef window_ = nullptr;
    PictureHandle picture_ = nullptr;
    double liquid_ = 0;
    double food_ = 0;
    uint32_t lastTick_ = 0;
    bool started_ = false;
    int16_t noteLevel_ = -1;
    bool noteShowing_ = false;
    bool dead_ = false;
    bool deadShown_ = false;
    bool inDialog_ = false;
};

// The meter of the running story, null outside story mode.
extern HungerThirstMeter* gHungerThirstMeter;
