// The change signal of a Variant: its slots are called with the changed Variant, in slot-list
// order. Kept out of Variant.h so that the many users of Variant do not pay for the signal library.
#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

class Variant;

class VariantSignal : public boost::signals2::signal<void(Variant*)> {};

// Connects `slot` at the back of the slot list, or at the front when asked. The caller may drop
// the returned connection: the slot stays connected for the signal's lifetime, or until an object
// it tracks is destroyed.
boost::signals2::connection VariantSignalConnect(
    VariantSignal& signal, const VariantSignal::slot_type& slot,
    boost::signals2::connect_position position = boost::signals2::at_back);
