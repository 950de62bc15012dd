// The data for creating an account on the maker's account platform. A date of birth decides the age; without
// one the age in years, without that the age group (1 child, 2 teen, 3 adult). Gender 0 is not given.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/Date.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API UserInfoCreation {
    UserInfoCreation() : m_isPasswordGenerationRequested(false), m_age(0), m_ageGroup(0), m_gender(0) {}

    // False for a password given together with a request to generate one.
    bool arePasswordFieldsCoherent() const { return m_password.isEmpty() || !m_isPasswordGenerationRequested; }

    String m_nameOnPlatform;
    String m_password;
    bool m_isPasswordGenerationRequested;
    String m_email;
    Date m_dateOfBirth;
    std::uint32_t m_age;
    std::uint32_t m_ageGroup;
    String m_firstName;
    String m_lastName;
    std::uint32_t m_gender;
};

}  // namespace corservices
