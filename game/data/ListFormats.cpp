/*
 * Splits the attribute-value lists of the data files on their separator and turns each piece into
 * points, ids or bonus rules. The Parse functions pass each piece to lenient readers and drop
 * whatever follows the last separator. The Read functions check every piece as whole numbers and
 * build into a local list. They append to the caller's output only when every piece and the
 * trailing text pass, so a refused list leaves the output untouched.
 */
#include "game/data/ListFormats.h"

#include "game/base/GameHelpers.h"
#include "lark/base/Common.h"

namespace {

// The pieces of text that end with separator, and what follows the last one.
std::vector<std::string> SplitEnded(const std::string& text, char separator, std::string& rest) {
  // The text "1,2,3" gives the pieces 1 and 2 with rest "3"; empty text gives no pieces; two
  // separators in a row give an empty piece.
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == separator) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  rest = piece;
  return pieces;
}

bool ReadWholeNumber(const std::string& text, int& value) {
  return Lark::StringToInt(Lark::Trim(text), &value);
}

// Text after the last separator is kept by nobody: a list that has some is refused.
bool CheckRest(const std::string& rest, char separator, std::string& problem) {
  // Only whitespace may follow the last separator.
  if (Lark::Trim(rest).empty())
    return true;
  problem = "\"" + rest + "\" after the last '" + separator + "' (every entry ends with '" +
            separator + "')";
  return false;
}

} // namespace

// The rest after the last ';' is dropped unread.
PointList ParsePointList(const std::string& text) {
  std::string rest;
  PointList points;
  for (const std::string& piece : SplitEnded(text, ';', rest))
    points.push_back(ParsePoint(piece));
  return points;
}

std::vector<int> ParseIdList(const std::string& text) {
  std::string rest;
  std::vector<int> ids;
  for (const std::string& piece : SplitEnded(text, ',', rest))
    ids.push_back(ParseDecimal(piece));
  return ids;
}

// Rules are appended; the existing rules are kept.
void ParseBonusRules(int kind, const std::string& text, std::vector<BonusRule>& rules) {
  std::string rest;
  for (const std::string& piece : SplitEnded(text, ';', rest)) {
    ParsedTriple triple = ParseTriple(kind, piece);
    BonusRule rule;
    rule.mKind = kind;
    rule.mName = triple.mText;
    rule.mAmount = triple.mNumber;
    rules.push_back(rule);
  }
}

bool ReadPointList(const std::string& text, PointList& points, std::string& problem) {
  std::string rest;
  PointList read;
  for (const std::string& piece : SplitEnded(text, ';', rest)) {
    size_t comma = piece.find(',');
    int first = 0;
    int second = 0;
    // A piece with no comma or with a second one, such as "1,2,3", is refused.
    if (comma == std::string::npos || piece.find(',', comma + 1) != std::string::npos ||
        !ReadWholeNumber(piece.substr(0, comma), first) ||
        !ReadWholeNumber(piece.substr(comma + 1), second)) {
      problem = "entry \"" + piece + "\" is not two whole numbers with a ',' between them";
      return false;
    }
    // The whole numbers are stored as floats.
    read.emplace_back(float(first), float(second));
  }
  if (!CheckRest(rest, ';', problem))
    return false;
  // Nothing is appended until every piece and the rest have passed.
  points.insert(points.end(), read.begin(), read.end());
  return true;
}

bool ReadIdList(const std::string& text, std::vector<int>& ids, std::string& problem) {
  std::string rest;
  std::vector<int> read;
  for (const std::string& piece : SplitEnded(text, ',', rest)) {
    int value = 0;
    if (!ReadWholeNumber(piece, value)) {
      problem = "entry \"" + piece + "\" is not a whole number";
      return false;
    }
    read.push_back(value);
  }
  if (!CheckRest(rest, ',', problem))
    return false;
  ids.insert(ids.end(), read.begin(), read.end());
  return true;
}

bool ReadBonusRules(int kind, const std::string& text, std::vector<BonusRule>& rules,
                    std::string& problem) {
  std::string rest;
  std::vector<BonusRule> read;
  for (const std::string& piece : SplitEnded(text, ';', rest)) {
    size_t comma = piece.find(',');
    BonusRule rule;
    rule.mKind = kind;
    // The name is trimmed, so a name made only of spaces counts as empty and is refused.
    if (comma != std::string::npos)
      rule.mName = Lark::Trim(piece.substr(0, comma));
    // The npos test must stay first: with no comma, comma + 1 wraps around to 0.
    if (comma == std::string::npos || piece.find(',', comma + 1) != std::string::npos ||
        rule.mName.empty() || !ReadWholeNumber(piece.substr(comma + 1), rule.mAmount)) {
      problem = "entry \"" + piece + "\" is not a name and a whole number with a ',' between them";
      return false;
    }
    read.push_back(rule);
  }
  if (!CheckRest(rest, ';', problem))
    return false;
  // As with the other lists, the output is changed only on success.
  rules.insert(rules.end(), read.begin(), read.end());
  return true;
}
