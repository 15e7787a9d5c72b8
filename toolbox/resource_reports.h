#pragma once
// Reports of missing pictures and fonts. Painting code asks for them on every
// repaint, so each id is reported once, and the report is shown later from the
// timer, never from inside a paint.

#include <string>
#include <vector>

// Notes a missing resource ("Pict fehlt: ", 1036); true the first time.
bool NoteMissingResource(const char* label, long id);

// Shows the reports noted since the last call, each in the debug box.
void ShowPendingResourceReports();
bool HasPendingResourceReports();

void ForgetResourceReports();  // for tests: every id counts as new again
