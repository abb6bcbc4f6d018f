#pragma once

#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class CharacterObjectInfo;
class SkeletonAnimation;
class Text;

// The Hero tab's large preview of the rabbit: the outfit of the entry last tapped, its name, and
// the entries of every outfit. Each showing opens on the outfit the hero wears.
class CharacterSelection : public Component {
public:
    static inline Ref<CharacterSelection> instance;
    // Seconds after a showing at which the outfit worn is put on the preview again, unless an
    // entry was tapped since.
    static constexpr float kReselectSeconds = 0.5f;

    // The id of the outfit on the preview.
    std::string currentSkin;
    // The preview: a view with every outfit as a skin.
    Ref<SkeletonAnimation> rabbitReference;
    Ref<Text> bunnyname;
    // The entry last tapped (on a showing: the outfit worn).
    Ref<CharacterObjectInfo> previousSelectedObject;
    std::vector<Ref<CharacterObjectInfo>> allAttires;

    void Awake() override { instance = this; }
    void OnEnable() override;

    // Puts that outfit on the preview, from the setup pose.
    void PreviewCurrentCharacter(const std::string& characterSkinName);
    // Puts currentSkin on the preview.
    void SetSkin();
    // Every entry's frame, padlock and tint from the stored keys, and the actions of the entry
    // on the preview.
    void RefreshAll();
    // The entry of that outfit; nullptr when there is none.
    CharacterObjectInfo* EntryOf(const std::string& skinName) const;

private:
    int m_tapsAtShowing = 0;
    int m_taps = 0;
    friend class CharacterObjectInfo;
};

}  // namespace tt
