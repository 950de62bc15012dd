// Calling a function object and connecting to it.
#include "engine/core/FunctionObject.h"

void FunctionObject::Call(VariantList* list)
{
    const std::shared_ptr<FunctionObject> keepAlive = weak_from_this().lock();
    sig_function(list);
}

boost::signals2::connection FunctionObjectSignalConnect(FunctionObject* function,
                                                        const FunctionObject::Signal::slot_type& slot,
                                                        boost::signals2::connect_position position)
{
    if (!function)
        return {};
    return function->sig_function.connect(slot, position);
}
