/*
 * Drains the player's two reserves with elapsed ticks, refills them on a purchase and draws them
 * as coloured bars. Init copies the reserves out of the preferences into reals; from then on the
 * reals lead, and StoreReserves writes them back after each change. Update measures from
 * lastTick_, compares the bar heights before and after, and raises the note or the cemetery from
 * that. The flags inDialog_, noteShowing_ and dead_ keep those dialogs from being raised again by
 * a nested call.
 */
#include "views/hunger_thirst_meter.h"

#include <algorithm>

#include "records/preferences.h"
#include "toolbox/random.h"
#include "toolbox/waits.h"
#include "views/pub_services.h"
#include "views/pub_tables.h"
#include "views/table_services.h"

HungerThirstMeter* gHungerThirstMeter = nullptr;

namespace {

// A reserve counts as used up from 0.7 downwards, where the stored whole number is already 0.
constexpr double kDeadBelow = 0.7;
constexpr int kLowBar = 5;

struct Colour {
    int red, green, blue;
};
constexpr Colour kGreen{0, 250, 0};
constexpr Colour kBlue{0, 0, 250};
constexpr Colour kYellow{252, 194, 14};
constexpr Colour kRed{252, 0, 0};

// The clamp comes first because converting a real outside the range of int16_t is undefined in
// C++.
int16_t Truncated(double value) { return int16_t(std::clamp(value, -32768.0, 32767.0)); }

}  // namespace

HungerThirstMeter::~HungerThirstMeter() {
    CurrentDrawingPort().ReleasePicture(picture_);
    // Cleared only if it still points here; another meter may have taken its place.
    if (gHungerThirstMeter == this)
        gHungerThirstMeter = nullptr;
}

void HungerThirstMeter::Init(Preferences* preferences, WindowRef window) {
    InitObject();
    preferences_ = preferences;
    window_ = window;
    // A damaged profile may hold anything: the reserves stay within their tubes.
    liquid_ = std::clamp(double(preferences->data.liquidReserve), 0.0, kMaxLiquid);
    food_ = std::clamp(double(preferences->data.foodReserve), 0.0, kMaxFood);
    lastTick_ = 0;
    // The first Update after this only takes the tick as its starting point, so time before the
    // meter existed costs nothing.
    started_ = false;
    noteLevel_ = -1;
    noteShowing_ = dead_ = deadShown_ = inDialog_ = false;
    DrawingPort& port = CurrentDrawingPort();
    port.ReleasePicture(picture_);
    picture_ = port.LoadPicture(kMeterPicture);
}

// Writes the preferences only. A meter already initialised keeps its own reals and would store
// them over these values, so Init has to follow.
void HungerThirstMeter::RandomizeStart(Preferences& preferences) {
    PreferencesImage& d = preferences.data;
    d.capitalUnits = 300 + Random() % 200;
    d.capitalTenths = 1;
    d.liquidReserve = int16_t(200 + Random() % 100);
    d.foodReserve = int16_t(2000 + Random() % 600);
    d.dailyLiquid = int16_t(2000 + Random() % 600);
    d.dailyFood = int16_t(2000 + Random() % 1000);
}

// One empty reserve is enough to end a story, but both daily needs must be missing for it to count
// as not started. A capital of exactly zero does not end it.
bool HungerThirstMeter::NeedsNewStory(const Preferences& preferences) {
    const PreferencesImage& d = preferences.data;
    return (d.dailyLiquid <= 0 && d.dailyFood <= 0) || d.liquidReserve <= 0 || d.foodReserve <= 0 ||
           CapitalTenths(preferences) < 0;
}

bool HungerThirstMeter::Buy(int price, int liquid, int food) {
    if (preferences_ == nullptr || price < 0)
        return false;
    // Whole units only: the tenths of the price are not charged.
    const int64_t cost = int64_t(price / 10) * 10;
    // A price of 455 costs 450 tenths: a capital of 450 tenths pays and is left with 0, one of 449
    // is refused.
    if (CapitalTenths(*preferences_) - cost < 0)
        return false;
    preferences_->SubtractMoney(int32_t(cost));
    // A negative amount counts as 0, so a purchase can never lower a reserve; anything above the
    // maximum is lost.
    liquid_ = std::min(liquid_ + std::max(liquid, 0), kMaxLiquid);
    food_ = std::min(food_ + std::max(food, 0), kMaxFood);
    StoreReserves();
    return true;
}

// The stored numbers lose their fraction while the reals keep it, so small losses add up correctly
// from one update to the next.
void HungerThirstMeter::StoreReserves() {
    preferences_->data.liquidReserve = Truncated(liquid_);
    preferences_->data.foodReserve = Truncated(food_);
}

// Without a usable picture the nominal height gives 120 - 14 = 106. The result is never negative.
int HungerThirstMeter::BarRange() const {
    const Rect frame = CurrentDrawingPort().PictureFrame(picture_);
    const int height = picture_ != nullptr && frame.bottom > frame.top ? frame.bottom - frame.top : kNominalMeterHeight;
    return std::max(height - 14, 0);
}

