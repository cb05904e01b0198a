// The resource globals, their table, the lookups and the fetch routines. Written out from
// the list of ids; keep the four fetch lists in byte order of the names.
#include "game/base/ResourceIds.h"

#include "lark/app/Diagnostics.h"
#include "lark/graphics/DDImage.h"
#include "lark/graphics/Font.h"
#include "lark/resources/ResourceManager.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

namespace Res {
// The nine fonts open the list and hold positions 0 to 8 of gResourceTable and kResourceNames. A
// global's position is its order among these globals, counted from 0. Every global starts null, or
// 0 for the sound handles, and keeps that value until a fetch routine assigns it. A lookup made
// before its group has been fetched therefore gets null.
Lark::Font* FONT_DEFAULT = nullptr;
Lark::Font* FONT_TREBUCHET16 = nullptr;
Lark::Font* FONT_GEORGIA20 = nullptr;
Lark::Font* FONT_GEORGIA16 = nullptr;
Lark::Font* FONT_CONTINUUM12 = nullptr;
Lark::Font* FONT_CREAMPUFF = nullptr;
Lark::Font* FONT_CREAMPUFF12 = nullptr;
Lark::Font* FONT_DIALOG16 = nullptr;
Lark::Font* FONT_DIALOG14 = nullptr;
// Positions 9 to 13. Like the fonts, these five pictures are assigned only in FetchInitGroup. The
// first letter of their names, 'I', is what makes ResourceKindOf treat them as images.
Lark::Image* IMAGE_CUSTOM_POINTER = nullptr;
Lark::Image* IMAGE_CUSTOM_HAND = nullptr;
Lark::Image* IMAGE_CUSTOM_DRAGGING = nullptr;
Lark::Image* IMAGE_CUSTOM_TEXT = nullptr;
Lark::Image* IMAGE_CUSTOM_CLICK = nullptr;
// Positions 14 to 19. FetchTitleScreenGroup assigns them, together with the sound handle that
// follows.
Lark::Image* IMAGE_LOADER_BAR = nullptr;
Lark::Image* IMAGE_LOADER_BACKGROUND = nullptr;
Lark::Image* IMAGE_LOADER_DOOR = nullptr;
Lark::Image* IMAGE_LOADER_LOGO = nullptr;
Lark::Image* IMAGE_LOADER_BRINDLE = nullptr;
Lark::Image* IMAGE_LOADER_OTHER = nullptr;
// Position 20 is an int sound handle placed between picture pointers. Its table entry is the
// address of an int, not of a pointer, and its position does not show this; readers learn the kind
// only from the name's first letter, 'S'. It holds 0 until FetchTitleScreenGroup overwrites it.
int SOUND_CAKEREADY = 0;
// Positions 21 to 47. These twenty-seven pictures match the twenty-seven assignments of
// FetchMainMenuGroup.
Lark::Image* IMAGE_HS_BGR = nullptr;
Lark::Image* IMAGE_BUTTON_HS_NORMAL = nullptr;
Lark::Image* IMAGE_BUTTON_HS_OVER = nullptr;
Lark::Image* IMAGE_BUTTON_HS_DIS = nullptr;
Lark::Image* IMAGE_BGR0 = nullptr;
Lark::Image* IMAGE_MMENU_FIRE1 = nullptr;
Lark::Image* IMAGE_MMENU_FIRE2 = nullptr;
Lark::Image* IMAGE_MMENU_FIRE3 = nullptr;
Lark::Image* IMAGE_MMENU_FIRE4 = nullptr;
Lark::Image* IMAGE_BEXA_EYES = nullptr;
Lark::Image* IMAGE_BEXA_BLINKING = nullptr;
Lark::Image* IMAGE_MMENU_TV = nullptr;
Lark::Image* IMAGE_MMENU_SUN1 = nullptr;
Lark::Image* IMAGE_MMENU_SUN2 = nullptr;
Lark::Image* IMAGE_MMENU_BEXA = nullptr;
Lark::Image* IMAGE_MMENU_FRAME = nullptr;
Lark::Image* IMAGE_COMICS_TUTORIAL_1 = nullptr;
Lark::Image* IMAGE_COMICS_TUTORIAL_2 = nullptr;
Lark::Image* IMAGE_COMICS_FINAL = nullptr;
Lark::Image* IMAGE_BUTTON_MMENU_LAYER0 = nullptr;
Lark::Image* IMAGE_BUTTON_MMENU_LAYER1 = nullptr;
Lark::Image* IMAGE_BUTTON_MMENU_LAYER2 = nullptr;
Lark::Image* IMAGE_BUTTON_MMENU_LAYER3 = nullptr;
Lark::Image* IMAGE_GAMEOVER = nullptr;
Lark::Image* IMAGE_GAMEOVER_SLYDER = nullptr;
Lark::Image* IMAGE_GAMEOVER_WATER = nullptr;
Lark::Image* IMAGE_NEWPLAYERDIALOG = nullptr;
// Positions 48 to 92 are forty-five int sound handles, matching the forty-five RequireSound calls
// that close FetchGameGroup. ResourceSound reads them through the table as ints, and ResourceById
// hands them out packed into a pointer value.
int SOUND_TIMER = 0;
int SOUND_COOKIE_READY = 0;
int SOUND_COOKIE_DOOROPEN = 0;
int SOUND_COOKIE_START = 0;
int SOUND_TRASH = 0;
int SOUND_CASH = 0;
int SOUND_CUSTOMER_ARRIVES = 0;
int SOUND_CAKEOVEN_DOOROPEN = 0;
int SOUND_CUSTOMER_LOST = 0;
int SOUND_WRONG_ZERI = 0;
int SOUND_SELECT = 0;
int SOUND_PICKUP = 0;
int SOUND_PLACEDOWN = 0;
int SOUND_HIGHLIGHT = 0;
int SOUND_FROSTER = 0;
int SOUND_FROSTER_BEGIN = 0;
int SOUND_FROSTER_SPRAY = 0;
int SOUND_FROSTER_END = 0;
int SOUND_DECORATOR = 0;
int SOUND_DECORATOR_BIG = 0;
int SOUND_DECORATOR_SMALL = 0;
int SOUND_CAKEOVEN_WORK = 0;
int SOUND_CUSTOMER_HAPPY = 0;
int SOUND_CUSTOMER_UNHAPPY = 0;
int SOUND_CUSTOMER_ANGRY = 0;
int SOUND_CUSTOMER_HAPPYLEAVING = 0;
int SOUND_CUSTOMER_EAT = 0;
int SOUND_GCAKEREADY = 0;
int SOUND_WINLEVEL = 0;
int SOUND_LOSELIFE = 0;
int SOUND_PAPER = 0;
int SOUND_WRAP = 0;
int SOUND_CLOSED = 0;
int SOUND_POP = 0;
int SOUND_LEVEL_BUY = 0;
int SOUND_LEVEL_FINISH = 0;
int SOUND_THUNDER = 0;
int SOUND_BAKERGOALREACHED = 0;
int SOUND_TV_NOISE = 0;
int SOUND_TV_CARTOON = 0;
int SOUND_TV_NEWS = 0;
int SOUND_TV_FOOD = 0;
int SOUND_REVEALBEACH = 0;
int SOUND_REVEALCIRCUS = 0;
int SOUND_REVEALCASINO = 0;
// Position 93 begins the run of pictures that FetchGameGroup assigns, up to the last global at
// position 630. Together with the sounds above, that is 538 pictures, the same count as that
// routine's RequireImage calls.
Lark::Image* IMAGE_BUTTON_MENU = nullptr;
Lark::Image* IMAGE_BUTTON_MENU_HL = nullptr;
Lark::Image* IMAGE_BUTTON_MMENU_NORMAL = nullptr;
Lark::Image* IMAGE_BUTTON_MMENU_OVER = nullptr;
Lark::Image* IMAGE_BUTTON_MM_USER = nullptr;
Lark::Image* IMAGE_BUTTON_MM_USER_HL = nullptr;
Lark::Image* IMAGE_CHECKBOX = nullptr;
Lark::Image* IMAGE_DIALOG_BOX = nullptr;
Lark::Image* IMAGE_DIALOG_BOX_CONFIRM = nullptr;
Lark::Image* IMAGE_CONFIRM_BUTTON = nullptr;
Lark::Image* IMAGE_CONFIRM_BUTTON_OVER = nullptr;
Lark::Image* IMAGE_DIALOG_BUTTON = nullptr;
Lark::Image* IMAGE_SLIDER_TRACK = nullptr;
Lark::Image* IMAGE_SLIDER_THUMB = nullptr;
// Positions 107 to 314 hold 208 pictures in eight runs of 26, one run per shape as spelled here:
// EGG, TREE, CIRCLE, RECT, STAR, PUMPKIN, TRIA, HEART. Each run is BASE_1, then FROST_1 to FROST_4
// (offsets 1 to 4), then DEC_1 to DEC_8 (offsets 5 to 12), then the same thirteen with _SM. So
// position = 107 + 26 × run + offset.
Lark::Image* IMAGE_ZERI_BASE_EGG_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_8 = nullptr;
// This is the _SM half of the egg run, offsets 13 to 25. IMAGE_ZERI_BASE_EGG_SM_1 is 107 + 13 =
// 120. Every _SM name sits exactly 13 positions after the same name without _SM: DEC_EGG_8 is at
// 119 and DEC_EGG_SM_8 at 132.
Lark::Image* IMAGE_ZERI_BASE_EGG_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_EGG_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_EGG_SM_8 = nullptr;
// Run 1, positions 133 to 158. As a worked case, IMAGE_ZERI_DEC_TREE_SM_8 is offset 25, so 107 +
// 26 + 25 = 158.
Lark::Image* IMAGE_ZERI_BASE_TREE_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_TREE_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TREE_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TREE_SM_8 = nullptr;
// Run 2, positions 159 to 184.
Lark::Image* IMAGE_ZERI_BASE_CIRCLE_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_CIRCLE_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_CIRCLE_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_CIRCLE_SM_8 = nullptr;
// Run 3, positions 185 to 210. Here the shape is spelled RECT, while the shape buttons further
// down spell it SQUARE, so the names of one list are not the names of the other.
Lark::Image* IMAGE_ZERI_BASE_RECT_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_RECT_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_RECT_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_RECT_SM_8 = nullptr;
// Run 4, positions 211 to 236.
Lark::Image* IMAGE_ZERI_BASE_STAR_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_STAR_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_STAR_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_STAR_SM_8 = nullptr;
// Run 5, positions 237 to 262.
Lark::Image* IMAGE_ZERI_BASE_PUMPKIN_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_PUMPKIN_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_PUMPKIN_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_PUMPKIN_SM_8 = nullptr;
// Run 6, positions 263 to 288.
Lark::Image* IMAGE_ZERI_BASE_TRIA_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_TRIA_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_TRIA_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_TRIA_SM_8 = nullptr;
// Run 7, the last, positions 289 to 314. IMAGE_TRASH follows at 315.
Lark::Image* IMAGE_ZERI_BASE_HEART_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_8 = nullptr;
Lark::Image* IMAGE_ZERI_BASE_HEART_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_FROST_HEART_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_1 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_2 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_3 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_4 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_5 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_6 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_7 = nullptr;
Lark::Image* IMAGE_ZERI_DEC_HEART_SM_8 = nullptr;
Lark::Image* IMAGE_TRASH = nullptr;
Lark::Image* IMAGE_TRASH_DIR = nullptr;
Lark::Image* IMAGE_CAKETRAY = nullptr;
// FROSTER_LEVEL0 to 3 sit at 318 to 321, and FROSTER_ANIM_0 to 3 at 322 to 325. Here the digit
// added to the first position gives the position: IMAGE_FROSTER_ANIM_2 = 322 + 2 = 324.
Lark::Image* IMAGE_FROSTER_LEVEL0 = nullptr;
Lark::Image* IMAGE_FROSTER_LEVEL1 = nullptr;
Lark::Image* IMAGE_FROSTER_LEVEL2 = nullptr;
Lark::Image* IMAGE_FROSTER_LEVEL3 = nullptr;
Lark::Image* IMAGE_FROSTER_ANIM_0 = nullptr;
Lark::Image* IMAGE_FROSTER_ANIM_1 = nullptr;
Lark::Image* IMAGE_FROSTER_ANIM_2 = nullptr;
Lark::Image* IMAGE_FROSTER_ANIM_3 = nullptr;
// IMAGE_FORM_HL_0 to 3 sit at 326 to 329, in the order of their digits.
Lark::Image* IMAGE_FORM_HL_0 = nullptr;
Lark::Image* IMAGE_FORM_HL_1 = nullptr;
Lark::Image* IMAGE_FORM_HL_2 = nullptr;
Lark::Image* IMAGE_FORM_HL_3 = nullptr;
// The plain FORM pictures are stored in the order 0, 2, 1, 3, and the table and the names repeat
// that order. So their positions do not follow the digits: IMAGE_FORM_0 is at 330, IMAGE_FORM_2 at
// 331, IMAGE_FORM_1 at 332 and IMAGE_FORM_3 at 333.
Lark::Image* IMAGE_FORM_0 = nullptr;
Lark::Image* IMAGE_FORM_2 = nullptr;
Lark::Image* IMAGE_FORM_1 = nullptr;
Lark::Image* IMAGE_FORM_3 = nullptr;
// IMAGE_DECORATION_LEVEL0 to 3 sit at 334 to 337. The eight DECORATION_BUTTON pictures follow at
// 338 to 345, in the order RINGS, CANDLE, ROSE, STRAWBERRY, GRANNY, SHIP, SLYDER, SNAIL.
Lark::Image* IMAGE_DECORATION_LEVEL0 = nullptr;
Lark::Image* IMAGE_DECORATION_LEVEL1 = nullptr;
Lark::Image* IMAGE_DECORATION_LEVEL2 = nullptr;
Lark::Image* IMAGE_DECORATION_LEVEL3 = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_RINGS = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_CANDLE = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_ROSE = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_STRAWBERRY = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_GRANNY = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_SHIP = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_SLYDER = nullptr;
Lark::Image* IMAGE_DECORATION_BUTTON_SNAIL = nullptr;
// IMAGE_DEC_1 to 8 sit at 346 to 353, and their _HL pictures at 354 to 361. Each _HL is 8
// positions after its plain picture: DEC_1 is 346 and DEC_1_HL is 354.
Lark::Image* IMAGE_DEC_1 = nullptr;
Lark::Image* IMAGE_DEC_2 = nullptr;
Lark::Image* IMAGE_DEC_3 = nullptr;
Lark::Image* IMAGE_DEC_4 = nullptr;
Lark::Image* IMAGE_DEC_5 = nullptr;
Lark::Image* IMAGE_DEC_6 = nullptr;
Lark::Image* IMAGE_DEC_7 = nullptr;
Lark::Image* IMAGE_DEC_8 = nullptr;
Lark::Image* IMAGE_DEC_1_HL = nullptr;
Lark::Image* IMAGE_DEC_2_HL = nullptr;
Lark::Image* IMAGE_DEC_3_HL = nullptr;
Lark::Image* IMAGE_DEC_4_HL = nullptr;
Lark::Image* IMAGE_DEC_5_HL = nullptr;
Lark::Image* IMAGE_DEC_6_HL = nullptr;
Lark::Image* IMAGE_DEC_7_HL = nullptr;
Lark::Image* IMAGE_DEC_8_HL = nullptr;
// Fourteen blocks of five follow, from 362 to 431. Each block is the base picture, then MENU,
// HAPPY, BORED and EAT, so a pose sits at the block start plus 0 to 4. LITTLE_BOY starts at 362.
Lark::Image* IMAGE_LITTLE_BOY = nullptr;
Lark::Image* IMAGE_LITTLE_BOY_MENU = nullptr;
Lark::Image* IMAGE_LITTLE_BOY_HAPPY = nullptr;
Lark::Image* IMAGE_LITTLE_BOY_BORED = nullptr;
Lark::Image* IMAGE_LITTLE_BOY_EAT = nullptr;
Lark::Image* IMAGE_BUSINESSMAN = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_MENU = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_HAPPY = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_BORED = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_EAT = nullptr;
// The BUSINESSMAN LEVEL2 block, 372 to 376, comes right after the plain block, 367 to 371. Each
// LEVEL2 pose is therefore 5 positions after its plain pose: EAT is at 371 and EAT_LEVEL2 at 376.
// GRANNY follows the same pattern, at 377 and 382.
Lark::Image* IMAGE_BUSINESSMAN_LEVEL2 = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_MENU_LEVEL2 = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_HAPPY_LEVEL2 = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_BORED_LEVEL2 = nullptr;
Lark::Image* IMAGE_BUSINESSMAN_EAT_LEVEL2 = nullptr;
Lark::Image* IMAGE_GRANNY = nullptr;
Lark::Image* IMAGE_GRANNY_MENU = nullptr;
Lark::Image* IMAGE_GRANNY_HAPPY = nullptr;
Lark::Image* IMAGE_GRANNY_BORED = nullptr;
Lark::Image* IMAGE_GRANNY_EAT = nullptr;
Lark::Image* IMAGE_GRANNY_LEVEL2 = nullptr;
Lark::Image* IMAGE_GRANNY_MENU_LEVEL2 = nullptr;
Lark::Image* IMAGE_GRANNY_HAPPY_LEVEL2 = nullptr;
Lark::Image* IMAGE_GRANNY_BORED_LEVEL2 = nullptr;
Lark::Image* IMAGE_GRANNY_EAT_LEVEL2 = nullptr;
// For WOMAN the order is reversed. The LEVEL2 block comes first, at 387 to 391, and the plain
// block at 392 to 396, so here the plain pose is the one 5 positions later.
Lark::Image* IMAGE_WOMAN_LEVEL2 = nullptr;
Lark::Image* IMAGE_WOMAN_MENU_LEVEL2 = nullptr;
Lark::Image* IMAGE_WOMAN_HAPPY_LEVEL2 = nullptr;
Lark::Image* IMAGE_WOMAN_BORED_LEVEL2 = nullptr;
Lark::Image* IMAGE_WOMAN_EAT_LEVEL2 = nullptr;
Lark::Image* IMAGE_WOMAN = nullptr;
Lark::Image* IMAGE_WOMAN_MENU = nullptr;
Lark::Image* IMAGE_WOMAN_HAPPY = nullptr;
Lark::Image* IMAGE_WOMAN_BORED = nullptr;
Lark::Image* IMAGE_WOMAN_EAT = nullptr;
// The remaining blocks have no LEVEL2 set: DELIVERYMAN 397, CRITIC 402, SAM 407, CUPID 412, SANTA
// 417, DRACULA 422 and RABBIT 427. The last of them, IMAGE_RABBIT_EAT, is at 431.
Lark::Image* IMAGE_DELIVERYMAN = nullptr;
Lark::Image* IMAGE_DELIVERYMAN_MENU = nullptr;
Lark::Image* IMAGE_DELIVERYMAN_HAPPY = nullptr;
Lark::Image* IMAGE_DELIVERYMAN_BORED = nullptr;
Lark::Image* IMAGE_DELIVERYMAN_EAT = nullptr;
Lark::Image* IMAGE_CRITIC = nullptr;
Lark::Image* IMAGE_CRITIC_MENU = nullptr;
Lark::Image* IMAGE_CRITIC_HAPPY = nullptr;
Lark::Image* IMAGE_CRITIC_BORED = nullptr;
Lark::Image* IMAGE_CRITIC_EAT = nullptr;
Lark::Image* IMAGE_SAM = nullptr;
Lark::Image* IMAGE_SAM_MENU = nullptr;
Lark::Image* IMAGE_SAM_HAPPY = nullptr;
Lark::Image* IMAGE_SAM_BORED = nullptr;
Lark::Image* IMAGE_SAM_EAT = nullptr;
Lark::Image* IMAGE_CUPID = nullptr;
Lark::Image* IMAGE_CUPID_MENU = nullptr;
Lark::Image* IMAGE_CUPID_HAPPY = nullptr;
Lark::Image* IMAGE_CUPID_BORED = nullptr;
Lark::Image* IMAGE_CUPID_EAT = nullptr;
Lark::Image* IMAGE_SANTA = nullptr;
Lark::Image* IMAGE_SANTA_MENU = nullptr;
Lark::Image* IMAGE_SANTA_HAPPY = nullptr;
Lark::Image* IMAGE_SANTA_BORED = nullptr;
Lark::Image* IMAGE_SANTA_EAT = nullptr;
Lark::Image* IMAGE_DRACULA = nullptr;
Lark::Image* IMAGE_DRACULA_MENU = nullptr;
Lark::Image* IMAGE_DRACULA_HAPPY = nullptr;
Lark::Image* IMAGE_DRACULA_BORED = nullptr;
Lark::Image* IMAGE_DRACULA_EAT = nullptr;
Lark::Image* IMAGE_RABBIT = nullptr;
Lark::Image* IMAGE_RABBIT_MENU = nullptr;
Lark::Image* IMAGE_RABBIT_HAPPY = nullptr;
Lark::Image* IMAGE_RABBIT_BORED = nullptr;
Lark::Image* IMAGE_RABBIT_EAT = nullptr;
// IMAGE_CIRCLE 432, IMAGE_CIRCLE_HL 433 and IMAGE_CLOCK_RULER 434 sit between the customer blocks
// and the BEXA pictures.
Lark::Image* IMAGE_CIRCLE = nullptr;
Lark::Image* IMAGE_CIRCLE_HL = nullptr;
Lark::Image* IMAGE_CLOCK_RULER = nullptr;
// At 435 to 443 are the eight directions in the order EAST, WEST, NORTH, SOUTH, SOUTH_WEST,
// SOUTH_EAST, NORTH_EAST, NORTH_WEST, followed by NONE.
Lark::Image* IMAGE_BEXA_EAST = nullptr;
Lark::Image* IMAGE_BEXA_WEST = nullptr;
Lark::Image* IMAGE_BEXA_NORTH = nullptr;
Lark::Image* IMAGE_BEXA_SOUTH = nullptr;
Lark::Image* IMAGE_BEXA_SOUTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_SOUTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_NORTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_NORTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_NONE = nullptr;
// The _ZERI copies repeat the nine in the same order, nine positions later. IMAGE_BEXA_EAST is at
// 435 and IMAGE_BEXA_EAST_ZERI at 444; the last, NONE_ZERI, is at 452.
Lark::Image* IMAGE_BEXA_EAST_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_WEST_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_NORTH_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_SOUTH_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_SOUTH_WEST_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_SOUTH_EAST_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_NORTH_EAST_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_NORTH_WEST_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_NONE_ZERI = nullptr;
// The three UPGR sets, at 453 to 460, 461 to 468 and 469 to 476, list SOUTH, WEST, EAST, NORTH
// first, which is not the order of the plain set above. Within the UPGR sets the same direction is
// 8 apart: UPGR1_NORTH is 456 and UPGR2_NORTH is 464.
Lark::Image* IMAGE_BEXA_UPGR1_SOUTH = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_NORTH = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_SOUTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_SOUTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_NORTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_NORTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_SOUTH = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_NORTH = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_SOUTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_SOUTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_NORTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_NORTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_SOUTH = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_NORTH = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_SOUTH_WEST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_SOUTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_NORTH_EAST = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_NORTH_WEST = nullptr;
// The UPGR NONE pictures are kept apart from their direction sets. The three plain ones are at 477
// to 479 and the three _ZERI ones at 480 to 482.
Lark::Image* IMAGE_BEXA_UPGR1_NONE = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_NONE = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_NONE = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1_NONE_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2_NONE_ZERI = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3_NONE_ZERI = nullptr;
// IMAGE_BAKERGOAL is at 483, and IMAGE_BEXA_UPGR1 to 3 at 484 to 486. These last three names are
// prefixes of the UPGR direction names, which matters for the byte order of the fetch lists.
Lark::Image* IMAGE_BAKERGOAL = nullptr;
Lark::Image* IMAGE_BEXA_UPGR1 = nullptr;
Lark::Image* IMAGE_BEXA_UPGR2 = nullptr;
Lark::Image* IMAGE_BEXA_UPGR3 = nullptr;
Lark::Image* IMAGE_BEXA_ICON_UNDER = nullptr;
// The upgrade pictures run from 488 (IMAGE_COOKIE_UPGR) to 501 (IMAGE_DCASE_UPGR).
Lark::Image* IMAGE_COOKIE_UPGR = nullptr;
Lark::Image* IMAGE_COOKIE_UPGR1 = nullptr;
Lark::Image* IMAGE_COOKIE_UPGR2 = nullptr;
Lark::Image* IMAGE_TVSET_UPGR = nullptr;
Lark::Image* IMAGE_CAKEOVEN_UPGR1 = nullptr;
Lark::Image* IMAGE_CAKEOVEN_UPGR2 = nullptr;
Lark::Image* IMAGE_CAKEOVEN_UPGR3 = nullptr;
Lark::Image* IMAGE_FROSTER_UPGR1 = nullptr;
Lark::Image* IMAGE_FROSTER_UPGR2 = nullptr;
Lark::Image* IMAGE_FROSTER_UPGR3 = nullptr;
Lark::Image* IMAGE_DECORATOR_UPGR1 = nullptr;
Lark::Image* IMAGE_DECORATOR_UPGR2 = nullptr;
Lark::Image* IMAGE_DECORATOR_UPGR3 = nullptr;
Lark::Image* IMAGE_DCASE_UPGR = nullptr;
// Eight named DEC pictures sit at 502 to 509, in the order ROSE, CANDLE, RINGS, STRAWBERRY, SHIP,
// SNAIL, SLYDER, GRANNY. This differs from the DECORATION_BUTTON order at 338, so no fixed offset
// links a button to its picture.
Lark::Image* IMAGE_DEC_ROSE = nullptr;
Lark::Image* IMAGE_DEC_CANDLE = nullptr;
Lark::Image* IMAGE_DEC_RINGS = nullptr;
Lark::Image* IMAGE_DEC_STRAWBERRY = nullptr;
Lark::Image* IMAGE_DEC_SHIP = nullptr;
Lark::Image* IMAGE_DEC_SNAIL = nullptr;
Lark::Image* IMAGE_DEC_SLYDER = nullptr;
Lark::Image* IMAGE_DEC_GRANNY = nullptr;
// IMAGE_COOKIE is at 510. It is followed by three oven triples (plain, 1 and 2), each listed as
// base, WORK, OPEN, at 511 to 519.
Lark::Image* IMAGE_COOKIE = nullptr;
Lark::Image* IMAGE_COOKIEOVEN = nullptr;
Lark::Image* IMAGE_COOKIEOVEN_WORK = nullptr;
Lark::Image* IMAGE_COOKIEOVEN_OPEN = nullptr;
Lark::Image* IMAGE_COOKIEOVEN1 = nullptr;
Lark::Image* IMAGE_COOKIEOVEN1_WORK = nullptr;
Lark::Image* IMAGE_COOKIEOVEN1_OPEN = nullptr;
Lark::Image* IMAGE_COOKIEOVEN2 = nullptr;
Lark::Image* IMAGE_COOKIEOVEN2_WORK = nullptr;
Lark::Image* IMAGE_COOKIEOVEN2_OPEN = nullptr;
// The CAKEOVEN pictures are grouped by state: the four levels at 520 to 523, FLAME at 524, WORK at
// 525 to 528, OPEN at 529 to 532, DOOR at 533 to 536, TRASH at 537 to 540, and TRAY at 541.
Lark::Image* IMAGE_CAKEOVEN = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL1 = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL2 = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL3 = nullptr;
Lark::Image* IMAGE_CAKEOVEN_FLAME = nullptr;
Lark::Image* IMAGE_CAKEOVEN_WORK = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL1_WORK = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL2_WORK = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL3_WORK = nullptr;
Lark::Image* IMAGE_CAKEOVEN_OPEN = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL1_OPEN = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL2_OPEN = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL3_OPEN = nullptr;
Lark::Image* IMAGE_CAKEOVEN_DOOR = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL1_DOOR = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL2_DOOR = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL3_DOOR = nullptr;
Lark::Image* IMAGE_CAKEOVEN_TRASH = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL1_TRASH = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL2_TRASH = nullptr;
Lark::Image* IMAGE_CAKEOVEN_LEVEL3_TRASH = nullptr;
Lark::Image* IMAGE_CAKEOVEN_TRAY = nullptr;
// The shape buttons sit at 542 to 549 in the order EGG, HEART, SQUARE, PUMPKIN, TREE, CIRCLE,
// STAR, TRIA, with their _HL pictures in the same order at 550 to 557. So an _HL picture is 8
// after its plain one: STAR is at 548 and STAR_HL at 556. This shape order is not the order of the
// ZERI runs.
Lark::Image* IMAGE_BUTTON_EGG = nullptr;
Lark::Image* IMAGE_BUTTON_HEART = nullptr;
Lark::Image* IMAGE_BUTTON_SQUARE = nullptr;
Lark::Image* IMAGE_BUTTON_PUMPKIN = nullptr;
Lark::Image* IMAGE_BUTTON_TREE = nullptr;
Lark::Image* IMAGE_BUTTON_CIRCLE = nullptr;
Lark::Image* IMAGE_BUTTON_STAR = nullptr;
Lark::Image* IMAGE_BUTTON_TRIA = nullptr;
Lark::Image* IMAGE_BUTTON_EGG_HL = nullptr;
Lark::Image* IMAGE_BUTTON_HEART_HL = nullptr;
Lark::Image* IMAGE_BUTTON_SQUARE_HL = nullptr;
Lark::Image* IMAGE_BUTTON_PUMPKIN_HL = nullptr;
Lark::Image* IMAGE_BUTTON_TREE_HL = nullptr;
Lark::Image* IMAGE_BUTTON_CIRCLE_HL = nullptr;
Lark::Image* IMAGE_BUTTON_STAR_HL = nullptr;
Lark::Image* IMAGE_BUTTON_TRIA_HL = nullptr;
// IMAGE_CLOCK is at 558 and IMAGE_CLICKED at 559. The nine SHOPSCREEN pictures follow at 560 to
// 568.
Lark::Image* IMAGE_CLOCK = nullptr;
Lark::Image* IMAGE_CLICKED = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_BK_CAREER = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_BK_UPGR = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_BUTTON_BUY = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_BUTTON_BUY_OVER = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_BUTTON_BUY_DIS = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_SUN1 = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_SUN2 = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_SUN_BEXA = nullptr;
Lark::Image* IMAGE_SHOPSCREEN_DIALOG = nullptr;
Lark::Image* IMAGE_BEGINSCREEN = nullptr;
Lark::Image* IMAGE_ENDSCREEN = nullptr;
Lark::Image* IMAGE_LEVELSCREEN = nullptr;
Lark::Image* IMAGE_CUPCAKE_HL = nullptr;
Lark::Image* IMAGE_CLOSED = nullptr;
Lark::Image* IMAGE_DISPLAYCASE1 = nullptr;
Lark::Image* IMAGE_DISPLAYCASE2 = nullptr;
Lark::Image* IMAGE_MONEY = nullptr;
Lark::Image* IMAGE_MONEY_FL = nullptr;
Lark::Image* IMAGE_READYCIRCLE = nullptr;
Lark::Image* IMAGE_RECTANGLE = nullptr;
Lark::Image* IMAGE_ARROW = nullptr;
Lark::Image* IMAGE_ROTATED_ARROW = nullptr;
// IMAGE_TVSET is at 582. The six channel pictures, NOISE, CARTOON, NEWS, FOOD, SPORT and ANIMALS,
// sit at 585 to 590. Only the first four have a SOUND_TV_ handle among the sounds, so no TV sound
// pairs with SPORT or ANIMALS.
Lark::Image* IMAGE_TVSET = nullptr;
Lark::Image* IMAGE_TVBUTTON_OVER = nullptr;
Lark::Image* IMAGE_TVBUTTON_DOWN = nullptr;
Lark::Image* IMAGE_TV_NOISE = nullptr;
Lark::Image* IMAGE_TV_CARTOON = nullptr;
Lark::Image* IMAGE_TV_NEWS = nullptr;
Lark::Image* IMAGE_TV_FOOD = nullptr;
Lark::Image* IMAGE_TV_SPORT = nullptr;
Lark::Image* IMAGE_TV_ANIMALS = nullptr;
Lark::Image* IMAGE_COMICS_BUTTON = nullptr;
Lark::Image* IMAGE_COMICS_BUTTON_OVER = nullptr;
Lark::Image* IMAGE_COMICS_BUTTON_END = nullptr;
Lark::Image* IMAGE_COMICS_BUTTON_END_OVER = nullptr;
// The five HEART pictures sit at 595 to 599.
Lark::Image* IMAGE_HEART = nullptr;
Lark::Image* IMAGE_HEART_IN = nullptr;
Lark::Image* IMAGE_HEART_OUT = nullptr;
Lark::Image* IMAGE_HEART_FLY_IN = nullptr;
Lark::Image* IMAGE_HEART_FLY_OUT = nullptr;
Lark::Image* IMAGE_BEXA_CLOUD1 = nullptr;
Lark::Image* IMAGE_BEXA_CLOUD2 = nullptr;
Lark::Image* IMAGE_BEXA_FIRE1 = nullptr;
Lark::Image* IMAGE_MONEY_PUFF = nullptr;
Lark::Image* IMAGE_CUST_PUFF_HAPPY = nullptr;
Lark::Image* IMAGE_CUST_PUFF_ANGRY = nullptr;
Lark::Image* IMAGE_BOX_TOP = nullptr;
Lark::Image* IMAGE_BOX_BOTTOM = nullptr;
Lark::Image* IMAGE_LIVE_STAR = nullptr;
Lark::Image* IMAGE_HUD = nullptr;
Lark::Image* IMAGE_HUD_STAR = nullptr;
Lark::Image* IMAGE_MAPSCREEN_BUTTON = nullptr;
Lark::Image* IMAGE_MAPSCREEN_BUTTON_OVER = nullptr;
// The LEVEL1 pictures sit at 613 to 625. BG6 directly follows BG3 because there are no BG4 or BG5
// globals, so the digits here are parts of names, not offsets.
Lark::Image* IMAGE_LEVEL1_BG1 = nullptr;
Lark::Image* IMAGE_LEVEL1_BG2 = nullptr;
Lark::Image* IMAGE_LEVEL1_BG3 = nullptr;
Lark::Image* IMAGE_LEVEL1_BG6 = nullptr;
Lark::Image* IMAGE_LEVEL1_FLOOR = nullptr;
Lark::Image* IMAGE_LEVEL1_WALL_1 = nullptr;
Lark::Image* IMAGE_LEVEL1_WINDOW_1 = nullptr;
Lark::Image* IMAGE_LEVEL1_TABLES_1 = nullptr;
Lark::Image* IMAGE_LEVEL1_WALL_2 = nullptr;
Lark::Image* IMAGE_LEVEL1_WINDOW_2 = nullptr;
Lark::Image* IMAGE_LEVEL1_TABLES_2 = nullptr;
Lark::Image* IMAGE_LEVEL1_TABLE_CENTER = nullptr;
Lark::Image* IMAGE_LEVEL1_RUG = nullptr;
// The last five globals sit at 626 to 630, in the order SIMPLE_ANIM, UPGRADED_ANIM, WINDOW_MDE,
// DOOR_MDE, SHOP_TUTORIAL_BG.
Lark::Image* IMAGE_DOOR_SIMPLE_ANIM = nullptr;
Lark::Image* IMAGE_DOOR_UPGRADED_ANIM = nullptr;
Lark::Image* IMAGE_WINDOW_MDE = nullptr;
Lark::Image* IMAGE_DOOR_MDE = nullptr;
// This is the last global, at position 630. Each of the three lists, the globals, the table and
// the names, holds 631 entries.
Lark::Image* IMAGE_SHOP_TUTORIAL_BG = nullptr;
} // namespace Res

