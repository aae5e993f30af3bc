#pragma once

#include "platform/Application.h"

#include <QObject>

#include <utility>

// Connects a signal to a window handler so that whatever the handler throws ends
// in the application's error box and never unwinds through Qt.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, QObject *context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto &&...) { guarded(handler); });
}
