#pragma once

#include "dialogs.h"
#include "errors.h"

#include <QObject>

#include <exception>
#include <type_traits>
#include <utility>

namespace vantrel {

// Runs one event handler. The program's errors (and any other standard exception) end the handler
// and are shown in the standard exception report; the silent abort ends it quietly. Nothing
// escapes into Qt's event loop.
template <class Handler>
void runGuarded(Dialogs &dialogs, Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const SilentAbort &) {
    } catch (const Error &error) {
        dialogs.exceptionReport(error.message(), error.detail());
    } catch (const std::exception &error) {
        dialogs.exceptionReport(QString::fromUtf8(error.what()));
    }
}

// A handler that takes a signal's arguments, run through the guard. Constrained, so that Qt passes
// only the leading arguments the handler takes.
template <class Handler>
struct GuardedHandler {
    Dialogs *dialogs;
    Handler handler;

    template <class... Arguments>
    requires std::is_invocable_v<const Handler &, Arguments...>
    void operator()(Arguments &&...arguments) const
    {
        runGuarded(*dialogs, [&] { handler(std::forward<Arguments>(arguments)...); });
    }
};

// Connects a signal to a handler through the guard. The handler takes the signal's arguments, or
// none when it has no use for them.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Dialogs &dialogs, Sender *sender, Signal signal, QObject *context,
                                       Handler handler)
{
    if constexpr (std::is_invocable_v<const Handler &>)
        return QObject::connect(sender, signal, context, [&dialogs, handler] { runGuarded(dialogs, handler); });
    else
        return QObject::connect(sender, signal, context, GuardedHandler<Handler>{&dialogs, std::move(handler)});
}

} // namespace vantrel
