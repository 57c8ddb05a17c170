// The keyword settings file: four header lines and 40 "key=value" lines, CR LF. Reading and
// writing use standard streams only; the caller picks the path and shows the messages.
#pragma once

#include <string>
#include <vector>

#include "model/simulation_state.h"

namespace kalvor {

struct SettingsFileResult {
  // Texts to show, in order, each in its own message box (no icon, OK button only).
  std::vector<std::string> Messages;
  // A load reached the point where the window repaints (also after a wrong header line).
  bool Repaint = false;
};

// Writes the settings to path. On failure the file that was there stays as it was.
SettingsFileResult SaveSettingsFile(const SimulationState& state, const std::string& path);

// Reads the settings from path into state, then derives from kz.
SettingsFileResult LoadSettingsFile(SimulationState& state, const std::string& path);

}  // namespace kalvor
