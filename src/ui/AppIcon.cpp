#include "ui/AppIcon.h"

// The resources live in a static library: registering them by hand keeps the linker from dropping them.
static void RegisterIconResources()
{
    Q_INIT_RESOURCE(kestrovan);
}

namespace kestrovan {

QIcon ApplicationIcon()
{
    static const bool registered = (RegisterIconResources(), true);
    (void)registered;
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        icon.addFile(QStringLiteral(":/icons/kestrovan-%1.png").arg(QLatin1String(size)));
    }
    return icon;
}

} // namespace kestrovan
