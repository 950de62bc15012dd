// Printing a population.
#include <corservices/services/profile/PopulationInfo.h>

#include <corservices/core/types/StringStream.h>

namespace corservices {

StringStream& operator<<(StringStream& stream, const PopulationInfo& population)
{
    stream << endl << ">>>> " << "PopulationInfo" << " [BEGIN] <<<<" << endl;
    stream << "Name" << ": " << population.m_name << endl;
    stream << "Object" << ": " << population.m_object << endl;
    stream << "Subject" << ": " << population.m_subject << endl;
    stream << "Space Id" << ": " << population.m_spaceId << endl;
    stream << "Assignment" << ": " << population.m_assignmentTime << endl;
    stream << endl << ">>>> " << "PopulationInfo" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
