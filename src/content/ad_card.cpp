/*
 * Draws the house ads: a full-screen card and a strip along the bottom. MakeLocalAdProvider gives
 * the provider an AdCardView, whose constructor registers the card's builder under kAdCardPath.
 * ShowCard pushes that path with the spec and two callbacks, which arrive in AdCard::Init. From
 * there Update advances the card's clock and pays the reward, Refresh redraws from that clock, and
 * Close pops the card and reports it. Card and banner pick their promotion by the same creative
 * number.
 */
#include "content/ad_card.hpp"

#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/time.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "services/ad_manager.hpp"
#include "services/local_ad_provider.hpp"

namespace tt {
namespace {

// The house promotions: the game's own features, one per card or banner in turn.
struct Promotion {
    const char* glyph;
    const char* title;
    const char* line1;
    const char* line2;
    const char* banner;
};
// A creative number selects a row by position, so reordering the rows changes what each number
// shows.
constexpr Promotion kPromotions[] = {
    {"🎡", "Lucky Spin", "Spin the wheel every day", "for coins and boosters!", "Spin the Lucky Wheel every day!"},
    {"🐰", "New hero skins", "Dress up the rabbit", "with skins won on the map!", "New hero skins wait on the map"},
    {"🐯", "Story levels", "Stop the tiger's tricks", "in the story levels!", "Stop the tiger in the story levels"},
    {"💡", "Boosters", "Hint, undo and shuffle", "help you clear any board!", "Boosters clear the hardest boards"},
};
constexpr int kPromotionCount = static_cast<int>(std::size(kPromotions));

const Promotion& PromotionFor(int creative) {
    // The second modulo keeps a negative number in range: -1 % 4 is -1, adding 4 gives 3, the last
    // row. A creative of 5 wraps to row 1.
    return kPromotions[((creative % kPromotionCount) + kPromotionCount) % kPromotionCount];
}

// The banner is as tall as the bottom bars move up for it, so it never covers them.
constexpr float kBannerHeight = AdManager::kBannerBarShift;
// Shared by the track and the fill, so a full bar covers its track exactly.
constexpr Vec2 kBarSize{700, 44};

RectTransform& AddTag(Transform& parent, Vec2 anchor, Vec2 position, Vec2 size, float textSize) {
    RectTransform& tag = UiElement("AdTag", parent, anchor, position, size);
    auto& image = tag.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite("AdTag", Sprite::Shape::RoundedRect, {size.x / 2, size.y / 2}, theme::kAdTag,
                                   theme::kCoinRim, 1, Color::Clear(), theme::kButtonRadius);
    // The tag is only a label, so presses pass to whatever lies behind it.
    image.raycastTarget = false;
    AddText(UiElement("Label", tag, {0.5f, 0.5f}, {0, 2}, size), "Ad", textSize, theme::kInk, true);
    return tag;
}

// One full-screen card. It counts in unscaled time, so a paused game does not stop it.
class AdCard : public BaseUIMenu {
public:
    // BuildAdCard sets these references. The methods test each one before use, so a card built
    // without some part still counts and closes.
    Ref<Image> glyph;
    Ref<Text> title, line1, line2, countdown, closeHint;
    Ref<Image> barFill;
    Ref<GameObject> bar, close;

    void Init(const InitParams& initParams) override {
        // The order is spec, reward call, close call, as ShowCard passes them. Each any_cast needs
        // exactly the stored type and throws std::bad_any_cast on another, so a change to either
        // side must be made to both.
        if (initParams.size() != 3) {
            Log::Error("ad card: opened without its card, reward and close calls");
            return;
        }
        m_spec = std::any_cast<AdCardSpec>(initParams[0]);
        m_earned = std::any_cast<std::function<void()>>(initParams[1]);
        m_closed = std::any_cast<std::function<void()>>(initParams[2]);
        // The clock and the paid flag start over with each Init, so one showing's progress never
        // carries into the next.
        m_elapsed = 0;
        m_paid = false;
        const Promotion& promotion = PromotionFor(m_spec.creative);
        if (glyph) glyph->sprite = MakeEmojiSprite(std::string("AdGlyph ") + promotion.glyph, promotion.glyph);
        if (title) title->text = promotion.title;
        if (line1) line1->text = promotion.line1;
        if (line2) line2->text = promotion.line2;
        if (bar) bar->SetActive(Rewarded());
        // Drawn before the entrance, so the card does not come in with the empty texts its builder
        // left.
        Refresh();
        PlayStandardEntrance();
    }

    void Update() override {
        m_elapsed += Time::UnscaledDeltaTime();
        // The reward depends on the clock alone, not on closing the card. With rewardSeconds at 5,
        // the first frame that reaches or passes 5 pays, and m_paid keeps later frames from paying
        // again.
        if (Rewarded() && !m_paid && m_elapsed >= m_spec.rewardSeconds) {
            m_paid = true;
            // The callback is moved out before it runs, so the member is already empty if the call
            // leads back here; an empty callback is skipped.
            if (auto earned = std::exchange(m_earned, nullptr)) earned();
        }
        // Comes after the payment, so "Reward earned!" appears in the same frame.
        Refresh();
    }

