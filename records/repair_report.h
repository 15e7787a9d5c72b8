#pragma once
// What a repair of a loaded record changed: the names of the fields that were
// out of range and went back to their defaults.

#include <string>
#include <vector>

struct RepairReport {
    std::vector<std::string> fields;

    void Note(std::string field) { fields.push_back(std::move(field)); }
    void Note(const char* field, int index);  // "field index"
    bool Empty() const { return fields.empty(); }
    std::string Summary() const;  // "a, b, c"
};
