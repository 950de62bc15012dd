// A named function of an entity, a component or the application: a signal whose slots take a
// VariantList pointer (which may be null). Components connect their handlers to it; anyone may call
// it by name through the VariantDB that holds it.
#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <memory>

class VariantList;

class FunctionObject : public std::enable_shared_from_this<FunctionObject> {
public:
    using Signal = boost::signals2::signal<void(VariantList*)>;

    // Runs every connected slot with the list. A slot may destroy the table that holds this object
    // (an entity deleting itself from its own "OnDelete"), so the object keeps itself alive until
    // the call returns.
    void Call(VariantList* list);

    Signal sig_function;
};

// Connects `slot` after the function's existing slots, or before them when asked. A slot bound to
// an entity or a component disconnects when that object is destroyed, so callers may drop the
// returned connection. A null function connects nothing.
boost::signals2::connection FunctionObjectSignalConnect(
    FunctionObject* function, const FunctionObject::Signal::slot_type& slot,
    boost::signals2::connect_position position = boost::signals2::at_back);
