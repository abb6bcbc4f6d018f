/*
 * Registers a simple notice dialog with a title, a text and an OK button. The builder lays out the
 * dialog and ties its two texts to a NoticePopup, whose Init fills them from the parameters. OK
 * and the safe choice close it in the same way.
 */
#include "content/notice_popup.hpp"

#include <any>
#include <string>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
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
        // Takes the first two strings in order and skips everything else: with a number, "A", "B"
        // and "C", the title is "A" and the line "B". The cast needs an exact std::string, so a
        // bare literal stored as const char* is passed over.
        for (const std::any& p : params)
            if (const auto* text = std::any_cast<std::string>(&p); text && found < 2) texts[found++] = text;
        // A string that was not given leaves its text as it was built.
        if (title && texts[0]) title->text = *texts[0];
        if (line && texts[1]) line->text = *texts[1];
        PlayStandardEntrance();
    }
    void HandleSafeChoice() override {
        // Pops only if Act() agrees, the same check the OK button makes.
        if (Act()) CanvasManager::PopSelf(*this, false);
    }
};

}  // namespace

void RegisterNoticePopup() {
    Resources::Register(std::string(GlobalInfo::UINoticePopup), [](Transform* parent) -> GameObject& {
        screens::Dialog d("NoticePopup", parent, theme::CardSize::Wide, "");
        // Takes the presses meant for what lies under it.
        d.root.AddComponent<Image>().color = Color::Clear();
        auto& popup = d.root.AddComponent<NoticePopup>();
        popup.UILayer = eUILayer::Popup;
        popup.title = &d.Line("Title", "", theme::TextRole::Heading, theme::kInk, true);
        popup.line = &d.Line("Line", "", theme::TextRole::Body, theme::kInkSoft, false, 3);
        Button& ok = d.Action("OK", "OK");
        // Tested in the listener, so a press cannot reach a popup that no longer exists.
        Ref<NoticePopup> self(popup);
        ok.onClick.AddListener([self] {
            if (self && self->Act()) CanvasManager::PopSelf(*self, false);
        });
        return d.End();
    });
}

}  // namespace tt
