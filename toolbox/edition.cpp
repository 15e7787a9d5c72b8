/*
 * Gives the flag its storage, starting at 0.
 */
#include "toolbox/edition.h"

uint8_t gEnglishLanguage = 0;
