// The command language of image-font descriptors. A descriptor is a sequence of commands
// ended by ";", each a command word followed by parameters, where a parameter is a token or
// a parenthesised list of parameters. "#" at the start of a line begins a comment; quotes
// keep separators inside a token. "Define" gives names values that the parameter readers
// look up. A derived class executes the commands.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lark {

// One value: a token or a list of values.
class DataElement {
public:
  explicit DataElement(bool isList) : mIsList(isList) {}
  virtual ~DataElement() = default;
  // A deep copy.
  virtual std::unique_ptr<DataElement> Clone() const = 0;

  const bool mIsList;
};

class SingleDataElement : public DataElement {
public:
  explicit SingleDataElement(std::string value = std::string())
      : DataElement(false), mString(std::move(value)) {}
  std::unique_ptr<DataElement> Clone() const override;

  // The token as collected: quote bytes kept, escaping backslashes removed.
  std::string mString;
};

class ListDataElement : public DataElement {
public:
  ListDataElement() : DataElement(true) {}
  ListDataElement(const ListDataElement& other);
  ListDataElement& operator=(const ListDataElement& other);
  std::unique_ptr<DataElement> Clone() const override;

  std::vector<std::unique_ptr<DataElement>> mElementVector;
};

class DescParser {
public:
  DescParser() = default;
  DescParser(const DescParser&) = delete;
  DescParser& operator=(const DescParser&) = delete;
  virtual ~DescParser() = default;

  // Run every command of a file or a buffer; false when the file cannot be opened (without
  // a message), when the buffer is empty, or at the first failing command.
  bool LoadFile(const std::string& fileName);
  bool LoadText(const std::string& text);

  // Tokenizes and executes one command.
  bool ExecuteLine(const std::string& text);
  // Appends the tokens of text from position on to list; insideList means a ")" ends it.
  bool SplitTokens(const std::string& text, ListDataElement& list, bool insideList,
                   size_t* position = nullptr);

  // Stores the message as the error text; always false.
  virtual bool ReportError(const std::string& message);
  // The define of the upper-cased name, or null.
  virtual DataElement* LookupDefine(const std::string& name);
  // Executes one command: the first element is the command word.
  virtual bool ExecuteCommand(ListDataElement& params) = 0;

  // Parameter readers.
  static std::string StripQuotes(const std::string& token);
  static bool IsLiteralToken(const std::string& token);
  // A token's value, or "(a, (b, c), d)" for lists.
  static std::string ValueToText(const DataElement* element);
  bool ValueToString(const DataElement* element, std::string* out);
  // Resolves every element: quoted tokens lose their quotes, literals stay, names become
  // copies of their defines.
  bool ValueToList(const ListDataElement* list, ListDataElement* out);
  bool ValueToDefinedList(const DataElement* element, ListDataElement* out);
  bool ValueToStrings(const DataElement* element, std::vector<std::string>* out);
  bool ValueToInts(const DataElement* element, std::vector<int>* out);
  bool ValueToDoubles(const DataElement* element, std::vector<double>* out);

  const std::string& GetErrorText() const { return mError; }
  int GetCommandLine() const { return mCurrentLineNum; }

protected:
  std::string mError;
  int mCurrentLineNum = 0;  // 1-based line of the command being run; 0 outside a load
  std::string mCurrentLine; // the command being collected or run
  std::map<std::string, std::unique_ptr<DataElement>> mDefineMap; // upper-cased names

private:
  bool LoadBytes(const std::string& bytes);
};

} // namespace Lark
