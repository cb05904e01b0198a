// What the application shows in the place of a screen that is not part of the build: a
// black screen that names it. It takes no input.
#pragma once

#include "lark/widgets/Widget.h"

#include <string>

class MissingScreen : public Lark::Widget {
public:
  explicit MissingScreen(const std::string& what) : mWhat(what) {}
  void Draw(Lark::Graphics* g) override;

  std::string mWhat; // the screen's name
};
