// Reads a display list back into records, so tests can ask what a picture shows.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace kalvor::test {

// Parses the text form of a picture row by row: the first word selects the record type, and the
// remaining fields are read in the order of that struct's members. ParseDisplayList collects the
// records by kind, while Raw keeps the rows in drawing order across kinds.
struct ListLine {
  int32_t X1, Y1, X2, Y2;
  std::string Style;
  int32_t Width;
  uint32_t Color;
};

struct ListRect {
  int32_t L, T, R, B;
  std::string Style;
  int32_t Width;
  uint32_t PenColor, BrushColor;
};

struct ListText {
  int32_t L, T, R, B;
  std::string Flags;
  uint32_t TextColor, BackColor;
  std::string Text;
};

struct DisplayList {
  int32_t Width = 0, Height = 0;
  std::vector<std::string> Raw;  // every line as written, after "size"
  std::vector<ListLine> Lines;
  std::vector<ListRect> Rects;
  std::vector<ListText> Texts;
};

inline DisplayList ParseDisplayList(const std::string& text) {
  DisplayList list;
  std::istringstream in(text);
  std::string row;
  while (std::getline(in, row)) {
    std::istringstream fields(row);
    std::string kind;
    fields >> kind;
    if (kind == "size") {
      fields >> list.Width >> list.Height;
      continue;
    }
    // Rows of an unknown kind end up here and nowhere else.
    list.Raw.push_back(row);
    if (kind == "line") {
      ListLine l{};
      std::string colour;
      fields >> l.X1 >> l.Y1 >> l.X2 >> l.Y2 >> l.Style >> l.Width >> colour;
      // std::stoul throws when the colour is missing or not hexadecimal, so a malformed row does
      // not pass as colour 0.
      l.Color = static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
      list.Lines.push_back(l);
    } else if (kind == "rect") {
      ListRect r{};
      std::string pen, brush;
      fields >> r.L >> r.T >> r.R >> r.B >> r.Style >> r.Width >> pen >> brush;
      r.PenColor = static_cast<uint32_t>(std::stoul(pen, nullptr, 16));
      r.BrushColor = static_cast<uint32_t>(std::stoul(brush, nullptr, 16));
      list.Rects.push_back(r);
    } else if (kind == "text") {
      ListText t{};
      std::string fore, back;
      fields >> t.L >> t.T >> t.R >> t.B >> t.Flags >> fore >> back;
      t.TextColor = static_cast<uint32_t>(std::stoul(fore, nullptr, 16));
      t.BackColor = static_cast<uint32_t>(std::stoul(back, nullptr, 16));
      // The text may contain spaces, so it is cut from the row itself. The closing quote must be
      // the last character: with the opening quote at 20 and a row of 25 characters, 3 remain.
      const auto open = row.find('"');
      std::string body = row.substr(open + 1, row.size() - open - 2);
      std::string unescaped;
      for (size_t i = 0; i < body.size(); ++i) {
        // A backslash yields the character after it, so an escaped quote or backslash comes back
        // single.
        if (body[i] == '\\' && i + 1 < body.size()) ++i;
        unescaped += body[i];
      }
      t.Text = unescaped;
      list.Texts.push_back(t);
    }
  }
  return list;
}

}  // namespace kalvor::test
