#pragma once
// The text of the beginner notes: at fixed moments of a Doppelkopf game the
// table asks for a note on a topic, and the note is put together from the
// templates of a string list, whose "#" placeholders take names, words and
// numbers. "##" takes a seat's honorific and then its name.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class DokoSession;

inline constexpr int kNotesStringList = 2900;      // the Doppelkopf notes
inline constexpr int kNotesOtherStringList = 1700; // a game that does not score by points
// The note item holds at most this many characters.
inline constexpr std::size_t kNotesTextLimit = 999;

// The topics the table asks for.
inline constexpr int kNotesTopicAnnouncement = 0;
inline constexpr int kNotesTopicClubQueen = 3;
inline constexpr int kNotesTopicTurn = 4;
inline constexpr int kNotesTopicEarlyAnnouncement = 8;
inline constexpr int kNotesTopicSoloMenu = 11;
inline constexpr int kNotesTopicReservation = 13;
inline constexpr int kNotesTopicRequiredSolo = 18;

class BeginnerNotes {
public:
    // The name of a game for the reservation note, as the table names it.
    using GameNamer = std::function<std::string(int32_t kind, int trumpSuit)>;

    // What the next notes are about: the running game, how the table names a
    // game, and whether an announcement was made since the last note.
    void SetSources(DokoSession* session, GameNamer namer, bool announcementMade);
    void SetStringBase(int list) { stringBase_ = list; }
    int StringBase() const { return stringBase_; }
    void Clear();
    const std::string& Text() const { return text_; }

    // ---- The text steps ----
    // Template n of the string list replaces the text, or is added to it.
    void AppendNoteText(int n, bool append);
    // The first placeholder not yet filled takes the text; without one nothing changes.
    void FillPlaceholder(const std::string& text);
    void FillNumber(long n);
    // The seat's honorific into the first placeholder, its name into the next.
    void FillSeatName(int seat);
    // Contra, Re, no 90, no 60, no 30 or Schwarz for kinds 0 to 5; any other
    // kind fills the placeholder with nothing.
    void FillAnnouncementName(int kind);

    // Builds the note of a topic; a topic without a note leaves the text as it is.
    void BuildNoteText(int topic, bool append);

private:
    void Announcement(int index, int firstTemplate, bool append);
    void ClubQueen();
    void Turn(bool append);
    void Reservation();
    void RequiredSolo(bool append);
    void PartyAdvice(bool partner);

    DokoSession* session_ = nullptr;
    GameNamer namer_;
    bool announcementMade_ = false;
    int stringBase_ = kNotesStringList;
    std::string text_;
    // Placeholders are looked for from here on, so that a name holding a "#"
    // does not take the fill meant for the next placeholder.
    std::size_t fillFrom_ = 0;
};
