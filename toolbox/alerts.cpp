/*
 * Builds an alert's text from a string list entry and its arguments and hands it as a request to
 * the current alert sink. The Show functions differ in the kind they ask for and in the answer:
 * the question alerts pass it on, the others drop it. A null argument counts as empty text.
 * ShowDebugValue formats its own text and uses no string list.
 */
#include "toolbox/alerts.h"

#include <cstdio>

#include "toolbox/services.h"
#include "toolbox/string_lists.h"

std::string SubstitutePlaceholder(std::string_view text, char digit, std::string_view replacement) {
    std::string result(text);
    std::size_t caret = result.find('^');
    if (caret == std::string::npos || caret + 1 >= result.size() || result[caret + 1] != digit)
        return result;
    if (replacement.empty()) {
        result[caret] = ' ';
        result[caret + 1] = ' ';
        return result;
    }
    // Skips the caret and its digit: "Error: ^1!" with "disk" has its caret at 7, so "Error: ",
    // "disk" and "!" are joined.
    return std::string(text.substr(0, caret)).append(replacement).append(text.substr(caret + 2));
}

namespace {

std::string Limit(std::string text) {
    // The cut comes after the substitution, so an overlong argument loses its end.
    if (text.size() > kAlertTextLimit)
        text.resize(kAlertTextLimit);
    return text;
}

int Show(AlertKind kind, int list, int index, std::string text) {
    return CurrentAlertSink().Show(AlertRequest{kind, list, index, std::move(text), {}, false});
}

}  // namespace

std::string ComposeAlertText(int list, int index, std::string_view text1) {
    return Limit(SubstitutePlaceholder(IndString(list, index), '1', text1));
}

std::string ComposeAlertText2(int list, int index, std::string_view text1, std::string_view text2) {
    // ^1 goes first because ^2 is replaced only once it is the first caret left; the list text
    // must have them in that order.
    std::string once = SubstitutePlaceholder(IndString(list, index), '1', text1);
    return Limit(SubstitutePlaceholder(once, '2', text2));
}

void ShowStopAlert(int list, int index, const char* text) {
    Show(AlertKind::Stop, list, index, ComposeAlertText(list, index, text ? text : ""));
}

void ShowCautionAlert(int list, int index, const char* text) {
    Show(AlertKind::Caution, list, index, ComposeAlertText(list, index, text ? text : ""));
}

void ShowNoteAlert(int list, int index, const char* text) {
    Show(AlertKind::Note, list, index, ComposeAlertText(list, index, text ? text : ""));
}

void ShowNoteAlert2(int list, int index, const char* text1, const char* text2) {
    Show(AlertKind::Note, list, index,
         ComposeAlertText2(list, index, text1 ? text1 : "", text2 ? text2 : ""));
}

bool ShowQuestionAlert(int list, int index, const char* text) {
    return Show(AlertKind::Question, list, index,
                ComposeAlertText(list, index, text ? text : "")) == kAlertOk;
}

int ShowQuestionAlert3(int list, int index, const char* text) {
    return Show(AlertKind::QuestionYesNoCancel, list, index,
                ComposeAlertText(list, index, text ? text : ""));
}

void ShowDebugValue(const char* label, long value) {
    // One byte beyond the limit holds the closing zero; snprintf cuts a longer text to fit.
    char text[kAlertTextLimit + 1];
    std::snprintf(text, sizeof text, "%s %ld", label, value);
    Show(AlertKind::Debug, -1, 0, text);
}

void ReportProgrammingError(const char* tag) {
    ShowStopAlert(kErrorList, kProgrammingErrorIndex, tag);
}
