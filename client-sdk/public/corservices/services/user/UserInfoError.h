// One complaint of the account service about a field of a creation or validation request.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>
#include <corservices/services/user/UserInfoErrorCode.h>

namespace corservices {

class Json;
class StringStream;

struct CORSERVICES_API UserInfoError {
    // "ErrorCode", "Field" and "Message" required, "FieldValueSuggestion" optional (keys in any letter case). False,
    // and the code left at 0, when a required key is missing or mistyped; the texts present are kept all the same.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    String m_field;
    // 0 until read: no complaint of the service has that code.
    UserInfoErrorCode::Enum m_code = static_cast<UserInfoErrorCode::Enum>(0);
    String m_message;
    String m_suggestion;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const UserInfoError& error);

}  // namespace corservices
