#pragma once

#include <QIcon>

namespace kestrovan {

// The application's own icon, in the sizes the window system asks for.
QIcon ApplicationIcon();

} // namespace kestrovan
