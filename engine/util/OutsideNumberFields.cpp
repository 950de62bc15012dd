// See OutsideNumberFields.h.
#include "engine/util/OutsideNumberFields.h"

#include <algorithm>

namespace {

// Filled during static initialisation, from any translation unit: made on its first use.
std::vector<OutsideNumberFields>& Registered()
{
    static std::vector<OutsideNumberFields> registered;
    return registered;
}

}  // namespace

bool RegisterOutsideNumberFields(const std::string& reader, const std::vector<std::string>& fields)
{
    std::vector<OutsideNumberFields>& registered = Registered();
    auto found = std::find_if(registered.begin(), registered.end(),
                              [&](const OutsideNumberFields& entry) { return entry.reader == reader; });
    if (found == registered.end())
        found = registered.insert(registered.end(), {reader, {}});
    for (const std::string& field : fields) {
        if (std::find(found->fields.begin(), found->fields.end(), field) == found->fields.end())
            found->fields.push_back(field);
    }
    return true;
}

std::vector<std::string> GetOutsideNumberFields(const std::string& reader)
{
    for (const OutsideNumberFields& entry : Registered()) {
        if (entry.reader == reader)
            return entry.fields;
    }
    return {};
}

const std::vector<OutsideNumberFields>& GetAllOutsideNumberFields() { return Registered(); }