// Maps each id to the address of its global, in the same order as the globals above and the names
// below. All three lists must be changed together, because every lookup indexes this table and
// kResourceNames with one id and casts the entry by the kind read from the name. The entries are
// addresses fixed at start-up, so a later fetch that overwrites a global is seen here without
// touching the table. An entry for a font or image points at a pointer; an entry for a sound
// points at an int.
void* const gResourceTable[RESOURCE_ID_MAX] = {
    &Res::FONT_DEFAULT,
    &Res::FONT_TREBUCHET16,
    &Res::FONT_GEORGIA20,
    &Res::FONT_GEORGIA16,
    &Res::FONT_CONTINUUM12,
    &Res::FONT_CREAMPUFF,
    &Res::FONT_CREAMPUFF12,
    &Res::FONT_DIALOG16,
    &Res::FONT_DIALOG14,
    &Res::IMAGE_CUSTOM_POINTER,
    &Res::IMAGE_CUSTOM_HAND,
    &Res::IMAGE_CUSTOM_DRAGGING,
    &Res::IMAGE_CUSTOM_TEXT,
    &Res::IMAGE_CUSTOM_CLICK,
    &Res::IMAGE_LOADER_BAR,
    &Res::IMAGE_LOADER_BACKGROUND,
    &Res::IMAGE_LOADER_DOOR,
    &Res::IMAGE_LOADER_LOGO,
    &Res::IMAGE_LOADER_BRINDLE,
    &Res::IMAGE_LOADER_OTHER,
    &Res::SOUND_CAKEREADY,
    &Res::IMAGE_HS_BGR,
    &Res::IMAGE_BUTTON_HS_NORMAL,
    &Res::IMAGE_BUTTON_HS_OVER,
    &Res::IMAGE_BUTTON_HS_DIS,
    &Res::IMAGE_BGR0,
    &Res::IMAGE_MMENU_FIRE1,
    &Res::IMAGE_MMENU_FIRE2,
    &Res::IMAGE_MMENU_FIRE3,
    &Res::IMAGE_MMENU_FIRE4,
    &Res::IMAGE_BEXA_EYES,
    &Res::IMAGE_BEXA_BLINKING,
    &Res::IMAGE_MMENU_TV,
    &Res::IMAGE_MMENU_SUN1,
    &Res::IMAGE_MMENU_SUN2,
    &Res::IMAGE_MMENU_BEXA,
    &Res::IMAGE_MMENU_FRAME,
    &Res::IMAGE_COMICS_TUTORIAL_1,
    &Res::IMAGE_COMICS_TUTORIAL_2,
    &Res::IMAGE_COMICS_FINAL,
    &Res::IMAGE_BUTTON_MMENU_LAYER0,
    &Res::IMAGE_BUTTON_MMENU_LAYER1,
    &Res::IMAGE_BUTTON_MMENU_LAYER2,
    &Res::IMAGE_BUTTON_MMENU_LAYER3,
    &Res::IMAGE_GAMEOVER,
    &Res::IMAGE_GAMEOVER_SLYDER,
    &Res::IMAGE_GAMEOVER_WATER,
    &Res::IMAGE_NEWPLAYERDIALOG,
    &Res::SOUND_TIMER,
    &Res::SOUND_COOKIE_READY,
    &Res::SOUND_COOKIE_DOOROPEN,
    &Res::SOUND_COOKIE_START,
    &Res::SOUND_TRASH,
    &Res::SOUND_CASH,
    &Res::SOUND_CUSTOMER_ARRIVES,
    &Res::SOUND_CAKEOVEN_DOOROPEN,
    &Res::SOUND_CUSTOMER_LOST,
    &Res::SOUND_WRONG_ZERI,
    &Res::SOUND_SELECT,
    &Res::SOUND_PICKUP,
    &Res::SOUND_PLACEDOWN,
    &Res::SOUND_HIGHLIGHT,
    &Res::SOUND_FROSTER,
    &Res::SOUND_FROSTER_BEGIN,
    &Res::SOUND_FROSTER_SPRAY,
    &Res::SOUND_FROSTER_END,
    &Res::SOUND_DECORATOR,
    &Res::SOUND_DECORATOR_BIG,
    &Res::SOUND_DECORATOR_SMALL,
    &Res::SOUND_CAKEOVEN_WORK,
    &Res::SOUND_CUSTOMER_HAPPY,
    &Res::SOUND_CUSTOMER_UNHAPPY,
    &Res::SOUND_CUSTOMER_ANGRY,
    &Res::SOUND_CUSTOMER_HAPPYLEAVING,
    &Res::SOUND_CUSTOMER_EAT,
    &Res::SOUND_GCAKEREADY,
    &Res::SOUND_WINLEVEL,
    &Res::SOUND_LOSELIFE,
    &Res::SOUND_PAPER,
    &Res::SOUND_WRAP,
    &Res::SOUND_CLOSED,
    &Res::SOUND_POP,
    &Res::SOUND_LEVEL_BUY,
    &Res::SOUND_LEVEL_FINISH,
    &Res::SOUND_THUNDER,
    &Res::SOUND_BAKERGOALREACHED,
    &Res::SOUND_TV_NOISE,
    &Res::SOUND_TV_CARTOON,
    &Res::SOUND_TV_NEWS,
    &Res::SOUND_TV_FOOD,
    &Res::SOUND_REVEALBEACH,
    &Res::SOUND_REVEALCIRCUS,
    &Res::SOUND_REVEALCASINO,
    &Res::IMAGE_BUTTON_MENU,
    &Res::IMAGE_BUTTON_MENU_HL,
    &Res::IMAGE_BUTTON_MMENU_NORMAL,
    &Res::IMAGE_BUTTON_MMENU_OVER,
    &Res::IMAGE_BUTTON_MM_USER,
    &Res::IMAGE_BUTTON_MM_USER_HL,
    &Res::IMAGE_CHECKBOX,
    &Res::IMAGE_DIALOG_BOX,
    &Res::IMAGE_DIALOG_BOX_CONFIRM,
    &Res::IMAGE_CONFIRM_BUTTON,
    &Res::IMAGE_CONFIRM_BUTTON_OVER,
    &Res::IMAGE_DIALOG_BUTTON,
    &Res::IMAGE_SLIDER_TRACK,
    &Res::IMAGE_SLIDER_THUMB,
    &Res::IMAGE_ZERI_BASE_EGG_1,
    &Res::IMAGE_ZERI_FROST_EGG_1,
    &Res::IMAGE_ZERI_FROST_EGG_2,
    &Res::IMAGE_ZERI_FROST_EGG_3,
    &Res::IMAGE_ZERI_FROST_EGG_4,
    &Res::IMAGE_ZERI_DEC_EGG_1,
    &Res::IMAGE_ZERI_DEC_EGG_2,
    &Res::IMAGE_ZERI_DEC_EGG_3,
    &Res::IMAGE_ZERI_DEC_EGG_4,
    &Res::IMAGE_ZERI_DEC_EGG_5,
    &Res::IMAGE_ZERI_DEC_EGG_6,
    &Res::IMAGE_ZERI_DEC_EGG_7,
    &Res::IMAGE_ZERI_DEC_EGG_8,
    &Res::IMAGE_ZERI_BASE_EGG_SM_1,
    &Res::IMAGE_ZERI_FROST_EGG_SM_1,
    &Res::IMAGE_ZERI_FROST_EGG_SM_2,
    &Res::IMAGE_ZERI_FROST_EGG_SM_3,
    &Res::IMAGE_ZERI_FROST_EGG_SM_4,
    &Res::IMAGE_ZERI_DEC_EGG_SM_1,
    &Res::IMAGE_ZERI_DEC_EGG_SM_2,
    &Res::IMAGE_ZERI_DEC_EGG_SM_3,
    &Res::IMAGE_ZERI_DEC_EGG_SM_4,
    &Res::IMAGE_ZERI_DEC_EGG_SM_5,
    &Res::IMAGE_ZERI_DEC_EGG_SM_6,
    &Res::IMAGE_ZERI_DEC_EGG_SM_7,
    &Res::IMAGE_ZERI_DEC_EGG_SM_8,
    &Res::IMAGE_ZERI_BASE_TREE_1,
    &Res::IMAGE_ZERI_FROST_TREE_1,
    &Res::IMAGE_ZERI_FROST_TREE_2,
    &Res::IMAGE_ZERI_FROST_TREE_3,
    &Res::IMAGE_ZERI_FROST_TREE_4,
    &Res::IMAGE_ZERI_DEC_TREE_1,
    &Res::IMAGE_ZERI_DEC_TREE_2,
    &Res::IMAGE_ZERI_DEC_TREE_3,
    &Res::IMAGE_ZERI_DEC_TREE_4,
    &Res::IMAGE_ZERI_DEC_TREE_5,
    &Res::IMAGE_ZERI_DEC_TREE_6,
    &Res::IMAGE_ZERI_DEC_TREE_7,
    &Res::IMAGE_ZERI_DEC_TREE_8,
    &Res::IMAGE_ZERI_BASE_TREE_SM_1,
    &Res::IMAGE_ZERI_FROST_TREE_SM_1,
    &Res::IMAGE_ZERI_FROST_TREE_SM_2,
    &Res::IMAGE_ZERI_FROST_TREE_SM_3,
    &Res::IMAGE_ZERI_FROST_TREE_SM_4,
    &Res::IMAGE_ZERI_DEC_TREE_SM_1,
    &Res::IMAGE_ZERI_DEC_TREE_SM_2,
    &Res::IMAGE_ZERI_DEC_TREE_SM_3,
    &Res::IMAGE_ZERI_DEC_TREE_SM_4,
    &Res::IMAGE_ZERI_DEC_TREE_SM_5,
    &Res::IMAGE_ZERI_DEC_TREE_SM_6,
    &Res::IMAGE_ZERI_DEC_TREE_SM_7,
    &Res::IMAGE_ZERI_DEC_TREE_SM_8,
    &Res::IMAGE_ZERI_BASE_CIRCLE_1,
    &Res::IMAGE_ZERI_FROST_CIRCLE_1,
    &Res::IMAGE_ZERI_FROST_CIRCLE_2,
    &Res::IMAGE_ZERI_FROST_CIRCLE_3,
    &Res::IMAGE_ZERI_FROST_CIRCLE_4,
    &Res::IMAGE_ZERI_DEC_CIRCLE_1,
    &Res::IMAGE_ZERI_DEC_CIRCLE_2,
    &Res::IMAGE_ZERI_DEC_CIRCLE_3,
    &Res::IMAGE_ZERI_DEC_CIRCLE_4,
    &Res::IMAGE_ZERI_DEC_CIRCLE_5,
    &Res::IMAGE_ZERI_DEC_CIRCLE_6,
    &Res::IMAGE_ZERI_DEC_CIRCLE_7,
    &Res::IMAGE_ZERI_DEC_CIRCLE_8,
    &Res::IMAGE_ZERI_BASE_CIRCLE_SM_1,
    &Res::IMAGE_ZERI_FROST_CIRCLE_SM_1,
    &Res::IMAGE_ZERI_FROST_CIRCLE_SM_2,
    &Res::IMAGE_ZERI_FROST_CIRCLE_SM_3,
    &Res::IMAGE_ZERI_FROST_CIRCLE_SM_4,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_1,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_2,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_3,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_4,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_5,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_6,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_7,
    &Res::IMAGE_ZERI_DEC_CIRCLE_SM_8,
    &Res::IMAGE_ZERI_BASE_RECT_1,
    &Res::IMAGE_ZERI_FROST_RECT_1,
    &Res::IMAGE_ZERI_FROST_RECT_2,
    &Res::IMAGE_ZERI_FROST_RECT_3,
    &Res::IMAGE_ZERI_FROST_RECT_4,
    &Res::IMAGE_ZERI_DEC_RECT_1,
    &Res::IMAGE_ZERI_DEC_RECT_2,
    &Res::IMAGE_ZERI_DEC_RECT_3,
    &Res::IMAGE_ZERI_DEC_RECT_4,
    &Res::IMAGE_ZERI_DEC_RECT_5,
    &Res::IMAGE_ZERI_DEC_RECT_6,
    &Res::IMAGE_ZERI_DEC_RECT_7,
    &Res::IMAGE_ZERI_DEC_RECT_8,
    &Res::IMAGE_ZERI_BASE_RECT_SM_1,
    &Res::IMAGE_ZERI_FROST_RECT_SM_1,
    &Res::IMAGE_ZERI_FROST_RECT_SM_2,
    &Res::IMAGE_ZERI_FROST_RECT_SM_3,
    &Res::IMAGE_ZERI_FROST_RECT_SM_4,
    &Res::IMAGE_ZERI_DEC_RECT_SM_1,
    &Res::IMAGE_ZERI_DEC_RECT_SM_2,
    &Res::IMAGE_ZERI_DEC_RECT_SM_3,
    &Res::IMAGE_ZERI_DEC_RECT_SM_4,
    &Res::IMAGE_ZERI_DEC_RECT_SM_5,
    &Res::IMAGE_ZERI_DEC_RECT_SM_6,
    &Res::IMAGE_ZERI_DEC_RECT_SM_7,
    &Res::IMAGE_ZERI_DEC_RECT_SM_8,
    &Res::IMAGE_ZERI_BASE_STAR_1,
    &Res::IMAGE_ZERI_FROST_STAR_1,
    &Res::IMAGE_ZERI_FROST_STAR_2,
    &Res::IMAGE_ZERI_FROST_STAR_3,
    &Res::IMAGE_ZERI_FROST_STAR_4,
    &Res::IMAGE_ZERI_DEC_STAR_1,
    &Res::IMAGE_ZERI_DEC_STAR_2,
    &Res::IMAGE_ZERI_DEC_STAR_3,
    &Res::IMAGE_ZERI_DEC_STAR_4,
    &Res::IMAGE_ZERI_DEC_STAR_5,
    &Res::IMAGE_ZERI_DEC_STAR_6,
    &Res::IMAGE_ZERI_DEC_STAR_7,
    &Res::IMAGE_ZERI_DEC_STAR_8,
    &Res::IMAGE_ZERI_BASE_STAR_SM_1,
    &Res::IMAGE_ZERI_FROST_STAR_SM_1,
    &Res::IMAGE_ZERI_FROST_STAR_SM_2,
    &Res::IMAGE_ZERI_FROST_STAR_SM_3,
    &Res::IMAGE_ZERI_FROST_STAR_SM_4,
    &Res::IMAGE_ZERI_DEC_STAR_SM_1,
    &Res::IMAGE_ZERI_DEC_STAR_SM_2,
    &Res::IMAGE_ZERI_DEC_STAR_SM_3,
    &Res::IMAGE_ZERI_DEC_STAR_SM_4,
    &Res::IMAGE_ZERI_DEC_STAR_SM_5,
    &Res::IMAGE_ZERI_DEC_STAR_SM_6,
    &Res::IMAGE_ZERI_DEC_STAR_SM_7,
    &Res::IMAGE_ZERI_DEC_STAR_SM_8,
    &Res::IMAGE_ZERI_BASE_PUMPKIN_1,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_1,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_2,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_3,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_4,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_1,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_2,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_3,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_4,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_5,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_6,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_7,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_8,
    &Res::IMAGE_ZERI_BASE_PUMPKIN_SM_1,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_SM_1,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_SM_2,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_SM_3,
    &Res::IMAGE_ZERI_FROST_PUMPKIN_SM_4,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_1,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_2,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_3,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_4,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_5,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_6,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_7,
    &Res::IMAGE_ZERI_DEC_PUMPKIN_SM_8,
    &Res::IMAGE_ZERI_BASE_TRIA_1,
    &Res::IMAGE_ZERI_FROST_TRIA_1,
    &Res::IMAGE_ZERI_FROST_TRIA_2,
    &Res::IMAGE_ZERI_FROST_TRIA_3,
    &Res::IMAGE_ZERI_FROST_TRIA_4,
    &Res::IMAGE_ZERI_DEC_TRIA_1,
    &Res::IMAGE_ZERI_DEC_TRIA_2,
    &Res::IMAGE_ZERI_DEC_TRIA_3,
    &Res::IMAGE_ZERI_DEC_TRIA_4,
    &Res::IMAGE_ZERI_DEC_TRIA_5,
    &Res::IMAGE_ZERI_DEC_TRIA_6,
    &Res::IMAGE_ZERI_DEC_TRIA_7,
    &Res::IMAGE_ZERI_DEC_TRIA_8,
    &Res::IMAGE_ZERI_BASE_TRIA_SM_1,
    &Res::IMAGE_ZERI_FROST_TRIA_SM_1,
    &Res::IMAGE_ZERI_FROST_TRIA_SM_2,
    &Res::IMAGE_ZERI_FROST_TRIA_SM_3,
    &Res::IMAGE_ZERI_FROST_TRIA_SM_4,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_1,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_2,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_3,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_4,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_5,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_6,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_7,
    &Res::IMAGE_ZERI_DEC_TRIA_SM_8,
    &Res::IMAGE_ZERI_BASE_HEART_1,
    &Res::IMAGE_ZERI_FROST_HEART_1,
    &Res::IMAGE_ZERI_FROST_HEART_2,
    &Res::IMAGE_ZERI_FROST_HEART_3,
    &Res::IMAGE_ZERI_FROST_HEART_4,
    &Res::IMAGE_ZERI_DEC_HEART_1,
    &Res::IMAGE_ZERI_DEC_HEART_2,
    &Res::IMAGE_ZERI_DEC_HEART_3,
    &Res::IMAGE_ZERI_DEC_HEART_4,
    &Res::IMAGE_ZERI_DEC_HEART_5,
    &Res::IMAGE_ZERI_DEC_HEART_6,
    &Res::IMAGE_ZERI_DEC_HEART_7,
    &Res::IMAGE_ZERI_DEC_HEART_8,
    &Res::IMAGE_ZERI_BASE_HEART_SM_1,
    &Res::IMAGE_ZERI_FROST_HEART_SM_1,
    &Res::IMAGE_ZERI_FROST_HEART_SM_2,
    &Res::IMAGE_ZERI_FROST_HEART_SM_3,
    &Res::IMAGE_ZERI_FROST_HEART_SM_4,
    &Res::IMAGE_ZERI_DEC_HEART_SM_1,
    &Res::IMAGE_ZERI_DEC_HEART_SM_2,
    &Res::IMAGE_ZERI_DEC_HEART_SM_3,
    &Res::IMAGE_ZERI_DEC_HEART_SM_4,
    &Res::IMAGE_ZERI_DEC_HEART_SM_5,
    &Res::IMAGE_ZERI_DEC_HEART_SM_6,
    &Res::IMAGE_ZERI_DEC_HEART_SM_7,
    &Res::IMAGE_ZERI_DEC_HEART_SM_8,
    &Res::IMAGE_TRASH,
    &Res::IMAGE_TRASH_DIR,
    &Res::IMAGE_CAKETRAY,
    &Res::IMAGE_FROSTER_LEVEL0,
    &Res::IMAGE_FROSTER_LEVEL1,
    &Res::IMAGE_FROSTER_LEVEL2,
    &Res::IMAGE_FROSTER_LEVEL3,
    &Res::IMAGE_FROSTER_ANIM_0,
    &Res::IMAGE_FROSTER_ANIM_1,
    &Res::IMAGE_FROSTER_ANIM_2,
    &Res::IMAGE_FROSTER_ANIM_3,
    &Res::IMAGE_FORM_HL_0,
    &Res::IMAGE_FORM_HL_1,
    &Res::IMAGE_FORM_HL_2,
    &Res::IMAGE_FORM_HL_3,
    &Res::IMAGE_FORM_0,
    &Res::IMAGE_FORM_2,
    &Res::IMAGE_FORM_1,
    &Res::IMAGE_FORM_3,
    &Res::IMAGE_DECORATION_LEVEL0,
    &Res::IMAGE_DECORATION_LEVEL1,
    &Res::IMAGE_DECORATION_LEVEL2,
    &Res::IMAGE_DECORATION_LEVEL3,
    &Res::IMAGE_DECORATION_BUTTON_RINGS,
    &Res::IMAGE_DECORATION_BUTTON_CANDLE,
    &Res::IMAGE_DECORATION_BUTTON_ROSE,
    &Res::IMAGE_DECORATION_BUTTON_STRAWBERRY,
    &Res::IMAGE_DECORATION_BUTTON_GRANNY,
    &Res::IMAGE_DECORATION_BUTTON_SHIP,
    &Res::IMAGE_DECORATION_BUTTON_SLYDER,
    &Res::IMAGE_DECORATION_BUTTON_SNAIL,
    &Res::IMAGE_DEC_1,
    &Res::IMAGE_DEC_2,
    &Res::IMAGE_DEC_3,
    &Res::IMAGE_DEC_4,
    &Res::IMAGE_DEC_5,
    &Res::IMAGE_DEC_6,
    &Res::IMAGE_DEC_7,
    &Res::IMAGE_DEC_8,
    &Res::IMAGE_DEC_1_HL,
    &Res::IMAGE_DEC_2_HL,
    &Res::IMAGE_DEC_3_HL,
    &Res::IMAGE_DEC_4_HL,
    &Res::IMAGE_DEC_5_HL,
    &Res::IMAGE_DEC_6_HL,
    &Res::IMAGE_DEC_7_HL,
    &Res::IMAGE_DEC_8_HL,
    &Res::IMAGE_LITTLE_BOY,
    &Res::IMAGE_LITTLE_BOY_MENU,
    &Res::IMAGE_LITTLE_BOY_HAPPY,
    &Res::IMAGE_LITTLE_BOY_BORED,
    &Res::IMAGE_LITTLE_BOY_EAT,
    &Res::IMAGE_BUSINESSMAN,
    &Res::IMAGE_BUSINESSMAN_MENU,
    &Res::IMAGE_BUSINESSMAN_HAPPY,
    &Res::IMAGE_BUSINESSMAN_BORED,
    &Res::IMAGE_BUSINESSMAN_EAT,
    &Res::IMAGE_BUSINESSMAN_LEVEL2,
    &Res::IMAGE_BUSINESSMAN_MENU_LEVEL2,
    &Res::IMAGE_BUSINESSMAN_HAPPY_LEVEL2,
    &Res::IMAGE_BUSINESSMAN_BORED_LEVEL2,
    &Res::IMAGE_BUSINESSMAN_EAT_LEVEL2,
    &Res::IMAGE_GRANNY,
    &Res::IMAGE_GRANNY_MENU,
    &Res::IMAGE_GRANNY_HAPPY,
    &Res::IMAGE_GRANNY_BORED,
    &Res::IMAGE_GRANNY_EAT,
    &Res::IMAGE_GRANNY_LEVEL2,
    &Res::IMAGE_GRANNY_MENU_LEVEL2,
    &Res::IMAGE_GRANNY_HAPPY_LEVEL2,
    &Res::IMAGE_GRANNY_BORED_LEVEL2,
    &Res::IMAGE_GRANNY_EAT_LEVEL2,
    &Res::IMAGE_WOMAN_LEVEL2,
    &Res::IMAGE_WOMAN_MENU_LEVEL2,
    &Res::IMAGE_WOMAN_HAPPY_LEVEL2,
    &Res::IMAGE_WOMAN_BORED_LEVEL2,
    &Res::IMAGE_WOMAN_EAT_LEVEL2,
    &Res::IMAGE_WOMAN,
    &Res::IMAGE_WOMAN_MENU,
    &Res::IMAGE_WOMAN_HAPPY,
    &Res::IMAGE_WOMAN_BORED,
    &Res::IMAGE_WOMAN_EAT,
    &Res::IMAGE_DELIVERYMAN,
    &Res::IMAGE_DELIVERYMAN_MENU,
    &Res::IMAGE_DELIVERYMAN_HAPPY,
    &Res::IMAGE_DELIVERYMAN_BORED,
    &Res::IMAGE_DELIVERYMAN_EAT,
    &Res::IMAGE_CRITIC,
    &Res::IMAGE_CRITIC_MENU,
    &Res::IMAGE_CRITIC_HAPPY,
    &Res::IMAGE_CRITIC_BORED,
    &Res::IMAGE_CRITIC_EAT,
    &Res::IMAGE_SAM,
    &Res::IMAGE_SAM_MENU,
    &Res::IMAGE_SAM_HAPPY,
    &Res::IMAGE_SAM_BORED,
    &Res::IMAGE_SAM_EAT,
    &Res::IMAGE_CUPID,
    &Res::IMAGE_CUPID_MENU,
    &Res::IMAGE_CUPID_HAPPY,
    &Res::IMAGE_CUPID_BORED,
    &Res::IMAGE_CUPID_EAT,
    &Res::IMAGE_SANTA,
    &Res::IMAGE_SANTA_MENU,
    &Res::IMAGE_SANTA_HAPPY,
    &Res::IMAGE_SANTA_BORED,
    &Res::IMAGE_SANTA_EAT,
    &Res::IMAGE_DRACULA,
    &Res::IMAGE_DRACULA_MENU,
    &Res::IMAGE_DRACULA_HAPPY,
    &Res::IMAGE_DRACULA_BORED,
    &Res::IMAGE_DRACULA_EAT,
    &Res::IMAGE_RABBIT,
    &Res::IMAGE_RABBIT_MENU,
    &Res::IMAGE_RABBIT_HAPPY,
    &Res::IMAGE_RABBIT_BORED,
    &Res::IMAGE_RABBIT_EAT,
    &Res::IMAGE_CIRCLE,
    &Res::IMAGE_CIRCLE_HL,
    &Res::IMAGE_CLOCK_RULER,
    &Res::IMAGE_BEXA_EAST,
    &Res::IMAGE_BEXA_WEST,
    &Res::IMAGE_BEXA_NORTH,
    &Res::IMAGE_BEXA_SOUTH,
    &Res::IMAGE_BEXA_SOUTH_WEST,
    &Res::IMAGE_BEXA_SOUTH_EAST,
    &Res::IMAGE_BEXA_NORTH_EAST,
    &Res::IMAGE_BEXA_NORTH_WEST,
    &Res::IMAGE_BEXA_NONE,
    &Res::IMAGE_BEXA_EAST_ZERI,
    &Res::IMAGE_BEXA_WEST_ZERI,
    &Res::IMAGE_BEXA_NORTH_ZERI,
    &Res::IMAGE_BEXA_SOUTH_ZERI,
    &Res::IMAGE_BEXA_SOUTH_WEST_ZERI,
    &Res::IMAGE_BEXA_SOUTH_EAST_ZERI,
    &Res::IMAGE_BEXA_NORTH_EAST_ZERI,
    &Res::IMAGE_BEXA_NORTH_WEST_ZERI,
    &Res::IMAGE_BEXA_NONE_ZERI,
    &Res::IMAGE_BEXA_UPGR1_SOUTH,
    &Res::IMAGE_BEXA_UPGR1_WEST,
    &Res::IMAGE_BEXA_UPGR1_EAST,
    &Res::IMAGE_BEXA_UPGR1_NORTH,
    &Res::IMAGE_BEXA_UPGR1_SOUTH_WEST,
    &Res::IMAGE_BEXA_UPGR1_SOUTH_EAST,
    &Res::IMAGE_BEXA_UPGR1_NORTH_EAST,
    &Res::IMAGE_BEXA_UPGR1_NORTH_WEST,
    &Res::IMAGE_BEXA_UPGR2_SOUTH,
    &Res::IMAGE_BEXA_UPGR2_WEST,
    &Res::IMAGE_BEXA_UPGR2_EAST,
    &Res::IMAGE_BEXA_UPGR2_NORTH,
    &Res::IMAGE_BEXA_UPGR2_SOUTH_WEST,
    &Res::IMAGE_BEXA_UPGR2_SOUTH_EAST,
    &Res::IMAGE_BEXA_UPGR2_NORTH_EAST,
    &Res::IMAGE_BEXA_UPGR2_NORTH_WEST,
    &Res::IMAGE_BEXA_UPGR3_SOUTH,
    &Res::IMAGE_BEXA_UPGR3_WEST,
    &Res::IMAGE_BEXA_UPGR3_EAST,
    &Res::IMAGE_BEXA_UPGR3_NORTH,
    &Res::IMAGE_BEXA_UPGR3_SOUTH_WEST,
    &Res::IMAGE_BEXA_UPGR3_SOUTH_EAST,
    &Res::IMAGE_BEXA_UPGR3_NORTH_EAST,
    &Res::IMAGE_BEXA_UPGR3_NORTH_WEST,
    &Res::IMAGE_BEXA_UPGR1_NONE,
    &Res::IMAGE_BEXA_UPGR2_NONE,
    &Res::IMAGE_BEXA_UPGR3_NONE,
    &Res::IMAGE_BEXA_UPGR1_NONE_ZERI,
    &Res::IMAGE_BEXA_UPGR2_NONE_ZERI,
    &Res::IMAGE_BEXA_UPGR3_NONE_ZERI,
    &Res::IMAGE_BAKERGOAL,
    &Res::IMAGE_BEXA_UPGR1,
    &Res::IMAGE_BEXA_UPGR2,
    &Res::IMAGE_BEXA_UPGR3,
    &Res::IMAGE_BEXA_ICON_UNDER,
    &Res::IMAGE_COOKIE_UPGR,
    &Res::IMAGE_COOKIE_UPGR1,
    &Res::IMAGE_COOKIE_UPGR2,
    &Res::IMAGE_TVSET_UPGR,
    &Res::IMAGE_CAKEOVEN_UPGR1,
    &Res::IMAGE_CAKEOVEN_UPGR2,
    &Res::IMAGE_CAKEOVEN_UPGR3,
    &Res::IMAGE_FROSTER_UPGR1,
    &Res::IMAGE_FROSTER_UPGR2,
    &Res::IMAGE_FROSTER_UPGR3,
    &Res::IMAGE_DECORATOR_UPGR1,
    &Res::IMAGE_DECORATOR_UPGR2,
    &Res::IMAGE_DECORATOR_UPGR3,
    &Res::IMAGE_DCASE_UPGR,
    &Res::IMAGE_DEC_ROSE,
    &Res::IMAGE_DEC_CANDLE,
    &Res::IMAGE_DEC_RINGS,
    &Res::IMAGE_DEC_STRAWBERRY,
    &Res::IMAGE_DEC_SHIP,
    &Res::IMAGE_DEC_SNAIL,
    &Res::IMAGE_DEC_SLYDER,
    &Res::IMAGE_DEC_GRANNY,
    &Res::IMAGE_COOKIE,
    &Res::IMAGE_COOKIEOVEN,
    &Res::IMAGE_COOKIEOVEN_WORK,
    &Res::IMAGE_COOKIEOVEN_OPEN,
    &Res::IMAGE_COOKIEOVEN1,
    &Res::IMAGE_COOKIEOVEN1_WORK,
    &Res::IMAGE_COOKIEOVEN1_OPEN,
    &Res::IMAGE_COOKIEOVEN2,
    &Res::IMAGE_COOKIEOVEN2_WORK,
    &Res::IMAGE_COOKIEOVEN2_OPEN,
    &Res::IMAGE_CAKEOVEN,
    &Res::IMAGE_CAKEOVEN_LEVEL1,
    &Res::IMAGE_CAKEOVEN_LEVEL2,
    &Res::IMAGE_CAKEOVEN_LEVEL3,
    &Res::IMAGE_CAKEOVEN_FLAME,
    &Res::IMAGE_CAKEOVEN_WORK,
    &Res::IMAGE_CAKEOVEN_LEVEL1_WORK,
    &Res::IMAGE_CAKEOVEN_LEVEL2_WORK,
    &Res::IMAGE_CAKEOVEN_LEVEL3_WORK,
    &Res::IMAGE_CAKEOVEN_OPEN,
    &Res::IMAGE_CAKEOVEN_LEVEL1_OPEN,
    &Res::IMAGE_CAKEOVEN_LEVEL2_OPEN,
    &Res::IMAGE_CAKEOVEN_LEVEL3_OPEN,
    &Res::IMAGE_CAKEOVEN_DOOR,
    &Res::IMAGE_CAKEOVEN_LEVEL1_DOOR,
    &Res::IMAGE_CAKEOVEN_LEVEL2_DOOR,
    &Res::IMAGE_CAKEOVEN_LEVEL3_DOOR,
    &Res::IMAGE_CAKEOVEN_TRASH,
    &Res::IMAGE_CAKEOVEN_LEVEL1_TRASH,
    &Res::IMAGE_CAKEOVEN_LEVEL2_TRASH,
    &Res::IMAGE_CAKEOVEN_LEVEL3_TRASH,
    &Res::IMAGE_CAKEOVEN_TRAY,
    &Res::IMAGE_BUTTON_EGG,
    &Res::IMAGE_BUTTON_HEART,
    &Res::IMAGE_BUTTON_SQUARE,
    &Res::IMAGE_BUTTON_PUMPKIN,
    &Res::IMAGE_BUTTON_TREE,
    &Res::IMAGE_BUTTON_CIRCLE,
    &Res::IMAGE_BUTTON_STAR,
    &Res::IMAGE_BUTTON_TRIA,
    &Res::IMAGE_BUTTON_EGG_HL,
    &Res::IMAGE_BUTTON_HEART_HL,
    &Res::IMAGE_BUTTON_SQUARE_HL,
    &Res::IMAGE_BUTTON_PUMPKIN_HL,
    &Res::IMAGE_BUTTON_TREE_HL,
    &Res::IMAGE_BUTTON_CIRCLE_HL,
    &Res::IMAGE_BUTTON_STAR_HL,
    &Res::IMAGE_BUTTON_TRIA_HL,
    &Res::IMAGE_CLOCK,
    &Res::IMAGE_CLICKED,
    &Res::IMAGE_SHOPSCREEN_BK_CAREER,
    &Res::IMAGE_SHOPSCREEN_BK_UPGR,
    &Res::IMAGE_SHOPSCREEN_BUTTON_BUY,
    &Res::IMAGE_SHOPSCREEN_BUTTON_BUY_OVER,
    &Res::IMAGE_SHOPSCREEN_BUTTON_BUY_DIS,
    &Res::IMAGE_SHOPSCREEN_SUN1,
    &Res::IMAGE_SHOPSCREEN_SUN2,
    &Res::IMAGE_SHOPSCREEN_SUN_BEXA,
    &Res::IMAGE_SHOPSCREEN_DIALOG,
    &Res::IMAGE_BEGINSCREEN,
    &Res::IMAGE_ENDSCREEN,
    &Res::IMAGE_LEVELSCREEN,
    &Res::IMAGE_CUPCAKE_HL,
    &Res::IMAGE_CLOSED,
    &Res::IMAGE_DISPLAYCASE1,
    &Res::IMAGE_DISPLAYCASE2,
    &Res::IMAGE_MONEY,
    &Res::IMAGE_MONEY_FL,
    &Res::IMAGE_READYCIRCLE,
    &Res::IMAGE_RECTANGLE,
    &Res::IMAGE_ARROW,
    &Res::IMAGE_ROTATED_ARROW,
    &Res::IMAGE_TVSET,
    &Res::IMAGE_TVBUTTON_OVER,
    &Res::IMAGE_TVBUTTON_DOWN,
    &Res::IMAGE_TV_NOISE,
    &Res::IMAGE_TV_CARTOON,
    &Res::IMAGE_TV_NEWS,
    &Res::IMAGE_TV_FOOD,
    &Res::IMAGE_TV_SPORT,
    &Res::IMAGE_TV_ANIMALS,
    &Res::IMAGE_COMICS_BUTTON,
    &Res::IMAGE_COMICS_BUTTON_OVER,
    &Res::IMAGE_COMICS_BUTTON_END,
    &Res::IMAGE_COMICS_BUTTON_END_OVER,
    &Res::IMAGE_HEART,
    &Res::IMAGE_HEART_IN,
    &Res::IMAGE_HEART_OUT,
    &Res::IMAGE_HEART_FLY_IN,
    &Res::IMAGE_HEART_FLY_OUT,
    &Res::IMAGE_BEXA_CLOUD1,
    &Res::IMAGE_BEXA_CLOUD2,
    &Res::IMAGE_BEXA_FIRE1,
    &Res::IMAGE_MONEY_PUFF,
    &Res::IMAGE_CUST_PUFF_HAPPY,
    &Res::IMAGE_CUST_PUFF_ANGRY,
    &Res::IMAGE_BOX_TOP,
    &Res::IMAGE_BOX_BOTTOM,
    &Res::IMAGE_LIVE_STAR,
    &Res::IMAGE_HUD,
    &Res::IMAGE_HUD_STAR,
    &Res::IMAGE_MAPSCREEN_BUTTON,
    &Res::IMAGE_MAPSCREEN_BUTTON_OVER,
    &Res::IMAGE_LEVEL1_BG1,
    &Res::IMAGE_LEVEL1_BG2,
    &Res::IMAGE_LEVEL1_BG3,
    &Res::IMAGE_LEVEL1_BG6,
    &Res::IMAGE_LEVEL1_FLOOR,
    &Res::IMAGE_LEVEL1_WALL_1,
    &Res::IMAGE_LEVEL1_WINDOW_1,
    &Res::IMAGE_LEVEL1_TABLES_1,
    &Res::IMAGE_LEVEL1_WALL_2,
    &Res::IMAGE_LEVEL1_WINDOW_2,
    &Res::IMAGE_LEVEL1_TABLES_2,
    &Res::IMAGE_LEVEL1_TABLE_CENTER,
    &Res::IMAGE_LEVEL1_RUG,
    &Res::IMAGE_DOOR_SIMPLE_ANIM,
    &Res::IMAGE_DOOR_UPGRADED_ANIM,
    &Res::IMAGE_WINDOW_MDE,
    &Res::IMAGE_DOOR_MDE,
    &Res::IMAGE_SHOP_TUTORIAL_BG,
};

