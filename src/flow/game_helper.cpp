/*
 * Small stateless helpers for angles, rotation, child lists, element sizes, sprites and skins. The
 * overloads funnel into one another: 3D angles drop z and use the 2D version, degrees convert the
 * radian result, and the image sizing calls work out the sprite's aspect before passing on to the
 * rectangle versions. Those that need a sprite, a skin or a loaded scene check for it and do
 * nothing or return an empty result without it.
 */
#include "flow/game_helper.hpp"

#include <cmath>

#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"

namespace tt {

// atan2 takes y first and covers all four quadrants, giving -pi to pi. From (0,0) to (0,2) is
// pi/2, or 90 degrees; two equal points give 0.
float GameHelper::GetAngleInRadian(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x); }
float GameHelper::GetAngleInRadian(Vec3 from, Vec3 to) { return GetAngleInRadian(from.xy(), to.xy()); }
float GameHelper::GetAngleInDegree(Vec2 from, Vec2 to) { return GetAngleInRadian(from, to) * kRad2Deg; }
float GameHelper::GetAngleInDegree(Vec3 from, Vec3 to) { return GetAngleInRadian(from, to) * kRad2Deg; }
float GameHelper::GetAngleInDegree(Vec3 v) { return std::atan2(v.y, v.x) * kRad2Deg; }

// For example, (2, 3) turned by 60 degrees becomes (1, 3), and past 90 degrees x changes sign.
Vec2 GameHelper::Rotate(Vec2 v, float angle) { return {v.x * std::cos(angle * kDeg2Rad), v.y}; }

// Turning (1, 0, z) by 90 degrees gives (0, -1, z). This is the opposite sense to the angles
// above, so negate an angle from GetAngleInDegree to turn towards it.
Vec3 GameHelper::Rotate(Vec3 v, float angle) {
    const float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
    return {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
}

std::vector<Transform*> GameHelper::GetAllChilds(const Transform& t) { return t.children(); }

void GameHelper::DeleteAllChilds(Transform& t) {
    // Child 0 is taken each time because immediate destruction moves the next child into its
    // place. A deferred Destroy would leave the same child there on every pass.
    for (int i = t.childCount(); i > 0; --i) DestroyImmediate(t.GetChild(0)->gameObject());
}

void GameHelper::OrderByY(Transform& t) {
    Vec3 position = t.position();
    // The factor keeps the depth range small: y = 3 gives z = 0.03, and y = -3 gives -0.03, which
    // is nearer the camera.
    position.z = position.y * 0.01f;
    t.SetPosition(position);
}

void GameHelper::SetSizeByWidth(RectTransform& rect, float width, float aspect) { rect.sizeDelta = {width, width * aspect}; }

void GameHelper::SetSizeByHeight(RectTransform& rect, float height, float aspect) {
    // Aspect is height over width, hence the division: height 150 with aspect 1.5 gives width 100.
    // The aspect must not be zero.
    rect.sizeDelta = {height / aspect, height};
}

namespace {
// Null when the image sits on a plain Transform; the sizing calls below then leave it unchanged.
RectTransform* RectOfImage(Image& image) { return dynamic_cast<RectTransform*>(&image.transform()); }
float AspectOf(const Sprite& sprite) { return sprite.size.y / sprite.size.x; }
}  // namespace

void GameHelper::SetSizeByWidth(Image& image, float width) {
    if (RectTransform* rect = RectOfImage(image); rect && image.sprite) SetSizeByWidth(*rect, width, AspectOf(*image.sprite));
}

void GameHelper::SetSizeByHeight(Image& image, float height) {
    if (RectTransform* rect = RectOfImage(image); rect && image.sprite)
        SetSizeByHeight(*rect, height, AspectOf(*image.sprite));
}

float GameHelper::GetRandom1(float min, float max) {
    const float value = Random::Range(min, max);
    // The integer draw is 0 or 1, its upper bound being excluded. With min 1 and max 3 the result
    // lies in -3..-1 or 1..3, never between -1 and 1.
    return Random::Range(0, 2) == 0 ? -value : value;
}

std::vector<std::string> GameHelper::GetAllScenes() {
    if (!World::HasCurrent()) return {};
    const std::string& scene = World::Current().GetSystem<SceneManager>().activeScene();
    if (scene.empty()) return {};
    return {scene};
}

std::string GameHelper::GetSkinNameAtIndex(const SkeletonAnimation& animation, int index) {
    const auto& skins = animation.Skins();
    // The sign is tested before the cast to an unsigned index, where a negative number would
    // become a huge one.
    if (index < 0 || index >= static_cast<int>(skins.size())) return "";
    return skins[static_cast<std::size_t>(index)];
}

void GameHelper::SetSkin(SkeletonAnimation& animation, const std::string& skinName) {
    animation.SetSkin(skinName);
    // Must follow the skin change, so that the slots take their setup attachments from the new
    // skin and not the previous one.
    animation.SetToSetupPose();
}

Vec2 GameHelper::GetPivot(const Sprite& sprite) { return sprite.pivot; }

void GameHelper::SetPivot(RectTransform& rect) {
    const Image* image = rect.gameObject().GetComponent<Image>();
    if (!image || !image->sprite) return;
    const Vec2 pivot = GetPivot(*image->sprite);
    const Vec2 size = rect.rect().size();
    // Moving the pivot alone would shift the picture, so the position moves by the same fraction
    // of the size. For a 100 by 50 element going from pivot (0.5, 0.5) to (0.5, 0), the shift is
    // (0, -0.5) and the position moves by (0, -25).
    const Vec2 shift = pivot - rect.pivot;
    rect.pivot = pivot;
    rect.anchoredPosition = rect.anchoredPosition + Vec2{shift.x * size.x, shift.y * size.y};
}

}  // namespace tt
