#pragma once

#include "common/tile_types.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Text;

// The coin counter of a level: gold tiles add to it. The total is only shown, never saved.
class GoldCollector : public Component {
public:
    static inline Ref<GoldCollector> instance;

    Ref<Text> goldCountText;
    int gold = 0;

    void Awake() override;
    // Adds 3, 6 or 8 coins (nothing for None) and shows the new total.
    void GoldCalculation(GoldValue value);

private:
    void Show();
};

}  // namespace tt
