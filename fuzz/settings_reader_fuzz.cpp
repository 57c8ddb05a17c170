// libFuzzer target for the settings file reader: any byte sequence must load without a
// crash, a hang or undefined behaviour, and what a load accepts must survive a save and a
// second load unchanged.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "model/derivation.h"
#include "model/setting_limits.h"
#include "settings_file/file_messages.h"
#include "settings_file/settings_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kalvor::SettingsFileStatus;
  const std::string text(reinterpret_cast<const char*>(data), size);

  kalvor::SimulationState state = kalvor::MakeDefaultState();
  std::istringstream in(text);
  const kalvor::SettingsFileResult result = kalvor::ReadSettingsStream(in, state, "fuzz.kcf");
  Require(result.Status != SettingsFileStatus::ReadError);
  Require(result.Repaint == (result.Status != SettingsFileStatus::Refused));
  // A refusal says one thing; a load that was taken says only which values it held at a bound.
  if (result.Status != SettingsFileStatus::Done) Require(result.Messages.size() == 1u);
  for (const std::string& message : result.Messages) {
    const std::string_view clamped = kalvor::VerdictClamped;
    if (result.Status == SettingsFileStatus::Done)
      Require(message.size() > clamped.size() && message.compare(message.size() - clamped.size(), clamped.size(), clamped) == 0);
  }
  // A message never carries a control character from the file, and repeats at most 40 of its
  // characters (each at most 4 once escaped) after the longest key, before the longest verdict
  // (the clamp's, in UTF-8).
  const size_t longestVerdict = std::max<size_t>(40, std::strlen(kalvor::VerdictClamped));
  for (const std::string& message : result.Messages) {
    Require(message.size() <= 20 + 4 * 40 + 3 + 2 + longestVerdict);
    for (const char c : message) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
  if (result.Status != SettingsFileStatus::Done) return 0;

  // An accepted file leaves values the picture can use.
  const kalvor::DisplaySettings& d = state.Display;
  Require(kalvor::limits::Threshold.Contains(d.Threshold));
  Require(kalvor::limits::Precision.Contains(d.Precision));
  Require(kalvor::limits::WaitingPeriod.Contains(d.WaitingPeriod));
  for (const int32_t count :
       {d.LineNumberExy, d.LineNumberExz, d.LineNumberEyz, d.LineNumberHxy, d.LineNumberHxz, d.LineNumberHyz}) {
    Require(kalvor::limits::LineNumber.Contains(count));
  }
  // kz = 0 only for the wave below cut-off that the file asked for.
  Require(kalvor::IsPositiveFinite(state.Guide.kz) || kalvor::IsEvanescent(state));
  Require(kalvor::FindModeIndexFault(state.Guide) == kalvor::GuideFault::None);
  Require(kalvor::FindDimensionFault(state.Guide) == kalvor::GuideFault::None);

  // Saved and loaded again it gives the same text. Only a real beyond the largest double
  // once rounded to 15 digits ("1.79769313486232e+308") may turn infinite and be refused.
  const std::string saved = kalvor::WriteSettingsText(state);
  kalvor::SimulationState again = kalvor::MakeDefaultState();
  std::istringstream savedIn(saved);
  const kalvor::SettingsFileResult second = kalvor::ReadSettingsStream(savedIn, again, "fuzz.kcf");
  if (second.Status == SettingsFileStatus::Refused) {
    Require(saved.find("e+308") != std::string::npos);
    return 0;
  }
  Require(second.Status == SettingsFileStatus::Done);
  // A travelling wave's free wavelength is derived from kz: the first save derives it from the
  // file's kz, the second from kz as saved (15 digits), so its last digit may differ. The key
  // itself (the below-cut-off choice) must stay.
  auto withoutDerivedWavelength = [&](std::string text) {
    if (state.Guide.kz > 0) {
      if (const size_t at = text.find("\r\nFreeWavelength="); at != std::string::npos) {
        const size_t value = at + 2 + 15;
        text.erase(value, text.find("\r\n", value) - value);
      }
    }
    return text;
  };
  Require(withoutDerivedWavelength(kalvor::WriteSettingsText(again)) == withoutDerivedWavelength(saved));
  return 0;
}
