/*
 * Turns a named screen gauge's look into a stored property map, or an empty map.
 */
#include "gaugelooks.h"

#include <gauge/bkcprogmodel.h>
#include <gauge/screenlooks.h>

QVariantMap gaugeLook(const QString& instance)
{
    const std::optional<GaugeLook> look = screenLook(instance.toStdString());
    return look ? bkCProgModel::stored(*look) : QVariantMap();
}
