#include "quiet_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QWidget>

namespace vantrel {

namespace {

// Follows the clients as they come and go, for every box at once.
class ClientWatch : public QAccessible::ActivationObserver {
public:
    ClientWatch() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { listens = active; }

    bool listens = QAccessible::isActive();
    const char *boxClass = nullptr;
};

ClientWatch &clientWatch()
{
    static ClientWatch watch;
    return watch;
}

QAccessibleInterface *plainDescription(const QString &className, QObject *object)
{
    const ClientWatch &watch = clientWatch();
    if (watch.listens || !object || !object->isWidgetType() || className != QLatin1String(watch.boxClass))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

} // namespace

void describePlainlyWhileNoClientListens(const QMetaObject &boxClass)
{
    ClientWatch &watch = clientWatch();
    if (watch.boxClass)
        return;
    watch.boxClass = boxClass.className();
    QAccessible::installFactory(plainDescription);
}

bool accessibilityClientListens() { return clientWatch().listens; }

void describeForClients(QWidget *box)
{
    // Qt keeps a widget's description once made: the one of the wrong kind is dropped, and the
    // next question makes the right one.
    QAccessibleInterface *description = QAccessible::queryAccessibleInterface(box);
    if (description && (description->textInterface() != nullptr) != accessibilityClientListens())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(description));
}

} // namespace vantrel
