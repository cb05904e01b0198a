#include "game/app/MissingScreen.h"

#include "game/base/ResourceIds.h"
#include "lark/graphics/Font.h"
#include "lark/graphics/Graphics.h"

void MissingScreen::Draw(Lark::Graphics* g) {
  g->SetColor(Lark::Color(0, 0, 0, 255));
  g->FillRect(0, 0, mWidth, mHeight);
  if (!Res::FONT_DEFAULT)
    return;
  const std::string text = mWhat + " is not available in this build.";
  g->SetFont(Res::FONT_DEFAULT);
  g->SetColor(Lark::Color(255, 255, 255, 255));
  g->DrawString(text, (mWidth - Res::FONT_DEFAULT->MeasureString(text)) / 2, mHeight / 2);
}