namespace {

// Gives the id names, position for position with gResourceTable. The first letter of each name
// decides how its table entry is cast: 'F' for font, 'S' for sound, anything else for image. A new
// resource whose name starts with the wrong letter for its type would be read through the wrong
// type. ResourceNameToId builds its reverse map from this list, and if a name were listed twice it
// would map only to its first id.
const char* const kResourceNames[RESOURCE_ID_MAX] = {
    "FONT_DEFAULT",
    "FONT_TREBUCHET16",
    "FONT_GEORGIA20",
    "FONT_GEORGIA16",
    "FONT_CONTINUUM12",
    "FONT_CREAMPUFF",
    "FONT_CREAMPUFF12",
    "FONT_DIALOG16",
    "FONT_DIALOG14",
    "IMAGE_CUSTOM_POINTER",
    "IMAGE_CUSTOM_HAND",
    "IMAGE_CUSTOM_DRAGGING",
    "IMAGE_CUSTOM_TEXT",
    "IMAGE_CUSTOM_CLICK",
    "IMAGE_LOADER_BAR",
    "IMAGE_LOADER_BACKGROUND",
    "IMAGE_LOADER_DOOR",
    "IMAGE_LOADER_LOGO",
    "IMAGE_LOADER_BRINDLE",
    "IMAGE_LOADER_OTHER",
    "SOUND_CAKEREADY",
    "IMAGE_HS_BGR",
    "IMAGE_BUTTON_HS_NORMAL",
    "IMAGE_BUTTON_HS_OVER",
    "IMAGE_BUTTON_HS_DIS",
    "IMAGE_BGR0",
    "IMAGE_MMENU_FIRE1",
    "IMAGE_MMENU_FIRE2",
    "IMAGE_MMENU_FIRE3",
    "IMAGE_MMENU_FIRE4",
    "IMAGE_BEXA_EYES",
    "IMAGE_BEXA_BLINKING",
    "IMAGE_MMENU_TV",
    "IMAGE_MMENU_SUN1",
    "IMAGE_MMENU_SUN2",
    "IMAGE_MMENU_BEXA",
    "IMAGE_MMENU_FRAME",
    "IMAGE_COMICS_TUTORIAL_1",
    "IMAGE_COMICS_TUTORIAL_2",
    "IMAGE_COMICS_FINAL",
    "IMAGE_BUTTON_MMENU_LAYER0",
    "IMAGE_BUTTON_MMENU_LAYER1",
    "IMAGE_BUTTON_MMENU_LAYER2",
    "IMAGE_BUTTON_MMENU_LAYER3",
    "IMAGE_GAMEOVER",
    "IMAGE_GAMEOVER_SLYDER",
    "IMAGE_GAMEOVER_WATER",
    "IMAGE_NEWPLAYERDIALOG",
    "SOUND_TIMER",
    "SOUND_COOKIE_READY",
    "SOUND_COOKIE_DOOROPEN",
    "SOUND_COOKIE_START",
    "SOUND_TRASH",
    "SOUND_CASH",
    "SOUND_CUSTOMER_ARRIVES",
    "SOUND_CAKEOVEN_DOOROPEN",
    "SOUND_CUSTOMER_LOST",
    "SOUND_WRONG_ZERI",
    "SOUND_SELECT",
    "SOUND_PICKUP",
    "SOUND_PLACEDOWN",
    "SOUND_HIGHLIGHT",
    "SOUND_FROSTER",
    "SOUND_FROSTER_BEGIN",
    "SOUND_FROSTER_SPRAY",
    "SOUND_FROSTER_END",
    "SOUND_DECORATOR",
    "SOUND_DECORATOR_BIG",
    "SOUND_DECORATOR_SMALL",
    "SOUND_CAKEOVEN_WORK",
    "SOUND_CUSTOMER_HAPPY",
    "SOUND_CUSTOMER_UNHAPPY",
    "SOUND_CUSTOMER_ANGRY",
    "SOUND_CUSTOMER_HAPPYLEAVING",
    "SOUND_CUSTOMER_EAT",
    "SOUND_GCAKEREADY",
    "SOUND_WINLEVEL",
    "SOUND_LOSELIFE",
    "SOUND_PAPER",
    "SOUND_WRAP",
    "SOUND_CLOSED",
    "SOUND_POP",
    "SOUND_LEVEL_BUY",
    "SOUND_LEVEL_FINISH",
    "SOUND_THUNDER",
    "SOUND_BAKERGOALREACHED",
    "SOUND_TV_NOISE",
    "SOUND_TV_CARTOON",
    "SOUND_TV_NEWS",
    "SOUND_TV_FOOD",
    "SOUND_REVEALBEACH",
    "SOUND_REVEALCIRCUS",
    "SOUND_REVEALCASINO",
    "IMAGE_BUTTON_MENU",
    "IMAGE_BUTTON_MENU_HL",
    "IMAGE_BUTTON_MMENU_NORMAL",
    "IMAGE_BUTTON_MMENU_OVER",
    "IMAGE_BUTTON_MM_USER",
    "IMAGE_BUTTON_MM_USER_HL",
    "IMAGE_CHECKBOX",
    "IMAGE_DIALOG_BOX",
    "IMAGE_DIALOG_BOX_CONFIRM",
    "IMAGE_CONFIRM_BUTTON",
    "IMAGE_CONFIRM_BUTTON_OVER",
    "IMAGE_DIALOG_BUTTON",
    "IMAGE_SLIDER_TRACK",
    "IMAGE_SLIDER_THUMB",
    "IMAGE_ZERI_BASE_EGG_1",
    "IMAGE_ZERI_FROST_EGG_1",
    "IMAGE_ZERI_FROST_EGG_2",
    "IMAGE_ZERI_FROST_EGG_3",
    "IMAGE_ZERI_FROST_EGG_4",
    "IMAGE_ZERI_DEC_EGG_1",
    "IMAGE_ZERI_DEC_EGG_2",
    "IMAGE_ZERI_DEC_EGG_3",
    "IMAGE_ZERI_DEC_EGG_4",
    "IMAGE_ZERI_DEC_EGG_5",
    "IMAGE_ZERI_DEC_EGG_6",
    "IMAGE_ZERI_DEC_EGG_7",
    "IMAGE_ZERI_DEC_EGG_8",
    "IMAGE_ZERI_BASE_EGG_SM_1",
    "IMAGE_ZERI_FROST_EGG_SM_1",
    "IMAGE_ZERI_FROST_EGG_SM_2",
    "IMAGE_ZERI_FROST_EGG_SM_3",
    "IMAGE_ZERI_FROST_EGG_SM_4",
    "IMAGE_ZERI_DEC_EGG_SM_1",
    "IMAGE_ZERI_DEC_EGG_SM_2",
    "IMAGE_ZERI_DEC_EGG_SM_3",
    "IMAGE_ZERI_DEC_EGG_SM_4",
    "IMAGE_ZERI_DEC_EGG_SM_5",
    "IMAGE_ZERI_DEC_EGG_SM_6",
    "IMAGE_ZERI_DEC_EGG_SM_7",
    "IMAGE_ZERI_DEC_EGG_SM_8",
    "IMAGE_ZERI_BASE_TREE_1",
    "IMAGE_ZERI_FROST_TREE_1",
    "IMAGE_ZERI_FROST_TREE_2",
    "IMAGE_ZERI_FROST_TREE_3",
    "IMAGE_ZERI_FROST_TREE_4",
    "IMAGE_ZERI_DEC_TREE_1",
    "IMAGE_ZERI_DEC_TREE_2",
    "IMAGE_ZERI_DEC_TREE_3",
    "IMAGE_ZERI_DEC_TREE_4",
    "IMAGE_ZERI_DEC_TREE_5",
    "IMAGE_ZERI_DEC_TREE_6",
    "IMAGE_ZERI_DEC_TREE_7",
    "IMAGE_ZERI_DEC_TREE_8",
    "IMAGE_ZERI_BASE_TREE_SM_1",
    "IMAGE_ZERI_FROST_TREE_SM_1",
    "IMAGE_ZERI_FROST_TREE_SM_2",
    "IMAGE_ZERI_FROST_TREE_SM_3",
    "IMAGE_ZERI_FROST_TREE_SM_4",
    "IMAGE_ZERI_DEC_TREE_SM_1",
    "IMAGE_ZERI_DEC_TREE_SM_2",
    "IMAGE_ZERI_DEC_TREE_SM_3",
    "IMAGE_ZERI_DEC_TREE_SM_4",
    "IMAGE_ZERI_DEC_TREE_SM_5",
    "IMAGE_ZERI_DEC_TREE_SM_6",
    "IMAGE_ZERI_DEC_TREE_SM_7",
    "IMAGE_ZERI_DEC_TREE_SM_8",
    "IMAGE_ZERI_BASE_CIRCLE_1",
    "IMAGE_ZERI_FROST_CIRCLE_1",
    "IMAGE_ZERI_FROST_CIRCLE_2",
    "IMAGE_ZERI_FROST_CIRCLE_3",
    "IMAGE_ZERI_FROST_CIRCLE_4",
    "IMAGE_ZERI_DEC_CIRCLE_1",
    "IMAGE_ZERI_DEC_CIRCLE_2",
    "IMAGE_ZERI_DEC_CIRCLE_3",
    "IMAGE_ZERI_DEC_CIRCLE_4",
    "IMAGE_ZERI_DEC_CIRCLE_5",
    "IMAGE_ZERI_DEC_CIRCLE_6",
    "IMAGE_ZERI_DEC_CIRCLE_7",
    "IMAGE_ZERI_DEC_CIRCLE_8",
    "IMAGE_ZERI_BASE_CIRCLE_SM_1",
    "IMAGE_ZERI_FROST_CIRCLE_SM_1",
    "IMAGE_ZERI_FROST_CIRCLE_SM_2",
    "IMAGE_ZERI_FROST_CIRCLE_SM_3",
    "IMAGE_ZERI_FROST_CIRCLE_SM_4",
    "IMAGE_ZERI_DEC_CIRCLE_SM_1",
    "IMAGE_ZERI_DEC_CIRCLE_SM_2",
    "IMAGE_ZERI_DEC_CIRCLE_SM_3",
    "IMAGE_ZERI_DEC_CIRCLE_SM_4",
    "IMAGE_ZERI_DEC_CIRCLE_SM_5",
    "IMAGE_ZERI_DEC_CIRCLE_SM_6",
    "IMAGE_ZERI_DEC_CIRCLE_SM_7",
    "IMAGE_ZERI_DEC_CIRCLE_SM_8",
    "IMAGE_ZERI_BASE_RECT_1",
    "IMAGE_ZERI_FROST_RECT_1",
    "IMAGE_ZERI_FROST_RECT_2",
    "IMAGE_ZERI_FROST_RECT_3",
    "IMAGE_ZERI_FROST_RECT_4",
    "IMAGE_ZERI_DEC_RECT_1",
    "IMAGE_ZERI_DEC_RECT_2",
    "IMAGE_ZERI_DEC_RECT_3",
    "IMAGE_ZERI_DEC_RECT_4",
    "IMAGE_ZERI_DEC_RECT_5",
    "IMAGE_ZERI_DEC_RECT_6",
    "IMAGE_ZERI_DEC_RECT_7",
    "IMAGE_ZERI_DEC_RECT_8",
    "IMAGE_ZERI_BASE_RECT_SM_1",
    "IMAGE_ZERI_FROST_RECT_SM_1",
    "IMAGE_ZERI_FROST_RECT_SM_2",
    "IMAGE_ZERI_FROST_RECT_SM_3",
    "IMAGE_ZERI_FROST_RECT_SM_4",
    "IMAGE_ZERI_DEC_RECT_SM_1",
    "IMAGE_ZERI_DEC_RECT_SM_2",
    "IMAGE_ZERI_DEC_RECT_SM_3",
    "IMAGE_ZERI_DEC_RECT_SM_4",
    "IMAGE_ZERI_DEC_RECT_SM_5",
    "IMAGE_ZERI_DEC_RECT_SM_6",
    "IMAGE_ZERI_DEC_RECT_SM_7",
    "IMAGE_ZERI_DEC_RECT_SM_8",
    "IMAGE_ZERI_BASE_STAR_1",
    "IMAGE_ZERI_FROST_STAR_1",
    "IMAGE_ZERI_FROST_STAR_2",
    "IMAGE_ZERI_FROST_STAR_3",
    "IMAGE_ZERI_FROST_STAR_4",
    "IMAGE_ZERI_DEC_STAR_1",
    "IMAGE_ZERI_DEC_STAR_2",
    "IMAGE_ZERI_DEC_STAR_3",
    "IMAGE_ZERI_DEC_STAR_4",
    "IMAGE_ZERI_DEC_STAR_5",
    "IMAGE_ZERI_DEC_STAR_6",
    "IMAGE_ZERI_DEC_STAR_7",
    "IMAGE_ZERI_DEC_STAR_8",
    "IMAGE_ZERI_BASE_STAR_SM_1",
    "IMAGE_ZERI_FROST_STAR_SM_1",
    "IMAGE_ZERI_FROST_STAR_SM_2",
    "IMAGE_ZERI_FROST_STAR_SM_3",
    "IMAGE_ZERI_FROST_STAR_SM_4",
    "IMAGE_ZERI_DEC_STAR_SM_1",
    "IMAGE_ZERI_DEC_STAR_SM_2",
    "IMAGE_ZERI_DEC_STAR_SM_3",
    "IMAGE_ZERI_DEC_STAR_SM_4",
    "IMAGE_ZERI_DEC_STAR_SM_5",
    "IMAGE_ZERI_DEC_STAR_SM_6",
    "IMAGE_ZERI_DEC_STAR_SM_7",
    "IMAGE_ZERI_DEC_STAR_SM_8",
    "IMAGE_ZERI_BASE_PUMPKIN_1",
    "IMAGE_ZERI_FROST_PUMPKIN_1",
    "IMAGE_ZERI_FROST_PUMPKIN_2",
    "IMAGE_ZERI_FROST_PUMPKIN_3",
    "IMAGE_ZERI_FROST_PUMPKIN_4",
    "IMAGE_ZERI_DEC_PUMPKIN_1",
    "IMAGE_ZERI_DEC_PUMPKIN_2",
    "IMAGE_ZERI_DEC_PUMPKIN_3",
    "IMAGE_ZERI_DEC_PUMPKIN_4",
    "IMAGE_ZERI_DEC_PUMPKIN_5",
    "IMAGE_ZERI_DEC_PUMPKIN_6",
    "IMAGE_ZERI_DEC_PUMPKIN_7",
    "IMAGE_ZERI_DEC_PUMPKIN_8",
    "IMAGE_ZERI_BASE_PUMPKIN_SM_1",
    "IMAGE_ZERI_FROST_PUMPKIN_SM_1",
    "IMAGE_ZERI_FROST_PUMPKIN_SM_2",
    "IMAGE_ZERI_FROST_PUMPKIN_SM_3",
    "IMAGE_ZERI_FROST_PUMPKIN_SM_4",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_1",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_2",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_3",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_4",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_5",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_6",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_7",
    "IMAGE_ZERI_DEC_PUMPKIN_SM_8",
    "IMAGE_ZERI_BASE_TRIA_1",
    "IMAGE_ZERI_FROST_TRIA_1",
    "IMAGE_ZERI_FROST_TRIA_2",
    "IMAGE_ZERI_FROST_TRIA_3",
    "IMAGE_ZERI_FROST_TRIA_4",
    "IMAGE_ZERI_DEC_TRIA_1",
    "IMAGE_ZERI_DEC_TRIA_2",
    "IMAGE_ZERI_DEC_TRIA_3",
    "IMAGE_ZERI_DEC_TRIA_4",
    "IMAGE_ZERI_DEC_TRIA_5",
    "IMAGE_ZERI_DEC_TRIA_6",
    "IMAGE_ZERI_DEC_TRIA_7",
    "IMAGE_ZERI_DEC_TRIA_8",
    "IMAGE_ZERI_BASE_TRIA_SM_1",
    "IMAGE_ZERI_FROST_TRIA_SM_1",
    "IMAGE_ZERI_FROST_TRIA_SM_2",
    "IMAGE_ZERI_FROST_TRIA_SM_3",
    "IMAGE_ZERI_FROST_TRIA_SM_4",
    "IMAGE_ZERI_DEC_TRIA_SM_1",
    "IMAGE_ZERI_DEC_TRIA_SM_2",
    "IMAGE_ZERI_DEC_TRIA_SM_3",
    "IMAGE_ZERI_DEC_TRIA_SM_4",
    "IMAGE_ZERI_DEC_TRIA_SM_5",
    "IMAGE_ZERI_DEC_TRIA_SM_6",
    "IMAGE_ZERI_DEC_TRIA_SM_7",
    "IMAGE_ZERI_DEC_TRIA_SM_8",
    "IMAGE_ZERI_BASE_HEART_1",
    "IMAGE_ZERI_FROST_HEART_1",
    "IMAGE_ZERI_FROST_HEART_2",
    "IMAGE_ZERI_FROST_HEART_3",
    "IMAGE_ZERI_FROST_HEART_4",
    "IMAGE_ZERI_DEC_HEART_1",
    "IMAGE_ZERI_DEC_HEART_2",
    "IMAGE_ZERI_DEC_HEART_3",
    "IMAGE_ZERI_DEC_HEART_4",
    "IMAGE_ZERI_DEC_HEART_5",
    "IMAGE_ZERI_DEC_HEART_6",
    "IMAGE_ZERI_DEC_HEART_7",
    "IMAGE_ZERI_DEC_HEART_8",
    "IMAGE_ZERI_BASE_HEART_SM_1",
    "IMAGE_ZERI_FROST_HEART_SM_1",
    "IMAGE_ZERI_FROST_HEART_SM_2",
    "IMAGE_ZERI_FROST_HEART_SM_3",
    "IMAGE_ZERI_FROST_HEART_SM_4",
    "IMAGE_ZERI_DEC_HEART_SM_1",
    "IMAGE_ZERI_DEC_HEART_SM_2",
    "IMAGE_ZERI_DEC_HEART_SM_3",
    "IMAGE_ZERI_DEC_HEART_SM_4",
    "IMAGE_ZERI_DEC_HEART_SM_5",
    "IMAGE_ZERI_DEC_HEART_SM_6",
    "IMAGE_ZERI_DEC_HEART_SM_7",
    "IMAGE_ZERI_DEC_HEART_SM_8",
    "IMAGE_TRASH",
    "IMAGE_TRASH_DIR",
    "IMAGE_CAKETRAY",
    "IMAGE_FROSTER_LEVEL0",
    "IMAGE_FROSTER_LEVEL1",
    "IMAGE_FROSTER_LEVEL2",
    "IMAGE_FROSTER_LEVEL3",
    "IMAGE_FROSTER_ANIM_0",
    "IMAGE_FROSTER_ANIM_1",
    "IMAGE_FROSTER_ANIM_2",
    "IMAGE_FROSTER_ANIM_3",
    "IMAGE_FORM_HL_0",
    "IMAGE_FORM_HL_1",
    "IMAGE_FORM_HL_2",
    "IMAGE_FORM_HL_3",
    "IMAGE_FORM_0",
    "IMAGE_FORM_2",
    "IMAGE_FORM_1",
    "IMAGE_FORM_3",
    "IMAGE_DECORATION_LEVEL0",
    "IMAGE_DECORATION_LEVEL1",
    "IMAGE_DECORATION_LEVEL2",
    "IMAGE_DECORATION_LEVEL3",
    "IMAGE_DECORATION_BUTTON_RINGS",
    "IMAGE_DECORATION_BUTTON_CANDLE",
    "IMAGE_DECORATION_BUTTON_ROSE",
    "IMAGE_DECORATION_BUTTON_STRAWBERRY",
    "IMAGE_DECORATION_BUTTON_GRANNY",
    "IMAGE_DECORATION_BUTTON_SHIP",
    "IMAGE_DECORATION_BUTTON_SLYDER",
    "IMAGE_DECORATION_BUTTON_SNAIL",
    "IMAGE_DEC_1",
    "IMAGE_DEC_2",
    "IMAGE_DEC_3",
    "IMAGE_DEC_4",
    "IMAGE_DEC_5",
    "IMAGE_DEC_6",
    "IMAGE_DEC_7",
    "IMAGE_DEC_8",
    "IMAGE_DEC_1_HL",
    "IMAGE_DEC_2_HL",
    "IMAGE_DEC_3_HL",
    "IMAGE_DEC_4_HL",
    "IMAGE_DEC_5_HL",
    "IMAGE_DEC_6_HL",
    "IMAGE_DEC_7_HL",
    "IMAGE_DEC_8_HL",
    "IMAGE_LITTLE_BOY",
    "IMAGE_LITTLE_BOY_MENU",
    "IMAGE_LITTLE_BOY_HAPPY",
    "IMAGE_LITTLE_BOY_BORED",
    "IMAGE_LITTLE_BOY_EAT",
    "IMAGE_BUSINESSMAN",
    "IMAGE_BUSINESSMAN_MENU",
    "IMAGE_BUSINESSMAN_HAPPY",
    "IMAGE_BUSINESSMAN_BORED",
    "IMAGE_BUSINESSMAN_EAT",
    "IMAGE_BUSINESSMAN_LEVEL2",
    "IMAGE_BUSINESSMAN_MENU_LEVEL2",
    "IMAGE_BUSINESSMAN_HAPPY_LEVEL2",
    "IMAGE_BUSINESSMAN_BORED_LEVEL2",
    "IMAGE_BUSINESSMAN_EAT_LEVEL2",
    "IMAGE_GRANNY",
    "IMAGE_GRANNY_MENU",
    "IMAGE_GRANNY_HAPPY",
    "IMAGE_GRANNY_BORED",
    "IMAGE_GRANNY_EAT",
    "IMAGE_GRANNY_LEVEL2",
    "IMAGE_GRANNY_MENU_LEVEL2",
    "IMAGE_GRANNY_HAPPY_LEVEL2",
    "IMAGE_GRANNY_BORED_LEVEL2",
    "IMAGE_GRANNY_EAT_LEVEL2",
    "IMAGE_WOMAN_LEVEL2",
    "IMAGE_WOMAN_MENU_LEVEL2",
    "IMAGE_WOMAN_HAPPY_LEVEL2",
    "IMAGE_WOMAN_BORED_LEVEL2",
    "IMAGE_WOMAN_EAT_LEVEL2",
    "IMAGE_WOMAN",
    "IMAGE_WOMAN_MENU",
    "IMAGE_WOMAN_HAPPY",
    "IMAGE_WOMAN_BORED",
    "IMAGE_WOMAN_EAT",
    "IMAGE_DELIVERYMAN",
    "IMAGE_DELIVERYMAN_MENU",
    "IMAGE_DELIVERYMAN_HAPPY",
    "IMAGE_DELIVERYMAN_BORED",
    "IMAGE_DELIVERYMAN_EAT",
    "IMAGE_CRITIC",
    "IMAGE_CRITIC_MENU",
    "IMAGE_CRITIC_HAPPY",
    "IMAGE_CRITIC_BORED",
    "IMAGE_CRITIC_EAT",
    "IMAGE_SAM",
    "IMAGE_SAM_MENU",
    "IMAGE_SAM_HAPPY",
    "IMAGE_SAM_BORED",
    "IMAGE_SAM_EAT",
    "IMAGE_CUPID",
    "IMAGE_CUPID_MENU",
    "IMAGE_CUPID_HAPPY",
    "IMAGE_CUPID_BORED",
    "IMAGE_CUPID_EAT",
    "IMAGE_SANTA",
    "IMAGE_SANTA_MENU",
    "IMAGE_SANTA_HAPPY",
    "IMAGE_SANTA_BORED",
    "IMAGE_SANTA_EAT",
    "IMAGE_DRACULA",
    "IMAGE_DRACULA_MENU",
    "IMAGE_DRACULA_HAPPY",
    "IMAGE_DRACULA_BORED",
    "IMAGE_DRACULA_EAT",
    "IMAGE_RABBIT",
    "IMAGE_RABBIT_MENU",
    "IMAGE_RABBIT_HAPPY",
    "IMAGE_RABBIT_BORED",
    "IMAGE_RABBIT_EAT",
    "IMAGE_CIRCLE",
    "IMAGE_CIRCLE_HL",
    "IMAGE_CLOCK_RULER",
    "IMAGE_BEXA_EAST",
    "IMAGE_BEXA_WEST",
    "IMAGE_BEXA_NORTH",
    "IMAGE_BEXA_SOUTH",
    "IMAGE_BEXA_SOUTH_WEST",
    "IMAGE_BEXA_SOUTH_EAST",
    "IMAGE_BEXA_NORTH_EAST",
    "IMAGE_BEXA_NORTH_WEST",
    "IMAGE_BEXA_NONE",
    "IMAGE_BEXA_EAST_ZERI",
    "IMAGE_BEXA_WEST_ZERI",
    "IMAGE_BEXA_NORTH_ZERI",
    "IMAGE_BEXA_SOUTH_ZERI",
    "IMAGE_BEXA_SOUTH_WEST_ZERI",
    "IMAGE_BEXA_SOUTH_EAST_ZERI",
    "IMAGE_BEXA_NORTH_EAST_ZERI",
    "IMAGE_BEXA_NORTH_WEST_ZERI",
    "IMAGE_BEXA_NONE_ZERI",
    "IMAGE_BEXA_UPGR1_SOUTH",
    "IMAGE_BEXA_UPGR1_WEST",
    "IMAGE_BEXA_UPGR1_EAST",
    "IMAGE_BEXA_UPGR1_NORTH",
    "IMAGE_BEXA_UPGR1_SOUTH_WEST",
    "IMAGE_BEXA_UPGR1_SOUTH_EAST",
    "IMAGE_BEXA_UPGR1_NORTH_EAST",
    "IMAGE_BEXA_UPGR1_NORTH_WEST",
    "IMAGE_BEXA_UPGR2_SOUTH",
    "IMAGE_BEXA_UPGR2_WEST",
    "IMAGE_BEXA_UPGR2_EAST",
    "IMAGE_BEXA_UPGR2_NORTH",
    "IMAGE_BEXA_UPGR2_SOUTH_WEST",
    "IMAGE_BEXA_UPGR2_SOUTH_EAST",
    "IMAGE_BEXA_UPGR2_NORTH_EAST",
    "IMAGE_BEXA_UPGR2_NORTH_WEST",
    "IMAGE_BEXA_UPGR3_SOUTH",
    "IMAGE_BEXA_UPGR3_WEST",
    "IMAGE_BEXA_UPGR3_EAST",
    "IMAGE_BEXA_UPGR3_NORTH",
    "IMAGE_BEXA_UPGR3_SOUTH_WEST",
    "IMAGE_BEXA_UPGR3_SOUTH_EAST",
    "IMAGE_BEXA_UPGR3_NORTH_EAST",
    "IMAGE_BEXA_UPGR3_NORTH_WEST",
    "IMAGE_BEXA_UPGR1_NONE",
    "IMAGE_BEXA_UPGR2_NONE",
    "IMAGE_BEXA_UPGR3_NONE",
    "IMAGE_BEXA_UPGR1_NONE_ZERI",
    "IMAGE_BEXA_UPGR2_NONE_ZERI",
    "IMAGE_BEXA_UPGR3_NONE_ZERI",
    "IMAGE_BAKERGOAL",
    "IMAGE_BEXA_UPGR1",
    "IMAGE_BEXA_UPGR2",
    "IMAGE_BEXA_UPGR3",
    "IMAGE_BEXA_ICON_UNDER",
    "IMAGE_COOKIE_UPGR",
    "IMAGE_COOKIE_UPGR1",
    "IMAGE_COOKIE_UPGR2",
    "IMAGE_TVSET_UPGR",
    "IMAGE_CAKEOVEN_UPGR1",
    "IMAGE_CAKEOVEN_UPGR2",
    "IMAGE_CAKEOVEN_UPGR3",
    "IMAGE_FROSTER_UPGR1",
    "IMAGE_FROSTER_UPGR2",
    "IMAGE_FROSTER_UPGR3",
    "IMAGE_DECORATOR_UPGR1",
    "IMAGE_DECORATOR_UPGR2",
    "IMAGE_DECORATOR_UPGR3",
    "IMAGE_DCASE_UPGR",
    "IMAGE_DEC_ROSE",
    "IMAGE_DEC_CANDLE",
    "IMAGE_DEC_RINGS",
    "IMAGE_DEC_STRAWBERRY",
    "IMAGE_DEC_SHIP",
    "IMAGE_DEC_SNAIL",
    "IMAGE_DEC_SLYDER",
    "IMAGE_DEC_GRANNY",
    "IMAGE_COOKIE",
    "IMAGE_COOKIEOVEN",
    "IMAGE_COOKIEOVEN_WORK",
    "IMAGE_COOKIEOVEN_OPEN",
    "IMAGE_COOKIEOVEN1",
    "IMAGE_COOKIEOVEN1_WORK",
    "IMAGE_COOKIEOVEN1_OPEN",
    "IMAGE_COOKIEOVEN2",
    "IMAGE_COOKIEOVEN2_WORK",
    "IMAGE_COOKIEOVEN2_OPEN",
    "IMAGE_CAKEOVEN",
    "IMAGE_CAKEOVEN_LEVEL1",
    "IMAGE_CAKEOVEN_LEVEL2",
    "IMAGE_CAKEOVEN_LEVEL3",
    "IMAGE_CAKEOVEN_FLAME",
    "IMAGE_CAKEOVEN_WORK",
    "IMAGE_CAKEOVEN_LEVEL1_WORK",
    "IMAGE_CAKEOVEN_LEVEL2_WORK",
    "IMAGE_CAKEOVEN_LEVEL3_WORK",
    "IMAGE_CAKEOVEN_OPEN",
    "IMAGE_CAKEOVEN_LEVEL1_OPEN",
    "IMAGE_CAKEOVEN_LEVEL2_OPEN",
    "IMAGE_CAKEOVEN_LEVEL3_OPEN",
    "IMAGE_CAKEOVEN_DOOR",
    "IMAGE_CAKEOVEN_LEVEL1_DOOR",
    "IMAGE_CAKEOVEN_LEVEL2_DOOR",
    "IMAGE_CAKEOVEN_LEVEL3_DOOR",
    "IMAGE_CAKEOVEN_TRASH",
    "IMAGE_CAKEOVEN_LEVEL1_TRASH",
    "IMAGE_CAKEOVEN_LEVEL2_TRASH",
    "IMAGE_CAKEOVEN_LEVEL3_TRASH",
    "IMAGE_CAKEOVEN_TRAY",
    "IMAGE_BUTTON_EGG",
    "IMAGE_BUTTON_HEART",
    "IMAGE_BUTTON_SQUARE",
    "IMAGE_BUTTON_PUMPKIN",
    "IMAGE_BUTTON_TREE",
    "IMAGE_BUTTON_CIRCLE",
    "IMAGE_BUTTON_STAR",
    "IMAGE_BUTTON_TRIA",
    "IMAGE_BUTTON_EGG_HL",
    "IMAGE_BUTTON_HEART_HL",
    "IMAGE_BUTTON_SQUARE_HL",
    "IMAGE_BUTTON_PUMPKIN_HL",
    "IMAGE_BUTTON_TREE_HL",
    "IMAGE_BUTTON_CIRCLE_HL",
    "IMAGE_BUTTON_STAR_HL",
    "IMAGE_BUTTON_TRIA_HL",
    "IMAGE_CLOCK",
    "IMAGE_CLICKED",
    "IMAGE_SHOPSCREEN_BK_CAREER",
    "IMAGE_SHOPSCREEN_BK_UPGR",
    "IMAGE_SHOPSCREEN_BUTTON_BUY",
    "IMAGE_SHOPSCREEN_BUTTON_BUY_OVER",
    "IMAGE_SHOPSCREEN_BUTTON_BUY_DIS",
    "IMAGE_SHOPSCREEN_SUN1",
    "IMAGE_SHOPSCREEN_SUN2",
    "IMAGE_SHOPSCREEN_SUN_BEXA",
    "IMAGE_SHOPSCREEN_DIALOG",
    "IMAGE_BEGINSCREEN",
    "IMAGE_ENDSCREEN",
    "IMAGE_LEVELSCREEN",
    "IMAGE_CUPCAKE_HL",
    "IMAGE_CLOSED",
    "IMAGE_DISPLAYCASE1",
    "IMAGE_DISPLAYCASE2",
    "IMAGE_MONEY",
    "IMAGE_MONEY_FL",
    "IMAGE_READYCIRCLE",
    "IMAGE_RECTANGLE",
    "IMAGE_ARROW",
    "IMAGE_ROTATED_ARROW",
    "IMAGE_TVSET",
    "IMAGE_TVBUTTON_OVER",
    "IMAGE_TVBUTTON_DOWN",
    "IMAGE_TV_NOISE",
    "IMAGE_TV_CARTOON",
    "IMAGE_TV_NEWS",
    "IMAGE_TV_FOOD",
    "IMAGE_TV_SPORT",
    "IMAGE_TV_ANIMALS",
    "IMAGE_COMICS_BUTTON",
    "IMAGE_COMICS_BUTTON_OVER",
    "IMAGE_COMICS_BUTTON_END",
    "IMAGE_COMICS_BUTTON_END_OVER",
    "IMAGE_HEART",
    "IMAGE_HEART_IN",
    "IMAGE_HEART_OUT",
    "IMAGE_HEART_FLY_IN",
    "IMAGE_HEART_FLY_OUT",
    "IMAGE_BEXA_CLOUD1",
    "IMAGE_BEXA_CLOUD2",
    "IMAGE_BEXA_FIRE1",
    "IMAGE_MONEY_PUFF",
    "IMAGE_CUST_PUFF_HAPPY",
    "IMAGE_CUST_PUFF_ANGRY",
    "IMAGE_BOX_TOP",
    "IMAGE_BOX_BOTTOM",
    "IMAGE_LIVE_STAR",
    "IMAGE_HUD",
    "IMAGE_HUD_STAR",
    "IMAGE_MAPSCREEN_BUTTON",
    "IMAGE_MAPSCREEN_BUTTON_OVER",
    "IMAGE_LEVEL1_BG1",
    "IMAGE_LEVEL1_BG2",
    "IMAGE_LEVEL1_BG3",
    "IMAGE_LEVEL1_BG6",
    "IMAGE_LEVEL1_FLOOR",
    "IMAGE_LEVEL1_WALL_1",
    "IMAGE_LEVEL1_WINDOW_1",
    "IMAGE_LEVEL1_TABLES_1",
    "IMAGE_LEVEL1_WALL_2",
    "IMAGE_LEVEL1_WINDOW_2",
    "IMAGE_LEVEL1_TABLES_2",
    "IMAGE_LEVEL1_TABLE_CENTER",
    "IMAGE_LEVEL1_RUG",
    "IMAGE_DOOR_SIMPLE_ANIM",
    "IMAGE_DOOR_UPGRADED_ANIM",
    "IMAGE_WINDOW_MDE",
    "IMAGE_DOOR_MDE",
    "IMAGE_SHOP_TUTORIAL_BG",
};

// Casting both sides to unsigned folds the negative case into one compare. -1 becomes the largest
// unsigned value, which is never below RESOURCE_ID_MAX, so negative ids and ids that are too large
// both give false.
bool IsResourceId(int id) { return unsigned(id) < unsigned(RESOURCE_ID_MAX); }

// Runs a group's list of fetches inside the one handler the manager's exception needs.
template <class Body> bool FetchGroup(Body body) {
  // Each assignment in body takes effect as soon as its Require call returns. When a later call
  // throws, the globals before it in the list keep their new values and the rest keep whatever
  // they held before; nothing is rolled back. Calling the same fetch routine a second time simply
  // assigns everything again.
  try {
    body();
  } catch (const Lark::ResourceManagerException&) {
    // Only the manager's exception is caught; any other exception passes on through the fetch
    // routine that called this one. The caller learns of the failure only as false, and which name
    // failed is not passed on from here.
    return false;
  }
  // Reached only when every statement of the list has returned.
  return true;
}

} // namespace

