/*
 * Reads description text made of commands that end at ';', runs each command and turns its
 * argument values into strings, lists and numbers. LoadFile and LoadText pass raw bytes to
 * LoadBytes. LoadBytes drops comment lines and cuts the text into commands, keeping quoted text
 * whole. ExecuteLine has SplitTokens build each command into a tree of single tokens and nested
 * lists, then hands it to ExecuteCommand. The ValueTo methods resolve argument names through
 * mDefineMap by their upper-case spelling, and report failures through mError.
 */
#include "lark/fonts/DescParser.h"

#include "lark/base/Common.h"
#include "platform/Files.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Lark {

std::unique_ptr<DataElement> SingleDataElement::Clone() const {
  return std::make_unique<SingleDataElement>(mString);
}

// Deep copy: every child is cloned, and the base is built as a list.
ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
  for (const auto& element : other.mElementVector)
    mElementVector.push_back(element->Clone());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
  if (this != &other) {
    // The clones are built aside and only then replace the old children, so a clone that throws
    // leaves this list unchanged.
    std::vector<std::unique_ptr<DataElement>> copy;
    for (const auto& element : other.mElementVector)
      copy.push_back(element->Clone());
    mElementVector = std::move(copy);
  }
  return *this;
}

std::unique_ptr<DataElement> ListDataElement::Clone() const {
  return std::make_unique<ListDataElement>(*this);
}

// Always false, so a caller can fail and record the reason in one return statement.
bool DescParser::ReportError(const std::string& message) {
  mError = message;
  return false;
}

DataElement* DescParser::LookupDefine(const std::string& name) {
  auto found = mDefineMap.find(StringToUpper(name));
  return found == mDefineMap.end() ? nullptr : found->second.get();
}

bool DescParser::LoadFile(const std::string& fileName) {
  mError.clear();
  std::ifstream file(platform::NativePath(fileName), std::ios::binary);
  // An unopenable file fails with mError left empty.
  if (!file)
    return false;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return LoadBytes(bytes);
}

bool DescParser::LoadText(const std::string& text) {
  mError.clear();
  if (text.empty())
    return false;
  return LoadBytes(text);
}

bool DescParser::LoadBytes(const std::string& bytes) {
  // lineCount is the number of newlines seen so far, so a command's first character lies on line
  // lineCount + 1.
  int lineCount = 0;
  bool atLineStart = true;
  bool inComment = false;
  bool inSingleQuotes = false;
  bool inDoubleQuotes = false;
  bool escaped = false;
  mCurrentLine.clear();

  auto endCommand = [this]() {
    bool ok = mCurrentLine.empty() || ExecuteLine(mCurrentLine);
    mCurrentLine.clear();
    return ok;
  };
  bool ok = true;
  for (char c : bytes) {
    // Carriage returns are dropped everywhere, so CR LF text reads like LF text.
    if (c == '\r')
      continue;
    if (c == '\n')
      ++lineCount;
    if (inComment) {
      if (c == '\n') {
        inComment = false;
        atLineStart = true;
      }
      continue;
    }
    // Leading spaces, tabs and blank lines are skipped. A '#' starts a comment only as the first
    // other character of a line or after a ';'; elsewhere it is kept as text.
    if (atLineStart) {
      if (c == ' ' || c == '\t' || c == '\n')
        continue;
      atLineStart = false;
      if (c == '#') {
        inComment = true;
        continue;
      }
    }
    // Inside quotes the byte after a backslash is taken as it is, so an escaped quote does not
    // close the quotes.
    if (escaped) {
      escaped = false;
    } else if (inSingleQuotes || inDoubleQuotes) {
      if (c == '\\')
        escaped = true;
      else if (c == '\'' && inSingleQuotes)
        inSingleQuotes = false;
      else if (c == '"' && inDoubleQuotes)
        inDoubleQuotes = false;
    } else if (c == '\'') {
      inSingleQuotes = true;
    } else if (c == '"') {
      inDoubleQuotes = true;
    } else if (c == ';') {
      if (!endCommand()) {
        ok = false;
        break;
      }
      atLineStart = true;
      continue;
    }
    if (mCurrentLine.empty())
      mCurrentLineNum = lineCount + 1;
    mCurrentLine += c;
    if (c == '\n')
      atLineStart = true;
  }
  // Text after the last ';' is run as a final command; a failed command stops the load.
  if (ok)
    ok = endCommand();
  mCurrentLine.clear();
  mCurrentLineNum = 0;
  return ok;
}

