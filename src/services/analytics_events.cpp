/*
 * Turns game happenings into named analytics events. Each method of AnalyticsEvents fills a local
 * array of parameters and passes it through Send to LogAndSend, which writes the log line and then
 * calls the service if there is one. SendAdImpression takes the same last step without an
 * AnalyticsEvents object. The span a service receives views an array that ends with the call, so a
 * service that keeps parameters for later has to copy them.
 */
#include "services/analytics_events.hpp"

#include <sstream>
#include <string>
#include <variant>

#include "platform/log.hpp"

namespace tt {
namespace {

using Std = AnalyticsStandard;

// Shared by the earn and spend events, so both sides are counted under the same currency name.
constexpr std::string_view kCoins = "coins";

// Numbered("PlayOn_At_", 12) gives "PlayOn_At_12", so each number produces an event name of its
// own.
std::string Numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// The development line of an event: its name and each parameter as name=value, texts quoted.
std::string Describe(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // The stream's default format shows a double with six significant digits: 1234567.0 is logged
    // as 1.23457e+06. The service gets the parameters themselves, not this text.
    std::ostringstream line;
    line << "analytics: " << name;
    for (const AnalyticsParameter& p : parameters) {
        line << ' ' << p.name << '=';
        std::visit(
            [&line](const auto& value) {
                // `value` is a const reference, so its type has to be decayed before the
                // comparison; otherwise no text would match and none would be quoted.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                    line << '"' << value << '"';
                else
                    line << value;
            },
            p.value);
    }
    return line.str();
}

// `service` may be null; the event is then only logged.
void LogAndSend(IAnalytics* service, std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Log::Info(Describe(name, parameters));
    if (service) service->LogEvent(name, parameters);
}

// Both overloads fill the same parameter, one with a number and one with a text. Several events
// below use it for something other than a level: an ad type, a life count, an ad count or a
// booster name.
AnalyticsParameter Level(int levelNumber) { return {std::string(Std::ParameterLevel), levelNumber}; }
AnalyticsParameter Level(std::string_view text) { return {std::string(Std::ParameterLevel), text}; }
AnalyticsParameter ItemName(std::string_view item) { return {std::string(Std::ParameterItemName), item}; }

}  // namespace

void AnalyticsEvents::Send(std::string_view name, std::span<const AnalyticsParameter> parameters) const {
    LogAndSend(m_service.get(), name, parameters);
}

void AnalyticsEvents::LevelStart(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send(Std::EventLevelStart, p);
}

void AnalyticsEvents::LevelEnd(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send(Std::EventLevelEnd, p);
}

void AnalyticsEvents::LevelSkip(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send("LevelSkip", p);
}

void AnalyticsEvents::LevelWin(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send("LevelWin", p);
}

void AnalyticsEvents::LevelFailed(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send("LevelFailed", p);
}

// The reason travels in the item name parameter, the same place SpendCoins puts the item bought.
// The amount is widened from float to double, which is exact.
void AnalyticsEvents::EarnCoins(float earnedCoins, std::string_view reason) {
    const AnalyticsParameter p[] = {
        {std::string(Std::ParameterVirtualCurrencyName), kCoins},
        {std::string(Std::ParameterValue), static_cast<double>(earnedCoins)},
        ItemName(reason),
    };
    Send(Std::EventEarnVirtualCurrency, p);
}

void AnalyticsEvents::SpendCoins(float spentCoins, std::string_view itemBought) {
    const AnalyticsParameter p[] = {
        {std::string(Std::ParameterVirtualCurrencyName), kCoins},
        {std::string(Std::ParameterValue), static_cast<double>(spentCoins)},
        ItemName(itemBought),
    };
    Send(Std::EventSpendVirtualCurrency, p);
}

// With no parameters the log line is just "analytics: start_spin".
void AnalyticsEvents::UseSpin() { Send("start_spin", {}); }

void AnalyticsEvents::WinRewardFromSpin(std::string_view rewardName) {
    const AnalyticsParameter p[] = {ItemName(rewardName)};
    Send("win_from_spin", p);
}

void AnalyticsEvents::WatchAds(std::string_view adsType) {
    const AnalyticsParameter p[] = {Level(adsType)};
    Send("WatchAds", p);
}

void AnalyticsEvents::LifeBuy(int lifeCount) {
    const AnalyticsParameter p[] = {Level(lifeCount)};
    Send("life_buy", p);
}

// The number goes out twice, in the event's name and as the level parameter. The string made by
// Numbered is a temporary that lives until Send returns, long enough for the string_view taken of
// it.
void AnalyticsEvents::LevelPlayed(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send(Numbered("Level_Solved_", levelNumber), p);
}

void AnalyticsEvents::AdsSuccess(int AdsCount) {
    const AnalyticsParameter p[] = {Level(AdsCount)};
    Send(Numbered("Ad_Show_Success_", AdsCount), p);
}

void AnalyticsEvents::CheckCharacterUnlocked(std::string_view characterName) {
    const AnalyticsParameter p[] = {{std::string(Std::ParameterCharacter), characterName}};
    Send("character_unlocked", p);
}

void AnalyticsEvents::UseBooster(std::string_view boosterName) {
    const AnalyticsParameter p[] = {Level(boosterName)};
    // The name is copied into a std::string because a string_view cannot be joined to a literal
    // with +.
    Send("use_booster_" + std::string(boosterName), p);
}

void AnalyticsEvents::PlayOn(int levelNumber) {
    const AnalyticsParameter p[] = {Level(levelNumber)};
    Send(Numbered("PlayOn_At_", levelNumber), p);
}

// The currency is fixed, so `impression.value` must already be in US dollars.
void SendAdImpression(IAnalytics& service, const AdImpression& impression) {
    const AnalyticsParameter p[] = {
        {"ad_platform", impression.adPlatform}, {"ad_source", impression.adSource},
        {"ad_unit_name", impression.adUnitName}, {"ad_format", impression.adFormat},
        {"value", impression.value},          {"currency", "USD"},
    };
    LogAndSend(&service, "custom_ad_impression", p);
}

}  // namespace tt
