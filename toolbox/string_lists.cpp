/*
 * Both loaders get their id from StringIdFor, so the switch in StringListBase alone decides where
 * a list's texts start in the string tables.
 */
#include "toolbox/string_lists.h"

#include "toolbox/string_table.h"

int StringListBase(int list) {
    switch (list) {
    case kErrorList: return 900;
    case kPubTextList: return 600;
    case kPlayerNameList: return 1800;
    case kTableMessageList: return 1600;
    case kCardNameList: return 2300;
    case kMissingFileList: return 4500;
    case kGeneralTextList: return 1000;
    case kChoiceReasonList: return 3000;
    case kGameTextList: return 1300;
    default: return list;  // every other list is its own base
    }
}

// The cast wraps modulo 65536: list 65000 with index 1000 sums to 66000 and gives id 464.
uint16_t StringIdFor(int list, int index) { return uint16_t(StringListBase(list) + index); }

int GetIndString(char* buffer, int list, int index) {
    return LoadTextById(StringIdFor(list, index), buffer, kStringBufferSize);
}

std::string IndString(int list, int index) {
    char buffer[kStringBufferSize];
    GetIndString(buffer, list, index);
    return buffer;
}
