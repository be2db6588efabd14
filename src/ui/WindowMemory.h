#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QRect>
#include <QString>

class QWidget;

namespace kestrovan {

class ConfigStore;

/** What the window keeps from one run to the next: every field's text, the window's size and position, and the
 *  folder of the last template. It lives in a state file of its own, kestrovan-state.ini beside the program
 *  configuration file, so that the user's configuration file is never written for it. */
class WindowMemory
{
public:
    /** The terrain's map under the preview: the picture's path and the metres it covers, as texts. */
    struct RememberedMap
    {
        QString path; // empty: no map
        QString size;
    };

    // The names kept as they are in the copies of each template, by the template's path (UTF-8).
    using KeptNameMap = std::map<std::string, std::vector<std::string>>;

    // The state file's name, beside the program configuration file.
    static constexpr const char* kStateFileName = "kestrovan-state.ini";

    // Puts the remembered texts into the dialog's fields and the remembered size and position on the dialog, from
    // the state file at statePath (UTF-8). Without a state file, what an older version kept in the configuration
    // is read instead, once: the next close writes the state file. A missing or broken file, or a value that
    // makes no sense, leaves the dialog as it is. Returns the remembered template folder.
    static std::string Restore(QWidget& dialog, const std::string& statePath, const ConfigStore& config);
    // Writes the dialog's present state into the state file, making its folder when it is missing; the fields of
    // notKept (object names) are written empty. False when the file could not be written.
    static bool Remember(const QWidget& dialog, const std::string& statePath, const std::string& templateFolder,
                         const std::vector<std::string>& notKept = {}, const RememberedMap& map = {},
                         const KeptNameMap& keptNames = {});
    // The map the state file remembers; none without a state file or a map in it.
    static RememberedMap RestoreMap(const std::string& statePath);
    // The names the state file remembers as kept, for each template; none without a state file.
    static KeptNameMap RestoreKeptNames(const std::string& statePath);

    // "x,y,width,height" in pixels, the form an older version kept in the configuration; nullopt for any other text.
    static std::optional<QRect> ParseGeometry(const std::string& text);
};

} // namespace kestrovan
