// Registration of facades, and their invalidation with the instance.
#include "corservices/core/helpers/FacadesManager.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/locks/ScopedCS.h>

#include <algorithm>

namespace corservices {

FacadesManager::FacadesManager() : m_isDestructionInProgress(false), m_lock("FacadesManager", LockLevels::FacadesManager)
{
}

FacadesManager::~FacadesManager()
{
    m_isDestructionInProgress.store(true);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Entering FacadesManager destructor");
    Vector<SmartPtr<FacadeInternal>> facades;
    {
        ScopedCS hold(m_lock);
        for (const SmartPtr<FacadeInternal>& facade : m_facades) {
            CORSERVICES_CHECK(facade.isValid(), "Facade pointer cannot be NULL.", "*itFacade != 0");
            if (facade.isValid())
                facade->invalidate();
        }
        facades.swap(m_facades);
    }
}

bool FacadesManager::registerInstance(const SmartPtr<FacadeInternal>& instance)
{
    CORSERVICES_CHECK(instance.isValid(), "Invalid facade pointer. Register fails.", "instance.getPtr() != 0");
    const bool destroying = m_isDestructionInProgress.load();
    CORSERVICES_CHECK(!destroying, "registerInstance should not be called during or after the destruction",
                      "m_isDestructionInProgress == false");
    if (destroying) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "Facade registering not done since the FacadesManager destruction process is already started.");
        return false;
    }
    if (!instance.isValid())
        return false;
    bool registered = false;
    {
        ScopedCS hold(m_lock);
        if (std::find(m_facades.begin(), m_facades.end(), instance) == m_facades.end()) {
            m_facades.push_back(instance);
            registered = true;
        }
    }
    CORSERVICES_CHECK(registered, "This facade has already been registered.", "false");
    return registered;
}

bool FacadesManager::unregisterInstance(const SmartPtr<FacadeInternal>& instance)
{
    const bool destroying = m_isDestructionInProgress.load();
    CORSERVICES_CHECK(!destroying, "registerInstance should not be called during or after the destruction",
                      "m_isDestructionInProgress == false");
    if (destroying) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "Facade unregistering not done since the FacadesManager destruction process is already started.");
        return true;
    }
    bool removed = false;
    {
        ScopedCS hold(m_lock);
        const auto found = std::find(m_facades.begin(), m_facades.end(), instance);
        if (found != m_facades.end()) {
            m_facades.erase(found);
            removed = true;
        }
    }
    CORSERVICES_CHECK(removed, "This facade has not been registered?", "false");
    return removed;
}

Vector<SmartPtr<FacadeInternal>> FacadesManager::getFacades() const
{
    ScopedCS hold(m_lock);
    return m_facades;
}

SmartPtr<FacadeInternal> FacadesManager::getFirstFacadeInternal() const
{
    ScopedCS hold(m_lock);
    return m_facades.empty() ? SmartPtr<FacadeInternal>() : m_facades.front();
}

}  // namespace corservices
