// The account services' answers.
#include "tests/support/client-sdk/AccountFixtures.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

namespace cstest {

// The JSON library reads a braced list as an object when each element is a pair that starts with a
// string, and as an array otherwise. So "images" becomes an object, while "descriptors" becomes an
// array that mixes strings with a number.
nlohmann::json applicationJson()
{
    return {{"applicationId", kTestApplicationId},
            {"name", "Bramblia"},
            {"platform", "PC"},
            {"spaceId", SessionFixture().spaceId},
            {"displayName", "The game"},
            {"images", {{"lowLogo", "https://img/logo"}, {"highLogo", nullptr}}},
            {"ageRating", {{"RatingSystem", "PEGI"}, {"descriptors", {"violence", 1, "fear"}}}},
            {"overrideResponse", nullptr}};
}

std::string legalTextsJson()
{
    // The adjacent raw literals join into one JSON text, so each piece but the last must end with
    // its comma.
    return R"({"ageRequired":13,"communicationOptInDefaultValue":false,"legalOptinsKey":"KEY-1",)"
           R"("policyAcceptance":"I accept","policyAcceptanceDefaultValue":false,"policyAcceptanceIsRequired":true,)"
           R"("privacyPolicyContent":"privacy","TermOfUseContent":"use","termOfSaleContent":"sale",)"
           R"("policyLocaleCode":"fr-FR"})";
}

}  // namespace cstest
