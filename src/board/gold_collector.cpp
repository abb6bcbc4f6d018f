#include "board/gold_collector.hpp"

#include <string>

#include "common/short_count.hpp"
#include "platform/ui/text.hpp"

namespace tt {

void GoldCollector::Awake() {
    instance = this;
    Show();
}

void GoldCollector::GoldCalculation(GoldValue value) {
    gold += GoldCoins(value);
    Show();
}

void GoldCollector::Show() {
    // Nothing under the coin until a gold tile has paid: most levels have none.
    if (goldCountText) goldCountText->text = gold > 0 ? ShortCount(gold) : "";
}

}  // namespace tt
