#include "drillkit/touch_keys.h"

#include <algorithm>
#include <array>

#include "drillkit/glyphs.h"
#include "drillkit/key_notation.h"

namespace drillkit {

namespace {

constexpr int gap = 1;         // between buttons, and around the panel's edge
constexpr int top_margin = 4;  // below the line that parts the panel from the screen
constexpr std::array<int, 5> key_heights = {32, 24, 20, 16, 12};
// A wait that takes more letters than this is a field for a word, not a choice of letters.
constexpr std::ptrdiff_t choice_letters_at_most = 8;

// Labels are drawn twice as large on the larger buttons.
int label_scale(int height) {
  return height >= 24 ? 2 : 1;
}

// The words on the buttons of keys that have no character of their own; a key not here shows
// its character.
struct NamedLabel {
  std::string key;
  std::string label;
};
const std::vector<NamedLabel>& named_labels() {
  static const std::vector<NamedLabel> labels = {
      {std::string(1, key_enter), "Enter"},
      {std::string(1, key_backspace), "\x1b Bksp"},
      {std::string(1, key_esc), "Esc"},
      {std::string(1, key_tab), "Tab"},
      {" ", "Space"},
      {extended_key(scan_up), "\x18"},
      {extended_key(scan_down), "\x19"},
      {extended_key(scan_left), "\x1b"},
      {extended_key(scan_right), "\x1a"},
      {extended_key(scan_home), "Home"},
      {extended_key(scan_end), "End"},
      {extended_key(73), "PgUp"},
      {extended_key(81), "PgDn"},
      {extended_key(scan_delete), "Del"},
  };
  return labels;
}

std::string label_of(const std::string& key) {
  for (const NamedLabel& named : named_labels())
    if (named.key == key) return named.label;
  if (key.size() == 2) return key_to_notation(key);  // another extended key, by its scan code
  return key;
}

// Square for one character, wide enough for a word with a little room at each end.
int button_width(const std::string& label, int height) {
  if (label.size() == 1) return height;
  return std::max(height, 8 * label_scale(height) * static_cast<int>(label.size()) + 6);
}

// Lays the buttons out row by row at this height; false when they do not all fit.
bool lay_out_at(int height, std::vector<TouchKey>& keys) {
  int y = top_margin;
  std::size_t row_start = 0;
  int x = gap;
  auto centre_row = [&](std::size_t row_end) {
    const int shift = (touch_panel_width - gap - x) / 2;
    for (std::size_t i = row_start; i < row_end; ++i) keys[i].x += shift;
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    TouchKey& key = keys[i];
    key.height = height;
    key.width = button_width(key.label, height);
    if (x + key.width + gap > touch_panel_width && i > row_start) {
      centre_row(i);
      row_start = i;
      x = gap;
      y += height + gap;
    }
    key.x = x;
    key.y = y;
    x += key.width + gap;
  }
  centre_row(keys.size());
  return y + height + gap <= touch_panel_height;
}

}  // namespace

std::vector<std::string> offered_keys(const AcceptedKeys& keys) {
  if (keys.takes_any()) return {" "};
  std::vector<std::string> taken = keys.keys();
  const auto is_ascii_letter = [](const std::string& key) {
    return key.size() == 1 &&
           ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= 'a' && key[0] <= 'z'));
  };
  // A field for a word (a name) takes whole alphabets and keeps both cases; a wait for one of a
  // few letters (a yes-or-no question takes y, n, Y and N) offers each letter once, as the
  // capital that its prompt writes ("(Y/N)"), so that no answer has two buttons.
  if (std::count_if(taken.begin(), taken.end(), is_ascii_letter) > choice_letters_at_most)
    return taken;
  std::vector<std::string> offered;
  for (const std::string& key : taken) {
    const bool small = is_ascii_letter(key) && key[0] >= 'a';
    if (small && std::find(taken.begin(), taken.end(),
                           std::string(1, static_cast<char>(key[0] - 'a' + 'A'))) != taken.end())
      continue;
    offered.push_back(key);
  }
  return offered;
}

std::vector<TouchKey> lay_out_touch_keys(const AcceptedKeys& accepts) {
  std::vector<TouchKey> keys;
  for (const std::string& key : offered_keys(accepts)) keys.push_back({key, label_of(key)});
  if (keys.empty()) return keys;
  for (int height : key_heights)
    if (lay_out_at(height, keys)) return keys;
  // More keys than the panel holds at its smallest (a name picked from the class list takes the
  // arrows besides every letter of a name): the last characters give way, so that the keys
  // that move, erase and end the entry stay on the panel, where a touch screen needs them.
  const auto is_character = [](const TouchKey& key) { return key.label == key.key; };
  while (!lay_out_at(key_heights.back(), keys)) {
    const auto last = std::find_if(keys.rbegin(), keys.rend(), is_character);
    if (last == keys.rend()) break;
    keys.erase(std::next(last).base());
  }
  return keys;
}

const TouchKey* touch_key_at(const std::vector<TouchKey>& layout, int x, int y) {
  for (const TouchKey& key : layout)
    if (x >= key.x && x < key.x + key.width && y >= key.y && y < key.y + key.height) return &key;
  return nullptr;
}

TouchPanel draw_touch_keys(const std::vector<TouchKey>& layout) {
  TouchPanel panel(static_cast<std::size_t>(touch_panel_width * touch_panel_height), 0);
  auto plot = [&panel](int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < touch_panel_width && y >= 0 && y < touch_panel_height)
      panel[static_cast<std::size_t>(y * touch_panel_width + x)] = colour;
  };
  for (int x = 0; x < touch_panel_width; ++x) plot(x, 0, 1);
  const auto& glyphs = cp437_glyphs();
  for (const TouchKey& key : layout) {
    for (int x = key.x; x < key.x + key.width; ++x) {
      plot(x, key.y, 1);
      plot(x, key.y + key.height - 1, 1);
    }
    for (int y = key.y; y < key.y + key.height; ++y) {
      plot(key.x, y, 1);
      plot(key.x + key.width - 1, y, 1);
    }
    const int scale = label_scale(key.height);
    const int cell = 8 * scale;
    const int label_x = key.x + (key.width - cell * static_cast<int>(key.label.size())) / 2;
    const int label_y = key.y + (key.height - cell) / 2;
    for (std::size_t c = 0; c < key.label.size(); ++c) {
      const Glyph& glyph = glyphs[static_cast<unsigned char>(key.label[c])];
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
          if ((glyph[static_cast<std::size_t>(y / scale)] >> (7 - x / scale)) & 1)
            plot(label_x + cell * static_cast<int>(c) + x, label_y + y, 3);
    }
  }
  return panel;
}

}  // namespace drillkit