// The kind comes from the first letter of the id's name alone. For example, id 3 is
// "FONT_GEORGIA16" and gives Font, id 20 is "SOUND_CAKEREADY" and gives Sound, and id 21 is
// "IMAGE_HS_BGR" and gives Image.
ResourceKind ResourceKindOf(int id) {
  // An id outside the table never reaches kResourceNames and is reported as an image. The lookups
  // below each test IsResourceId themselves, so that report is never used to read the table.
  const char first = IsResourceId(id) ? kResourceNames[id][0] : 'I';
  // Only 'F' and 'S' are tested, so every other first letter reads as an image.
  return first == 'F'   ? ResourceKind::Font
         : first == 'S' ? ResourceKind::Sound
                        : ResourceKind::Image;
}

// Returns any resource as a bare pointer value, for callers that hold only an id, and null for an
// id outside the table. The value is read from the global at the time of the call, so an unfetched
// font or picture gives null.
void* ResourceById(int id) {
  if (!IsResourceId(id))
    return nullptr;
  switch (ResourceKindOf(id)) {
  case ResourceKind::Font:
    // The table entry points at the global, so one dereference yields the font pointer the global
    // holds now.
    return *static_cast<Lark::Font**>(gResourceTable[id]);
  case ResourceKind::Image:
    return *static_cast<Lark::Image**>(gResourceTable[id]);
  case ResourceKind::Sound:
    // Sounds leave the switch here and continue to the int read below. The switch covers all three
    // kinds ResourceKindOf can return, so only sounds reach that line.
    break;
  }
  // A sound handle is an int, so it is widened through intptr_t and returned as a pointer value. A
  // handle of 7 comes back as the address 7; callers must convert it back the same way and never
  // dereference it. A handle of 0 comes back as null, the same result as an unknown id.
  return reinterpret_cast<void*>(intptr_t(*static_cast<int*>(gResourceTable[id])));
}

