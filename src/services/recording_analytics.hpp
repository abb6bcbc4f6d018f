#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/analytics.hpp"

namespace tt {

// An analytics service that keeps every event in memory, for tests of the modules that send them.
class RecordingAnalytics : public IAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, AnalyticsValue>>;

    struct Event {
        std::string name;
        // In the order they were sent, each with its kind (int64, double or string).
        Parameters parameters;

        // The value of the parameter `parameterName`, or nullptr.
        const AnalyticsValue* Find(std::string_view parameterName) const {
            for (const auto& [n, value] : parameters)
                if (n == parameterName) return &value;
            return nullptr;
        }
    };

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        Event event{std::string(name), {}};
        for (const AnalyticsParameter& p : parameters) event.parameters.emplace_back(p.name, p.value);
        m_events.push_back(std::move(event));
    }

    const std::vector<Event>& events() const { return m_events; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : m_events) names.push_back(e.name);
        return names;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [&](const Event& e) { return e.name == name; }));
    }
    // The newest event of that name, or nullptr.
    const Event* Last(std::string_view name) const {
        for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    void Clear() { m_events.clear(); }

private:
    std::vector<Event> m_events;
};

}  // namespace tt