    // Goes through the same gate as the button, so it has no effect before closeAfter.
    void HandleSafeChoice() override { Close(); }

    void Close() {
        // The time is tested first, so a press that comes too early never reaches Act().
        if (!CanClose() || !Act()) return;
        CanvasManager::PopSelf(*this, false);
        // Runs after the pop, so anything the callback opens comes after this card's removal.
        // Emptying m_closed first limits it to one call per Init.
        if (auto closed = std::exchange(m_closed, nullptr)) closed();
    }

private:
    bool Rewarded() const { return m_spec.format == AdFormat::Rewarded; }
    bool CanClose() const { return m_elapsed >= m_spec.closeAfter; }
    // Rounds up, so 2.1 seconds left reads as 3 and the count stays at 1 until the time is over; a
    // time already passed gives 0.
    static int SecondsLeft(float seconds) { return std::max(0, static_cast<int>(std::ceil(seconds))); }

    void Refresh() {
        if (close) close->SetActive(CanClose());
        if (closeHint)
            closeHint->text = CanClose() ? "" : "You can close this in " + std::to_string(SecondsLeft(m_spec.closeAfter - m_elapsed));
        if (!Rewarded()) {
            if (countdown) countdown->text = "";
            return;
        }
        // A reward time of zero or less shows a full bar and avoids the division. Otherwise 2 of 8
        // seconds gives 0.25, capped at 1 once the time has passed.
        const float share = m_spec.rewardSeconds > 0 ? std::min(1.0f, m_elapsed / m_spec.rewardSeconds) : 1;
        if (barFill) barFill->fillAmount = share;
        if (countdown)
            countdown->text = m_paid ? "Reward earned!"
                                     : "Reward in " + std::to_string(SecondsLeft(m_spec.rewardSeconds - m_elapsed)) + " s";
    }

    AdCardSpec m_spec;
    std::function<void()> m_earned, m_closed;
    float m_elapsed = 0;
    bool m_paid = false;
};

// Builds the widgets from top to bottom in the order they are added to the dialog. The promotion
// is not known here, so its picture and texts stay empty until Init fills them.
GameObject& BuildAdCard(Transform* parent) {
    using theme::TextRole;
    screens::Dialog d("AdCard", parent, theme::CardSize::Wide, "");
    // Opaque and pressable: nothing of the game shows through or can be reached under it.
    d.root.AddComponent<Image>().color = theme::kAdBackdrop;
    auto& card = d.root.AddComponent<AdCard>();
    card.UILayer = eUILayer::AlwaysOnTop;
    RectTransform& panel = d.card;

    RectTransform& tag = AddTag(panel, {0.5f, 0.5f}, {0, 0}, {110, 64}, theme::TextSize(TextRole::Line));
    Text& from = screens::Label("From", panel, "Tiletrail", TextRole::Body, {600, 60}, theme::kInkSoft, true);
    d.Add(StackRow::WithGap(20).Add(tag).Add(RectOf(from.gameObject())));

    RectTransform& glyph = UiElement("Glyph", panel, {360, 360});
    auto& glyphImage = glyph.gameObject().AddComponent<Image>();
    glyphImage.preserveAspect = true;
    glyphImage.raycastTarget = false;
    card.glyph = &glyphImage;
    d.Add(glyph);
    card.title = &d.Line("Title", "", TextRole::Title, theme::kInk, true);
    card.line1 = &d.Line("Line1", "", TextRole::Body);
    // The second line goes on the first one's sentence.
    card.line2 = &screens::Label("Line2", panel, "", TextRole::Body, {d.InnerWidth(), theme::LineHeight(TextRole::Body)});
    d.Add(RectOf(card.line2->gameObject()), -theme::kGap);

    // The reward's countdown over its bar.
    RectTransform& bar = UiElement("Reward", panel, {kBarSize.x, 0});
    // The whole group is kept as one object, so Init can hide the countdown and the bar together
    // on a card that pays nothing.
    card.bar = &bar.gameObject();
    StackColumn barRows(theme::kGap / 2);
    card.countdown = &screens::Label("Countdown", bar, "", TextRole::Heading, {kBarSize.x, 70}, theme::kInk, true);
    barRows.Add(RectOf(card.countdown->gameObject()));
    RectTransform& track = UiElement("Track", bar, kBarSize);
    auto& trackImage = track.gameObject().AddComponent<Image>();
    trackImage.sprite = MakeShapeSprite("AdTrack", Sprite::Shape::RoundedRect, kBarSize, theme::kTrack, Color::Clear(),
                                        0, Color::Clear(), theme::kBarRadius);
    trackImage.raycastTarget = false;
    RectTransform& fill = UiElement("Fill", track, kBarSize);
    auto& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.sprite = MakeShapeSprite("AdFill", Sprite::Shape::RoundedRect, kBarSize, theme::kFill, Color::Clear(), 0,
                                       Color::Clear(), theme::kBarRadius);
    // Refresh moves the bar through fillAmount, from 0 for empty to 1 for full, so its size never
    // changes.
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    fillImage.raycastTarget = false;
    card.barFill = &fillImage;
    barRows.Add(track);
    // The height is known only once both rows are in the column, so it is set here, before the
    // group joins the dialog. Half of it is the top edge measured from the middle.
    bar.sizeDelta.y = barRows.Height();
    barRows.Place(barRows.Height() / 2);
    d.Add(bar, theme::kGap);

    // Until the card can be closed, the time left stands where its button will be.
    card.closeHint = &d.Line("CloseHint", "", TextRole::Body, theme::kInkSoft);
    Button& closeButton = screens::HouseButton("Close", panel, "Close");
    // Shares the hint's row rather than taking a new one. Refresh empties the hint's text whenever
    // it shows the button, so the two do not overlap.
    d.Instead(RectOf(closeButton.gameObject()));
    card.close = &closeButton.gameObject();
    // The listener holds a Ref and tests it, so a press that arrives when the card is gone does
    // nothing.
    Ref<AdCard> self(card);
    closeButton.onClick.AddListener([self] {
        if (self) self->Close();
    });
    return d.End();
}

GameObject& BuildBanner(Transform& layer) {
    RectTransform& strip = RectOf(GameObject::Create("AdBanner", &layer, true));
    // Anchored to both bottom corners with a width delta of 0, the strip spans its layer at any
    // screen width; the pivot on its lower edge makes it grow upwards.
    strip.anchorMin = {0, 0};
    strip.anchorMax = {1, 0};
    strip.pivot = {0.5f, 0};
    strip.anchoredPosition = {0, 0};
    strip.sizeDelta = {0, kBannerHeight};
    // A banner takes its own taps; they never fall through to the board.
    strip.gameObject().AddComponent<Image>().color = theme::kAdBanner;
    AddTag(strip, {0, 0.5f}, {70, 0}, {90, 52}, theme::TextSize(theme::TextRole::Note));
    RectTransform& glyph = UiElement("Glyph", strip, {0, 0.5f}, {175, 0}, {84, 84});
    auto& glyphImage = glyph.gameObject().AddComponent<Image>();
    glyphImage.preserveAspect = true;
    glyphImage.raycastTarget = false;
    // SetBannerVisible looks up "Line" and "Glyph" by name, so renaming either child here would
    // leave its content unset.
    AddText(UiElement("Line", strip, {0.5f, 0.5f}, {90, 0}, {820, 80}), "", theme::kBodySize, theme::kInk, true);
    // Under any card that opens later.
    strip.SetAsFirstSibling();
    return strip.gameObject();
}

class AdCardView : public ILocalAdView {
public:
    // Registered on construction, so the path is known before ShowCard can push it.
    AdCardView() { Resources::Register(std::string(kAdCardPath), BuildAdCard); }