// Returns empty text, not null, for an id outside the table, so the result can always be copied
// into a std::string or compared.
const char* ResourceIdToName(int id) { return IsResourceId(id) ? kResourceNames[id] : ""; }

// Matches the name exactly and case-sensitively against kResourceNames. Any other text, including
// a listed name in lower case, gives RESOURCE_ID_MAX. IsResourceId rejects that value, so the
// result can go straight to the lookups above.
ResourceId ResourceNameToId(const std::string& name) {
  // Built on first use; a function-local static is filled once even when two threads ask.
  static const std::map<std::string, ResourceId> gResourceNameMap = [] {
    std::map<std::string, ResourceId> map;
    // Adds one entry per id, in table order. If a name were ever listed twice, emplace would keep
    // its first id.
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
      map.emplace(ResourceIdToName(id), ResourceId(id));
    return map;
  }();
  // A std::map lookup, logarithmic in the 631 names. The map is never changed after it is built,
  // so these finds take no lock.
  const auto found = gResourceNameMap.find(name);
  return found == gResourceNameMap.end() ? RESOURCE_ID_MAX : found->second;
}

// Null is read as empty text rather than dereferenced. The lookup then goes through the
// std::string overload like any other name.
ResourceId ResourceNameToId(const char* name) {
  return ResourceNameToId(std::string(name ? name : ""));
}

namespace {

// Writes a name no resource answers to into the error log, once per name per run.
void ReportUnknownName(const std::string& name) {
  // These function-local statics are built on the first report. The mutex makes calls take their
  // turn, so the set is never changed by two calls at once.
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard guard(lock);
  // insert(...).second is true only when the name was not yet in the set, so a data file that
  // names the same unknown id a hundred times writes one log line. The write happens while the
  // lock is held, so reports reach the log one at a time.
  if (reported.insert(name).second)
    Lark::GetErrorLog().Write("Unknown resource id in data file: " + name);
}

// The pictures of the group "Game" beyond the ids, by name; filled by FetchGameGroup. Like the
// globals they only borrow what the manager owns.
std::map<std::string, Lark::Image*> gNamedPictures;
// Tells IsPictureName whether gNamedPictures has been filled. A successful FetchGameGroup sets it
// and ForgetNamedPictures clears it; while it is false the map is empty. A failed FetchGameGroup
// changes neither the flag nor the map.
bool gNamedPicturesFetched = false;

// Accepts a name by its shape alone: the prefix "IMAGE_", at least one more character, and nothing
// but upper-case ASCII letters, digits and underscores. "IMAGE_TILE_2" passes, "IMAGE_" alone
// fails the length test, and "IMAGE_Tile" fails on its lower-case letters.
bool SpelledAsPictureName(const std::string& name) {
  // rfind starting at 0 can only match at position 0, so this tests the prefix without searching
  // the rest of the name.
  return name.size() > 6 && name.rfind("IMAGE_", 0) == 0 &&
         std::all_of(name.begin(), name.end(), [](char c) {
           // These are plain char range tests, so any byte outside them fails the name, a space or
           // a hyphen included.
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
         });
}

} // namespace

// Sets id in both cases: to the found id, or to RESOURCE_ID_MAX when the name is unknown. A caller
// that ignores the result still holds a value the lookups reject.
bool FindResourceId(const std::string& name, ResourceId& id) {
  id = ResourceNameToId(name);
  if (id != RESOURCE_ID_MAX)
    return true;
  // Only unknown names are logged, once each. A known name of the wrong kind for the caller, such
  // as a sound name where a picture is wanted, is returned as found.
  ReportUnknownName(name);
  return false;
}

// Ids win over the named-picture map: a name listed in kResourceNames is answered only from the
// globals. A font or sound name therefore gives null, because ResourceImage checks the kind, and
// so does a picture id whose group is not fetched yet. Neither case falls back to the map.
Lark::Image* ImageByName(const std::string& name) {
  const ResourceId id = ResourceNameToId(name);
  if (id != RESOURCE_ID_MAX)
    return ResourceImage(id);
  // A name that is not an id is found only between a successful FetchGameGroup and the next
  // ForgetNamedPictures; otherwise the result is null. Nothing is logged here.
  const auto found = gNamedPictures.find(name);
  return found == gNamedPictures.end() ? nullptr : found->second;
}

// Answers whether a name from a data file can be drawn as a picture, and logs it when it cannot. A
// listed id counts only when its kind is image, so "FONT_DEFAULT" gives false and is logged like
// an unknown name. Other names are checked against the named pictures once FetchGameGroup has
// filled them. Before that, their spelling alone decides.
bool IsPictureName(const std::string& name) {
  const ResourceId id = ResourceNameToId(name);
  // Each of the three branches below assigns this.
  bool known;
  // A listed picture id is accepted even while its global is still null, so "IMAGE_HUD" counts as
  // a picture name before and after its group is fetched.
  if (id != RESOURCE_ID_MAX)
    known = ResourceKindOf(id) == ResourceKind::Image;
  else if (gNamedPicturesFetched)
    known = gNamedPictures.count(name) != 0;
  else
    known = SpelledAsPictureName(name);
  // Every false answer goes through the same once-per-name set as FindResourceId, so a name one of
  // them has already reported is not reported again by the other.
  if (!known)
    ReportUnknownName(name);
  return known;
}

// Gives null both for an id that is not an image and for an image id whose group is not fetched;
// callers cannot tell these apart from the result.
Lark::Image* ResourceImage(int id) {
  return IsResourceId(id) && ResourceKindOf(id) == ResourceKind::Image
             ? *static_cast<Lark::Image**>(gResourceTable[id])
             : nullptr;
}

// Makes the same checks as ResourceImage, for fonts. Positions 0 to 8 are the only ids whose names
// start with 'F', so they are the only ids that pass.
Lark::Font* ResourceFont(int id) {
  return IsResourceId(id) && ResourceKindOf(id) == ResourceKind::Font
             ? *static_cast<Lark::Font**>(gResourceTable[id])
             : nullptr;
}

// Returns -1 for an id outside the table or of another kind. Otherwise it returns the handle the
// global holds, which is 0 until a fetch assigns it. The sound ids are 20 and 48 to 92.
int ResourceSound(int id) {
  return IsResourceId(id) && ResourceKindOf(id) == ResourceKind::Sound
             ? *static_cast<int*>(gResourceTable[id])
             : -1;
}

// Fetches the nine fonts and five cursor pictures, with names in byte order, so all FONT_ lines
// come before the IMAGE_ lines ('F' sorts before 'I'). If one call throws, the entries earlier in
// this list stay assigned and the later ones keep their previous values.
bool FetchInitGroup(Lark::ResourceManager* manager) {
  return FetchGroup([manager] {
    // Within the FONT_ names the order is byte order, CONTINUUM before CREAMPUFF before DEFAULT,
    // whatever their table positions. FONT_DEFAULT, position 0, is fetched fourth.
    Res::FONT_CONTINUUM12 = manager->RequireFont("FONT_CONTINUUM12");
    Res::FONT_CREAMPUFF = manager->RequireFont("FONT_CREAMPUFF");
    Res::FONT_CREAMPUFF12 = manager->RequireFont("FONT_CREAMPUFF12");
    Res::FONT_DEFAULT = manager->RequireFont("FONT_DEFAULT");
    Res::FONT_DIALOG14 = manager->RequireFont("FONT_DIALOG14");
    Res::FONT_DIALOG16 = manager->RequireFont("FONT_DIALOG16");
    Res::FONT_GEORGIA16 = manager->RequireFont("FONT_GEORGIA16");
    Res::FONT_GEORGIA20 = manager->RequireFont("FONT_GEORGIA20");
    Res::FONT_TREBUCHET16 = manager->RequireFont("FONT_TREBUCHET16");
    // The cursor pictures are alphabetical here: CLICK, DRAGGING, HAND, POINTER, TEXT. The table
    // holds them as POINTER, HAND, DRAGGING, TEXT, CLICK at 9 to 13. Each line names its own
    // global, so the order of fetching never changes which position receives which picture.
    Res::IMAGE_CUSTOM_CLICK = manager->RequireImage("IMAGE_CUSTOM_CLICK");
    Res::IMAGE_CUSTOM_DRAGGING = manager->RequireImage("IMAGE_CUSTOM_DRAGGING");
    Res::IMAGE_CUSTOM_HAND = manager->RequireImage("IMAGE_CUSTOM_HAND");
    Res::IMAGE_CUSTOM_POINTER = manager->RequireImage("IMAGE_CUSTOM_POINTER");
    Res::IMAGE_CUSTOM_TEXT = manager->RequireImage("IMAGE_CUSTOM_TEXT");
  });
}

// Fetches six loader pictures and one sound. The sound comes last because 'S' sorts after 'I'.
// Returns false when any of them throws, with the pictures before that one already assigned.
bool FetchTitleScreenGroup(Lark::ResourceManager* manager) {
  return FetchGroup([manager] {
    Res::IMAGE_LOADER_BACKGROUND = manager->RequireImage("IMAGE_LOADER_BACKGROUND");
    Res::IMAGE_LOADER_BAR = manager->RequireImage("IMAGE_LOADER_BAR");
    Res::IMAGE_LOADER_BRINDLE = manager->RequireImage("IMAGE_LOADER_BRINDLE");
    Res::IMAGE_LOADER_DOOR = manager->RequireImage("IMAGE_LOADER_DOOR");
    Res::IMAGE_LOADER_LOGO = manager->RequireImage("IMAGE_LOADER_LOGO");
    Res::IMAGE_LOADER_OTHER = manager->RequireImage("IMAGE_LOADER_OTHER");
    // RequireSound hands back an int handle, stored into the int global at position 20 that
    // ResourceSound and ResourceById read.
    Res::SOUND_CAKEREADY = manager->RequireSound("SOUND_CAKEREADY");
  });
}

