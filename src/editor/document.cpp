/*
 * Each setter stores the new value before its signal, so directly connected slots read the new
 * state.
 */
#include "document.h"

namespace vantrel {

void Document::setPath(const QString &path)
{
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged(path_);
}

void Document::setSaved(bool saved)
{
    if (saved == saved_)
        return;
    saved_ = saved;
    emit savedChanged(saved_);
}

} // namespace vantrel
