// Not built yet: saving and loading report that the settings file is unavailable until the
// reader and writer land.
#include "settings_file/settings_file.h"

namespace kalvor {

SettingsFileResult SaveSettingsFile(const SimulationState&, const std::string& path) {
  return {{"Error opening file:" + path}, false};
}

SettingsFileResult LoadSettingsFile(SimulationState&, const std::string& path) {
  return {{"Error opening file:" + path}, false};
}

}  // namespace kalvor