// With a range of 106, 1500 of 3000 ml gives a bar of 53; fractions of a pixel are cut off.
int HungerThirstMeter::LiquidBarHeight() const { return int(BarRange() * liquid_ / kMaxLiquid); }
int HungerThirstMeter::FoodBarHeight() const { return int(BarRange() * food_ / kMaxFood); }

void HungerThirstMeter::Update(uint32_t now, bool& changed, int roomLevel) {
    changed = false;
    if (preferences_ == nullptr || inDialog_ || WaitInProgress())
        return;
    if (!started_) {
        started_ = true;
        lastTick_ = now;
        return;
    }
    if (now < lastTick_) {
        lastTick_ = now;  // the counter went back: no time passed
        return;
    }
    const uint32_t elapsed = now - lastTick_;
    // lastTick_ stays as it is here, so short intervals add up until 2400 ticks are reached.
    if (elapsed < kMeterUpdateTicks)
        return;
    // The daily need is spread over a day of this many ticks: with animations on, a need of 2160
    // ml loses 2160 * 2400 / 2160000 = 2.4 ml in 2400 ticks.
    const double day = preferences_->data.animationsOn ? kDayWithAnimations : kDayWithoutAnimations;
    const int liquidBefore = LiquidBarHeight();
    const int foodBefore = FoodBarHeight();
    liquid_ = std::max(liquid_ - std::max<int>(preferences_->data.dailyLiquid, 0) * double(elapsed) / day, 0.0);
    food_ = std::max(food_ - std::max<int>(preferences_->data.dailyFood, 0) * double(elapsed) / day, 0.0);
    StoreReserves();
    const int liquidBar = LiquidBarHeight();
    const int foodBar = FoodBarHeight();
    changed = liquidBar != liquidBefore || foodBar != foodBefore;
    lastTick_ = now;

    // Requires a visible change, so a low bar standing still does not bring the note back at each
    // update.
    if (changed && (liquidBar <= kLowBar || foodBar <= kLowBar)) {
        if (roomLevel != noteLevel_) {
            noteLevel_ = int16_t(roomLevel);
            noteShowing_ = false;
        }
        // At every drop of a low bar, one note at a time.
        if (!dead_ && !noteShowing_) {
            noteShowing_ = true;
            // If Update is called while the note is open, it returns at its first check. The flag
            // must be reset afterwards or the reserves would stop falling.
            inDialog_ = true;
            // When both bars are low, the food wins and the note is the one for hunger.
            CurrentPubServices().ShowNote(roomLevel, foodBar <= kLowBar);
            inDialog_ = false;
            noteShowing_ = false;
        }
    }
    // Tested apart from the bar change, since a reserve can pass the limit without its bar moving.
    // dead_ is set before the dialog so the cemetery comes up once; deadShown_, which Collapsed
    // reports, follows only after it closes.
    if ((food_ <= kDeadBelow || liquid_ <= kDeadBelow) && !dead_) {
        dead_ = true;
        TableServices& services = CurrentTableServices();
        services.StopAllMovies();
        services.CloseSideWindows();
        inDialog_ = true;
        CurrentPubServices().ShowCemetery(roomLevel, kCemeteryReasonStarved);
        inDialog_ = false;
        deadShown_ = true;
    }
}

Rect HungerThirstMeter::PictureRect(const Rect& rect) const {
    const Rect frame = CurrentDrawingPort().PictureFrame(picture_);
    return Rect{rect.right - (frame.right - frame.left), rect.bottom - (frame.bottom - frame.top), rect.right,
                rect.bottom};
}

void HungerThirstMeter::DrawBar(int left, int bottom, int height, int range, bool liquid) {
    DrawingPort& port = CurrentDrawingPort();
    // With a range of 106 the limits are 13 and 26: heights below 13 are red, 13 to 25 yellow, and
    // from 26 the bar has its own colour.
    const Colour colour = height < range / 8 ? kRed : height < range / 4 ? kYellow : liquid ? kBlue : kGreen;
    port.SetForeColor(colour.red, colour.green, colour.blue);
    for (int x = left; x <= left + 4; ++x) {
        port.MoveTo(x, bottom);
        port.LineTo(x, bottom - height);
    }
}

void HungerThirstMeter::Draw(const Rect& rect) {
    if (picture_ == nullptr)
        return;
    KeepPort keep;
    DrawingPort& port = CurrentDrawingPort();
    port.SetPort(window_);
    const Rect r = PictureRect(rect);
    port.DrawPicture(picture_, r);
    const uint32_t before = port.ForeColor();
    const int range = BarRange();
    DrawBar(r.left + 6, r.bottom - 7, FoodBarHeight(), range, false);
    DrawBar(r.left + 14, r.bottom - 7, LiquidBarHeight(), range, true);
    // The saved colour is one number with red in the lowest byte, then green, then blue: 0x0EC2FC
    // is split into 252, 194, 14.
    port.SetForeColor(int(before & 0xFF), int(before >> 8 & 0xFF), int(before >> 16 & 0xFF));
}

void HungerThirstMeter::EraseMeter(const Rect& rect) {
    if (picture_ == nullptr)
        return;
    KeepPort keep;
    CurrentDrawingPort().SetPort(window_);
    CurrentDrawingPort().EraseRect(PictureRect(rect));
}
