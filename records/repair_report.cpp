/*
 * Joins the repaired fields' names and adds names carrying an index.
 */
#include "records/repair_report.h"

#include <cstdio>

std::string RepairReport::Summary() const {
    std::string text;
    for (const std::string& field : fields)
        text += (text.empty() ? "" : ", ") + field;
    return text;
}

void RepairReport::Note(const char* field, int index) {
    char text[64];
    // A text past 63 characters is cut.
    std::snprintf(text, sizeof text, "%s %d", field, index);
    fields.emplace_back(text);
}
