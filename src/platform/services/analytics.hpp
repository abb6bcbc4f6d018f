#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tt {

// The outside analytics service.

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;

struct AnalyticsParameter {
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    AnalyticsParameter(std::string parameterName, T v)
        : name(std::move(parameterName)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string parameterName, double v) : name(std::move(parameterName)), value(v) {}
    AnalyticsParameter(std::string parameterName, std::string v)
        : name(std::move(parameterName)), value(std::move(v)) {}
    AnalyticsParameter(std::string parameterName, std::string_view v)
        : name(std::move(parameterName)), value(std::string(v)) {}
    AnalyticsParameter(std::string parameterName, const char* v)
        : name(std::move(parameterName)), value(std::string(v)) {}
    // The service has no boolean values; say which number or text is meant.
    AnalyticsParameter(std::string parameterName, bool v) = delete;

    std::string name;
    AnalyticsValue value;
};

// The service's own predefined names, for the events and parameters that it knows by itself.
struct AnalyticsStandard {
    static constexpr std::string_view EventLevelStart = "level_start";
    static constexpr std::string_view EventLevelEnd = "level_end";
    static constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr std::string_view ParameterLevel = "level";
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterItemName = "item_name";
    static constexpr std::string_view ParameterItems = "items";
    static constexpr std::string_view ParameterCharacter = "character";
    static constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Sent at once, parameters in the given order. Called on the main loop only.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace tt
