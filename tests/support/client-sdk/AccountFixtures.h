// Answers of the account services that several tests serve: the game's application as the application metadata
// service describes it, and the legal texts of the policies service.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace cstest {

// The tests' application (kTestApplicationId) in the session's space, with its optional parts.
nlohmann::json applicationJson();
// Legal texts under the key "KEY-1", for players of 13 and older.
std::string legalTextsJson();

}  // namespace cstest
