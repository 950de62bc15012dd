// The JSON node pools the host sets up before using the library (reply bodies and notifications are read as JSON),
// for the length of a test.
#pragma once

#include "corservices/core/json/JsonNodesPoolManager.h"

#include <corservices/core/host/Lifetime.h>

namespace cstest {

class JsonPools {
public:
    JsonPools() { corservices::setupCJSON(); }
    ~JsonPools() { corservices::JsonNodesPoolManager::uninitialize(); }
    JsonPools(const JsonPools&) = delete;
    JsonPools& operator=(const JsonPools&) = delete;
};

}  // namespace cstest
