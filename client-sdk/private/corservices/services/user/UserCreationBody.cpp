// Writing an account creation or validation body.
#include "corservices/services/user/UserCreationBody.h"

#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/services/user/UserAgeGroup.h>

namespace corservices {

namespace {

void writeUnlessLeftOut(JsonWriter& body, const char* key, const String& value, bool leaveOutWhenEmpty)
{
    if (!leaveOutWhenEmpty || !value.isEmpty())
        body[key] = value;
}

}  // namespace

String UserCreationBody::write(const UserInfoCreation& account, const LegalOptInsKey& key, Mode mode)
{
    CORSERVICES_CHECK(account.arePasswordFieldsCoherent(),
                      "Password fields are not coherent: m_isPasswordGenerationRequested is set to true, but "
                      "m_password is not empty. Check coherency before serializing UserInfoCreation to JSON",
                      "arePasswordFieldsCoherent()");
    const bool validating = mode == Validate;
    JsonWriter body(JsonWriterType::Object);
    writeUnlessLeftOut(body, "country", key.m_country, validating);
    if (account.m_dateOfBirth.isValid()) {
        const DateTime birth(account.m_dateOfBirth, Time(0, 0, 0));
        body["dateOfBirth"] =
            DateTimeHelper::formatDateISO8601(birth, ISO8601_ms::NoMilliseconds, ISO8601_UTC::NoDesignator);
    } else if (account.m_age != 0) {
        body["age"] = static_cast<unsigned int>(account.m_age);
    } else if (account.m_ageGroup != 0) {
        body["ageGroup"] = UserAgeGroup::getString(static_cast<UserAgeGroup::Enum>(account.m_ageGroup));
    }
    writeUnlessLeftOut(body, "email", account.m_email, validating);
    writeUnlessLeftOut(body, "legalOptinsKey", key.m_legalOptinsKey, validating);
    if (account.m_isPasswordGenerationRequested)
        body["password"].setToNull();
    else
        body["password"] = account.m_password;
    writeUnlessLeftOut(body, "firstName", account.m_firstName, true);
    if (account.m_gender != 0)
        body["gender"] = account.m_gender == 1 ? "M" : "F";
    writeUnlessLeftOut(body, "lastName", account.m_lastName, true);
    writeUnlessLeftOut(body, "preferredLanguage", key.m_language, true);
    writeUnlessLeftOut(body, "nameOnPlatform", account.m_nameOnPlatform, true);
    return body.renderContent(JsonWriter::Unformatted);
}

}  // namespace corservices
