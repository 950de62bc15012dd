// The reader of the account service's validation answer: the complaints of its "validationReports" array.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/services/user/UserInfoError.h>

namespace corservices {

class Json;

struct ValidationReports {
    // Appends every element of each top-level array "validationReports" (the key spelled exactly so), each logged
    // at Error. An element missing a required key is kept with code 0 and the texts it has.
    static void read(const Json& answer, Vector<UserInfoError>& errors);
};

}  // namespace corservices
