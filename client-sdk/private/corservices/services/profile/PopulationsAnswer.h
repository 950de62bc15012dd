// The reader of the population service's answer, {"populations":[{"name", "obj", "subject", "spaceId",
// "assignmentTime"?}, ...]}, shared by the population request and the population update.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class Json;

struct PopulationsAnswer {
    // One element: "name", "obj" (any value), "subject" and "spaceId" required, names and subject not empty, and
    // "assignmentTime", when given, a valid ISO 8601 time.
    static bool readPopulation(const Json& element, PopulationInfo& population);
    // The accepted elements of "populations", in order, the others skipped with a Warning. False, with the
    // caller's message in `error`, when the body is not a JSON object.
    static bool readAnswer(const String& body, Vector<PopulationInfo>& populations, String& error);
};

}  // namespace corservices
