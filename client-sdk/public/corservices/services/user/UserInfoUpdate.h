// The changeable part of an account.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/Date.h>
#include <corservices/core/types/String.h>
#include <corservices/services/user/UserAgeGroup.h>
#include <corservices/services/user/UserGender.h>

#include <cstdint>

namespace corservices {

// A plain data holder whose age starts at 0 and whose age group and gender start at Unset, so a
// fresh object states none of the three until filled in.
struct CORSERVICES_API UserInfoUpdate {
    Date m_dateOfBirth;
    std::int32_t m_age = 0;
    UserAgeGroup::Enum m_ageGroup = UserAgeGroup::Unset;
    UserGender::Enum m_gender = UserGender::Unset;
    String m_preferredLanguage;
    String m_country;
};

}  // namespace corservices
