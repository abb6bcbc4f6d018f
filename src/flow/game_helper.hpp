#pragma once

#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Image;
class RectTransform;
class SkeletonAnimation;
class Transform;

// Geometry and hierarchy helpers that the tools and the scenes share. Angles between points are
// measured from the first point to the second, counter-clockwise from the x axis.
class GameHelper {
public:
    static float GetAngleInRadian(Vec2 from, Vec2 to);
    // z is ignored.
    static float GetAngleInRadian(Vec3 from, Vec3 to);
    static float GetAngleInDegree(Vec2 from, Vec2 to);
    static float GetAngleInDegree(Vec3 from, Vec3 to);
    // The direction of `v` itself.
    static float GetAngleInDegree(Vec3 v);

    // `v` turned by `angle` degrees about the up axis, as seen in the x-y plane: y stays and x
    // shrinks by the cosine.
    static Vec2 Rotate(Vec2 v, float angle);
    // `v` turned by `angle` degrees about the back axis: clockwise in the x-y plane as seen from the
    // camera.
    static Vec3 Rotate(Vec3 v, float angle);

    static std::vector<Transform*> GetAllChilds(const Transform& t);
    // Destroys every direct child at once.
    static void DeleteAllChilds(Transform& t);
    // Lower on the screen draws in front: z follows y.
    static void OrderByY(Transform& t);

    static void SetSizeByWidth(RectTransform& rect, float width, float aspect);
    static void SetSizeByHeight(RectTransform& rect, float height, float aspect);
    // The same with the aspect (height over width) of the image's sprite; nothing without one.
    static void SetSizeByWidth(Image& image, float width);
    static void SetSizeByHeight(Image& image, float height);

    // A uniform value in min..max, its sign then flipped with even odds.
    static float GetRandom1(float min, float max);
    // The scene loaded now (the game holds one at a time).
    static std::vector<std::string> GetAllScenes();

    // The name of skin `index` of the view, "" when it has none at that index.
    static std::string GetSkinNameAtIndex(const SkeletonAnimation& animation, int index);
    // Puts on the skin and brings the slots back to the setup pose; what plays goes on with it.
    static void SetSkin(SkeletonAnimation& animation, const std::string& skinName);

    // The sprite's pivot as a fraction of its size.
    static Vec2 GetPivot(const Sprite& sprite);
    // Moves the element's pivot to its image sprite's pivot, keeping the element where it is on
    // screen; nothing without an image and sprite.
    static void SetPivot(RectTransform& rect);
};

}  // namespace tt
