// Reading a stat box: the number forms the desk accepts and their exact rounding.
#include "entry/stat_text.h"

#include <string>

namespace zm {

namespace {

struct Reading {
  bool negative = false;
  std::string whole;     // digits before the point
  std::string fraction;  // digits after it
};

// The full-width forms the desk reads as ASCII: U+FF10..U+FF19 digits, U+FF0B "+",
// U+FF0D "-", U+FF0E ".", and U+3000 the ideographic blank.
std::optional<std::string> halfWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if (c == 0xEF && b1 == 0xBC && b2 >= 0x90 && b2 <= 0x99) {
      out += static_cast<char>('0' + (b2 - 0x90));
    } else if (c == 0xEF && b1 == 0xBC && b2 == 0x8B) {
      out += '+';
    } else if (c == 0xEF && b1 == 0xBC && b2 == 0x8D) {
      out += '-';
    } else if (c == 0xEF && b1 == 0xBC && b2 == 0x8E) {
      out += '.';
    } else if (c == 0xE3 && b1 == 0x80 && b2 == 0x80) {
      out += ' ';
    } else {
      return std::nullopt;  // any other character makes the text no number
    }
    i += 2;
  }
  return out;
}

std::optional<Reading> parse(std::string_view raw) {
  const std::optional<std::string> converted = halfWidth(raw);
  if (!converted) return std::nullopt;
  std::string_view text = *converted;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  Reading r;
  std::size_t i = 0;
  if (text[0] == '+' || text[0] == '-') {
    r.negative = text[0] == '-';
    i = 1;
  }
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? r.fraction : r.whole) += c;
    } else {
      return std::nullopt;
    }
  }
  if (r.whole.empty() && r.fraction.empty()) return std::nullopt;
  return r;
}

}  // namespace

std::optional<std::int64_t> readStatText(std::string_view text) {
  const std::optional<Reading> r = parse(text);
  if (!r) return std::nullopt;

  // The rounding works on the decimal digits themselves, so 0.5000000000000000001 rounds up
  // and no text is misread through a binary fraction.
  std::int64_t magnitude = 0;
  bool huge = false;
  for (const char c : r->whole) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kStatTextLimit) {
      huge = true;
      break;
    }
  }
  if (huge) return r->negative ? -kStatTextLimit : kStatTextLimit;

  if (!r->fraction.empty()) {
    const char first = r->fraction[0];
    const bool restNonZero = r->fraction.find_first_not_of('0', 1) != std::string::npos;
    const bool up = first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1));
    if (up) ++magnitude;
  }
  return r->negative ? -magnitude : magnitude;
}

bool readsAsZero(std::string_view text) {
  const std::optional<Reading> r = parse(text);
  return r && r->whole.find_first_not_of('0') == std::string::npos &&
         r->fraction.find_first_not_of('0') == std::string::npos;
}

}  // namespace zm