bool DescParser::ExecuteLine(const std::string& text) {
  ListDataElement list;
  if (!SplitTokens(text, list, false))
    return false;
  // A command with no tokens is accepted and does nothing.
  if (list.mElementVector.empty())
    return true;
  if (list.mElementVector[0]->mIsList)
    return ReportError("Missing Command");
  return ExecuteCommand(list);
}

bool DescParser::SplitTokens(const std::string& text, ListDataElement& list, bool insideList,
                             size_t* position) {
  size_t start = 0;
  // Recursive calls share the caller's index through position, so after a nested list returns, the
  // caller resumes just past its ')'.
  size_t& at = position ? *position : start;
  bool inSingleQuotes = false;
  bool inDoubleQuotes = false;
  SingleDataElement* token = nullptr;
  auto append = [&](char c) {
    if (!token) {
      list.mElementVector.push_back(std::make_unique<SingleDataElement>());
      token = static_cast<SingleDataElement*>(list.mElementVector.back().get());
    }
    token->mString += c;
  };

  while (at < text.size()) {
    char c = text[at++];
    // A backslash adds the next character without itself, even outside quotes. A trailing
    // backslash is dropped.
    if (c == '\\') {
      if (at < text.size())
        append(text[at++]);
      continue;
    }
    // Quote characters stay in the token; StripQuotes removes them later.
    if (inSingleQuotes || inDoubleQuotes) {
      if (c == '\'' && inSingleQuotes)
        inSingleQuotes = false;
      else if (c == '"' && inDoubleQuotes)
        inDoubleQuotes = false;
      append(c);
      continue;
    }
    switch (c) {
    case '\'':
      inSingleQuotes = true;
      append(c);
      break;
    case '"':
      inDoubleQuotes = true;
      append(c);
      break;
    case ')':
      if (insideList)
        return true;
      return ReportError("Unexpected List End");
    case '(': {
      // '(' must follow a separator: "abc(1)" is refused, while "abc (1)" is a token and a list.
      if (token)
        return ReportError("Unexpected List Start");
      auto nested = std::make_unique<ListDataElement>();
      ListDataElement* inner = nested.get();
      list.mElementVector.push_back(std::move(nested));
      if (!SplitTokens(text, *inner, true, &at))
        return false;
      break;
    }
    // Separators end the current token, so "(a, b)" and "(a b)" give the same two tokens.
    case ' ':
    case '\t':
    case '\n':
    case ',':
      token = nullptr;
      break;
    default:
      append(c);
    }
  }
  // A nested call that reaches the end of the text reports the open quotes or the open list.
  if (inSingleQuotes)
    return ReportError("Unterminated Single Quotes");
  if (inDoubleQuotes)
    return ReportError("Unterminated Double Quotes");
  if (insideList)
    return ReportError("Unterminated List");
  return true;
}

std::string DescParser::StripQuotes(const std::string& token) {
  if (token.empty() || (token[0] != '\'' && token[0] != '"'))
    return token;
  const char quote = token[0];
  std::string result;
  // Every copy of the opening quote is dropped, except one that directly follows a quote.
  // "'it''s'" gives "it's".
  for (size_t i = 0; i < token.size(); ++i)
    if (token[i] != quote || (i > 0 && token[i - 1] == quote))
      result += token[i];
  return result;
}

bool DescParser::IsLiteralToken(const std::string& token) {
  if (token.empty())
    return false;
  const char c = token[0];
  // A digit, a sign or a quote marks a value taken as written rather than a define's name.
  return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '\'' ||
         c == '"';
}

std::string DescParser::ValueToText(const DataElement* element) {
  // Tokens keep their quotes, and list items are joined with ", ".
  if (!element->mIsList)
    return static_cast<const SingleDataElement*>(element)->mString;
  std::string text = "(";
  const auto& elements = static_cast<const ListDataElement*>(element)->mElementVector;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0)
      text += ", ";
    text += ValueToText(elements[i].get());
  }
  return text + ")";
}

