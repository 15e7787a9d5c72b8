#pragma once
// ReceptionView: the pub's reception, which shares the table window with the
// table view. In story mode the table shows it first: the lobby pictures, the
// room buttons from "Practice" to "Long Odds", the restaurant and "Return
// flight", the capital, the game clock, the game whose rules can be read,
// the hunger-and-thirst meter and, now and then, an anteroom movie. A room
// asks for its stake at the entry, takes it from the capital and sends the
// table into that room. The table shows the reception in phase 7 and shows
// it with every button disabled in phase 9.

#include <cstdint>

#include "views/table_view.h"

struct DokoSettings;
struct SchafSettings;
class HungerThirstMeter;

// Items of the reception in the table's dialog.
inline constexpr int kItemCapital = 254;
inline constexpr int kItemMeterAnchor = 255;
inline constexpr int kItemClock = 256;
inline constexpr int kItemFirstRoom = 257;   // room level 1, "Practice"
inline constexpr int kItemLastRoom = 264;    // room level 8, "Long Odds"
inline constexpr int kItemReturnFlight = 265;
inline constexpr int kItemMealBreak = 266;
inline constexpr int kItemSkatRules = 267;   // 268 Doppelkopf, 269 Schafkopf
inline constexpr int kItemSchafRules = 269;
inline constexpr int kItemRules = 270;

inline constexpr int kLobbyPictureA = 1404;
inline constexpr int kLobbyPictureB = 1402;
inline constexpr int kLobbyPictureC = 1403;

class ReceptionView : public TableView {
public:
    ReceptionView() = default;
    ~ReceptionView() override;  // releases the pictures and the meter

    void Setup(Preferences* preferences, DokoSettings* doko, SchafSettings* schaf, int unused, WindowRef dialog,
               bool randomize);
    virtual void AttachTable(TableView* table);
    virtual void ShowReception();
    // Phase 9: shown with every button disabled.
    virtual void LockReception();
    virtual void ShowButtons();
    virtual void HideButtons();
    void ShowCapital();
    void EnableRoomButtons();
    virtual void RedrawClock();
    virtual bool HandleLobbyCommand(int id);
    void DrawAnimationFrame();
    // The talking movie plays again 150 ticks after the next idle tick.
    void ResetAnteroomMovies();
    virtual TableMeter* Meter();

    // ---- The rooms ----
    void PrepareRoom(int level, bool singleTable);
    enum class RoomEntry { Entered, StakeRefused, NotDrawn };
    // Takes the stake and seats the player. Nothing is taken when the stake
    // is not one the capital can pay, or when a championship's draw leaves
    // the player out (it is told so and stays here).
    RoomEntry EnterRoom(int level);
    // A league or championship room: the organizer ends what an earlier
    // session left and starts the new one (a championship draws its first
    // round); false when that round has no seat for the player.
    bool PrepareOrganizerSession();
    // Then it seats the user and opens its table.
    void StartOrganizerSession();

    // ---- Overrides ----
    void Layout(bool flag) override;
    void Paint(const Rect& rect) override;
    void OnClick(int, int, bool) override {}
    void OnKey(int) override {}
    void OnCommand(int item) override;
    void RedrawMeters() override;
    void OnTick(uint32_t now, bool flag) override;

    // ---- State ----
    TableView* Table() const { return table_; }
    const Rect& MeterRect() const { return meterRect_; }
    bool Busy() const { return busy_; }
    bool FirstMovieDone() const { return firstMovieDone_; }
    int32_t NextMovieTick() const { return nextMovieTick_; }
    bool TableLeft() const { return tableLeft_; }

private:
    void ReleaseLobbyPictures();
    void PlaceItem(int id, int left, int top);

    DokoSettings* doko_ = nullptr;
    SchafSettings* schaf_ = nullptr;
    WindowRef dialog_ = nullptr;
    TableView* table_ = nullptr;
    Rect pictureRects_[3];  // A, B, C
    Rect meterRect_;
    PictureHandle pictures_[3] = {};
    bool firstMovieDone_ = false;
    int32_t firstTick_ = -1;
    int32_t nextMovieTick_ = -1;
    bool busy_ = false;
    bool tableLeft_ = false;
    HungerThirstMeter* pubMeter_ = nullptr;
};
