// Save documents: the one-entry save packs of the user-data folder and the XML helpers
// their readers share.
#pragma once

#include <string>

class TiXmlDocument;

// Writes one document text as a one-entry save pack at packPath; the entry is found under
// entryPath followed by entryName. The pack is written beside the old one and renamed over
// it, so a failure leaves the previous file whole. False when it could not be written.
bool WriteSavePack(const std::string& packPath, const std::string& entryName,
                   const std::string& entryPath, const std::string& text);

// The XML declaration and an empty root element: the start of every save document.
std::string EmptySaveDocument(const std::string& rootName);

// Parses XML text; false for text that is not well-formed or nests deeper than any of the
// game's files do (a recursive parser must not see such text).
bool ParseXmlDocument(const std::string& text, TiXmlDocument& document);
// Parses a data file's text, reporting what is wrong with it (nesting, syntax) as a data
// error that names the file and the line. False when the text was refused.
bool ParseDataDocument(const std::string& fileName, const std::string& text,
                       TiXmlDocument& document);
// Parses a save document whose root element is rootName. False for text that is not
// well-formed XML, nests deeper than any save file does, or has another root: such text is
// damaged or hostile and is refused before a recursive parser sees it.
bool ParseSaveDocument(const std::string& text, const std::string& rootName,
                       TiXmlDocument& document);

// The document as compact XML text (the form save packs hold).
std::string PrintCompact(const TiXmlDocument& document);
// The document as indented XML text (the form of the plain save files).
std::string PrintIndented(const TiXmlDocument& document);