bool DescParser::ValueToString(const DataElement* element, std::string* out) {
  out->clear();
  if (element->mIsList)
    return false;
  const std::string& token = static_cast<const SingleDataElement*>(element)->mString;
  // A token that names a define gives the define's text; any other token gives its own text. A
  // list, or a define holding a list, fails.
  if (DataElement* define = LookupDefine(token)) {
    if (define->mIsList)
      return false;
    *out = StripQuotes(static_cast<SingleDataElement*>(define)->mString);
    return true;
  }
  *out = StripQuotes(token);
  return true;
}

bool DescParser::ValueToList(const ListDataElement* list, ListDataElement* out) {
  out->mElementVector.clear();
  for (const auto& element : list->mElementVector) {
    if (element->mIsList) {
      auto nested = std::make_unique<ListDataElement>();
      if (!ValueToList(static_cast<const ListDataElement*>(element.get()), nested.get()))
        return false;
      out->mElementVector.push_back(std::move(nested));
      continue;
    }
    const std::string& token = static_cast<const SingleDataElement*>(element.get())->mString;
    // Quoted tokens are unquoted and numbers copied. Any other token must name a define, whose
    // value is copied without being resolved again.
    if (!token.empty() && (token[0] == '\'' || token[0] == '"')) {
      out->mElementVector.push_back(std::make_unique<SingleDataElement>(StripQuotes(token)));
    } else if (IsLiteralToken(token)) {
      out->mElementVector.push_back(element->Clone());
    } else {
      auto found = mDefineMap.find(StringToUpper(token));
      if (found == mDefineMap.end())
        return ReportError("Unable to Dereference \"" + token + "\"");
      out->mElementVector.push_back(found->second->Clone());
    }
  }
  return true;
}

bool DescParser::ValueToDefinedList(const DataElement* element, ListDataElement* out) {
  // A single token must name a define holding a list, which is copied as stored. Otherwise it
  // fails with no message.
  if (element->mIsList)
    return ValueToList(static_cast<const ListDataElement*>(element), out);
  DataElement* define = LookupDefine(static_cast<const SingleDataElement*>(element)->mString);
  if (!define || !define->mIsList)
    return false;
  *out = *static_cast<ListDataElement*>(define);
  return true;
}

bool DescParser::ValueToStrings(const DataElement* element, std::vector<std::string>* out) {
  out->clear();
  ListDataElement list;
  // A written list is resolved first; a single token must name a define holding a list.
  if (element->mIsList) {
    if (!ValueToList(static_cast<const ListDataElement*>(element), &list))
      return false;
  } else {
    const std::string& token = static_cast<const SingleDataElement*>(element)->mString;
    DataElement* define = LookupDefine(token);
    if (!define)
      return ReportError("Unable to Dereference \"" + token + "\"");
    if (!define->mIsList)
      return false;
    list = *static_cast<ListDataElement*>(define);
  }
  for (const auto& item : list.mElementVector) {
    // Only flat lists qualify; a nested list clears what was gathered.
    if (item->mIsList) {
      out->clear();
      return false;
    }
    out->push_back(static_cast<SingleDataElement*>(item.get())->mString);
  }
  return true;
}

bool DescParser::ValueToInts(const DataElement* element, std::vector<int>* out) {
  out->clear();
  std::vector<std::string> strings;
  if (!ValueToStrings(element, &strings))
    return false;
  for (const std::string& text : strings) {
    int value;
    // On the first item that does not convert, out keeps the values already added.
    if (!StringToInt(text, &value))
      return false;
    out->push_back(value);
  }
  return true;
}

bool DescParser::ValueToDoubles(const DataElement* element, std::vector<double>* out) {
  out->clear();
  std::vector<std::string> strings;
  if (!ValueToStrings(element, &strings))
    return false;
  for (const std::string& text : strings) {
    double value;
    // As in ValueToInts, out keeps the values converted before a failure.
    if (!StringToDouble(text, &value))
      return false;
    out->push_back(value);
  }
  return true;
}

} // namespace Lark
