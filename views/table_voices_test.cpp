// Every word the Skat and the Schafkopf tables can say is in the sound
// library: each event the tables play, in each variant the sound player may
// choose for it, with its German-suited sample and its lead-in, and in each
// voice a seat may have.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "media/card_sets.h"
#include "media/sound_events.h"
#include "records/rules_records.h"
#include "schafkopf/schaf_player.h"
#include "schafkopf/testing/schaf_table.h"
#include "skat/skat_cards.h"
#include "views/schaf_table_view.h"
#include "views/table_voices.h"
#include "views/testing/table_fixture.h"

namespace {

// The sample ids of the library's string table, as the build writes it.
std::set<int> LibrarySamples() {
    std::set<int> samples;
    std::ifstream script(QUARNEL_SOUNDS_RC);
    EXPECT_TRUE(script) << QUARNEL_SOUNDS_RC;
    for (std::string line; std::getline(script, line);) {
        if (line.find("\"voices\\\\") == std::string::npos)
            continue;
        samples.insert(std::stoi(line));
    }
    return samples;
}

// Who says a word: a seat at the table, or nobody in particular (the house's
// remarks, and words the sound player gives to the first opponent's voice).
enum class Speaker { Seat, Nobody };

// The samples that may sound when the event is played.
std::set<int> SamplesOf(int event, Speaker speaker, bool skat) {
    // 2520 is a multiple of every modulus the variants are chosen by.
    std::set<int> events;
    for (bool extraSounds : {false, true}) {
        for (int r = 0; r < 2520; ++r) {
            VariantContext context{true, 0, extraSounds, true, -1};
            events.insert(PickEventVariant(event, r, context));
        }
    }
    std::set<int> samples;
    for (int variant : events) {
        const SoundEventRule rule = RuleOfEvent(variant);
        std::vector<int> spoken = {variant};
        if (rule.leadIn)
            spoken.push_back(kEventLeadIn);
        const std::vector<int> seats =
            speaker == Speaker::Seat ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{-1};
        for (int e : spoken) {
            for (int seat : seats) {
                for (int character = 1; character <= 7; ++character) {
                    VoiceContext voice;
                    voice.libraryLoaded = true;
                    voice.english = true;
                    voice.skat = skat;
                    voice.characterCodes.fill(character);
                    int channel = kNoChannel;
                    const int sample = MapEventToVoice(e, seat, voice, &channel);
                    samples.insert(sample);
                    if (e == variant && rule.germanSuitSample)
                        samples.insert(sample + 16);
                }
            }
        }
    }
    return samples;
}

// The events among these whose samples are not all in the library.
std::string Unspoken(const std::set<int>& events, Speaker speaker, bool skat) {
    const std::set<int> library = LibrarySamples();
    std::ostringstream missing;
    for (int event : events)
        for (int sample : SamplesOf(event, speaker, skat))
            if (!library.count(sample))
                missing << " " << event << " (sample " << sample << ")";
    return missing.str();
}

TEST(TableVoices, TheSkatTableFindsASampleForEveryBidAndEveryWord) {
    using namespace skat_voices;
    std::set<int> events = {kVoiceRemark,  kVoiceHold,   kVoicePass,      kVoiceLastPass,
                            kVoiceGivesUp, kVoiceHand,   kVoiceSchneider, kVoiceSchwarz,
                            kVoiceOuvert,  kVoiceContra, kVoiceRe,        kVoiceGrand};
    for (int n = 0; n < 4; ++n) {
        events.insert(kVoiceSuitGame + n);  // the trump suit
        events.insert(kVoiceNull + n);      // the null variant
    }
    for (int grandOuvert : {24, 30, 36}) {
        BidLadder ladder;
        ASSERT_TRUE(LoadBidLadder(ladder, grandOuvert));
        for (int value : ladder.Values())
            if (value >= kLowestBid)
                events.insert(kVoiceBidBase + value);
    }
    EXPECT_EQ(Unspoken(events, Speaker::Seat, true), "");
    EXPECT_EQ(Unspoken({kVoiceMisplayComputer, kVoiceMisplayHuman, kVoiceBigTrick, kVoiceRamsch},
                       Speaker::Nobody, true),
              "");
}

TEST(TableVoices, TheSchafkopfTableFindsASampleForEveryCallAndEveryGame) {
    using namespace schaf_voices;
    std::set<int> events = {kSoundPlay, kSoundPass,  kSoundAfterCaller, kSoundGood,
                            kSoundPot,  kSoundYes,   kSoundNo,          kSoundContra,
                            kSoundRe,   kSoundSupra, kSoundResupra};
    std::set<int> byNobody = {kSoundMisplayOpponent, kSoundMisplayDeclarer};
    // The declared games, as the table's own voice table names them.
    TableFixture t;
    SchafTable schaf(kSchafCalledAce);
    auto view = std::make_unique<SchafTableView>();
    view->InitSchafTable(&schaf.game, &t.preferences, kTableWindow, &schaf.document, false, nullptr,
                         false);
    const uint8_t germanBefore = gGermanSuits;
    for (uint8_t german : {0, 1}) {
        gGermanSuits = german;
        for (int bit = 0; bit <= 17; ++bit) {
            for (GameKind tout : {GameKind(0), kToutFlag}) {
                for (int suit = 0; suit < 4; ++suit) {
                    for (int called = -1; called < 4; ++called) {
                        if (const int event =
                                view->GameVoice(1, suit, GameKind(1) << bit | tout, called))
                            events.insert(event);
                    }
                }
            }
        }
    }
    gGermanSuits = germanBefore;
    for (int16_t rule : {kAllPassRamsch, kAllPassLeaster}) {
        schaf.schaf.allPassRule = rule;
        byNobody.insert(view->GameVoice(-1, kNoTrumpSuit, kNobodyPlaysFlag, -1));
    }
    EXPECT_GT(events.size(), 90u) << "the games were voiced";
    EXPECT_EQ(Unspoken(events, Speaker::Seat, false), "");
    EXPECT_EQ(Unspoken(byNobody, Speaker::Nobody, false), "");
}

}  // namespace
