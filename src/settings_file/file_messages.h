// The messages of the settings file's reader and writer. The file's own messages are English
// in every language; a path follows the three "…file:" texts directly.
#pragma once

#include "model/translatable.h"

namespace kalvor {

inline constexpr const char* ErrorOpeningFile = KALVOR_TRANSLATE_NOOP("Messages", "Error opening file:");
inline constexpr const char* ErrorWritingFile = KALVOR_TRANSLATE_NOOP("Messages", "Error writing file:");
inline constexpr const char* ErrorReadingFile = KALVOR_TRANSLATE_NOOP("Messages", "Error reading file:");
inline constexpr const char* ErrorWrongFile = KALVOR_TRANSLATE_NOOP("Messages", "Error: wrong file!");
inline constexpr const char* ErrorWrongVersion = KALVOR_TRANSLATE_NOOP("Messages", "Error: wrong file version!");

// Verdicts on a refused "Key=value" line, which the message gives as "Key=value: verdict".
inline constexpr const char* VerdictInvalid = KALVOR_TRANSLATE_NOOP("Messages", "ungültiger Wert!");
inline constexpr const char* VerdictInvalidForTm = KALVOR_TRANSLATE_NOOP("Messages", "ungültiger Wert für E-Welle!");
// Verdicts on a pair of a state link, given in the same form.
inline constexpr const char* VerdictUnknownKey = KALVOR_TRANSLATE_NOOP("Messages", "unbekannter Schlüssel!");
inline constexpr const char* VerdictDuplicateKey = KALVOR_TRANSLATE_NOOP("Messages", "Schlüssel doppelt, der letzte gilt!");
inline constexpr const char* VerdictLinkTooLong = KALVOR_TRANSLATE_NOOP("Messages", "Link zu lang!");
// A value beyond its range that the file still loads with, held at the nearer bound.
inline constexpr const char* VerdictClamped =
    KALVOR_TRANSLATE_NOOP("Messages", "außerhalb des erlaubten Bereichs, auf den Grenzwert gesetzt!");

}  // namespace kalvor
