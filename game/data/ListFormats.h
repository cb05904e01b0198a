// The lists written inside attribute values of the data files. Every item of a list of
// pairs ends with ";" and has "," between its fields ("10,20;30,40;"); every number of a
// list of integers ends with "," ("1,2,3,").
//
// The Parse functions read as the saved files and older callers expect: text after the last
// separator is ignored and bad numbers read as 0. The Read functions are the checked form
// the configuration loaders use: they refuse text after the last separator, empty entries,
// entries without their fields and numbers that are not whole numbers, saying what is wrong.
#pragma once

#include "game/data/CustomerParts.h"

#include <string>
#include <utility>
#include <vector>

using PointList = std::vector<std::pair<float, float>>;

// Each item ending with ";" is a pair: the whole numbers before and after its ",".
PointList ParsePointList(const std::string& text);
// Each number ending with "," (the text 1,2,3, gives 1, 2, 3; the text 4,7 gives 4).
std::vector<int> ParseIdList(const std::string& text);
// Each item ending with ";" reads name,amount into a rule of the given kind, appended.
void ParseBonusRules(int kind, const std::string& text, std::vector<BonusRule>& rules);

// The checked forms. On a problem they answer false, leave the output unchanged and set
// problem to a sentence naming the entry.
bool ReadPointList(const std::string& text, PointList& points, std::string& problem);
bool ReadIdList(const std::string& text, std::vector<int>& ids, std::string& problem);
bool ReadBonusRules(int kind, const std::string& text, std::vector<BonusRule>& rules,
                    std::string& problem);
