/*
 * Collects reports of missing resources and shows them later together. gReported remembers the
 * label and id pairs already noted, gPending just those still to be shown, so showing empties the
 * second and leaves the first.
 */
#include "toolbox/resource_reports.h"

#include <set>
#include <utility>

#include "toolbox/alerts.h"

namespace {

struct Report {
    std::string label;
    long id;
    friend auto operator<=>(const Report&, const Report&) = default;
};

std::set<Report> gReported;
std::vector<Report> gPending;

}  // namespace

bool NoteMissingResource(const char* label, long id) {
    Report report{label, id};
    if (!gReported.insert(report).second)
        return false;
    gPending.push_back(std::move(report));
    return true;
}

void ShowPendingResourceReports() {
    // Taken first: the box runs a modal loop in which a timer may call again.
    std::vector<Report> pending;
    // A nested call finds gPending empty, and reports noted while a box is open wait for the next
    // call.
    pending.swap(gPending);
    for (const Report& report : pending)
        ShowDebugValue(report.label.c_str(), report.id);
}

bool HasPendingResourceReports() { return !gPending.empty(); }

void ForgetResourceReports() {
    gReported.clear();
    gPending.clear();
}
