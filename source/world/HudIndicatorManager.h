// The tutorial arrows and other HUD indicators, as far as the game session drives them: set up once,
// updated and drawn every frame, removed by name or all at once. The world rendering builds the
// indicators themselves; here they are only their names.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

class HudIndicatorManager {
public:
    void Init() {}
    void Update() {}
    void Draw() {}
    void AddIndicator(const std::string& name) { m_names.push_back(name); }
    void RemoveByName(const std::string& name) { std::erase(m_names, name); }
    void RemoveAll() { m_names.clear(); }
    size_t GetIndicatorCount() const { return m_names.size(); }

private:
    std::vector<std::string> m_names;
};
