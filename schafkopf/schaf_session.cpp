#include "schafkopf/schaf_session.h"

#include <algorithm>

#include "doko/game_document.h"
#include "doko/preferences.h"
#include "doko/rules_records.h"
#include "toolbox/byte_reader.h"
#include "toolbox/data_file.h"
#include "toolbox/edition.h"
#include "toolbox/text.h"

SchafGame* gSchafGame = nullptr;

SchafSession::SchafSession() { own_.firstCaller = -1; }

void SchafSession::CreateSchafPlayer(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                                     bool statistics) {
    schafRules_ = schaf;
    auto player = MakeEngine<SchafPlayer>();
    player->schafRules = schaf;
    player_ = std::move(player);
    player_->InitEngine();
    player_->AttachSettings(doko);
    CreateComputerPlayer(preferences, doko, statistics, false);
}

bool SchafSession::IsOpenEndedSession() {
    if (schafRules_ == nullptr || preferences_ == nullptr)
        return false;
    const int kind = preferences_->data.sessionKind;
    return schafRules_->seriesEndRule == 1 && kind != kSessionLeague && kind != kSessionChampionship;
}

void SchafSession::NewGame(bool replay) {
    deal_.tableMode = -1;
    doko_.reservationState = kReservationFirstRound;
    deal_.announcementInterrupted = 0;
    // Each of the 32 cards once: eight to a hand, whose last four places stay
    // empty (and, being empty, never move in the shuffle).
    std::fill(std::begin(deal_.hands), std::end(deal_.hands), uint8_t(0));
    for (int card = 1; card <= 32; ++card)
        deal_.hands[(card - 1) / kSchafCardsPerHand * kHandPlaces + (card - 1) % kSchafCardsPerHand] = uint8_t(card);
    player_->ResetForDeal(replay);
    FourPlayerSession::NewGame(replay);
    // The computer player holds the same hands as the session.
    PrepareSeats(0, false);
}

// ---- SchafGame ----

void SchafGame::AttachDocument(Preferences* preferences, SchafSettings* schaf, DokoSettings* doko,
                               GameDocument* document) {
    document_ = document;
    CreateSchafPlayer(preferences, schaf, doko, true);
}

void SchafGame::GetTitle(char* buffer) {
    if (document_ != nullptr && document_->HasOpenFile() && !document_->TargetPath().empty()) {
        CopyCString(buffer, kPlayerNameBuffer, document_->TargetPath().c_str());
        return;
    }
    GameSession::GetTitle(buffer);
}

void SchafGame::EndTrick() {
    bool changed = false;
    FinishTrick(changed);
}

bool SchafGame::WriteGameBlock(DataFile& file) {
    SchafSettings rules{};
    if (schafRules_ != nullptr)
        rules = *schafRules_;
    return WriteBytes(file, kSchafBlockTag, sizeof kSchafBlockTag) && WriteSessionParts(file, *this, false) &&
           WriteBytes(file, &rules, int32_t(sizeof rules)) && WriteBytes(file, &own_, int32_t(sizeof own_)) &&
           WriteBytes(file, &SchafComputer().fields, int32_t(sizeof(SchafPlayerFields)));
}

namespace {

class StagedSchafBlock final : public StagedBlock {
public:
    StagedSchafBlock(SchafGame& game, std::unique_ptr<StagedBlock> session)
        : game_(game), session_(std::move(session)) {}

    bool Read(ByteReader& in, GameFileFault& fault) {
        if (!in.ReadRecord(rules_)) {
            fault = GameFileFault::Rules;
            return false;
        }
        RepairReport report;
        SchafSettings::Repair(rules_, gEnglishLanguage != 0, report);
        if (!in.ReadRecord(own_) || !in.ReadRecord(player_) || own_.firstCaller < -1 || own_.firstCaller > 3) {
            fault = GameFileFault::DealState;
            return false;
        }
        return true;
    }
    bool Prepare() override { return session_->Prepare(); }
    void Commit() override {
        session_->Commit();
        if (game_.SchafRules() != nullptr)
            *game_.SchafRules() = rules_;
        game_.OwnFields() = own_;
        game_.SchafComputer().fields = player_;
    }

private:
    SchafGame& game_;
    std::unique_ptr<StagedBlock> session_;
    SchafSettings rules_{};
    SchafSessionFields own_{};
    SchafPlayerFields player_{};
};

}  // namespace

std::unique_ptr<StagedBlock> SchafGame::ReadGameBlock(ByteReader& in, GameFileFault& fault) {
    if (!HasPlayer()) {
        fault = GameFileFault::OtherGameKind;
        return nullptr;
    }
    if (!ReadTag(in, kSchafBlockTag)) {
        fault = GameFileFault::GameRecord;
        return nullptr;
    }
    std::unique_ptr<StagedBlock> session = ReadSessionParts(in, *this, false, document_, fault);
    if (!session)
        return nullptr;
    auto staged = std::make_unique<StagedSchafBlock>(*this, std::move(session));
    if (!staged->Read(in, fault))
        return nullptr;
    return staged;
}
