#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "flow/singleton.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/input/key_repeat.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/event.hpp"

namespace tt {

// Opens and closes the game's screens. A screen is a prefab by resource path whose root carries a
// BaseUIMenu; the first push of a path loads it, and a closed screen waits in the cache for the
// next push of that path. Each of the four layers keeps its open screens in the order opened, the
// last one on top. Opening a Menu-layer screen closes every popup; the dimmer behind the popups
// plays "Show" on each popup opened and "Hide" when the last one closes. The back key goes to the
// topmost open screen, at once and then every 0.15 s while it is held.
//
// The operations are class-wide, as game code calls them from anywhere; they act on the scene's
// manager (made on first use, with the UI root "Prefab/UI/UI" under it).
class CanvasManager : public SingletonMono<CanvasManager> {
public:
    static constexpr bool kSingletonOnUiObject = true;
    static constexpr std::string_view kUIRootPath = "Prefab/UI/UI";
    static constexpr float kBackKeyRepeat = 0.15f;
    // The back key when no screen is open to take it (a level in play): the level pauses.
    static inline UiEvent<> OnBackKeyUnclaimed;

    // The dimmer's colour; read when the manager is created.
    Color BgPopupColor = Color::Black();

    // Remembers the data path and opens the first screen.
    static BaseUIMenu* Init(std::string_view dataPath, std::string_view defaultMenuIdentifier);
    // Opens a screen (a new instance when the path's cached one is already open). A path with no
    // screen prefab is reported and gives nullptr; nothing is registered then.
    static BaseUIMenu* Push(std::string_view identifier, const InitParams& initParams = {});
    // Closes an open screen: kept in the cache, or destroyed for good. False when the screen is not
    // open (true when its layer has nothing open).
    static bool PopSelf(BaseUIMenu& menu, bool destroy);
    // Closes the first open screen of that path (layers back to front, each oldest first).
    static bool Pop(std::string_view identifier);
    static void PopTop(eUILayer layer);
    static void PopAllLayer(eUILayer layer);

    static bool IsPopupShown();
    // The top screen of the highest non-empty layer at or below topLayer.
    static BaseUIMenu* GetCurrentMenu(eUILayer topLayer);
    static BaseUIMenu* GetCurrentMenuByLayer(eUILayer layer);
    static BaseUIMenu* IsSpecificUIShown(std::string_view identifier);
    // An open screen of that path, else a cached one (left in the cache), else with autoCreated
    // one loaded into the cache.
    static BaseUIMenu* GetMenu(std::string_view identifier, bool autoCreated);
    // Makes sure one closed instance of the path is cached; false when the path has no screen.
    static bool TryCacheUI(std::string_view identifier);
    // Adopts a screen made elsewhere as a closed, cached one (named after its object if it has no
    // identifier).
    static void AddUIToCache(BaseUIMenu& menu);

    static void ShowSystemLoadingPopup(bool show);
    static void SetFullScreenRect(RectTransform& target);

    static const std::string& DefaultDataPath() { return instance().m_defaultDataPath; }
    // The open screens of a layer, oldest first.
    static std::vector<BaseUIMenu*> OpenedMenus(eUILayer layer);
    static Canvas* UICanvas() { return instance().m_uiCanvas.Get(); }
    static RectTransform* UIRectTrans() { return instance().m_uiRectTrans.Get(); }
    static Animator* PopupAnimator() { return instance().m_popupAnimator.Get(); }

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override { m_hasFocus = focused; }

private:
    using MenuList = std::vector<Ref<BaseUIMenu>>;

    // Layers outside 0..3 throw std::out_of_range.
    static int LayerIndex(eUILayer layer);
    MenuList& Opened(eUILayer layer);
    MenuList& Cached(const std::string& identifier);
    BaseUIMenu* Top(eUILayer layer);
    BaseUIMenu* FindOpen(std::string_view identifier);
    Transform* Container(eUILayer layer) const;
    void PlayDimmer(const char* state);

    Ref<Canvas> m_uiCanvas;
    Ref<RectTransform> m_uiRectTrans;
    Ref<Animator> m_popupAnimator;
    Ref<GameObject> m_systemLoadingPopup;
    std::string m_defaultDataPath;
    std::map<std::string, MenuList, std::less<>> m_uiCached;
    std::array<MenuList, kUILayerCount> m_openedUIStack;
    KeyRepeat m_backKey{KeyCode::Escape, kBackKeyRepeat};
    bool m_hasFocus = true;
};

}  // namespace tt
