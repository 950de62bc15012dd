// The owner of one JSON document behind every Json view of it: it deletes the node tree when the last view lets
// go. The library's own; hosts see only the name.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class CORSERVICES_INTERNAL Json::CjsonRoot : public RefCountedObject {
public:
    explicit CjsonRoot(cJSON* node = nullptr) : m_node(node) {}
    ~CjsonRoot() override;
    CjsonRoot(const CjsonRoot&) = delete;
    CjsonRoot& operator=(const CjsonRoot&) = delete;

    cJSON* m_node;
};

}  // namespace corservices
