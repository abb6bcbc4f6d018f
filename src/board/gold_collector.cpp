/*
 * Keeps a running coin total and redraws its label after each addition; without a label the total
 * still counts.
 */
#include "board/gold_collector.hpp"

#include <string>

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
    if (goldCountText) goldCountText->text = std::to_string(gold);
}

}  // namespace tt
