#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/CKestrovanApp.h"

namespace {

// On X11 and Wayland systems Qt aborts when it finds no display; say so in one line instead.
bool DisplayAvailable(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayAvailable(argc, argv)) {
        std::fputs("kestrovan: no display found; kestrovan-cli does the same jobs without a window.\n", stderr);
        return 1;
    }
    kestrovan::CKestrovanApp app(argc, argv);
    return app.InitInstance();
}
