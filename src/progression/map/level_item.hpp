#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class GameData;
class Image;
class Text;

// Whether the map offers the 0-based level `index`: the first always, any other once its entry is
// open or its number is no higher than MaxLevelPlayed. Winning the next-to-last level raises
// MaxLevelPlayed to the last number but leaves the last entry as it was, so the number opens it.
bool LevelIsOpen(const GameData* data, int index);

// One level's button on the map: its number on a face that says closed, open or completed, and
// the stars of a completed level. Pressing an open one offers the level.
class LevelItem : public Component {
public:
    Ref<Text> TextLevel;
    std::vector<Ref<Image>> ImgStars;
    Ref<Image> ImgBg;
    // The padlock of a closed level.
    Ref<Image> ImgBox;
    int LevelIndex = 0;

    // Faces by state; shared by every button of the map.
    SpritePtr bgClosed, bgOpen, bgCompleted;
    SpritePtr starLit, starDark;

    enum class Look { Closed, Open, Completed };

    void Start() override;
    void SetInfo(int levelIndex);
    // Reads the saved progress again.
    void UpdateInfo();
    Look look() const { return m_look; }
    int StarsShown() const { return m_stars; }

    // The button's press (also the marker's): an open level's start popup, by level kind.
    void LevelBtnClick();

private:
    Look m_look = Look::Closed;
    int m_stars = 0;
};

}  // namespace tt