    void ShowCard(const AdCardSpec& spec, std::function<void()> rewardEarned, std::function<void()> closed) override {
        if (!CanvasManager::Push(kAdCardPath, {spec, std::move(rewardEarned), std::move(closed)}))
            Log::Error("ads: the ad card could not be opened");
    }

    void SetBannerVisible(bool visible, int creative) override {
        // The banner is built the first time it is to be shown; hiding it before then needs no
        // work. Without a layer nothing is stored, so the next request to show it tries again.
        if (!m_banner) {
            if (!visible) return;
            Transform* layer = Layer();
            if (!layer) return;
            m_banner = &BuildBanner(*layer);
        }
        m_banner->SetActive(visible);
        // A hidden banner keeps its old content, and creative is ignored; the next showing sets
        // both picture and text.
        if (!visible) return;
        const Promotion& promotion = PromotionFor(creative);
        if (Transform* line = m_banner->transform().Find("Line"))
            if (auto* text = line->gameObject().GetComponent<Text>()) text->text = promotion.banner;
        if (Transform* glyph = m_banner->transform().Find("Glyph"))
            if (auto* image = glyph->gameObject().GetComponent<Image>())
                image->sprite = MakeEmojiSprite(std::string("AdGlyph ") + promotion.glyph, promotion.glyph);
    }

private:
    static Transform* Layer() {
        RectTransform* root = CanvasManager::UIRectTrans();
        if (!root) {
            Log::Error("ads: no UI root to put the banner in");
            return nullptr;
        }
        // The layer's enum value serves as its child index under the UI root, so the root's
        // children must stand in the order of eUILayer.
        return root->ChildAtPath({static_cast<int>(eUILayer::AlwaysOnTop)});
    }

    // Kept while hidden, so later showings reuse the same strip.
    Ref<GameObject> m_banner;
};

}  // namespace

std::shared_ptr<IAdMediation> MakeLocalAdProvider(Component& host, const LocalAdBehaviour& behaviour) {
    return std::make_shared<LocalAdProvider>(host, behaviour, std::make_unique<AdCardView>());
}

}  // namespace tt
