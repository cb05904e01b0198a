// The message the career shop shows after a purchase: the bought step's icon at the left,
// its name as the dialog's line and what it does word-wrapped beside the icon, with an "Ok"
// button that closes it. A modal dialog under the game dialogs' id 1.
#pragma once

#include "lark/widgets/Dialog.h"

#include <string>

class GameHost;

class ShopMessage : public Lark::Dialog {
public:
  ShopMessage(GameHost* app, const std::string& name, const std::string& caption,
              Lark::Image* picture);

  void SetBounds(int x, int y, int width, int height) override;
  void Draw(Lark::Graphics* g) override;
  void ButtonDepress(int id) override;

  GameHost* mHost;
  Lark::Image* mPicture; // not owned; null draws none
  std::string mCaption;
};
