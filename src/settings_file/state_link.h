// State links: a state as the readable "key=value&key=value" text of a page address's fragment,
// holding the settings-file keys whose values differ from the start-up state, each value
// written as the settings file writes it. The format is public (docs/state-links.md).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/simulation_state.h"

namespace kalvor {

// Longest link text a read takes; longer ones are refused whole (every link the program
// writes is far shorter).
inline constexpr size_t MaxStateLinkLength = 8192;

// The fragment for state, without the "#": the settings whose written line differs from the
// start-up state's, in file order, joined by "&". The start-up state gives "".
std::string WriteStateLink(const SimulationState& state);

struct StateLinkResult {
  // One text per refused or unknown pair, in link order, then any message of the derivation;
  // the caller shows them together, once.
  std::vector<std::string> Messages;
};

// Sets state to the start-up settings (or base's) with the link's pairs applied, then derives from kz, as
// loading a settings file does. Every value is checked as the settings-file reader checks it;
// a pair it refuses, an unknown key, or an earlier duplicate of a key leaves that setting at
// its start-up value and gives a message. The settings a file does not store (the legend) keep
// their values. Accepts "k=v&...", "#k=v&...", "kalvor:#k=v&..." or a whole address with a
// fragment; %XX escapes are decoded.
StateLinkResult ReadStateLink(std::string_view link, SimulationState& state);
StateLinkResult ReadStateLink(std::string_view link, SimulationState& state, const SimulationState& base);

// True for a key the settings file stores.
bool IsSettingsKey(std::string_view key);

}  // namespace kalvor
