#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// A tab button of the main menu's bottom bar: the tab it stands for.
class BottomButtonIdentifier : public Component {
public:
    int thisIndex = 0;
    void Start() override;
    void ButtonClick();
};

// The main menu's bottom bar: five tabs (coin shop, chapters, map, hero, profile). The chosen tab
// is lifted on a highlight that carries its title; its screen shows, the others hide, and the top
// bar of lives and coins shows on the map only. The bar sits above the banner advert while there
// is one.
class MapBottomController : public Component {
public:
    static inline Ref<MapBottomController> Instance;
    static constexpr int kShopTab = 0;
    static constexpr int kChapterTab = 1;
    static constexpr int kMapTab = 2;
    static constexpr int kCharacterTab = 3;
    static constexpr int kProfileTab = 4;
    static constexpr int kTabCount = 5;
    static constexpr float kHighlightSeconds = 0.1f;

    std::vector<Ref<BottomButtonIdentifier>> allButtons;
    int currentSelectedIndex = kMapTab;
    Ref<RectTransform> purpleButton;
    // The highlight's place per tab, and its title and icon.
    std::array<float, kTabCount> anchorPositions{};
    std::array<std::string, kTabCount> buttonTitles;
    std::array<SpritePtr, kTabCount> buttonIcons;
    Ref<Text> selectedPopupName;
    Ref<Image> selectedPopupImage;
    // The screens of the tabs; the map's entry stays empty, the map is never hidden.
    std::array<Ref<GameObject>, kTabCount> tabScreens;
    Ref<GameObject> topPanel;

    void Awake() override { Instance = this; }
    void OnEnable() override;
    void Update() override;

    void SelectMe();
    // Shows the tab of currentSelectedIndex; `isMapScreenMoving` also scrolls the map smoothly to
    // the 0-based level button `level`.
    void SetNewIndex(bool isMapScreenMoving = false, int level = 0);
    // Shows or hides the whole bar (a level hides it).
    void BottomPart(bool state);
    // Where the bar stands over the banner advert.
    void BottomBarPositionChange(bool bannerShown);

private:
    void Highlight(bool animated);
};

}  // namespace tt
