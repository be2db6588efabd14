#pragma once

#include <optional>
#include <string>

#include <QRect>

class QWidget;

namespace kestrovan {

class ConfigStore;

/** What the window keeps from one run to the next in the program configuration file, so that a portable folder
 *  stays portable: every field's text, the window's size and position, and the folder of the last template. */
class WindowMemory
{
public:
    // Puts the remembered texts into the dialog's fields and the remembered size and position on the dialog.
    // A value that makes no sense is passed over; a position off every screen is not used. Returns the remembered
    // template folder.
    static std::string Restore(QWidget& dialog, const ConfigStore& config);
    // Sets the dialog's present state in the configuration, which writes it back with the program configuration
    // file. Nothing is kept when that file did not load.
    static void Remember(const QWidget& dialog, ConfigStore& config, const std::string& templateFolder);

    // "x,y,width,height" in pixels, the form the configuration keeps; nullopt for any other text.
    static std::optional<QRect> ParseGeometry(const std::string& text);
    static std::string GeometryText(const QRect& geometry);
};

} // namespace kestrovan
