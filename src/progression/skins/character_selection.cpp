/*
 * Keeps the Hero tab's preview and its list of outfit entries in step. Each showing starts from
 * the stored outfit and lets its entry rebuild the preview; taps reach this class through
 * CharacterObjectInfo, which sets the fields here and calls RefreshAll.
 */
#include "progression/skins/character_selection.hpp"

#include "flow/game_data.hpp"
#include "flow/game_helper.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/ui/text.hpp"
#include "progression/skins/character_object_info.hpp"

namespace tt {

void CharacterSelection::OnEnable() {
    currentSkin = GameData::SelectedCharacter();
    previousSelectedObject = EntryOf(currentSkin);
    if (auto* worn = previousSelectedObject.Get()) worn->SetCharacterToLastSelected();
    m_tapsAtShowing = m_taps;
    Invoke(
        "Reselect",
        [this] {
            // A tap raises m_taps, so with 4 at the showing and 5 now the player's own choice
            // stays on the preview.
            if (m_taps != m_tapsAtShowing) return;
            if (auto* worn = EntryOf(GameData::SelectedCharacter())) worn->SetCharacterToLastSelected();
        },
        kReselectSeconds);
}

void CharacterSelection::PreviewCurrentCharacter(const std::string& characterSkinName) {
    if (rabbitReference) GameHelper::SetSkin(*rabbitReference, characterSkinName);
}

void CharacterSelection::SetSkin() { PreviewCurrentCharacter(currentSkin); }

void CharacterSelection::RefreshAll() {
    for (const Ref<CharacterObjectInfo>& entry : allAttires)
        if (entry) entry->StartRefreshData();
}

// The first match wins if two entries share an id.
CharacterObjectInfo* CharacterSelection::EntryOf(const std::string& skinName) const {
    for (const Ref<CharacterObjectInfo>& entry : allAttires)
        if (entry && entry->skinName == skinName) return entry.Get();
    return nullptr;
}

}  // namespace tt