// Fetches the twenty-seven pictures at positions 21 to 47, in byte order of their names. It
// touches no font, cursor or sound.
bool FetchMainMenuGroup(Lark::ResourceManager* manager) {
  return FetchGroup([manager] {
    // The IMAGE_BEXA_ names come before IMAGE_BGR0 because 'E' sorts before 'G'. Within them,
    // BLINKING precedes EYES.
    Res::IMAGE_BEXA_BLINKING = manager->RequireImage("IMAGE_BEXA_BLINKING");
    Res::IMAGE_BEXA_EYES = manager->RequireImage("IMAGE_BEXA_EYES");
    Res::IMAGE_BGR0 = manager->RequireImage("IMAGE_BGR0");
    Res::IMAGE_BUTTON_HS_DIS = manager->RequireImage("IMAGE_BUTTON_HS_DIS");
    Res::IMAGE_BUTTON_HS_NORMAL = manager->RequireImage("IMAGE_BUTTON_HS_NORMAL");
    Res::IMAGE_BUTTON_HS_OVER = manager->RequireImage("IMAGE_BUTTON_HS_OVER");
    Res::IMAGE_BUTTON_MMENU_LAYER0 = manager->RequireImage("IMAGE_BUTTON_MMENU_LAYER0");
    Res::IMAGE_BUTTON_MMENU_LAYER1 = manager->RequireImage("IMAGE_BUTTON_MMENU_LAYER1");
    Res::IMAGE_BUTTON_MMENU_LAYER2 = manager->RequireImage("IMAGE_BUTTON_MMENU_LAYER2");
    Res::IMAGE_BUTTON_MMENU_LAYER3 = manager->RequireImage("IMAGE_BUTTON_MMENU_LAYER3");
    // COMICS_FINAL comes before COMICS_TUTORIAL_1 because 'F' sorts before 'T'. The table holds
    // the two tutorial pictures first, at 37 and 38, and FINAL at 39.
    Res::IMAGE_COMICS_FINAL = manager->RequireImage("IMAGE_COMICS_FINAL");
    Res::IMAGE_COMICS_TUTORIAL_1 = manager->RequireImage("IMAGE_COMICS_TUTORIAL_1");
    Res::IMAGE_COMICS_TUTORIAL_2 = manager->RequireImage("IMAGE_COMICS_TUTORIAL_2");
    Res::IMAGE_GAMEOVER = manager->RequireImage("IMAGE_GAMEOVER");
    Res::IMAGE_GAMEOVER_SLYDER = manager->RequireImage("IMAGE_GAMEOVER_SLYDER");
    Res::IMAGE_GAMEOVER_WATER = manager->RequireImage("IMAGE_GAMEOVER_WATER");
    // IMAGE_HS_BGR sorts after the GAMEOVER names and before the MMENU names, although in the
    // table it is the first of this group, at 21.
    Res::IMAGE_HS_BGR = manager->RequireImage("IMAGE_HS_BGR");
    Res::IMAGE_MMENU_BEXA = manager->RequireImage("IMAGE_MMENU_BEXA");
    Res::IMAGE_MMENU_FIRE1 = manager->RequireImage("IMAGE_MMENU_FIRE1");
    Res::IMAGE_MMENU_FIRE2 = manager->RequireImage("IMAGE_MMENU_FIRE2");
    Res::IMAGE_MMENU_FIRE3 = manager->RequireImage("IMAGE_MMENU_FIRE3");
    Res::IMAGE_MMENU_FIRE4 = manager->RequireImage("IMAGE_MMENU_FIRE4");
    Res::IMAGE_MMENU_FRAME = manager->RequireImage("IMAGE_MMENU_FRAME");
    Res::IMAGE_MMENU_SUN1 = manager->RequireImage("IMAGE_MMENU_SUN1");
    Res::IMAGE_MMENU_SUN2 = manager->RequireImage("IMAGE_MMENU_SUN2");
    Res::IMAGE_MMENU_TV = manager->RequireImage("IMAGE_MMENU_TV");
    // IMAGE_NEWPLAYERDIALOG ends the list, since 'N' sorts after 'M'; at 47 it is also the group's
    // last table position.
    Res::IMAGE_NEWPLAYERDIALOG = manager->RequireImage("IMAGE_NEWPLAYERDIALOG");
  });
}

