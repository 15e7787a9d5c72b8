/*
 * Decides whose names the seats show, whether play is blocked, and how many seconds a series has
 * lasted. Names come from the preferences unless an organizer's seat name takes precedence, a
 * choice that itself depends on IsPlayBlocked. Init must come first, because without preferences a
 * name request only reports an error.
 */
#include "doko/game_session.h"

#include <climits>
#include <cstring>

#include "doko/program_flags.h"
#include "records/organizer_access.h"
#include "records/preferences.h"
#include "toolbox/alerts.h"
#include "toolbox/services.h"
#include "toolbox/text.h"

namespace {

// Cutting the clock rather than each difference loses no fractions: readings at 0.6, 1.2, 1.8 and
// 2.4 seconds add 2 in all.
uint64_t NowSeconds() { return CurrentClock().Milliseconds() / 1000; }

}  // namespace

void GameSession::Init(Preferences* preferences) {
    InitObject();
    preferences_ = preferences;
    stopwatchSeconds_ = 0;
    stopwatchRead_ = false;
}

void GameSession::GetPlayerName(char* buffer, int n) {
    if (n < 0 || n >= kSessionPlayerNames || preferences_ == nullptr) {
        ReportProgrammingError("Play 1");
        return;
    }
    // The test n < 4 must stay first: names run to index 5, but seatNames_ has four entries.
    if (n < 4 && !seatNames_[size_t(n)].empty() && (keepSeatNames_ || (IsPlayBlocked(0) && runByOrganizer_)))
        CopyCString(buffer, kPlayerNameBuffer, seatNames_[size_t(n)].c_str());
    else
        CopyCString(buffer, kPlayerNameBuffer, preferences_->PlayerName(n));
}

char* GameSession::CopyPlayerName(char* buffer, int n) {
    GetPlayerName(buffer, n);
    return buffer;
}

void GameSession::SetPlayerName(const char* text, int n) {
    // The preferences refuse an index outside 0 to 5 and cut the text at 255.
    if (preferences_ != nullptr)
        preferences_->SetPlayerName(n, text);
}

void GameSession::SetPlayerNameC(const char* text, int n) {
    // The platform's conversion leaves a stored name as it is.
    SetPlayerName(text, n);
}

void GameSession::GetTitle(char* buffer) { std::memcpy(buffer, "...", 4); }

bool GameSession::IsOpenEndedSession() {
    if (preferences_ == nullptr)
        return false;
    const PreferencesImage& d = preferences_->data;
    return d.skatSeriesEndRule == 1 && d.sessionKind != kSessionLeague &&
           d.sessionKind != kSessionChampionship;
}

bool GameSession::IsPlayBlocked(int) {
    // A remote organizer, the server switch or this program's organizer for
    // the table this session shows plays the other seats.
    const bool server = preferences_ != nullptr && preferences_->data.serverSwitch != 0;
    return gLinkClient != 0 || server || (runByOrganizer_ && OrganizerRunning());
}

void GameSession::ResetStopwatch() {
    stopwatchSeconds_ = NowSeconds();
    stopwatchRead_ = true;
}

void GameSession::AddElapsedSeconds(int32_t& counter) {
    const uint64_t now = NowSeconds();
    // The comparison keeps the unsigned subtraction from wrapping; a reading of 100 and now at 107
    // give 7.
    const uint64_t elapsed = stopwatchRead_ && now > stopwatchSeconds_ ? now - stopwatchSeconds_ : 0;
    stopwatchRead_ = true;
    // Summing in 64 bits lets the counter stop at its limit: 2147483640 plus 20 gives 2147483647,
    // not a negative number.
    const int64_t sum = int64_t(counter) + int64_t(elapsed > uint64_t(INT32_MAX) ? INT32_MAX : elapsed);
    counter = sum > INT32_MAX ? INT32_MAX : int32_t(sum);
    stopwatchSeconds_ = now;
}
