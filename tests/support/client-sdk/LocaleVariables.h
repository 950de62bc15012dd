// The locale variables of the process for the length of a test: LC_ALL, LC_MESSAGES and LANG unset, then LANG set
// to the given locale (none for null); the previous values come back with the destructor.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cstest {

class LocaleVariables {
public:
    explicit LocaleVariables(const char* lang)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (lang)
            setenv("LANG", lang, 1);
    }
    ~LocaleVariables()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

}  // namespace cstest
