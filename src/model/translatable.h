// Marks a text of the core that the user sees, so that the translation tools collect it under
// its context; the core itself always gives the German (or, for the settings file, English)
// source text, and the user interface translates it (src/i18n/language.h).
#pragma once

#define KALVOR_TRANSLATE_NOOP(context, text) text
