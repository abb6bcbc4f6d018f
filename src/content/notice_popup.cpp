/*
 * Registers a factory that builds a full-screen notice card. The factory lays out the card with
 * empty texts and stores them in the popup; Init then fills them from the push parameters and
 * starts the entrance. The OK button and the safe choice both end in the same PopSelf call.
 */
#include "content/notice_popup.hpp"

#include <any>
#include <string>

#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tt {
namespace {

class NoticePopup : public BaseUIMenu {
public:
    Ref<Text> title;
    Ref<Text> line;

    void Init(const InitParams& params) override {
        const std::string* texts[2] = {nullptr, nullptr};
        int found = 0;
        // Takes the first two std::string values in order and skips everything else: a string "A",
        // the number 5 and a string "B" give the title A and the line B. The cast matches the
        // exact type, so a literal stored as const char* is skipped as well.
        for (const std::any& p : params)
            if (const auto* text = std::any_cast<std::string>(&p); text && found < 2) texts[found++] = text;
        if (title && texts[0]) title->text = *texts[0];
        // With fewer than two strings the line keeps the text it has, which is empty on a newly
        // built card.
        if (line && texts[1]) line->text = *texts[1];
        PlayStandardEntrance();
    }
    void HandleSafeChoice() override { CanvasManager::PopSelf(*this, false); }
};

}  // namespace

void RegisterNoticePopup() {
    Resources::Register(std::string(GlobalInfo::UINoticePopup), [](Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create("NoticePopup", parent, true);
        RectOf(root).StretchToParent();
        // Takes the presses meant for what lies under it.
        root.AddComponent<Image>().color = Color::Clear();
        auto& popup = root.AddComponent<NoticePopup>();
        popup.UILayer = eUILayer::Popup;

        RectTransform& panel = UiElement("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {900, 620});
        panel.gameObject().AddComponent<Image>().sprite =
            MakeShapeSprite("NoticeCard", Sprite::Shape::RoundedRect, {225, 155}, theme::kCard, theme::kOutline, 2,
                            theme::kCardShade, theme::kCardRadius);
        popup.title = &AddText(UiElement("Title", panel, {0.5f, 0.5f}, {0, 200}, {820, 110}), "", theme::kHeadingSize,
                               theme::kInk, true);
        popup.line = &AddText(UiElement("Line", panel, {0.5f, 0.5f}, {0, 30}, {800, 200}), "", theme::kBodySize,
                              theme::kInkSoft, false);
        Button& ok = AddButton(UiElement("OK", panel, {0.5f, 0.5f}, {0, -190}, theme::kButtonSize), "OK");
        // The handler holds a Ref and tests it, so a press does nothing once the popup is gone.
        Ref<NoticePopup> self(popup);
        ok.onClick.AddListener([self] {
            if (self) CanvasManager::PopSelf(*self, false);
        });
        return root;
    });
}

}  // namespace tt
