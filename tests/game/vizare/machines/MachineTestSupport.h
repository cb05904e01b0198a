// Shared pieces of the machine tests: a screen that records draws in short form, the fixed
// images the machines draw (click marker, progress dial) and distinct sound ids.
#pragma once

#include "game/base/ResourceIds.h"
#include "game/data/ZeriCatalog.h"
#include "game/vizare/Zeri.h"
#include "lark/graphics/Graphics.h"
#include "tests/game/base/FakeGameHost.h"
#include "tests/support/RecordingImage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// A plain blit ("name x,y src=sx,sy,w,h ...") told as what it draws: the source at its own
// size, "name dst=x,y,w,h src=sx,sy,w,h ...", as a stretched blit is told.
inline std::string AsDrawnRect(const std::string& blit) {
  const auto place = blit.find(' ');
  const auto source = blit.find(" src=");
  if (place == std::string::npos || source == std::string::npos || place >= source)
    return blit;
  const auto sourceEnd = blit.find(' ', source + 1);
  const std::string rect = blit.substr(source + 5, sourceEnd - source - 5);
  const auto size = rect.find(',', rect.find(',') + 1);
  return blit.substr(0, place) + " dst=" + blit.substr(place + 1, source - place - 1) + "," +
         rect.substr(size + 1) + blit.substr(source);
}

// The draws on the screen as "name dst=x,y,w,h src=x,y,w,h" (plus " c=r,g,b,a" when the
// colour is not plain white); plain blits are told the same way.
inline std::vector<std::string> ShortDraws(const Lark::RecordingImage& screen) {
  std::vector<std::string> out;
  for (const std::string& call : screen.mCalls) {
    std::string line = call.substr(call.find(' ') + 1);
    if (call.rfind("Blit ", 0) == 0)
      line = AsDrawnRect(line);
    const auto colour = line.find(" c=");
    const auto mode = line.find(" m=");
    const auto clip = std::min(line.find(" clip="), colour);
    std::string c = line.substr(colour + 3, mode - colour - 3);
    line = line.substr(0, clip);
    if (c != "255,255,255,255")
      line += " c=" + c;
    out.push_back(line);
  }
  return out;
}

// Names the fixed images and gives the sounds distinct ids for the length of a test.
class MachineResources {
public:
  MachineResources() : clicked(30, 30), dial(30, 300) {
    dial.mNumRows = 10;
    Res::IMAGE_CLICKED = &clicked;
    Res::IMAGE_READYCIRCLE = &dial;
    int id = 1;
    for (int* sound : {&Res::SOUND_TRASH, &Res::SOUND_CAKEOVEN_WORK, &Res::SOUND_CAKEOVEN_DOOROPEN,
                       &Res::SOUND_GCAKEREADY, &Res::SOUND_FROSTER_BEGIN, &Res::SOUND_FROSTER_SPRAY,
                       &Res::SOUND_FROSTER_END, &Res::SOUND_DECORATOR_BIG,
                       &Res::SOUND_DECORATOR_SMALL, &Res::SOUND_COOKIE_READY,
                       &Res::SOUND_COOKIE_START, &Res::SOUND_TV_NOISE, &Res::SOUND_TV_NEWS})
      *sound = id++;
  }
  ~MachineResources() {
    Res::IMAGE_CLICKED = nullptr;
    Res::IMAGE_READYCIRCLE = nullptr;
  }
  void Name(Lark::RecordingImage& screen) {
    screen.SetName(&clicked, "clicked");
    screen.SetName(&dial, "dial");
  }

  Lark::RecordingImage clicked;
  Lark::RecordingImage dial;
};

// Two cake types, 0 and 1, each with one base (id 0), two frosts and two decorations
// (ids 0 and 1) and one cookie, all offered; part pictures differ in size so a test can tell
// which one a layer took: full pictures are 100 wide, small ones 60.
class TestCatalog {
public:
  TestCatalog() {
    for (int id = 0; id < 2; ++id) {
      auto type = std::make_unique<ZeriType>();
      type->mId = id;
      type->mName = "cake" + std::to_string(id);
      type->mBases.push_back(Part(0, 20 + id, 2));
      for (int k = 0; k < 2; ++k) {
        type->mFrosts.push_back(Part(k, 10 + k, 1));
        type->mDecorations.push_back(Part(k, 5 + k, 0));
      }
      type->mCookies.push_back(Part(0, 8, 0));
      catalog.mTypes.push_back(std::move(type));
      catalog.AddOfferedZeriId(id);
    }
    for (int k = 0; k < 2; ++k) {
      catalog.AddOfferedFrostId(k);
      catalog.AddOfferedDecorationId(k);
    }
  }
  ZeriPart Part(int id, int height, int heightD) {
    ZeriPart part;
    part.mImage = &full;
    part.mImageSm = &small;
    part.mId = id;
    part.mHeight = height;
    part.mHeightD = heightD;
    part.mHeightSm = height / 2;
    part.mHeightSmD = heightD;
    part.mXDec = 3;
    return part;
  }

  Lark::RecordingImage full{100, 40};
  Lark::RecordingImage small{60, 24};
  ZeriCatalog catalog;
};

} // namespace gametest
