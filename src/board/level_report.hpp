#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/level_file.hpp"

// The reporting shared by the level files' reader and the level rules: each fault with the file,
// the place and the rule it breaks.
namespace tt {

class LevelReport {
public:
    LevelReport(std::string_view file, std::vector<LevelIssue>& issues) : m_file(file), m_issues(issues) {}
    void Report(const std::string& where, int rule, std::string message) {
        m_issues.push_back(LevelIssue{m_file, where, rule, std::move(message)});
    }

private:
    std::string m_file;
    std::vector<LevelIssue>& m_issues;
};

// "tile 'name'", with the name cut short and its control bytes shown, for a fault's place.
std::string TileWhere(const std::string& name);
// A Special entry of the level list without its story scene piece.
bool StoryObjectMissing(const LevelHolderObject& entry);

}  // namespace tt