// Fetches everything else, 538 pictures and 45 sounds. Only if all of them succeed does it rebuild
// gNamedPictures from the manager's group "Game" pictures that have no id. A failed fetch returns
// false before the map is touched, so the map and its flag keep the state of the last successful
// call.
bool FetchGameGroup(Lark::ResourceManager* manager) {
  // Kept in a local rather than returned at once, because the named-picture pass below must run
  // only after the whole list has finished without a throw.
  const bool fetched = FetchGroup([manager] {
    // The list is in byte order across all 583 names, so images and sounds never interleave: every
    // IMAGE_ name sorts before every SOUND_ name. A throw anywhere in it leaves every later sound
    // at its previous value.
    Res::IMAGE_ARROW = manager->RequireImage("IMAGE_ARROW");
    Res::IMAGE_BAKERGOAL = manager->RequireImage("IMAGE_BAKERGOAL");
    Res::IMAGE_BEGINSCREEN = manager->RequireImage("IMAGE_BEGINSCREEN");
    Res::IMAGE_BEXA_CLOUD1 = manager->RequireImage("IMAGE_BEXA_CLOUD1");
    Res::IMAGE_BEXA_CLOUD2 = manager->RequireImage("IMAGE_BEXA_CLOUD2");
    // A name that is a prefix of another sorts before it, so IMAGE_BEXA_EAST comes directly before
    // IMAGE_BEXA_EAST_ZERI.
    Res::IMAGE_BEXA_EAST = manager->RequireImage("IMAGE_BEXA_EAST");
    Res::IMAGE_BEXA_EAST_ZERI = manager->RequireImage("IMAGE_BEXA_EAST_ZERI");
    // FIRE1, ICON_UNDER and NONE fall between the direction names because byte order gives EAST <
    // FIRE1 < ICON_UNDER < NONE < NORTH, whatever the kind of picture.
    Res::IMAGE_BEXA_FIRE1 = manager->RequireImage("IMAGE_BEXA_FIRE1");
    Res::IMAGE_BEXA_ICON_UNDER = manager->RequireImage("IMAGE_BEXA_ICON_UNDER");
    Res::IMAGE_BEXA_NONE = manager->RequireImage("IMAGE_BEXA_NONE");
    Res::IMAGE_BEXA_NONE_ZERI = manager->RequireImage("IMAGE_BEXA_NONE_ZERI");
    Res::IMAGE_BEXA_NORTH = manager->RequireImage("IMAGE_BEXA_NORTH");
    Res::IMAGE_BEXA_NORTH_EAST = manager->RequireImage("IMAGE_BEXA_NORTH_EAST");
    Res::IMAGE_BEXA_NORTH_EAST_ZERI = manager->RequireImage("IMAGE_BEXA_NORTH_EAST_ZERI");
    Res::IMAGE_BEXA_NORTH_WEST = manager->RequireImage("IMAGE_BEXA_NORTH_WEST");
    Res::IMAGE_BEXA_NORTH_WEST_ZERI = manager->RequireImage("IMAGE_BEXA_NORTH_WEST_ZERI");
    Res::IMAGE_BEXA_NORTH_ZERI = manager->RequireImage("IMAGE_BEXA_NORTH_ZERI");
    Res::IMAGE_BEXA_SOUTH = manager->RequireImage("IMAGE_BEXA_SOUTH");
    Res::IMAGE_BEXA_SOUTH_EAST = manager->RequireImage("IMAGE_BEXA_SOUTH_EAST");
    Res::IMAGE_BEXA_SOUTH_EAST_ZERI = manager->RequireImage("IMAGE_BEXA_SOUTH_EAST_ZERI");
    Res::IMAGE_BEXA_SOUTH_WEST = manager->RequireImage("IMAGE_BEXA_SOUTH_WEST");
    Res::IMAGE_BEXA_SOUTH_WEST_ZERI = manager->RequireImage("IMAGE_BEXA_SOUTH_WEST_ZERI");
    Res::IMAGE_BEXA_SOUTH_ZERI = manager->RequireImage("IMAGE_BEXA_SOUTH_ZERI");
    // IMAGE_BEXA_UPGR1 comes before IMAGE_BEXA_UPGR1_EAST, the prefix first. The whole UPGR block
    // sorts after the SOUTH names because 'U' follows 'S'.
    Res::IMAGE_BEXA_UPGR1 = manager->RequireImage("IMAGE_BEXA_UPGR1");
    Res::IMAGE_BEXA_UPGR1_EAST = manager->RequireImage("IMAGE_BEXA_UPGR1_EAST");
    Res::IMAGE_BEXA_UPGR1_NONE = manager->RequireImage("IMAGE_BEXA_UPGR1_NONE");
    Res::IMAGE_BEXA_UPGR1_NONE_ZERI = manager->RequireImage("IMAGE_BEXA_UPGR1_NONE_ZERI");
    Res::IMAGE_BEXA_UPGR1_NORTH = manager->RequireImage("IMAGE_BEXA_UPGR1_NORTH");
    Res::IMAGE_BEXA_UPGR1_NORTH_EAST = manager->RequireImage("IMAGE_BEXA_UPGR1_NORTH_EAST");
    Res::IMAGE_BEXA_UPGR1_NORTH_WEST = manager->RequireImage("IMAGE_BEXA_UPGR1_NORTH_WEST");
    Res::IMAGE_BEXA_UPGR1_SOUTH = manager->RequireImage("IMAGE_BEXA_UPGR1_SOUTH");
    Res::IMAGE_BEXA_UPGR1_SOUTH_EAST = manager->RequireImage("IMAGE_BEXA_UPGR1_SOUTH_EAST");
    Res::IMAGE_BEXA_UPGR1_SOUTH_WEST = manager->RequireImage("IMAGE_BEXA_UPGR1_SOUTH_WEST");
    Res::IMAGE_BEXA_UPGR1_WEST = manager->RequireImage("IMAGE_BEXA_UPGR1_WEST");
    Res::IMAGE_BEXA_UPGR2 = manager->RequireImage("IMAGE_BEXA_UPGR2");
    Res::IMAGE_BEXA_UPGR2_EAST = manager->RequireImage("IMAGE_BEXA_UPGR2_EAST");
    Res::IMAGE_BEXA_UPGR2_NONE = manager->RequireImage("IMAGE_BEXA_UPGR2_NONE");
    Res::IMAGE_BEXA_UPGR2_NONE_ZERI = manager->RequireImage("IMAGE_BEXA_UPGR2_NONE_ZERI");
    Res::IMAGE_BEXA_UPGR2_NORTH = manager->RequireImage("IMAGE_BEXA_UPGR2_NORTH");
    Res::IMAGE_BEXA_UPGR2_NORTH_EAST = manager->RequireImage("IMAGE_BEXA_UPGR2_NORTH_EAST");
    Res::IMAGE_BEXA_UPGR2_NORTH_WEST = manager->RequireImage("IMAGE_BEXA_UPGR2_NORTH_WEST");
    Res::IMAGE_BEXA_UPGR2_SOUTH = manager->RequireImage("IMAGE_BEXA_UPGR2_SOUTH");
    Res::IMAGE_BEXA_UPGR2_SOUTH_EAST = manager->RequireImage("IMAGE_BEXA_UPGR2_SOUTH_EAST");
    Res::IMAGE_BEXA_UPGR2_SOUTH_WEST = manager->RequireImage("IMAGE_BEXA_UPGR2_SOUTH_WEST");
    Res::IMAGE_BEXA_UPGR2_WEST = manager->RequireImage("IMAGE_BEXA_UPGR2_WEST");
    Res::IMAGE_BEXA_UPGR3 = manager->RequireImage("IMAGE_BEXA_UPGR3");
    Res::IMAGE_BEXA_UPGR3_EAST = manager->RequireImage("IMAGE_BEXA_UPGR3_EAST");
    Res::IMAGE_BEXA_UPGR3_NONE = manager->RequireImage("IMAGE_BEXA_UPGR3_NONE");
    Res::IMAGE_BEXA_UPGR3_NONE_ZERI = manager->RequireImage("IMAGE_BEXA_UPGR3_NONE_ZERI");
    Res::IMAGE_BEXA_UPGR3_NORTH = manager->RequireImage("IMAGE_BEXA_UPGR3_NORTH");
    Res::IMAGE_BEXA_UPGR3_NORTH_EAST = manager->RequireImage("IMAGE_BEXA_UPGR3_NORTH_EAST");
    Res::IMAGE_BEXA_UPGR3_NORTH_WEST = manager->RequireImage("IMAGE_BEXA_UPGR3_NORTH_WEST");
    Res::IMAGE_BEXA_UPGR3_SOUTH = manager->RequireImage("IMAGE_BEXA_UPGR3_SOUTH");
    Res::IMAGE_BEXA_UPGR3_SOUTH_EAST = manager->RequireImage("IMAGE_BEXA_UPGR3_SOUTH_EAST");
    Res::IMAGE_BEXA_UPGR3_SOUTH_WEST = manager->RequireImage("IMAGE_BEXA_UPGR3_SOUTH_WEST");
    Res::IMAGE_BEXA_UPGR3_WEST = manager->RequireImage("IMAGE_BEXA_UPGR3_WEST");
    // IMAGE_BEXA_WEST ends the BEXA names. 'W' sorts after 'U', so the plain west pictures land
    // after all three UPGR sets, while the plain east pictures came first.
    Res::IMAGE_BEXA_WEST = manager->RequireImage("IMAGE_BEXA_WEST");
    Res::IMAGE_BEXA_WEST_ZERI = manager->RequireImage("IMAGE_BEXA_WEST_ZERI");
    Res::IMAGE_BOX_BOTTOM = manager->RequireImage("IMAGE_BOX_BOTTOM");
    Res::IMAGE_BOX_TOP = manager->RequireImage("IMAGE_BOX_TOP");
    // Each LEVEL2 name sits directly after its plain pose because the plain name is a prefix of
    // it: BORED, then BORED_LEVEL2. The bare IMAGE_BUSINESSMAN sorts first of all, and
    // IMAGE_BUSINESSMAN_LEVEL2 after HAPPY_LEVEL2.
    Res::IMAGE_BUSINESSMAN = manager->RequireImage("IMAGE_BUSINESSMAN");
    Res::IMAGE_BUSINESSMAN_BORED = manager->RequireImage("IMAGE_BUSINESSMAN_BORED");
    Res::IMAGE_BUSINESSMAN_BORED_LEVEL2 = manager->RequireImage("IMAGE_BUSINESSMAN_BORED_LEVEL2");
    Res::IMAGE_BUSINESSMAN_EAT = manager->RequireImage("IMAGE_BUSINESSMAN_EAT");
    Res::IMAGE_BUSINESSMAN_EAT_LEVEL2 = manager->RequireImage("IMAGE_BUSINESSMAN_EAT_LEVEL2");
    Res::IMAGE_BUSINESSMAN_HAPPY = manager->RequireImage("IMAGE_BUSINESSMAN_HAPPY");
    Res::IMAGE_BUSINESSMAN_HAPPY_LEVEL2 = manager->RequireImage("IMAGE_BUSINESSMAN_HAPPY_LEVEL2");
    Res::IMAGE_BUSINESSMAN_LEVEL2 = manager->RequireImage("IMAGE_BUSINESSMAN_LEVEL2");
    Res::IMAGE_BUSINESSMAN_MENU = manager->RequireImage("IMAGE_BUSINESSMAN_MENU");
    Res::IMAGE_BUSINESSMAN_MENU_LEVEL2 = manager->RequireImage("IMAGE_BUSINESSMAN_MENU_LEVEL2");
    // The shape buttons come between the BUSINESSMAN and CAKEOVEN names because after the shared
    // "BU" the letter 'T' sorts after 'S'. Each button is followed by its _HL name, unlike the
    // table, which keeps all eight _HL names together.
    Res::IMAGE_BUTTON_CIRCLE = manager->RequireImage("IMAGE_BUTTON_CIRCLE");
    Res::IMAGE_BUTTON_CIRCLE_HL = manager->RequireImage("IMAGE_BUTTON_CIRCLE_HL");
    Res::IMAGE_BUTTON_EGG = manager->RequireImage("IMAGE_BUTTON_EGG");
    Res::IMAGE_BUTTON_EGG_HL = manager->RequireImage("IMAGE_BUTTON_EGG_HL");
    Res::IMAGE_BUTTON_HEART = manager->RequireImage("IMAGE_BUTTON_HEART");
    Res::IMAGE_BUTTON_HEART_HL = manager->RequireImage("IMAGE_BUTTON_HEART_HL");
    // IMAGE_BUTTON_MENU and its _HL sort after the HEART pair ('M' after 'H') and before the MMENU
    // pair, where 'E' sorts before 'M'.
    Res::IMAGE_BUTTON_MENU = manager->RequireImage("IMAGE_BUTTON_MENU");
    Res::IMAGE_BUTTON_MENU_HL = manager->RequireImage("IMAGE_BUTTON_MENU_HL");
    // The MMENU names come before IMAGE_BUTTON_MM_USER because after the shared "IMAGE_BUTTON_MM"
    // the letter 'E' (0x45) sorts before '_' (0x5F).
    Res::IMAGE_BUTTON_MMENU_NORMAL = manager->RequireImage("IMAGE_BUTTON_MMENU_NORMAL");
    Res::IMAGE_BUTTON_MMENU_OVER = manager->RequireImage("IMAGE_BUTTON_MMENU_OVER");
    Res::IMAGE_BUTTON_MM_USER = manager->RequireImage("IMAGE_BUTTON_MM_USER");
    Res::IMAGE_BUTTON_MM_USER_HL = manager->RequireImage("IMAGE_BUTTON_MM_USER_HL");
    Res::IMAGE_BUTTON_PUMPKIN = manager->RequireImage("IMAGE_BUTTON_PUMPKIN");
    Res::IMAGE_BUTTON_PUMPKIN_HL = manager->RequireImage("IMAGE_BUTTON_PUMPKIN_HL");
    Res::IMAGE_BUTTON_SQUARE = manager->RequireImage("IMAGE_BUTTON_SQUARE");
    Res::IMAGE_BUTTON_SQUARE_HL = manager->RequireImage("IMAGE_BUTTON_SQUARE_HL");
    Res::IMAGE_BUTTON_STAR = manager->RequireImage("IMAGE_BUTTON_STAR");
    Res::IMAGE_BUTTON_STAR_HL = manager->RequireImage("IMAGE_BUTTON_STAR_HL");
    Res::IMAGE_BUTTON_TREE = manager->RequireImage("IMAGE_BUTTON_TREE");
    Res::IMAGE_BUTTON_TREE_HL = manager->RequireImage("IMAGE_BUTTON_TREE_HL");
    Res::IMAGE_BUTTON_TRIA = manager->RequireImage("IMAGE_BUTTON_TRIA");
    Res::IMAGE_BUTTON_TRIA_HL = manager->RequireImage("IMAGE_BUTTON_TRIA_HL");
    // In byte order the CAKEOVEN names mix levels and states: base, DOOR, FLAME, then LEVEL1 with
    // its DOOR, OPEN, TRASH and WORK, then LEVEL2 and LEVEL3, then OPEN, TRASH, TRAY, the UPGR
    // names and WORK. The table groups the same names by state.
    Res::IMAGE_CAKEOVEN = manager->RequireImage("IMAGE_CAKEOVEN");
    Res::IMAGE_CAKEOVEN_DOOR = manager->RequireImage("IMAGE_CAKEOVEN_DOOR");
    Res::IMAGE_CAKEOVEN_FLAME = manager->RequireImage("IMAGE_CAKEOVEN_FLAME");
    Res::IMAGE_CAKEOVEN_LEVEL1 = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL1");
    Res::IMAGE_CAKEOVEN_LEVEL1_DOOR = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL1_DOOR");
    Res::IMAGE_CAKEOVEN_LEVEL1_OPEN = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL1_OPEN");
    Res::IMAGE_CAKEOVEN_LEVEL1_TRASH = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL1_TRASH");
    Res::IMAGE_CAKEOVEN_LEVEL1_WORK = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL1_WORK");
    Res::IMAGE_CAKEOVEN_LEVEL2 = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL2");
    Res::IMAGE_CAKEOVEN_LEVEL2_DOOR = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL2_DOOR");
    Res::IMAGE_CAKEOVEN_LEVEL2_OPEN = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL2_OPEN");
    Res::IMAGE_CAKEOVEN_LEVEL2_TRASH = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL2_TRASH");
    Res::IMAGE_CAKEOVEN_LEVEL2_WORK = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL2_WORK");
    Res::IMAGE_CAKEOVEN_LEVEL3 = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL3");
    Res::IMAGE_CAKEOVEN_LEVEL3_DOOR = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL3_DOOR");
    Res::IMAGE_CAKEOVEN_LEVEL3_OPEN = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL3_OPEN");
    Res::IMAGE_CAKEOVEN_LEVEL3_TRASH = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL3_TRASH");
    Res::IMAGE_CAKEOVEN_LEVEL3_WORK = manager->RequireImage("IMAGE_CAKEOVEN_LEVEL3_WORK");
    Res::IMAGE_CAKEOVEN_OPEN = manager->RequireImage("IMAGE_CAKEOVEN_OPEN");
    Res::IMAGE_CAKEOVEN_TRASH = manager->RequireImage("IMAGE_CAKEOVEN_TRASH");
    Res::IMAGE_CAKEOVEN_TRAY = manager->RequireImage("IMAGE_CAKEOVEN_TRAY");
    Res::IMAGE_CAKEOVEN_UPGR1 = manager->RequireImage("IMAGE_CAKEOVEN_UPGR1");
    Res::IMAGE_CAKEOVEN_UPGR2 = manager->RequireImage("IMAGE_CAKEOVEN_UPGR2");
    Res::IMAGE_CAKEOVEN_UPGR3 = manager->RequireImage("IMAGE_CAKEOVEN_UPGR3");
    Res::IMAGE_CAKEOVEN_WORK = manager->RequireImage("IMAGE_CAKEOVEN_WORK");
    // IMAGE_CAKETRAY follows every CAKEOVEN name because after the shared "CAKE" the letter 'T'
    // sorts after 'O'.
    Res::IMAGE_CAKETRAY = manager->RequireImage("IMAGE_CAKETRAY");
    Res::IMAGE_CHECKBOX = manager->RequireImage("IMAGE_CHECKBOX");
    Res::IMAGE_CIRCLE = manager->RequireImage("IMAGE_CIRCLE");
    Res::IMAGE_CIRCLE_HL = manager->RequireImage("IMAGE_CIRCLE_HL");
    Res::IMAGE_CLICKED = manager->RequireImage("IMAGE_CLICKED");
    Res::IMAGE_CLOCK = manager->RequireImage("IMAGE_CLOCK");
    Res::IMAGE_CLOCK_RULER = manager->RequireImage("IMAGE_CLOCK_RULER");
    Res::IMAGE_CLOSED = manager->RequireImage("IMAGE_CLOSED");
    Res::IMAGE_COMICS_BUTTON = manager->RequireImage("IMAGE_COMICS_BUTTON");
    Res::IMAGE_COMICS_BUTTON_END = manager->RequireImage("IMAGE_COMICS_BUTTON_END");
    Res::IMAGE_COMICS_BUTTON_END_OVER = manager->RequireImage("IMAGE_COMICS_BUTTON_END_OVER");
    Res::IMAGE_COMICS_BUTTON_OVER = manager->RequireImage("IMAGE_COMICS_BUTTON_OVER");
    Res::IMAGE_CONFIRM_BUTTON = manager->RequireImage("IMAGE_CONFIRM_BUTTON");
    Res::IMAGE_CONFIRM_BUTTON_OVER = manager->RequireImage("IMAGE_CONFIRM_BUTTON_OVER");
    // IMAGE_COOKIE comes first as the prefix of the rest. IMAGE_COOKIEOVEN1 and its states come
    // before IMAGE_COOKIEOVEN_OPEN because '1' sorts before '_', and the three COOKIE_UPGR names
    // come last because 'O' sorts before '_'.
    Res::IMAGE_COOKIE = manager->RequireImage("IMAGE_COOKIE");
    Res::IMAGE_COOKIEOVEN = manager->RequireImage("IMAGE_COOKIEOVEN");
    Res::IMAGE_COOKIEOVEN1 = manager->RequireImage("IMAGE_COOKIEOVEN1");
    Res::IMAGE_COOKIEOVEN1_OPEN = manager->RequireImage("IMAGE_COOKIEOVEN1_OPEN");
    Res::IMAGE_COOKIEOVEN1_WORK = manager->RequireImage("IMAGE_COOKIEOVEN1_WORK");
    Res::IMAGE_COOKIEOVEN2 = manager->RequireImage("IMAGE_COOKIEOVEN2");
    Res::IMAGE_COOKIEOVEN2_OPEN = manager->RequireImage("IMAGE_COOKIEOVEN2_OPEN");
    Res::IMAGE_COOKIEOVEN2_WORK = manager->RequireImage("IMAGE_COOKIEOVEN2_WORK");
    Res::IMAGE_COOKIEOVEN_OPEN = manager->RequireImage("IMAGE_COOKIEOVEN_OPEN");
    Res::IMAGE_COOKIEOVEN_WORK = manager->RequireImage("IMAGE_COOKIEOVEN_WORK");
    Res::IMAGE_COOKIE_UPGR = manager->RequireImage("IMAGE_COOKIE_UPGR");
    Res::IMAGE_COOKIE_UPGR1 = manager->RequireImage("IMAGE_COOKIE_UPGR1");
    Res::IMAGE_COOKIE_UPGR2 = manager->RequireImage("IMAGE_COOKIE_UPGR2");
    // Every customer block is fetched as base, BORED, EAT, HAPPY, MENU. The table stores the same
    // five as base, MENU, HAPPY, BORED, EAT.
    Res::IMAGE_CRITIC = manager->RequireImage("IMAGE_CRITIC");
    Res::IMAGE_CRITIC_BORED = manager->RequireImage("IMAGE_CRITIC_BORED");
    Res::IMAGE_CRITIC_EAT = manager->RequireImage("IMAGE_CRITIC_EAT");
    Res::IMAGE_CRITIC_HAPPY = manager->RequireImage("IMAGE_CRITIC_HAPPY");
    Res::IMAGE_CRITIC_MENU = manager->RequireImage("IMAGE_CRITIC_MENU");
    Res::IMAGE_CUPCAKE_HL = manager->RequireImage("IMAGE_CUPCAKE_HL");
    Res::IMAGE_CUPID = manager->RequireImage("IMAGE_CUPID");
    Res::IMAGE_CUPID_BORED = manager->RequireImage("IMAGE_CUPID_BORED");
    Res::IMAGE_CUPID_EAT = manager->RequireImage("IMAGE_CUPID_EAT");
    Res::IMAGE_CUPID_HAPPY = manager->RequireImage("IMAGE_CUPID_HAPPY");
    Res::IMAGE_CUPID_MENU = manager->RequireImage("IMAGE_CUPID_MENU");
    Res::IMAGE_CUST_PUFF_ANGRY = manager->RequireImage("IMAGE_CUST_PUFF_ANGRY");
    Res::IMAGE_CUST_PUFF_HAPPY = manager->RequireImage("IMAGE_CUST_PUFF_HAPPY");
    // IMAGE_DCASE_UPGR comes before the DECORATION names because, after the shared 'D', 'C' sorts
    // before 'E'.
    Res::IMAGE_DCASE_UPGR = manager->RequireImage("IMAGE_DCASE_UPGR");
    Res::IMAGE_DECORATION_BUTTON_CANDLE = manager->RequireImage("IMAGE_DECORATION_BUTTON_CANDLE");
    Res::IMAGE_DECORATION_BUTTON_GRANNY = manager->RequireImage("IMAGE_DECORATION_BUTTON_GRANNY");
    Res::IMAGE_DECORATION_BUTTON_RINGS = manager->RequireImage("IMAGE_DECORATION_BUTTON_RINGS");
    Res::IMAGE_DECORATION_BUTTON_ROSE = manager->RequireImage("IMAGE_DECORATION_BUTTON_ROSE");
    Res::IMAGE_DECORATION_BUTTON_SHIP = manager->RequireImage("IMAGE_DECORATION_BUTTON_SHIP");
    Res::IMAGE_DECORATION_BUTTON_SLYDER = manager->RequireImage("IMAGE_DECORATION_BUTTON_SLYDER");
    Res::IMAGE_DECORATION_BUTTON_SNAIL = manager->RequireImage("IMAGE_DECORATION_BUTTON_SNAIL");
    Res::IMAGE_DECORATION_BUTTON_STRAWBERRY =
        manager->RequireImage("IMAGE_DECORATION_BUTTON_STRAWBERRY");
    Res::IMAGE_DECORATION_LEVEL0 = manager->RequireImage("IMAGE_DECORATION_LEVEL0");
    Res::IMAGE_DECORATION_LEVEL1 = manager->RequireImage("IMAGE_DECORATION_LEVEL1");
    Res::IMAGE_DECORATION_LEVEL2 = manager->RequireImage("IMAGE_DECORATION_LEVEL2");
    Res::IMAGE_DECORATION_LEVEL3 = manager->RequireImage("IMAGE_DECORATION_LEVEL3");
    Res::IMAGE_DECORATOR_UPGR1 = manager->RequireImage("IMAGE_DECORATOR_UPGR1");
    Res::IMAGE_DECORATOR_UPGR2 = manager->RequireImage("IMAGE_DECORATOR_UPGR2");
    Res::IMAGE_DECORATOR_UPGR3 = manager->RequireImage("IMAGE_DECORATOR_UPGR3");
    // The IMAGE_DEC_n names follow IMAGE_DECORATOR_UPGR3 because "DECO" sorts before "DEC_". Each
    // picture is followed by its _HL here, whereas the table lists all eight plain ones before the
    // eight _HL ones.
    Res::IMAGE_DEC_1 = manager->RequireImage("IMAGE_DEC_1");
    Res::IMAGE_DEC_1_HL = manager->RequireImage("IMAGE_DEC_1_HL");
    Res::IMAGE_DEC_2 = manager->RequireImage("IMAGE_DEC_2");
    Res::IMAGE_DEC_2_HL = manager->RequireImage("IMAGE_DEC_2_HL");
    Res::IMAGE_DEC_3 = manager->RequireImage("IMAGE_DEC_3");
    Res::IMAGE_DEC_3_HL = manager->RequireImage("IMAGE_DEC_3_HL");
    Res::IMAGE_DEC_4 = manager->RequireImage("IMAGE_DEC_4");
    Res::IMAGE_DEC_4_HL = manager->RequireImage("IMAGE_DEC_4_HL");
    Res::IMAGE_DEC_5 = manager->RequireImage("IMAGE_DEC_5");
    Res::IMAGE_DEC_5_HL = manager->RequireImage("IMAGE_DEC_5_HL");
    Res::IMAGE_DEC_6 = manager->RequireImage("IMAGE_DEC_6");
    Res::IMAGE_DEC_6_HL = manager->RequireImage("IMAGE_DEC_6_HL");
    Res::IMAGE_DEC_7 = manager->RequireImage("IMAGE_DEC_7");
    Res::IMAGE_DEC_7_HL = manager->RequireImage("IMAGE_DEC_7_HL");
    Res::IMAGE_DEC_8 = manager->RequireImage("IMAGE_DEC_8");
    Res::IMAGE_DEC_8_HL = manager->RequireImage("IMAGE_DEC_8_HL");
    // The named DEC pictures follow the numbered ones, since digits sort before letters. They are
    // alphabetical here, starting with CANDLE, while the table starts with ROSE.
    Res::IMAGE_DEC_CANDLE = manager->RequireImage("IMAGE_DEC_CANDLE");
    Res::IMAGE_DEC_GRANNY = manager->RequireImage("IMAGE_DEC_GRANNY");
    Res::IMAGE_DEC_RINGS = manager->RequireImage("IMAGE_DEC_RINGS");
    Res::IMAGE_DEC_ROSE = manager->RequireImage("IMAGE_DEC_ROSE");
    Res::IMAGE_DEC_SHIP = manager->RequireImage("IMAGE_DEC_SHIP");
    Res::IMAGE_DEC_SLYDER = manager->RequireImage("IMAGE_DEC_SLYDER");
    Res::IMAGE_DEC_SNAIL = manager->RequireImage("IMAGE_DEC_SNAIL");
    Res::IMAGE_DEC_STRAWBERRY = manager->RequireImage("IMAGE_DEC_STRAWBERRY");
    Res::IMAGE_DELIVERYMAN = manager->RequireImage("IMAGE_DELIVERYMAN");
    Res::IMAGE_DELIVERYMAN_BORED = manager->RequireImage("IMAGE_DELIVERYMAN_BORED");
    Res::IMAGE_DELIVERYMAN_EAT = manager->RequireImage("IMAGE_DELIVERYMAN_EAT");
    Res::IMAGE_DELIVERYMAN_HAPPY = manager->RequireImage("IMAGE_DELIVERYMAN_HAPPY");
    Res::IMAGE_DELIVERYMAN_MENU = manager->RequireImage("IMAGE_DELIVERYMAN_MENU");
    // The DIALOG names come before DISPLAYCASE because 'A' sorts before 'S', and the DOOR names
    // come after because 'O' sorts after 'I'.
    Res::IMAGE_DIALOG_BOX = manager->RequireImage("IMAGE_DIALOG_BOX");
    Res::IMAGE_DIALOG_BOX_CONFIRM = manager->RequireImage("IMAGE_DIALOG_BOX_CONFIRM");
    Res::IMAGE_DIALOG_BUTTON = manager->RequireImage("IMAGE_DIALOG_BUTTON");
    Res::IMAGE_DISPLAYCASE1 = manager->RequireImage("IMAGE_DISPLAYCASE1");
    Res::IMAGE_DISPLAYCASE2 = manager->RequireImage("IMAGE_DISPLAYCASE2");
    // IMAGE_DOOR_MDE comes before IMAGE_DOOR_SIMPLE_ANIM because 'M' sorts before 'S', the reverse
    // of their table positions 629 and 626.
    Res::IMAGE_DOOR_MDE = manager->RequireImage("IMAGE_DOOR_MDE");
    Res::IMAGE_DOOR_SIMPLE_ANIM = manager->RequireImage("IMAGE_DOOR_SIMPLE_ANIM");
    Res::IMAGE_DOOR_UPGRADED_ANIM = manager->RequireImage("IMAGE_DOOR_UPGRADED_ANIM");
    Res::IMAGE_DRACULA = manager->RequireImage("IMAGE_DRACULA");
    Res::IMAGE_DRACULA_BORED = manager->RequireImage("IMAGE_DRACULA_BORED");
    Res::IMAGE_DRACULA_EAT = manager->RequireImage("IMAGE_DRACULA_EAT");
    Res::IMAGE_DRACULA_HAPPY = manager->RequireImage("IMAGE_DRACULA_HAPPY");
    Res::IMAGE_DRACULA_MENU = manager->RequireImage("IMAGE_DRACULA_MENU");
    Res::IMAGE_ENDSCREEN = manager->RequireImage("IMAGE_ENDSCREEN");
    // FORM_0 to FORM_3 are fetched in digit order, although the table stores them as 0, 2, 1, 3.
    // Each assignment names its own global, so the fetch order has no effect on which position
    // receives which picture.
    Res::IMAGE_FORM_0 = manager->RequireImage("IMAGE_FORM_0");
    Res::IMAGE_FORM_1 = manager->RequireImage("IMAGE_FORM_1");
    Res::IMAGE_FORM_2 = manager->RequireImage("IMAGE_FORM_2");
    Res::IMAGE_FORM_3 = manager->RequireImage("IMAGE_FORM_3");
    Res::IMAGE_FORM_HL_0 = manager->RequireImage("IMAGE_FORM_HL_0");
    Res::IMAGE_FORM_HL_1 = manager->RequireImage("IMAGE_FORM_HL_1");
    Res::IMAGE_FORM_HL_2 = manager->RequireImage("IMAGE_FORM_HL_2");
    Res::IMAGE_FORM_HL_3 = manager->RequireImage("IMAGE_FORM_HL_3");
    // Within FROSTER the ANIM names precede the LEVEL names, which precede the UPGR names, since A
    // < L < U.
    Res::IMAGE_FROSTER_ANIM_0 = manager->RequireImage("IMAGE_FROSTER_ANIM_0");
    Res::IMAGE_FROSTER_ANIM_1 = manager->RequireImage("IMAGE_FROSTER_ANIM_1");
    Res::IMAGE_FROSTER_ANIM_2 = manager->RequireImage("IMAGE_FROSTER_ANIM_2");
    Res::IMAGE_FROSTER_ANIM_3 = manager->RequireImage("IMAGE_FROSTER_ANIM_3");
    Res::IMAGE_FROSTER_LEVEL0 = manager->RequireImage("IMAGE_FROSTER_LEVEL0");
    Res::IMAGE_FROSTER_LEVEL1 = manager->RequireImage("IMAGE_FROSTER_LEVEL1");
    Res::IMAGE_FROSTER_LEVEL2 = manager->RequireImage("IMAGE_FROSTER_LEVEL2");
    Res::IMAGE_FROSTER_LEVEL3 = manager->RequireImage("IMAGE_FROSTER_LEVEL3");
    Res::IMAGE_FROSTER_UPGR1 = manager->RequireImage("IMAGE_FROSTER_UPGR1");
    Res::IMAGE_FROSTER_UPGR2 = manager->RequireImage("IMAGE_FROSTER_UPGR2");
    Res::IMAGE_FROSTER_UPGR3 = manager->RequireImage("IMAGE_FROSTER_UPGR3");
    Res::IMAGE_GRANNY = manager->RequireImage("IMAGE_GRANNY");
    Res::IMAGE_GRANNY_BORED = manager->RequireImage("IMAGE_GRANNY_BORED");
    Res::IMAGE_GRANNY_BORED_LEVEL2 = manager->RequireImage("IMAGE_GRANNY_BORED_LEVEL2");
    Res::IMAGE_GRANNY_EAT = manager->RequireImage("IMAGE_GRANNY_EAT");
    Res::IMAGE_GRANNY_EAT_LEVEL2 = manager->RequireImage("IMAGE_GRANNY_EAT_LEVEL2");
    Res::IMAGE_GRANNY_HAPPY = manager->RequireImage("IMAGE_GRANNY_HAPPY");
    Res::IMAGE_GRANNY_HAPPY_LEVEL2 = manager->RequireImage("IMAGE_GRANNY_HAPPY_LEVEL2");
    Res::IMAGE_GRANNY_LEVEL2 = manager->RequireImage("IMAGE_GRANNY_LEVEL2");
    Res::IMAGE_GRANNY_MENU = manager->RequireImage("IMAGE_GRANNY_MENU");
    Res::IMAGE_GRANNY_MENU_LEVEL2 = manager->RequireImage("IMAGE_GRANNY_MENU_LEVEL2");
    // FLY_IN and FLY_OUT sort before IN and OUT because 'F' comes before 'I'.
    Res::IMAGE_HEART = manager->RequireImage("IMAGE_HEART");
    Res::IMAGE_HEART_FLY_IN = manager->RequireImage("IMAGE_HEART_FLY_IN");
    Res::IMAGE_HEART_FLY_OUT = manager->RequireImage("IMAGE_HEART_FLY_OUT");
    Res::IMAGE_HEART_IN = manager->RequireImage("IMAGE_HEART_IN");
    Res::IMAGE_HEART_OUT = manager->RequireImage("IMAGE_HEART_OUT");
    Res::IMAGE_HUD = manager->RequireImage("IMAGE_HUD");
    Res::IMAGE_HUD_STAR = manager->RequireImage("IMAGE_HUD_STAR");
    // The LEVEL1_ names come before IMAGE_LEVELSCREEN because '1' (0x31) sorts before 'S'. Within
    // them, BG6 follows BG3 directly.
    Res::IMAGE_LEVEL1_BG1 = manager->RequireImage("IMAGE_LEVEL1_BG1");
    Res::IMAGE_LEVEL1_BG2 = manager->RequireImage("IMAGE_LEVEL1_BG2");
    Res::IMAGE_LEVEL1_BG3 = manager->RequireImage("IMAGE_LEVEL1_BG3");
    Res::IMAGE_LEVEL1_BG6 = manager->RequireImage("IMAGE_LEVEL1_BG6");
    Res::IMAGE_LEVEL1_FLOOR = manager->RequireImage("IMAGE_LEVEL1_FLOOR");
    Res::IMAGE_LEVEL1_RUG = manager->RequireImage("IMAGE_LEVEL1_RUG");
    Res::IMAGE_LEVEL1_TABLES_1 = manager->RequireImage("IMAGE_LEVEL1_TABLES_1");
    Res::IMAGE_LEVEL1_TABLES_2 = manager->RequireImage("IMAGE_LEVEL1_TABLES_2");
    Res::IMAGE_LEVEL1_TABLE_CENTER = manager->RequireImage("IMAGE_LEVEL1_TABLE_CENTER");
    Res::IMAGE_LEVEL1_WALL_1 = manager->RequireImage("IMAGE_LEVEL1_WALL_1");
    Res::IMAGE_LEVEL1_WALL_2 = manager->RequireImage("IMAGE_LEVEL1_WALL_2");
    Res::IMAGE_LEVEL1_WINDOW_1 = manager->RequireImage("IMAGE_LEVEL1_WINDOW_1");
    Res::IMAGE_LEVEL1_WINDOW_2 = manager->RequireImage("IMAGE_LEVEL1_WINDOW_2");
    Res::IMAGE_LEVELSCREEN = manager->RequireImage("IMAGE_LEVELSCREEN");
    Res::IMAGE_LITTLE_BOY = manager->RequireImage("IMAGE_LITTLE_BOY");
    Res::IMAGE_LITTLE_BOY_BORED = manager->RequireImage("IMAGE_LITTLE_BOY_BORED");
    Res::IMAGE_LITTLE_BOY_EAT = manager->RequireImage("IMAGE_LITTLE_BOY_EAT");
    Res::IMAGE_LITTLE_BOY_HAPPY = manager->RequireImage("IMAGE_LITTLE_BOY_HAPPY");
    Res::IMAGE_LITTLE_BOY_MENU = manager->RequireImage("IMAGE_LITTLE_BOY_MENU");
    // IMAGE_LIVE_STAR follows the LITTLE_BOY names because 'V' sorts after 'T'.
    Res::IMAGE_LIVE_STAR = manager->RequireImage("IMAGE_LIVE_STAR");
    Res::IMAGE_MAPSCREEN_BUTTON = manager->RequireImage("IMAGE_MAPSCREEN_BUTTON");
    Res::IMAGE_MAPSCREEN_BUTTON_OVER = manager->RequireImage("IMAGE_MAPSCREEN_BUTTON_OVER");
    Res::IMAGE_MONEY = manager->RequireImage("IMAGE_MONEY");
    Res::IMAGE_MONEY_FL = manager->RequireImage("IMAGE_MONEY_FL");
    Res::IMAGE_MONEY_PUFF = manager->RequireImage("IMAGE_MONEY_PUFF");
    Res::IMAGE_RABBIT = manager->RequireImage("IMAGE_RABBIT");
    Res::IMAGE_RABBIT_BORED = manager->RequireImage("IMAGE_RABBIT_BORED");
    Res::IMAGE_RABBIT_EAT = manager->RequireImage("IMAGE_RABBIT_EAT");
    Res::IMAGE_RABBIT_HAPPY = manager->RequireImage("IMAGE_RABBIT_HAPPY");
    Res::IMAGE_RABBIT_MENU = manager->RequireImage("IMAGE_RABBIT_MENU");
    Res::IMAGE_READYCIRCLE = manager->RequireImage("IMAGE_READYCIRCLE");
    Res::IMAGE_RECTANGLE = manager->RequireImage("IMAGE_RECTANGLE");
    Res::IMAGE_ROTATED_ARROW = manager->RequireImage("IMAGE_ROTATED_ARROW");
    Res::IMAGE_SAM = manager->RequireImage("IMAGE_SAM");
    Res::IMAGE_SAM_BORED = manager->RequireImage("IMAGE_SAM_BORED");
    Res::IMAGE_SAM_EAT = manager->RequireImage("IMAGE_SAM_EAT");
    Res::IMAGE_SAM_HAPPY = manager->RequireImage("IMAGE_SAM_HAPPY");
    Res::IMAGE_SAM_MENU = manager->RequireImage("IMAGE_SAM_MENU");
    Res::IMAGE_SANTA = manager->RequireImage("IMAGE_SANTA");
    Res::IMAGE_SANTA_BORED = manager->RequireImage("IMAGE_SANTA_BORED");
    Res::IMAGE_SANTA_EAT = manager->RequireImage("IMAGE_SANTA_EAT");
    Res::IMAGE_SANTA_HAPPY = manager->RequireImage("IMAGE_SANTA_HAPPY");
    Res::IMAGE_SANTA_MENU = manager->RequireImage("IMAGE_SANTA_MENU");
    // The SHOPSCREEN names come before IMAGE_SHOP_TUTORIAL_BG because 'S' sorts before '_'. Among
    // them, BUY_DIS precedes BUY_OVER.
    Res::IMAGE_SHOPSCREEN_BK_CAREER = manager->RequireImage("IMAGE_SHOPSCREEN_BK_CAREER");
    Res::IMAGE_SHOPSCREEN_BK_UPGR = manager->RequireImage("IMAGE_SHOPSCREEN_BK_UPGR");
    Res::IMAGE_SHOPSCREEN_BUTTON_BUY = manager->RequireImage("IMAGE_SHOPSCREEN_BUTTON_BUY");
    Res::IMAGE_SHOPSCREEN_BUTTON_BUY_DIS = manager->RequireImage("IMAGE_SHOPSCREEN_BUTTON_BUY_DIS");
    Res::IMAGE_SHOPSCREEN_BUTTON_BUY_OVER =
        manager->RequireImage("IMAGE_SHOPSCREEN_BUTTON_BUY_OVER");
    Res::IMAGE_SHOPSCREEN_DIALOG = manager->RequireImage("IMAGE_SHOPSCREEN_DIALOG");
    Res::IMAGE_SHOPSCREEN_SUN1 = manager->RequireImage("IMAGE_SHOPSCREEN_SUN1");
    Res::IMAGE_SHOPSCREEN_SUN2 = manager->RequireImage("IMAGE_SHOPSCREEN_SUN2");
    Res::IMAGE_SHOPSCREEN_SUN_BEXA = manager->RequireImage("IMAGE_SHOPSCREEN_SUN_BEXA");
    Res::IMAGE_SHOP_TUTORIAL_BG = manager->RequireImage("IMAGE_SHOP_TUTORIAL_BG");
    // SLIDER_THUMB comes before SLIDER_TRACK because 'H' sorts before 'R'. The table holds TRACK
    // first, at 105, and THUMB at 106.
    Res::IMAGE_SLIDER_THUMB = manager->RequireImage("IMAGE_SLIDER_THUMB");
    Res::IMAGE_SLIDER_TRACK = manager->RequireImage("IMAGE_SLIDER_TRACK");
    Res::IMAGE_TRASH = manager->RequireImage("IMAGE_TRASH");
    Res::IMAGE_TRASH_DIR = manager->RequireImage("IMAGE_TRASH_DIR");
    Res::IMAGE_TVBUTTON_DOWN = manager->RequireImage("IMAGE_TVBUTTON_DOWN");
    Res::IMAGE_TVBUTTON_OVER = manager->RequireImage("IMAGE_TVBUTTON_OVER");
    // IMAGE_TVSET and IMAGE_TVSET_UPGR come before the channel pictures because 'S' sorts before
    // '_'. The channels then run alphabetically, ANIMALS to SPORT, while the table starts with
    // NOISE.
    Res::IMAGE_TVSET = manager->RequireImage("IMAGE_TVSET");
    Res::IMAGE_TVSET_UPGR = manager->RequireImage("IMAGE_TVSET_UPGR");
    Res::IMAGE_TV_ANIMALS = manager->RequireImage("IMAGE_TV_ANIMALS");
    Res::IMAGE_TV_CARTOON = manager->RequireImage("IMAGE_TV_CARTOON");
    Res::IMAGE_TV_FOOD = manager->RequireImage("IMAGE_TV_FOOD");
    Res::IMAGE_TV_NEWS = manager->RequireImage("IMAGE_TV_NEWS");
    Res::IMAGE_TV_NOISE = manager->RequireImage("IMAGE_TV_NOISE");
    Res::IMAGE_TV_SPORT = manager->RequireImage("IMAGE_TV_SPORT");
    Res::IMAGE_WINDOW_MDE = manager->RequireImage("IMAGE_WINDOW_MDE");
    // Here each plain WOMAN pose is followed by its LEVEL2 name. In the table the five LEVEL2
    // pictures come first, at 387 to 391.
    Res::IMAGE_WOMAN = manager->RequireImage("IMAGE_WOMAN");
    Res::IMAGE_WOMAN_BORED = manager->RequireImage("IMAGE_WOMAN_BORED");
    Res::IMAGE_WOMAN_BORED_LEVEL2 = manager->RequireImage("IMAGE_WOMAN_BORED_LEVEL2");
    Res::IMAGE_WOMAN_EAT = manager->RequireImage("IMAGE_WOMAN_EAT");
    Res::IMAGE_WOMAN_EAT_LEVEL2 = manager->RequireImage("IMAGE_WOMAN_EAT_LEVEL2");
    Res::IMAGE_WOMAN_HAPPY = manager->RequireImage("IMAGE_WOMAN_HAPPY");
    Res::IMAGE_WOMAN_HAPPY_LEVEL2 = manager->RequireImage("IMAGE_WOMAN_HAPPY_LEVEL2");
    Res::IMAGE_WOMAN_LEVEL2 = manager->RequireImage("IMAGE_WOMAN_LEVEL2");
    Res::IMAGE_WOMAN_MENU = manager->RequireImage("IMAGE_WOMAN_MENU");
    Res::IMAGE_WOMAN_MENU_LEVEL2 = manager->RequireImage("IMAGE_WOMAN_MENU_LEVEL2");
    // The ZERI pictures close the images: BASE before DEC before FROST ('B' < 'D' < 'F'), the
    // shapes alphabetical within each, and each large picture before its _SM one, since a digit
    // sorts before 'S'. The BASE part is 16 assignments.
    Res::IMAGE_ZERI_BASE_CIRCLE_1 = manager->RequireImage("IMAGE_ZERI_BASE_CIRCLE_1");
    Res::IMAGE_ZERI_BASE_CIRCLE_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_CIRCLE_SM_1");
    Res::IMAGE_ZERI_BASE_EGG_1 = manager->RequireImage("IMAGE_ZERI_BASE_EGG_1");
    Res::IMAGE_ZERI_BASE_EGG_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_EGG_SM_1");
    Res::IMAGE_ZERI_BASE_HEART_1 = manager->RequireImage("IMAGE_ZERI_BASE_HEART_1");
    Res::IMAGE_ZERI_BASE_HEART_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_HEART_SM_1");
    Res::IMAGE_ZERI_BASE_PUMPKIN_1 = manager->RequireImage("IMAGE_ZERI_BASE_PUMPKIN_1");
    Res::IMAGE_ZERI_BASE_PUMPKIN_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_PUMPKIN_SM_1");
    Res::IMAGE_ZERI_BASE_RECT_1 = manager->RequireImage("IMAGE_ZERI_BASE_RECT_1");
    Res::IMAGE_ZERI_BASE_RECT_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_RECT_SM_1");
    Res::IMAGE_ZERI_BASE_STAR_1 = manager->RequireImage("IMAGE_ZERI_BASE_STAR_1");
    Res::IMAGE_ZERI_BASE_STAR_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_STAR_SM_1");
    Res::IMAGE_ZERI_BASE_TREE_1 = manager->RequireImage("IMAGE_ZERI_BASE_TREE_1");
    Res::IMAGE_ZERI_BASE_TREE_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_TREE_SM_1");
    Res::IMAGE_ZERI_BASE_TRIA_1 = manager->RequireImage("IMAGE_ZERI_BASE_TRIA_1");
    Res::IMAGE_ZERI_BASE_TRIA_SM_1 = manager->RequireImage("IMAGE_ZERI_BASE_TRIA_SM_1");
    // The DEC part gives each of the eight shapes 1 to 8 and SM_1 to SM_8, 128 assignments up to
    // the TRIA pictures.
    Res::IMAGE_ZERI_DEC_CIRCLE_1 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_1");
    Res::IMAGE_ZERI_DEC_CIRCLE_2 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_2");
    Res::IMAGE_ZERI_DEC_CIRCLE_3 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_3");
    Res::IMAGE_ZERI_DEC_CIRCLE_4 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_4");
    Res::IMAGE_ZERI_DEC_CIRCLE_5 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_5");
    Res::IMAGE_ZERI_DEC_CIRCLE_6 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_6");
    Res::IMAGE_ZERI_DEC_CIRCLE_7 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_7");
    Res::IMAGE_ZERI_DEC_CIRCLE_8 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_8");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_1");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_2");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_3");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_4");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_5");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_6");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_7");
    Res::IMAGE_ZERI_DEC_CIRCLE_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_CIRCLE_SM_8");
    Res::IMAGE_ZERI_DEC_EGG_1 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_1");
    Res::IMAGE_ZERI_DEC_EGG_2 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_2");
    Res::IMAGE_ZERI_DEC_EGG_3 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_3");
    Res::IMAGE_ZERI_DEC_EGG_4 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_4");
    Res::IMAGE_ZERI_DEC_EGG_5 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_5");
    Res::IMAGE_ZERI_DEC_EGG_6 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_6");
    Res::IMAGE_ZERI_DEC_EGG_7 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_7");
    Res::IMAGE_ZERI_DEC_EGG_8 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_8");
    Res::IMAGE_ZERI_DEC_EGG_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_1");
    Res::IMAGE_ZERI_DEC_EGG_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_2");
    Res::IMAGE_ZERI_DEC_EGG_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_3");
    Res::IMAGE_ZERI_DEC_EGG_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_4");
    Res::IMAGE_ZERI_DEC_EGG_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_5");
    Res::IMAGE_ZERI_DEC_EGG_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_6");
    Res::IMAGE_ZERI_DEC_EGG_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_7");
    Res::IMAGE_ZERI_DEC_EGG_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_EGG_SM_8");
    Res::IMAGE_ZERI_DEC_HEART_1 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_1");
    Res::IMAGE_ZERI_DEC_HEART_2 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_2");
    Res::IMAGE_ZERI_DEC_HEART_3 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_3");
    Res::IMAGE_ZERI_DEC_HEART_4 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_4");
    Res::IMAGE_ZERI_DEC_HEART_5 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_5");
    Res::IMAGE_ZERI_DEC_HEART_6 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_6");
    Res::IMAGE_ZERI_DEC_HEART_7 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_7");
    Res::IMAGE_ZERI_DEC_HEART_8 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_8");
    Res::IMAGE_ZERI_DEC_HEART_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_1");
    Res::IMAGE_ZERI_DEC_HEART_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_2");
    Res::IMAGE_ZERI_DEC_HEART_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_3");
    Res::IMAGE_ZERI_DEC_HEART_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_4");
    Res::IMAGE_ZERI_DEC_HEART_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_5");
    Res::IMAGE_ZERI_DEC_HEART_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_6");
    Res::IMAGE_ZERI_DEC_HEART_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_7");
    Res::IMAGE_ZERI_DEC_HEART_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_HEART_SM_8");
    Res::IMAGE_ZERI_DEC_PUMPKIN_1 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_1");
    Res::IMAGE_ZERI_DEC_PUMPKIN_2 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_2");
    Res::IMAGE_ZERI_DEC_PUMPKIN_3 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_3");
    Res::IMAGE_ZERI_DEC_PUMPKIN_4 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_4");
    Res::IMAGE_ZERI_DEC_PUMPKIN_5 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_5");
    Res::IMAGE_ZERI_DEC_PUMPKIN_6 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_6");
    Res::IMAGE_ZERI_DEC_PUMPKIN_7 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_7");
    Res::IMAGE_ZERI_DEC_PUMPKIN_8 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_8");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_1");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_2");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_3");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_4");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_5");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_6");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_7");
    Res::IMAGE_ZERI_DEC_PUMPKIN_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_PUMPKIN_SM_8");
    Res::IMAGE_ZERI_DEC_RECT_1 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_1");
    Res::IMAGE_ZERI_DEC_RECT_2 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_2");
    Res::IMAGE_ZERI_DEC_RECT_3 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_3");
    Res::IMAGE_ZERI_DEC_RECT_4 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_4");
    Res::IMAGE_ZERI_DEC_RECT_5 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_5");
    Res::IMAGE_ZERI_DEC_RECT_6 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_6");
    Res::IMAGE_ZERI_DEC_RECT_7 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_7");
    Res::IMAGE_ZERI_DEC_RECT_8 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_8");
    Res::IMAGE_ZERI_DEC_RECT_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_1");
    Res::IMAGE_ZERI_DEC_RECT_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_2");
    Res::IMAGE_ZERI_DEC_RECT_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_3");
    Res::IMAGE_ZERI_DEC_RECT_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_4");
    Res::IMAGE_ZERI_DEC_RECT_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_5");
    Res::IMAGE_ZERI_DEC_RECT_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_6");
    Res::IMAGE_ZERI_DEC_RECT_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_7");
    Res::IMAGE_ZERI_DEC_RECT_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_RECT_SM_8");
    Res::IMAGE_ZERI_DEC_STAR_1 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_1");
    Res::IMAGE_ZERI_DEC_STAR_2 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_2");
    Res::IMAGE_ZERI_DEC_STAR_3 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_3");
    Res::IMAGE_ZERI_DEC_STAR_4 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_4");
    Res::IMAGE_ZERI_DEC_STAR_5 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_5");
    Res::IMAGE_ZERI_DEC_STAR_6 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_6");
    Res::IMAGE_ZERI_DEC_STAR_7 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_7");
    Res::IMAGE_ZERI_DEC_STAR_8 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_8");
    Res::IMAGE_ZERI_DEC_STAR_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_1");
    Res::IMAGE_ZERI_DEC_STAR_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_2");
    Res::IMAGE_ZERI_DEC_STAR_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_3");
    Res::IMAGE_ZERI_DEC_STAR_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_4");
    Res::IMAGE_ZERI_DEC_STAR_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_5");
    Res::IMAGE_ZERI_DEC_STAR_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_6");
    Res::IMAGE_ZERI_DEC_STAR_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_7");
    Res::IMAGE_ZERI_DEC_STAR_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_STAR_SM_8");
    Res::IMAGE_ZERI_DEC_TREE_1 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_1");
    Res::IMAGE_ZERI_DEC_TREE_2 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_2");
    Res::IMAGE_ZERI_DEC_TREE_3 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_3");
    Res::IMAGE_ZERI_DEC_TREE_4 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_4");
    Res::IMAGE_ZERI_DEC_TREE_5 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_5");
    Res::IMAGE_ZERI_DEC_TREE_6 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_6");
    Res::IMAGE_ZERI_DEC_TREE_7 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_7");
    Res::IMAGE_ZERI_DEC_TREE_8 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_8");
    Res::IMAGE_ZERI_DEC_TREE_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_1");
    Res::IMAGE_ZERI_DEC_TREE_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_2");
    Res::IMAGE_ZERI_DEC_TREE_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_3");
    Res::IMAGE_ZERI_DEC_TREE_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_4");
    Res::IMAGE_ZERI_DEC_TREE_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_5");
    Res::IMAGE_ZERI_DEC_TREE_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_6");
    Res::IMAGE_ZERI_DEC_TREE_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_7");
    Res::IMAGE_ZERI_DEC_TREE_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_TREE_SM_8");
    Res::IMAGE_ZERI_DEC_TRIA_1 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_1");
    Res::IMAGE_ZERI_DEC_TRIA_2 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_2");
    Res::IMAGE_ZERI_DEC_TRIA_3 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_3");
    Res::IMAGE_ZERI_DEC_TRIA_4 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_4");
    Res::IMAGE_ZERI_DEC_TRIA_5 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_5");
    Res::IMAGE_ZERI_DEC_TRIA_6 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_6");
    Res::IMAGE_ZERI_DEC_TRIA_7 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_7");
    Res::IMAGE_ZERI_DEC_TRIA_8 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_8");
    Res::IMAGE_ZERI_DEC_TRIA_SM_1 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_1");
    Res::IMAGE_ZERI_DEC_TRIA_SM_2 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_2");
    Res::IMAGE_ZERI_DEC_TRIA_SM_3 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_3");
    Res::IMAGE_ZERI_DEC_TRIA_SM_4 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_4");
    Res::IMAGE_ZERI_DEC_TRIA_SM_5 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_5");
    Res::IMAGE_ZERI_DEC_TRIA_SM_6 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_6");
    Res::IMAGE_ZERI_DEC_TRIA_SM_7 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_7");
    Res::IMAGE_ZERI_DEC_TRIA_SM_8 = manager->RequireImage("IMAGE_ZERI_DEC_TRIA_SM_8");
    // The FROST part gives each shape four pictures and four _SM ones, 64 assignments. The last of
    // them is the final image of the list, so 16 + 128 + 64 accounts for all 208 ZERI globals.
    Res::IMAGE_ZERI_FROST_CIRCLE_1 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_1");
    Res::IMAGE_ZERI_FROST_CIRCLE_2 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_2");
    Res::IMAGE_ZERI_FROST_CIRCLE_3 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_3");
    Res::IMAGE_ZERI_FROST_CIRCLE_4 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_4");
    Res::IMAGE_ZERI_FROST_CIRCLE_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_SM_1");
    Res::IMAGE_ZERI_FROST_CIRCLE_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_SM_2");
    Res::IMAGE_ZERI_FROST_CIRCLE_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_SM_3");
    Res::IMAGE_ZERI_FROST_CIRCLE_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_CIRCLE_SM_4");
    Res::IMAGE_ZERI_FROST_EGG_1 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_1");
    Res::IMAGE_ZERI_FROST_EGG_2 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_2");
    Res::IMAGE_ZERI_FROST_EGG_3 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_3");
    Res::IMAGE_ZERI_FROST_EGG_4 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_4");
    Res::IMAGE_ZERI_FROST_EGG_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_SM_1");
    Res::IMAGE_ZERI_FROST_EGG_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_SM_2");
    Res::IMAGE_ZERI_FROST_EGG_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_SM_3");
    Res::IMAGE_ZERI_FROST_EGG_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_EGG_SM_4");
    Res::IMAGE_ZERI_FROST_HEART_1 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_1");
    Res::IMAGE_ZERI_FROST_HEART_2 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_2");
    Res::IMAGE_ZERI_FROST_HEART_3 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_3");
    Res::IMAGE_ZERI_FROST_HEART_4 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_4");
    Res::IMAGE_ZERI_FROST_HEART_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_SM_1");
    Res::IMAGE_ZERI_FROST_HEART_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_SM_2");
    Res::IMAGE_ZERI_FROST_HEART_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_SM_3");
    Res::IMAGE_ZERI_FROST_HEART_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_HEART_SM_4");
    Res::IMAGE_ZERI_FROST_PUMPKIN_1 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_1");
    Res::IMAGE_ZERI_FROST_PUMPKIN_2 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_2");
    Res::IMAGE_ZERI_FROST_PUMPKIN_3 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_3");
    Res::IMAGE_ZERI_FROST_PUMPKIN_4 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_4");
    Res::IMAGE_ZERI_FROST_PUMPKIN_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_SM_1");
    Res::IMAGE_ZERI_FROST_PUMPKIN_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_SM_2");
    Res::IMAGE_ZERI_FROST_PUMPKIN_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_SM_3");
    Res::IMAGE_ZERI_FROST_PUMPKIN_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_PUMPKIN_SM_4");
    Res::IMAGE_ZERI_FROST_RECT_1 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_1");
    Res::IMAGE_ZERI_FROST_RECT_2 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_2");
    Res::IMAGE_ZERI_FROST_RECT_3 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_3");
    Res::IMAGE_ZERI_FROST_RECT_4 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_4");
    Res::IMAGE_ZERI_FROST_RECT_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_SM_1");
    Res::IMAGE_ZERI_FROST_RECT_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_SM_2");
    Res::IMAGE_ZERI_FROST_RECT_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_SM_3");
    Res::IMAGE_ZERI_FROST_RECT_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_RECT_SM_4");
    Res::IMAGE_ZERI_FROST_STAR_1 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_1");
    Res::IMAGE_ZERI_FROST_STAR_2 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_2");
    Res::IMAGE_ZERI_FROST_STAR_3 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_3");
    Res::IMAGE_ZERI_FROST_STAR_4 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_4");
    Res::IMAGE_ZERI_FROST_STAR_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_SM_1");
    Res::IMAGE_ZERI_FROST_STAR_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_SM_2");
    Res::IMAGE_ZERI_FROST_STAR_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_SM_3");
    Res::IMAGE_ZERI_FROST_STAR_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_STAR_SM_4");
    Res::IMAGE_ZERI_FROST_TREE_1 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_1");
    Res::IMAGE_ZERI_FROST_TREE_2 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_2");
    Res::IMAGE_ZERI_FROST_TREE_3 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_3");
    Res::IMAGE_ZERI_FROST_TREE_4 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_4");
    Res::IMAGE_ZERI_FROST_TREE_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_SM_1");
    Res::IMAGE_ZERI_FROST_TREE_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_SM_2");
    Res::IMAGE_ZERI_FROST_TREE_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_SM_3");
    Res::IMAGE_ZERI_FROST_TREE_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_TREE_SM_4");
    Res::IMAGE_ZERI_FROST_TRIA_1 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_1");
    Res::IMAGE_ZERI_FROST_TRIA_2 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_2");
    Res::IMAGE_ZERI_FROST_TRIA_3 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_3");
    Res::IMAGE_ZERI_FROST_TRIA_4 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_4");
    Res::IMAGE_ZERI_FROST_TRIA_SM_1 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_SM_1");
    Res::IMAGE_ZERI_FROST_TRIA_SM_2 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_SM_2");
    Res::IMAGE_ZERI_FROST_TRIA_SM_3 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_SM_3");
    Res::IMAGE_ZERI_FROST_TRIA_SM_4 = manager->RequireImage("IMAGE_ZERI_FROST_TRIA_SM_4");
    // The 45 sounds follow, each RequireSound result stored into an int global. They sit at
    // positions 48 to 92 in the table but are alphabetical here, so SOUND_TIMER, the first sound
    // in that range of the table, is fetched 37th.
    Res::SOUND_BAKERGOALREACHED = manager->RequireSound("SOUND_BAKERGOALREACHED");
    Res::SOUND_CAKEOVEN_DOOROPEN = manager->RequireSound("SOUND_CAKEOVEN_DOOROPEN");
    Res::SOUND_CAKEOVEN_WORK = manager->RequireSound("SOUND_CAKEOVEN_WORK");
    Res::SOUND_CASH = manager->RequireSound("SOUND_CASH");
    Res::SOUND_CLOSED = manager->RequireSound("SOUND_CLOSED");
    Res::SOUND_COOKIE_DOOROPEN = manager->RequireSound("SOUND_COOKIE_DOOROPEN");
    Res::SOUND_COOKIE_READY = manager->RequireSound("SOUND_COOKIE_READY");
    Res::SOUND_COOKIE_START = manager->RequireSound("SOUND_COOKIE_START");
    Res::SOUND_CUSTOMER_ANGRY = manager->RequireSound("SOUND_CUSTOMER_ANGRY");
    Res::SOUND_CUSTOMER_ARRIVES = manager->RequireSound("SOUND_CUSTOMER_ARRIVES");
    Res::SOUND_CUSTOMER_EAT = manager->RequireSound("SOUND_CUSTOMER_EAT");
    Res::SOUND_CUSTOMER_HAPPY = manager->RequireSound("SOUND_CUSTOMER_HAPPY");
    Res::SOUND_CUSTOMER_HAPPYLEAVING = manager->RequireSound("SOUND_CUSTOMER_HAPPYLEAVING");
    Res::SOUND_CUSTOMER_LOST = manager->RequireSound("SOUND_CUSTOMER_LOST");
    Res::SOUND_CUSTOMER_UNHAPPY = manager->RequireSound("SOUND_CUSTOMER_UNHAPPY");
    Res::SOUND_DECORATOR = manager->RequireSound("SOUND_DECORATOR");
    Res::SOUND_DECORATOR_BIG = manager->RequireSound("SOUND_DECORATOR_BIG");
    Res::SOUND_DECORATOR_SMALL = manager->RequireSound("SOUND_DECORATOR_SMALL");
    Res::SOUND_FROSTER = manager->RequireSound("SOUND_FROSTER");
    Res::SOUND_FROSTER_BEGIN = manager->RequireSound("SOUND_FROSTER_BEGIN");
    Res::SOUND_FROSTER_END = manager->RequireSound("SOUND_FROSTER_END");
    Res::SOUND_FROSTER_SPRAY = manager->RequireSound("SOUND_FROSTER_SPRAY");
    Res::SOUND_GCAKEREADY = manager->RequireSound("SOUND_GCAKEREADY");
    Res::SOUND_HIGHLIGHT = manager->RequireSound("SOUND_HIGHLIGHT");
    Res::SOUND_LEVEL_BUY = manager->RequireSound("SOUND_LEVEL_BUY");
    Res::SOUND_LEVEL_FINISH = manager->RequireSound("SOUND_LEVEL_FINISH");
    Res::SOUND_LOSELIFE = manager->RequireSound("SOUND_LOSELIFE");
    Res::SOUND_PAPER = manager->RequireSound("SOUND_PAPER");
    Res::SOUND_PICKUP = manager->RequireSound("SOUND_PICKUP");
    Res::SOUND_PLACEDOWN = manager->RequireSound("SOUND_PLACEDOWN");
    Res::SOUND_POP = manager->RequireSound("SOUND_POP");
    Res::SOUND_REVEALBEACH = manager->RequireSound("SOUND_REVEALBEACH");
    Res::SOUND_REVEALCASINO = manager->RequireSound("SOUND_REVEALCASINO");
    Res::SOUND_REVEALCIRCUS = manager->RequireSound("SOUND_REVEALCIRCUS");
    Res::SOUND_SELECT = manager->RequireSound("SOUND_SELECT");
    Res::SOUND_THUNDER = manager->RequireSound("SOUND_THUNDER");
    Res::SOUND_TIMER = manager->RequireSound("SOUND_TIMER");
    Res::SOUND_TRASH = manager->RequireSound("SOUND_TRASH");
    Res::SOUND_TV_CARTOON = manager->RequireSound("SOUND_TV_CARTOON");
    Res::SOUND_TV_FOOD = manager->RequireSound("SOUND_TV_FOOD");
    Res::SOUND_TV_NEWS = manager->RequireSound("SOUND_TV_NEWS");
    Res::SOUND_TV_NOISE = manager->RequireSound("SOUND_TV_NOISE");
    Res::SOUND_WINLEVEL = manager->RequireSound("SOUND_WINLEVEL");
    Res::SOUND_WRAP = manager->RequireSound("SOUND_WRAP");
    // This is the last statement of the list. Reaching its end without a throw is what makes
    // FetchGroup return true.
    Res::SOUND_WRONG_ZERI = manager->RequireSound("SOUND_WRONG_ZERI");
  });
  // On failure the map below is not cleared, so ImageByName still answers from an earlier
  // successful fetch, and IsPictureName keeps whichever mode the flag gave it.
  if (!fetched)
    return false;
  // The group's pictures beyond the ids, by name.
  gNamedPictures.clear();
  // Walks every picture the manager holds and keeps those of group "Game" that have a loaded image
  // and a name that is not an id. Ids are left out because ImageByName and IsPictureName answer
  // them from the globals before looking here. The map only stores the manager's pointers and
  // never deletes them. It is cleared first, so names from an earlier successful fetch do not
  // survive.
  for (const auto& [name, record] : manager->GetImageMap())
    if (record->mGroup == "Game" && record->mImage && ResourceNameToId(name) == RESOURCE_ID_MAX)
      gNamedPictures[name] = record->mImage;
  // Set only after the map is complete, so IsPictureName switches from spelling to the map with
  // the full set already in place.
  gNamedPicturesFetched = true;
  return true;
}

// Empties the named-picture map and clears its flag. Afterwards ImageByName returns null for every
// name that is not an id, and IsPictureName judges such names by spelling again until
// FetchGameGroup succeeds. The id globals are left as they are.
void ForgetNamedPictures() {
  gNamedPictures.clear();
  gNamedPicturesFetched = false;
}
