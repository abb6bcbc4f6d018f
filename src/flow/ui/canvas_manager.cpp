/*
 * Opens and closes screens by resource path, keeping the open ones in a list per layer, oldest
 * first, and the closed ones in a cache by identifier. Push takes a cached instance, loading one
 * through TryCacheUI if needed, and moves it to its layer's list; PopSelf moves it back or
 * destroys it. Pop, PopTop and PopAllLayer call the screen's virtual Pop, which leads to PopSelf
 * unless overridden. Awake has to build the UI root before a screen can be loaded, and Update
 * gives the back key to the topmost open screen.
 */
#include "flow/ui/canvas_manager.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"

namespace tt {

namespace {

// Red goes in the highest byte and alpha in the lowest. Channels are clamped and rounded to
// nearest: 0.5 becomes 128, and opaque red packs to 0xFF0000FF.
std::uint32_t PackRgba(Color c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

}  // namespace

void CanvasManager::Awake() {
    m_uiCanvas = GetComponent<Canvas>();
    if (!m_uiCanvas) m_uiCanvas = &gameObject().AddComponent<Canvas>();

    GameObject* root = Instantiate(kUIRootPath, &transform());
    if (!root) {
        Log::Error("CanvasManager: no UI root at '", kUIRootPath, "'; no screen can open");
        return;
    }
    root->name = "UI";
    auto* rootRect = dynamic_cast<RectTransform*>(&root->transform());
    // A layer's number is the index of its child under the root, so the children must be there in
    // the enum's order.
    if (!rootRect || root->transform().childCount() < kUILayerCount) {
        Log::Error("CanvasManager: the UI root '", kUIRootPath, "' needs a RectTransform and one child per layer (",
                   kUILayerCount, "); no screen can open");
        return;
    }
    // Set only once the checks have passed: a null value here is how TryCacheUI knows that nothing
    // can be loaded.
    m_uiRectTrans = rootRect;
    SetFullScreenRect(*rootRect);

    GameObject& popupLayer = root->transform().GetChild(static_cast<int>(eUILayer::Popup))->gameObject();
    m_popupAnimator = popupLayer.GetComponent<Animator>();
    if (!m_popupAnimator) Log::Error("CanvasManager: the popup layer of '", kUIRootPath, "' has no dimmer animator");
    // The dimmer has a single colour, so one pixel made in code is enough for its sprite.
    if (auto* dimmer = popupLayer.GetComponent<Image>()) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "PopupDimmer";
        sprite->art = Sprite::Art::Pixels;
        sprite->size = {1, 1};
        sprite->pivot = {0, 0};
        sprite->pixels = {PackRgba(BgPopupColor)};
        dimmer->sprite = std::move(sprite);
    } else {
        Log::Error("CanvasManager: the popup layer of '", kUIRootPath, "' has no dimmer image");
    }
}

void CanvasManager::Update() {
    // Only the top Menu screen gains time, and it does so in unscaled time, so a paused game still
    // counts.
    if (BaseUIMenu* top = Top(eUILayer::Menu)) top->UpdateActiveTime(Time::UnscaledDeltaTime());
    if (m_backKey.Update(m_hasFocus)) {
        // One screen at most gets the key: the first found from AlwaysOnTop downwards. The event
        // is raised only when no screen is open in those layers.
        if (BaseUIMenu* menu = GetCurrentMenu(eUILayer::AlwaysOnTop))
            menu->HandleSafeChoice();
        else
            OnBackKeyUnclaimed.Invoke();
    }
}

int CanvasManager::LayerIndex(eUILayer layer) {
    const int index = static_cast<int>(layer);
    // Throws before a bad value can index the array of layer lists or the root's children.
    if (index < 0 || index >= kUILayerCount)
        throw std::out_of_range("CanvasManager: no UI layer " + std::to_string(index));
    return index;
}

// The last entry is the layer's top screen. Reading the lists through here lets callers use the
// entries without a null test.
CanvasManager::MenuList& CanvasManager::Opened(eUILayer layer) {
    MenuList& list = m_openedUIStack[static_cast<std::size_t>(LayerIndex(layer))];
    // A screen destroyed behind the manager's back is no longer open.
    std::erase_if(list, [](const Ref<BaseUIMenu>& menu) { return !menu; });
    return list;
}

CanvasManager::MenuList& CanvasManager::Cached(const std::string& identifier) {
    // Indexing the map adds an empty list for an unknown identifier, which is why lookups that may
    // miss test contains first.
    MenuList& stack = m_uiCached[identifier];
    std::erase_if(stack, [](const Ref<BaseUIMenu>& menu) { return !menu; });
    return stack;
}

BaseUIMenu* CanvasManager::Top(eUILayer layer) {
    MenuList& list = Opened(layer);
    return list.empty() ? nullptr : list.back().Get();
}

BaseUIMenu* CanvasManager::FindOpen(std::string_view identifier) {
    // Lower layers are searched first and, within a layer, older screens first, so of two open
    // copies the earlier one is found.
    for (int layer = 0; layer < kUILayerCount; ++layer)
        for (const Ref<BaseUIMenu>& menu : Opened(static_cast<eUILayer>(layer)))
            if (menu->UIIdentifier == identifier) return menu.Get();
    return nullptr;
}

Transform* CanvasManager::Container(eUILayer layer) const {
    const int index = LayerIndex(layer);
    return m_uiRectTrans ? m_uiRectTrans->GetChild(index) : nullptr;
}

void CanvasManager::PlayDimmer(const char* state) {
    if (m_popupAnimator) m_popupAnimator->Play(state);
}

BaseUIMenu* CanvasManager::Init(std::string_view dataPath, std::string_view defaultMenuIdentifier) {
    instance().m_defaultDataPath = dataPath;
    return Push(defaultMenuIdentifier);
}

bool CanvasManager::TryCacheUI(std::string_view identifier) {
    CanvasManager& self = instance();
    const std::string key(identifier);
    // A list can exist and still be empty, when its screens are open or destroyed; then another
    // instance is loaded.
    if (self.m_uiCached.contains(key) && !self.Cached(key).empty()) return true;

    if (!self.m_uiRectTrans) {
        Log::Error("CanvasManager: cannot open '", identifier, "': there is no UI root");
        return false;
    }
    const Prefab prefab = Resources::Load(identifier);
    if (!prefab) {
        Log::Error("CanvasManager: cannot open '", identifier, "': no screen prefab at that resource path");
        return false;
    }
    // The layer is known only from the component on the new object, so it is created under the
    // root first and moved to its layer afterwards.
    GameObject* object = Instantiate(prefab, self.m_uiRectTrans.Get());
    if (!object) return false;
    BaseUIMenu* menu = object->GetComponent<BaseUIMenu>();
    if (!menu) {
        Log::Error("CanvasManager: cannot open '", identifier, "': its prefab root has no BaseUIMenu");
        DestroyImmediate(*object);
        return false;
    }
    Transform* container = self.Container(menu->UILayer);
    // False keeps the prefab's local placement instead of its world position.
    object->transform().SetParent(container, false);
    menu->UIIdentifier = key;
    // A fresh screen enters the cache like a closed one, so Push has a single way of taking it.
    self.Cached(key).push_back(menu);
    return true;
}

BaseUIMenu* CanvasManager::Push(std::string_view identifier, const InitParams& initParams) {
    if (!TryCacheUI(identifier)) return nullptr;
    CanvasManager& self = instance();
    MenuList& stack = self.Cached(std::string(identifier));
    // The most recently cached instance is taken, and it leaves the cache while it is open.
    // Pushing the same identifier again meanwhile loads a second copy if no other is cached.
    BaseUIMenu* menu = stack.back().Get();
    stack.pop_back();

    // A new Menu screen does not open beneath old popups: they are closed first, through their own
    // Pop.
    if (menu->UILayer == eUILayer::Menu && !self.Opened(eUILayer::Popup).empty()) PopAllLayer(eUILayer::Popup);

    menu->gameObject().SetActive(true);
    // Registered and armed before Init, so code that Init runs already finds the screen open and
    // its guard reset.
    self.Opened(menu->UILayer).push_back(menu);
    menu->ArmForShowing();
    menu->Init(initParams);
    menu->ResetActiveTime();
    // Later siblings draw on top, so a reused screen has to move to the end of its layer.
    menu->transform().SetAsLastSibling();

    if (menu->UILayer == eUILayer::Popup) self.PlayDimmer("Show");
    return menu;
}

bool CanvasManager::PopSelf(BaseUIMenu& menu, bool destroy) {
    CanvasManager& self = instance();
    MenuList& list = self.Opened(menu.UILayer);
    // An empty layer counts as success and the menu is left untouched; false means other screens
    // are open there but not this one.
    if (list.empty()) return true;
    const auto it = std::ranges::find(list, Ref<BaseUIMenu>(menu));
    if (it == list.end()) return false;
    list.erase(it);

    if (destroy) {
        Destroy(menu.gameObject());
    } else {
        menu.gameObject().SetActive(false);
        // Goes back under the identifier it was loaded with, where the next Push of that path
        // finds it.
        self.Cached(menu.UIIdentifier).push_back(&menu);
    }
    // The dimmer stays while another popup is open: with two open, the first close leaves it and
    // the second hides it.
    if (menu.UILayer == eUILayer::Popup && list.empty()) self.PlayDimmer("Hide");
    return true;
}

bool CanvasManager::Pop(std::string_view identifier) {
    BaseUIMenu* menu = instance().FindOpen(identifier);
    if (!menu) return false;
    menu->Pop();
    return true;
}

void CanvasManager::PopTop(eUILayer layer) {
    if (BaseUIMenu* top = instance().Top(layer)) top->Pop();
}

void CanvasManager::PopAllLayer(eUILayer layer) {
    CanvasManager& self = instance();
    // The top is read again on each round, since a Pop override may close or open other screens
    // itself.
    while (BaseUIMenu* top = self.Top(layer)) {
        top->Pop();
        if (self.Top(layer) == top) {
            // A Pop override that leaves its screen open would loop here for ever.
            assert(false && "a BaseUIMenu::Pop override must take its screen off its layer");
            Log::Error("CanvasManager: screen '", top->UIIdentifier, "' stayed open after Pop; its layer is left open");
            return;
        }
    }
}

bool CanvasManager::IsPopupShown() { return !instance().Opened(eUILayer::Popup).empty(); }

BaseUIMenu* CanvasManager::GetCurrentMenu(eUILayer topLayer) {
    CanvasManager& self = instance();
    // Counts down from the given layer to 0, so layers above it are ignored.
    for (int layer = LayerIndex(topLayer); layer >= 0; --layer)
        if (BaseUIMenu* top = self.Top(static_cast<eUILayer>(layer))) return top;
    return nullptr;
}

BaseUIMenu* CanvasManager::GetCurrentMenuByLayer(eUILayer layer) { return instance().Top(layer); }

BaseUIMenu* CanvasManager::IsSpecificUIShown(std::string_view identifier) { return instance().FindOpen(identifier); }

// Looks among the open screens, then the cached ones, and loads a new one only if asked. A screen
// that was not open is returned without being opened and stays in the cache.
BaseUIMenu* CanvasManager::GetMenu(std::string_view identifier, bool autoCreated) {
    CanvasManager& self = instance();
    if (BaseUIMenu* open = self.FindOpen(identifier)) return open;
    if (self.m_uiCached.contains(identifier)) {
        MenuList& stack = self.Cached(std::string(identifier));
        if (!stack.empty()) return stack.back().Get();
    }
    if (!autoCreated || !TryCacheUI(identifier)) return nullptr;
    return self.Cached(std::string(identifier)).back().Get();
}

void CanvasManager::AddUIToCache(BaseUIMenu& menu) {
    // The identifier is the cache key, so a screen that did not come from a resource path is filed
    // under its object's name.
    if (menu.UIIdentifier.empty()) menu.UIIdentifier = menu.gameObject().name;
    instance().Cached(menu.UIIdentifier).push_back(&menu);
    menu.gameObject().SetActive(false);
}

std::vector<BaseUIMenu*> CanvasManager::OpenedMenus(eUILayer layer) {
    // Returns a copy, so a caller may close screens while walking it without disturbing the
    // manager's list.
    std::vector<BaseUIMenu*> menus;
    for (const Ref<BaseUIMenu>& menu : instance().Opened(layer)) menus.push_back(menu.Get());
    return menus;
}

void CanvasManager::ShowSystemLoadingPopup(bool show) {
    CanvasManager& self = instance();
    // Made on the first call, even one that hides it, and reused after that; if it has been
    // destroyed, the next call makes another.
    if (!self.m_systemLoadingPopup) {
        GameObject& popup = GameObject::Create("SystemLoadingPopup", &self.transform(), true);
        // The cast relies on the last argument of Create above, which gives the object a
        // RectTransform.
        auto& rect = static_cast<RectTransform&>(popup.transform());
        rect.SetLocalPosition({0, 0, 0});
        rect.SetLocalScale({1, 1, 0});
        // Anchors in opposite corners with no extra size make it fill its parent at any
        // resolution.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.anchoredPosition = {0, 0};
        rect.sizeDelta = {0, 0};
        // Clear but taking presses, so nothing under it can be touched while it shows.
        popup.AddComponent<Image>().color = Color::Clear();
        self.m_systemLoadingPopup = &popup;
    }
    self.m_systemLoadingPopup->SetActive(show);
}

void CanvasManager::SetFullScreenRect(RectTransform& target) {
    target.SetLocalScale(Vec3::One());
    target.StretchToParent();
}

}  // namespace tt
