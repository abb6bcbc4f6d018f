#pragma once

#include "platform/math.hpp"

// The one visual language of every screen: colours, corner radii, type sizes and the button look.
// Screens take their looks from here, never from numbers of their own.
namespace tt::theme {

// Sky and ground.
inline constexpr Color kSkyTop = Color::Rgb(178, 228, 206);
inline constexpr Color kSkyBottom = Color::Rgb(82, 160, 148);
// The level background settles on this tint once the board has arrived.
inline constexpr Color kSkySettled = Color::Rgb(236, 246, 240);
// One sky per chapter: meadow, forest, canyon.
inline constexpr Color kChapterSkies[3][2] = {
    {Color::Rgb(178, 228, 206), Color::Rgb(82, 160, 148)},
    {Color::Rgb(196, 226, 164), Color::Rgb(74, 132, 86)},
    {Color::Rgb(250, 214, 170), Color::Rgb(196, 110, 74)},
};

// The level map: one pair of strip colours (bottom, top) per zone, in turn; the level buttons by
// state; the balloon's glow.
inline constexpr Color kMapZones[5][2] = {
    {Color::Rgb(150, 214, 120), Color::Rgb(196, 232, 150)},
    {Color::Rgb(92, 160, 96), Color::Rgb(140, 196, 118)},
    {Color::Rgb(226, 170, 108), Color::Rgb(246, 210, 150)},
    {Color::Rgb(196, 222, 236), Color::Rgb(236, 246, 250)},
    {Color::Rgb(132, 128, 196), Color::Rgb(184, 170, 222)},
};
inline constexpr Color kMapPath = Color::Rgb(255, 248, 232, 200);
inline constexpr Color kLevelOpen = Color::Rgb(244, 142, 70);
inline constexpr Color kLevelCompleted = Color::Rgb(104, 178, 96);
inline constexpr Color kLevelClosed = Color::Rgb(150, 140, 130);
inline constexpr Color kLevelRim = Color::Rgb(255, 255, 255);
inline constexpr Color kMarkerGlow = Color::Rgb(255, 236, 140, 170);

// Wood of the tray.
inline constexpr Color kWood = Color::Rgb(176, 116, 64);
inline constexpr Color kWoodShade = Color::Rgb(120, 76, 40);
inline constexpr Color kWoodOutline = Color::Rgb(98, 60, 30);
inline constexpr Color kSlot = Color::Rgb(132, 84, 44);

// Text, panels and bars.
inline constexpr Color kInk = Color::Rgb(66, 46, 30);
inline constexpr Color kInkSoft = Color::Rgb(120, 96, 72);
inline constexpr Color kCard = Color::Rgb(255, 248, 232);
inline constexpr Color kCardShade = Color::Rgb(232, 210, 170);
inline constexpr Color kBar = Color::Rgb(255, 248, 232, 235);
inline constexpr Color kOutline = Color::Rgb(160, 118, 74);
inline constexpr Color kDim = Color::Rgb(20, 30, 28, 150);
inline constexpr Color kCoin = Color::Rgb(255, 204, 64);
inline constexpr Color kCoinRim = Color::Rgb(184, 118, 18);

// Lives, and the wedges of the lucky-spin wheel in turn.
inline constexpr Color kHeart = Color::Rgb(232, 72, 86);
inline constexpr Color kWheelWedges[4] = {Color::Rgb(255, 196, 72), Color::Rgb(244, 142, 70), Color::Rgb(104, 178, 96),
                                          Color::Rgb(96, 168, 220)};
inline constexpr Color kWheelRim = Color::Rgb(160, 118, 74);
inline constexpr Color kWheelLine = Color::Rgb(255, 248, 232);

// Buttons: the main action warm orange, the second action leaf green.
inline constexpr Color kButton = Color::Rgb(244, 142, 70);
inline constexpr Color kButtonShade = Color::Rgb(196, 96, 40);
inline constexpr Color kButtonSecond = Color::Rgb(104, 178, 96);
inline constexpr Color kButtonSecondShade = Color::Rgb(62, 128, 60);
inline constexpr Color kButtonText = Color::Rgb(255, 255, 255);

// Popups: the ribbon behind a title, the inset behind a panel's content, the close button, the
// marks of a switch that is off and of a chosen booster, hearts and padlocks.
inline constexpr Color kRibbon = Color::Rgb(236, 110, 84);
inline constexpr Color kRibbonShade = Color::Rgb(176, 70, 52);
inline constexpr Color kInset = Color::Rgb(246, 230, 200);
inline constexpr Color kClose = Color::Rgb(226, 84, 72);
inline constexpr Color kCloseShade = Color::Rgb(160, 48, 40);
inline constexpr Color kOffMark = Color::Rgb(200, 60, 50, 230);
inline constexpr Color kChosen = Color::Rgb(255, 214, 90);
inline constexpr Color kWarning = Color::Rgb(196, 58, 44);
inline constexpr Color kLocked = Color::Rgb(150, 140, 130);
// Over a locked chapter's book.
inline constexpr Color kLockedVeil = Color::Rgb(90, 84, 78, 215);
inline constexpr Color kBadge = Color::Rgb(84, 150, 220);
// The booster bar's buttons.
inline constexpr Color kBoosterFace = Color::Rgb(255, 244, 220);
inline constexpr Color kBoosterRim = Color::Rgb(168, 120, 70);

// A button under the pointer grows a little; pressed it shrinks.
inline constexpr float kHoverScale = 1.05f;
inline constexpr float kPressScale = 0.93f;

// Progress bars.
inline constexpr Color kTrack = Color::Rgb(120, 84, 52, 200);
inline constexpr Color kFill = Color::Rgb(255, 196, 72);

// The house ads: a deep backdrop behind the promotion card, the small "Ad" tag, the white banner.
inline constexpr Color kAdBackdrop = Color::Rgb(28, 58, 64);
inline constexpr Color kAdTag = Color::Rgb(255, 204, 64);
inline constexpr Color kAdBanner = Color::Rgb(255, 255, 255);

// Story scenes: skies, ground, stone, the carrot's glow, and the hero's health bar.
inline constexpr Color kStorySkyMeadow = Color::Rgb(196, 232, 250);
inline constexpr Color kStorySkyForest = Color::Rgb(206, 232, 186);
inline constexpr Color kStorySkyDesert = Color::Rgb(250, 226, 182);
inline constexpr Color kStorySkyNight = Color::Rgb(58, 70, 120);
inline constexpr Color kStoryGround = Color::Rgb(122, 178, 88);
inline constexpr Color kStoryGroundNight = Color::Rgb(50, 96, 70);
// The map's chapter clouds.
inline constexpr Color kCloud = Color::Rgb(246, 248, 252, 240);
inline constexpr Color kCloudShade = Color::Rgb(196, 204, 222, 240);
inline constexpr Color kStoryStone = Color::Rgb(150, 150, 156);
inline constexpr Color kStoryBrick = Color::Rgb(196, 92, 64);
inline constexpr Color kStoryMortar = Color::Rgb(120, 60, 44);
inline constexpr Color kCarrotGlow = Color::Rgb(255, 170, 60, 200);
// The statue's laser bolt: a red glow round a white-hot core.
inline constexpr Color kStoryLaser = Color::Rgb(235, 40, 60, 220);
inline constexpr Color kStoryLaserCore = Color::Rgb(255, 236, 236);
// The build scenes: the gorge's depth, the rope, the coal bed and its embers, the mud of the path.
inline constexpr Color kStoryGorge = Color::Rgb(70, 58, 72);
inline constexpr Color kStoryRope = Color::Rgb(214, 176, 112);
inline constexpr Color kStoryCoal = Color::Rgb(52, 40, 40);
inline constexpr Color kStoryEmber = Color::Rgb(255, 120, 40, 210);
inline constexpr Color kStoryMud = Color::Rgb(128, 96, 64);
inline constexpr Color kBuildGlow = Color::Rgb(255, 226, 120, 200);
inline constexpr Color kHealthGreen = Color::Rgb(92, 196, 84);
inline constexpr Color kHealthYellow = Color::Rgb(246, 206, 60);
inline constexpr Color kHealthRed = Color::Rgb(226, 72, 56);
// The hero's outfits (cloth, hats, trims) and the Hero tab's frames: owned, worn, locked.
inline constexpr Color kOutfitRave = Color::Rgb(226, 64, 170);
inline constexpr Color kOutfitRaveTrim = Color::Rgb(60, 220, 230);
inline constexpr Color kOutfitFelt = Color::Rgb(140, 92, 48);
inline constexpr Color kOutfitFeltBand = Color::Rgb(64, 40, 24);
inline constexpr Color kOutfitNeckerchief = Color::Rgb(208, 52, 44);
inline constexpr Color kOutfitCloth = Color::Rgb(250, 250, 246);
inline constexpr Color kOutfitClothShade = Color::Rgb(206, 204, 196);
inline constexpr Color kOutfitCord = Color::Rgb(34, 30, 30);
inline constexpr Color kOutfitGold = Color::Rgb(240, 190, 50);
inline constexpr Color kOutfitLapis = Color::Rgb(36, 70, 168);
inline constexpr Color kOutfitLacquer = Color::Rgb(212, 36, 36);
inline constexpr Color kFrameOwned = Color::Rgb(70, 140, 230);
inline constexpr Color kFrameWorn = Color::Rgb(92, 196, 84);
inline constexpr Color kPreviewLocked = Color::Rgb(150, 150, 150);
// The desert's magic games: sand, the maze's sandstone walls and its lit paths, the flying carpet.
inline constexpr Color kStorySand = Color::Rgb(238, 204, 146);
inline constexpr Color kStoryMazeWall = Color::Rgb(196, 140, 82);
inline constexpr Color kStoryMazeWallEdge = Color::Rgb(132, 88, 46);
inline constexpr Color kStoryMagicPath = Color::Rgb(178, 132, 255, 220);
inline constexpr Color kStoryMagicGlow = Color::Rgb(214, 190, 255, 170);
inline constexpr Color kStoryCarpet = Color::Rgb(190, 44, 70);
inline constexpr Color kStoryCarpetTrim = Color::Rgb(255, 206, 64);
// The magic story scenes: the flower's pot, the pond's bed and water, the camel's worn cloth (its
// finer cloths take the badge, heart and coin colours; the sparkle, the magic path's).
inline constexpr Color kStoryPot = Color::Rgb(206, 112, 70);
inline constexpr Color kStoryPondBed = Color::Rgb(176, 142, 100);
inline constexpr Color kStoryPondMud = Color::Rgb(140, 104, 70);
inline constexpr Color kStoryWater = Color::Rgb(86, 170, 230);
inline constexpr Color kStoryClothWorn = Color::Rgb(160, 146, 126);

// Corner radii, as a fraction of the shorter side.
inline constexpr float kCardRadius = 0.16f;
inline constexpr float kButtonRadius = 0.4f;
inline constexpr float kBarRadius = 0.5f;

// Type sizes in canvas units (the canvas is 1080 wide), by the part a text plays.
enum class TextRole {
    Title,    // the big word of a card: a prize, an advert's feature
    Heading,  // a ribbon's title, a card's headline, a count that matters
    Number,   // a count beside its icon
    Body,     // a card's main line
    Line,     // a sentence on a popup
    Note,     // labels, warnings, small print
    Caption,  // the smallest: a label under a button
};
constexpr float TextSize(TextRole role) {
    switch (role) {
        case TextRole::Title: return 92;
        case TextRole::Heading: return 62;
        case TextRole::Number: return 54;
        case TextRole::Body: return 48;
        case TextRole::Line: return 40;
        case TextRole::Note: return 36;
        case TextRole::Caption: return 30;
    }
    return 48;
}
// A line's height: its size with room for the letters that reach above and below.
constexpr float LineHeight(TextRole role, int lines = 1) {
    return TextSize(role) * (lines == 1 ? 1.5f : 1.35f * static_cast<float>(lines));
}
inline constexpr float kTitleSize = TextSize(TextRole::Title);
inline constexpr float kHeadingSize = TextSize(TextRole::Heading);
inline constexpr float kBodySize = TextSize(TextRole::Body);
inline constexpr float kButtonTextSize = 54;
// The width of an average letter of the bold face, as a share of its size: a line that must fit
// a fixed width (a popup's ribbon) is set smaller when its letters would not fit at full size.
inline constexpr float kBoldLetterWidth = 0.6f;

// Cards come in four widths; a card is as tall as what it holds.
enum class CardSize { Narrow, Medium, Wide, Full };
constexpr float CardWidth(CardSize size) {
    switch (size) {
        case CardSize::Narrow: return 700;
        case CardSize::Medium: return 820;
        case CardSize::Wide: return 900;
        case CardSize::Full: return 980;
    }
    return 820;
}
// Inside a card: the room its ribbon takes at the top, the margin under the last row (the card's
// lip), the side margin, and the space between rows.
inline constexpr float kCardTop = 150;
inline constexpr float kCardBottom = 70;
inline constexpr float kCardSide = 40;
inline constexpr float kGap = 30;
// A card with no ribbon starts its rows this far below its top edge.
inline constexpr float kCardTopPlain = 60;

// Pictures: a glyph beside a count, an icon on a card, the picture a card is about.
inline constexpr float kIconSmall = 76;
inline constexpr float kIconMedium = 150;
inline constexpr float kIconLarge = 200;

// The standard button, in canvas units.
inline constexpr Vec2 kButtonSize{460, 124};

}  // namespace tt::theme
