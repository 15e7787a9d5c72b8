#pragma once
// The program's preferences object: the Windows leaf over the preferences,
// which adds nothing of its own.

#include "records/preferences.h"

class WinPreferences final : public Preferences {};
