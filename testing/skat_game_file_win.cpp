#include "testing/skat_game_file_win.h"

#include <algorithm>
#include <memory>

#include "doko/game_document.h"
#include "records/rules_records.h"
#include "organizer/tournament_server.h"
#include "skat/skat_score_list.h"
#include "skat/skat_session.h"
#include "views/skat_table_view.h"

namespace {

// The game objects of SkatTable.exe for one file, the program's globals
// pointing to them while they live.
class SkatFileObjects {
public:
    SkatFileObjects() : preferencesBefore_(gPreferences), serverBefore_(gGameServer) {
        if (gDokoSettings == nullptr)
            NewGameSettings(true);
        preferences.SetDefaults();
        gPreferences = &preferences;
        document.Attach(&skat, nullptr, nullptr, &preferences);
        document.SetGameKind(kDocumentSkat);
        skat.AttachDocument(&preferences, &document, 0);
        // The organizer's part of the file is the one of SkatTable.exe's organizer.
        organizer_.reset(CreateGameServer(&skat, &preferences, gDokoSettings, gSchafSettings));
        organizer_->SetGameKind(kOrganizerSkat);
    }
    ~SkatFileObjects() {
        organizer_.reset();
        gGameServer = serverBefore_;
        gPreferences = preferencesBefore_;
    }
    SkatFileObjects(const SkatFileObjects&) = delete;
    SkatFileObjects& operator=(const SkatFileObjects&) = delete;

    bool Ready() const { return gDokoSettings != nullptr && organizer_ != nullptr; }

    Preferences preferences;
    SkatGame skat;
    GameDocument document;

private:
    Preferences* preferencesBefore_;
    GameServer* serverBefore_;
    std::unique_ptr<GameServer> organizer_;
};

}  // namespace

std::vector<SkatGameResult> SavedSkatGames(const std::string& path) {
    SkatFileObjects objects;
    std::vector<SkatGameResult> games;
    if (!objects.Ready() || objects.document.LoadGameFile(path, true) != GameFileFault::None)
        return games;
    const Handle list = objects.skat.ScoreRecord();
    for (int32_t i = 0; i < SkatScoreCount(list); ++i)
        games.push_back(ReadSkatScoreEntry(list, i));
    return games;
}

bool WriteSkatDeal(const std::string& path, const std::array<uint8_t, 32>& deck, int dealer,
                   const PreferencesImage& preferences) {
    SkatFileObjects objects;
    if (!objects.Ready())
        return false;
    objects.preferences.data = preferences;
    objects.skat.ApplySettings(&objects.preferences);
    SkatSessionRecord& r = objects.skat.Record();
    std::copy(deck.begin(), deck.end(), r.storedDeal);
    r.dealer = int16_t(dealer);
    objects.skat.SetComputerSeats(false, true, true);
    objects.skat.NewGame(true);
    return objects.document.SaveGameFile(path, kSkatPhaseBidding).ok;
}
