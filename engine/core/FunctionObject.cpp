// Calling a function object.
#include "engine/core/FunctionObject.h"

void FunctionObject::Call(VariantList* list)
{
    const std::shared_ptr<FunctionObject> keepAlive = weak_from_this().lock();
    sig_function(list);
}
