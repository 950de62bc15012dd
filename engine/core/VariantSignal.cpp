// Connecting to a Variant's change signal; see VariantSignal.h.
#include "engine/core/VariantSignal.h"

boost::signals2::connection VariantSignalConnect(VariantSignal& signal,
                                                 const VariantSignal::slot_type& slot,
                                                 boost::signals2::connect_position position)
{
    return signal.connect(slot, position);
}
