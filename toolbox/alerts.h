#pragma once
// Alerts: modal boxes whose texts come from the string lists, with "^1" (and
// "^2") replaced by an argument. Internal inconsistencies are reported with
// ReportProgrammingError and the program goes on.

#include <string>
#include <string_view>

inline constexpr std::size_t kAlertTextLimit = 255;

// Replaces the placeholder "^digit" when it is the first "^" of the text; an
// empty replacement leaves two blanks in its place.
std::string SubstitutePlaceholder(std::string_view text, char digit, std::string_view replacement);

std::string ComposeAlertText(int list, int index, std::string_view text1);
std::string ComposeAlertText2(int list, int index, std::string_view text1, std::string_view text2);

void ShowStopAlert(int list, int index, const char* text);
void ShowCautionAlert(int list, int index, const char* text);
void ShowNoteAlert(int list, int index, const char* text);
void ShowNoteAlert2(int list, int index, const char* text1, const char* text2);
bool ShowQuestionAlert(int list, int index, const char* text);          // true on OK
int ShowQuestionAlert3(int list, int index, const char* text);          // 6 Yes, 7 No, 2 Cancel
void ShowDebugValue(const char* label, long value);

// "Programming error: ^1" with a short tag such as "File not open".
void ReportProgrammingError(const char* tag);
