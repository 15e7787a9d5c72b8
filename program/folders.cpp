/*
 * Splits and compares backslash paths and chooses between two CD-ROM drives, beside the global
 * paths and system facts. The functions work on their arguments alone and neither read nor set
 * those globals, so a caller passes in the roots and disk states and takes the answer from the
 * return value.
 */
#include "program/folders.h"

#include <cctype>

std::string gProgramPath;
std::string gProgramFolder;
std::string gDataFolder;
std::string gCdRoot = kNoMediumRoot;
std::string gCdRoot2 = kNoMediumRoot;
SystemFacts gSystem;

std::string FolderOfPath(const std::string& path) {
    std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LeafOfPath(const std::string& path) {
    std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::string WithoutTrailingBackslashes(std::string folder) {
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// The cast keeps characters above 127 from reaching tolower as negative numbers, for which its
// behaviour is undefined.
char Lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool SameFolder(const std::string& a, const std::string& b) {
    std::string x = WithoutTrailingBackslashes(a);
    std::string y = WithoutTrailingBackslashes(b);
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (Lower(x[i]) != Lower(y[i]))
            return false;
    return true;
}

MediumChoice ChooseMedium(const std::string& root, const std::string& secondRoot,
                          char registryLetter, bool rootHasDisk, bool secondHasDisk) {
    MediumChoice choice{root, secondRoot};
    if (secondRoot == kNoMediumRoot)
        return choice;
    auto letterOf = [](const std::string& r) { return Lower(r.empty() ? ' ' : r[0]); };
    const char named = Lower(registryLetter);
    if (named != letterOf(root) && named == letterOf(secondRoot) && secondHasDisk) {
        std::swap(choice.root, choice.secondRoot);
        std::swap(rootHasDisk, secondHasDisk);
    }
    if (!rootHasDisk && secondHasDisk)
        std::swap(choice.root, choice.secondRoot);
    return choice;
}
