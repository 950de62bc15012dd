// Release and disposal of reference-counted objects.
#include <corservices/core/memory/RefCountedObject.h>

#include <corservices/core/memory/AcquireGuard.h>
#include <corservices/core/memory/Allocation.h>

#include "corservices/core/errors/FatalError.h"

namespace corservices {

RefCountedObject::~RefCountedObject()
{
    if (m_refCount.load() != 0) {
        fatalError("a reference-counted object was destroyed while still referenced");
    }
}

void RefCountedObject::decRefCount()
{
    if (m_refCount.fetch_sub(1) != 1) {
        return;
    }
    // A SmartPtr copy on another thread may still be reading this object's count; its memory must outlive that.
    AcquireGuard::waitUntilUnprotected(this);
    deleteSmartPointable();
}

void RefCountedObject::deleteSmartPointable()
{
    deleteObject(this, CORSERVICES_HERE);
}

}  // namespace corservices
