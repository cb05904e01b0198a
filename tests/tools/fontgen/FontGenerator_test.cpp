/*
 * Tests the font generator end to end. GenerateImageFont writes a font description and its layer
 * pictures into a temporary folder, ImageFont loads them through a test host that collects
 * messages, and the checks measure characters, read the layer table and count pixels drawn into a
 * memory image. FindFontFile's lookup of installed faces is checked against fixed paths, so
 * results depend on the fonts installed on the machine. The last test loads the generated font
 * through a resource manifest and draws it on a display surface.
 */
#include "tools/fontgen/FontGenerator.h"

#include "lark/fonts/FontData.h"
#include "lark/fonts/ImageFont.h"
#include "lark/graphics/Graphics.h"
#include "lark/imagelib/ImageLib.h"
#include "lark/resources/ResourceManager.h"
#include "tests/lark/fonts/FontTestHost.h"
#include "tests/lark/graphics/SurfaceTestDisplay.h"
#include "tests/lark/resources/ResourceTestHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Lark {
namespace {

// Shared options: DejaVuSans at 20 px with a 1 px outline and a shadow offset by 2,2. The outline
// and shadow give the three layers the first test expects.
fontgen::Options Layered() {
  fontgen::Options options;
  options.fontFile = "DejaVuSans";
  options.pixelSize = 20;
  options.outline = 1;
  options.shadowX = 2;
  options.shadowY = 2;
  return options;
}

TEST(FontGeneratorTest, GeneratedFontsLoadWithLayersAndKerning) {
  larktest::TempFolder folder;
  std::string error;
  // ASSERT stops the test with the generator's error rather than going on to load a file that was
  // never written.
  ASSERT_TRUE(fontgen::GenerateImageFont(Layered(), folder.Path(), "sans", &error)) << error;
  larktest::TestFontHost host;
  // The description takes the base name passed to the generator: "sans" gives "sans.txt".
  ImageFont font(&host, folder.File("sans.txt"));
  ASSERT_TRUE(font.IsLoaded()) << testing::PrintToString(host.mMessages);
  EXPECT_TRUE(host.mMessages.empty());
  EXPECT_EQ(font.GetPointSize(), 20);

  std::vector<std::string> layers;
  // Layer names live only in a map of name to layer pointer. Matching each listed layer's address
  // against that map gives the names in list order, so the expected vector checks both the order
  // FACE, OUTLINE, SHADOW and the base orders 0, -1, -2.
  for (const FontLayer& layer : font.GetFontData()->mFontLayerList)
    for (const auto& [name, known] : font.GetFontData()->mFontLayerMap)
      if (known == &layer)
        layers.push_back(name + " " + std::to_string(layer.mBaseOrder));
  EXPECT_EQ(layers, (std::vector<std::string>{"FACE 0", "OUTLINE -1", "SHADOW -2"}));
  // Kerning check: the pair "AV" measures narrower than its two letters measured apart.
  EXPECT_LT(font.MeasureString("AV"), font.MeasureChar('A') + font.MeasureChar('V'));
  EXPECT_GT(font.MeasureChar('W'), font.MeasureChar('i'));
  EXPECT_GE(font.GetAscent(), 15);

  // Drawn white on a transparent picture: the face is white, the outline black, the
  // shadow a half-transparent black below and to the right.
  MemoryImage picture(nullptr);
  picture.Create(60, 30);
  Graphics g(&picture);
  g.SetColor(Color::White);
  // The baseline is placed at the ascent, so the glyph tops start at row 0 of the 30-row picture.
  font.DrawString(&g, 2, font.GetAscent(), "HI", Color::White, Rect());
  const uint32_t* bits = picture.GetBits();
  int white = 0, black = 0, shaded = 0;
  // Pixels are 32-bit words with alpha in bits 24-31, red in 16-23 and green in 8-15; only red and
  // green are tested.
  auto channel = [](uint32_t pixel, int shift) { return int(pixel >> shift & 0xFF); };
  for (int i = 0; i < 60 * 30; ++i) {
    const bool opaque = channel(bits[i], 24) > 240;
    const bool light = channel(bits[i], 16) > 240 && channel(bits[i], 8) > 240;
    const bool dark = channel(bits[i], 16) < 16 && channel(bits[i], 8) < 16;
    white += opaque && light;
    black += opaque && dark;
    // Shaded counts dark pixels that are partly transparent but not empty, which is how the shadow
    // is drawn.
    shaded += !opaque && channel(bits[i], 24) > 0 && dark;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 20);
  EXPECT_GT(shaded, 10);
}

TEST(FontGeneratorTest, RefusesWhatItCannotRender) {
  larktest::TempFolder folder;
  std::string error;
  fontgen::Options options = Layered();
  options.fontFile = "NoSuchFace";
  EXPECT_FALSE(fontgen::GenerateImageFont(options, folder.Path(), "x", &error));
  EXPECT_EQ(error, "no font file or installed face named 'NoSuchFace'");
  options = Layered();
  options.pixelSize = 1000;
  EXPECT_FALSE(fontgen::GenerateImageFont(options, folder.Path(), "x", &error));
  // Resolves a face name to an installed file path.
  EXPECT_EQ(fontgen::FindFontFile("LiberationSans-Regular"),
            "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
}

// Every face the game's fonts are made from is found by name and renders all of printable
// ASCII, with the capitals starting a fifth of the em below the ascent whatever the face's
// own line metrics.
TEST(FontGeneratorTest, DisplayFacesRenderEveryPrintableCharacter) {
  struct Case {
    const char* face;
    const char* file;
  };
  const Case cases[] = {
      {"Quicksand-Bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
      {"Comfortaa-Bold", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
      {"LeckerliOne-Regular", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"},
      {"CabinSketch-Bold", "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf"},
      {"lobster", "/usr/share/fonts/opentype/lobster/lobster.otf"},
      {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
  };
  for (const Case& c : cases) {
    // Tags every failure inside the loop with the face being tested.
    SCOPED_TRACE(c.face);
    EXPECT_EQ(fontgen::FindFontFile(c.face), c.file);
    // Each face gets a fresh folder, so files from an earlier case cannot satisfy a later one.
    larktest::TempFolder folder;
    std::string error;
    fontgen::Options options;
    options.fontFile = c.face;
    options.pixelSize = 20;
    ASSERT_TRUE(fontgen::GenerateImageFont(options, folder.Path(), "f", &error)) << error;
    larktest::TestFontHost host;
    ImageFont font(&host, folder.File("f.txt"));
    ASSERT_TRUE(font.IsLoaded()) << testing::PrintToString(host.mMessages);
    // Codes 33 to 126 are printable ASCII without the space.
    for (int ch = 33; ch < 127; ++ch)
      EXPECT_GT(font.MeasureChar(char(ch)), 0) << "character " << ch;
    const FontLayer& face = font.GetFontData()->mFontLayerList.front();
    // The vertical offset of 'H' is where the capitals start. A fifth of a 20 px em is 4, so the
    // range 3 to 5 allows one pixel either way.
    const int capTop = face.mCharData['H'].mOffset.mY;
    EXPECT_GE(capTop, 3);
    EXPECT_LE(capTop, 5);
  }
}

// The outline and shadow take the ink colour; emboldening widens strokes and advances.
TEST(FontGeneratorTest, InkAndEmboldening) {
  larktest::TempFolder folder;
  std::string error;
  fontgen::Options options = Layered();
  // The ink is given as 0xRRGGBB; the pixel check below compares each channel with 0x3d, 0x2b and
  // 0x2f.
  options.ink = 0x3d2b2f;
  ASSERT_TRUE(fontgen::GenerateImageFont(options, folder.Path(), "ink", &error)) << error;
  options = Layered();
  options.fontFile = "Quicksand-Bold";
  ASSERT_TRUE(fontgen::GenerateImageFont(options, folder.Path(), "plain", &error)) << error;
  options.bold = 6;
  // All three fonts go into one folder under different base names. Their layer pictures take the
  // base name as a prefix, which is how ink_of finds "bold_face.png" and "plain_face.png".
  ASSERT_TRUE(fontgen::GenerateImageFont(options, folder.Path(), "bold", &error)) << error;
  options.bold = 21;
  // Emboldening of 6 is accepted but 21 is refused.
  EXPECT_FALSE(fontgen::GenerateImageFont(options, folder.Path(), "x", &error));

  larktest::TestFontHost host;
  ImageFont ink(&host, folder.File("ink.txt"));
  ImageFont plain(&host, folder.File("plain.txt"));
  ImageFont bold(&host, folder.File("bold.txt"));
  ASSERT_TRUE(ink.IsLoaded() && plain.IsLoaded() && bold.IsLoaded());
  EXPECT_GT(bold.MeasureString("Sugarloft"), plain.MeasureString("Sugarloft"));

  // Drawn white, the outline is cocoa ink, not black.
  MemoryImage picture(nullptr);
  picture.Create(60, 30);
  Graphics g(&picture);
  ink.DrawString(&g, 2, ink.GetAscent(), "HI", Color::White, Rect());
  int cocoa = 0, black = 0;
  const uint32_t* bits = picture.GetBits();
  for (int i = 0; i < 60 * 30; ++i) {
    // Only nearly opaque pixels are classified. A pixel counts as cocoa when every channel is
    // within 5 of the ink, and no opaque pixel may be near black.
    if ((bits[i] >> 24) < 240)
      continue;
    const int r = int(bits[i] >> 16 & 0xFF), gr = int(bits[i] >> 8 & 0xFF), b = int(bits[i] & 0xFF);
    cocoa += std::abs(r - 0x3d) < 6 && std::abs(gr - 0x2b) < 6 && std::abs(b - 0x2f) < 6;
    black += r < 16 && gr < 16 && b < 16;
  }
  EXPECT_GT(cocoa, 20);
  EXPECT_EQ(black, 0);

  // Emboldened glyphs cover more of their pictures.
  auto ink_of = [](const std::string& path) {
    // Sums alpha over every pixel of a layer picture; a picture that fails to load sums to 0
    // because the loop condition tests the pointer.
    ImageLib::Image* image = ImageLib::ReadPNG(path);
    long sum = 0;
    for (int i = 0; image && i < image->GetWidth() * image->GetHeight(); ++i)
      sum += long(image->GetBits()[i] >> 24);
    delete image;
    return sum;
  };
  // Bold must exceed plain by more than a tenth, computed in integers as plain * 11 / 10.
  EXPECT_GT(ink_of(folder.File("bold_face.png")), ink_of(folder.File("plain_face.png")) * 11 / 10);
}

// A generated font declared in a manifest draws layered, kerned text on the display; the
// frame is kept as "fontgen_screen.png" beside the test for a look.
class GeneratedFontOnScreenTest : public SurfaceTest {};

TEST_F(GeneratedFontOnScreenTest, DrawsFromTheManifest) {
  Open(32);
  larktest::TempFolder folder;
  std::string error;
  ASSERT_TRUE(fontgen::GenerateImageFont(Layered(), folder.Path(), "sans", &error)) << error;
  // SetDefaults gives every font a path below the temporary folder and the prefix "FONT_", so the
  // Font with id SANS is found as FONT_SANS and loads the generated sans.txt.
  folder.Write("resources.xml", "<ResourceManifest><Resources id=\"Fonts\">"
                                "<SetDefaults path=\"" +
                                    folder.Path() +
                                    "\" idprefix=\"FONT_\"/>"
                                    "<Font id=\"SANS\" path=\"sans.txt\"/>"
                                    "</Resources></ResourceManifest>");
  larktest::TestResourceHost host;
  host.mDisplay = mDisplay.get();
  host.mImageHost = &mHost;
  ResourceManager manager(&host);
  ASSERT_TRUE(manager.ReadManifestFile(folder.File("resources.xml")));
  // The group name matches the Resources id in the manifest.
  ASSERT_TRUE(manager.LoadGroup("Fonts")) << manager.GetErrorMessage();
  Font* font = manager.RequireFont("FONT_SANS");

  Graphics g(mScreen);
  g.SetColor(Color(40, 60, 120));
  g.FillRect(0, 0, 800, 600);
  g.SetFont(font);
  g.SetColor(Color(255, 210, 40));
  g.DrawString("AVATAR Waffle, Toast & Yogurt", 20, 60);
  // Clone returns an owning pointer; release hands ownership to scaled, which is deleted by hand
  // near the end. The cast relies on the manifest font being an ImageFont.
  auto* scaled = static_cast<ImageFont*>(font->Clone().release());
  scaled->SetScale(2.0);
  g.SetFont(scaled);
  g.DrawString("Layered VAT", 20, 160);

  const uint32_t* bits = mScreen->GetBits();
  int face = 0, outline = 0;
  // Rows 30 to 69 and columns 20 to 399 enclose the first line, drawn with its baseline at 60. The
  // screen is indexed as 800 pixels wide.
  for (int y = 30; y < 70; ++y)
    for (int x = 20; x < 400; ++x) {
      const int red = int(bits[y * 800 + x] >> 16 & 0xFF);
      const int blue = int(bits[y * 800 + x] & 0xFF);
      // Face pixels are the yellow text (high red, low blue); outline pixels are near black.
      face += red > 230 && blue < 60;
      outline += red < 20 && blue < 20;
    }
  EXPECT_GT(face, 200);
  EXPECT_GT(outline, 200);

  ImageLib::Image shot(800, 600);
  for (int i = 0; i < 800 * 600; ++i)
    shot.GetBits()[i] = bits[i] | 0xFF000000u;
  EXPECT_TRUE(ImageLib::WritePNG("fontgen_screen.png", shot));
  delete scaled;
  manager.UnloadGroup("");
}

} // namespace
} // namespace Lark
