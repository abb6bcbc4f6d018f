#pragma once

#include <any>
#include <string>
#include <vector>

#include "flow/ui/base_ui_comp.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/math.hpp"

namespace tt {

// What a push hands to the screen it opens (a callback, a count, ...); each screen reads the
// kinds it expects and ignores the rest.
using InitParams = std::vector<std::any>;

// The base of every screen and popup: a component at the root of a UI prefab, opened and closed by
// the CanvasManager, which keeps a closed screen for the next push of its resource path.
class BaseUIMenu : public BaseUIComp {
public:
    // The layer the screen opens in; set by the prefab.
    eUILayer UILayer = eUILayer::Menu;
    bool IsUnique = true;
    // The resource path the screen was loaded from.
    std::string UIIdentifier;
    // Seconds this screen has been the top of the Menu layer since it was last pushed.
    float MenuActiveTime = 0;

    // Runs on every push, after the screen is shown and registered. The same instance comes back
    // on a later push with its fields as they were left, so a screen resets here what it needs to.
    virtual void Init(const InitParams& initParams);
    // Closes the screen and keeps it for reuse. An override must still take it off its layer.
    virtual void Pop();
    // The back key, when this is the topmost open screen.
    virtual void HandleSafeChoice();

    void UpdateActiveTime(float delta) { MenuActiveTime += delta; }
    void ResetActiveTime() { MenuActiveTime = 0; }

    // The double-press guard of every screen. Open and not yet acted on in this showing; nothing
    // acts in the frame the screen opened: the presses and the Escape of that frame were meant for
    // what was on screen before it (a give-up's Sure and Escape together must not also close the
    // lose card the give-up opens).
    bool CanAct() const;
    // True once per showing, and only while the screen is open: the action that closes it (or
    // leaves it for good) runs once, however many presses, back keys and Escapes arrive together.
    bool Act();

protected:
    // The entrance of the game's standard popups: the panel (child 0) springs up from nothing in
    // unscaled time, so it also plays while the game is paused.
    void PlayStandardEntrance();
    // The same spring with other sizes: from nothing to `stretch` (0.15 s), then `over`, `under`
    // and `rest` (0.08 s each).
    void PlayEntrance(Vec3 stretch, float over, float under, float rest);
    // The entrance of the popups that stand over a level's end (out of space, lose, give up, the
    // buy-booster and lives popups): the same spring, settling at 1.25 times the panel's size.
    void PlayResultEntrance();

private:
    friend class CanvasManager;
    // Every push arms the guard afresh, before the screen's Init.
    void ArmForShowing();

    bool m_acted = false;
    int m_openedFrame = -1;
};

}  // namespace tt
