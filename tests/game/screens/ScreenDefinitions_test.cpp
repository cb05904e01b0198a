// Screen definitions with numbers that are none, or just past their limits, and damaged
// ones: each is unusable where the game requires it, the problem naming file, line and
// attribute.
#include "game/data/DataError.h"
#include "game/screens/ComicsScreen.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/HighScoresScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ShopCareerScreen.h"
#include "tests/game/screens/ScreenTestApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace gametest {
namespace {

// Captures both the data-error texts and the unusable-file reports, so each case can check what
// its failed load reported; the previous sink and handler are kept and put back afterwards.
class ScreenDefinitionsTest : public ScreenFixture {
protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // The setter returns the sink it replaces; keeping it lets TearDown restore it.
    previousSink = SetDataErrorSink([this](const std::string& text) { reports.push_back(text); });
    previousHandler =
        SetUnusableFileHandler([this](const std::string& file, const std::string& problem) {
          unusable.emplace_back(file, problem);
        });
  }
  // The sink and handler are restored before the base teardown, because both lambdas capture this
  // and push into members of this fixture.
  void TearDown() override {
    SetUnusableFileHandler(std::move(previousHandler));
    SetDataErrorSink(std::move(previousSink));
    ScreenFixture::TearDown();
  }
  std::vector<std::string> reports;
  // One (file, problem) pair for each unusable-file report; every case expects exactly one.
  std::vector<std::pair<std::string, std::string>> unusable;
  DataErrorSink previousSink;
  UnusableFileHandler previousHandler;
};

// Reads the file as the screen of the given kind does.
using Reader = std::function<bool(GameHost*, const std::string&)>;

// A fresh screen is built on each call, so no case reads state left by an earlier case.
template <typename Screen> Reader Reads() {
  return [](GameHost* host, const std::string& file) {
    Screen screen(host);
    return screen.LoadDefinition(file);
  };
}

// Deep(40) gives forty opened "<a>" elements, none closed, which is enough to reach the "nested
// deeper" message.
std::string Deep(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += "<a>";
  return text;
}

// The comics reader asks for level 1, which is why a file holding only idlevel 2 reports "no comic
// page for level 1".
Reader ReadsComics() {
  return [](GameHost* host, const std::string& file) {
    ComicsScreen screen(host);
    return screen.LoadDefinition(file, 1);
  };
}

TEST_F(ScreenDefinitionsTest, BadNumbersAndDamageMakeADefinitionUnusable) {
  const std::string layers = "<Layers>\n<Layer id=\"0\" img_normal=\"IMAGE_NOT_LOADED\" ";
  const struct Case {
    const char* what;
    Reader read;
    std::string text;
    std::vector<const char*> named; // besides the file
  } cases[] = {
      {"main menu: a row count past its bound",
       Reads<MainMenu>(),
       layers + "count=\"65\"/></Layers>",
       {"line 2", "Layer", "\"count\" is 65, it must be 0 to 64"}},
      {"main menu: a row count past the int range",
       Reads<MainMenu>(),
       layers + "count=\"4294967296\"/></Layers>",
       {"line 2", "\"count\" is \"4294967296\", not a whole number"}},
      {"main menu: a place with a unit",
       Reads<MainMenu>(),
       "\n<Position x=\"15px\"/>",
       {"line 2", "Position", "\"x\" is \"15px\""}},
      {"main menu: deep nesting", Reads<MainMenu>(), Deep(40), {"nested deeper"}},
      {"help: a text place past the int range",
       Reads<HelpScreen>(),
       "<Screens>\n<Screen>\n<Text text=\"t\" x=\"2147483648\"/></Screen></Screens>",
       {"line 3", "Text", "\"x\" is \"2147483648\", not a whole number"}},
      {"help: no Screens element", Reads<HelpScreen>(), "<Other/>", {"no \"Screens\" element"}},
      {"help: broken text", Reads<HelpScreen>(), "<Screens>\n<Screen", {"line 2"}},
      {"comics: a level id past the int range",
       ReadsComics(),
       "<Screens>\n<Screen idlevel=\"99999999999\" img=\"IMAGE_GAMEOVER\"/></Screens>",
       {"line 2", "\"idlevel\" is \"99999999999\", not a whole number"}},
      {"comics: no page for the level",
       ReadsComics(),
       "<Screens><Screen idlevel=\"2\" img=\"IMAGE_GAMEOVER\"/></Screens>",
       {"no comic page for level 1"}},
      {"game over: a cel count past its bound",
       Reads<GameOverScreen>(),
       "<Screens><Screen>\n<ImageAnimation img=\"IMAGE_GAMEOVER\" count=\"100001\"/>"
       "</Screen></Screens>",
       {"line 2", "ImageAnimation", "\"count\" is 100001, it must be 1 to 100000"}},
      {"game over: a period past a day",
       Reads<GameOverScreen>(),
       "<Screens><Screen>\n<ImageAnimation img=\"IMAGE_GAMEOVER\" count=\"2\" time=\"86401\"/>"
       "</Screen></Screens>",
       {"line 2", "\"time\" is 86401"}},
      {"high scores: a row place past the int range",
       Reads<HighScoresScreen>(),
       "\n<Screens x=\"-2147483649\"/>",
       {"line 2", "\"x\" is \"-2147483649\", not a whole number"}},
      {"high scores: missing", Reads<HighScoresScreen>(), "", {"the file is missing"}},
      {"shop: a sign grid of no cells",
       Reads<ShopCareerScreen>(),
       "<RenderBackground>\n<Image guid=\"sign\" img=\"IMAGE_GAMEOVER\" wc=\"0\" hc=\"1\"/>"
       "</RenderBackground>",
       {"line 2", "\"wc\" is 0, it must be 1 to 100000"}},
      {"shop: a scale that is no number",
       Reads<ShopCareerScreen>(),
       "\n<RenderBackground scale_x=\"1e5\"/>",
       {"line 2", "\"scale_x\" is \"1e5\", not a number"}},
      {"shop: broken text", Reads<ShopCareerScreen>(), "<RenderBackground>\n<Image", {"line 2"}},
  };
  // Several cases name IMAGE_GAMEOVER, which is given its own 80 by 60 image once, before any case
  // runs.
  MakeImage(IMAGE_GAMEOVER, 80, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both records are cleared so the size check counts only this case's reports.
    reports.clear();
    unusable.clear();
    const std::string file = "Screens/definition.xml";
    // An empty text means the file must be absent; removing it stops the high-scores case from
    // reading the file an earlier case wrote to the same path.
    if (!c.text.empty())
      config.Write(file, c.text);
    else
      std::remove(config.File(file).c_str());
    // Each case expects the required read to fail and to produce exactly one unusable-file report
    // for this path.
    EXPECT_FALSE(RequireDataFile(file, [&] { return c.read(&host, file); }));
    ASSERT_EQ(unusable.size(), 1u);
    EXPECT_EQ(unusable[0].first, file);
    const std::string& problem = unusable[0].second;
    // rfind(prefix, 0) returns 0 only when the message starts with "Screens/definition.xml: ".
    EXPECT_EQ(problem.rfind(file + ": ", 0), 0u) << problem;
    // Each named part is searched for as a substring anywhere in the message, in no set order.
    for (const char* part : c.named)
      EXPECT_NE(problem.find(part), std::string::npos) << part << " in " << problem;
  }
}

} // namespace
} // namespace gametest
