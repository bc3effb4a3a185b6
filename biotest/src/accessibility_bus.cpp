#include "accessibility_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace biotest {

namespace {

// The bus starts its accessibility service on the first call; a desktop
// without one answers at once.
constexpr int kAnswerWithinMs = 2000;

} // namespace

void passOnTheAccessibilityBus(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS")
        || !qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QCoreApplication application(argc, argv);
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return;
    const QDBusMessage call =
        QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    const QDBusReply<QString> address = session.call(call, QDBus::Block, kAnswerWithinMs);
    if (address.isValid() && !address.value().isEmpty())
        qputenv("AT_SPI_BUS_ADDRESS", address.value().toUtf8());
}

} // namespace biotest
