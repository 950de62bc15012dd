// How GUI components hook their handlers up: to function objects, to variables' change signals and
// to the application's signals, always in group 1 behind the slots already there, so the handlers
// of one function object run in the order they were connected. The handler is bound to the
// component itself, which the signal library tracks: the connection ends when the component dies,
// also in the middle of a call. Include from source files only (it pulls in the signal library).
#pragma once

#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantSignal.h"

#include <boost/bind/bind.hpp>
#include <boost/signals2/signal.hpp>

class VariantList;

inline constexpr int kGuiHandlerGroup = 1;

template <class Owner>
void GuiConnectFunction(FunctionObject* function, Owner* owner, void (Owner::*handler)(VariantList*))
{
    if (!function)
        return;
    function->sig_function.connect(kGuiHandlerGroup, boost::bind(handler, owner, boost::placeholders::_1));
}

template <class Owner>
void GuiConnectChange(Variant* variable, Owner* owner, void (Owner::*handler)(Variant*))
{
    if (!variable)
        return;
    variable->GetChangedSignal()->connect(kGuiHandlerGroup, boost::bind(handler, owner, boost::placeholders::_1));
}

// For the application's list signals (update, render, input, raw keys, ...).
template <class Signal, class Owner>
void GuiConnectSignal(Signal& signal, Owner* owner, void (Owner::*handler)(VariantList*))
{
    signal.connect(kGuiHandlerGroup, boost::bind(handler, owner, boost::placeholders::_1));
}
