#include "settings_file/state_link.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "settings_file/file_messages.h"
#include "settings_file/settings_file.h"

namespace kalvor {

namespace {

constexpr size_t HeaderLines = 4;

using Pairs = std::vector<std::pair<std::string, std::string>>;  // key, value

// The key=value lines of a settings text, in order, header skipped.
Pairs SettingLines(const std::string& text) {
  Pairs lines;
  size_t start = 0;
  size_t index = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (index++ >= HeaderLines) {
      SettingsLine line = SplitSettingsLine(std::string_view(text).substr(start, end - start));
      lines.emplace_back(std::move(line.Key), std::move(line.Value));
    }
    start = end + 2;
  }
  return lines;
}

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '+';
}

std::string Escape(std::string_view text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (IsUnreserved(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += digits[byte >> 4];
      out += digits[byte & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// %XX decoded; a "%" without two hex digits stays as it is. "+" is a plus, as the file writes
// it in exponents, never a blank.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string_view FragmentOf(std::string_view link) {
  if (const size_t hash = link.find('#'); hash != std::string_view::npos) return link.substr(hash + 1);
  constexpr std::string_view Scheme = "kalvor:";
  if (link.substr(0, Scheme.size()) == Scheme) link.remove_prefix(Scheme.size());
  return link;
}

std::string Refusal(std::string_view key, std::string_view value, const char* verdict) {
  return EchoFileText(key) + "=" + EchoFileText(value) + ": " + verdict;
}

// The key a refusal of the reader names: the text before its "=" ("m=0: ...") or, for the
// one message without a value, before its ":" ("kz: ...").
std::string_view RefusedKey(std::string_view message) {
  const size_t equals = message.find('=');
  const size_t colon = message.find(':');
  return message.substr(0, std::min(equals, colon));
}

// base with the settings a file does not store taken from state.
SimulationState BaseKeeping(const SimulationState& base, const SimulationState& state) {
  SimulationState fresh = base;
  fresh.Display.Legend = state.Display.Legend;
  fresh.Display.ColorLegend = state.Display.ColorLegend;
  fresh.Layout = state.Layout;
  return fresh;
}

}  // namespace

std::string WriteStateLink(const SimulationState& state) {
  const Pairs startUp = SettingLines(WriteSettingsText(MakeDefaultState()));
  std::string link;
  for (const auto& [key, value] : SettingLines(WriteSettingsText(state))) {
    const auto same = std::find_if(startUp.begin(), startUp.end(), [&k = key, &v = value](const auto& line) {
      return line.first == k && line.second == v;
    });
    if (same != startUp.end()) continue;
    if (!link.empty()) link += '&';
    link += Escape(key);
    link += '=';
    link += Escape(value);
  }
  return link;
}

StateLinkResult ReadStateLink(std::string_view link, SimulationState& state) {
  return ReadStateLink(link, state, MakeDefaultState());
}

StateLinkResult ReadStateLink(std::string_view link, SimulationState& state, const SimulationState& base) {
  StateLinkResult result;
  SimulationState fresh = BaseKeeping(base, state);
  const std::string_view fragment = FragmentOf(link);
  if (fragment.size() > MaxStateLinkLength) {
    result.Messages.push_back(Refusal("#", fragment, VerdictLinkTooLong));
    state = fresh;
    return result;
  }

  // Split and decode; unknown keys and earlier duplicates are refused here (the last value of
  // a key counts, as in a file). Each pair keeps its place for the order of the messages.
  struct Pair {
    std::string Key;  // empty once refused
    std::string Value;
  };
  std::vector<Pair> pairs;
  std::vector<std::pair<size_t, std::string>> refusals;  // place in the link, message
  for (size_t start = 0; start <= fragment.size();) {
    size_t end = fragment.find('&', start);
    if (end == std::string_view::npos) end = fragment.size();
    const std::string_view piece = fragment.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const size_t equals = piece.find('=');
    Pair pair{Unescape(piece.substr(0, equals)),
              equals == std::string_view::npos ? std::string() : Unescape(piece.substr(equals + 1))};
    if (equals == std::string_view::npos || !IsSettingsKey(pair.Key)) {
      refusals.emplace_back(pairs.size(), Refusal(pair.Key, pair.Value, VerdictUnknownKey));
      pair.Key.clear();
    } else if (pair.Value.find_first_of("\r\n") != std::string::npos) {
      // A decoded line end would start a line of its own in the reader.
      refusals.emplace_back(pairs.size(), Refusal(pair.Key, pair.Value, VerdictInvalid));
      pair.Key.clear();
    }
    pairs.push_back(std::move(pair));
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].Key.empty()) continue;
    for (size_t later = i + 1; later < pairs.size(); ++later) {
      if (pairs[later].Key != pairs[i].Key) continue;
      refusals.emplace_back(i, Refusal(pairs[i].Key, pairs[i].Value, VerdictDuplicateKey));
      pairs[i].Key.clear();
      break;
    }
  }

  // The start-up file with the pairs appended, read as the reader reads a file; a refused pair
  // is taken out and the rest read again, until the reader takes them all.
  const std::string startUpText = WriteSettingsText(base);
  for (;;) {
    std::string text = startUpText;
    for (const Pair& pair : pairs) {
      if (pair.Key.empty()) continue;
      text += pair.Key;
      text += '=';
      text += pair.Value;
      text += "\r\n";
    }
    SimulationState trial = fresh;
    std::istringstream in(text);
    SettingsFileResult read = ReadSettingsStream(in, trial, "");
    if (read.Status == SettingsFileStatus::Refused && !read.Messages.empty()) {
      const std::string_view key = RefusedKey(read.Messages.front());
      size_t found = pairs.size();
      for (size_t i = 0; i < pairs.size(); ++i)
        if (!pairs[i].Key.empty() && pairs[i].Key == key) found = i;
      if (found < pairs.size()) {
        refusals.emplace_back(found, read.Messages.front());
        pairs[found].Key.clear();
        continue;
      }
      // A refusal of a start-up value that only the pairs together cause: none of them is
      // applied.
      refusals.emplace_back(pairs.size(), read.Messages.front());
      for (Pair& pair : pairs) pair.Key.clear();
      continue;
    }
    std::stable_sort(refusals.begin(), refusals.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [where, message] : refusals) result.Messages.push_back(std::move(message));
    for (auto& message : read.Messages) result.Messages.push_back(std::move(message));
    state = trial;
    return result;
  }
}

}  // namespace kalvor
