// Small text, path, number and memory helpers shared by the framework and the game.
#pragma once

#include <cstdarg>
#include <string>

namespace Lark {

// Text. Each byte goes through the C library's toupper / tolower / isspace.
std::string StringToUpper(const std::string& text);
std::string StringToLower(const std::string& text);
std::string Trim(const std::string& text);
// Position of the first case-insensitive occurrence of needle, or -1. An empty needle
// is found at 0 in a non-empty haystack; nothing is found in an empty haystack.
int StrFindNoCase(const char* haystack, const char* needle);
// n with ',' between groups of three digits; "" for negative n.
std::string CommaSeparate(int n);

// printf into a string of any length (output past 1,310,720 characters is cut).
std::string VFormat(const char* format, va_list args);
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the character entities lt, amp, gt, quot, apos, nbsp and cr; an unknown
// entity becomes a lone '&'.
std::string XmlDecode(const std::string& text);

// Paths: either '\' or '/' separates.
std::string PathFileName(const std::string& path);
std::string GetFileName(const std::string& path, bool noExtension = false);
std::string GetFileDir(const std::string& path, bool withSlash = false);
std::string RemoveTrailingSlash(const std::string& path);
std::string AddTrailingSlash(const std::string& path, bool backslash = true);
// Resolves the leading "." and ".." components of path against baseFolder.
std::string ResolveRelativePath(const std::string& path, const std::string& baseFolder);
// Deletes a folder with everything in it; true only when all of it was removed.
bool DeleteFolderTree(const std::string& folder);
// Last-write time in seconds since 1970 UTC, 0 when the file does not exist.
int GetFileDate(const std::string& path);

// Number parsers: the whole text must match. On failure they store 0 (HexStringToUInt
// keeps the digits read before the bad character). A number that does not fit is refused:
// decimal integers must lie within int's range, "0x" hex within 32 bits (read as their bit
// pattern), doubles must be finite.
bool StringToInt(const std::string& text, int* value);
bool StringToDouble(const std::string& text, double* value);
// The same for a number followed by ')' (the double form also accepts "f)").
bool CStringToInt(const char* text, int* value);
bool CStringToDouble(const char* text, double* value);
bool HexStringToUInt(const std::string& text, unsigned* value);

// Memory. Hands the pages the allocator holds free back to the system; called after many
// large buffers went at once (pictures moved between forms on a display change), since the
// allocator would otherwise keep them for allocations that won't come.
void ReturnFreeMemoryToSystem();

} // namespace Lark
